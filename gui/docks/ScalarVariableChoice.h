#pragma once

#include <QString>
#include <QtGlobal>

// Runs the variable picker on the scalar variables of the simulation, with
// OK and Cancel; true with the chosen id (-1 for none) when it was accepted.
bool ChooseScalarVariable(qint64 simulationId, qint64 &variableId);

// The name of the registered variable, empty for -1 or an unknown id.
QString VariableNameOf(qint64 variableId);
