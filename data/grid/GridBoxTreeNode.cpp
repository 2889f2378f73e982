/*
 * Splits a structured index range into a tree of boxes and finds the leaves whose boxes hold a
 * point. Build halves the longest axis until a range is small enough, and CollectLeaves then skips
 * each subtree whose box misses the point.
 */
#include "data/grid/GridBoxTreeNode.h"

#include "data/grid/GridAxes.h"
#include "data/grid/IGrid.h"


bool GridBoxTreeNode::BoxContains(const DVector3D &point) const
{
    return point.x >= boxMin.x && point.x <= boxMax.x && point.y >= boxMin.y && point.y <= boxMax.y &&
           point.z >= boxMin.z && point.z <= boxMax.z;
}

GridBoxTreeNode *GridBoxTreeNode::Build(GridBoxTreeNode *node, IGrid &grid, const IVector3D &lo,
                                        const IVector3D &hi)
{
    node->indexMin = lo;
    node->indexMax = hi;
    // Dropping old children lets a node be built again, and leaves it a leaf if the new range is
    // small.
    node->left.reset();
    node->right.reset();
    grid.GetRangeBoundingBox(lo, hi, node->boxMin, node->boxMax, 0.0);

    const IVector3D extent = hi - lo;
    const int axis = LargestExtentAxis(extent);
    const qint64 largest = AxisComponent(extent, axis);
    node->marker = (largest > kLeafExtent && largest < 25) ? 2 : 1;
    if (largest <= kLeafExtent)
        return node;

    // Both halves keep layer mid, so no cell between them is lost: 0..9 gives 0..4 and 4..9, and
    // the latter, 5 cells long, splits again at 6.
    const qint64 mid = (AxisComponent(lo, axis) + AxisComponent(hi, axis)) / 2;
    IVector3D leftHi = hi;
    AxisComponent(leftHi, axis) = mid;
    IVector3D rightLo = lo;
    AxisComponent(rightLo, axis) = mid;
    node->left = std::make_unique<GridBoxTreeNode>();
    Build(node->left.get(), grid, lo, leftHi);
    node->right = std::make_unique<GridBoxTreeNode>();
    Build(node->right.get(), grid, rightLo, hi);
    return node;
}

void GridBoxTreeNode::CollectLeaves(const GridBoxTreeNode *node, const DVector3D &point,
                                    std::vector<const GridBoxTreeNode *> &leaves)
{
    if (!node || !node->BoxContains(point))
        return;
    if (node->IsLeaf()) {
        leaves.push_back(node);
        return;
    }
    // Both sides are searched, since boxes that touch or overlap can hold the same point.
    CollectLeaves(node->left.get(), point, leaves);
    CollectLeaves(node->right.get(), point, leaves);
}

void GridBoxTreeNode::DeleteChildren(GridBoxTreeNode *node)
{
    if (!node)
        return;
    node->left.reset();
    node->right.reset();
}
