#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

class CSolver;

// Steps that store one setting of a solver pack, for tables of cases. Each
// stores with a default unlike the value, so that the value is kept.
using SolverStep = std::function<void(CSolver &)>;

SolverStep SetSolverInt(const char *key, qint64 value);
SolverStep SetSolverDouble(const char *key, double value);
SolverStep SetSolverBool(const char *key, bool value);
SolverStep SetSolverString(const char *key, const QString &value);
// The steps one after another.
SolverStep SolverSteps(std::initializer_list<SolverStep> steps);
