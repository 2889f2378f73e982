#pragma once

#include "data/grid/IGrid.h"

#include <QtGlobal>

#include <vector>

class CUnstructuredGrid;

// The volume cell each face of a boundary patch of the zone (of `nodes`
// nodes) belongs to: the first cell (in cell table order) holding every
// node of the face; -1 for a face of fewer than three nodes or of no cell,
// and for every face where memory does not hold the cells around the
// nodes. Those are made once for the zone's cell table and kept for its
// other patches while no other zone is asked about.
std::vector<qint64> BoundaryFaceCells(const CUnstructuredGrid &zone, qint64 nodes, const GridBoundaryFaces &faces);
