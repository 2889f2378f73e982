#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// A fixed-width text table as the unstructured solvers write their logs:
// a header of "#" comment lines framed by two dash lines whose runs of
// dashes mark the character columns, then the data rows.
struct SDashedTable
{
    // The cell value of an empty or non-numeric cell.
    static constexpr double kNoValue = 999999.0;

    // A header was found. An invalid table has every list empty.
    bool valid = false;
    QStringList titles;
    // Per column: every data row held a number there.
    QVector<bool> numeric;
    QVector<QStringList> textRows;
    QVector<QVector<double>> valueRows;
};

// A character column of the table: 0-based start and length.
struct SDashedTableSpan
{
    int start = 0;
    int length = 0;
};

// ParseDashedTable of the file's lines; an invalid table, with the reason
// set when given, when the file does not exist, does not open, is no
// regular file or is refused as ParseDashedTable says.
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
