#pragma once

#include "data/grid/IGrid.h"

#include <QtGlobal>

#include <vector>

class CUnstructuredGrid;

// The volume cell each face of a boundary patch of the zone belongs to: the
// first cell (in cell table order) holding every node of the face; -1 for
// a face of fewer than three nodes or of no cell. One walk of the cell
// table, with the cells around the patch's nodes only.
std::vector<qint64> BoundaryFaceCells(const CUnstructuredGrid &zone, const GridBoundaryFaces &faces);
