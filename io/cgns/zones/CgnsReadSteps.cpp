/*
 * Holds the steps shared by the CGNS readers, and with them the way a failure is told: a line in
 * the debug log, and for failed opens and reads also a note in CCgnsReadRefusal. A reader takes a
 * mark on the file, reads, and on failure passes the mark on so that the message names what went
 * wrong since then.
 */
#include "io/cgns/zones/CgnsReadSteps.h"

#include "data/memory/IMemoryItem.h"
#include "io/cgns/zones/CCgnsReadRefusal.h"
#include "foundation/CDebugLog.h"
#include "foundation/geometry/CellTopology.h"

#include <QDebug>

// Returning the state lets a reader log, note and leave in one return statement.
qint32 FailCgnsRead(const QString &message, qint32 state)
{
    DebugLog(message, 0, false, false);
    CCgnsReadRefusal::Note(message);
    return state;
}

bool OpenCgnsForReading(CCgnsFile &file, const QString &path)
{
    if (file.Open(path))
        return true;
    DebugLog(QStringLiteral("Failed to open for reading file: %1").arg(path), 0, false, false);
    // The log line names the path, while the note carries the library's reason.
    CCgnsReadRefusal::Note(CCgnsFile::LastError());
    return false;
}

bool CloseCgnsAfterReading(CCgnsFile &file)
{
    if (file.Close())
        return true;
    DebugLog(QStringLiteral("failed to close CGNS file: %1").arg(CCgnsFile::LastError()), 2, false, false);
    return false;
}

QString CgnsReadError(const CCgnsFile &file, quint64 since)
{
    // Damage comes first because it names the node at fault; the library's last error is not tied
    // to the mark and serves as the last resort.
    const QString damage = file.Damage(since);
    if (!damage.isEmpty())
        return damage;
    const QString failure = file.ReadFailure(since);
    return failure.isEmpty() ? CCgnsFile::LastError() : failure;
}

qint32 FailCoordinatesRead(const CCgnsFile &file, int base, int zone, quint64 since)
{
    const QString error = CgnsReadError(file, since);
    DebugLog(QStringLiteral("failed to read coordinates of vertices from CGNS file: %1").arg(error), 2, false, false);
    CCgnsReadRefusal::Note(
        QStringLiteral("the coordinates of %1 cannot be read: %2").arg(file.ZonePlace(base, zone), error));
    return LoadStateFailed;
}

qint32 ReadZoneCoordinates(const CCgnsFile &file, int base, int zone, qint64 n, qint64 offset, double *x, double *y,
                           double *z, CCgnsFile::SStoredRun *runs)
{
    // A null array must stay null, as adding the offset would make it look like one to fill. With
    // offset 100, vertex 1 lands in x[100].
    double *const axes[3] = {x != nullptr ? x + offset : nullptr, y != nullptr ? y + offset : nullptr,
                             z != nullptr ? z + offset : nullptr};
    // Taken before the read, so that faults met earlier in the file are not blamed on it.
    const quint64 mark = file.Mark();
    if (!file.ReadCoordinates(base, zone, n, axes, runs))
        return FailCoordinatesRead(file, base, zone, mark);
    return LoadStateLoaded;
}

const char *UnstoredCoordinate(const CCgnsFile &file, int base, int zone, qint64 n)
{
    for (const char *name : {"CoordinateX", "CoordinateY", "CoordinateZ"}) {
        if (!file.StoresCoordinate(base, zone, name, n))
            return name;
    }
    return nullptr;
}

QString UnstoredVerticesFault(const CCgnsFile &file, int base, int zone, qint64 n)
{
    const quint64 mark = file.Mark();
    const char *name = UnstoredCoordinate(file, base, zone, n);
    if (name == nullptr)
        return QString();
    // Damage met while checking explains the shortfall better than the count does, so the plain
    // "declares more than it holds" text is used only when neither damage nor a fault is known.
    const QString damage = file.Damage(mark);
    const QString fault = damage.isEmpty() ? file.CoordinateFault(base, zone, name) : damage;
    const QString where = file.ZonePlace(base, zone);
    return fault.isEmpty() ? QStringLiteral("%1 declares %2 vertices, more than its %3 holds")
                                 .arg(where)
                                 .arg(n)
                                 .arg(QLatin1String(name))
                           : QStringLiteral("%1: %2").arg(where, fault);
}

bool IsVolumeElementType(int type)
{
    // Linear cells only: TETRA_10 or MIXED gives false here, although CgnsElementRole takes
    // TETRA_10 for a cell.
    return type == CgnsTetra4 || type == CgnsPyra5 || type == CgnsPenta6 || type == CgnsHexa8;
}
