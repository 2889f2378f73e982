/*
 * Fills and edits the dock's tables and its surface cut tree: excluded bodies, interpolation
 * priorities, multigrid coarsening and suitability values. Rebuilding the body table, the priority
 * table or the tree also fills a list of item pointers and a parallel list of ids, and the edit,
 * delete and drag handlers use these to get from a clicked item back to its id. Edits run inside a
 * CEditBracket, and structural changes are followed by a rebuild. As a rebuild deletes the old
 * items, pointers to them must not be used afterwards.
 */
#include "modules/frisa/docks/zones/CZoneDataDock.h"

#include "modules/frisa/docks/zones/CZoneDataDockForm.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "modules/frisa/docks/items/CItemListTable.h"
#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/vocabulary/FrisaChimeraVocabulary.h"
#include "modules/frisa/model/zones/CZone.h"

#include <QMimeData>

namespace
{
const QString kExclusive = QStringLiteral("2D.ExclusiveBodies");
const QString kPriority = QStringLiteral("2D.InterpolationPriority");
const QString kSurfaceCut = QStringLiteral("2D.SurfaceCut");
const QString kData = QStringLiteral("Data");
// Default for reading and writing entry values. Writing it is also how an interpolation priority
// is removed.
constexpr qint64 kNoEntry = 999999;
// Valid surface cut groups are 0 to 3. The count itself, 4, is stored to take a zone out of every
// group.
constexpr int kGroupCount = 4;

// Builds the path of one id's entry below a list, such as "2D.SurfaceCut.17" for id 17.
QString Entry(const QString &path, qint64 id)
{
    return QStringLiteral("%1.%2").arg(path).arg(id);
}

QIcon CategoryIcon(const ISimulation &simulation, qint64 category)
{
    // An unknown module type gives an empty icon, so items are still listed without one.
    const IModuleInterface *module = FindModuleByType(GetModuleRegistry(), simulation.GetModuleType());
    return module ? module->GetCategoryIcon(category) : QIcon();
}
} // namespace

// Combines the body's flag over the shown zones. With flags 1 and 0 the second zone differs from
// the first and the result is partial at once; 1 and 1 gives checked. Ids that no longer resolve
// are skipped, and if none resolves the body counts as unchecked.
Qt::CheckState CZoneDataDock::GetExclusiveBodyState(qint64 bodyId) const
{
    ISimulation *simulation = CurrentSimulation();
    if (!simulation)
        return Qt::Unchecked;
    // -1 means no zone has been read yet, so the first one found cannot count as a difference.
    int common = -1;
    for (qint64 id : m_ZoneIds) {
        const CItem *zone = simulation->FindItem(id, -1);
        if (!zone)
            continue;
        const int excluded = zone->GetGroupBool(Entry(kExclusive, bodyId), kData, false) ? 1 : 0;
        if (common >= 0 && excluded != common)
            return Qt::PartiallyChecked;
        common = excluded;
    }
    return common == 1 ? Qt::Checked : Qt::Unchecked;
}

// Lists the simulation's bodies, whatever zones are shown, and ticks those the zones exclude. The
// row order follows GetItemList, but handlers find a body through the item pointer and not through
// its row.
void CZoneDataDock::RefreshExclusiveBodiesTable()
{
    CTableWidget *table = m_pForm->m_pCutByBodiesTable;
    ISimulation *simulation = CurrentSimulation();
    // The former state is restored at the end instead of simply clearing the guard, because
    // RefreshAll calls this with its own guard raised.
    const bool former = IsGuarded();
    SetGuard(true);
    // setRowCount(0) deletes the items, so the lists pointing to them are emptied along with it.
    m_ExclusiveBodyItems.clear();
    m_ExclusiveBodyIds.clear();
    table->setRowCount(0);
    if (simulation) {
        const QVector<CItem *> bodies = simulation->GetItemList(CBody::kItemType);
        // With sorting on, a row could move as soon as its item is set, and later items would land
        // in the wrong rows.
        table->setSortingEnabled(false);
        table->setRowCount(bodies.size());
        for (int row = 0; row < bodies.size(); ++row) {
            auto *item =
                new QTableWidgetItem(CategoryIcon(*simulation, CBody::kCategory), bodies.at(row)->GetDisplayName());
            CPreferences::Instance().ApplyFontIncreaseToTableItem(item, false);
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            item->setCheckState(GetExclusiveBodyState(bodies.at(row)->GetId()));
            table->setItem(row, 0, item);
            m_ExclusiveBodyItems.append(item);
            m_ExclusiveBodyIds.append(bodies.at(row)->GetId());
        }
    }
    SetGuard(former);
    // New rows start out visible, so the current filter text has to be applied again.
    ApplyFilter(m_pForm->m_pFilterE->text());
}

