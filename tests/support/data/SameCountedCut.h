#pragma once

#include "data/grid/cuts/SGridCutOutput.h"

// Expects the same counts and the same entries up to the counts (past them
// the lists are unset, and their lengths may differ).
void ExpectSameCountedCut(const SGridCutOutput &out, const SGridCutOutput &expected);
