/*
 * Solves symmetric 3x3 eigenproblems without iteration. The eigenvalues come from a trigonometric
 * formula, and a single eigenvector from cross products of matrix rows. The full decomposition
 * takes sorted eigenvalues, finds one vector that way and reduces the rest to a 2x2 problem in the
 * plane orthogonal to it. Inputs of extreme magnitude are scaled by a power of two first, and
 * eigenvalues are scaled back at the end.
 */
#include "data/gradients/SymmetricEigen3.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Relative to the sum of the squared entries, so the diagonal test does not depend on the matrix's
// magnitude.
const double kDiagonalTolerance = 9.999999999999999e-33;
const double kTwoThirdsPi = 2.0943951023931953;

// Entries whose squares stay well inside the double range are used as they
// are; others are brought near 1 by a power of two, which is exact and keeps
// squares and products from overflowing or vanishing.
const double kScaleFreeMax = 0x1p400;
const double kScaleFreeMin = 0x1p-400;

bool AllFinite(const double *values, int count)
{
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

// The binary exponent that brings the largest magnitude near 1, or 0 when the
// values need no scaling.
int ScaleExponent(const double *values, int count)
{
    double largest = 0.0;
    for (int i = 0; i < count; ++i)
        largest = std::max(largest, std::fabs(values[i]));
    if (largest == 0.0 || (largest <= kScaleFreeMax && largest >= kScaleFreeMin))
        return 0;
    int exponent = 0;
    // frexp gives a mantissa in [0.5, 1): for 2^500 the exponent is 501, and scaling leaves 0.5.
    std::frexp(largest, &exponent);
    return exponent;
}

void Scale(double *values, int count, int exponent)
{
    if (exponent == 0)
        return;
    for (int i = 0; i < count; ++i)
        values[i] = std::ldexp(values[i], -exponent);
}

void Unscale(double *values, int count, int exponent)
{
    Scale(values, count, -exponent);
}

void Cross(const double *a, const double *b, double *out)
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

double Dot(const double *a, const double *b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// u^T A v for a row-major matrix.
double Bilinear(const double *A, const double *u, const double *v)
{
    double sum = 0.0;
    for (int r = 0; r < 3; ++r)
        sum += u[r] * (A[3 * r] * v[0] + A[3 * r + 1] * v[1] + A[3 * r + 2] * v[2]);
    return sum;
}

void SortDescending(double *e)
{
    if (e[0] < e[1])
        std::swap(e[0], e[1]);
    if (e[1] < e[2])
        std::swap(e[1], e[2]);
    // The second swap may have moved a larger value into the middle, so the first pair is compared
    // again.
    if (e[0] < e[1])
        std::swap(e[0], e[1]);
}

} // namespace

bool SymmetricEigenvalues3(const double matrix[9], double eigenvalues[3])
{
    // A non-finite entry fails even when the values come out finite (an
    // infinite off-diagonal entry passes the diagonal test).
    const bool finiteEntries = AllFinite(matrix, 9);
    double A[9];
    std::copy(matrix, matrix + 9, A);
    const int exponent = finiteEntries ? ScaleExponent(A, 9) : 0;
    Scale(A, 9, exponent);

    const double p1 = A[1] * A[1] + A[2] * A[2] + A[5] * A[5];
    const double diagonal = A[0] * A[0] + A[4] * A[4] + A[8] * A[8];
    // The zero matrix also ends here (0 <= 0), which keeps p, the divisor below, from being zero
    // for finite input.
    if (p1 <= (diagonal + 2.0 * p1) * kDiagonalTolerance) {
        eigenvalues[0] = A[0];
        eigenvalues[1] = A[4];
        eigenvalues[2] = A[8];
    } else {
        // With q the mean of the diagonal, B = (A - qI) / p has the eigenvalues 2 cos(phi + 2 pi k
        // / 3), where cos(3 phi) = det(B) / 2. For the rows (2, 1, 0), (1, 2, 0), (0, 0, 2): q =
        // 2, p = 0.577, det = 0 and phi = pi / 6, which gives 3, 2 and 1.
        const double q = (A[0] + A[4] + A[8]) / 3.0;
        const double d0 = A[0] - q, d1 = A[4] - q, d2 = A[8] - q;
        const double p = std::sqrt((d1 * d1 + d0 * d0 + d2 * d2 + 2.0 * p1) / 6.0);
        double B[9];
        for (int i = 0; i < 9; ++i)
            B[i] = (A[i] - (i % 4 == 0 ? q : 0.0)) / p;
        const double det = B[0] * (B[4] * B[8] - B[5] * B[7]) - B[1] * (B[3] * B[8] - B[5] * B[6])
                           + B[2] * (B[3] * B[7] - B[4] * B[6]);
        // Rounding can push the value slightly past 1 or -1, where acos returns NaN.
        const double r = std::clamp(det / 2.0, -1.0, 1.0);
        const double phi = std::acos(r) / 3.0;
        const double e1 = q + 2.0 * p * std::cos(phi);
        const double e3 = q + 2.0 * p * std::cos(phi + kTwoThirdsPi);
        eigenvalues[0] = e1;
        // The eigenvalues sum to the trace, 3q, so the middle one needs no further cosine.
        eigenvalues[1] = 3.0 * q - e1 - e3;
        eigenvalues[2] = e3;
    }
    SortDescending(eigenvalues);
    Unscale(eigenvalues, 3, exponent);
    // Checked after unscaling, since scaling back can overflow to infinity.
    return finiteEntries && AllFinite(eigenvalues, 3);
}

// The eigenvector is orthogonal to every row of A - eigenvalue I, so the cross product of two
// independent rows points along it. For a repeated eigenvalue the rows are all parallel, the
// products vanish in exact arithmetic and the function fails.
bool SymmetricEigenvector3(const double matrix[9], double eigenvalue, double vector[3])
{
    double rows[9];
    for (int i = 0; i < 9; ++i)
        rows[i] = matrix[i] - (i % 4 == 0 ? eigenvalue : 0.0);
    if (!AllFinite(rows, 9))
        return false;
    // A common factor leaves the direction unchanged, so this scaling is never undone.
    Scale(rows, 9, ScaleExponent(rows, 9));

    double candidates[9];
    Cross(rows, rows + 3, candidates);
    Cross(rows + 3, rows + 6, candidates + 3);
    Cross(rows + 6, rows, candidates + 6);
    int best = 0;
    double bestLength2 = Dot(candidates, candidates);
    for (int k = 1; k < 3; ++k) {
        const double length2 = Dot(candidates + 3 * k, candidates + 3 * k);
        // The longest product comes from the rows that are furthest from parallel and loses least
        // to cancellation.
        if (length2 > bestLength2) {
            best = k;
            bestLength2 = length2;
        }
    }
    // Written as a negation so that a NaN length fails too.
    if (!(bestLength2 > 0.0))
        return false;
    const double length = std::sqrt(bestLength2);
    for (int i = 0; i < 3; ++i)
        vector[i] = candidates[3 * best + i] / length;
    return true;
}

bool SymmetricEigenDecomposition3(const double matrix[9], const double sortedEigenvalues[3],
                                  double eigenvalues[3], double vectors[9])
{
    // The matrix and its eigenvalues scaled together; the vectors do not change.
    double A[12];
    std::copy(matrix, matrix + 9, A);
    std::copy(sortedEigenvalues, sortedEigenvalues + 3, A + 9);
    if (!AllFinite(A, 12))
        return false;
    const int exponent = ScaleExponent(A, 12);
    Scale(A, 12, exponent);
    const double l0 = A[9], l1 = A[10], l2 = A[11];
    // The end of the spectrum with the wider gap gives the best-determined vector: 5, 2, 1 picks
    // 5, while 5, 4, 1 picks 1.
    const double alpha = (l0 - l1 >= l1 - l2) ? l0 : l2;

    double v[3];
    if (!SymmetricEigenvector3(A, alpha, v))
        return false;

    const double xAxis[3] = {1.0, 0.0, 0.0};
    const double yAxis[3] = {0.0, 1.0, 0.0};
    double u[3];
    // Crossing with an axis nearly parallel to v would give a tiny, inaccurate u. With this choice
    // the length of u stays above about 0.43.
    Cross(v, std::fabs(v[0]) > 0.9 ? yAxis : xAxis, u);
    const double uLength = std::sqrt(Dot(u, u));
    if (!(uLength > 0.0))
        return false;
    for (double &c : u)
        c /= uLength;
    double w[3];
    // Already of unit length, because v and u are orthogonal unit vectors.
    Cross(v, u, w);

    // The remaining two eigenpairs from the 2x2 matrix of A in the plane (u, w).
    const double a = Bilinear(A, u, u);
    const double b = Bilinear(A, u, w);
    const double c = Bilinear(A, w, w);
    // The root of the discriminant, which is also the distance between the two eigenvalues; muPlus
    // is therefore never the smaller.
    const double s = std::sqrt(std::max(0.0, 4.0 * b * b + (a - c) * (a - c)));
    const double muPlus = (a + c + s) / 2.0;
    const double muMinus = (a + c - s) / 2.0;

    double cx, cy;
    // Both (b, muPlus - a) and (muPlus - c, b) solve the 2x2 system for muPlus, and the longer is
    // used because either can vanish. With a = 3, b = 0 and c = 1, muPlus is 3: the first is (0,
    // 0), the second (2, 0).
    if ((muPlus - a) * (muPlus - a) + b * b >= (muPlus - c) * (muPlus - c) + b * b) {
        cx = b;
        cy = muPlus - a;
    } else {
        cx = muPlus - c;
        cy = b;
    }
    const double cLength = std::sqrt(cx * cx + cy * cy);
    if (cLength > 0.0) {
        cx /= cLength;
        cy /= cLength;
    } else {
        // Zero length means a equals c and b is 0, so every direction in the plane is an
        // eigenvector and u serves.
        cx = 1.0;
        cy = 0.0;
    }

    eigenvalues[0] = alpha;
    // These two are recomputed in the plane, so they may differ by rounding from the values passed
    // in.
    eigenvalues[1] = muPlus;
    eigenvalues[2] = muMinus;
    Unscale(eigenvalues, 3, exponent);
    for (int i = 0; i < 3; ++i) {
        vectors[i] = v[i];
        vectors[3 + i] = cx * u[i] + cy * w[i];
        // (-cy, cx) is (cx, cy) turned by a right angle, which keeps the third vector orthogonal
        // to the second even when the two eigenvalues coincide.
        vectors[6 + i] = -cy * u[i] + cx * w[i];
    }
    return true;
}
