/*
 * Judges whether the files of one result frame are complete by comparing their size on disk with
 * what their zones declare. The first file that fails gives the reason and ends the check. An
 * empty reason means sound, which is also the answer for an empty list of files.
 */
#include "modules/kelvo/shared/model/HalfWrittenFrames.h"

#include "core/simulation/CSimulationManager.h"
#include "io/cgns/zones/CgnsZoneQueries.h"

#include <QFileInfo>

namespace
{
constexpr qint64 kSmallestValueBytes = 4;
constexpr qint64 kCoordinates = 3;
} // namespace

QString HalfWrittenFrameReason(const QStringList &files)
{
    for (const QString &file : files) {
        const std::vector<SCgnsZoneInfo> zones = ReadCgnsZoneInfos(file, false);
        if (zones.empty())
            return QStringLiteral("%1 holds no zone that can be read").arg(file);
        // The coordinates alone, so that the check opens each file once.
        qint64 declared = 0;
        // This is a lower bound: 1000 vertices declare 1000 * 3 * 4 = 12000 bytes, so a file of
        // 9000 bytes is refused. Double-precision coordinates would take twice that.
        for (const SCgnsZoneInfo &zone : zones)
            declared += zone.vertexCount * kCoordinates * kSmallestValueBytes;
        const qint64 size = QFileInfo(file).size();
        if (size < declared)
            return QStringLiteral("%1 holds %2 bytes, fewer than the %3 its zones' arrays declare")
                .arg(file)
                .arg(size)
                .arg(declared);
    }
    return QString();
}

bool TakeFrameOrTellWhy(qint64 simulationId, qint64 frame, const QStringList &files)
{
    const QString reason = HalfWrittenFrameReason(files);
    if (reason.isEmpty())
        return true;
    CSimulationManager::Instance()->AppendProcessOutputLine(
        simulationId, QStringLiteral("Time step %1 is left out, half written: %2").arg(frame).arg(reason));
    return false;
}
