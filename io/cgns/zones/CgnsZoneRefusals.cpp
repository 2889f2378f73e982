#include "io/cgns/zones/CgnsZoneRefusals.h"

#include "foundation/VisibleControls.h"
#include "io/cgns/zones/CgnsReadSteps.h"
#include "io/cgns/file/CCgnsFile.h"

#include <limits>

namespace {

QString ZoneName(const CCgnsFile &file, int base, int zone)
{
    CCgnsFile::SZoneSize size;
    return file.ZoneSize(base, zone, size) ? VisibleControls(size.name) : QStringLiteral("%1").arg(zone);
}

QString CoordinateRefusal(const CCgnsFile &file, int base, int zone, const char *reader)
{
    const quint64 mark = file.Mark();
    const char *missing = UnstoredCoordinate(file, base, zone, 1);
    if (missing == nullptr)
        return QString();
    // What is wrong with the coordinate comes first, else the damage a
    // coordinate node not listed was found with.
    const QString fault = file.CoordinateFault(base, zone, missing);
    if (!fault.isEmpty())
        return fault;
    const QString damage = file.Damage(mark);
    if (!damage.isEmpty())
        return QStringLiteral("zone '%1' has no %2: %3")
            .arg(ZoneName(file, base, zone), QLatin1String(missing), damage);
    return QStringLiteral("zone '%1' has no %2; the %3 CGNS reader reads zones of CoordinateX, CoordinateY and "
                          "CoordinateZ only")
        .arg(ZoneName(file, base, zone), QLatin1String(missing), QLatin1String(reader));
}

} // namespace

QString UnstructuredZoneRefusal(const CCgnsFile &file, int base, int zone)
{
    int cellDimension = 0;
    int physicalDimension = 0;
    int bases = 0;
    QString baseName;
    if (file.BaseDimensions(base, cellDimension, physicalDimension) &&
        (cellDimension < 3 || physicalDimension < 3)) {
        const QString where = file.BaseCount(bases) && bases > 1 && file.BaseName(base, baseName)
                                  ? QStringLiteral("base '%1' of this CGNS file").arg(baseName)
                                  : QStringLiteral("this CGNS file");
        return QStringLiteral("%1 is %2-D (CellDimension %2, PhysicalDimension %3); the unstructured CGNS reader "
                              "supports 3-D grids only")
            .arg(where)
            .arg(cellDimension)
            .arg(physicalDimension);
    }
    const QString size = UnstructuredSizeRefusal(file, base, zone);
    return size.isEmpty() ? CoordinateRefusal(file, base, zone, "unstructured") : size;
}

QString UnstructuredSizeRefusal(const CCgnsFile &file, int base, int zone)
{
    // The library reads an unstructured zone's size as one vertex, cell and
    // boundary vertex count; more are no size of such a zone.
    CCgnsFile::SZoneSize size;
    if (!file.ZoneSize(base, zone, size) || size.indexDimension == 1)
        return QString();
    return QStringLiteral("the size of %1 holds %2 x 3 values, not the 1 x 3 (vertices, cells and boundary "
                          "vertices) of an unstructured zone")
        .arg(file.ZonePlace(base, zone))
        .arg(size.indexDimension);
}

QString StructuredZoneRefusal(const CCgnsFile &file, int base, int zone)
{
    const QString refusal = CoordinateRefusal(file, base, zone, "structured");
    if (!refusal.isEmpty())
        return refusal;
    // A block reads every vertex its sizes declare.
    CCgnsFile::SZoneSize size;
    if (!file.ZoneSize(base, zone, size) || size.indexDimension < 1 ||
        size.sizes.size() < static_cast<size_t>(size.indexDimension))
        return QString();
    qint64 vertices = 1;
    for (int d = 0; d < size.indexDimension; ++d) {
        const qint64 n = size.sizes[static_cast<size_t>(d)];
        if (n < 1 || vertices > std::numeric_limits<qint64>::max() / n)
            return QStringLiteral("zone '%1' has vertex sizes that number no block").arg(size.name);
        vertices *= n;
    }
    const quint64 mark = file.Mark();
    const char *unstored = UnstoredCoordinate(file, base, zone, vertices);
    if (unstored == nullptr)
        return QString();
    const QString fault = file.CoordinateFault(base, zone, unstored);
    if (!fault.isEmpty())
        return fault;
    const QString damage = file.Damage(mark);
    return QStringLiteral("zone '%1' declares %2 vertices, more than its %3 holds%4")
        .arg(size.name)
        .arg(vertices)
        .arg(QLatin1String(unstored))
        .arg(damage.isEmpty() ? QString() : QStringLiteral(": ") + damage);
}
