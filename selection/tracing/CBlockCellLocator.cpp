/*
 * Finds the cell that holds a point by halving a node range until single cells are left.
 * LocateInRange drives the search: a cell or planar quadrilateral goes straight to its test, a
 * longer range is dropped when IsOutsideBox puts the point outside its face nodes, and otherwise
 * SplitRange yields two halves to search in turn. Cells are decided by the locator's own test if
 * it has one, else by Newton's method on the trilinear map behind a box check. The locator keeps
 * bare pointers to the node arrays, which must outlive it.
 */
#include "selection/tracing/CBlockCellLocator.h"

#include "selection/tracing/IBlockCellTest.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kEpsilon = 2.220446049250313e-16;
// Parameters run from -1 to 1 across a cell; the slack keeps a point on a shared face from being
// lost to rounding in both neighbours.
constexpr double kBound = 1.0 + 1000.0 * kEpsilon;
// A cap, not a failure: a cell that has not converged by then is judged by its last parameters.
constexpr int kNewtonSteps = 15;
constexpr double kCellMargin = 1e-6;
// A Newton step this small leaves an error of about its square: the parameters are as exact as rounding lets
// them be, and further steps only move them by rounding noise.
constexpr double kConverged = 1e-9;

// Signs of the corners along I, J and K.
constexpr int kSign[8][3] = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                             {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};

// The three edge products share a sign when the point is inside, whichever way round the corners
// run, and a zero counts for neither sign, so edges are inside. For (0,0), (1,0), (0,1) the point
// (0.25, 0.25) gives 0.25, 0.5, 0.25 and is inside; (1, 1) gives 1 and -1 for the first two and is
// outside.
bool InTriangle(double u, double v, double au, double av, double bu, double bv, double cu, double cv)
{
    const double d1 = (u - bu) * (av - bv) - (au - bu) * (v - bv);
    const double d2 = (u - cu) * (bv - cv) - (bu - cu) * (v - cv);
    const double d3 = (u - au) * (cv - av) - (cu - au) * (v - av);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

double Determinant(const double m[3][3])
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

} // namespace

bool CBlockCellLocator::IsPointInQuad(double u, double v, const qint64 q[4], const double *us, const double *vs)
{
    // The quadrilateral is cut along the diagonal q0-q2, so q has to list its corners in order
    // around the edge.
    return InTriangle(u, v, us[q[0]], vs[q[0]], us[q[1]], vs[q[1]], us[q[2]], vs[q[2]]) ||
           InTriangle(u, v, us[q[0]], vs[q[0]], us[q[2]], vs[q[2]], us[q[3]], vs[q[3]]);
}

void CBlockCellLocator::CellCorners(qint64 i0, qint64 j0, qint64 k0, qint64 corners[8]) const
{
    // Bits 0, 1 and 2 of c step along I, J and K, the same order as kSign: corner 5, binary 101,
    // is (i0+1, j0, k0+1). IsPointInCell relies on the two orders agreeing.
    for (int c = 0; c < 8; ++c)
        corners[c] = Node(i0 + (c & 1), j0 + ((c >> 1) & 1), k0 + (c >> 2));
}

void CBlockCellLocator::CellBox(const qint64 corners[8], double low[3], double high[3]) const
{
    const double *axes[3] = {m_pX, m_pY, m_pZ};
    double extent = 0.0;
    for (int a = 0; a < 3; ++a) {
        // As std::min and std::max: a NaN corner leaves the box as it was.
        double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
        for (int c = 0; c < 8; ++c) {
            const double v = axes[a][corners[c]];
            lo = v < lo ? v : lo;
            hi = hi < v ? v : hi;
        }
        low[a] = lo;
        high[a] = hi;
        // An axis with only NaN corners keeps hi below lo and adds nothing here.
        extent += hi > lo ? hi - lo : 0.0;
    }
    // Parameters past [-1, 1] by kBound give weights below 0 by far less than this share of the extent;
    // the rest covers the rounding of the map's sums.
    for (int a = 0; a < 3; ++a) {
        // The extent is summed over the three axes, so a flat axis is widened too: a cell of 10 by
        // 10 by 0 has extent 20 and gets a margin of 2e-5 on each axis, plus the rounding term and
        // the pad.
        const double margin =
            kCellMargin * extent + 64.0 * kEpsilon * std::max(std::fabs(low[a]), std::fabs(high[a])) + m_dPad;
        low[a] -= margin;
        high[a] += margin;
    }
}

