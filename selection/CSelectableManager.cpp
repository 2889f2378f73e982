/*
 * Registers selectables in the index, announces their changes and answers lookups by view,
 * simulation, item, serial and mask. Updates and removals go to the item panel of the selectable's
 * view and simulation as well as out as signals, and a removal may hand the selectable to the
 * disposal. In the finders, view -1 repeats the lookup for the index's views in the order they
 * were first filed, and simulation -1 matches any simulation. Nothing here takes a lock.
 */
#include "selection/CSelectableManager.h"

#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/IItemPanel.h"
#include "core/startup/CManagerSingletons.h"
#include "selection/CSelectableDisposal.h"
#include "selection/selectables/CSelectable.h"
#include "view/drawables/CDrawableManager.h"
#include "selection/selectables/CStlGeometrySelectable.h"

#include <QCoreApplication>
#include <QDataStream>

CSelectableManager *CSelectableManager::Instance()
{
    // The instance is built on the first call, and its constructor installs it as the selectable
    // registry.
    static CSelectableManager instance;
    return &instance;
}

CSelectableManager::CSelectableManager()
{
    Install(this);
}

CSelectableManager::~CSelectableManager() = default;

void CSelectableManager::AddSelectable(ISelectable *selectable)
{
    // The index copies the view, simulation, item and serial here, so they must be set before this
    // call. A selectable that is already filed is not filed again, but the signal still goes out.
    m_Index.Add(selectable);
    emit SignalSelectableCreated(selectable);
}

void CSelectableManager::NotifySelectionChanged(qint64 viewId, qint64 simulationId)
{
    emit SignalSelectionChanged(viewId, simulationId);
}

void CSelectableManager::RemoveSelectable(ISelectable *selectable, bool deleteLater)
{
    if (m_pProbed == selectable)
        m_pProbed = nullptr;
    // Directly connected slots and the panel run while the selectable is still in the index and
    // alive, so they can look it up; it is unfiled only after both.
    emit SignalSelectableDeleted(selectable);
    if (IItemPanel *panel = PanelOf(selectable->GetViewId(), selectable->GetSimulationId()))
        panel->SlotSelectableDeleted(selectable);
    m_Index.Remove(selectable);
    // A selectable removed twice is queued once.
    if (deleteLater && selectable->UnregistersOnDestroy()) {
        // A selectable whose flag was already off does not get here: it is unregistered but not
        // queued for deletion, even with deleteLater true.
        selectable->SetUnregisterOnDestroy(false);
        // No view paints what is gone while the deletion waits.
        if (const auto *own = dynamic_cast<const CSelectable *>(selectable)) {
            for (IDrawable *drawable : own->GetOwnDrawables())
                CDrawableManager::Instance()->Unregister(drawable);
        }
        CSelectableDisposal::Dispose(selectable);
    }
}

bool CSelectableManager::IsRegistered(const ISelectable *selectable) const
{
    return m_Index.Contains(selectable);
}

void CSelectableManager::UpdateSelectable(ISelectable *selectable)
{
    if (IItemPanel *panel = PanelOf(selectable->GetViewId(), selectable->GetSimulationId()))
        panel->UpdateSelectable(selectable);
    emit SignalUpdateSelectable(selectable);
}

void CSelectableManager::UpdateHighlight(ISelectable *selectable)
{
    if (IItemPanel *panel = PanelOf(selectable->GetViewId(), selectable->GetSimulationId()))
        panel->UpdateHighlight(selectable);
}

QVector<ISelectable *> CSelectableManager::GetSelectableList(qint64 viewId,
                                                             qint64 simulationId) const
{
    // View -1 is not a wildcard here but is looked up as an id like any other; the finders that
    // accept it loop over the views themselves.
    return m_Index.List(viewId, simulationId);
}

ISelectable *CSelectableManager::FindSelectable(qint64 viewId, qint64 simulationId,
                                                qint64 serial) const
{
    if (viewId != -1)
        return m_Index.FindBySerial(viewId, simulationId, serial);
    // If several views hold the serial, the view that was filed first wins.
    for (const qint64 view : m_Index.GetViewIds()) {
        if (ISelectable *found = m_Index.FindBySerial(view, simulationId, serial))
            return found;
    }
    return nullptr;
}

