/*
 * Reading a zone's field takes a value count for its location, the number of the flow solution
 * that holds it, and then the values, written into the caller's buffer. The search tries the
 * listing kept in CCgnsFieldListings first and lists the zone's fields anew only when that has no
 * answer. The read compares the stored shape with the count plus the Rind before it asks for
 * values. Refusals raised here go through one helper that both logs and notes them, while a count
 * that cannot be had is returned as -1 without a message.
 */
#include "io/cgns/unstructured/CgnsZoneFieldRead.h"

#include "foundation/CDebugLog.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/unstructured/CCgnsFieldListings.h"
#include "io/cgns/unstructured/CgnsFieldQueries.h"
#include "io/cgns/zones/CCgnsReadRefusal.h"

#include <limits>
#include <vector>

namespace {

// The constant false lets a failing check refuse and return in one statement.
bool Refuse(const QString &reason)
{
    DebugLog(reason, 2, false, false);
    CCgnsReadRefusal::Note(reason);
    return false;
}

QString LocationText(qint32 location)
{
    return location == 2 ? QStringLiteral("CellCenter") : QStringLiteral("Vertex");
}

} // namespace

qint64 ZoneLocationCount(const CCgnsFile &file, int base, int zone, qint32 location)
{
    CCgnsFile::SZoneSize size;
    // The zone's sizes hold vertices first and cells second; a shorter list gives -1 instead of an
    // index past its end.
    const size_t at = location == 2 ? 1 : 0;
    if (!file.ZoneSize(base, zone, size) || size.sizes.size() <= at)
        return -1;
    return size.sizes[at];
}

bool ReadZoneFieldCore(const CCgnsFile &file, int base, int zone, int solution, const QString &name,
                       qint32 location, qint64 count, double *values)
{
    const QByteArray key = name.toUtf8();
    QByteArray type;
    std::vector<qint64> dims;
    QString what;
    if (!file.FieldShape(base, zone, solution, key.constData(), type, dims, what))
        return Refuse(QStringLiteral("the field '%1' of %2 cannot be read: %3")
                          .arg(name, file.ZonePlace(base, zone),
                               file.FieldFailure(base, zone, solution, key.constData())));
    int rind[6] = {0, 0, 0, 0, 0, 0};
    if (!file.SolutionRind(base, zone, solution, rind))
        return Refuse(QStringLiteral("%1 cannot be read: the Rind of its flow solution does not read").arg(what));
    if (type != "R4" && type != "R8" && type != "I4" && type != "I8")
        return Refuse(QStringLiteral("%1 holds %2, not numbers").arg(what, CCgnsFile::HeldKind(type)));
    // With 100 cells and a Rind of 1 before and 2 after, 103 entries must be stored, and the read
    // starts at entry 2.
    const qint64 stored = count + rind[0] + rind[1];
    qint64 entries = dims.empty() ? 0 : 1;
    // Dividing first detects a product too large for 64 bits before it is formed; that or a
    // negative dimension gives -1, worded below as uncountably many.
    for (const qint64 d : dims)
        entries = d < 0 || (d > 0 && entries > std::numeric_limits<qint64>::max() / d) ? -1 : entries * d;
    // One dimension is required even where the product fits: 3 by 4 is refused for 12 vertices.
    if (dims.size() != 1 || entries != stored) {
        const QString unit = location == 2 ? QStringLiteral("cells") : QStringLiteral("vertices");
        const QString rinds = rind[0] + rind[1] == 0
                                  ? QString()
                                  : QStringLiteral(" and its Rind %1 more (%2 before, %3 after)")
                                        .arg(rind[0] + rind[1])
                                        .arg(rind[0])
                                        .arg(rind[1]);
        return Refuse(QStringLiteral("%1 holds %2 values, but it lies at %3 and the zone has %4 %5%6")
                          .arg(what)
                          .arg(entries < 0 ? QStringLiteral("uncountably many") : QString::number(entries))
                          .arg(LocationText(location))
                          .arg(count)
                          .arg(unit, rinds));
    }
    // Entries are numbered from 1, hence the 1 added to the leading Rind.
    if (!file.ReadFieldEntries(base, zone, solution, key.constData(), qint64(rind[0]) + 1, count, values)) {
        // The reason left by the read itself comes first; the file is asked for one only when that
        // is empty.
        const QString reason = CCgnsFile::TakeReadRefusal();
        return Refuse(QStringLiteral("%1 cannot be read: %2")
                          .arg(what, reason.isEmpty() ? file.FieldFailure(base, zone, solution, key.constData())
                                                      : reason));
    }
    return true;
}

int FindZoneFieldSolution(const CCgnsFile &file, const QString &path, int base, int zone, const QString &name,
                          qint32 location)
{
    // The last whole listing of the zone, while the file is as it was then;
    // a field it did not hold is refused by a listing anew, with its reason.
    // It checked every child of the solution: the read opens the one field.
    CCgnsFile::SSolutionNodes nodes;
    if (const int kept = CCgnsFieldListings::Instance().Solution(path, base, zone, name, location, &nodes)) {
        file.VouchSolution(base, zone, kept, nodes);
        return kept;
    }
    std::vector<SCgnsFieldInfo> infos;
    if (!ReadCgnsFieldInfos(file, path, base, zone, infos))
        return 0;
    for (const SCgnsFieldInfo &info : infos) {
        // The name alone does not decide, since one solution may hold it at vertices and another
        // at cells; the first match in listing order wins.
        if (info.name == name && info.location == location)
            return info.solution;
    }
    Refuse(QStringLiteral("%1 holds no field '%2' at %3")
               .arg(file.ZonePlace(base, zone), name, LocationText(location)));
    return 0;
}