bool CBlockCellLocator::HoldsCell(double x, double y, double z, const qint64 corners[8]) const
{
    // The test is given only the cell's first node, the same index LocateInRange returns for the
    // cell.
    return m_pTest ? m_pTest->Holds(corners[0], x, y, z) : IsPointInCell(x, y, z, corners);
}

bool CBlockCellLocator::IsPointInCell(double x, double y, double z, const qint64 corners[8]) const
{
    const double *axes[3] = {m_pX, m_pY, m_pZ};
    const double target[3] = {x, y, z};
    double low[3], high[3];
    CellBox(corners, low, high);
    for (int a = 0; a < 3; ++a) {
        // A NaN coordinate passes these comparisons, but makes the parameters NaN and so fails the
        // last test.
        if (target[a] < low[a] || target[a] > high[a])
            return false;
    }
    // Newton's method starts at the cell's centre, where each corner has weight 0.125.
    double t[3] = {0.0, 0.0, 0.0};
    for (int step = 0; step < kNewtonSteps; ++step) {
        // The residual is the point minus the mapped point; jacobian[a][d] is the derivative of
        // coordinate a by parameter d.
        double residual[3] = {target[0], target[1], target[2]};
        double jacobian[3][3] = {};
        for (int c = 0; c < 8; ++c) {
            const double f[3] = {1.0 + kSign[c][0] * t[0], 1.0 + kSign[c][1] * t[1], 1.0 + kSign[c][2] * t[2]};
            const double weight = 0.125 * f[0] * f[1] * f[2];
            const double derivative[3] = {0.125 * kSign[c][0] * f[1] * f[2], 0.125 * kSign[c][1] * f[0] * f[2],
                                          0.125 * kSign[c][2] * f[0] * f[1]};
            for (int a = 0; a < 3; ++a) {
                const double p = axes[a][corners[c]];
                residual[a] -= weight * p;
                for (int d = 0; d < 3; ++d)
                    jacobian[a][d] += derivative[d] * p;
            }
        }
        // Solved by Cramer's rule: for each parameter the residual replaces one column. A zero
        // determinant needs no check, since the resulting non-finite parameters are turned down at
        // the end.
        const double det = Determinant(jacobian);
        double delta[3];
        for (int d = 0; d < 3; ++d) {
            double m[3][3];
            for (int a = 0; a < 3; ++a)
                for (int e = 0; e < 3; ++e)
                    m[a][e] = e == d ? residual[a] : jacobian[a][e];
            delta[d] = Determinant(m) / det;
            // Updating t inside the loop is harmless, because residual and jacobian were summed
            // beforehand and stay fixed for all three parameters.
            t[d] += delta[d];
        }
        if (std::fabs(delta[0]) <= kConverged && std::fabs(delta[1]) <= kConverged &&
            std::fabs(delta[2]) <= kConverged)
            break;
    }
    // Non-finite parameters of a degenerate cell fail every comparison.
    return t[0] >= -kBound && t[0] <= kBound && t[1] >= -kBound && t[1] <= kBound && t[2] >= -kBound &&
           t[2] <= kBound;
}

void CBlockCellLocator::FaceBox(const qint64 range[6], double low[3], double high[3]) const
{
    const double *axes[3] = {m_pX, m_pY, m_pZ};
    for (int a = 0; a < 3; ++a) {
        // Starting inverted lets the first node value set both ends.
        low[a] = std::numeric_limits<double>::max();
        high[a] = std::numeric_limits<double>::lowest();
        AxisRange(axes[a], range, low[a], high[a]);
        low[a] -= m_dPad;
        high[a] += m_dPad;
    }
}

bool CBlockCellLocator::IsOutside(double x, double y, double z, const double low[3], const double high[3]) const
{
    const double p[3] = {x, y, z};
    const qint64 layers[3] = {m_Dims.i, m_Dims.j, m_Dims.k};
    for (int a = 0; a < 3; ++a) {
        if (layers[a] > 1 && (p[a] < low[a] || p[a] > high[a]))
            return true;
    }
    return false;
}