void CZoneDataDock::ApplyFilter(const QString &text)
{
    CTableWidget *table = m_pForm->m_pCutByBodiesTable;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *item = table->item(row, 0);
        // An empty filter shows every row. Otherwise a row stays only if its name contains the
        // text in any letter case, and hidden rows keep their check state.
        table->setRowHidden(row, !text.isEmpty() && !(item && item->text().contains(text, Qt::CaseInsensitive)));
    }
}

void CZoneDataDock::on_m_pFilterE_textChanged(const QString &text)
{
    ApplyFilter(text);
}

void CZoneDataDock::on_m_pCutByBodiesTable_itemChanged(QTableWidgetItem *item)
{
    const int index = m_ExclusiveBodyItems.indexOf(item);
    // Rebuilding the table sets check states as well; the guard keeps those changes from being
    // taken for clicks.
    if (IsGuarded() || index < 0)
        return;
    SetExclusiveBodyCheckState(m_ExclusiveBodyIds.at(index), item->checkState());
}

void CZoneDataDock::SetExclusiveBodyCheckState(qint64 bodyId, Qt::CheckState state)
{
    ISimulation *simulation = CurrentSimulation();
    // A partial state only reports that zones differ and gives no value to write, so it is
    // ignored.
    if (!simulation || m_ZoneIds.isEmpty() || state == Qt::PartiallyChecked)
        return;
    CEditBracket bracket(*simulation);
    for (CItem *zone : ScopeItems(*simulation, Scope_e::ShownZones)) {
        if (state == Qt::Checked)
            CZone::SetExclusiveBody(*zone, bodyId);
        else
            CZone::ClearExclusiveBody(*zone, bodyId);
    }
}

// Edits the exclusion list of a single zone through a separate dialog and applies just the
// differences the user made. With no zone or several zones shown, nothing happens.
void CZoneDataDock::on_actionModify_Exclusive_Items_triggered()
{
    ISimulation *simulation = CurrentSimulation();
    CItem *zone = simulation && m_ZoneIds.size() == 1 ? simulation->FindItem(m_ZoneIds.first(), -1) : nullptr;
    if (!zone)
        return;
    // The check list ticks the zone's excluded bodies.
    CTableWidget scratch;
    CItemListTable excluded(scratch);
    excluded.Fill(simulation, zone->GetChildIds(kExclusive));
    CItemListTable::SChoice choice;
    if (!excluded.Choose(m_SimulationId, Title(QStringLiteral("Zone"), zone->GetDisplayName()),
                         QStringLiteral("Check Zone Exclusive Items"), {CBody::kCategory}, {}, choice))
        return;
    // The simulation and the zone are looked up afresh once the dialog returns, as the selection
    // or the items may have changed meanwhile. The pointers from before the dialog are not used
    // again.
    simulation = CurrentSimulation();
    zone = simulation && m_ZoneIds.size() == 1 ? simulation->FindItem(m_ZoneIds.first(), -1) : nullptr;
    if (!zone)
        return;
    m_pForm->m_pCutByBodiesTable->clearSelection();
    {
        CEditBracket bracket(*simulation);
        for (qint64 id : choice.removed)
            CZone::ClearExclusiveBody(*zone, id);
        for (qint64 id : choice.added)
            CZone::SetExclusiveBody(*zone, id);
    }
    RefreshExclusiveBodiesTable();
}

