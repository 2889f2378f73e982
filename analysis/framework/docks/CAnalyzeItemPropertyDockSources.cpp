// The data source table, Add Data and Remove Data, and the managers' change
// notifications of CAnalyzeItemPropertyDock.
#include "analysis/framework/docks/CAnalyzeItemPropertyDock.h"

#include "analysis/framework/docks/CCustomDataWidget.h"
#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/sampling/CPlaneIntersectDataFilter.h"
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "foundation/NameLists.h"
#include "gui/dialogs/CCheckList.h"
#include "selection/CSelectableManager.h"

#include <QTableWidget>
#include <QTreeWidget>

namespace
{
const QString kVisibleIcon = QStringLiteral(":/Icons/visible.png");
const QString kHiddenIcon = QStringLiteral(":/Icons/novisible.ico");

// Returns the cell at a position and creates an empty one when there is none, so a refill reuses
// earlier cells. The table owns a cell once setItem has taken it. The row must lie inside the
// table's row count, which both callers ensure.
QTableWidgetItem *Cell(QTableWidget *table, int row, int column)
{
    QTableWidgetItem *cell = table->item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem();
        table->setItem(row, column, cell);
    }
    return cell;
}

// A source without a filter counts as hidden, and so does a filter not shown in the view, whatever
// its IsVisible says.
bool ShowsVisible(const CDataFilter *filter)
{
    return filter && filter->ShowsInView() && filter->GetPropertyBool("IsVisible", true);
}
} // namespace

void CAnalyzeItemPropertyDock::FillDataSourceTable()
{
    // Filling cells raises itemChanged, and dropping rows can change the selection; the flag makes
    // both handlers return early. The old value is put back rather than false, because
    // SlotAnalyzeItemDataSourceCountChanged calls this with the flag set and needs it to stay set.
    const bool wasUpdating = m_bUpdating;
    m_bUpdating = true;
    const CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(m_nItemId);
    const int count = item ? int(item->DataSourceCount()) : 0;
    m_pDataSourceTable->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        const CDataSource source = item->DataSourceCopy(row);
        const CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(source.FilterId);
        QTableWidgetItem *colour = Cell(m_pDataSourceTable, row, 0);
        colour->setBackground(source.GetPropertyColor("Color", QColor(Qt::black)));
        // Without ItemIsSelectable here and in the next column, selecting a row selects only its
        // name cell. SelectedRow relies on that, as it accepts exactly one selected cell.
        colour->setFlags(Qt::ItemIsEnabled);
        QTableWidgetItem *visible = Cell(m_pDataSourceTable, row, 1);
        visible->setIcon(QIcon(ShowsVisible(filter) ? kVisibleIcon : kHiddenIcon));
        visible->setFlags(filter && filter->ShowsInView() ? Qt::ItemIsEnabled : Qt::NoItemFlags);
        QTableWidgetItem *name = Cell(m_pDataSourceTable, row, 2);
        name->setText(filter ? filter->DisplayName() : QString("-"));
        name->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    }
    m_bUpdating = wasUpdating;
}

int CAnalyzeItemPropertyDock::SelectedRow() const
{
    const QList<QTableWidgetItem *> selected = m_pDataSourceTable->selectedItems();
    return selected.size() == 1 ? selected.first()->row() : -1;
}

void CAnalyzeItemPropertyDock::on_m_pDataSourceTable_itemClicked(QTableWidgetItem *item)
{
    CAnalyzeItem *shown = CAnalyzeItemManager::Instance()->FindAnalyzeItem(m_nItemId);
    // The table can hold more rows than the item has sources until it is refilled, so the row is
    // checked before DataSourceAt is called.
    if (!item || !shown || item->row() >= shown->DataSourceCount())
        return;
    CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(shown->DataSourceAt(item->row()).FilterId);
    if (!filter)
        return;
    if (item->column() == 0) {
        QColor colour = filter->GetPropertyColor("Color", QColor(Qt::black));
        if (IPromptService::Instance().AskColor(nullptr, "Select Color", colour, false)) {
            filter->SetPropertyColor("Color", colour);
            item->setBackground(colour);
        }
    } else if (item->column() == 1 && filter->ShowsInView()) {
        // The icon shows the new state: a click on a visible filter stores IsVisible false and
        // sets the hidden icon. This also raises itemChanged, whose handler ignores column 1.
        const bool wasVisible = filter->GetPropertyBool("IsVisible", true);
        filter->SetPropertyBool("IsVisible", !wasVisible);
        item->setIcon(QIcon(wasVisible ? kHiddenIcon : kVisibleIcon));
    }
}

