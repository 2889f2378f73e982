#pragma once

#include "data/solution/TSolutionStorage.h"

// A structured solution stored in single precision (precision 0).
class CSolutionSinglePrecision : public TSolutionStorage<float>
{
public:
    CSolutionSinglePrecision() = default;

protected:
    explicit CSolutionSinglePrecision(bool integerWords) : TSolutionStorage<float>(integerWords) {}
};
