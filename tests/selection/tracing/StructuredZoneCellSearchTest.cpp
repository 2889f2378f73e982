// The installed zone cell search over a sheared block registered as the
// readers do, with and without blanking.
#include "selection/tracing/StructuredZoneCellSearch.h"

#include "core/items/CItem.h"
#include "data/managers/CGridManager.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
// The id is shared by the scene's block and the item, so a search given the item can reach the
// block's nodes and blanking.
constexpr qint64 kZoneId = 1;
constexpr qint64 kNone = IZoneCellSearch::kNoCell;
// Long enough along each axis for the search to split it several times.
const IVector3D kDims{13, 9, 7};

// Node (i, j, k) of the sheared block; every cell is the same parallelepiped.
DVector3D Sheared(double i, double j, double k)
{
    // The offsets have to be undone in the order x, y, z. Node (4, 2, 1) lands at x = 4, y = 2 + 1
    // = 3, z = 1 + 0.4 + 0.4 = 1.8.
    return DVector3D::Set(i, j + 0.25 * i, k + 0.2 * j + 0.1 * i);
}

// Inverts Sheared one axis at a time: i is read straight from x, j needs i, and k needs both.
// Rounding to the nearest node absorbs floating-point error, so (4, 3, 1.8) gives (4, 2, 1) again.
// It is meant for node positions, since a point inside a cell would round to one of the corners.
IVector3D NodeOf(const DVector3D &p)
{
    const double i = p.x;
    const double j = p.y - 0.25 * i;
    const double k = p.z - 0.2 * j - 0.1 * i;
    return IVector3D::Set(qint64(std::lround(i)), qint64(std::lround(j)), qint64(std::lround(k)));
}

// A cell carries the index of its lowest corner node, so the strides are the node counts 13 and 9,
// not the cell counts 12 and 8. Cell(2, 2, 1) is 2 + 13 * (2 + 9 * 1) = 145.
qint64 Cell(qint64 i, qint64 j, qint64 k)
{
    return i + kDims.i * (j + kDims.j * k);
}

// Nodes 3..5 x 2..4 x 1..3 are holes: cells 3..4 x 2..3 x 1..2 have only
// hole corners, the cells around them some.
bool InHoleBlock(const IVector3D &n)
{
    return n.i >= 3 && n.i <= 5 && n.j >= 2 && n.j <= 4 && n.k >= 1 && n.k <= 3;
}

// The scene's block and an item of the same ids and dimensions.
struct SBlockScene
{
    explicit SBlockScene(const std::function<bool(const IVector3D &)> &hole = nullptr)
    {
        if (hole)
            scene.AddVariable(QStringLiteral("Hole"),
                              [hole](const DVector3D &p) { return hole(NodeOf(p)) ? 0.0 : 1.0; });
        // The scene places nodes by 1-based indices.
        scene.AddBlock(kZoneId, kDims, [](qint64 i, qint64 j, qint64 k) {
            // Shifting by one puts the scene's first node at Sheared(0, 0, 0), which keeps the
            // block, the hole test and Cell on the same 0-based indices.
            return Sheared(double(i - 1), double(j - 1), double(k - 1));
        });
        zone = scene.Simulation()->Add(TestModule::kBlockType, kZoneId);
        zone->SetDimensions(kDims);
    }

    // Both ends of the range are inclusive. The default upper end is the last node, (12, 8, 6),
    // one past the first node of the last cell on each axis, so the whole block is covered.
    qint64 Find(const DVector3D &p, const IVector3D &lo = {0, 0, 0},
                const IVector3D &hi = {kDims.i - 1, kDims.j - 1, kDims.k - 1}) const
    {
        const qint64 from[3] = {lo.i, lo.j, lo.k};
        const qint64 to[3] = {hi.i, hi.j, hi.k};
        return IZoneCellSearch::Current()->FindCell(scene.SimulationId(), *zone, p, from, to, -1.0);
    }

    CDerivedDataScene scene;
    CItem *zone = nullptr;
};

} // namespace