// Reads the nodes of the six faces only: whole planes at k0 and k1, and between them whole rows at
// j0 and j1 but just the two end nodes of the other rows. A range of 5 by 5 by 5 nodes reads 98 of
// 125.
void CBlockCellLocator::AxisRange(const double *values, const qint64 range[6], double &low, double &high) const
{
    const qint64 i0 = range[0], i1 = range[1], j0 = range[2], j1 = range[3], k0 = range[4], k1 = range[5];
    // As std::min and std::max: a NaN node leaves the range as it was.
    double lo = low, hi = high;
    auto row = [&](qint64 first, qint64 count) {
        const double *v = values + first;
        for (qint64 n = 0; n < count; ++n) {
            lo = v[n] < lo ? v[n] : lo;
            hi = hi < v[n] ? v[n] : hi;
        }
    };
    const qint64 width = i1 - i0 + 1;
    for (qint64 k = k0; k <= k1; ++k) {
        const bool plane = k == k0 || k == k1;
        for (qint64 j = j0; j <= j1; ++j) {
            if (plane || j == j0 || j == j1) {
                row(Node(i0, j, k), width);
            } else {
                row(Node(i0, j, k), 1);
                row(Node(i1, j, k), 1);
            }
        }
    }
    low = lo;
    high = hi;
}

bool CBlockCellLocator::IsOutsideBox(double x, double y, double z, const qint64 range[6]) const
{
    // A planar grid's quadrilaterals ignore the coordinate across the plane.
    const double p[3] = {x, y, z};
    const double *axes[3] = {m_pX, m_pY, m_pZ};
    const qint64 layers[3] = {m_Dims.i, m_Dims.j, m_Dims.k};
    // The corners first: on a regular block they alone hold the point in, when every axis has a corner at or
    // below the point and one at or above it.
    const qint64 i0 = range[0], i1 = range[1], j0 = range[2], j1 = range[3], k0 = range[4], k1 = range[5];
    // The corners are face nodes themselves, so a point they hold in cannot be outside the full
    // box; returning early gives the same answer as FaceBox with IsOutside, from fewer reads.
    const qint64 corners[8] = {Node(i0, j0, k0), Node(i1, j0, k0), Node(i0, j1, k0), Node(i1, j1, k0),
                               Node(i0, j0, k1), Node(i1, j0, k1), Node(i0, j1, k1), Node(i1, j1, k1)};
    int open = -1;
    for (int a = 0; a < 3 && open < 0; ++a) {
        bool below = layers[a] <= 1, above = below;
        for (qint64 n : corners) {
            below = below || axes[a][n] - m_dPad <= p[a];
            above = above || axes[a][n] + m_dPad >= p[a];
        }
        // Stays -1 while the corners enclose the point on each axis so far, else names the first
        // axis where they do not, which ends the loop.
        open = below && above ? -1 : a;
    }
    if (open < 0)
        return false;
    // Otherwise outside when one axis's face nodes all lie on one side, most likely the axis the corners
    // leave open.
    for (int step = 0; step < 3; ++step) {
        // Starts at the open axis and wraps round: 1 gives 1, 2, 0. The order affects only how
        // soon a rejection comes, not the result.
        const int a = (open + step) % 3;
        if (layers[a] <= 1)
            continue;
        double low = std::numeric_limits<double>::max(), high = std::numeric_limits<double>::lowest();
        AxisRange(axes[a], range, low, high);
        if (p[a] < low - m_dPad || p[a] > high + m_dPad)
            return true;
    }
    return false;
}

bool CBlockCellLocator::TestsBox(const qint64 range[6]) const
{
    const qint64 di = range[1] - range[0], dj = range[3] - range[2], dk = range[5] - range[4];
    if (di == 1 && dj == 1 && dk == 1)
        return false;
    // The same planar cases LocateInRange settles before it asks for a box; the two lists have to
    // stay in step.
    if ((m_Dims.k == 1 && dk == 0 && di == 1 && dj == 1) || (m_Dims.j == 1 && dj == 0 && di == 1 && dk == 1) ||
        (m_Dims.i == 1 && di == 0 && dj == 1 && dk == 1))
        return false;
    // A range whose longest extent is 1 but that is no cell would split into itself: nothing to find.
    return std::max({di, dj, dk}) > 1;
}

