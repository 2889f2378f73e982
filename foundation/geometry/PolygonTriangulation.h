#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QVector>

// Planar polygons given as 3D points in boundary order, the closing edge
// from the last vertex back to the first implied.

// The polygon in 2D coordinates of its plane (z = 0): the first vertex at
// the origin, the first edge along +x, the turn of the first three vertices
// counter-clockwise. The first three vertices define the plane.
QVector<DVector3D> FlattenPolygon(const QVector<DVector3D> &points);

// Convexity of a flattened polygon (x and y only).
bool IsConvexPolygon(const QVector<DVector3D> &points);

// Triangles of a flattened polygon as id triples. Position k of the polygon
// carries ids[k]; missing ids are filled with their positions. Degenerate
// pieces yield fewer triangles.
QVector<qint64> PolygonTriangulate(const QVector<DVector3D> &points, QVector<qint64> ids);
