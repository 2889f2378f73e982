#pragma once

#include <QtGlobal>

class CGridCGNS;
class CGridIO;

// Reads zone GetBlockIndex() (1 when below 1) of base 1 of the storage's
// CGNS file: the node coordinates, the cells and, in a zone whose sections
// include MIXED ones, the boundaries of the earlier sections (its last
// section holds the cells). In a zone of typed sections the cells are the
// tetrahedra, pyramids, prisms and hexahedra. Boundary names come out
// sorted. Node numbers outside the zone fail the load. Returns 0 loaded,
// 2 when memory runs out, 5 for a zone without three coordinates, 3 for
// any other failure; a failed load leaves its half-filled lists for the
// storage to discard.
qint32 LoadUnstructuredCgnsGrid(CGridIO &io, CGridCGNS &grid);