// Shows the priorities held by a single zone; with several zones or none the table is empty and
// disabled. Each row pairs a zone's name with its editable number.
void CZoneDataDock::RefreshInterpolationPriorityTable()
{
    CTableWidget *table = m_pForm->m_pInterpolationPriorityTable;
    ISimulation *simulation = CurrentSimulation();
    const CItem *zone = simulation && m_ZoneIds.size() == 1 ? simulation->FindItem(m_ZoneIds.first(), -1) : nullptr;
    table->setEnabled(zone && simulation->GetMode() == 0);
    const bool former = IsGuarded();
    SetGuard(true);
    m_PriorityItems.clear();
    m_PriorityZoneIds.clear();
    table->setRowCount(0);
    if (zone) {
        const QVector<qint64> ids = zone->GetChildIds(kPriority);
        table->setSortingEnabled(false);
        table->setRowCount(ids.size());
        int row = 0;
        for (qint64 id : ids) {
            const CItem *other = simulation->FindItem(id, -1);
            // Entries for deleted items are skipped. The row counter then lags behind the id list,
            // and the row count is cut to the rows really filled after the loop.
            if (!other)
                continue;
            auto *name = new QTableWidgetItem(CategoryIcon(*simulation, other->GetCategory()), other->GetDisplayName());
            name->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            auto *value =
                new QTableWidgetItem(QString::number(zone->GetGroupInt(Entry(kPriority, id), kData, kNoEntry)));
            value->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
            // Both cells of a row are recorded with the same id, so a handler finds the zone from
            // either one.
            for (QTableWidgetItem *item : {name, value}) {
                CPreferences::Instance().ApplyFontIncreaseToTableItem(item, false);
                m_PriorityItems.append(item);
                m_PriorityZoneIds.append(id);
            }
            table->setItem(row, 0, name);
            table->setItem(row, 1, value);
            ++row;
        }
        table->setRowCount(row);
    }
    SetGuard(former);
}

void CZoneDataDock::on_m_pInterpolationPriorityTable_itemChanged(QTableWidgetItem *item)
{
    if (IsGuarded())
        return;
    bool ok = false;
    const qint64 value = item->text().toLongLong(&ok, 10);
    const int index = m_PriorityItems.indexOf(item);
    // Only whole decimal numbers are stored: "12" is accepted, while "1.5" or an empty cell leaves
    // the stored priority as it was.
    if (!ok || index < 0 || m_PriorityZoneIds.at(index) == -1)
        return;
    SetInterpolationPriority(m_PriorityZoneIds.at(index), value);
}

// Shared writer for priorities and surface cuts: it stores a value for zoneId in each shown zone.
void CZoneDataDock::SetShownZonesGroupValue(const QString &group, qint64 zoneId, qint64 value)
{
    ISimulation *simulation = CurrentSimulation();
    if (!simulation || m_ZoneIds.isEmpty())
        return;
    CEditBracket bracket(*simulation);
    for (CItem *zone : ScopeItems(*simulation, Scope_e::ShownZones)) {
        // A zone gets no entry about itself. With zones 3 and 5 shown and zoneId 5, only zone 3 is
        // written.
        if (zone->GetId() != zoneId)
            zone->SetGroupInt64(Entry(group, zoneId), kData, value, kNoEntry);
    }
}

void CZoneDataDock::SetInterpolationPriority(qint64 zoneId, qint64 value)
{
    SetShownZonesGroupValue(kPriority, zoneId, value);
}

void CZoneDataDock::SlotDeleteTableItem(QList<QTableWidgetItem *> pItems, qint64)
{
    ISimulation *simulation = CurrentSimulation();
    if (!simulation)
        return;
    {
        CEditBracket bracket(*simulation);
        for (QTableWidgetItem *item : pItems) {
            // If both cells of a row are selected, the same id comes up twice and the default is
            // simply written twice.
            const int index = m_PriorityItems.indexOf(item);
            if (index >= 0)
                SetInterpolationPriority(m_PriorityZoneIds.at(index), kNoEntry);
        }
    }
    // Runs after the loop because it deletes the items that pItems points to and refills the lists
    // searched there.
    RefreshInterpolationPriorityTable();
}

