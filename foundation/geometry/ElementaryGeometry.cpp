#include "foundation/geometry/ElementaryGeometry.h"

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
    out = b.Sub(a).Cross(c.Sub(a));
    return out.NormalizeInPlace();
}

double QuadNormal(const DVector3D &a, const DVector3D &b, const DVector3D &c, const DVector3D &d,
                  DVector3D &out)
{
    out = b.Sub(d).Cross(c.Sub(a));
    return out.NormalizeInPlace();
}

double PointPlaneDistance(const DVector3D &p, const DVector3D &q, const DVector3D &n)
{
    return p.Sub(q).Dot(n);
}
