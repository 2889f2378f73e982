/*
 * Shared helpers for drawables placed directly in world space: they answer picks with a position
 * but no variable or value, and grow a bounding box by transformed points.
 */
#include "view/drawables/WorldDrawableHelpers.h"

#include "view/drawables/pick/CGLLine.h"
#include "view/drawables/pick/CGLPoint.h"
#include "view/drawables/pick/CGLTriangle.h"

#include <algorithm>
#include <cfloat>

void DescribeWorldPick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                       double &value, QString &valueText)
{
    // The incoming position doubles as the fallback, so it survives when the primitive is of no
    // known kind.
    position = PickedPosition(primitive, position);
    index = IVector3D::Set(0, 0, 0);
    variable.clear();
    valueText.clear();
    value = DBL_MAX;
}

// Resets the read-out before looking at the primitive, so a null return still leaves no stale text
// or value; position is then unchanged. The caller fills in the rest only for a point.
const CGLPoint *BeginPointPick(const CGLItem *primitive, DVector3D &position, QString &variable, double &value,
                               QString &valueText)
{
    variable.clear();
    valueText.clear();
    value = DBL_MAX;
    const auto *point = dynamic_cast<const CGLPoint *>(primitive);
    if (point)
        position = point->m_Position;
    return point;
}

DVector3D PickedPosition(const CGLItem *primitive, const DVector3D &fallback)
{
    // A null primitive fails each cast and ends at the fallback.
    if (const auto *point = dynamic_cast<const CGLPoint *>(primitive))
        return point->m_Position;
    if (const auto *line = dynamic_cast<const CGLLine *>(primitive))
        return line->m_Points[0];
    if (const auto *triangle = dynamic_cast<const CGLTriangle *>(primitive))
        return triangle->m_Corners[0];
    return fallback;
}

void ExtendByMappedPoints(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix,
                          const QVector<DVector3D> &points)
{
    for (const DVector3D &point : points)
        ExtendByMappedPoint(minimum, maximum, matrix, point);
}

void ExtendByMappedPoint(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix, const DVector3D &point)
{
    // The mapping runs in single precision, so large coordinates are rounded: 16777217 becomes
    // 16777216.
    const QVector3D p = matrix.map(QVector3D(float(point.x), float(point.y), float(point.z)));
    // Both corners are extended independently, so a box starting at DBL_MAX and -DBL_MAX collapses
    // onto its first point.
    minimum = DVector3D::Set(std::min(minimum.x, double(p.x())), std::min(minimum.y, double(p.y())),
                             std::min(minimum.z, double(p.z())));
    maximum = DVector3D::Set(std::max(maximum.x, double(p.x())), std::max(maximum.y, double(p.y())),
                             std::max(maximum.z, double(p.z())));
}