// Rebuilds the four group headings and, for a single zone, the zones filed under each. Headings
// are created even without a zone, so the tree keeps its outline, and the user's open and closed
// groups survive the rebuild.
void CZoneDataDock::RefreshSurfaceCutTree()
{
    CTreeWidget *tree = m_pForm->m_pSurfaceCutTree;
    // All groups start open until a full set of states has been saved.
    QVector<bool> expanded =
        m_SurfaceCutExpanded.size() == kGroupCount ? m_SurfaceCutExpanded : QVector<bool>(kGroupCount, true);
    for (int group = 0; group < m_SurfaceCutGroupItems.size() && group < kGroupCount; ++group) {
        QTreeWidgetItem *item = m_SurfaceCutGroupItems.at(group);
        // Asks the tree for the item first, so a recorded pointer is only followed while it is
        // still a top level item.
        if (tree->indexOfTopLevelItem(item) >= 0)
            expanded[group] = item->isExpanded();
    }
    // Deletes all items, so the expansion states have to be read before this.
    tree->clear();
    m_SurfaceCutGroupItems.clear();
    m_SurfaceCutItems.clear();
    m_SurfaceCutZoneIds.clear();
    for (int group = 0; group < kGroupCount; ++group) {
        auto *item = new QTreeWidgetItem(tree, QStringList(FrisaSurfaceCutNames().value(group)));
        // Headings accept drops but cannot be selected or dragged; the zones below them are the
        // reverse.
        item->setFlags(Qt::ItemIsDropEnabled | Qt::ItemIsEnabled);
        CPreferences::Instance().ApplyFontIncreaseToTreeItem(item, false);
        QFont font = item->font(0);
        font.setWeight(75);
        item->setFont(0, font);
        m_SurfaceCutGroupItems.append(item);
    }
    for (int group = 0; group < kGroupCount; ++group)
        m_SurfaceCutGroupItems.at(group)->setExpanded(expanded.at(group));
    m_SurfaceCutExpanded = expanded;
    ISimulation *simulation = CurrentSimulation();
    const CItem *zone = simulation && m_ZoneIds.size() == 1 ? simulation->FindItem(m_ZoneIds.first(), -1) : nullptr;
    tree->setEnabled(zone && simulation->GetMode() == 0);
    if (!zone)
        return;
    for (qint64 id : zone->GetChildIds(kSurfaceCut)) {
        const CItem *other = simulation->FindItem(id, -1);
        const qint64 group = zone->GetGroupInt(Entry(kSurfaceCut, id), kData, kNoEntry);
        // Drops entries whose zone is gone and those outside 0 to 3. Both the default 999999 and
        // the 4 written on deletion fall under this.
        if (!other || group < 0 || group >= kGroupCount)
            continue;
        auto *item = new QTreeWidgetItem(m_SurfaceCutGroupItems.at(int(group)), QStringList(other->GetDisplayName()));
        item->setIcon(0, CategoryIcon(*simulation, other->GetCategory()));
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
        CPreferences::Instance().ApplyFontIncreaseToTreeItem(item, false);
        m_SurfaceCutItems.append(item);
        m_SurfaceCutZoneIds.append(id);
    }
}

void CZoneDataDock::SetSurfaceCut(qint64 zoneId, qint64 group)
{
    SetShownZonesGroupValue(kSurfaceCut, zoneId, group);
}

void CZoneDataDock::SlotDeleteTreeItem(QList<QTreeWidgetItem *> pItems, qint64)
{
    ISimulation *simulation = CurrentSimulation();
    if (!simulation)
        return;
    {
        CEditBracket bracket(*simulation);
        for (QTreeWidgetItem *item : pItems) {
            const int index = m_SurfaceCutItems.indexOf(item);
            // Headings are not in m_SurfaceCutItems and are passed over. The stored 4 lies just
            // past the last group, so the rebuild below leaves the zone out.
            if (index >= 0)
                SetSurfaceCut(m_SurfaceCutZoneIds.at(index), kGroupCount);
        }
    }
    RefreshSurfaceCutTree();
}

