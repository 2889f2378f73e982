/*
 * Plane geometry behind screen picking: points are projected by a matrix, then compared in x and y
 * with rectangles, triangles and segments. The tests build on each other, from point in rectangle
 * through segment and quad up to ClassifyBoxInScreenRect, which tells the box tree whether to
 * skip, search or accept a node. Touching a boundary counts as meeting it.
 */
#include "view/drawables/pick/ScreenGeometry2D.h"

#include "foundation/geometry/DMatrix4x4.h"

#include <algorithm>
#include <cmath>

namespace
{
double Squared2D(const DVector3D &a, const DVector3D &b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Whether segment a-b crosses the line u = at within [low, high] of v; u and
// v pick the coordinates.
bool CrossesEdge(double au, double av, double bu, double bv, double at, double low, double high)
{
    if ((bu - at) * (au - at) > 0.0)
        return false;
    // Equal au and bu get this far only when both lie on the line; 0/0 is then NaN and the range
    // test fails. Otherwise, from (0,0) to (10,5) with at = 4, t is 0.4 and v is 2.
    const double t = (at - au) / (bu - au);
    const double v = (1.0 - t) * av + t * bv;
    return low <= v && v <= high;
}
} // namespace

DVector3D ProjectToScreen(const DMatrix4x4 &matrix, const DVector3D &point)
{
    DVector3D p = point;
    matrix.MapPointInPlace(p);
    return p;
}

bool PointInRect2D(const SScreenRect &rect, const DVector3D &point)
{
    // Expects x0 <= x1 and y0 <= y1; with swapped limits no point would pass.
    return rect.x0 <= point.x && point.x <= rect.x1 && rect.y0 <= point.y && point.y <= rect.y1;
}

bool PointInTriangle2D(const DVector3D &point, const DVector3D &a, const DVector3D &b, const DVector3D &c)
{
    const auto zero = [](const DVector3D &from, const DVector3D &to) {
        return to.x - from.x == 0.0 && to.y - from.y == 0.0;
    };
    // An edge of no length has no side to be on, so such a triangle contains nothing.
    if (zero(a, b) || zero(b, c) || zero(c, a))
        return false;
    const auto side = [&point](const DVector3D &from, const DVector3D &to) {
        return (point.x - from.x) * (to.y - from.y) - (point.y - from.y) * (to.x - from.x);
    };
    const double d[3] = {side(a, b), side(b, c), side(c, a)};
    const bool positive = d[0] > 0.0 || d[1] > 0.0 || d[2] > 0.0;
    const bool negative = d[0] < 0.0 || d[1] < 0.0 || d[2] < 0.0;
    // Either winding works, as only mixed signs mean outside. For (0,0), (4,0), (0,4), the point
    // (1,1) gives -4, -8, -4 and is inside; (5,1) gives -4, 8, -20 and is outside.
    return !(positive && negative);
}

bool SegmentMeetsRect(const SScreenRect &rect, const DVector3D &a, const DVector3D &b)
{
    // A segment wholly inside crosses no edge, so the ends are tested first.
    if (PointInRect2D(rect, a) || PointInRect2D(rect, b))
        return true;
    return CrossesEdge(a.x, a.y, b.x, b.y, rect.x0, rect.y0, rect.y1) ||
           CrossesEdge(a.x, a.y, b.x, b.y, rect.x1, rect.y0, rect.y1) ||
           CrossesEdge(a.y, a.x, b.y, b.x, rect.y0, rect.x0, rect.x1) ||
           CrossesEdge(a.y, a.x, b.y, b.x, rect.y1, rect.x0, rect.x1);
}

// The corners must go round the outline, because the quad is cut into the triangles p, q, r and r,
// s, p.
bool QuadMeetsScreenRect(const SScreenRect &rect, const DVector3D &p, const DVector3D &q, const DVector3D &r,
                         const DVector3D &s)
{
    const DVector3D corners[4] = {DVector3D::Set(rect.x0, rect.y0, 0.0), DVector3D::Set(rect.x0, rect.y1, 0.0),
                                  DVector3D::Set(rect.x1, rect.y1, 0.0), DVector3D::Set(rect.x1, rect.y0, 0.0)};
    for (const DVector3D &corner : corners) {
        if (PointInTriangle2D(corner, p, q, r))
            return true;
    }
    for (const DVector3D &corner : corners) {
        if (PointInTriangle2D(corner, r, s, p))
            return true;
    }
    if (PointInRect2D(rect, p) || PointInRect2D(rect, q) || PointInRect2D(rect, r) || PointInRect2D(rect, s))
        return true;
    return SegmentMeetsRect(rect, p, q) || SegmentMeetsRect(rect, q, r) || SegmentMeetsRect(rect, r, s) ||
           SegmentMeetsRect(rect, s, p);
}

// Returns 0 for outside, 1 for partly inside and 2 for wholly inside.
int ClassifyBoxInScreenRect(const DMatrix4x4 &matrix, const SScreenRect &rect, const DVector3D &boxMin,
                            const DVector3D &boxMax)
{
    DVector3D c[8];
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    for (int index = 0; index < 8; ++index) {
        // The bits of the index choose the maximum for x (4), y (2) and z (1): corner 5 has
        // maximum x, minimum y and maximum z.
        c[index] = ProjectToScreen(matrix, DVector3D::Set(index & 4 ? boxMax.x : boxMin.x,
                                                          index & 2 ? boxMax.y : boxMin.y,
                                                          index & 1 ? boxMax.z : boxMin.z));
        minX = index ? std::min(minX, c[index].x) : c[index].x;
        maxX = index ? std::max(maxX, c[index].x) : c[index].x;
        minY = index ? std::min(minY, c[index].y) : c[index].y;
        maxY = index ? std::max(maxY, c[index].y) : c[index].y;
    }
    if (minX > rect.x1 || maxX < rect.x0 || minY > rect.y1 || maxY < rect.y0)
        return 0;
    if (minX >= rect.x0 && maxX <= rect.x1 && minY >= rect.y0 && maxY <= rect.y1)
        return 2;
    // Neighbours in each row differ in one bit, which keeps the corners in order round the face;
    // 0, 1, 2, 3 would cross over itself.
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 4, 6, 2},
                                    {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 6, 7, 3}};
    for (const auto &face : faces) {
        if (QuadMeetsScreenRect(rect, c[face[0]], c[face[1]], c[face[2]], c[face[3]]))
            return 1;
    }
    // The bounds may overlap while the slanted outline of the box still misses the rectangle.
    return 0;
}

bool SegmentWithinDistance2D(const DVector3D &point, double squaredTolerance, const DVector3D &a,
                             const DVector3D &b)
{
    const DVector3D ab = b - a;
    const double lengthSquared = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
    // Ends that coincide would make the division below 0/0, so the segment is treated as a point.
    if (lengthSquared == 0.0)
        return Squared2D(point, a) <= squaredTolerance;
    const DVector3D ap = point - a;
    // Clamping keeps the compared point on the segment instead of its extension.
    const double t = std::clamp((ap.x * ab.x + ap.y * ab.y + ap.z * ab.z) / lengthSquared, 0.0, 1.0);
    return Squared2D(point, a + ab * t) <= squaredTolerance;
}
