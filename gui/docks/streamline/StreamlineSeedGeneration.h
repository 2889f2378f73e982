#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QVector>

#include <utility>

// The points each seeding method of the streamline dock makes, in the order
// they become seeds, and the shapes its previews outline.
namespace StreamlineSeeding
{
// n points from start to end, both included; any n up to 2 gives the two ends.
QVector<DVector3D> Segment(const DVector3D &start, const DVector3D &end, qint64 count);

// The in-plane axes u and v = n × u of a unit normal; false for a zero normal.
bool TubeAxes(const DVector3D &unitNormal, DVector3D &u, DVector3D &v);
// The centre, then rings i = 1 … subTubes of radius R·i / subTubes, each of
// perTube points from u towards v; only the centre when either count is not
// positive, nothing for a zero normal.
QVector<DVector3D> Tube(const DVector3D &normal, const DVector3D &centre, double radius, qint64 subTubes,
                        qint64 perTube);
// 360 points of the circle of the radius about the centre; nothing for a zero normal.
QVector<DVector3D> TubeOutline(const DVector3D &normal, const DVector3D &centre, double radius);

// Rows over N and columns over M, each spacing the range divided by the
// count (the end values are not reached), at the constant on plane 0 "XY",
// 1 "XZ" or 2 "YZ"; another plane gives nothing.
QVector<DVector3D> Rectangle(int plane, double mStart, double mEnd, double nStart, double nEnd, double constant,
                             qint64 rows, qint64 columns);
// The point (m, n) at the constant on the plane.
DVector3D PlanePoint(int plane, double m, double n, double constant);
// Corners (M max, N min), (M max, N max), (M min, N max), (M min, N min).
QVector<DVector3D> RectangleOutline(int plane, double mMin, double mMax, double nMin, double nMax, double constant);
// The default start and end within an extent: a quarter of |min| + |max| in from each end.
std::pair<double, double> DefaultRange(double minimum, double maximum);
double DefaultConstant(double minimum, double maximum);

// 1-based node indices 1, 1 + inc, … up to and including the last node, each once.
QVector<qint64> PlanePositions(qint64 nodes, qint64 increment);

// rows × columns points over the box's in-plane extents at the value along
// the normal axis 0 X, 1 Y, 2 Z, both ends included, rows outer.
QVector<DVector3D> SurfaceGrid(int normalAxis, double value, const DVector3D &minimum, const DVector3D &maximum,
                               qint64 rows, qint64 columns);
} // namespace StreamlineSeeding