// One row per multigrid level and one column per direction. Zones with differing level counts give
// 0 and so an empty table, as does a missing simulation, in which case the loop that uses the
// pointer does not run.
void CZoneDataDock::RefreshMultigridTable()
{
    QTableWidget *table = m_pForm->m_pMultigridTable;
    ISimulation *simulation = CurrentSimulation();
    const qint64 levels = simulation ? simulation->GetItemsInt(m_ZoneIds, "1D.MultigridLevel", 0, 0) : 0;
    table->horizontalHeader()->show();
    table->verticalHeader()->show();
    table->setRowCount(int(levels));
    for (int row = 0; row < levels; ++row) {
        for (int column = 0; column < 3; ++column) {
            auto *item = new QTableWidgetItem();
            item->setFlags(Qt::ItemIsEnabled);
            // Levels count from 1 in the stored key, so row 0, column 2 reads
            // "1D.MultigridCoarse2_1". Zones that differ give 1, and the cell is left without an
            // icon.
            const int state = simulation->GetItemsBool(
                m_ZoneIds, QStringLiteral("1D.MultigridCoarse%1_%2").arg(column).arg(row + 1), true);
            if (state != 1)
                item->setIcon(
                    QIcon(state == 2 ? QStringLiteral(":/Icons/ok.png") : QStringLiteral(":/Icons/cancel.png")));
            table->setItem(row, column, item);
        }
    }
}

void CZoneDataDock::on_m_pMultigridTable_itemClicked(QTableWidgetItem *item)
{
    ISimulation *simulation = CurrentSimulation();
    if (!simulation || !item)
        return;
    const QString key = QStringLiteral("1D.MultigridCoarse%1_%2").arg(item->column()).arg(item->row() + 1);
    // Only a cell that is true for all zones is switched off. A mixed or false cell becomes true
    // everywhere, so the first click on a mixed cell makes the zones agree.
    const bool allCoarsen = simulation->GetItemsBool(m_ZoneIds, key, true) == 2;
    {
        CEditBracket bracket(*simulation);
        simulation->SetItemsBool(m_ZoneIds, key, !allCoarsen, true);
    }
    // Only this icon changes, so the cell is updated in place and the clicked item stays valid.
    item->setIcon(QIcon(allCoarsen ? QStringLiteral(":/Icons/cancel.png") : QStringLiteral(":/Icons/ok.png")));
}

QString CZoneDataDock::GetSuitabilityValueText(int row) const
{
    ISimulation *simulation = CurrentSimulation();
    if (!simulation)
        return QString();
    // Row 2 defaults to 1, the others to 0. The handler that writes these values passes the same
    // defaults, and the two must stay in step.
    const double defaultValue = row == 2 ? 1.0 : 0.0;
    bool found = false;
    double first = 0.0;
    for (qint64 id : m_ZoneIds) {
        const CItem *zone = simulation->FindItem(id, -1);
        if (!zone)
            continue;
        const double value = zone->GetDouble(QStringLiteral("1D.SuitabilityValue%1").arg(row), defaultValue);
        if (found && value != first)
            return QStringLiteral("-Multiple-");
        if (!found)
            first = value;
        found = true;
    }
    return found ? QString::number(first, 'g', 6) : QStringLiteral("0");
}

void CZoneDataDock::on_m_pSuitabilityFunctionTable_itemChanged(QTableWidgetItem *item)
{
    // Column 1 holds the values. RefreshAll fills it under the guard, so only changes made outside
    // a refresh get further.
    if (IsGuarded() || !item || item->column() != 1)
        return;
    bool ok = false;
    const double value = item->text().toDouble(&ok);
    // Text that is not a number and negative numbers are ignored, while 0 is accepted.
    if (!ok || value < 0)
        return;
    const int row = item->row();
    // Uses the WithLinks scope, whereas the tables and the tree write to the ShownZones scope.
    Write(Scope_e::WithLinks, [&](CItem &zone) {
        zone.SetGroupDouble(QStringLiteral("1D"), QStringLiteral("SuitabilityValue%1").arg(row), value,
                            row == 2 ? 1.0 : 0.0);
    });
}

