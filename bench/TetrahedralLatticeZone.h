#pragma once

// The benchmarks' unstructured zone: a box of cubes^3 cubes, each split into
// six tetrahedra along its diagonal (one per order of the axes), over the
// lattice nodes that place(i, j, k) (0-based) positions.
#include "data/grid/CGridCGNS.h"
#include "foundation/geometry/CellTopology.h"
#include "io/gridio/CGridIO.h"

#include <QMutexLocker>
#include <QString>

#include <cgnslib.h>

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

// Writes the zone to a CGNS file as one TETRA_4 section, 1-based node
// numbers as CGNS has them; false when the library refuses.
inline bool WriteTetrahedralZoneFile(CGridCGNS &zone, const QString &path)
{
    const qint64 nodes = zone.GetNodeCount();
    const qint64 cells = zone.GetCellCount();
    std::vector<cgsize_t> corners;
    corners.reserve(static_cast<size_t>(4 * cells));
    std::vector<qint64> cell;
    for (qint64 e = 0; e < cells; ++e) {
        zone.GetElementNodes(e, cell);
        for (const qint64 node : cell)
            corners.push_back(static_cast<cgsize_t>(node + 1));
    }
    QMutexLocker lock(&CGNSAccessMutex());
    int file = -1;
    int base = 0;
    int index = 0;
    cgsize_t size[3] = {static_cast<cgsize_t>(nodes), static_cast<cgsize_t>(cells), 0};
    bool ok = cg_open(path.toUtf8().constData(), CG_MODE_WRITE, &file) == CG_OK &&
              cg_base_write(file, "Base", 3, 3, &base) == CG_OK &&
              cg_zone_write(file, base, "Fluid", size, CGNS_ENUMV(Unstructured), &index) == CG_OK;
    const char *names[3] = {"CoordinateX", "CoordinateY", "CoordinateZ"};
    for (int axis = 0; axis < 3 && ok; ++axis) {
        int coordinate = 0;
        ok = cg_coord_write(file, base, index, CGNS_ENUMV(RealDouble), names[axis], zone.GetCoordinateArray(axis),
                            &coordinate) == CG_OK;
    }
    int section = 0;
    ok = ok && cg_section_write(file, base, index, "Cells", CGNS_ENUMV(TETRA_4), 1, static_cast<cgsize_t>(cells), 0,
                                corners.data(), &section) == CG_OK;
    return cg_close(file) == CG_OK && ok;
}
