/*
 * Shows the samples of all data sources of a table item as rows of one sortable table, and keeps
 * selection and hidden rows in step with the data filters. For each source index and sample,
 * m_Rows holds the cells of that sample's row; sorting moves rows, so a cell is asked for its
 * current row whenever a position is needed. Filter changes come in through the methods that take
 * a source index, and the user's selection goes out through on_m_pTable_itemSelectionChanged.
 * While m_bFilling is set, that handler stays quiet, so changes made here are not sent back to the
 * filters.
 */
#include "analysis/framework/tables/CTableItemWidget.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/framework/tables/CNumberTableWidgetItem.h"
#include "analysis/framework/tables/CTableItem.h"
#include "foundation/IPromptService.h"
#include "gui/widgets/CTableWidget.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QSpacerItem>

#include <algorithm>
#include <cmath>

namespace
{
// Stands for a missing number: FormatValue shows it as a dash, and text cells carry it as their
// sort number.
const double kNoValue = 999999.0;
} // namespace

CTableItemWidget::CTableItemWidget(qint64 itemId, QWidget *parent) : CAnalyzeItemWidget(itemId, parent)
{
    if (objectName().isEmpty())
        setObjectName("CTableItemWidget");
    resize(682, 523);
    setWindowTitle("Form");
    auto *layout = new QGridLayout(this);
    layout->setObjectName("gridLayout");
    m_pTable = new CTableWidget(this);
    m_pTable->setObjectName("m_pTable");
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setSortingEnabled(true);
    layout->addWidget(m_pTable, 1, 0);
    layout->addItem(new QSpacerItem(20, 30, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 0);
    // Connects on_m_pTable_itemSelectionChanged by its name alone. This needs the table to be a
    // child with the object name "m_pTable" by now, so renaming either one cuts the connection.
    QMetaObject::connectSlotsByName(this);

    m_pTable->setContextMenuPolicy(Qt::CustomContextMenu);
    setContextMenuPolicy(Qt::CustomContextMenu);
    m_pTable->verticalHeader()->hide();
    QPalette palette = m_pTable->palette();
    // Selected rows keep their active colours when the window loses the focus.
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, palette.brush(QPalette::Active, QPalette::Highlight));
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     palette.brush(QPalette::Active, QPalette::HighlightedText));
    m_pTable->setPalette(palette);

    connect(m_pTable, &QWidget::customContextMenuRequested, this,
            &CTableItemWidget::SlotCustomContextMenuRequested);
    connect(this, &QWidget::customContextMenuRequested, this, &CTableItemWidget::SlotCustomContextMenuRequested);
    CAnalyzeItemManager *items = CAnalyzeItemManager::Instance();
    connect(items, &CAnalyzeItemManager::SignalAnalyzeItemPropertyParameterChanged, this,
            &CTableItemWidget::SlotAnalyzeItemPropertyParameterChanged);
    connect(items, &CAnalyzeItemManager::SignalDataSourcePropertyParameterChanged, this,
            &CTableItemWidget::SlotDataSourcePropertyParameterChanged);
    connect(m_pTable, &CTableWidget::SignalDoubleClicked, this, &CTableItemWidget::SlotDoubleClicked);
}

CTableItem *CTableItemWidget::TableItem() const
{
    return dynamic_cast<CTableItem *>(Item());
}

void CTableItemWidget::SetUpdates(bool enabled)
{
    setUpdatesEnabled(enabled);
    m_pTable->setUpdatesEnabled(enabled);
}

// Whole numbers ignore the chosen format and get up to six significant digits: 3.0 gives "3" and
// 1234567.0 gives "1.23457e+06". Other values follow the format, so 0.12345 with 'f' and 3 digits
// gives "0.123".
QString CTableItemWidget::FormatValue(double value, char format, int digits)
{
    if (value == kNoValue)
        return "-";
    if (std::floor(value) == value)
        return QString::number(value, 'g', 6);
    return QString::number(value, format, digits);
}

// May be called on a filled table: each source's old rows are removed before its new ones are
// made, so nothing is doubled.
void CTableItemWidget::Rebuild()
{
    CTableItem *item = TableItem();
    if (!item)
        return;
    m_pTable->setFont(item->GetPropertyFont("Font", QFont()));
    for (qint64 i = 0; i < item->DataSourceCount(); ++i)
        DataSourceAdded(i);
}

