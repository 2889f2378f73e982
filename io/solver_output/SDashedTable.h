#pragma once

#include "io/text/CRowLines.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

class CTextLines;

// A character column of the table: 0-based start and length.
struct SDashedTableSpan
{
    int start = 0;
    int length = 0;
};

// A fixed-width text table as the unstructured solvers write their logs:
// a header of "#" comment lines framed by two dash lines whose runs of
// dashes mark the character columns, then the data rows. The cells are kept
// as numbers; their texts are cut from the lines, kept once, when asked for.
struct SDashedTable
{
    // The cell value of an empty or non-numeric cell.
    static constexpr double kNoValue = 999999.0;
    // What a cell is asked of the memory budget at: its value.
    static constexpr qint64 kBytesPerCell = static_cast<qint64>(sizeof(double));

    // A header was found. An invalid table has no titles, columns or rows.
    bool valid = false;
    QStringList titles;
    // Per column: every data row held a number there.
    QVector<bool> numeric;
    QVector<SDashedTableSpan> spans;
    // The text read; row r is its line rowLines[r].
    std::shared_ptr<const CTextLines> lines;
    CRowLines rowLines;
    // The cell values, row by row.
    std::vector<double> values;

    int RowCount() const { return static_cast<int>(rowLines.size()); }
    int ColumnCount() const { return spans.size(); }
    // The cell as written, trimmed, a trailing "*" dropped; empty out of
    // range.
    QString Text(int row, int column) const;
    // The cell's number, kNoValue out of range.
    double Value(int row, int column) const;
    QStringList TextRow(int row) const;
    QVector<double> ValueRow(int row) const;
};

// ParseDashedTable of the file's lines; an invalid table, with the reason
// set when given, when the file does not exist, does not open, is no
// regular file or is refused as ParseDashedTable says, or its values would
// not fit in the memory limit (CMemoryBudget).
SDashedTable ReadDashedTableFile(const QString &path, QString *reason = nullptr);
// Invalid also when the rows times the columns, or the columns alone,
// exceed a quarter of the characters of the lines (and a million): the
// cells stay within a multiple of the text.
SDashedTable ParseDashedTable(const QStringList &lines);
// One span per maximal run of "-", in line order.
QVector<SDashedTableSpan> FindDashRuns(const QString &line);
// Titles from the comment lines between the dash lines i and j, lower
// header lines joined after upper ones; "Column n" where none is written.
QStringList BuildDashedTableTitles(const QStringList &lines, int firstDashLine, int secondDashLine,
                                   const QVector<SDashedTableSpan> &spans);
