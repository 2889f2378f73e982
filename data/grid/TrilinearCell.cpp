#include "data/grid/TrilinearCell.h"

#include "data/grid/CHexahedralCell.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxSteps = 15;
constexpr double kStepTolerance = 2.220446049250313e-16;
constexpr double kInsideLimit = 1.000000000000222;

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

    // The shared cell numbers its corners around each face: swap 2 with 3 and 6 with 7.
    const DVector3D ordered[8] = {corners[0], corners[1], corners[3], corners[2],
                                  corners[4], corners[5], corners[7], corners[6]};
    CHexahedralCell cell;
    cell.SetCorners(ordered);

    double xi = 0.0;
    double eta = 0.0;
    double zeta = 0.0;
    for (int step = 0; step < kMaxSteps; ++step) {
        DVector3D d;
        if (!cell.NewtonUpdate(point, xi, eta, zeta, d) || std::isnan(d.x) || std::isnan(d.y) || std::isnan(d.z))
            return false;
        xi += d.x;
        eta += d.y;
        zeta += d.z;
        if (std::fabs(d.x) <= kStepTolerance && std::fabs(d.y) <= kStepTolerance && std::fabs(d.z) <= kStepTolerance)
            break;
    }
    if (std::isnan(xi) || std::isnan(eta) || std::isnan(zeta))
        return false;
    return std::fabs(xi) <= kInsideLimit && std::fabs(eta) <= kInsideLimit && std::fabs(zeta) <= kInsideLimit;
}