void CTableItemWidget::DataSourceAdded(qint64 index)
{
    if (index < 0)
        return;
    // Pads the list up to the index, since filling does nothing for an index that has no entry.
    while (m_Rows.size() <= index)
        m_Rows.append(QVector<QList<QTableWidgetItem *>>());
    RebuildColumnHeaders();
    FillDataSourceRows(index);
}

void CTableItemWidget::DataSourceRemoved(qint64 index)
{
    if (index < 0 || index >= m_Rows.size())
        return;
    RemoveDataSourceRows(index);
    // Entries behind this one move down by one, which keeps m_Rows aligned with the item's source
    // indexes. The rows have to go first, as their cells are found through the entry.
    m_Rows.remove(int(index));
    RebuildColumnHeaders();
}

void CTableItemWidget::DataSourceChanged(qint64 index)
{
    if (index < 0 || index >= m_Rows.size())
        return;
    FillDataSourceRows(index);
    RebuildColumnHeaders();
}

void CTableItemWidget::SampleCountChanged(qint64 index, qint64)
{
    FillDataSourceRows(index);
}

void CTableItemWidget::SampleDataChanged(qint64 index)
{
    FillDataSourceRows(index);
}

// Table column 0 holds the dot, so data column c sits at c + 1 and three data columns make four
// table columns. Without data columns the dot column goes too.
void CTableItemWidget::RebuildColumnHeaders()
{
    const CTableItem *item = TableItem();
    if (!item)
        return;
    const qint64 count = item->DataColumnCount();
    if (count == 0) {
        m_pTable->setColumnCount(0);
    } else {
        m_pTable->setColumnCount(int(count + 1));
        m_pTable->setHorizontalHeaderItem(0, new QTableWidgetItem(" "));
        for (qint64 c = 0; c < count; ++c)
            m_pTable->setHorizontalHeaderItem(int(c + 1), new QTableWidgetItem(item->ColumnHeader(c)));
    }
    m_pTable->resizeColumnsToContents();
}

void CTableItemWidget::RemoveDataSourceRows(qint64 index)
{
    if (index < 0 || index >= m_Rows.size())
        return;
    const QVector<QList<QTableWidgetItem *>> rows = m_Rows.at(int(index));
    // The entry is emptied before any row goes: removing rows deletes their cells, and a selection
    // change raised meanwhile walks m_Rows and could otherwise reach deleted cells.
    m_Rows[int(index)].clear();
    if (rows.isEmpty())
        return;
    // Removing rows keeps the order, so sorting stays on.
    QVector<int> positions;
    // The rows of one source may be scattered by sorting, so each position is asked of the table
    // through the row's first cell.
    for (const QList<QTableWidgetItem *> &cells : rows)
        if (!cells.isEmpty() && cells.first()->tableWidget() == m_pTable)
            positions.append(m_pTable->row(cells.first()));
    std::sort(positions.begin(), positions.end());
    // Runs of consecutive rows go at once, the last run first.
    int end = positions.size();
    // Going from the bottom up keeps the remaining positions valid. In a table of 9 rows,
    // positions 2, 3, 4 and 8 form two runs: row 8 is at the end and is cut off by setRowCount(8),
    // then rows 4, 3 and 2 are removed one by one.
    while (end > 0) {
        int start = end - 1;
        while (start > 0 && positions.at(start - 1) == positions.at(start) - 1)
            --start;
        const int first = positions.at(start);
        const int count = end - start;
        if (first + count == m_pTable->rowCount()) {
            m_pTable->setRowCount(first);
        } else {
            for (int r = positions.at(end - 1); r >= first; --r)
                m_pTable->removeRow(r);
        }
        end = start;
    }
}

