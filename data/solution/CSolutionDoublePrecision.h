#pragma once

#include "data/solution/TSolutionStorage.h"

// A structured solution stored in double precision (precision 1).
class CSolutionDoublePrecision : public TSolutionStorage<double>
{
public:
    CSolutionDoublePrecision() = default;

protected:
    explicit CSolutionDoublePrecision(bool integerWords) : TSolutionStorage<double>(integerWords) {}
};
