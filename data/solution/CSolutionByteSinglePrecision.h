#pragma once

#include "data/solution/CSolutionSinglePrecision.h"

// Integer codes per node in 32-bit words: each word is read as an unsigned
// integer.
class CSolutionByteSinglePrecision : public CSolutionSinglePrecision
{
public:
    CSolutionByteSinglePrecision() : CSolutionSinglePrecision(true) {}
};
