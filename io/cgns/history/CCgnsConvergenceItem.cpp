/*
 * Presents a convergence table from one of two sources, a history read from a CGNS file or a log
 * table. A valid m_Log takes precedence in the getters, so each loader resets the other source.
 * Both loaders pass through SetColumns, which also drops the cached text rows. BindHistory stores
 * the file and index that RefreshFromFile later uses to read the history again.
 */
#include "io/cgns/history/CCgnsConvergenceItem.h"

#include "core/items/ISelectable.h"
#include "io/cgns/zones/CgnsMetadataCache.h"
#include "io/cgns/history/SCgnsConvergenceHistory.h"

#include <cmath>

namespace {

const QString kLogName = QStringLiteral("LogName");
const QString kFileName = QStringLiteral("FileName");
const QString kHistoryIndex = QStringLiteral("HistoryIndex");

// Column 0 is shown as a whole number, cut and not rounded: 12.9 gives "12". Other columns get six
// significant digits, so 0.0123456789 gives "0.0123457".
QString CellText(int column, double value)
{
    if (std::isnan(value))
        return QString();
    // An infinite value has no qint64 form, so it leaves the cell empty here, while other columns
    // print it.
    if (column == 0)
        return std::isfinite(value) ? QString::number(static_cast<qint64>(std::trunc(value))) : QString();
    return QString::number(value, 'g', 6);
}

} // namespace

CCgnsConvergenceItem::CCgnsConvergenceItem(qint64 itemType, qint64 category)
{
    SetItemType(itemType);
    SetCategory(category);
}

QString CCgnsConvergenceItem::GetHistoryTitle() const
{
    return GetFileName();
}

qint64 CCgnsConvergenceItem::GetHistoryRowCount() const
{
    return m_Log.valid ? m_Log.RowCount() : m_History.rowCount;
}

int CCgnsConvergenceItem::CellCount(int row) const
{
    // Column 0 of a history is not among `columns`, hence the one more: three columns make four
    // cells, numbered 0 to 3. A log has the same count for every row.
    return m_Log.valid ? m_Log.ColumnCount() : (row < m_History.rowCount ? m_History.columns.size() + 1 : 0);
}

QString CCgnsConvergenceItem::GetCellText(int row, int column) const
{
    if (m_Log.valid)
        return m_Log.Text(row, column);
    // The column may equal columns.size(), because column 0 comes before those stored there.
    if (row < 0 || row >= m_History.rowCount || column < 0 || column > m_History.columns.size())
        return QString();
    return CellText(column, m_History.Value(row, column));
}

// Outside a history's cells this gives kNoValue, where GetCellText gives an empty string; for a
// log the table itself answers.
double CCgnsConvergenceItem::GetCellValue(int row, int column) const
{
    if (m_Log.valid)
        return m_Log.Value(row, column);
    if (row < 0 || row >= m_History.rowCount || column < 0 || column > m_History.columns.size())
        return SDashedTable::kNoValue;
    return m_History.Value(row, column);
}

QVector<QStringList> CCgnsConvergenceItem::GetTextRows() const
{
    QVector<QStringList> rows;
    for (int row = 0; row < GetHistoryRowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < CellCount(row); ++column)
            cells.append(GetCellText(row, column));
        rows.append(cells);
    }
    return rows;
}

QVector<QVector<double>> CCgnsConvergenceItem::GetNumberRows() const
{
    QVector<QVector<double>> rows;
    for (int row = 0; row < GetHistoryRowCount(); ++row)
        rows.append(m_Log.valid ? m_Log.ValueRow(row) : m_History.Row(row));
    return rows;
}

QVariantList CCgnsConvergenceItem::GetHistoryData() const
{
    // Built on the first call and kept until SetColumns clears it. An empty table is gone through
    // again on each call, which costs nothing as it has no rows.
    if (m_DataCache.isEmpty()) {
        for (const QStringList &row : GetTextRows())
            m_DataCache.append(row);
    }
    return m_DataCache;
}

QVariantList CCgnsConvergenceItem::GetHistoryLabels() const
{
    QVariantList rows;
    for (int row = 0; row < GetHistoryRowCount(); ++row) {
        QVariantList values;
        for (int column = 0; column < CellCount(row); ++column)
            values.append(GetCellValue(row, column));
        // Wrapped in a QVariant so that the row is added as one nested list and its values are not
        // joined to the outer list.
        rows.append(QVariant(values));
    }
    return rows;
}

bool CCgnsConvergenceItem::IsHistoryColumnEnabled(int column) const
{
    // The range is tested first, so a column without a flag counts as disabled.
    return column >= 0 && column < m_ColumnEnabled.size() && m_ColumnEnabled.at(column) != 0;
}

void CCgnsConvergenceItem::LoadHistory(const SCgnsConvergenceHistory &history)
{
    SetColumns(history.columnNames, history.columnEnabled);
    m_History.columns = history.columns;
    m_History.rowCount = history.rowCount;
    // An invalid table makes the getters turn to m_History.
    m_Log = SDashedTable();
}

void CCgnsConvergenceItem::SetLogTable(SDashedTable table)
{
    // Reads titles and flags from the table, so it must come before the move below.
    SetColumns(table.titles, table.numeric);
    m_History = SCgnsConvergenceHistory();
    m_Log = std::move(table);
}

void CCgnsConvergenceItem::SetColumns(const QStringList &columnNames, const QVector<bool> &columnEnabled)
{
    m_ColumnNames = columnNames;
    m_DataCache.clear();
    m_ColumnEnabled.clear();
    for (const bool enabled : columnEnabled)
        m_ColumnEnabled.append(enabled ? char(1) : char(0));
}

// Reads the bound history again. When it returns false, the rows and columns shown before stay as
// they were; on success a log table set earlier is replaced.
bool CCgnsConvergenceItem::RefreshFromFile()
{
    const QString path = GetFileName();
    if (path.isEmpty())
        return false;
    // The index counts the histories kept as items, so it is taken among
    // those.
    const QVector<SCgnsConvergenceHistory> histories = FilledHistories(GetCgnsConvergenceHistories(path));
    const qint64 index = GetHistoryIndex();
    // The file may now hold fewer histories than when the index was stored.
    if (index < 0 || index >= histories.size())
        return false;
    LoadHistory(histories[static_cast<int>(index)]);
    return true;
}

QString CCgnsConvergenceItem::GetFileName() const
{
    return GetString(kFileName, QString());
}

qint64 CCgnsConvergenceItem::GetHistoryIndex() const
{
    return GetInt(kHistoryIndex, kNoHistoryIndex);
}

// Stores only the name and the properties that find the history again; the rows come from
// LoadHistory.
void CCgnsConvergenceItem::BindHistory(const SCgnsConvergenceHistory &history, qint64 index)
{
    const QString title = history.GetTitle();
    SetName(title, 0);
    SetString(kLogName, title, QString());
    SetString(kFileName, history.file, QString());
    SetInt(kHistoryIndex, index, kNoHistoryIndex);
}

ISelectable *CCgnsConvergenceItem::MakeMainSelectable(qint64 viewId)
{
    ISelectable *selectable = CItem::MakeMainSelectable(viewId);
    // Narrows the selectable made by the base class to the tabular data filter.
    selectable->SetAnalyzeDataFilterList({kTabularDataFilter});
    return selectable;
}