// Replaces all rows of one source by fresh ones added at the end of the table, then hides, sorts
// and selects them. The headers come first because the column count decides how many cells a row
// gets. If the item, the source or the filter is missing, the old rows are gone and none are
// added.
void CTableItemWidget::FillDataSourceRows(qint64 index)
{
    if (index < 0 || index >= m_Rows.size())
        return;
    RebuildColumnHeaders();
    RemoveDataSourceRows(index);
    const CTableItem *item = TableItem();
    if (!item)
        return;
    const qint64 format = item->GetPropertyInt("Format", CDataProperty::NoValue);
    const int digits = int(item->GetPropertyInt("Digits", CDataProperty::NoValue));
    // Follows the order of the item's Format choices: 0 Concise, 1 Numerical, 2 Scientific. Any
    // other value is treated as Concise.
    const char letter = format == 2 ? 'E' : format == 1 ? 'f' : 'G';
    if (index >= item->DataSourceCount())
        return;
    const CDataSource source = item->DataSourceCopy(index);
    const QColor color = source.GetPropertyColor("Color", QColor(Qt::black));
    const QVector<qint64> ids = source.ColumnData.value(0);
    const CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(source.FilterId);
    if (!filter)
        return;

    const int n = int(filter->SampleCount);
    const int columns = m_pTable->columnCount();
    // With a live sort column, setting a cell could move its row at once, and first + j would no
    // longer be the row of sample j.
    const int sortSection = SuspendSorting();
    // The earlier value is put back at the end instead of plain false, so a fill inside a wider
    // operation does not end that operation's silence.
    const bool filling = m_bFilling;
    m_bFilling = true;
    SetUpdates(false);
    const int first = m_pTable->rowCount();
    m_pTable->setRowCount(first + n);
    // The cells of each new row, gathered as they are made.
    QVector<QList<QTableWidgetItem *>> made(n);
    for (QList<QTableWidgetItem *> &cells : made)
        cells.reserve(columns);
    // The model tells the view of the new cells once, after the last.
    QAbstractItemModel *model = m_pTable->model();
    const bool blocked = model->blockSignals(true);
    for (int c = 0; c < columns; ++c) {
        if (c == 0) {
            // Copies of one dot share its text, colour and flags.
            CNumberTableWidgetItem dot(QString(QChar(0x25CF)), double(filter->FilterId));
            // Without the selectable flag the dot never counts as selected, which is why the
            // selection handler looks at cell 1.
            dot.setFlags(Qt::ItemIsEnabled);
            dot.setForeground(QBrush(color));
            for (int j = 0; j < n; ++j) {
                QTableWidgetItem *cell = dot.clone();
                m_pTable->setItem(first + j, 0, cell);
                made[j].append(cell);
            }
            continue;
        }
        // A source with fewer ids than the table has data columns gets NoValue for the rest. Table
        // column 3 reads the id at position 2.
        const qint64 id = ids.value(c - 1, CDataProperty::NoValue);
        if (filter->IsDataColumn(id)) {
            const QVector<double> values = filter->ColumnValues(id, 0, n - 1, false);
            for (int j = 0; j < n; ++j) {
                // A column that returns fewer values than there are samples is filled up with
                // dashes.
                const double v = values.value(j, kNoValue);
                QTableWidgetItem *cell = new CNumberTableWidgetItem(FormatValue(v, letter, digits), v);
                m_pTable->setItem(first + j, c, cell);
                made[j].append(cell);
            }
        } else {
            const QStringList texts = filter->ColumnTexts(id, 0, n - 1, false);
            for (int j = 0; j < n; ++j) {
                // All text cells carry the same number, so sorting by a text column leaves their
                // order among themselves as it was.
                QTableWidgetItem *cell = new CNumberTableWidgetItem(texts.value(j, "-"), kNoValue);
                m_pTable->setItem(first + j, c, cell);
                made[j].append(cell);
            }
        }
    }
    model->blockSignals(blocked);
    // Stands in for the signals blocked above, as one change over the whole new block. An empty
    // block has no corner cells to name.
    if (n > 0 && columns > 0)
        emit model->dataChanged(model->index(first, 0), model->index(first + n - 1, columns - 1));
    // Cells are stored by sample, not by row, so the entry stays right when sorting moves the
    // rows.
    m_Rows[int(index)] = made;
    QVector<qint64> visible;
    // This has to happen before sorting resumes, as first + k is the row of sample k only until
    // then.
    for (int k = 0; k < n; ++k) {
        // New rows start shown.
        if (filter->IsSampleVisible(k))
            visible.append(k);
        else
            m_pTable->setRowHidden(first + k, true);
    }
    ResumeSorting(sortSection);
    m_pTable->setFont(item->GetPropertyFont("Font", QFont()));
    SetUpdates(true);
    m_bFilling = filling;
    // Source item -1 keeps the call from being taken for this table's own change. Plain Select
    // adds to the selection, so the rows of other sources stay selected.
    SelectSampleRows(index, visible, -1, QItemSelectionModel::Select);
    m_pTable->resizeColumnsToContents();
}

// Moves the sort indicator to no column instead of switching sorting off. The header is muted
// meanwhile, since the table would answer an indicator change with a sort. The returned section
// has to be handed to ResumeSorting; the sort order stays in the header.
int CTableItemWidget::SuspendSorting()
{
    QHeaderView *header = m_pTable->horizontalHeader();
    const int section = header->sortIndicatorSection();
    const QSignalBlocker quiet(header);
    header->setSortIndicator(-1, header->sortIndicatorOrder());
    return section;
}