// Packs the dragged zones into a record as three parallel lists of ids, masks and serials.
// Headings are left out, so dragging nothing else yields a record with empty lists.
QMimeData *CZoneDataDock::CreateTreeMimeData(qint64, const QList<QTreeWidgetItem *> &items)
{
    SSelectableDragRecord record;
    record.marker = 0;
    record.viewId = CWidgetManager::Instance()->GetActiveViewId();
    record.simulationId = m_SimulationId;
    ISimulation *simulation = CurrentSimulation();
    for (QTreeWidgetItem *item : items) {
        const int index = m_SurfaceCutItems.indexOf(item);
        if (index < 0)
            continue;
        const qint64 id = m_SurfaceCutZoneIds.at(index);
        const CItem *zone = simulation ? simulation->FindItem(id, -1) : nullptr;
        const ISelectable *selectable = zone ? zone->GetMainSelectable(record.viewId) : nullptr;
        record.itemIds.append(id);
        // A zone without a selectable still adds placeholders, 0 and -1, to keep the three lists
        // equally long.
        record.masks.append(selectable ? selectable->GetMask() : 0);
        record.serials.append(selectable ? selectable->GetSerial() : -1);
    }
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(SSelectableDragRecord::kMimeType), record.ToBytes());
    return data;
}

// Sorts a drop by target widget: bodies become excluded, and zones get a priority or a surface cut
// group. Each branch writes within a bracket around the per-item calls, which open their own, and
// then rebuilds its widget.
void CZoneDataDock::DropMimeData(qint64 nWidgetId, const QMimeData *pData)
{
    ISimulation *simulation = CurrentSimulation();
    if (!simulation)
        return;
    // 0 is the marker CreateTreeMimeData puts in its records. Listing it for the surface cut tree
    // alone lets zones be dragged from one group to another there.
    const QVector<qint64> sources = nWidgetId == kSurfaceCutTarget ? QVector<qint64>{-1, 0} : QVector<qint64>{-1};
    if (nWidgetId == kExclusiveBodiesTarget) {
        const QVector<qint64> bodies = CItemListTable::DroppedItems(pData, m_SimulationId, {CBody::kCategory}, sources);
        if (bodies.isEmpty())
            return;
        {
            CEditBracket bracket(*simulation);
            for (qint64 id : bodies)
                SetExclusiveBodyCheckState(id, Qt::Checked);
        }
        RefreshExclusiveBodiesTable();
        return;
    }
    const QVector<qint64> items = CItemListTable::DroppedItems(pData, m_SimulationId, {128, 256, 512}, sources);
    if (items.isEmpty())
        return;
    if (nWidgetId == kPriorityTarget) {
        {
            CEditBracket bracket(*simulation);
            // Dropped zones start with priority 1; one already in the table is set back to 1.
            for (qint64 id : items)
                SetInterpolationPriority(id, 1);
        }
        RefreshInterpolationPriorityTable();
        return;
    }
    if (nWidgetId != kSurfaceCutTarget)
        return;
    QTreeWidgetItem *target = m_pForm->m_pSurfaceCutTree->m_pLastDropTarget;
    // A drop on a heading takes that heading's index. A drop on a zone below it is not found in
    // the list and gives -1, so the parent's index wins: max(-1, 2) is group 2. A drop on empty
    // space stays at -1 and is ignored.
    int group = -1;
    if (target) {
        group = m_SurfaceCutGroupItems.indexOf(target);
        if (target->parent())
            group = std::max(group, int(m_SurfaceCutGroupItems.indexOf(target->parent())));
    }
    if (group < 0)
        return;
    {
        CEditBracket bracket(*simulation);
        for (qint64 id : items)
            SetSurfaceCut(id, group);
    }
    RefreshSurfaceCutTree();
}
