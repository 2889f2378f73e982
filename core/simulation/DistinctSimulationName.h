#pragma once

#include <QString>

class ISimulation;

// A name for the simulation that no other open simulation bears: the name
// itself when it is free, else the name followed by the data file's name in
// brackets ("CGNS (flow.cgns)"), and when that is taken too, by a number
// after it ("CGNS (flow.cgns) 2"); without a file name the number follows
// the name. The simulation's own name does not count against it.
QString DistinctSimulationName(const QString &name, const QString &fileName, qint64 simulationId);
// Names the simulation apart from the other open ones by a number after its
// name ("FRISA 2", "run-Kelvo 2"): a new case, or an analysis of a run that
// its name already tells.
void NameApart(ISimulation &simulation);
