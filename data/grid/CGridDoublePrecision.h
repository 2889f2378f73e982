#pragma once

#include "data/grid/TGridStorage.h"

// A structured block stored in double precision (precision 1).
class CGridDoublePrecision : public TGridStorage<double>
{
};
