#pragma once

#include "foundation/geometry/DMatrix4x4.h"

// The inverse of an affine matrix (bottom row 0 0 0 1), read from its upper
// three rows; false, with the identity, when its linear part is singular.
bool InvertAffine(const DMatrix4x4 &matrix, DMatrix4x4 &inverse);
