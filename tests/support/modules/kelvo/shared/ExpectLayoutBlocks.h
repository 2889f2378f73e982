#pragma once

#include "support/io/CForeignCgnsLayouts.h"

#include <vector>

class ISimulation;

// Expects the simulation's unstructured blocks, in item order, to be the
// blocks given: their counts, condition names and coordinate ranges.
void ExpectLayoutBlocks(const ISimulation &simulation, const std::vector<CForeignCgnsLayouts::SBlock> &blocks);
