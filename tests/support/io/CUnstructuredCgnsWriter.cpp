/*
 * Builds small and large unstructured zones for reader tests and passes them to CCgnsWriter for
 * writing. The plain shapes hold nodes and sections; the flow zones start from such a shape and
 * add named boundary faces, and WithField adds a solution to a finished zone. Node and element
 * numbers count from 1 throughout, and elements are numbered on across the sections in their
 * order.
 */
#include "support/io/CUnstructuredCgnsWriter.h"

#include <algorithm>

#include <cgnslib.h>

namespace {

CUnstructuredCgnsWriter::SSection Section(const char *name, int type, qint64 count, std::vector<qint64> nodes)
{
    return CUnstructuredCgnsWriter::SSection{name, type, count, std::move(nodes)};
}

// The first faces of the list (nodes per face each), one per boundary
// condition and at most six, as the section "Faces" numbered from the
// first; condition n covers face n and is typed UserDefined.
void AddNamedFaces(CUnstructuredCgnsWriter::SZone &zone, int type, size_t nodesPerFace,
                   const std::vector<qint64> &faces, qint64 first, const std::vector<QByteArray> &boundaries)
{
    // Both callers list six faces, so the cap keeps the slice below inside the list. Without
    // boundaries no section is added.
    const size_t named = std::min<size_t>(boundaries.size(), 6);
    if (named > 0)
        zone.sections.push_back(Section("Faces", type, qint64(named),
                                        std::vector<qint64>(faces.begin(), faces.begin() + nodesPerFace * named)));
    for (size_t n = 0; n < named; ++n) {
        // The range holds the same element number twice, as each condition covers one face. In
        // FlowZone, where first is 2, the third boundary gets element 4.
        const qint64 face = first + qint64(n);
        zone.boundaryConditions.push_back(CCgnsWriter::SBoundaryCondition{boundaries[n], 4, 4, {face, face},
                                                                          CGNS_ENUMV(BCTypeUserDefined)});
    }
}

} // namespace

bool CUnstructuredCgnsWriter::Write(const QString &path, const SZone &zone, CCgnsWriter::EFormat format)
{
    CCgnsWriter::SBase base;
    base.zones.push_back(zone);
    return CCgnsWriter::Write(path, {base}, format);
}

bool CUnstructuredCgnsWriter::WriteZones(const QString &path, const std::vector<SZone> &zones)
{
    return CCgnsWriter::Write(path, {CCgnsWriter::MakeBase(zones)});
}

CUnstructuredCgnsWriter::SZone CUnstructuredCgnsWriter::FlowZone(const QByteArray &name,
                                                                 const std::vector<QByteArray> &boundaries,
                                                                 const DVector3D &offset)
{
    SZone zone = Hexahedron();
    zone.name = name;
    // Set before the faces are added, so that WithField gives one value for the hexahedron and
    // none for its faces.
    zone.cellCount = 1;
    for (DVector3D &node : zone.nodes)
        node = node + offset;
    // Four nodes per face, in the order z = 0, y = 0, x = 1, y = 1, x = 0, z = 1 (before the
    // offset). The order decides which side a boundary name gets: the first name is the bottom.
    const std::vector<qint64> faces = {1, 4, 3, 2, 1, 2, 6, 5, 2, 3, 7, 6, 3, 4, 8, 7, 1, 5, 8, 4, 5, 6, 7, 8};
    // The single hexahedron is element 1, so the faces start at 2.
    AddNamedFaces(zone, CGNS_ENUMV(QUAD_4), 4, faces, 2, boundaries);
    return zone;
}

CUnstructuredCgnsWriter::SZone CUnstructuredCgnsWriter::TetrahedralFlowZone(const QByteArray &name,
                                                                           const std::vector<QByteArray> &boundaries)
{
    SZone zone = TwoTetrahedra();
    zone.name = name;
    zone.cellCount = 2;
    // The faces of (1, 2, 3, 4) and (2, 3, 4, 5) but the one they share.
    const std::vector<qint64> faces = {1, 3, 2, 1, 2, 4, 1, 4, 3, 2, 3, 5, 2, 5, 4, 3, 4, 5};
    // The two tetrahedra are elements 1 and 2, so the faces start at 3. The first three names fall
    // on the first tetrahedron, the others on the second.
    AddNamedFaces(zone, CGNS_ENUMV(TRI_3), 3, faces, 3, boundaries);
    return zone;
}

