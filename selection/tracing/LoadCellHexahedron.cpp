/*
 * Turns an unstructured cell of four supported types into a hexahedron by repeating nodes, so that
 * one point test serves them all. The type selects a row of the corner table, and each entry picks
 * a node of the cell.
 */
#include "selection/tracing/LoadCellHexahedron.h"

#include "data/grid/CUnstructuredGrid.h"

#include <vector>

namespace
{
// Per cell type 4 to 7, the cell node of each hexahedron corner, and the
// nodes the type needs.
constexpr int kCorners[4][8] = {
    {0, 1, 2, 2, 3, 3, 3, 3}, {0, 1, 2, 3, 4, 4, 4, 4}, {0, 1, 2, 2, 3, 4, 5, 5}, {0, 1, 2, 3, 4, 5, 6, 7}};
// Indexed by type minus 4, like the corner table: a type 6 cell needs kNodesNeeded[2] = 6 nodes.
constexpr int kNodesNeeded[4] = {4, 5, 6, 8};
} // namespace

bool LoadCellHexahedron(IGrid *grid, qint64 cell, CHexahedralCell &hexahedron, qint64 corners[8])
{
    const auto *zone = grid ? dynamic_cast<const CUnstructuredGrid *>(grid->GetRootGrid()) : nullptr;
    if (!zone)
        return false;
    const int type = zone->GetElementType(cell);
    if (type < 4 || type > 7)
        return false;
    thread_local std::vector<qint64> nodes;
    const qint64 count = zone->GetElementNodes(cell, nodes);
    if (count < kNodesNeeded[type - 4])
        return false;
    const qint64 nodeCount = grid->GetNodeCount();
    DVector3D positions[8];
    for (int k = 0; k < 8; ++k) {
        const qint64 node = nodes[size_t(kCorners[type - 4][k])];
        // A failure here may leave earlier entries of corners overwritten, while the hexahedron is
        // untouched.
        if (node < 0 || node >= nodeCount)
            return false;
        corners[k] = node;
        grid->GetNodeInto(node, positions[k]);
    }
    hexahedron.SetCorners(positions);
    return true;
}
