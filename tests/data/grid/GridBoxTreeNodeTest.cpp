/*
 * Checks how Build splits an index range into a tree of boxes and how CollectLeaves finds the
 * leaves whose boxes hold a point. Build fills a root owned by the caller from inclusive index
 * ranges that start at 1. The two halves of a split share their middle node plane, so a point on
 * that plane belongs to both.
 */
#include "data/grid/GridBoxTreeNode.h"
#include "support/data/GridBuilders.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Walks depth first, left before right, runs check on each leaf and returns the number of leaves.
// An inner node must have both children.
int CountLeaves(const GridBoxTreeNode &node, const std::function<void(const GridBoxTreeNode &)> &check)
{
    if (node.IsLeaf()) {
        check(node);
        return 1;
    }
    EXPECT_NE(node.left, nullptr);
    EXPECT_NE(node.right, nullptr);
    return CountLeaves(*node.left, check) + CountLeaves(*node.right, check);
}

TEST(GridBoxTree, NineNodesSplitOnceAlongIThenAlongJAndK)
{
    auto grid = MakeGrid(IVector3D{9, 9, 9}, Lattice());
    GridBoxTreeNode root;
    GridBoxTreeNode::Build(&root, *grid, IVector3D{1, 1, 1}, IVector3D{9, 9, 9});
    EXPECT_EQ(root.marker, 2);
    EXPECT_EQ(root.boxMin, (DVector3D{0, 0, 0}));
    EXPECT_EQ(root.boxMax, (DVector3D{8, 8, 8}));
    ASSERT_FALSE(root.IsLeaf());
    // The range 1 to 9 is cut at (1 + 9) / 2 = 5. Node 5 ends the left half and starts the right
    // one, so the cells on both sides of it are kept.
    EXPECT_EQ(root.left->indexMax, (IVector3D{5, 9, 9}));
    EXPECT_EQ(root.right->indexMin, (IVector3D{5, 1, 1}));
    EXPECT_EQ(root.left->left->indexMax, (IVector3D{5, 5, 9}));
    EXPECT_EQ(root.left->left->left->indexMax, (IVector3D{5, 5, 5}));
    const int leaves = CountLeaves(root, [](const GridBoxTreeNode &leaf) {
        const IVector3D extent = leaf.indexMax - leaf.indexMin;
        EXPECT_EQ(extent, (IVector3D{4, 4, 4}));
        EXPECT_EQ(leaf.marker, 1);
    });
    EXPECT_EQ(leaves, 8);
}

TEST(GridBoxTree, SplitAxisPrefersIThenJ)
{
    struct SCase
    {
        IVector3D dims, leftMax;
    };
    // The longest extent is split, and a tie goes to the earlier axis: 2 x 7 x 7 is cut along J at
    // (1 + 7) / 2 = 4, while 6 x 6 x 7 is cut along K.
    const SCase cases[] = {
        {{6, 6, 6}, {3, 6, 6}},
        {{2, 7, 7}, {2, 4, 7}},
        {{6, 6, 7}, {6, 6, 4}},
    };
    for (const SCase &c : cases) {
        auto grid = MakeGrid(c.dims, Lattice());
        GridBoxTreeNode root;
        GridBoxTreeNode::Build(&root, *grid, IVector3D{1, 1, 1}, c.dims);
        ASSERT_FALSE(root.IsLeaf());
        EXPECT_EQ(root.left->indexMax, c.leftMax);
    }
    // Five nodes span 4 index steps, which stay whole; the 5 steps of six nodes above are split.
    auto small = MakeGrid(IVector3D{5, 5, 5}, Lattice());
    GridBoxTreeNode leaf;
    GridBoxTreeNode::Build(&leaf, *small, IVector3D{1, 1, 1}, IVector3D{5, 5, 5});
    EXPECT_TRUE(leaf.IsLeaf());
}

TEST(GridBoxTree, LeavesOnASharedFaceAreBothCollected)
{
    auto grid = MakeGrid(IVector3D{9, 2, 2}, Lattice());
    GridBoxTreeNode root;
    GridBoxTreeNode::Build(&root, *grid, IVector3D{1, 1, 1}, IVector3D{9, 2, 2});
    std::vector<const GridBoxTreeNode *> leaves;
    // The halves meet at x = 4, and z = 1 lies on the outer face, so box bounds count as inside.
    GridBoxTreeNode::CollectLeaves(&root, DVector3D{4, 0.5, 1}, leaves);
    ASSERT_EQ(leaves.size(), 2u);
    EXPECT_EQ(leaves[0], root.left.get());
    EXPECT_EQ(leaves[1], root.right.get());
    leaves.clear();
    GridBoxTreeNode::CollectLeaves(&root, DVector3D{6, 0.5, 0.5}, leaves);
    EXPECT_EQ(leaves.size(), 1u);
    leaves.clear();
    GridBoxTreeNode::CollectLeaves(&root, DVector3D{6, 1.5, 0.5}, leaves);
    EXPECT_TRUE(leaves.empty());
    GridBoxTreeNode::DeleteChildren(&root);
    EXPECT_TRUE(root.IsLeaf());
}

} // namespace
