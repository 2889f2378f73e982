/*
 * Keeps one CGNS convergence history as a table, once as display text and once as numbers.
 * BindHistory records the title, file and index as item properties but fills no table.
 * RefreshFromFile uses the stored file and index to find the history again, and LoadHistory then
 * rebuilds both forms of the table through SetTable.
 */
#include "io/cgns/CCgnsConvergenceItem.h"

#include "core/items/ISelectable.h"
#include "io/cgns/CgnsMetadataCache.h"
#include "io/cgns/SCgnsConvergenceHistory.h"

#include <cmath>

namespace {

const QString kLogName = QStringLiteral("LogName");
const QString kFileName = QStringLiteral("FileName");
const QString kHistoryIndex = QStringLiteral("HistoryIndex");

QString CellText(int column, double value)
{
    if (std::isnan(value))
        return QString();
    // The first column is shown as a whole number, so 12.9 gives "12". Infinity gives an empty
    // cell, because casting it to an integer is undefined.
    if (column == 0)
        return std::isfinite(value) ? QString::number(static_cast<qint64>(std::trunc(value))) : QString();
    // Six significant digits: 0.00123456789 becomes "0.00123457".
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

QVariantList CCgnsConvergenceItem::GetHistoryData() const
{
    QVariantList rows;
    for (const QStringList &row : m_TextRows)
        rows.append(row);
    return rows;
}

QVariantList CCgnsConvergenceItem::GetHistoryLabels() const
{
    QVariantList rows;
    for (const QVector<double> &row : m_NumberRows) {
        QVariantList values;
        for (const double value : row)
            values.append(value);
        // The explicit QVariant keeps the row nested; appending the list itself would add its
        // values one by one to the outer list.
        rows.append(QVariant(values));
    }
    return rows;
}

bool CCgnsConvergenceItem::IsHistoryColumnEnabled(int column) const
{
    // A column outside the table counts as disabled, so callers need no range check.
    return column >= 0 && column < m_ColumnEnabled.size() && m_ColumnEnabled.at(column) != 0;
}

void CCgnsConvergenceItem::LoadHistory(const SCgnsConvergenceHistory &history)
{
    QVector<QStringList> texts;
    texts.reserve(history.rows.size());
    for (const QVector<double> &row : history.rows) {
        QStringList cells;
        for (int c = 0; c < row.size(); ++c)
            cells.append(CellText(c, row[c]));
        texts.append(cells);
    }
    SetTable(history.columnNames, history.columnEnabled, texts, history.rows);
}

void CCgnsConvergenceItem::SetTable(const QStringList &columnNames, const QVector<bool> &columnEnabled,
                                    const QVector<QStringList> &textRows, const QVector<QVector<double>> &numberRows)
{
    m_ColumnNames = columnNames;
    m_ColumnEnabled.clear();
    // Flags are stored as 1 or 0, which IsHistoryColumnEnabled tests against zero.
    for (const bool enabled : columnEnabled)
        m_ColumnEnabled.append(enabled ? char(1) : char(0));
    m_TextRows = textRows;
    m_NumberRows = numberRows;
}

bool CCgnsConvergenceItem::RefreshFromFile()
{
    const QString path = GetFileName();
    if (path.isEmpty())
        return false;
    // The index counts the histories kept as items, so it is taken among
    // those.
    const QVector<SCgnsConvergenceHistory> histories = FilledHistories(GetCgnsConvergenceHistories(path));
    const qint64 index = GetHistoryIndex();
    // The file's histories may have changed since the item was bound. When the index no longer
    // fits, the table loaded earlier stays as it is.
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

void CCgnsConvergenceItem::BindHistory(const SCgnsConvergenceHistory &history, qint64 index)
{
    const QString title = history.GetTitle();
    SetName(title, 0);
    SetString(kLogName, title, QString());
    SetString(kFileName, history.file, QString());
    // The index must count filled histories only, as RefreshFromFile looks it up among those.
    SetInt(kHistoryIndex, index, kNoHistoryIndex);
}

ISelectable *CCgnsConvergenceItem::MakeMainSelectable(qint64 viewId)
{
    // The base class builds the selectable; only the tabular data filter is set here.
    ISelectable *selectable = CItem::MakeMainSelectable(viewId);
    selectable->SetAnalyzeDataFilterList({kTabularDataFilter});
    return selectable;
}
