/*
 * Removes what the user has selected, either as items of the simulation after a confirmation or as
 * selectables without one. Both ways copy ids or serials out of the selectables first and look
 * each one up again before acting, so an entry that went away with an earlier one is passed over.
 * The wait cursor set at the start must be restored on every path out.
 */
#include "selection/CSelectionDeletion.h"

#include "core/items/ISelectable.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "selection/CSelectableManager.h"

#include <QApplication>
#include <QPair>

QVector<ISelectable *> CSelectionDeletion::SelectedWithin(qint64 viewId, qint64 simulationId, qint64 mask)
{
    QVector<ISelectable *> within;
    for (ISelectable *selectable : CSelectableManager::Instance()->GetSelectedSelectables(viewId, simulationId, mask)) {
        const qint64 own = selectable->GetMask();
        // GetSelectedSelectables lets a mask of 0 through; requiring a positive mask drops it
        // here.
        if (own > 0 && (own & mask) == own)
            within.append(selectable);
    }
    return within;
}

// Only selectables whose mask equals an entry of categoryOrder are acted on; others stay although
// the prompt counted them.
bool CSelectionDeletion::DeleteItemsOf(ISimulation &simulation, const QVector<ISelectable *> &items,
                                       const QVector<qint64> &categoryOrder)
{
    if (IPromptService::Instance().ShowMessage(
            IPromptService::MessageKind::Warning, nullptr, QStringLiteral("Delete Items"),
            QStringLiteral("Would you like to delete the selected items from the simulation? [%1 items selected]")
                .arg(items.size()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) != QMessageBox::Yes)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    QVector<QPair<qint64, qint64>> noted;
    for (const ISelectable *selectable : items)
        noted.append({selectable->GetItemId(), selectable->GetMask()});
    // The category order outranks the list order: with order 4, 2 and noted pairs (10, 2) and (11,
    // 4), item 11 goes before item 10. The lookup also covers two selectables of one item, as the
    // second finds nothing.
    for (const qint64 mask : categoryOrder) {
        for (const auto &entry : noted) {
            if (entry.second == mask && simulation.FindItem(entry.first, -1))
                simulation.DeleteItem(entry.first, -1);
        }
    }
    simulation.RedrawAllViews();
    QApplication::restoreOverrideCursor();
    return true;
}

void CSelectionDeletion::RemoveSelected(qint64 viewId, qint64 simulationId)
{
    CSelectableManager *selectables = CSelectableManager::Instance();
    CWidgetManager *widgets = CWidgetManager::Instance();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    widgets->SetViewsUpdatesEnabled(viewId, true);
    // Serials stay usable after a removal, whereas pointers kept from the list could dangle.
    QVector<qint64> serials;
    for (const ISelectable *selectable : selectables->GetSelectedSelectables(viewId, simulationId, -1))
        serials.append(selectable->GetSerial());
    for (const qint64 serial : serials) {
        if (ISelectable *selectable = selectables->FindSelectable(viewId, simulationId, serial))
            selectables->RemoveSelectable(selectable, true);
    }
    widgets->SetViewsUpdatesEnabled(viewId, false);
    widgets->UpdateViews(viewId, false, true);
    QApplication::restoreOverrideCursor();
}
