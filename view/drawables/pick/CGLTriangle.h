/*
 * Carries a triangle's three corners and their index triples in parallel arrays, filled in the
 * same order by the constructor.
 */
#pragma once

#include "foundation/geometry/IVector3D.h"
#include "view/drawables/pick/CGLItem.h"

// A picked triangle with the index triples of its corners.
class CGLTriangle : public CGLItem
{
public:
    // A bit of its own beside 1 for points and 2 for lines, so a mask of 6 selects lines and
    // triangles.
    static constexpr qint32 kKind = 4;

    CGLTriangle(qint64 ownerId, bool hole, const DVector3D (&corners)[3], const IVector3D (&indices)[3])
        : CGLItem(ownerId, kKind, hole), m_Corners{corners[0], corners[1], corners[2]},
          m_Indices{indices[0], indices[1], indices[2]}
    {
    }

    double SplitOffset(qint64 axis, double split) const override;
    bool InScreenBox(const DMatrix4x4 &matrix, const SScreenRect &rect) const override;
    bool HitScreenPoint(const DMatrix4x4 &matrix, const DVector3D &point, double squaredTolerance) const override;

    DVector3D m_Corners[3];
    IVector3D m_Indices[3];
};
