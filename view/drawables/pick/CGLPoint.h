#pragma once

#include "foundation/geometry/IVector3D.h"
#include "view/drawables/pick/CGLItem.h"

// A picked point with its index triple and a value (999999 when made from a
// drawn vertex).
class CGLPoint : public CGLItem
{
public:
    static constexpr qint32 kKind = 1;

    CGLPoint(qint64 ownerId, bool hole, const DVector3D &position, const IVector3D &index, double value)
        : CGLItem(ownerId, kKind, hole), m_Position(position), m_Index(index), m_dValue(value)
    {
    }

    double SplitOffset(qint64 axis, double split) const override;
    bool InScreenBox(const DMatrix4x4 &matrix, const SScreenRect &rect) const override;
    bool HitScreenPoint(const DMatrix4x4 &matrix, const DVector3D &point, double squaredTolerance) const override;

    DVector3D m_Position;
    IVector3D m_Index;
    double m_dValue;
};
