#pragma once

#include "data/grid/TGridStorage.h"

// A structured block stored in single precision (precision 0).
class CGridSinglePrecision : public TGridStorage<float>
{
};
