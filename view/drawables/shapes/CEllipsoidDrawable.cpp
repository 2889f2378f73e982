/*
 * Computes an ellipsoid's points ring by ring along x, reusing the ellipse's radii and their
 * setters. The inherited span stays out of the formula.
 */
#include "view/drawables/shapes/CEllipsoidDrawable.h"

#include <algorithm>
#include <cmath>

CEllipsoidDrawable::CEllipsoidDrawable(qint64 simulationId, qint64 viewId, qint64 itemId, double radiusA,
                                       double radiusB)
    : CEllipseDrawable(simulationId, viewId, itemId, radiusA, radiusB, 0.0, 1)
{
}

qint64 CEllipsoidDrawable::GetPointsPerRing(qint64) const
{
    return 36 * (PhantomDetail() + 1);
}

qint64 CEllipsoidDrawable::GetRingCount(qint64) const
{
    return 36 * (PhantomDetail() + 1);
}

bool CEllipsoidDrawable::HasPart(qint64 part) const
{
    return part == 0;
}

void CEllipsoidDrawable::ComputePartPoint(DVector3D &point, qint64 m, qint64 n, qint64 part) const
{
    const double a = m_dRadiusA;
    const double g = 2.0 * a * double(n - 1) / double(GetRingCount(part) - 1) - a;
    // At the first and last ring rho is 0, so each pole is a ring of coinciding points. For A = 0
    // the quotient is NaN, and std::max returns its first argument, 0, so the argument order
    // matters.
    const double rho = m_dRadiusB * std::sqrt(std::max(0.0, 1.0 - g * g / (a * a)));
    const double angle = double(m - 1) / double(GetPointsPerRing(part) - 1) * 2.0 * M_PI;
    point = DVector3D::Set(a + g, rho * std::cos(angle), rho * std::sin(angle));
}
