#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QPointF>

struct DMatrix4x4;

// Tests in the view plane: points are mapped by a matrix without perspective
// division and only x and y take part. Rectangles are given by their minimum
// (x0, y0) and maximum (x1, y1) corners; every comparison includes the bounds.
struct SScreenRect
{
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;

    static SScreenRect FromCorners(const QPointF &minimum, const QPointF &maximum)
    {
        return SScreenRect{minimum.x(), minimum.y(), maximum.x(), maximum.y()};
    }
};

DVector3D ProjectToScreen(const DMatrix4x4 &matrix, const DVector3D &point);
bool PointInRect2D(const SScreenRect &rect, const DVector3D &point);
// Points on an edge count as inside; a triangle with a zero-length edge
// contains nothing.
bool PointInTriangle2D(const DVector3D &point, const DVector3D &a, const DVector3D &b, const DVector3D &c);
bool SegmentMeetsRect(const SScreenRect &rect, const DVector3D &a, const DVector3D &b);
bool QuadMeetsScreenRect(const SScreenRect &rect, const DVector3D &p, const DVector3D &q, const DVector3D &r,
                         const DVector3D &s);
// 0 outside, 1 partly inside, 2 entirely inside.
int ClassifyBoxInScreenRect(const DMatrix4x4 &matrix, const SScreenRect &rect, const DVector3D &boxMin,
                            const DVector3D &boxMax);
// Whether the nearest point of segment a-b (parameter taken in three
// dimensions) lies within the squared tolerance of the point in x and y.
bool SegmentWithinDistance2D(const DVector3D &point, double squaredTolerance, const DVector3D &a,
                             const DVector3D &b);