void CTableItemWidget::ResumeSorting(int section)
{
    QHeaderView *header = m_pTable->horizontalHeader();
    const Qt::SortOrder order = header->sortIndicatorOrder();
    {
        const QSignalBlocker quiet(header);
        header->setSortIndicator(section, order);
    }
    // Sorting is skipped when the rows already fit, which is also the answer for a section that is
    // no column of the table, such as -1.
    if (!RowsInOrder(section, order))
        m_pTable->sortItems(section, order);
}

// Compares neighbours only, in one pass. Ascending 1, 3, 3, 5 is in order because equal cells are
// no inversion, while 3, 1 is not.
bool CTableItemWidget::RowsInOrder(int column, Qt::SortOrder order) const
{
    if (column < 0 || column >= m_pTable->columnCount())
        return true;
    // The model's sort is stable: rows with a cell keep their order when no
    // neighbour pair is inverted, rows without one go last.
    const QTableWidgetItem *previous = nullptr;
    bool gap = false;
    for (int row = 0; row < m_pTable->rowCount(); ++row) {
        const QTableWidgetItem *cell = m_pTable->item(row, column);
        if (!cell) {
            gap = true;
            continue;
        }
        // A cell below a row without one means that a sort would still move rows.
        if (gap)
            return false;
        if (previous && (order == Qt::AscendingOrder ? *cell < *previous : *previous < *cell))
            return false;
        previous = cell;
    }
    return true;
}

// Turns rows into as few ranges as possible and applies them in one selection call. Rows 7, 2 and
// 3 become the ranges 2 to 3 and 7 to 7; a row given twice falls into the same range. With
// ClearAndSelect and no rows, the selection is cleared.
void CTableItemWidget::ApplyRows(QVector<int> rows, QItemSelectionModel::SelectionFlags flags, bool scroll)
{
    std::sort(rows.begin(), rows.end());
    const int last = m_pTable->columnCount() - 1;
    QItemSelection selection;
    QAbstractItemModel *model = m_pTable->model();
    for (int r = 0; r < rows.size() && last >= 0;) {
        int end = r;
        while (end + 1 < rows.size() && rows.at(end + 1) <= rows.at(end) + 1)
            ++end;
        selection.select(model->index(rows.at(r), 0), model->index(rows.at(end), last));
        r = end + 1;
    }
    // After the sort, the first entry is the topmost row.
    if (!rows.isEmpty() && scroll)
        m_pTable->scrollToItem(m_pTable->item(rows.first(), 0), QAbstractItemView::EnsureVisible);
    m_pTable->selectionModel()->select(selection, flags);
}

void CTableItemWidget::SelectSampleRows(qint64 index, const QVector<qint64> &samples, qint64 sourceItemId,
                                        QItemSelectionModel::SelectionFlags flags)
{
    // A change that started in this table is already shown here, so its echo is dropped.
    if (sourceItemId == ItemId() || index < 0 || index >= m_Rows.size())
        return;
    const CDataFilter *filter = DataFilterOfSource(index);
    const QVector<QList<QTableWidgetItem *>> &rows = m_Rows.at(int(index));
    // The filter's sample count may differ from the number of rows made at the last fill, so the
    // smaller one is the limit; a missing filter gives 0.
    const qint64 limit = filter ? qMin<qint64>(filter->SampleCount, rows.size()) : 0;
    const CTableItem *item = TableItem();
    const bool scroll = item && item->GetPropertyBool("AutoScrollToSelection", true);
    m_bFilling = true;
    SetUpdates(false);
    QVector<int> positions;
    // The samples passed in are only candidates: a row is selected if the filter itself has that
    // sample selected.
    for (qint64 s : samples)
        if (s >= 0 && s < limit && filter->IsSampleSelected(int(s)) && !rows.at(int(s)).isEmpty())
            positions.append(m_pTable->row(rows.at(int(s)).first()));
    ApplyRows(positions, flags, scroll);
    SetUpdates(true);
    m_bFilling = false;
}

void CTableItemWidget::SamplesSelected(qint64 index, const QVector<qint64> &samples, qint64 sourceItemId)
{
    // Replaces the selection of the whole table, including rows of its other sources.
    SelectSampleRows(index, samples, sourceItemId, QItemSelectionModel::ClearAndSelect);
}

