/*
 * Counts the streamlines of each view and turns two registry signals into redraws of the views
 * counted. The first call of Instance makes the one object and connects it; Add and Remove then
 * keep the counts by which Update picks its views. A change signal hands Update null, so no view
 * is skipped, while a deletion hands it the selectable that goes.
 */
#include "selection/selectables/CStreamlineViewUpdates.h"

#include "core/startup/CWidgetManager.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CStreamlineSelectable.h"

CStreamlineViewUpdates &CStreamlineViewUpdates::Instance()
{
    static CStreamlineViewUpdates *updates = [] {
        auto *made = new CStreamlineViewUpdates();
        CSelectableManager *manager = CSelectableManager::Instance();
        // Owned by the registry's connections' context, which it outlives
        // only at exit.
        QObject::connect(manager, &CSelectableManager::SignalSelectableDeleted, manager,
                         [made](ISelectable *selectable) { made->Update(selectable); });
        QObject::connect(manager, &CSelectableManager::SignalUpdateSelectable, manager,
                         [made](ISelectable *) { made->Update(nullptr); });
        return made;
    }();
    return *updates;
}

void CStreamlineViewUpdates::Add(qint64 viewId)
{
    ++m_Streamlines[viewId];
}

void CStreamlineViewUpdates::Remove(qint64 viewId)
{
    const auto view = m_Streamlines.find(viewId);
    if (view != m_Streamlines.end() && --view.value() <= 0)
        m_Streamlines.erase(view);
}

void CStreamlineViewUpdates::Update(const ISelectable *deleted)
{
    const auto *streamline = dynamic_cast<const CStreamlineSelectable *>(deleted);
    // Walks a copy, so that a streamline added or removed during a redraw cannot invalidate the
    // iterators.
    const QHash<qint64, int> views = m_Streamlines;
    for (auto view = views.constBegin(); view != views.constEnd(); ++view) {
        // The streamline that goes is still in the count here: at 1 the view has no other, at 2 it
        // is redrawn for the one that stays.
        if (streamline && streamline->GetViewId() == view.key() && view.value() == 1)
            continue;
        CWidgetManager::Instance()->UpdateViews(view.key(), false, true);
    }
}
