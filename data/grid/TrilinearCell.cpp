#include "data/grid/TrilinearCell.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxSteps = 15;
constexpr double kStepTolerance = 2.220446049250313e-16;
constexpr double kInsideLimit = 1.000000000000222;

double Determinant(const DVector3D &a, const DVector3D &b, const DVector3D &c)
{
    return a.Dot(b.Cross(c));
}

} // namespace

bool TrilinearCellContains(const DVector3D corners[8], const DVector3D &point)
{
    // The cell lies within the box of its corners: a point outside the box,
    // widened by far more than the tolerance of the local test, is not in it.
    DVector3D lo = corners[0];
    DVector3D hi = corners[0];
    for (int c = 1; c < 8; ++c) {
        lo = DVector3D{std::min(lo.x, corners[c].x), std::min(lo.y, corners[c].y), std::min(lo.z, corners[c].z)};
        hi = DVector3D{std::max(hi.x, corners[c].x), std::max(hi.y, corners[c].y), std::max(hi.z, corners[c].z)};
    }
    const double pad = 1e-9 * std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
    if (point.x < lo.x - pad || point.x > hi.x + pad || point.y < lo.y - pad || point.y > hi.y + pad ||
        point.z < lo.z - pad || point.z > hi.z + pad)
        return false;

    const DVector3D *x = corners;
    // X(xi, eta, zeta) - point = a0 + a1 xi + a2 eta + a3 zeta + a4 xi eta
    //                            + a5 xi zeta + a6 eta zeta + a7 xi eta zeta
    const DVector3D a0 = (x[0] + x[1] + x[2] + x[3] + x[4] + x[5] + x[6] + x[7]) * 0.125 - point;
    const DVector3D a1 = (-x[0] + x[1] - x[2] + x[3] - x[4] + x[5] - x[6] + x[7]) * 0.125;
    const DVector3D a2 = (-x[0] - x[1] + x[2] + x[3] - x[4] - x[5] + x[6] + x[7]) * 0.125;
    const DVector3D a3 = (-x[0] - x[1] - x[2] - x[3] + x[4] + x[5] + x[6] + x[7]) * 0.125;
    const DVector3D a4 = (x[0] - x[1] - x[2] + x[3] + x[4] - x[5] - x[6] + x[7]) * 0.125;
    const DVector3D a5 = (x[0] - x[1] + x[2] - x[3] - x[4] + x[5] - x[6] + x[7]) * 0.125;
    const DVector3D a6 = (x[0] + x[1] - x[2] - x[3] - x[4] - x[5] + x[6] + x[7]) * 0.125;
    const DVector3D a7 = (-x[0] + x[1] + x[2] - x[3] + x[4] - x[5] - x[6] + x[7]) * 0.125;

    double xi = 0.0;
    double eta = 0.0;
    double zeta = 0.0;
    for (int step = 0; step < kMaxSteps; ++step) {
        const DVector3D f = a0 + a1 * xi + a2 * eta + a3 * zeta + a4 * (xi * eta) + a5 * (xi * zeta) +
                            a6 * (eta * zeta) + a7 * (xi * eta * zeta);
        const DVector3D dXi = a1 + a4 * eta + a5 * zeta + a7 * (eta * zeta);
        const DVector3D dEta = a2 + a4 * xi + a6 * zeta + a7 * (xi * zeta);
        const DVector3D dZeta = a3 + a5 * xi + a6 * eta + a7 * (xi * eta);
        // J d = -f by Cramer's rule; the columns of J are dXi, dEta, dZeta.
        const DVector3D rhs = -f;
        const double det = Determinant(dXi, dEta, dZeta);
        const double d0 = Determinant(rhs, dEta, dZeta) / det;
        const double d1 = Determinant(dXi, rhs, dZeta) / det;
        const double d2 = Determinant(dXi, dEta, rhs) / det;
        if (std::isnan(d0) || std::isnan(d1) || std::isnan(d2))
            return false;
        xi += d0;
        eta += d1;
        zeta += d2;
        if (std::fabs(d0) <= kStepTolerance && std::fabs(d1) <= kStepTolerance && std::fabs(d2) <= kStepTolerance)
            break;
    }
    if (std::isnan(xi) || std::isnan(eta) || std::isnan(zeta))
        return false;
    return std::fabs(xi) <= kInsideLimit && std::fabs(eta) <= kInsideLimit && std::fabs(zeta) <= kInsideLimit;
}