void CTableItemWidget::SampleSelectionChanged(qint64 index, qint64 sample, qint64 sourceItemId)
{
    if (sourceItemId == ItemId() || index < 0 || index >= m_Rows.size())
        return;
    const CDataFilter *filter = DataFilterOfSource(index);
    const QVector<QList<QTableWidgetItem *>> &rows = m_Rows.at(int(index));
    const qint64 limit = filter ? qMin<qint64>(filter->SampleCount, rows.size()) : 0;
    if (limit == 0 || sample >= limit)
        return;
    const CTableItem *item = TableItem();
    const bool scroll = item && item->GetPropertyBool("AutoScrollToSelection", true);
    m_bFilling = true;
    SetUpdates(false);
    // Sample -1 rebuilds the selection from the filter's state, whereas a single sample changes
    // only its own row and leaves the others as they are.
    if (sample == -1) {
        QVector<int> positions;
        for (int s = 0; s < limit; ++s)
            if (filter->IsSampleSelected(s) && !rows.at(s).isEmpty())
                positions.append(m_pTable->row(rows.at(s).first()));
        ApplyRows(positions, QItemSelectionModel::ClearAndSelect, scroll);
    } else if (sample >= 0) {
        const QList<QTableWidgetItem *> &cells = rows.at(int(sample));
        for (QTableWidgetItem *cell : cells)
            cell->setSelected(filter->IsSampleSelected(int(sample)));
        if (scroll && !cells.isEmpty())
            m_pTable->scrollToItem(cells.first(), QAbstractItemView::EnsureVisible);
    }
    SetUpdates(true);
    m_bFilling = false;
}

// Shows or hides the rows of the given samples by the filter's state and takes newly hidden rows
// out of the table's selection. As m_bFilling is set, the filter gets no new selection from this.
void CTableItemWidget::SamplesVisibleChanged(qint64 index, const QVector<qint64> &samples)
{
    if (index < 0 || index >= m_Rows.size())
        return;
    const CDataFilter *filter = DataFilterOfSource(index);
    if (!filter || filter->SampleCount == 0)
        return;
    const QVector<QList<QTableWidgetItem *>> &rows = m_Rows.at(int(index));
    m_bFilling = true;
    SetUpdates(false);
    QVector<int> hidden;
    for (qint64 s : samples) {
        if (s < 0 || s >= m_pTable->rowCount() || s >= rows.size() || rows.at(int(s)).isEmpty())
            continue;
        const bool visible = filter->IsSampleVisible(int(s));
        const int row = m_pTable->row(rows.at(int(s)).first());
        m_pTable->setRowHidden(row, !visible);
        if (!visible)
            hidden.append(row);
    }
    ApplyRows(hidden, QItemSelectionModel::Deselect, false);
    SetUpdates(true);
    m_bFilling = false;
}

void CTableItemWidget::SampleVisibleChanged(qint64 index, qint64 sample)
{
    // A single sample goes through the list form; -1 is spread out to every sample that has a row.
    if (sample != -1) {
        SamplesVisibleChanged(index, {sample});
        return;
    }
    if (index < 0 || index >= m_Rows.size())
        return;
    QVector<qint64> all;
    const qint64 count = qMin<qint64>(m_pTable->rowCount(), m_Rows.at(int(index)).size());
    for (qint64 s = 0; s < count; ++s)
        all.append(s);
    SamplesVisibleChanged(index, all);
}

// Sends the user's selection to the filter of each source, also when the list is empty, so that
// deselected samples are cleared there. The own item id goes along, by which SelectSampleRows and
// SampleSelectionChanged recognise and drop the echo.
void CTableItemWidget::on_m_pTable_itemSelectionChanged()
{
    if (m_bFilling)
        return;
    for (int index = 0; index < m_Rows.size(); ++index) {
        CDataFilter *filter = DataFilterOfSource(index);
        if (!filter)
            continue;
        QVector<qint64> selected;
        const QVector<QList<QTableWidgetItem *>> &rows = m_Rows.at(index);
        // Rows that have only a dot are passed over, as the dot cannot be selected.
        for (int s = rows.size() - 1; s >= 0; --s)
            if (rows.at(s).size() >= 2 && rows.at(s).at(1)->isSelected())
                selected.append(s);
        filter->SetSelectedSamples(selected, ItemId());
    }
}

