#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class CCgnsFile;

// One convergence history of a CGNS file (a ConvergenceHistory_t node of a
// base or a zone) as a table: the iteration number, then one column per
// one-dimensional array, NaN where an array is shorter than the longest.
// The values are kept column by column, each array as read.
struct SCgnsConvergenceHistory
{
    // What one value read takes, as the budget is asked for it.
    static constexpr qint64 kBytesPerValue = static_cast<qint64>(sizeof(double));

    // "GlobalConvergenceHistory" for a base's history,
    // "ZoneConvergenceHistory" for a zone's.
    QString name;
    QString file;
    QString baseName;
    // Trimmed; empty for a base's history.
    QString zoneName;
    QStringList columnNames;
    QVector<bool> columnEnabled;
    // The values of the columns after the iteration, the longest giving the
    // rows.
    QVector<QVector<double>> columns;
    int rowCount = 0;

    // "<name> [<zone>]", or the name alone without a zone; the name is
    // "ConvergenceHistory" when empty.
    QString GetTitle() const;
    // Whether the history has rows and column names, the ones kept as items.
    bool IsFilled() const { return rowCount > 0 && !columnNames.isEmpty(); }
    // Column 0 is the iteration, row + 1; NaN past a column's values.
    double Value(int row, int column) const;
    QVector<double> Row(int row) const;
};

// The histories with rows and column names, in order.
QVector<SCgnsConvergenceHistory> FilledHistories(const QVector<SCgnsConvergenceHistory> &histories);

// The histories of the open file, base by base: the base's own, then those
// of its zones. A history whose values the memory budget cannot hold is
// left out, why added to `refusals`.
QVector<SCgnsConvergenceHistory> ReadCgnsConvergenceHistories(const CCgnsFile &file, const QString &path,
                                                              QStringList *refusals = nullptr);
// Whether some base or zone of the open file has a ConvergenceHistory_t.
bool HasCgnsConvergenceHistory(const CCgnsFile &file);
// Reads the arrays at the ConvergenceHistory_t the file is positioned at
// into the record's columns, each asked of the memory budget before it is
// allocated; false, with the record unchanged, when no one-dimensional
// array could be read or one is refused, why in `refusal` ("its array 'CL'
// declares 50000000 values: they take 400 MB, more than ...").
bool ReadCgnsConvergenceArrays(const CCgnsFile &file, SCgnsConvergenceHistory &record, QString *refusal = nullptr);
