/*
 * Inverts an affine matrix by cofactors, the 3x3 linear part first and then the translation from
 * that result.
 */
#include "foundation/geometry/AffineInverse.h"

bool InvertAffine(const DMatrix4x4 &matrix, DMatrix4x4 &inverse)
{
    // Supplies the bottom row, which nothing below writes, and the result for a singular matrix.
    // It overwrites inverse before matrix is read, so the two must be different objects.
    inverse.SetIdentity();
    const auto a = [&matrix](int r, int c) { return matrix.At(r, c); };
    const double c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    const double c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
    const double c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    const double determinant = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
    if (determinant == 0.0)
        return false;
    const double f = 1.0 / determinant;
    inverse.At(0, 0) = c00 * f;
    inverse.At(0, 1) = (a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2)) * f;
    inverse.At(0, 2) = (a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1)) * f;
    inverse.At(1, 0) = c01 * f;
    inverse.At(1, 1) = (a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0)) * f;
    inverse.At(1, 2) = (a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2)) * f;
    inverse.At(2, 0) = c02 * f;
    inverse.At(2, 1) = (a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)) * f;
    inverse.At(2, 2) = (a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)) * f;
    // The new translation is minus the inverted linear part times the old one: scale 2 with shift
    // 6 gives scale 0.5 with shift -3.
    for (int r = 0; r < 3; ++r)
        inverse.At(r, 3) = -(inverse.At(r, 0) * a(0, 3) + inverse.At(r, 1) * a(1, 3) + inverse.At(r, 2) * a(2, 3));
    return true;
}