void CTableItemWidget::SlotAnalyzeItemPropertyParameterChanged(qint64 nId, QString sPropertyName,
                                                               QString sParameterName)
{
    const CTableItem *item = TableItem();
    if (nId != ItemId() || sParameterName != "Value" || !item)
        return;
    // "Column3" gives k = 3 and so table column 4, behind the dot. A name whose rest is not a
    // number, or whose column is not shown, is passed over.
    if (sPropertyName.startsWith("Column")) {
        bool number = false;
        const int k = sPropertyName.mid(6).toInt(&number);
        if (number && k + 1 < m_pTable->columnCount())
            if (QTableWidgetItem *header = m_pTable->horizontalHeaderItem(k + 1))
                header->setText(item->ColumnHeader(k));
    } else if (sPropertyName == "Font") {
        const QFont font = item->GetPropertyFont("Font", QFont());
        m_pTable->setFont(font);
        m_pTable->horizontalHeader()->setFont(font);
        m_pTable->resizeColumnsToContents();
    } else if (sPropertyName == "BackgroundColor" || sPropertyName == "ForegroundColor") {
        const bool background = sPropertyName == "BackgroundColor";
        const QColor color = item->GetPropertyColor(sPropertyName, QColor(Qt::black));
        SetUpdates(false);
        // The background covers the whole row, but the text colour starts at cell 1 because the
        // dot keeps the colour of its source.
        for (const QVector<QList<QTableWidgetItem *>> &rows : qAsConst(m_Rows))
            for (const QList<QTableWidgetItem *> &cells : rows)
                for (int c = background ? 0 : 1; c < cells.size(); ++c) {
                    if (background)
                        cells.at(c)->setBackground(color);
                    else
                        cells.at(c)->setForeground(QBrush(color));
                }
        SetUpdates(true);
    } else if (sPropertyName == "Format" || sPropertyName == "Digits") {
        // The shown texts are made when the rows are filled, so a new format needs a refill of
        // every source.
        for (int index = 0; index < m_Rows.size(); ++index)
            DataSourceChanged(index);
    }
}

void CTableItemWidget::SlotDataSourcePropertyParameterChanged(qint64 nId, qint64 nIndex, QString sPropertyName,
                                                              QString sParameterName)
{
    if (nId != ItemId() || nIndex < 0 || nIndex >= m_Rows.size() || sParameterName != "Value"
        || sPropertyName != "Color")
        return;
    const CAnalyzeItem *item = Item();
    const QColor color = item && nIndex < item->DataSourceCount()
        ? item->DataSourceAt(nIndex).GetPropertyColor("Color", QColor(Qt::black))
        : QColor(Qt::black);
    // Only the dot carries the source's colour; the other cells follow the item's text colour.
    for (const QList<QTableWidgetItem *> &cells : qAsConst(m_Rows.at(int(nIndex))))
        if (!cells.isEmpty())
            cells.first()->setForeground(QBrush(color));
}

// Does for the table what mouseDoubleClickEvent does for the widget around it.
void CTableItemWidget::SlotDoubleClicked()
{
    if (CAnalyzeItem *item = Item())
        emit item->SignalItemActivated(item->GetId());
}

void CTableItemWidget::CopyText()
{
    CopyTableSelectionToClipboard(m_pTable);
}

void CTableItemWidget::ShowOnlySelected()
{
    for (int index = 0; index < m_Rows.size(); ++index) {
        CDataFilter *filter = DataFilterOfSource(index);
        if (!filter)
            continue;
        // A source with no selected visible samples passes the single entry -1 instead of an empty
        // list.
        QVector<qint64> kept = filter->SelectedVisibleSamples();
        if (kept.isEmpty())
            kept = {-1};
        filter->SetKeptSamples(kept, false);
        filter->SetSampleSelected(-1, false, -1);
    }
}

void CTableItemWidget::SlotCustomContextMenuRequested(const QPoint &)
{
    // One source with a selected visible sample is enough to offer the third entry.
    bool anySelected = false;
    for (int index = 0; index < m_Rows.size(); ++index)
        if (const CDataFilter *filter = DataFilterOfSource(index))
            anySelected = anySelected || !filter->SelectedVisibleSamples().isEmpty();
    QStringList entries = {"Copy Text", "Resize columns to contents"};
    if (anySelected)
        entries.append("Show only selected");
    // The cases are positions in the entry list. The optional entry has to stay last, or the
    // numbers of the others would shift when it is left out.
    switch (IPromptService::Instance().PopupMenu(entries)) {
    case 0:
        CopyText();
        break;
    case 1:
        m_pTable->resizeColumnsToContents();
        break;
    case 2:
        ShowOnlySelected();
        break;
    default:
        break;
    }
}
