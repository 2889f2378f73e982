#pragma once

#include "core/items/CItem.h"
#include "io/cgns/history/SCgnsConvergenceHistory.h"
#include "io/solver_output/SDashedTable.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

// The item of one convergence history of a CGNS simulation: a table of
// named columns, one row per iteration. The pack ties it to its history:
// "LogName" (its display name), "FileName" (the CGNS file) and
// "HistoryIndex" (its position among the file's histories with rows and
// columns, 999999 when not set).
class CCgnsConvergenceItem : public CItem
{
public:
    static constexpr qint64 kNoHistoryIndex = 999999;
    // The tabular data filter, the one analysis a history offers.
    static constexpr qint64 kTabularDataFilter = 6;

    CCgnsConvergenceItem(qint64 itemType, qint64 category);

    bool HasHistory() const override { return true; }
    // The "FileName" text.
    QString GetHistoryTitle() const override;
    QStringList GetHistoryColumnNames() const override { return m_ColumnNames; }
    qint64 GetHistoryRowCount() const override;
    // One QStringList per row, built once per table.
    QVariantList GetHistoryData() const override;
    // One QVariantList of doubles per row.
    QVariantList GetHistoryLabels() const override;
    bool IsHistoryColumnEnabled(int column) const override;

    // Takes the history's table: the iteration as a whole number, every
    // other value with 6 significant digits, NaN as an empty text.
    void LoadHistory(const SCgnsConvergenceHistory &history);
    // Reads the history again from "FileName" at "HistoryIndex"; false, with
    // the table unchanged, when either is not set or the file has no such
    // history.
    bool RefreshFromFile();

    QString GetFileName() const;
    qint64 GetHistoryIndex() const;
    // Names the item after the history and ties it to the history's file
    // and the index.
    void BindHistory(const SCgnsConvergenceHistory &history, qint64 index);

    // The cell as shown: a log's cell as its file writes it, a history's
    // number formatted as LoadHistory says; empty out of range.
    QString GetCellText(int row, int column) const;
    double GetCellValue(int row, int column) const;
    QVector<QStringList> GetTextRows() const;
    QVector<QVector<double>> GetNumberRows() const;

protected:
    // Replaces the table as a whole by a log's: its titles, numeric columns
    // enabled.
    void SetLogTable(SDashedTable table);

    // The item selectable, offering the tabular data filter.
    ISelectable *MakeMainSelectable(qint64 viewId) override;

private:
    // The cells of row 0 <= row < GetHistoryRowCount().
    int CellCount(int row) const;
    void SetColumns(const QStringList &columnNames, const QVector<bool> &columnEnabled);

    QStringList m_ColumnNames;
    // One byte per column, non-zero for enabled.
    QByteArray m_ColumnEnabled;
    // A history's values (their names and flags in the members above), or
    // a log's table (valid then).
    SCgnsConvergenceHistory m_History;
    SDashedTable m_Log;
    mutable QVariantList m_DataCache;
};
