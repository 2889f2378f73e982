/*
 * Writes a small CGNS file with one base per inner list and one single-cell unit cube per listed
 * zone kind. Write holds the CGNS lock from opening to closing, and the first failure ends the
 * loops. WriteZone makes the zone and fills it through WriteCoordinates, which both kinds share
 * because they use the same node order.
 */
#include "support/CCgnsTestFile.h"

#include "io/gridio/CGridIO.h"

#include <QMutexLocker>

#include <cgnslib.h>

namespace {

// The bits of the node number are its coordinates, x being the lowest: node 5, binary 101, is (1,
// 0, 1). Eight nodes make the cube with x running fastest; a larger count would repeat positions.
bool WriteCoordinates(int file, int base, int zone, int count)
{
    std::vector<double> values(static_cast<size_t>(count));
    const char *names[] = {"CoordinateX", "CoordinateY", "CoordinateZ"};
    for (int axis = 0; axis < 3; ++axis) {
        for (int n = 0; n < count; ++n)
            values[static_cast<size_t>(n)] = (n >> axis) & 1;
        int coordinate = 0;
        if (cg_coord_write(file, base, zone, CGNS_ENUMV(RealDouble), names[axis], values.data(), &coordinate) != CG_OK)
            return false;
    }
    return true;
}

bool WriteZone(int file, int base, int index, CCgnsTestFile::ZoneKind_e kind)
{
    const QByteArray name = QByteArray("Zone") + QByteArray::number(index);
    int zone = 0;
    if (kind == CCgnsTestFile::Structured) {
        cgsize_t size[9] = {2, 2, 2, 1, 1, 1, 0, 0, 0};
        if (cg_zone_write(file, base, name.constData(), size, CGNS_ENUMV(Structured), &zone) != CG_OK)
            return false;
        return WriteCoordinates(file, base, zone, 8);
    }
    cgsize_t size[3] = {8, 1, 0};
    if (cg_zone_write(file, base, name.constData(), size, CGNS_ENUMV(Unstructured), &zone) != CG_OK)
        return false;
    if (!WriteCoordinates(file, base, zone, 8))
        return false;
    // The element goes round each face, while the nodes run x first, so 3 and 4 change places, as
    // do 7 and 8. In plain order the faces would cross themselves.
    cgsize_t hexahedron[8] = {1, 2, 4, 3, 5, 6, 8, 7};
    int section = 0;
    return cg_section_write(file, base, zone, "Cells", CGNS_ENUMV(HEXA_8), 1, 1, 0, hexahedron, &section) == CG_OK;
}

} // namespace

bool CCgnsTestFile::Write(const QString &path, const std::vector<std::vector<ZoneKind_e>> &bases)
{
    QMutexLocker locker(&CGNSAccessMutex());
    int file = -1;
    if (cg_open(path.toUtf8().constData(), CG_MODE_WRITE, &file) != CG_OK)
        return false;
    bool ok = true;
    for (size_t b = 0; b < bases.size() && ok; ++b) {
        const QByteArray name = QByteArray("Base") + QByteArray::number(static_cast<int>(b + 1));
        int base = 0;
        ok = cg_base_write(file, name.constData(), 3, 3, &base) == CG_OK;
        for (size_t z = 0; z < bases[b].size() && ok; ++z)
            ok = WriteZone(file, base, static_cast<int>(z + 1), bases[b][z]);
    }
    // Closing comes first in the condition so that the file is closed even after a failed write.
    return cg_close(file) == CG_OK && ok;
}
