/*
 * Keeps a one-column table and two parallel lists in step: m_Items holds the table item of each
 * filled row and m_Ids the item id at the same index. Fill builds all three, and the selection,
 * drop and chooser methods read the lists, so the table may sort its rows without losing their
 * ids. DroppedItems and Popup are static and use no table state. Choose and the drop methods only
 * hand back ids and leave the lists as they are.
 */
#include "modules/frisa/docks/items/CItemListTable.h"

#include "core/items/CItem.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "gui/dialogs/CCheckList.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "gui/widgets/CTableWidget.h"

#include <QAction>

CItemListTable::CItemListTable(CTableWidget &table) : m_Table(table) {}

void CItemListTable::Clear()
{
    // Dropping the rows deletes their table items, so the pointers in m_Items are dead from here
    // on and must go too.
    m_Table.setRowCount(0);
    m_Items.clear();
    m_Ids.clear();
}

// itemIds must not be the list that GetIds() returns, because Clear() empties that one before the
// loop reads it. An id given twice gets two rows.
void CItemListTable::Fill(const ISimulation *simulation, const QVector<qint64> &itemIds)
{
    Clear();
    if (!simulation)
        return;
    const IModuleInterface *module = FindModuleByType(GetModuleRegistry(), simulation->GetModuleType());
    m_Table.setRowCount(itemIds.size());
    // With sorting on, each setItem could move rows, and row++ would then point at the wrong one.
    m_Table.setSortingEnabled(false);
    int row = 0;
    for (qint64 id : itemIds) {
        const CItem *item = simulation->FindItem(id, -1);
        if (!item)
            continue;
        auto *entry = new QTableWidgetItem(item->GetDisplayName());
        CPreferences::Instance().ApplyFontIncreaseToTableItem(entry, false);
        if (module)
            entry->setIcon(module->GetCategoryIcon(item->GetCategory()));
        m_Table.setItem(row++, 0, entry);
        m_Ids.append(id);
        m_Items.append(entry);
    }
    // Sorting puts rows without an item last, so the cut to row drops just the empty ones: with 5
    // ids and 3 found, 2 rows go.
    m_Table.setSortingEnabled(true);
    m_Table.setRowCount(row);
}

QVector<qint64> CItemListTable::IdsOf(const QList<QTableWidgetItem *> &items) const
{
    QVector<qint64> ids;
    for (QTableWidgetItem *item : items) {
        const int index = m_Items.indexOf(item);
        if (index >= 0)
            ids.append(m_Ids.at(index));
    }
    return ids;
}

QVector<qint64> CItemListTable::SelectedIds() const
{
    return IdsOf(m_Table.selectedItems());
}

QVector<qint64> CItemListTable::DroppedItems(const QMimeData *data, qint64 simulationId,
                                             const QVector<qint64> &categories, const QVector<qint64> &sources)
{
    SSelectableDragRecord record;
    if (!SSelectableDragRecord::Read(data, record) || !sources.contains(record.marker) ||
        record.simulationId != simulationId)
        return {};
    QVector<qint64> ids;
    for (int i = 0; i < record.itemIds.size(); ++i) {
        // masks is read at the index of itemIds. With categories {4}, ids {10, 11} and masks {4,
        // 8} give {10}.
        if (categories.isEmpty() || categories.contains(record.masks.at(i)))
            ids.append(record.itemIds.at(i));
    }
    return ids;
}

QVector<qint64> CItemListTable::NewDroppedItems(const QMimeData *data, qint64 simulationId,
                                                const QVector<qint64> &categories) const
{
    QVector<qint64> ids;
    for (qint64 id : DroppedItems(data, simulationId, categories)) {
        if (!m_Ids.contains(id) && !ids.contains(id))
            ids.append(id);
    }
    return ids;
}

void CItemListTable::Popup(const QList<QAction *> &actions)
{
    QStringList entries;
    for (const QAction *action : actions)
        entries.append(action->text());
    const int chosen = IPromptService::Instance().PopupMenu(entries);
    if (chosen >= 0 && chosen < actions.size() && actions.at(chosen)->isEnabled())
        actions.at(chosen)->trigger();
}

bool CItemListTable::Choose(qint64 simulationId, const QString &title, const QString &headline,
                            const QVector<qint64> &categories, const QVector<qint64> &disabledItemIds,
                            SChoice &choice) const
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    if (!simulation)
        return false;
    const qint64 viewId = CWidgetManager::Instance()->GetActiveViewId();
    CCheckList list;
    list.FillWithSimulationSelectables(true, simulationId, viewId, headline, categories,
                                       simulation->GetMainSelectableIds(m_Ids, viewId),
                                       simulation->GetMainSelectableIds(disabledItemIds, viewId));
    if (!title.isEmpty())
        list.setWindowTitle(title);
    if (list.exec() != QDialog::Accepted)
        return false;
    // The simulation is looked up again because the pointer from before the dialog may be stale
    // once its event loop has run.
    simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    if (!simulation)
        return false;
    const QVector<qint64> offered = simulation->GetItemIdsOfSelectables(list.GetEntryIds(), viewId);
    const QVector<qint64> chosen = simulation->GetItemIdsOfSelectables(list.GetResult(), viewId);
    choice = SChoice();
    // An id the list did not offer stays untouched. With {1, 2, 3} listed, {1, 2, 4} offered and
    // {2, 4} ticked, removed is {1} and added is {4}.
    for (qint64 id : m_Ids) {
        if (offered.contains(id) && !chosen.contains(id))
            choice.removed.append(id);
    }
    for (qint64 id : chosen) {
        if (!m_Ids.contains(id) && !choice.added.contains(id))
            choice.added.append(id);
    }
    return true;
}