QVector<ISelectable *> CSelectableManager::GetSelectablesByMask(qint64 viewId, qint64 simulationId,
                                                                qint64 mask,
                                                                bool useBaseMask) const
{
    QVector<ISelectable *> result;
    if (viewId == -1) {
        for (const qint64 view : m_Index.GetViewIds())
            result += GetSelectablesByMask(view, simulationId, mask, useBaseMask);
        return result;
    }
    // Only type masks are resolved, so a base mask of -2 is not replaced by the checked
    // categories.
    if (!useBaseMask)
        mask = ResolveMask(simulationId, mask);
    const QVector<ISelectable *> list = GetSelectableList(viewId, simulationId);
    // This returns selectables with a mask of 0 or below too, which any other mask leaves out.
    if (mask == -1)
        return list;
    for (ISelectable *selectable : list) {
        if (FitsMask(selectable, mask, useBaseMask))
            result.append(selectable);
    }
    return result;
}

QVector<ISelectable *> CSelectableManager::FilterByMask(const QVector<ISelectable *> &selectables, qint64 mask)
{
    QVector<ISelectable *> result;
    for (ISelectable *selectable : selectables) {
        const qint64 own = selectable->GetMask();
        // All bits of the own mask must lie in the given one: mask 6 takes 2, 4 and 6 but not 3,
        // as 6 & 3 is 2. Unlike in FitsMask, -1 does not let through an own mask of 0 or below.
        if (own > 0 && (mask & own) == own)
            result.append(selectable);
    }
    return result;
}

QVector<ISelectable *> CSelectableManager::GetItemSelectables(qint64 viewId, qint64 simulationId,
                                                              qint64 itemId, qint64 mask) const
{
    QVector<ISelectable *> result;
    if (viewId == -1) {
        for (const qint64 view : m_Index.GetViewIds())
            result += GetItemSelectables(view, simulationId, itemId, mask);
        return result;
    }
    mask = ResolveMask(simulationId, mask);
    // The visitor returns false for each selectable so that the walk goes on to the end of the
    // item's list; it must not unfile what it visits.
    m_Index.VisitItem(viewId, simulationId, itemId, [&](ISelectable *selectable) {
        if (FitsMask(selectable, mask, false))
            result.append(selectable);
        return false;
    });
    return result;
}

ISelectable *CSelectableManager::FindMainSelectable(qint64 viewId, qint64 simulationId, qint64 itemId) const
{
    ISelectable *main = nullptr;
    // Returning true stops the walk at the first main selectable. Each call overwrites main, so it
    // stays null when the item's selectables include no main one.
    auto isMain = [&main](ISelectable *selectable) {
        main = selectable->IsMainSelectable() ? selectable : nullptr;
        return main != nullptr;
    };
    if (viewId != -1) {
        m_Index.VisitItem(viewId, simulationId, itemId, isMain);
        return main;
    }
    for (const qint64 view : m_Index.GetViewIds()) {
        if (m_Index.VisitItem(view, simulationId, itemId, isMain))
            return main;
    }
    return nullptr;
}

ISelectable *CSelectableManager::MakeItemSelectable(qint64 mask, qint64 simulationId, qint64 viewId,
                                                    qint64 itemId)
{
    return new CItemSelectable(mask, simulationId, viewId, itemId, true);
}

ISelectable *CSelectableManager::MakeStlGeometrySelectable(qint64 mask, qint64 simulationId,
                                                           qint64 viewId, qint64 itemId)
{
    return new CStlGeometrySelectable(mask, simulationId, viewId, itemId, true);
}

bool CSelectableManager::FitsMask(const ISelectable *selectable, qint64 mask, bool useBaseMask)
{
    if (mask == -1)
        return true;
    // The own mask must be a subset of the given one, not merely overlap it: 3 does not fit 5,
    // since 3 & 5 is 1, while 1 and 4 do.
    const qint64 m = useBaseMask ? selectable->GetBaseMask() : selectable->GetMask();
    return m > 0 && (m & mask) == m;
}

IItemPanel *CSelectableManager::PanelOf(qint64 viewId, qint64 simulationId)
{
    // Selectables that outlive the application at exit have no panel left.
    if (!QCoreApplication::instance())
        return nullptr;
    return CSimulationManager::Instance()->FindViewObject(viewId, simulationId);
}

namespace
{
// This static object hands the manager singletons a function that creates the manager, filed under
// the Selectable rank.
const CManagerSingletons::Registration kManagerRegistration(ManagerRank_e::Selectable,
                                                            [] { CSelectableManager::Instance(); });
} // namespace
