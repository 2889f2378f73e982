/*
 * Finds the convergence histories of a CGNS file and turns each into a table held column by
 * column. The search walks bases and then their zones, moves the file to a history node and lets
 * the array reader fill a record from wherever the file is positioned, so positioning must come
 * directly before reading. A node that gives no table is passed over, and only a refusal by the
 * memory budget leaves a message. The iteration column is not stored but computed on access, which
 * shifts the table's column numbers by one against the stored arrays.
 */
#include "io/cgns/history/SCgnsConvergenceHistory.h"

#include "data/memory/CMemoryBudget.h"
#include "io/cgns/file/CCgnsFile.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

QString SCgnsConvergenceHistory::GetTitle() const
{
    const QString base = name.isEmpty() ? QStringLiteral("ConvergenceHistory") : name;
    return zoneName.isEmpty() ? base : QStringLiteral("%1 [%2]").arg(base, zoneName);
}

double SCgnsConvergenceHistory::Value(int row, int column) const
{
    // A column equal to columns.size() is valid because column 0 is the iteration: with 2 arrays
    // the columns run from 0 to 2, and column 2 is columns[1].
    if (row < 0 || row >= rowCount || column < 0 || column > columns.size())
        return std::numeric_limits<double>::quiet_NaN();
    if (column == 0)
        return static_cast<double>(row) + 1.0;
    const QVector<double> &values = columns.at(column - 1);
    // Arrays keep their own length, so a row that exists thanks to a longer array can lie past the
    // end of this one.
    return row < values.size() ? values.at(row) : std::numeric_limits<double>::quiet_NaN();
}

QVector<double> SCgnsConvergenceHistory::Row(int row) const
{
    QVector<double> values;
    // A row out of range gives an empty vector, not a row of NaN, so callers can tell the two
    // apart by size.
    if (row < 0 || row >= rowCount)
        return values;
    values.reserve(columns.size() + 1);
    for (int column = 0; column <= columns.size(); ++column)
        values.append(Value(row, column));
    return values;
}

QVector<SCgnsConvergenceHistory> FilledHistories(const QVector<SCgnsConvergenceHistory> &histories)
{
    QVector<SCgnsConvergenceHistory> kept;
    for (const SCgnsConvergenceHistory &history : histories) {
        if (history.IsFilled())
            kept.append(history);
    }
    return kept;
}

bool ReadCgnsConvergenceArrays(const CCgnsFile &file, SCgnsConvergenceHistory &record, QString *refusal)
{
    int arrays = 0;
    if (!file.ArrayCount(arrays) || arrays < 1)
        return false;
    QStringList names;
    QVector<QVector<double>> columns;
    int longest = 0;
    // The arrays are held together: each is asked for on top of those
    // before it.
    CMemoryBudget budget;
    for (int k = 1; k <= arrays; ++k) {
        CCgnsFile::SArrayInfo info;
        // An array that is empty or has several dimensions is skipped without spoiling the
        // history; the others still make up the table.
        if (!file.ArrayInfo(k, info) || info.dims.size() != 1 || info.dims[0] < 1)
            continue;
        const qint64 count = info.dims[0];
        // Asked before ReadArray allocates: 50000000 values at 8 bytes each are 400 MB. One
        // refusal gives up the whole history, even when earlier arrays were read, so no partial
        // table is returned.
        if (!budget.Take(count, SCgnsConvergenceHistory::kBytesPerValue)) {
            if (refusal)
                *refusal = QStringLiteral("its array '%1' declares %2 values: %3")
                               .arg(info.name.trimmed())
                               .arg(count)
                               .arg(budget.Refusal(count, SCgnsConvergenceHistory::kBytesPerValue));
            return false;
        }
        QVector<double> values;
        if (!file.ReadArray(k, values))
            continue;
        // The name is added only once the values are read, which keeps names and columns paired
        // when an array is skipped.
        names.append(info.name.trimmed());
        // The longest array sets the row count: arrays of 100 and 80 values give 100 rows, the
        // second reading as NaN from row 80 on.
        longest = std::max(longest, values.size());
        columns.append(std::move(values));
    }
    if (columns.isEmpty() || longest < 1)
        return false;
    // The record is touched only from here on, after the last failure exit. Names and flags get
    // one entry more than columns, for the iteration.
    record.columnNames = QStringList{QStringLiteral("Iteration")} + names;
    record.columnEnabled = QVector<bool>(record.columnNames.size(), true);
    record.columns = std::move(columns);
    record.rowCount = longest;
    return true;
}

namespace {

// Reads the history the file is positioned at into the record, kept in
// `histories`; a refusal is added to `refusals`, naming the history by
// `where`.
void ReadHistory(const CCgnsFile &file, SCgnsConvergenceHistory &record, const QString &where,
                 QVector<SCgnsConvergenceHistory> &histories, QStringList *refusals)
{
    QString refusal;
    if (ReadCgnsConvergenceArrays(file, record, &refusal))
        histories.append(record);
    else if (!refusal.isEmpty() && refusals)
        refusals->append(QStringLiteral("The convergence history of %1 in '%2' is not read: %3")
                             .arg(where, QFileInfo(record.file).fileName(), refusal));
}

} // namespace

QVector<SCgnsConvergenceHistory> ReadCgnsConvergenceHistories(const CCgnsFile &file, const QString &path,
                                                              QStringList *refusals)
{
    QVector<SCgnsConvergenceHistory> histories;
    int bases = 0;
    if (!file.BaseCount(bases))
        return histories;
    for (int b = 1; b <= bases; ++b) {
        QString baseName;
        if (!file.BaseName(b, baseName))
            continue;
        if (file.GoTo(b, {{"ConvergenceHistory_t", 1}})) {
            SCgnsConvergenceHistory record;
            record.name = QStringLiteral("GlobalConvergenceHistory");
            record.file = path;
            record.baseName = baseName;
            ReadHistory(file, record, QStringLiteral("base '%1'").arg(baseName), histories, refusals);
        }
        int zones = 0;
        if (!file.ZoneCount(b, zones))
            continue;
        for (int z = 1; z <= zones; ++z) {
            CCgnsFile::SZoneSize size;
            // The zone is asked for its name first and GoTo comes last, so the file still stands
            // at the zone's history node when ReadHistory reads the arrays.
            if (!file.ZoneSize(b, z, size) || !file.GoTo(b, {{"Zone_t", z}, {"ConvergenceHistory_t", 1}}))
                continue;
            SCgnsConvergenceHistory record;
            record.name = QStringLiteral("ZoneConvergenceHistory");
            record.file = path;
            record.baseName = baseName;
            record.zoneName = size.name.trimmed();
            ReadHistory(file, record, QStringLiteral("zone '%1' in base '%2'").arg(record.zoneName, baseName),
                        histories, refusals);
        }
    }
    return histories;
}

// Stops at the first node it can reach and does not look at its arrays, so a true result does not
// promise that reading gives a history. The call moves the file's position.
bool HasCgnsConvergenceHistory(const CCgnsFile &file)
{
    int bases = 0;
    if (!file.BaseCount(bases))
        return false;
    for (int b = 1; b <= bases; ++b) {
        if (file.GoTo(b, {{"ConvergenceHistory_t", 1}}))
            return true;
        int zones = 0;
        if (!file.ZoneCount(b, zones))
            continue;
        for (int z = 1; z <= zones; ++z) {
            if (file.GoTo(b, {{"Zone_t", z}, {"ConvergenceHistory_t", 1}}))
                return true;
        }
    }
    return false;
}
