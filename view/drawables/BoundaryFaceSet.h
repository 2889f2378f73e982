#pragma once

#include "data/grid/GridSectionFaces.h"
#include "data/grid/IGrid.h"
#include "foundation/geometry/DVector3D.h"

#include <QtGlobal>

#include <memory>

// The faces of one boundary patch of an unstructured grid as a builder
// walks them: the grid (not owned), the patch's faces (lists of grid node
// indices: the boundary's of the patch's name, else the element section's)
// and the totals over the faces of three or more nodes, which alone count.
// Empty when the patch cannot be resolved.
struct BoundaryFaceSet
{
    IGrid *grid = nullptr;
    const GridBoundaryFaces *patch = nullptr;
    // The patch when it was gathered from an element section's faces.
    std::shared_ptr<const GridBoundaryFaces> gathered;
    qint64 faceCount = 0;
    // One slot per node of each counted face.
    qint64 nodeSlotTotal = 0;
    // Node count - 2 per counted face.
    qint64 triangleTotal = 0;
    // The grid's node count: a face node outside [0, nodeCount) names no node.
    qint64 nodeCount = 0;

    bool IsUsable() const { return grid && patch && nodeSlotTotal > 0; }
    bool IsNodeInGrid(qint64 node) const { return node >= 0 && node < nodeCount; }
    void Clear() { *this = BoundaryFaceSet(); }
};

// The grid's three coordinate arrays and node count; usable by any thread
// when all three exist.
struct GridCoordinateArrays
{
    const double *x = nullptr;
    const double *y = nullptr;
    const double *z = nullptr;
    qint64 count = 0;

    // May load the coordinates.
    static GridCoordinateArrays Of(IGrid &grid)
    {
        GridCoordinateArrays arrays;
        arrays.x = grid.GetCoordinateArray(0);
        arrays.y = grid.GetCoordinateArray(1);
        arrays.z = grid.GetCoordinateArray(2);
        arrays.count = grid.GetNodeCount();
        return arrays;
    }
    bool IsValid() const { return x && y && z; }
    // The node's position from the arrays, or through the grid when they
    // are missing; the origin, and false, for an index outside the grid.
    bool Position(IGrid &grid, qint64 node, DVector3D &out) const
    {
        if (node < 0 || node >= count) {
            out = DVector3D();
            return false;
        }
        if (IsValid())
            out = DVector3D::Set(x[node], y[node], z[node]);
        else
            grid.GetNodeInto2(node, out);
        return true;
    }
};
