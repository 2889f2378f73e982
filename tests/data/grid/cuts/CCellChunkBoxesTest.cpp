#include "data/grid/CGridCGNS.h"
#include "data/grid/cuts/CCellChunkBoxes.h"
#include "support/data/TetrahedralLattice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

using Runs = std::vector<std::pair<qint64, qint64>>;

TEST(CellChunkBoxes, AChunkWithACoordinateThatIsNotFiniteIsNeverPassedOver)
{
    // 8 x 2 x 2 cubes of six tetrahedra: twelve chunks; the first node lies
    // in the first cube's cells only, all in the first chunk.
    const STetrahedralLattice lattice = MakeTetrahedralLattice(IVector3D{8, 2, 2}, [](qint64 i, qint64 j, qint64 k) {
        return DVector3D{static_cast<double>(i), static_cast<double>(j), static_cast<double>(k)};
    });
    auto zone = MakeTetrahedralZone(lattice);
    const qint64 cells = zone->GetCellCount();
    ASSERT_EQ(cells, 12 * CCellChunkBoxes::kCellsPerChunk);
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Each plane lies beyond every finite node on the side a box wrongly
    // built from the value would leave wholly on one side.
    const struct
    {
        const char *name;
        int axis;
        double value;
        DVector4D plane;
        Runs near;
    } cases[] = {
        {"finite, far from the plane", 0, 5.0, {1, 0, 0, -1000}, {}},
        {"not a number", 0, std::nan(""), {1, 0, 0, -1000}, {{0, 16}}},
        {"infinite, above", 1, infinity, {0, 1, 0, 1000}, {{0, 16}}},
        {"infinite, below", 2, -infinity, {0, 0, 1, -1000}, {{0, 16}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> axes[3];
        for (int axis = 0; axis < 3; ++axis)
            axes[axis].assign(zone->GetCoordinateArray(axis), zone->GetCoordinateArray(axis) + zone->GetNodeCount());
        axes[c.axis][0] = c.value;
        const std::vector<quint8> sides(axes[0].size(), 0);
        SPlaneNodeTable table;
        table.sides = sides.data();
        table.x = axes[0].data();
        table.y = axes[1].data();
        table.z = axes[2].data();
        table.count = zone->GetNodeCount();
        for (const int threads : {1, 3}) {
            SCOPED_TRACE(threads);
            const CCellChunkBoxes boxes(zone->GetElementTable(), cells, table, threads);
            Runs near;
            EXPECT_EQ(boxes.AppendRunsNear(0, boxes.ChunkCount(), c.plane, 1e-9, near),
                      c.near.empty() ? 0 : CCellChunkBoxes::kCellsPerChunk);
            EXPECT_EQ(near, c.near);
        }
    }
}

} // namespace
