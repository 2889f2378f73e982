#pragma once

#include "data/variables/CustomVariableLists.h"

#include <QString>

class CCheckedStreamReader;
class ISimulation;
class QDataStream;

// The variables the user made on a simulation as its saved file keeps them:
// one record after the family's own records, which files written before
// it was kept end without.
void WriteSimulationVariables(QDataStream &out, qint64 simulationId);
// The record when bytes are left, else empty lists; false on a damaged one.
bool ReadSimulationVariables(CCheckedStreamReader &in, SCustomVariableLists &lists);
// Makes them again on the simulation once the file's data are loaded; those
// that cannot be made, and those of a damaged record whose formulas use each
// other in a circle, are named in one "Variables" warning. An undo step
// (version -1) and items merged from another file (a mode other than 0)
// leave the variables as they are.
void RestoreSimulationVariables(const SCustomVariableLists &lists, const ISimulation &simulation, double version);
