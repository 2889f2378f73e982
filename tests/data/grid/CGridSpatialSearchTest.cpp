/*
 * Checks how a point is located in a block: first in a single cell bounded by eight corners, then
 * in a whole block through a tree of index boxes. FindContainingCell needs BuildSpatialTree to
 * have run and answers with the cell's lowest node index, or (-1, -1, -1) when no cell holds the
 * point. The blocks cover twisted and collapsed cells, index windows, points on shared layers, and
 * several threads building one tree.
 */
#include "data/grid/GridBoxTreeNode.h"
#include "data/grid/TrilinearCell.h"
#include "support/data/GridBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

TEST(SpatialSearch, UnitCellHoldsItsInsideFacesAndCorners)
{
    auto cell = MakeGrid(IVector3D{2, 2, 2}, Lattice());
    struct SCase
    {
        DVector3D point;
        bool inside;
    };
    // Faces, edges and corners belong to the cell, while points 1e-3 outside do not, so any
    // tolerance has to stay below that.
    const SCase cases[] = {
        {{0.5, 0.5, 0.5}, true},   {{0, 0, 0}, true},        {{1, 1, 1}, true},      {{1, 0, 1}, true},
        {{1, 0.5, 0.5}, true},     {{1.001, 0.5, 0.5}, false}, {{0.5, -1e-3, 0.5}, false},
        {{0.5, 0.5, 2}, false},
    };
    for (const SCase &c : cases)
        EXPECT_EQ(cell->LocatePointInCell(c.point, 1, 1, 1), c.inside) << c.point.x << c.point.y << c.point.z;
}

TEST(SpatialSearch, CollapsedCellHoldsNothing)
{
    DVector3D corners[8];
    for (DVector3D &c : corners)
        c = DVector3D{1, 2, 3};
    // With all corners in one place the cell has no volume, and even the point they share is not
    // inside.
    EXPECT_FALSE(TrilinearCellContains(corners, DVector3D{1, 2, 3}));
    EXPECT_FALSE(TrilinearCellContains(corners, DVector3D{0, 0, 0}));
}

// A block of two cells along i: the second is twisted (its far face turned
// by 60 degrees about the i axis), the first has its far j-k edge collapsed
// to a line, as at a wedge.
std::unique_ptr<CGridDoublePrecision> TwistedAndWedgeBlock()
{
    return MakeGrid(IVector3D{3, 2, 2}, [](qint64 i, qint64 j, qint64 k) {
        double y = j - 1.5;
        double z = k - 1.5;
        // Both j nodes at i = 1, k = 2 land on (0, 0, 0.5), which makes the cross-section there a
        // triangle.
        if (i == 1 && k == 2)
            y = 0.0;
        if (i == 3) {
            const double a = M_PI / 3.0;
            // Held apart because z on the next line still needs the y from before the turn.
            const double ty = y * std::cos(a) - z * std::sin(a);
            z = y * std::sin(a) + z * std::cos(a);
            y = ty;
        }
        return DVector3D{double(i - 1), y, z};
    });
}

TEST(SpatialSearch, FindsPointsInTwistedAndCollapsedCells)
{
    auto block = TwistedAndWedgeBlock();
    block->BuildSpatialTree();
    struct SCase
    {
        DVector3D point;
        IVector3D cell;
    };
    // The last point shows the effect of the wedge. At x = 0.02 the collapsed edge is 0.01 wide on
    // each side, the opposite one 0.5; at z = 0.45 the cell therefore reaches to y = 0.05 * 0.5 +
    // 0.95 * 0.01, about 0.035, far short of 0.45.
    const SCase cases[] = {
        // Near the wedge's collapsed edge and at its centre.
        {{0.05, 0.0, 0.45}, {1, 1, 1}},
        {{0.5, 0.1, 0.0}, {1, 1, 1}},
        // Inside the twisted cell, off its axis.
        {{1.5, 0.2, 0.2}, {2, 1, 1}},
        {{1.9, 0.0, 0.4}, {2, 1, 1}},
        // Outside the block.
        {{-0.5, 0, 0}, {-1, -1, -1}},
        {{3, 0, 0}, {-1, -1, -1}},
        // Cut away by the wedge: in the block's box, in no cell.
        {{0.02, 0.45, 0.45}, {-1, -1, -1}},
    };
    for (const SCase &c : cases) {
        const IVector3D found = block->FindContainingCell(c.point);
        EXPECT_EQ(found, c.cell) << c.point.x << " " << c.point.y << " " << c.point.z;
        // For points that have a cell, the direct cell test has to agree with the answer of the
        // tree.
        if (c.cell.i > 0) {
            EXPECT_TRUE(block->LocatePointInCell(c.point, c.cell.i, c.cell.j, c.cell.k));
        }
    }
}

