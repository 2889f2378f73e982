#pragma once

// The benchmarks' unstructured zone: a box of cubes^3 cubes, each split into
// six tetrahedra along its diagonal (one per order of the axes), over the
// lattice nodes that place(i, j, k) (0-based) positions.
#include "data/grid/CGridCGNS.h"
#include "foundation/geometry/CellTopology.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

inline qint64 TetrahedralLatticeNode(qint64 cubes, qint64 i, qint64 j, qint64 k)
{
    return (k * (cubes + 1) + j) * (cubes + 1) + i;
}

inline std::unique_ptr<CGridCGNS> MakeTetrahedralLatticeZone(
    qint64 cubes, const std::function<DVector3D(qint64, qint64, qint64)> &place)
{
    auto zone = std::make_unique<CGridCGNS>();
    const qint64 perAxis = cubes + 1;
    const qint64 nodes = perAxis * perAxis * perAxis;
    zone->Init(QStringLiteral("bench.cgns"), 1, IVector3D{nodes, 1, 1}, IVector3D{1, 1, 1}, false);
    zone->AllocateNodes(nodes);
    for (qint64 k = 0; k < perAxis; ++k)
        for (qint64 j = 0; j < perAxis; ++j)
            for (qint64 i = 0; i < perAxis; ++i)
                zone->SetNode(TetrahedralLatticeNode(cubes, i, j, k), place(i, j, k));
    const qint64 cells = 6 * cubes * cubes * cubes;
    zone->AllocateElementTable(cells);
    qint64 *data = zone->AllocateIndexArray(4 * cells);
    SCgnsCell *cell = zone->GetElementTable();
    const std::array<std::array<int, 3>, 6> orders = {
        {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
    for (qint64 k = 0; k < cubes; ++k)
        for (qint64 j = 0; j < cubes; ++j)
            for (qint64 i = 0; i < cubes; ++i)
                for (const auto &order : orders) {
                    qint64 at[3] = {i, j, k};
                    *cell++ = SCgnsCell{data, 4, CgnsTetra4, 0};
                    *data++ = TetrahedralLatticeNode(cubes, at[0], at[1], at[2]);
                    for (int step = 0; step < 3; ++step) {
                        ++at[order[static_cast<size_t>(step)]];
                        *data++ = TetrahedralLatticeNode(cubes, at[0], at[1], at[2]);
                    }
                }
    return zone;
}

// The zone's nodes as x, y, z one after the other and its tetrahedra as four
// 0-based node indices each, as the VTK side reads them raw.
inline void TetrahedralLatticeArrays(CGridCGNS &zone, std::vector<double> &xyz, std::vector<qint64> &tets)
{
    for (qint64 n = 0; n < zone.GetNodeCount(); ++n) {
        DVector3D p;
        zone.GetNodeInto(n, p);
        xyz.insert(xyz.end(), {p.x, p.y, p.z});
    }
    std::vector<qint64> cell;
    for (qint64 e = 0; e < zone.GetCellCount(); ++e) {
        zone.GetElementNodes(e, cell);
        tets.insert(tets.end(), cell.begin(), cell.end());
    }
}
