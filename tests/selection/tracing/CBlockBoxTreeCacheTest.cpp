/*
 * Checks that the cache hands back the same box tree while a grid's nodes stay put, and another
 * one once they are rewritten in place. Each lookup builds a fresh locator over the grid's current
 * arrays, asks the cache for a tree and searches through it, so stale boxes would show as a wrong
 * cell.
 */
#include "selection/tracing/CBlockBoxTree.h"
#include "selection/tracing/CBlockBoxTreeCache.h"

#include "support/data/GridBuilders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A 14 x 6 x 5 lattice of unit cells, node (1, 1, 1) at the origin: its tree has boxes below the root.
std::unique_ptr<CGridDoublePrecision> Block()
{
    return MakeGrid(IVector3D{14, 6, 5}, Lattice(1.0));
}

qint64 LocateThroughCache(CBlockBoxTreeCache &cache, IGrid &grid, const DVector3D &p,
                          std::shared_ptr<const CBlockBoxTree> *kept = nullptr)
{
    const double *const axes[3] = {grid.GetCoordinateArray(0), grid.GetCoordinateArray(1),
                                   grid.GetCoordinateArray(2)};
    const CBlockCellLocator locator(axes[0], axes[1], axes[2], grid.GetNodeDims());
    const std::shared_ptr<const CBlockBoxTree> tree = cache.Find(grid, axes, locator);
    if (kept)
        *kept = tree;
    return tree ? tree->Locate(locator, p.x, p.y, p.z) : -1;
}

} // namespace

TEST(CBlockBoxTreeCacheTest, NodesRewrittenInTheSameArraysGiveANewTree)
{
    std::unique_ptr<CGridDoublePrecision> grid = Block();
    CBlockBoxTreeCache cache;
    std::shared_ptr<const CBlockBoxTree> first, again;
    // Cell (10, 2, 3) starts at node 10 + 14 (2 + 6 * 3).
    const qint64 cell = 10 + 14 * (2 + 6 * 3);
    EXPECT_EQ(LocateThroughCache(cache, *grid, {10.5, 2.5, 3.5}, &first), cell);
    EXPECT_EQ(LocateThroughCache(cache, *grid, {10.5, 2.5, 3.5}, &again), cell);
    // Both shared pointers are still held, so equal addresses mean one tree, not a new one in
    // freed memory.
    EXPECT_EQ(first, again);
    ASSERT_GT(first->GetBoxCount(), 1u);
    const double *before = grid->GetCoordinateArray(0);
    // The block moves 20 along x in its own arrays.
    for (qint64 n = 0; n < grid->GetNodeCount(); ++n) {
        DVector3D p;
        grid->GetNodeInto(n, p);
        grid->SetNode(n, DVector3D{p.x + 20.0, p.y, p.z});
    }
    // Unchanged addresses are the point of the test: comparing array pointers alone would keep the
    // old tree.
    ASSERT_EQ(grid->GetCoordinateArray(0), before);
    EXPECT_EQ(LocateThroughCache(cache, *grid, {30.5, 2.5, 3.5}), cell);
    // Nodes now span x from 20 to 33, so 10.5 lies outside.
    EXPECT_EQ(LocateThroughCache(cache, *grid, {10.5, 2.5, 3.5}), CBlockCellLocator::kNotFound);
}
