/*
 * Copies one selected item's data to the items linked with it, after asking. Each check in turn
 * can end the call with nothing changed: the selection, the lookup of the item, its links and the
 * answer.
 */
#include "gui/commands/UnifyLinkedItemData.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "selection/CSelectableManager.h"

void UnifyLinkedItemData(ISimulation &simulation, qint64 viewId)
{
    const QVector<ISelectable *> selected =
        CSelectableManager::Instance()->GetSelectedSelectables(viewId, simulation.GetSimulationId(), -1);
    if (selected.size() != 1)
        return;
    const qint64 itemId = selected.first()->GetItemId();
    CItem *item = simulation.FindItem(itemId, -1);
    if (!item)
        return;
    // The count is taken to include the item itself, so 1 means no partner; 3 linked items ask
    // about 2 occurrences.
    const int linked = simulation.GetLinkedItems(itemId, false).size();
    if (linked <= 1)
        return;
    const QString question = QStringLiteral("Would you like to unify the data of '%1' with its %2 occurrence(s)?")
                                 .arg(item->GetDisplayName())
                                 .arg(linked - 1);
    // A box closed without an answer unifies nothing.
    if (IPromptService::Instance().ShowMessage(
            IPromptService::MessageKind::Warning, nullptr, QStringLiteral("Unify Data"), question,
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) != QMessageBox::Yes)
        return;
    // The copy runs inside one edit bracket, and drawing waits until that is closed so that it
    // shows the final data.
    simulation.BeginEdit();
    simulation.PropagateToLinkedItems(itemId);
    simulation.EndEdit(false);
    simulation.RedrawAllViews();
    CWidgetManager::Instance()->RefreshDockWidgets();
}