void CAnalyzeItemPropertyDock::on_m_pDataSourceTable_itemChanged(QTableWidgetItem *item)
{
    if (m_bUpdating || !item || item->column() != 2)
        return;
    CAnalyzeItem *shown = CAnalyzeItemManager::Instance()->FindAnalyzeItem(m_nItemId);
    if (!shown || item->row() >= shown->DataSourceCount())
        return;
    CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(shown->DataSourceAt(item->row()).FilterId);
    if (filter && filter->DisplayName() != item->text())
        filter->SetPropertyString("Name", item->text());
}

void CAnalyzeItemPropertyDock::on_m_pDataSourceTable_itemSelectionChanged()
{
    if (m_bUpdating)
        return;
    // The pick is ended before the early return below, so clearing the selection ends it too.
    CancelFilterPointRequest();
    const CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(m_nItemId);
    const int row = SelectedRow();
    if (!item || row < 0)
        return;
    m_nDataSourceIndex = qMin(qint64(row), item->DataSourceCount() - 1);
    BuildDataTree();
}

void CAnalyzeItemPropertyDock::on_m_pRemoveDataB_clicked()
{
    CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(m_nItemId);
    const int row = SelectedRow();
    if (!item || row < 0 || row >= item->DataSourceCount())
        return;
    // The table is not touched here; SlotAnalyzeItemDataSourceCountChanged refills it and chooses
    // the next current source when the new count is reported.
    item->RemoveDataSource(row);
    CWidgetManager::Instance()->UpdateViews(-1, true, false);
}

void CAnalyzeItemPropertyDock::on_m_pAddDataB_clicked()
{
    CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(m_nItemId);
    if (!item)
        return;
    CWidgetManager *widgets = CWidgetManager::Instance();
    const qint64 viewId = widgets->Find(1) ? widgets->GetActiveViewId() : -1;
    const qint64 simulationId = viewId == -1 ? -1 : widgets->GetActiveSimulationId();
    if (viewId == -1 || simulationId == -1)
        return;
    // Captions follow the order of the types, so the menu position also indexes types: for types 6
    // and 0, choosing position 1 gives type 0.
    const QVector<qint64> types = item->SupportedDataFilterTypes();
    QStringList captions;
    for (qint64 type : types)
        captions.append(DataFilterTypeNames().value(int(type)));
    const int chosen = IPromptService::Instance().PopupMenu(captions);
    if (chosen < 0 || chosen >= types.size())
        return;
    const qint64 type = types.at(chosen);
    if (type == 0 || type == 6) {
        const QVector<ISelectable *> candidates =
            CSelectableManager::Instance()->GetSelectablesForFilterType(viewId, simulationId, type);
        CCheckList list;
        list.setWindowTitle(QString("Create %1").arg(captions.at(chosen)));
        list.FillWithAllSelectables(true, simulationId, viewId, "Select desired items", candidates, {}, {});
        if (list.exec() != QDialog::Accepted)
            return;
        const QVector<qint64> serials = list.GetResult();
        if (!serials.isEmpty())
            item->AddDataFromSelectables(serials, int(type));
        return;
    }
    if (type != CPlaneIntersectDataFilter::FilterType)
        return;
    // The filter has to exist first because ChooseCoordinates takes it as input. If nothing is
    // chosen it is deleted again, so it does not remain without a data source.
    auto *filter = new CPlaneIntersectDataFilter(simulationId, viewId, {}, true);
    const QVector<qint64> ids =
        CAnalyzeItem::ChooseCoordinates(filter, item->SelectsBothAxes(), "Select data coordinates", m_nItemId, {});
    if (ids.isEmpty()) {
        CDataFilterManager::Instance()->DeleteDataFilter(filter->FilterId);
        return;
    }
    CDataSource source(m_nItemId, filter->FilterId);
    source.SetColumnData(ids, 0);
    item->AddDataSource(source);
    if (ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId))
        simulation->InitForceFilter(filter);
    FillDataSourceTable();
    // The flag is not set here, so selecting the last row can run the selection handler, which
    // makes that source current and rebuilds the data tree.
    m_pDataSourceTable->selectRow(m_pDataSourceTable->rowCount() - 1);
}

