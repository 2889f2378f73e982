#pragma once

#include <QtGlobal>

// One input of a derived variable: the id of the variable it is computed
// from and the solution time at which that input is read (-1: the time being
// evaluated). Both are doubles and compare exactly.
struct SVariableInput
{
    double id = -1.0;
    double time = -1.0;

    bool operator==(const SVariableInput &other) const { return id == other.id && time == other.time; }
    bool operator!=(const SVariableInput &other) const { return !(*this == other); }
};

Q_DECLARE_TYPEINFO(SVariableInput, Q_PRIMITIVE_TYPE);
