/*
 * Computes seed points for segments, tubes, rectangles and surface grids, along with outlines and
 * default values. The functions keep no state and depend only on their arguments. Tubes get two
 * axes across their normal from TubeAxes and place points on rings around the centre, while
 * rectangles work in two plane coordinates that PlanePoint turns into space. Ring and rectangle
 * coordinates are rounded to single precision, but segments and surface grids stay in double.
 */
#include "gui/docks/streamline/StreamlineSeedGeneration.h"

#include <cmath>

namespace StreamlineSeeding
{
namespace
{
DVector3D Unit(const DVector3D &v)
{
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector stays zero instead of being divided by its length, and TubeAxes then refuses
    // it.
    return length > 0.0 ? DVector3D::Set(v.x / length, v.y / length, v.z / length) : DVector3D::Set(0, 0, 0);
}

double Component(const DVector3D &v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// c + r (u cos a + v sin a) in single precision.
DVector3D RingPoint(const DVector3D &c, const DVector3D &u, const DVector3D &v, float r, float a)
{
    const float cosA = std::cos(a);
    const float sinA = std::sin(a);
    const float x = float(c.x) + r * (float(u.x) * cosA + float(v.x) * sinA);
    const float y = float(c.y) + r * (float(u.y) * cosA + float(v.y) * sinA);
    const float z = float(c.z) + r * (float(u.z) * cosA + float(v.z) * sinA);
    return DVector3D::Set(x, y, z);
}
} // namespace

// Both ends are always included, so a count below 2 still gives two points. A count of 5 from 0 to
// 8 steps by 2 and gives 0, 2, 4, 6, 8.
QVector<DVector3D> Segment(const DVector3D &start, const DVector3D &end, qint64 count)
{
    QVector<DVector3D> points{start};
    if (count > 2) {
        const double divisor = double(count - 1);
        const DVector3D d =
            DVector3D::Set((end.x - start.x) / divisor, (end.y - start.y) / divisor, (end.z - start.z) / divisor);
        for (qint64 i = 1; i <= count - 2; ++i)
            points.append(DVector3D::Set(start.x + double(i) * d.x, start.y + double(i) * d.y,
                                         start.z + double(i) * d.z));
    }
    // The end is appended as given, free of rounding from the steps.
    points.append(end);
    return points;
}

// Finds two axes at right angles to n and to each other, of unit length when n is. For n = (0, 0,
// 1) they are u = (1, 0, 0) and v = (0, 1, 0). A zero n returns false and leaves u and v
// unwritten.
bool TubeAxes(const DVector3D &n, DVector3D &u, DVector3D &v)
{
    if (n.x == 0.0 && n.y == 0.0 && n.z == 0.0)
        return false;
    // Drops the smaller of x and y from the length, so l cannot be zero for a nonzero n.
    if (std::abs(n.y) > std::abs(n.x)) {
        const double l = std::sqrt(n.y * n.y + n.z * n.z);
        u = DVector3D::Set(0.0, n.z / l, -n.y / l);
    } else {
        const double l = std::sqrt(n.x * n.x + n.z * n.z);
        u = DVector3D::Set(n.z / l, 0.0, -n.x / l);
    }
    v = DVector3D::Set(n.y * u.z - n.z * u.y, n.z * u.x - n.x * u.z, n.x * u.y - n.y * u.x);
    return true;
}

// Gives the centre and then evenly spaced rings out to the radius: radius 2 with 2 rings of 4
// points makes rings at 1 and 2, 9 points in all. A zero normal gives no points; a ring or point
// count of zero or less gives the centre alone.
QVector<DVector3D> Tube(const DVector3D &normal, const DVector3D &centre, double radius, qint64 subTubes,
                        qint64 perTube)
{
    DVector3D u;
    DVector3D v;
    if (!TubeAxes(Unit(normal), u, v))
        return {};
    QVector<DVector3D> points{centre};
    if (subTubes <= 0 || perTube <= 0)
        return points;
    for (qint64 i = 1; i <= subTubes; ++i) {
        const float r = float(radius * double(i) / double(subTubes));
        // Stops one step short of the full turn, which would repeat the ring's first point.
        for (qint64 j = 0; j < perTube; ++j)
            points.append(RingPoint(centre, u, v, r, float(2.0 * M_PI * double(j) / double(perTube))));
    }
    return points;
}

QVector<DVector3D> TubeOutline(const DVector3D &normal, const DVector3D &centre, double radius)
{
    DVector3D u;
    DVector3D v;
    if (!TubeAxes(Unit(normal), u, v))
        return {};
    QVector<DVector3D> points;
    // One point per degree; the first is not repeated, so the outline is left open.
    for (int i = 0; i < 360; ++i)
        points.append(RingPoint(centre, u, v, float(radius), float(double(i) * M_PI / 180.0)));
    return points;
}

// Plane 0 fixes z, 1 fixes y and any other value fixes x. SurfaceGrid numbers its axis the other
// way round, with 0 for x, so the two must not be swapped.
DVector3D PlanePoint(int plane, double m, double n, double constant)
{
    switch (plane) {
    case 0:
        return DVector3D::Set(m, n, constant);
    case 1:
        return DVector3D::Set(m, constant, n);
    default:
        return DVector3D::Set(constant, m, n);
    }
}

QVector<DVector3D> Rectangle(int plane, double mStart, double mEnd, double nStart, double nEnd, double constant,
                             qint64 rows, qint64 columns)
{
    QVector<DVector3D> points;
    if (plane < 0 || plane > 2 || rows <= 0 || columns <= 0)
        return points;
    for (qint64 i = 0; i < rows; ++i) {
        const float n = float(nStart) + float(double(i) * (nEnd - nStart) / double(rows));
        for (qint64 j = 0; j < columns; ++j) {
            const float m = float(mStart) + float(double(j) * (mEnd - mStart) / double(columns));
            points.append(PlanePoint(plane, m, n, float(constant)));
        }
    }
    return points;
}

QVector<DVector3D> RectangleOutline(int plane, double mMin, double mMax, double nMin, double nMax, double constant)
{
    if (plane < 0 || plane > 2)
        return {};
    // The corners go round the edge in order, so joining neighbours draws no diagonal.
    return {PlanePoint(plane, mMax, nMin, constant), PlanePoint(plane, mMax, nMax, constant),
            PlanePoint(plane, mMin, nMax, constant), PlanePoint(plane, mMin, nMin, constant)};
}

std::pair<double, double> DefaultRange(double minimum, double maximum)
{
    const double w = std::abs(minimum) + std::abs(maximum);
    return {minimum + w * 0.25, maximum - w * 0.25};
}

double DefaultConstant(double minimum, double maximum)
{
    return minimum + (std::abs(minimum) + std::abs(maximum)) * 0.5;
}

// Positions count from 1 and are held to the last node: 9 nodes by 3 give 1, 4, 7, 9, while 8
// nodes by 3 end at 7.
QVector<qint64> PlanePositions(qint64 nodes, qint64 increment)
{
    QVector<qint64> positions;
    if (nodes < 1 || increment < 1)
        return positions;
    for (qint64 k = 0; k <= nodes / increment; ++k) {
        const qint64 index = std::min(1 + k * increment, nodes);
        // Holding to the last node can repeat it: 5 nodes by 1 reach 5 twice, and the second is
        // dropped.
        if (positions.isEmpty() || positions.last() != index)
            positions.append(index);
    }
    return positions;
}

// Unlike Rectangle, this includes both edges: 3 columns from 0 to 10 lie at 0, 5 and 10. Counts
// below 1 are raised to 1, and a single row or column lies at the minimum.
QVector<DVector3D> SurfaceGrid(int normalAxis, double value, const DVector3D &minimum, const DVector3D &maximum,
                               qint64 rows, qint64 columns)
{
    rows = std::max<qint64>(rows, 1);
    columns = std::max<qint64>(columns, 1);
    // The two axes other than the normal, in x, y, z order: a normal of 1 leaves x for columns and
    // z for rows.
    const int axisA = normalAxis == 0 ? 1 : 0;
    const int axisB = normalAxis == 2 ? 1 : 2;
    const double minA = Component(minimum, axisA);
    const double minB = Component(minimum, axisB);
    const double stepA = columns > 1 ? (Component(maximum, axisA) - minA) / double(columns - 1) : 0.0;
    const double stepB = rows > 1 ? (Component(maximum, axisB) - minB) / double(rows - 1) : 0.0;
    QVector<DVector3D> points;
    for (qint64 r = 0; r < rows; ++r) {
        for (qint64 q = 0; q < columns; ++q) {
            const double a = minA + double(q) * stepA;
            const double b = minB + double(r) * stepB;
            points.append(normalAxis == 0   ? DVector3D::Set(value, a, b)
                          : normalAxis == 1 ? DVector3D::Set(a, value, b)
                                            : DVector3D::Set(a, b, value));
        }
    }
    return points;
}
} // namespace StreamlineSeeding
