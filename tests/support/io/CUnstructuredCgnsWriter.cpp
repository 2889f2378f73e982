#include "support/io/CUnstructuredCgnsWriter.h"

#include <cgnslib.h>

namespace {

CUnstructuredCgnsWriter::SSection Section(const char *name, int type, qint64 count, std::vector<qint64> nodes)
{
    return CUnstructuredCgnsWriter::SSection{name, type, count, std::move(nodes)};
}

} // namespace

bool CUnstructuredCgnsWriter::Write(const QString &path, const SZone &zone, CCgnsWriter::EFormat format)
{
    CCgnsWriter::SBase base;
    base.zones.push_back(zone);
    return CCgnsWriter::Write(path, {base}, format);
}

CUnstructuredCgnsWriter::SZone CUnstructuredCgnsWriter::Hexahedron()
{
    SZone zone;
    zone.nodes = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    zone.sections = {Section("Cells", CGNS_ENUMV(HEXA_8), 1, {1, 2, 3, 4, 5, 6, 7, 8})};
    return zone;
}

CUnstructuredCgnsWriter::SZone CUnstructuredCgnsWriter::TwoTetrahedra()
{
    SZone zone;
    zone.nodes = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    zone.sections = {Section("Cells", CGNS_ENUMV(TETRA_4), 2, {1, 2, 3, 4, 2, 3, 4, 5})};
    return zone;
}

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

CUnstructuredCgnsWriter::SZone CUnstructuredCgnsWriter::LargeTetrahedra(qint64 nodes, qint64 tetrahedra)
{
    SZone zone;
    for (qint64 n = 0; n < nodes; ++n)
        zone.nodes.push_back(DVector3D{0.5 * static_cast<double>(n), static_cast<double>(n % 7), -1.0 * n});
    std::vector<qint64> connectivity(static_cast<size_t>(4 * tetrahedra));
    for (size_t i = 0; i < connectivity.size(); ++i)
        connectivity[i] = static_cast<qint64>((i * 7919) % static_cast<size_t>(nodes)) + 1;
    connectivity.front() = nodes;
    connectivity.back() = 1;
    zone.sections = {Section("Large", CGNS_ENUMV(TETRA_4), tetrahedra, std::move(connectivity))};
    return zone;
}

CUnstructuredCgnsWriter::SZone CUnstructuredCgnsWriter::RunTetrahedra(const QByteArray &name, qint64 nodes)
{
    SZone zone = LargeTetrahedra(nodes, 40000);
    zone.name = name;
    return zone;
}
