#pragma once

#include <QString>

class ISimulation;

// Splits a field name of the form quantity@group: the quantity is the text
// before the first "@", the group the text after it up to the first ";",
// both trimmed; false unless both are non-empty.
bool SplitFieldName(const QString &name, QString &quantity, QString &group);

// The derived flow variables over the primitive mean-flow fields of the
// simulation (u, v, w, mach, p, T and r of the groups "meanflow" or "mf"),
// for node and then cell-centre data.
void BuildPrimitiveFlowVariables(ISimulation &simulation);