TEST(SpatialSearch, NoTreeFindsNothing)
{
    auto block = MakeGrid(IVector3D{3, 3, 3}, Lattice());
    EXPECT_EQ(block->GetSpatialTree(), nullptr);
    // A missing tree gives the same answer as a point outside, and the search doesn't build one by
    // itself.
    EXPECT_EQ(block->FindContainingCell(DVector3D{0.5, 0.5, 0.5}), (IVector3D{-1, -1, -1}));
    block->BuildSpatialTree();
    EXPECT_EQ(block->FindContainingCell(DVector3D{0.5, 0.5, 0.5}), (IVector3D{1, 1, 1}));
    EXPECT_EQ(block->FindContainingCell(DVector3D{1.5, 0.5, 1.5}), (IVector3D{2, 1, 2}));
}

// A point on the layer two leaves share is found in the first leaf.
TEST(SpatialSearch, PointOnALeafBorderIsFoundInTheFirstLeaf)
{
    auto block = MakeGrid(IVector3D{9, 2, 2}, Lattice());
    block->BuildSpatialTree();
    // Makes sure the tree has split; with a single leaf the border case would not be tested.
    ASSERT_NE(block->GetSpatialTree()->left, nullptr);
    // The nodes lie at x = i - 1, so x = 4 is the layer i = 5, which bounds cells 4 and 5. The
    // lower one wins; x = 4.5 lies in cell 5 alone.
    EXPECT_EQ(block->FindContainingCell(DVector3D{4.0, 0.5, 0.5}), (IVector3D{4, 1, 1}));
    EXPECT_EQ(block->FindContainingCell(DVector3D{4.5, 0.5, 0.5}), (IVector3D{5, 1, 1}));
}

TEST(SpatialSearch, WindowsAreSearchedInTheirOwnIndices)
{
    auto window = MakeGrid(IVector3D{6, 3, 3}, Lattice(), IVector3D{11, 4, 2});
    window->BuildSpatialTree();
    // The index boxes use the block's own numbering: 6 nodes from 11 end at 16, 3 from 4 at 6 and
    // 3 from 2 at 4. The cell found is given in the same numbering.
    EXPECT_EQ(window->GetSpatialTree()->indexMin, (IVector3D{11, 4, 2}));
    EXPECT_EQ(window->GetSpatialTree()->indexMax, (IVector3D{16, 6, 4}));
    EXPECT_EQ(window->FindContainingCell(Lattice()(13, 5, 3) + DVector3D{0.5, 0.5, 0.5}), (IVector3D{13, 5, 3}));
}

TEST(SpatialSearch, TreeIsBuiltOnceWhenThreadsRace)
{
    auto block = MakeGrid(IVector3D{30, 30, 30}, Lattice());
    std::vector<std::thread> threads;
    std::vector<IVector3D> found(8);
    // The vector has its full size before any thread starts and each thread writes its own
    // element, so no lock is needed. The counter n is captured by value because the loop goes on
    // changing it.
    for (size_t n = 0; n < found.size(); ++n)
        threads.emplace_back([&, n] {
            block->BuildSpatialTree();
            found[n] = block->FindContainingCell(DVector3D{double(n) + 0.5, 3.5, 20.5});
        });
    for (std::thread &thread : threads)
        thread.join();
    // Read only after all threads have joined. Thread 2, for instance, looks for x = 2.5, y = 3.5,
    // z = 20.5 and must find cell (3, 4, 21).
    for (size_t n = 0; n < found.size(); ++n)
        EXPECT_EQ(found[n], (IVector3D{qint64(n) + 1, 4, 21}));
    GridBoxTreeNode *tree = block->GetSpatialTree();
    block->BuildSpatialTree();
    // A further build keeps the existing tree, so pointers to its nodes stay valid.
    EXPECT_EQ(block->GetSpatialTree(), tree);
}

} // namespace
