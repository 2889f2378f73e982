#pragma once

#include <QString>

class ISimulation;

// Expects the simulation's one unstructured block to hold what the CGNS
// library reads of zone 1 of the file (CLibraryCgnsGrid): its vertices,
// its cells, the faces of each boundary condition, and the coordinates'
// range.
void ExpectLibraryGrid(const ISimulation &simulation, const QString &path);
