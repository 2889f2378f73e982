#pragma once

#include "foundation/geometry/DVector3D.h"

// Half the length of (b - a) x (c - a).
double TriangleArea(const DVector3D &a, const DVector3D &b, const DVector3D &c);
// TriangleArea(a, b, c) + TriangleArea(a, c, d).
double QuadArea(const DVector3D &a, const DVector3D &b, const DVector3D &c, const DVector3D &d);
// out = unit (b - a) x (c - a); returns the length before normalising.
double TriangleNormal(const DVector3D &a, const DVector3D &b, const DVector3D &c, DVector3D &out);
// out = unit (b - d) x (c - a), the cross product of the diagonals; returns
// the length before normalising.
double QuadNormal(const DVector3D &a, const DVector3D &b, const DVector3D &c, const DVector3D &d,
                  DVector3D &out);
// (p - q) · n: signed distance of p from the plane through q with unit
// normal n, positive on the side n points to.
double PointPlaneDistance(const DVector3D &p, const DVector3D &q, const DVector3D &n);
// Weights of the corners (a, b, c) for p projected onto the triangle's
// plane; true when the projection lies in the triangle. All 0, and false,
// for a triangle without area.
bool PointInTriangle(const DVector3D &p, const DVector3D &a, const DVector3D &b, const DVector3D &c, double w[3]);
// The squared distance from p to the nearest point of the triangle, with
// that point's weights; the largest double for a triangle without area.
double NearestPointOnTriangle(const DVector3D &p, const DVector3D &a, const DVector3D &b, const DVector3D &c,
                              double w[3]);
