#pragma once

#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"

#include <memory>
#include <vector>

class IGrid;

// A node of the bounding-box tree over a structured grid's index range: the
// box of the nodes on the range's six faces, and either two children that
// share the middle layer of the range, or none (a leaf, at most 4 cells
// along every axis).
class GridBoxTreeNode
{
public:
    // Extent above which a node is split.
    static constexpr qint64 kLeafExtent = 4;

    DVector3D boxMin;
    DVector3D boxMax;
    IVector3D indexMin;
    IVector3D indexMax;
    std::unique_ptr<GridBoxTreeNode> left;
    std::unique_ptr<GridBoxTreeNode> right;
    // 2 for nodes whose largest extent lies between 5 and 24, else 1.
    int marker = 1;

    bool IsLeaf() const { return !left && !right; }
    // True when the point lies in the box, faces included.
    bool BoxContains(const DVector3D &point) const;

    // Fills the node over lo..hi of the grid and builds its subtree.
    static GridBoxTreeNode *Build(GridBoxTreeNode *node, IGrid &grid, const IVector3D &lo, const IVector3D &hi);
    // Appends every leaf below the node whose box holds the point, left
    // subtrees first.
    static void CollectLeaves(const GridBoxTreeNode *node, const DVector3D &point,
                              std::vector<const GridBoxTreeNode *> &leaves);
    // Deletes both children with their subtrees.
    static void DeleteChildren(GridBoxTreeNode *node);
};
