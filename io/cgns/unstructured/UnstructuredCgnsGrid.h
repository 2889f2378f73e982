#pragma once

#include <QtGlobal>

class CGridCGNS;
class CGridIO;
struct SCgnsZoneCounts;

// An unstructured CGNS grid is zone GetBlockIndex() (1 when below 1) of
// base 1 of the storage's CGNS file, or of every CGNS file a FieldView
// layout lists, which hold consecutive pieces of the zone: the grid is
// their concatenation, each file's vertices after the previous file's.
//
// A zone's cells are its tetrahedra, pyramids, prisms and hexahedra, in
// whatever section and order they stand; a MIXED section may hold cells
// and faces together. In a zone holding a MIXED section each section with
// faces is one boundary, named by the section. Otherwise its boundaries
// are the boundary conditions whose element range names face elements:
// each gets the faces of its range only. Points and lines are neither.

// Fills the storage: nodes (dims (V, 1, 1)), cells and boundaries, names
// sorted case-sensitively. Node numbers outside their zone, element data
// that does not hold its elements, and boundary ranges outside the zone
// fail the load. Returns 0 loaded, 2 when memory runs out, 5 for a zone
// without three coordinates, 3 for any other failure; a failed load
// leaves its half-filled lists for the storage to discard.
qint32 LoadUnstructuredCgnsGrid(CGridIO &io, CGridCGNS &grid);

// The bytes a zone of the counts asks of the memory budget before any of
// it is allocated: its node arrays, its cell table and the node numbers of
// its cells where they are known; -1 beyond 64 bits.
qint64 UnstructuredZoneLoadBytes(const SCgnsZoneCounts &counts);
