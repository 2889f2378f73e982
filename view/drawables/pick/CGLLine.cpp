/*
 * Line geometry for picking: which side of a split plane a segment lies on, and whether its
 * projection meets a rectangle or passes near a point.
 */
#include "view/drawables/pick/CGLLine.h"

double CGLLine::SplitOffset(qint64 axis, double split) const
{
    const double d0 = AxisComponent(m_Points[0], axis) - split;
    const double d1 = AxisComponent(m_Points[1], axis) - split;
    // With the split at 5, ends 2 and 9 give -3 * 4, hence 0 (straddling); ends 7 and 9 give 2.
    return d0 * d1 <= 0.0 ? 0.0 : d0;
}

bool CGLLine::InScreenBox(const DMatrix4x4 &matrix, const SScreenRect &rect) const
{
    return SegmentMeetsRect(rect, ProjectToScreen(matrix, m_Points[0]), ProjectToScreen(matrix, m_Points[1]));
}

bool CGLLine::HitScreenPoint(const DMatrix4x4 &matrix, const DVector3D &point, double squaredTolerance) const
{
    return SegmentWithinDistance2D(point, squaredTolerance, ProjectToScreen(matrix, m_Points[0]),
                                   ProjectToScreen(matrix, m_Points[1]));
}