void CAnalyzeItemPropertyDock::SlotAnalyzeItemDataSourceCountChanged(qint64 nId)
{
    if (nId != m_nItemId)
        return;
    const CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(nId);
    const qint64 count = item ? item->DataSourceCount() : 0;
    // When the count exceeds the table's rows, the last source becomes current. Otherwise the
    // choice moves to the source before the current one, but not below 0 while sources remain.
    // With three rows, current index 2 and a new count of 2 this gives 1; current index 0 stays 0;
    // a count of 0 gives -1.
    qint64 index = count - 1;
    if (count <= m_pDataSourceTable->rowCount())
        index = qMax<qint64>(count > 0 ? 1 : 0, qMin(m_nDataSourceIndex, count)) - 1;
    // The flag covers the refill and the selection, so the selection handler does not build the
    // data tree as well. BuildDataTree then runs once at the end, also for index -1.
    m_bUpdating = true;
    m_nDataSourceIndex = index;
    FillDataSourceTable();
    if (index >= 0)
        m_pDataSourceTable->selectRow(int(index));
    m_bUpdating = false;
    BuildDataTree();
}

void CAnalyzeItemPropertyDock::ShowChange(int kind, const QString &property, const QString &parameter,
                                          const CDataPropertyPack &pack)
{
    QTreeWidgetItem *row = Row(kind, property);
    if (!row)
        return;
    const CDataProperty copy = pack.Property(property);
    // A row that becomes hidden needs no new value. For the item and the source a visibility
    // change ends here, while a filter row that appears is also read again.
    if (parameter == "IsVisible") {
        row->setHidden(!copy.GetBool("IsVisible", true));
        if (row->isHidden() || kind != FilterPack)
            return;
    }
    if (CCustomDataWidget *editor = Editor(kind, property)) {
        // Setting a control can make it emit its change signal. For filter rows the flag is held
        // meanwhile, and SlotFilterPropertyParameterChanged drops notifications while it is set.
        const bool wasUpdating = m_bUpdating;
        if (kind == FilterPack)
            m_bUpdating = true;
        editor->UpdateFromProperty(copy);
        m_bUpdating = wasUpdating;
    }
}

void CAnalyzeItemPropertyDock::SlotAnalyzeItemPropertyParameterChanged(qint64 nId, QString sPropertyName,
                                                                       QString sParameterName)
{
    if (m_bUpdating || nId != m_nItemId)
        return;
    if (const CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(nId))
        ShowChange(ItemPack, sPropertyName, sParameterName, *item);
}

void CAnalyzeItemPropertyDock::SlotDataSourcePropertyParameterChanged(qint64 nId, qint64 nIndex,
                                                                      QString sPropertyName, QString sParameterName)
{
    if (m_bUpdating || nId != m_nItemId || nIndex != m_nDataSourceIndex)
        return;
    const CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(nId);
    // Without a current source m_nDataSourceIndex is -1, and a notification for index -1 would
    // pass the first test. The range check keeps it from DataSourceAt.
    if (item && nIndex >= 0 && nIndex < item->DataSourceCount())
        ShowChange(SourcePack, sPropertyName, sParameterName, item->DataSourceAt(nIndex));
}

void CAnalyzeItemPropertyDock::SlotFilterPropertyParameterChanged(qint64 nId, QString sPropertyName,
                                                                  QString sParameterName)
{
    if (m_bUpdating)
        return;
    const CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(nId);
    // These three properties appear in the table, so they are handled for each row that uses the
    // filter, not just the current source, and the data tree is left alone.
    if (sPropertyName == "IsVisible" || sPropertyName == "Name" || sPropertyName == "Color") {
        CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(m_nItemId);
        if (!filter || !item)
            return;
        const QString name = filter->DisplayName();
        const QColor colour = filter->GetPropertyColor("Color", QColor(Qt::black));
        const QString icon = filter->GetPropertyBool("IsVisible", true) ? kVisibleIcon : kHiddenIcon;
        m_bUpdating = true;
        // Both bounds are needed because the table may not yet match the item's source count. The
        // loop goes on after a match, since several sources can share one filter.
        for (int row = 0; row < item->DataSourceCount() && row < m_pDataSourceTable->rowCount(); ++row) {
            if (item->DataSourceFilterId(row) != nId)
                continue;
            item->MutableDataSourceAt(row)->SetString("Name", name, QString());
            Cell(m_pDataSourceTable, row, 0)->setBackground(colour);
            Cell(m_pDataSourceTable, row, 1)->setIcon(QIcon(icon));
            Cell(m_pDataSourceTable, row, 2)->setText(name);
        }
        m_bUpdating = false;
        return;
    }
    if (filter && nId == CurrentFilterId())
        ShowChange(FilterPack, sPropertyName, sParameterName, *filter);
}
