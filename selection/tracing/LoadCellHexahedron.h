#pragma once

#include "data/grid/CHexahedralCell.h"

#include <QtGlobal>

class IGrid;

// The unstructured cell as a hexahedron with repeated corners (tetrahedron
// a, b, c, d as a, b, c, c, d, d, d, d; pyramid, prism and hexahedron
// likewise) and the grid-wide nodes of its eight corners. False for other
// cell types, for a node list shorter than its type needs and for a node
// outside the grid. Reads the grid only; any thread.
bool LoadCellHexahedron(IGrid *grid, qint64 cell, CHexahedralCell &hexahedron, qint64 corners[8]);
