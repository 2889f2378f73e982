#pragma once

#include <QString>

class CFrisaSimulation;

// Why the part of the input file (a kFrisa... part) may not be written: a
// number field of an open dock of the simulation marked as not storable,
// else the first stored value the part would write outside its quantity's
// range, named with its caption and the rule it breaks. Empty when every
// value may be written.
QString FrisaInputValueRefusal(const CFrisaSimulation &simulation, int part);
