#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QVector>

#include <functional>
#include <utility>

// Contour lines over one triangle whose corner values may be DBL_MAX (none).
namespace TriangleContour
{
// The corners of the least and greatest value: a DBL_MAX corner gives way
// to the next one, ties keep the earlier corner.
void ExtremeCorners(const double values[3], int &low, int &high);

// The segment of the level across the triangle: a corner's sign is +1 when
// level - value is zero or positive, else -1; the lone corner r of the
// first pair (0, 1), (1, 2), (2, 0) with equal signs is joined to the other
// two, the crossing on edge a-r being (1 - u) X_a + u X_r with
// u = (level - v_a) / (v_r - v_a). False when all three signs agree.
bool Segment(const DVector3D corners[3], const double values[3], double level, DVector3D &from, DVector3D &to);

// The levels of count contours over the range: count + 1 evenly spaced
// from its low to its high end; none for a count below one.
QVector<double> Levels(qint64 count, const std::pair<double, double> &range);

// The least and greatest corner value met so far and where.
struct SExtremes
{
    double &minValue;
    DVector3D &minPoint;
    double &maxValue;
    DVector3D &maxPoint;
};

// Contours one triangle at the (ascending, not empty) levels: its least and
// greatest corner values extend the extremes (DBL_MAX is none); a triangle
// beyond the levels' span has no segment, else every level within its
// values whose segment crosses it is handed to segment with its index.
void Contour(const DVector3D corners[3], const double values[3], const QVector<double> &levels, SExtremes extremes,
             const std::function<void(int level, const DVector3D &from, const DVector3D &to)> &segment);
} // namespace TriangleContour
