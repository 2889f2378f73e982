#pragma once

#include "io/text/SSpeciesTable.h"

// The process-wide component table behind FrisaComponentNames and the air
// index lists; the component loader fills it, everyone else reads it.
SSpeciesTable &FrisaComponentStore();
