/*
 * Writes one unstructured zone, described by nodes and element sections, to a new CGNS file, and
 * supplies three small ready-made zones. Write holds the CGNS lock throughout, creates base and
 * zone, then writes coordinates and sections in list order, stopping at the first failure. The
 * helpers address base 1 directly, which holds because the new file gets a single base.
 */
#include "support/CUnstructuredCgnsWriter.h"

#include "io/gridio/CGridIO.h"

#include <QMutexLocker>

#include <cgnslib.h>

namespace {

bool WriteCoordinates(int file, int zone, const CUnstructuredCgnsWriter::SZone &data)
{
    const char *names[] = {"CoordinateX", "CoordinateY", "CoordinateZ"};
    // With twoCoordinates set, CoordinateZ is left out of the file altogether, not written as
    // zeros.
    for (int axis = 0; axis < (data.twoCoordinates ? 2 : 3); ++axis) {
        std::vector<double> doubles;
        std::vector<float> floats;
        for (const DVector3D &p : data.nodes) {
            const double value = axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
            doubles.push_back(value);
            floats.push_back(static_cast<float>(value));
        }
        int coordinate = 0;
        const int written =
            data.singlePrecision
                ? cg_coord_write(file, 1, zone, CGNS_ENUMV(RealSingle), names[axis], floats.data(), &coordinate)
                : cg_coord_write(file, 1, zone, CGNS_ENUMV(RealDouble), names[axis], doubles.data(), &coordinate);
        if (written != CG_OK)
            return false;
    }
    return true;
}

// Element numbers are 1-based and inclusive: a section of two elements starting at 2 covers 2 to
// 3.
bool WriteSection(int file, int zone, cgsize_t first, const CUnstructuredCgnsWriter::SSection &section)
{
    std::vector<cgsize_t> data(section.connectivity.begin(), section.connectivity.end());
    const cgsize_t last = first + static_cast<cgsize_t>(section.elementCount) - 1;
    const auto type = static_cast<CGNS_ENUMT(ElementType_t)>(section.elementType);
    int index = 0;
    if (section.elementType != CGNS_ENUMV(MIXED))
        return cg_section_write(file, 1, zone, section.name.constData(), type, first, last, 0, data.data(), &index) ==
               CG_OK;
    // In a mixed section each element is its type followed by its nodes, and the offsets mark
    // where each begins, plus the end. A pyramid and a tetrahedron take 1 + 5 and 1 + 4 entries,
    // giving 0, 6, 11. The connectivity must therefore hold exactly elementCount elements.
    std::vector<cgsize_t> offsets{0};
    for (size_t at = 0; at < data.size();) {
        int nodes = 0;
        cg_npe(static_cast<CGNS_ENUMT(ElementType_t)>(data[at]), &nodes);
        at += 1 + static_cast<size_t>(nodes);
        offsets.push_back(static_cast<cgsize_t>(at));
    }
    return cg_poly_section_write(file, 1, zone, section.name.constData(), type, first, last, 0, data.data(),
                                 offsets.data(), &index) == CG_OK;
}

CUnstructuredCgnsWriter::SSection Section(const char *name, int type, qint64 count, std::vector<qint64> nodes)
{
    return CUnstructuredCgnsWriter::SSection{name, type, count, std::move(nodes)};
}

} // namespace

bool CUnstructuredCgnsWriter::Write(const QString &path, const SZone &zone)
{
    QMutexLocker locker(&CGNSAccessMutex());
    int file = -1;
    if (cg_open(path.toUtf8().constData(), CG_MODE_WRITE, &file) != CG_OK)
        return false;
    int base = 0;
    int index = 0;
    qint64 cells = 0;
    for (const SSection &section : zone.sections)
        cells += section.elementCount;
    cgsize_t size[3] = {static_cast<cgsize_t>(zone.nodes.size()), static_cast<cgsize_t>(cells), 0};
    bool ok = cg_base_write(file, "Base", 3, 3, &base) == CG_OK &&
              cg_zone_write(file, base, "Zone", size, CGNS_ENUMV(Unstructured), &index) == CG_OK &&
              WriteCoordinates(file, index, zone);
    // Numbering runs on across sections without gaps or overlaps; the four of MixedSections get 1,
    // 2 to 3, 4, and 5 to 6.
    cgsize_t first = 1;
    for (size_t s = 0; s < zone.sections.size() && ok; ++s) {
        ok = WriteSection(file, index, first, zone.sections[s]);
        first += static_cast<cgsize_t>(zone.sections[s].elementCount);
    }
    // The close is evaluated first, so a failed write can't skip it.
    return cg_close(file) == CG_OK && ok;
}

CUnstructuredCgnsWriter::SZone CUnstructuredCgnsWriter::Hexahedron()
{
    SZone zone;
    // These nodes already go round the bottom face and then the top one, so the connectivity is
    // simply 1 to 8.
    zone.nodes = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    zone.sections = {Section("Cells", CGNS_ENUMV(HEXA_8), 1, {1, 2, 3, 4, 5, 6, 7, 8})};
    return zone;
}

CUnstructuredCgnsWriter::SZone CUnstructuredCgnsWriter::TwoTetrahedra()
{
    SZone zone;
    zone.nodes = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    // The tetrahedra share the face 2, 3, 4, so five nodes are enough for both.
    zone.sections = {Section("Cells", CGNS_ENUMV(TETRA_4), 2, {1, 2, 3, 4, 2, 3, 4, 5})};
    return zone;
}

// Mixes fixed-type and mixed sections, with the faces listed before the volume cells. The wall is
// the base of the pyramid, the inlet has one side of each cell, and the outlet is another pyramid
// side. The cells meet at face 2, 3, 5, which no section lists.
CUnstructuredCgnsWriter::SZone CUnstructuredCgnsWriter::MixedSections()
{
    SZone zone;
    // Pyramid 1-5 on the unit square, tetrahedron 2, 3, 5, 6 beside it.
    zone.nodes = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 0.5, 1}, {2, 0.5, 0.5}};
    zone.sections = {
        Section("wall", CGNS_ENUMV(QUAD_4), 1, {1, 2, 3, 4}),
        Section("inlet", CGNS_ENUMV(MIXED), 2, {CGNS_ENUMV(TRI_3), 1, 2, 5, CGNS_ENUMV(TRI_3), 2, 6, 5}),
        Section("Outlet", CGNS_ENUMV(TRI_3), 1, {3, 4, 5}),
        Section("fluid", CGNS_ENUMV(MIXED), 2,
                {CGNS_ENUMV(PYRA_5), 1, 2, 3, 4, 5, CGNS_ENUMV(TETRA_4), 2, 3, 5, 6}),
    };
    return zone;
}
