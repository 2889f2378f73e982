#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class CCgnsFile;

// One convergence history of a CGNS file (a ConvergenceHistory_t node of a
// base or a zone) as a table: the iteration number, then one column per
// one-dimensional array, NaN where an array is shorter than the longest.
struct SCgnsConvergenceHistory
{
    // "GlobalConvergenceHistory" for a base's history,
    // "ZoneConvergenceHistory" for a zone's.
    QString name;
    QString file;
    QString baseName;
    // Trimmed; empty for a base's history.
    QString zoneName;
    QStringList columnNames;
    QVector<bool> columnEnabled;
    QVector<QVector<double>> rows;

    // "<name> [<zone>]", or the name alone without a zone; the name is
    // "ConvergenceHistory" when empty.
    QString GetTitle() const;
    // Whether the history has rows and column names, the ones kept as items.
    bool IsFilled() const { return !rows.isEmpty() && !columnNames.isEmpty(); }
};

// The histories with rows and column names, in order.
QVector<SCgnsConvergenceHistory> FilledHistories(const QVector<SCgnsConvergenceHistory> &histories);

// The histories of the open file, base by base: the base's own, then those
// of its zones.
QVector<SCgnsConvergenceHistory> ReadCgnsConvergenceHistories(const CCgnsFile &file, const QString &path);
// Whether some base or zone of the open file has a ConvergenceHistory_t.
bool HasCgnsConvergenceHistory(const CCgnsFile &file);
// Reads the arrays at the ConvergenceHistory_t the file is positioned at
// into the record's columns; false, with the record unchanged, when no
// one-dimensional array could be read.
bool ReadCgnsConvergenceArrays(const CCgnsFile &file, SCgnsConvergenceHistory &record);