void CBlockCellLocator::SplitRange(const qint64 range[6], qint64 lower[6], qint64 upper[6], bool &hasLower,
                                   bool &hasUpper)
{
    const qint64 di = range[1] - range[0], dj = range[3] - range[2], dk = range[5] - range[4];
    const int axis = dk > di && dk > dj ? 2 : di >= dj ? 0 : 1;
    std::copy(range, range + 6, lower);
    std::copy(range, range + 6, upper);
    const qint64 a = range[2 * axis], b = range[2 * axis + 1];
    // Both halves keep node layer m, since cells lie between layers: 0..5 becomes 0..2 and 2..5,
    // and the cell between 2 and 3 is not lost.
    const qint64 m = (a + b) / 2;
    lower[2 * axis + 1] = m;
    upper[2 * axis] = m;
    // An extent of 1 gives m = a, as with nodes 3 and 4, where the upper half would be the whole
    // range again. TestsBox turns such ranges away before the split, or the recursion would not
    // end.
    hasLower = m > a;
    hasUpper = m < b;
}

qint64 CBlockCellLocator::LocateInRange(double x, double y, double z, qint64 i0, qint64 i1, qint64 j0, qint64 j1,
                                        qint64 k0, qint64 k1) const
{
    const qint64 range[6] = {i0, i1, j0, j1, k0, k1};
    const qint64 first = Node(i0, j0, k0);
    const qint64 di = i1 - i0, dj = j1 - j0, dk = k1 - k0;
    // A quadrilateral by the locator's own test, else in the two coordinates of its plane.
    const auto quad = [&](const qint64 q[4], double u, double v, const double *us, const double *vs) {
        return (m_pTest ? m_pTest->Holds(first, x, y, z) : IsPointInQuad(u, v, q, us, vs)) ? first : kNotFound;
    };
    if (di == 1 && dj == 1 && dk == 1) {
        qint64 corners[8];
        CellCorners(i0, j0, k0, corners);
        return HoldsCell(x, y, z, corners) ? first : kNotFound;
    }
    if (m_Dims.k == 1 && dk == 0 && di == 1 && dj == 1) {
        // Corners run around the quadrilateral here, unlike the order of CellCorners, because
        // IsPointInQuad cuts it from the first to the third.
        const qint64 q[4] = {first, Node(i0 + 1, j0, k0), Node(i0 + 1, j0 + 1, k0), Node(i0, j0 + 1, k0)};
        return quad(q, x, y, m_pX, m_pY);
    }
    if (m_Dims.j == 1 && dj == 0 && di == 1 && dk == 1) {
        const qint64 q[4] = {first, Node(i0 + 1, j0, k0), Node(i0 + 1, j0, k0 + 1), Node(i0, j0, k0 + 1)};
        return quad(q, x, z, m_pX, m_pZ);
    }
    if (m_Dims.i == 1 && di == 0 && dj == 1 && dk == 1) {
        const qint64 q[4] = {first, Node(i0, j0 + 1, k0), Node(i0, j0 + 1, k0 + 1), Node(i0, j0, k0 + 1)};
        return quad(q, y, z, m_pY, m_pZ);
    }
    if (!TestsBox(range) || IsOutsideBox(x, y, z, range))
        return kNotFound;
    qint64 lower[6], upper[6];
    bool hasLower = false, hasUpper = false;
    SplitRange(range, lower, upper, hasLower, hasUpper);
    if (hasLower) {
        // Searching the lower half first settles which cell wins when a point lies on a face
        // shared by both halves.
        const qint64 found = LocateInRange(x, y, z, lower[0], lower[1], lower[2], lower[3], lower[4], lower[5]);
        if (found != kNotFound)
            return found;
    }
    if (hasUpper)
        return LocateInRange(x, y, z, upper[0], upper[1], upper[2], upper[3], upper[4], upper[5]);
    return kNotFound;
}