TEST(StructuredZoneCellSearchTest, BlankedCellsLeaveTheirPointsToAnOpenNeighbourWithinTheToleranceOrToNone)
{
    // Find follows this pointer without a check, so the test has to stop here when no search is
    // installed.
    ASSERT_NE(IZoneCellSearch::Current(), nullptr);
    const SBlockScene s(InHoleBlock);
    // The offsets 0.0005 and 0.002 bracket the tolerance. Sheared(3.0005, 2.5, 1.5) lies in cell
    // (3, 2, 1), whose eight corners are all holes, but just 0.0005 past the plane x = 3, so open
    // cell (2, 2, 1) takes it. At 3.002 that neighbour is too far and no cell is found.
    const struct
    {
        const char *what;
        DVector3D at;
        // On a face between two open cells the lower one is expected: i = 8 gives cell 7, and the
        // corner (9, 5, 4) gives (8, 4, 3). A blanked cell on one side leaves the point to the
        // open one, whichever side that is, so i = 5 gives cell 5.
        qint64 cell;
    } cases[] = {
        {"the middle of a blanked cell", Sheared(3.5, 2.5, 1.5), kNone},
        {"the middle of the last blanked cell", Sheared(4.5, 3.5, 2.5), kNone},
        {"a blanked cell near its open lower neighbour", Sheared(3.0005, 2.5, 1.5), Cell(2, 2, 1)},
        {"a blanked cell near its open upper neighbour", Sheared(4.9995, 2.5, 1.5), Cell(5, 2, 1)},
        {"a blanked cell beyond the tolerance of its neighbour", Sheared(3.002, 2.5, 1.5), kNone},
        {"the face of an open lower and a blanked upper cell", Sheared(3.0, 2.5, 1.5), Cell(2, 2, 1)},
        {"the face of a blanked lower and an open upper cell", Sheared(5.0, 2.5, 1.5), Cell(5, 2, 1)},
        {"an open cell with hole corners", Sheared(2.5, 2.5, 1.5), Cell(2, 2, 1)},
        {"an open cell above the blanked ones", Sheared(3.5, 2.5, 3.5), Cell(3, 2, 3)},
        {"the face of two open cells", Sheared(8.0, 6.5, 4.5), Cell(7, 6, 4)},
        {"the corner of eight open cells", Sheared(9.0, 5.0, 4.0), Cell(8, 4, 3)},
        {"just outside the block, within the tolerance", Sheared(-0.0005, 4.5, 3.5), Cell(0, 4, 3)},
        {"just outside the last face, within the tolerance", Sheared(12.0005, 4.5, 3.5), Cell(11, 4, 3)},
        {"outside the block beyond the tolerance", Sheared(-0.002, 4.5, 3.5), kNone},
        {"far off", Sheared(30.0, 4.5, 3.5), kNone},
    };
    for (const auto &c : cases)
        EXPECT_EQ(s.Find(c.at), c.cell) << c.what;
}

// The limits select cells by their lowest corner, so {5, 2, 1} to {6, 3, 2} spans two cells per
// axis, eight in all. Limits past the grid are cut to it, and a range starting at i = 12, the last
// node, holds no cell. Tolerance does not widen the range: the point at 3.0005 finds cell 2 when
// the window starts at 2, but nothing when it starts at 3.
TEST(StructuredZoneCellSearchTest, ARangeHoldsTheCellsWhoseFirstNodeLiesInIt)
{
    const SBlockScene s(InHoleBlock);
    const struct
    {
        const char *what;
        DVector3D at;
        IVector3D lo, hi;
        qint64 cell;
    } cases[] = {
        {"one cell", Sheared(5.5, 2.5, 1.5), {5, 2, 1}, {5, 2, 1}, Cell(5, 2, 1)},
        {"the cell past a one-cell range", Sheared(6.5, 2.5, 1.5), {5, 2, 1}, {5, 2, 1}, kNone},
        {"the last of eight cells", Sheared(6.5, 3.5, 2.5), {5, 2, 1}, {6, 3, 2}, Cell(6, 3, 2)},
        {"a window", Sheared(1.5, 6.5, 4.5), {0, 3, 2}, {4, 8, 6}, Cell(1, 6, 4)},
        {"outside the window", Sheared(7.5, 6.5, 4.5), {0, 3, 2}, {4, 8, 6}, kNone},
        {"a blanked cell in the window", Sheared(3.5, 2.5, 1.5), {2, 1, 0}, {5, 4, 3}, kNone},
        {"the open neighbour in the window", Sheared(3.0005, 2.5, 1.5), {2, 1, 0}, {5, 4, 3}, Cell(2, 2, 1)},
        {"the open neighbour past the window", Sheared(3.0005, 2.5, 1.5), {3, 1, 0}, {5, 4, 3}, kNone},
        {"a range past the last cells", Sheared(11.5, 7.5, 5.5), {11, 7, 5}, {40, 40, 40}, Cell(11, 7, 5)},
        {"an empty range", Sheared(11.5, 7.5, 5.5), {12, 7, 5}, {40, 40, 40}, kNone},
    };
    for (const auto &c : cases)
        EXPECT_EQ(s.Find(c.at, c.lo, c.hi), c.cell) << c.what;
}

TEST(StructuredZoneCellSearchTest, AFlippedGridIsSearchedInItsNewNodes)
{
    // No hole function is given, so no node is marked as a hole and the flips alone change the
    // answer.
    SBlockScene s;
    // A flipped I reads node 12 - i.
    const struct
    {
        const char *what;
        int toggle;
        qint64 cell;
    } steps[] = {
        {"as read", -1, Cell(1, 0, 0)},
        {"I flipped", 0, Cell(10, 0, 0)},
        {"I and K flipped", 2, Cell(10, 0, 5)},
        {"as read again", -2, Cell(1, 0, 0)},
    };
    const DVector3D at = Sheared(1.5, 0.5, 0.5);
    for (const auto &step : steps) {
        if (step.toggle >= 0) {
            CGridManager::Instance().ToggleGridFlip(s.scene.SimulationId(), kZoneId, step.toggle);
        } else if (step.toggle == -2) {
            // Toggling an axis a second time undoes its flip, which also leaves the shared manager
            // with this zone as it was at the start.
            CGridManager::Instance().ToggleGridFlip(s.scene.SimulationId(), kZoneId, 0);
            CGridManager::Instance().ToggleGridFlip(s.scene.SimulationId(), kZoneId, 2);
        }
        EXPECT_EQ(s.Find(at), step.cell) << step.what;
    }
}
