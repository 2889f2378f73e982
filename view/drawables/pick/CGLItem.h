#pragma once

#include "view/drawables/pick/ScreenGeometry2D.h"

#include <QtGlobal>

struct DMatrix4x4;

// A pick primitive of a drawable, in world coordinates: a point (kind 1),
// a line (2) or a triangle (4). A line or triangle is a hole item when any
// of its vertices lies on a hole.
class CGLItem
{
public:
    CGLItem(qint64 ownerId, qint32 kind, bool hole) : m_nOwnerId(ownerId), m_nKind(kind), m_bHole(hole) {}
    virtual ~CGLItem() = default;

    // Its sign tells the side of the split plane; 0 (or NaN) straddles it.
    virtual double SplitOffset(qint64 axis, double split) const = 0;
    virtual bool InScreenBox(const DMatrix4x4 &matrix, const SScreenRect &rect) const = 0;
    virtual bool HitScreenPoint(const DMatrix4x4 &matrix, const DVector3D &point, double squaredTolerance) const = 0;

    qint64 m_nOwnerId;
    qint32 m_nKind;
    bool m_bHole;
};

// The component of a point along axis 0, 1 or 2.
inline double AxisComponent(const DVector3D &point, qint64 axis)
{
    return axis == 0 ? point.x : axis == 1 ? point.y : point.z;
}
