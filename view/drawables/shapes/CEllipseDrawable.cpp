/*
 * Computes the points of an elliptic cylinder's wall and caps from two radii and a span. Both rims
 * are worked out for every point, and the part and ring then select a rim or a cap centre. Changed
 * radii or span invalidate what was built.
 */
#include "view/drawables/shapes/CEllipseDrawable.h"

#include <cmath>

CEllipseDrawable::CEllipseDrawable(qint64 simulationId, qint64 viewId, qint64 itemId, double radiusA,
                                   double radiusB, double span)
    : CEllipseDrawable(simulationId, viewId, itemId, radiusA, radiusB, span, 3)
{
}

CEllipseDrawable::CEllipseDrawable(qint64 simulationId, qint64 viewId, qint64 itemId, double radiusA,
                                   double radiusB, double span, qint64 partCount)
    : CPhantomDrawable(simulationId, viewId, itemId, partCount), m_dRadiusA(radiusA), m_dRadiusB(radiusB),
      m_dSpan(span)
{
}

void CEllipseDrawable::SetRadiusA(double radius)
{
    if (radius == m_dRadiusA)
        return;
    m_dRadiusA = radius;
    InvalidateAll();
}

void CEllipseDrawable::SetRadiusB(double radius)
{
    if (radius == m_dRadiusB)
        return;
    m_dRadiusB = radius;
    InvalidateAll();
}

void CEllipseDrawable::SetSpan(double span)
{
    if (span == m_dSpan)
        return;
    m_dSpan = span;
    InvalidateAll();
}

qint64 CEllipseDrawable::GetPointsPerRing(qint64) const
{
    // Odd for every detail, so the two halves share a middle point and have equal steps.
    return 36 * PhantomDetail() + 37;
}

qint64 CEllipseDrawable::GetRingCount(qint64) const
{
    return 2;
}

bool CEllipseDrawable::HasPart(qint64 part) const
{
    return part <= 2;
}

void CEllipseDrawable::ComputePartPoint(DVector3D &point, qint64 m, qint64 n, qint64 part) const
{
    const double a = m_dRadiusA;
    const qint64 count = GetPointsPerRing(part);
    const qint64 h = (count + 1) / 2;
    double g = 0.0;
    double y = 0.0;
    // Clamped under the root: the ends of the halves sit exactly at g = -A, A.
    const auto half = [&](double gx) { return m_dRadiusB * std::sqrt(std::max(0.0, 1.0 - gx * gx / (a * a))); };
    // With 37 points h is 19. For A = 9, m = 1 gives g = -9, m = 10 gives 0, where y is B, and m =
    // 19 gives 9; the lower half then runs from m = 20 at g = 8 back to -9 at m = 37, closing the
    // ring.
    if (m <= h) {
        g = double(m - 1) * 2.0 * a / double(h - 1) - a;
        y = half(g);
    } else {
        g = a - double(m - h) * 2.0 * a / double(count - h);
        y = -half(g);
    }
    const DVector3D rim0 = DVector3D::Set(a + g, y, 0.0);
    const DVector3D rim1 = DVector3D::Set(a + g, y, m_dSpan);
    switch (part) {
    case 0:
        point = n == 1 ? rim0 : rim1;
        break;
    case 1:
        // The whole first ring falls on the centre, which turns the band into a fan.
        point = n == 1 ? DVector3D::Set(a, 0.0, 0.0) : rim0;
        break;
    case 2:
        point = n == 1 ? DVector3D::Set(a, 0.0, m_dSpan) : rim1;
        break;
    default:
        point = DVector3D();
        break;
    }
}
