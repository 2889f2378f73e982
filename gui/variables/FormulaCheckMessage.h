#pragma once

#include <QString>

struct SFormulaCheck;

// What keeps a checked formula from becoming a variable of the simulation,
// worded for the user; empty when it may. compiled is what the check
// returned.
QString FormulaCheckMessage(bool compiled, const SFormulaCheck &check, qint64 simulationId);
