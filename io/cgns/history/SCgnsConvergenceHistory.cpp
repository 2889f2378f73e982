#include "io/cgns/history/SCgnsConvergenceHistory.h"

#include "io/cgns/file/CCgnsFile.h"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

QString SCgnsConvergenceHistory::GetTitle() const
{
    const QString base = name.isEmpty() ? QStringLiteral("ConvergenceHistory") : name;
    return zoneName.isEmpty() ? base : QStringLiteral("%1 [%2]").arg(base, zoneName);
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

bool ReadCgnsConvergenceArrays(const CCgnsFile &file, SCgnsConvergenceHistory &record)
{
    int arrays = 0;
    if (!file.ArrayCount(arrays) || arrays < 1)
        return false;
    QStringList names;
    std::vector<std::vector<double>> columns;
    size_t longest = 0;
    for (int k = 1; k <= arrays; ++k) {
        CCgnsFile::SArrayInfo info;
        std::vector<double> values;
        if (!file.ArrayInfo(k, info) || info.dims.size() != 1 || info.dims[0] < 1 || !file.ReadArray(k, values))
            continue;
        names.append(info.name.trimmed());
        longest = std::max(longest, values.size());
        columns.push_back(std::move(values));
    }
    if (columns.empty() || longest < 1 || longest > static_cast<size_t>(std::numeric_limits<int>::max()))
        return false;
    QVector<QVector<double>> rows;
    try {
        rows.reserve(static_cast<int>(longest));
        for (size_t r = 0; r < longest; ++r) {
            QVector<double> row;
            row.reserve(static_cast<int>(columns.size()) + 1);
            row.append(static_cast<double>(r + 1));
            for (const std::vector<double> &column : columns)
                row.append(r < column.size() ? column[r] : std::numeric_limits<double>::quiet_NaN());
            rows.append(row);
        }
    } catch (const std::bad_alloc &) {
        return false;
    }
    record.columnNames = QStringList{QStringLiteral("Iteration")} + names;
    record.columnEnabled = QVector<bool>(record.columnNames.size(), true);
    record.rows = rows;
    return true;
}

QVector<SCgnsConvergenceHistory> ReadCgnsConvergenceHistories(const CCgnsFile &file, const QString &path)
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
            if (ReadCgnsConvergenceArrays(file, record))
                histories.append(record);
        }
        int zones = 0;
        if (!file.ZoneCount(b, zones))
            continue;
        for (int z = 1; z <= zones; ++z) {
            CCgnsFile::SZoneSize size;
            if (!file.ZoneSize(b, z, size) || !file.GoTo(b, {{"Zone_t", z}, {"ConvergenceHistory_t", 1}}))
                continue;
            SCgnsConvergenceHistory record;
            record.name = QStringLiteral("ZoneConvergenceHistory");
            record.file = path;
            record.baseName = baseName;
            record.zoneName = size.name.trimmed();
            if (ReadCgnsConvergenceArrays(file, record))
                histories.append(record);
        }
    }
    return histories;
}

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
