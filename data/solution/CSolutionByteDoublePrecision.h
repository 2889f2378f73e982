#pragma once

#include "data/solution/CSolutionDoublePrecision.h"

// Integer codes per node in 64-bit words: each word is read as an unsigned
// integer.
class CSolutionByteDoublePrecision : public CSolutionDoublePrecision
{
public:
    CSolutionByteDoublePrecision() : CSolutionDoublePrecision(true) {}
};
