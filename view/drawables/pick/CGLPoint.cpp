/*
 * Point geometry for picking, where the signed distance to the split plane alone decides the side
 * and hits are measured in the view plane.
 */
#include "view/drawables/pick/CGLPoint.h"

double CGLPoint::SplitOffset(qint64 axis, double split) const
{
    return AxisComponent(m_Position, axis) - split;
}

bool CGLPoint::InScreenBox(const DMatrix4x4 &matrix, const SScreenRect &rect) const
{
    return PointInRect2D(rect, ProjectToScreen(matrix, m_Position));
}

bool CGLPoint::HitScreenPoint(const DMatrix4x4 &matrix, const DVector3D &point, double squaredTolerance) const
{
    const DVector3D p = ProjectToScreen(matrix, m_Position);
    const double dx = p.x - point.x;
    const double dy = p.y - point.y;
    // Compared squared, without a root: a tolerance of 3 is passed as 9.
    return dx * dx + dy * dy <= squaredTolerance;
}
