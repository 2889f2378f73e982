/*
 * Computes the points of a hollow, possibly tapered tube from two radius pairs and a span. Each
 * part is a band between two rings, and ComputePartPoint turns a ring number into a position along
 * x and a radius, and a point number into an angle. No points are stored here, so a setter that
 * changes a value invalidates everything built from it.
 */
#include "view/drawables/shapes/CCylinderDrawable.h"

#include <cmath>

CCylinderDrawable::CCylinderDrawable(qint64 simulationId, qint64 viewId, qint64 itemId, const QPointF &startRadii,
                                     const QPointF &endRadii, double span)
    : CPhantomDrawable(simulationId, viewId, itemId, 4), m_StartRadii(startRadii), m_EndRadii(endRadii),
      m_dSpan(span)
{
}

void CCylinderDrawable::SetRadii(QPointF &stored, double inner, double outer)
{
    if (stored == QPointF(inner, outer))
        return;
    // Past the fuzzy pair test the components are compared exactly, so a tiny change in one is
    // stored when the other changes noticeably.
    if (stored.x() != inner) {
        stored.setX(inner);
        InvalidateAll();
    }
    if (stored.y() != outer) {
        stored.setY(outer);
        InvalidateAll();
    }
}

void CCylinderDrawable::SetRadii0(double inner, double outer)
{
    SetRadii(m_StartRadii, inner, outer);
}

void CCylinderDrawable::SetRadii1(double inner, double outer)
{
    SetRadii(m_EndRadii, inner, outer);
}

void CCylinderDrawable::SetSpan(double span)
{
    if (span == m_dSpan)
        return;
    m_dSpan = span;
    InvalidateAll();
}

qint64 CCylinderDrawable::GetPointsPerRing(qint64) const
{
    // At detail 0 the 18 points make 17 segments.
    return 18 * (PhantomDetail() + 1);
}

qint64 CCylinderDrawable::GetRingCount(qint64) const
{
    return 2;
}

bool CCylinderDrawable::HasPart(qint64 part) const
{
    switch (part) {
    case 0:
        return true;
    case 1:
        // One end is enough: inner radii of 0 and 2 give a conical inner side.
        return m_StartRadii.x() != 0.0 || m_EndRadii.x() != 0.0;
    case 2:
        return m_StartRadii.x() != m_StartRadii.y();
    case 3:
        return m_EndRadii.x() != m_EndRadii.y();
    default:
        return false;
    }
}

void CCylinderDrawable::ComputePartPoint(DVector3D &point, qint64 m, qint64 n, qint64 part) const
{
    const qint64 count = GetPointsPerRing(part);
    // Points and rings count from 1. With 18 points, m = 1 gives angle 0 and m = 18 gives 17/17 of
    // a turn, which closes the ring.
    const double angle = double(m - 1) / double(count - 1) * 2.0 * M_PI;
    const bool first = n == 1;
    double x = 0.0;
    double r = 0.0;
    switch (part) {
    case 0:
        x = first ? 0.0 : m_dSpan;
        r = first ? m_StartRadii.y() : m_EndRadii.y();
        break;
    case 1:
        x = first ? 0.0 : m_dSpan;
        r = first ? m_StartRadii.x() : m_EndRadii.x();
        break;
    case 2:
        // For an annulus the ring number picks the inner or outer rim, while x stays at one end.
        r = first ? m_StartRadii.x() : m_StartRadii.y();
        break;
    case 3:
        x = m_dSpan;
        r = first ? m_EndRadii.x() : m_EndRadii.y();
        break;
    default:
        point = DVector3D();
        return;
    }
    point = DVector3D::Set(x, r * std::cos(angle), r * std::sin(angle));
}
