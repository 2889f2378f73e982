/*
 * Splits a box of cubes into tetrahedra and hands the result on in two forms, a zone in memory and
 * a zone for the file writer. Both take nodes and corners from the lattice in the same order, so
 * cells and nodes agree between them; just the base of the corner numbers differs.
 */
#include "support/data/TetrahedralLattice.h"

#include "data/grid/CGridCGNS.h"
#include "foundation/geometry/CellTopology.h"

#include <array>

STetrahedralLattice MakeTetrahedralLattice(const IVector3D &cubes, const NodePlacement &place)
{
    STetrahedralLattice lattice;
    const IVector3D nodes = cubes + IVector3D{1, 1, 1};
    const auto number = [&nodes](qint64 i, qint64 j, qint64 k) { return i + nodes.i * (j + nodes.j * k); };
    for (qint64 k = 0; k < nodes.k; ++k)
        for (qint64 j = 0; j < nodes.j; ++j)
            for (qint64 i = 0; i < nodes.i; ++i)
                lattice.nodes.push_back(place(i + 1, j + 1, k + 1));
    const std::array<std::array<int, 3>, 6> orders = {
        {{{0, 1, 2}}, {{0, 2, 1}}, {{1, 0, 2}}, {{1, 2, 0}}, {{2, 0, 1}}, {{2, 1, 0}}}};
    for (qint64 k = 0; k < cubes.k; ++k)
        for (qint64 j = 0; j < cubes.j; ++j)
            for (qint64 i = 0; i < cubes.i; ++i)
                for (const auto &order : orders) {
                    // Each tetrahedron walks from the cube's low corner to its high corner, one
                    // axis at a time. In a single cube, order (0, 2, 1) visits nodes 0, 1, 5 and
                    // 7. Neighbouring cubes split their shared face along the same diagonal, so
                    // the cells match across it.
                    qint64 at[3] = {i, j, k};
                    lattice.corners.push_back(number(at[0], at[1], at[2]));
                    for (int axis : order) {
                        ++at[axis];
                        lattice.corners.push_back(number(at[0], at[1], at[2]));
                    }
                }
    return lattice;
}

std::unique_ptr<CGridCGNS> MakeTetrahedralZone(const STetrahedralLattice &lattice)
{
    auto zone = std::make_unique<CGridCGNS>();
    const qint64 n = lattice.NodeCount();
    // The zone has no i, j, k structure, so its nodes are given as a single row of n.
    zone->Init(QStringLiteral("tetrahedra.cgns"), 1, IVector3D{n, 1, 1}, IVector3D{1, 1, 1}, false);
    zone->AllocateNodes(n);
    for (qint64 node = 0; node < n; ++node)
        zone->SetNode(node, lattice.nodes[static_cast<size_t>(node)]);
    const qint64 cells = lattice.TetrahedronCount();
    zone->AllocateElementTable(cells);
    qint64 *data = zone->AllocateIndexArray(4 * cells);
    for (qint64 cell = 0; cell < cells; ++cell) {
        // Cells point into one common index array: cell 2 uses entries 8 to 11.
        zone->GetElementTable()[cell] = SCgnsCell{data + 4 * cell, 4, CgnsTetra4, 0};
        for (int c = 0; c < 4; ++c)
            data[4 * cell + c] = lattice.corners[static_cast<size_t>(4 * cell + c)];
    }
    return zone;
}

CUnstructuredCgnsWriter::SZone TetrahedralCgnsZone(const STetrahedralLattice &lattice)
{
    CUnstructuredCgnsWriter::SZone zone;
    zone.nodes = lattice.nodes;
    CUnstructuredCgnsWriter::SSection section;
    section.name = "Cells";
    section.elementType = CgnsTetra4;
    section.elementCount = lattice.TetrahedronCount();
    // CGNS numbers nodes from 1, the lattice from 0.
    for (qint64 corner : lattice.corners)
        section.connectivity.push_back(corner + 1);
    zone.sections.push_back(section);
    return zone;
}