CUnstructuredCgnsWriter::SZone CUnstructuredCgnsWriter::PointZone(const QByteArray &name,
                                                                  const std::vector<DVector3D> &nodes)
{
    SZone zone;
    zone.name = name;
    zone.nodes = nodes;
    std::vector<qint64> numbers;
    // Each NODE element is a single node, so element n is node n.
    for (size_t n = 0; n < nodes.size(); ++n)
        numbers.push_back(qint64(n) + 1);
    zone.sections = {Section("Points", CGNS_ENUMV(NODE), qint64(nodes.size()), numbers)};
    return zone;
}

CUnstructuredCgnsWriter::SZone CUnstructuredCgnsWriter::WithField(SZone zone, const QByteArray &field, int location,
                                                                  const QByteArray &solution)
{
    qint64 cells = zone.cellCount;
    // A negative count is taken as not set. The elements of all sections are then added up, faces
    // as well as cells.
    if (cells < 0) {
        cells = 0;
        for (const SSection &section : zone.sections)
            cells += section.elementCount;
    }
    // Any location but Vertex gets one value per cell.
    const size_t count = location == CGNS_ENUMV(Vertex) ? zone.nodes.size() : size_t(cells);
    zone.solutions.push_back(
        CCgnsWriter::MakeSolution(solution, location, {CCgnsWriter::SField{field, std::vector<double>(count, 1.0)}}));
    return zone;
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
    // One flat list, four nodes per tetrahedron: 1, 2, 3, 4 and then 2, 3, 4, 5.
    zone.sections = {Section("Cells", CGNS_ENUMV(TETRA_4), 2, {1, 2, 3, 4, 2, 3, 4, 5})};
    return zone;
}

CUnstructuredCgnsWriter::SZone CUnstructuredCgnsWriter::MixedSections()
{
    SZone zone;
    // Pyramid 1-5 on the unit square, tetrahedron 2, 3, 5, 6 beside it.
    zone.nodes = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 0.5, 1}, {2, 0.5, 0.5}};
    // The boundary sections come first and hold 1 + 2 + 1 = 4 elements, so the cells are elements
    // 5 and 6, not 1 and 2. In the MIXED sections a type stands before each element's nodes.
    zone.sections = {
        Section("wall", CGNS_ENUMV(QUAD_4), 1, {1, 2, 3, 4}),
        Section("inlet", CGNS_ENUMV(MIXED), 2, {CGNS_ENUMV(TRI_3), 1, 2, 5, CGNS_ENUMV(TRI_3), 2, 6, 5}),
        Section("Outlet", CGNS_ENUMV(TRI_3), 1, {3, 4, 5}),
        Section("fluid", CGNS_ENUMV(MIXED), 2,
                {CGNS_ENUMV(PYRA_5), 1, 2, 3, 4, 5, CGNS_ENUMV(TETRA_4), 2, 3, 5, 6}),
    };
    return zone;
}

// Needs at least one node and one tetrahedron: the modulo divides by the node count, and front and
// back need an entry.
CUnstructuredCgnsWriter::SZone CUnstructuredCgnsWriter::LargeTetrahedra(qint64 nodes, qint64 tetrahedra)
{
    SZone zone;
    // Node index 10, for example, lies at (5, 3, -10); x and z differ for every node.
    for (qint64 n = 0; n < nodes; ++n)
        zone.nodes.push_back(DVector3D{0.5 * static_cast<double>(n), static_cast<double>(n % 7), -1.0 * n});
    std::vector<qint64> connectivity(static_cast<size_t>(4 * tetrahedra));
    // The step scatters neighbouring entries, and the modulo keeps them within 1 to nodes. With
    // 140001 nodes, entry 17 is 134624 and entry 18 wraps round to 2542.
    for (size_t i = 0; i < connectivity.size(); ++i)
        connectivity[i] = static_cast<qint64>((i * 7919) % static_cast<size_t>(nodes)) + 1;
    // Puts the highest node number at the very start of the connectivity and the lowest at its
    // very end.
    connectivity.front() = nodes;
    connectivity.back() = 1;
    zone.sections = {Section("Large", CGNS_ENUMV(TETRA_4), tetrahedra, std::move(connectivity))};
    return zone;
}

CUnstructuredCgnsWriter::SZone CUnstructuredCgnsWriter::RunTetrahedra(const QByteArray &name, qint64 nodes)
{
    // 40000 tetrahedra make 160000 connectivity entries.
    SZone zone = LargeTetrahedra(nodes, 40000);
    zone.name = name;
    return zone;
}
