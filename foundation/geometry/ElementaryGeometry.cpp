/*
 * Computes areas, normals and point-to-triangle relations from dot and cross products. The normal
 * functions return the unnormalised length, so one call yields both direction and size.
 * NearestPointOnTriangle starts from the weights PointInTriangle leaves behind, even when that
 * returns false.
 */
#include "foundation/geometry/ElementaryGeometry.h"

#include <QtGlobal>

#include <cfloat>
#include <cmath>

double TriangleArea(const DVector3D &a, const DVector3D &b, const DVector3D &c)
{
    return 0.5 * b.Sub(a).Cross(c.Sub(a)).Length();
}

double QuadArea(const DVector3D &a, const DVector3D &b, const DVector3D &c, const DVector3D &d)
{
    return TriangleArea(a, b, c) + TriangleArea(a, c, d);
}

double TriangleNormal(const DVector3D &a, const DVector3D &b, const DVector3D &c, DVector3D &out)
{
    // The returned length is twice the triangle's area; it is 0, with out the zero vector, when
    // the corners are collinear.
    out = b.Sub(a).Cross(c.Sub(a));
    return out.NormalizeInPlace();
}

double QuadNormal(const DVector3D &a, const DVector3D &b, const DVector3D &c, const DVector3D &d,
                  DVector3D &out)
{
    // For a unit square the diagonals' cross product has length 2, twice the area.
    out = b.Sub(d).Cross(c.Sub(a));
    return out.NormalizeInPlace();
}

double PointPlaneDistance(const DVector3D &p, const DVector3D &q, const DVector3D &n)
{
    return p.Sub(q).Dot(n);
}

bool PointInTriangle(const DVector3D &p, const DVector3D &a, const DVector3D &b, const DVector3D &c, double w[3])
{
    const DVector3D u = b - a;
    const DVector3D v = c - a;
    const DVector3D x = p - a;
    const double uu = u.Dot(u);
    const double vv = v.Dot(v);
    const double uv = u.Dot(v);
    // The square of twice the area, so the limit below rejects triangles smaller than about 5e-7.
    const double d = uu * vv - uv * uv;
    w[0] = w[1] = w[2] = 0.0;
    if (std::abs(d) < 1e-12)
        return false;
    // With a = (0, 0, 0), b = (2, 0, 0), c = (0, 2, 0) and p = (1, 0.5, 3), the weights are 0.25,
    // 0.5, 0.25; the height 3 drops out.
    w[1] = (x.Dot(u) * vv - x.Dot(v) * uv) / d;
    w[2] = (uu * x.Dot(v) - x.Dot(u) * uv) / d;
    w[0] = 1.0 - w[1] - w[2];
    for (double weight : {w[0], w[1], w[2]})
        if (weight < -1e-6 || weight > 1.000001)
            return false;
    return true;
}

double NearestPointOnTriangle(const DVector3D &p, const DVector3D &a, const DVector3D &b, const DVector3D &c,
                              double w[3])
{
    if (!PointInTriangle(p, a, b, c, w)) {
        // Computed weights sum to 1, so three zeros can only mean the triangle was rejected.
        if (w[0] == 0.0 && w[1] == 0.0 && w[2] == 0.0)
            return DBL_MAX;
        for (int k = 0; k < 3; ++k) {
            if (w[k] >= 0.0)
                continue;
            w[k] = 0.0;
            const int first = k == 0 ? 1 : 0;
            const int second = k == 2 ? 1 : 2;
            const double sum = w[first] + w[second];
            w[first] = sum > 0.0 ? qBound(0.0, w[first] / sum, 1.0) : 0.5;
            w[second] = 1.0 - w[first];
            break;
        }
    }
    const DVector3D d = p - (a * w[0] + b * w[1] + c * w[2]);
    return d.Dot(d);
}
