#pragma once

#include <QString>

class ISimulation;

// Expects the simulation's one unstructured block to hold, through the grid
// and solution managers, the coordinates and (with `field`) the vertex
// field "Pressure" that the CGNS library reads of zone 1 of the file
// (CHostileCgnsStorage::LibraryValues).
void ExpectLibraryValues(const ISimulation &simulation, const QString &path, bool field);
