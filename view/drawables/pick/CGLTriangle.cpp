/*
 * Triangle geometry for picking: the side of a split plane, overlap with a screen rectangle and
 * closeness to a screen point, each worked out from the three corners.
 */
#include "view/drawables/pick/CGLTriangle.h"

double CGLTriangle::SplitOffset(qint64 axis, double split) const
{
    const double d0 = AxisComponent(m_Corners[0], axis) - split;
    const double d1 = AxisComponent(m_Corners[1], axis) - split;
    const double d2 = AxisComponent(m_Corners[2], axis) - split;
    // The comparisons are strict, so a triangle with even one corner on the plane counts as
    // straddling.
    if ((d0 < 0.0 && d1 < 0.0 && d2 < 0.0) || (d0 > 0.0 && d1 > 0.0 && d2 > 0.0))
        return d0;
    return 0.0;
}

bool CGLTriangle::InScreenBox(const DMatrix4x4 &matrix, const SScreenRect &rect) const
{
    const DVector3D a = ProjectToScreen(matrix, m_Corners[0]);
    const DVector3D b = ProjectToScreen(matrix, m_Corners[1]);
    const DVector3D c = ProjectToScreen(matrix, m_Corners[2]);
    const DVector3D corners[4] = {DVector3D::Set(rect.x0, rect.y0, 0.0), DVector3D::Set(rect.x0, rect.y1, 0.0),
                                  DVector3D::Set(rect.x1, rect.y1, 0.0), DVector3D::Set(rect.x1, rect.y0, 0.0)};
    // Catches a rectangle lying wholly inside the triangle, where no triangle edge meets it; the
    // edge tests below cover the remaining overlaps.
    for (const DVector3D &corner : corners) {
        if (PointInTriangle2D(corner, a, b, c))
            return true;
    }
    return SegmentMeetsRect(rect, a, b) || SegmentMeetsRect(rect, b, c) || SegmentMeetsRect(rect, c, a);
}

bool CGLTriangle::HitScreenPoint(const DMatrix4x4 &matrix, const DVector3D &point, double squaredTolerance) const
{
    const DVector3D p[3] = {ProjectToScreen(matrix, m_Corners[0]), ProjectToScreen(matrix, m_Corners[1]),
                            ProjectToScreen(matrix, m_Corners[2])};
    if (PointInTriangle2D(point, p[0], p[1], p[2]))
        return true;
    // Outside the face, a corner or edge within tolerance still counts. This also keeps triangles
    // pickable that project with two corners on one spot, which PointInTriangle2D rejects.
    for (const DVector3D &corner : p) {
        const double dx = corner.x - point.x;
        const double dy = corner.y - point.y;
        if (dx * dx + dy * dy <= squaredTolerance)
            return true;
    }
    return SegmentWithinDistance2D(point, squaredTolerance, p[0], p[1]) ||
           SegmentWithinDistance2D(point, squaredTolerance, p[1], p[2]) ||
           SegmentWithinDistance2D(point, squaredTolerance, p[2], p[0]);
}
