#pragma once

#include "io/cgns/SCgnsZoneCounts.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

class CCgnsFile;
class CGridCGNS;
class CGridIO;

// An unstructured CGNS grid is zone GetBlockIndex() (1 when below 1) of
// base 1 of the storage's CGNS file, or of every CGNS file a FieldView
// layout lists, which hold consecutive pieces of the zone: the grid is
// their concatenation, each file's vertices after the previous file's.
//
// A zone holding a MIXED section keeps its cells in its last section and
// one boundary in each earlier section, named by the section. Otherwise
// its cells are the tetrahedra, pyramids, prisms and hexahedra, and its
// boundaries the boundary conditions of base 1 whose element range names
// face elements: each gets the faces of its range only.

// Fills the storage: nodes (dims (V, 1, 1)), cells and boundaries, names
// sorted case-sensitively. Node numbers outside their zone, element data
// that does not hold its elements, and boundary ranges outside the zone
// fail the load. Returns 0 loaded, 2 when memory runs out, 5 for a zone
// without three coordinates, 3 for any other failure; a failed load
// leaves its half-filled lists for the storage to discard.
qint32 LoadUnstructuredCgnsGrid(CGridIO &io, CGridCGNS &grid);

// The vertex and cell totals of the zone over the files and the first
// file's coordinate count, from the zone-count cache where it holds. 0, or
// 3 when a file cannot be read, 5 when the first file's zone has fewer
// than three coordinates.
qint32 ReadSeriesZoneCounts(const QStringList &files, int base, int zone, SCgnsZoneCounts &totals);
// The counts of one zone of the open file; false when they cannot be read.
bool ReadZoneCounts(const CCgnsFile &file, int base, int zone, SCgnsZoneCounts &counts);
// Stores the counts of every unstructured zone of the open file in the
// zone-count cache.
void CacheZoneCounts(const CCgnsFile &file, const QString &path);
