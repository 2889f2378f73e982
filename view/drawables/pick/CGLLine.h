/*
 * Carries a segment's two ends in parallel arrays, so that m_Indices[n] belongs to m_Points[n] and
 * a hit can be traced back to its source.
 */
#pragma once

#include "foundation/geometry/IVector3D.h"
#include "view/drawables/pick/CGLItem.h"

// A picked line segment with the index triples of its ends.
class CGLLine : public CGLItem
{
public:
    // Has to stay a single bit distinct from the other kinds, since box tree nodes OR the kinds
    // together and queries test them with a mask.
    static constexpr qint32 kKind = 2;

    CGLLine(qint64 ownerId, bool hole, const DVector3D &p0, const DVector3D &p1, const IVector3D &i0,
            const IVector3D &i1)
        : CGLItem(ownerId, kKind, hole), m_Points{p0, p1}, m_Indices{i0, i1}
    {
    }

    double SplitOffset(qint64 axis, double split) const override;
    bool InScreenBox(const DMatrix4x4 &matrix, const SScreenRect &rect) const override;
    bool HitScreenPoint(const DMatrix4x4 &matrix, const DVector3D &point, double squaredTolerance) const override;

    DVector3D m_Points[2];
    IVector3D m_Indices[2];
};
