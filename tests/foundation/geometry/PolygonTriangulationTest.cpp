/*
 * Checks the splitting of polygons into triangles, the convexity test and the flattening of a
 * planar polygon into its own x-y coordinates. Small polygons are compared with exact index lists,
 * which also fixes the order of the triangles. Large and degenerate ones are checked by properties
 * instead: the number of triangles, their corners and the total area.
 */
#include "foundation/geometry/PolygonTriangulation.h"

#include "foundation/geometry/ElementaryGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QVector<DVector3D> Polygon2D(std::initializer_list<std::pair<double, double>> xy)
{
    QVector<DVector3D> points;
    for (const auto &p : xy)
        points.append(DVector3D::Set(p.first, p.second, 0.0));
    return points;
}

// Half the absolute sum of the cross products of successive corners, so the turning direction does
// not matter: the unit square sums to 2 or -2 and gives 1. z is ignored, and the modulo closes the
// outline from the last point to the first.
double ShoelaceArea(const QVector<DVector3D> &p)
{
    double twice = 0.0;
    for (int i = 0; i < p.size(); ++i) {
        const DVector3D &a = p[i];
        const DVector3D &b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2.0;
}

// n points on a circle of radius 1, every notch-th pulled in to the radius
// inner (a nearly convex or star-shaped polygon), clockwise when asked.
QVector<DVector3D> Ring(int n, int notch, double inner, bool clockwise)
{
    QVector<DVector3D> points;
    for (int i = 0; i < n; ++i) {
        const double angle = 2.0 * M_PI * i / n * (clockwise ? -1.0 : 1.0);
        // Testing notch > 0 first keeps the modulo from dividing by zero for a ring without
        // notches. With notch 2 every other point is pulled in, so 400 points give a star of 200
        // tips.
        const double radius = notch > 0 && i % notch == 0 ? inner : 1.0;
        points.append(DVector3D::Set(radius * std::cos(angle), radius * std::sin(angle), 0.0));
    }
    return points;
}

const QVector<DVector3D> Square = Polygon2D({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
const QVector<DVector3D> LHexagon = Polygon2D({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});

// triangles is a flat list of three ids per triangle. ids[i] stands for polygon point i; where ids
// is too short the index itself is used, and surplus ids are ignored. With ids {10, 11} the
// triangle 3, 0, 1 of the square becomes 3, 10, 11.
struct TriangulationCase {
    const char *name;
    QVector<DVector3D> polygon;
    QVector<qint64> ids;
    QVector<qint64> triangles;
};

TEST(PolygonTriangulate, SplitsAsDescribed)
{
    // The lists depend on the order of cutting, which starts at the leftmost point. In the L the
    // triangle 5, 0, 1 would contain point 3 at (1, 1), so the polygon is split along 0-3, and the
    // triangles of 0, 1, 2, 3 come before those of 0, 3, 4, 5. Triangles with coincident corners
    // are left out, so a list can hold fewer than n - 2 triangles.
    const TriangulationCase cases[] = {
        {"unit square", Square, {}, {3, 0, 1, 1, 2, 3}},
        {"L-shaped hexagon", LHexagon, {}, {3, 0, 1, 1, 2, 3, 5, 0, 3, 3, 4, 5}},
        // the two leftmost vertices share x: the lower one is cut first
        {"pentagon with tied leftmost vertices", Polygon2D({{0, 1}, {0, 0}, {2, 0}, {3, 1}, {2, 2}}), {},
         {0, 1, 2, 4, 0, 2, 2, 3, 4}},
        {"triangle with coincident vertices", Polygon2D({{0, 0}, {1, 0}, {1, 0}}), {}, {}},
        {"quadrilateral with coincident vertices", Polygon2D({{0, 0}, {1, 0}, {1, 0}, {0, 1}}), {}, {2, 3, 0}},
        {"two vertices", Polygon2D({{0, 0}, {1, 0}}), {}, {}},
        {"empty", {}, {}, {}},
        {"ids shorter than the polygon", Square, {10, 11}, {3, 10, 11, 11, 2, 3}},
        {"triangle with surplus ids", Polygon2D({{0, 0}, {1, 0}, {0, 1}}), {7, 8, 9, 10}, {7, 8, 9}},
    };
    for (const TriangulationCase &c : cases)
        EXPECT_EQ(PolygonTriangulate(c.polygon, c.ids), c.triangles) << c.name;
}

TEST(PolygonTriangulate, CoversSimplePolygonsExactly)
{
    const struct {
        const char *name;
        QVector<DVector3D> polygon;
    } cases[] = {
        {"square", Square},
        {"clockwise square", Polygon2D({{0, 0}, {0, 1}, {1, 1}, {1, 0}})},
        {"L-shaped hexagon", LHexagon},
        {"comb", Polygon2D({{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3},
                            {0, 3}})},
        {"arrow", Polygon2D({{0, 0}, {4, 2}, {0, 4}, {1, 2}})},
        {"star", Polygon2D({{0, 3}, {2, 2}, {3, 0}, {4, 2}, {6, 3}, {4, 4}, {3, 6}, {2, 4}})},
        // Force files hold polygons of many points: convex, nearly so, or
        // star-shaped.
        {"circle of 200000 points", Ring(200000, 0, 1.0, false)},
        {"clockwise circle of 5000 points", Ring(5000, 0, 1.0, true)},
        {"circle with a notch every 1000 points", Ring(20000, 1000, 0.9, false)},
        {"star of 400 points", Ring(400, 2, 0.5, true)},
    };
    for (const auto &c : cases) {
        const QVector<qint64> triangles = PolygonTriangulate(c.polygon, {});
        // A simple polygon of n points splits into n - 2 triangles, so the circle of 200000 points
        // gives 199998.
        ASSERT_EQ(triangles.size(), 3 * (c.polygon.size() - 2)) << c.name;
        double area = 0.0;
        for (int t = 0; t < triangles.size(); t += 3)
            area += TriangleArea(c.polygon[triangles[t]], c.polygon[triangles[t + 1]], c.polygon[triangles[t + 2]]);
        // The tolerance grows with the number of areas summed: 4e-12 for a square, 2e-7 for 200000
        // points.
        EXPECT_NEAR(area, ShoelaceArea(c.polygon), 1e-12 * std::max(1.0, double(c.polygon.size()))) << c.name;
    }
}

// Polygons of many points that leave no ear: equal points, collinear runs,
// spikes and points that are not finite. Degenerate pieces give triangles
// of no area or none, never one with two equal or non-finite corners, and
// what has area is covered exactly.
TEST(PolygonTriangulate, DegeneratePolygonsGiveNoFalseTriangles)
{
    const double nan = std::nan("");
    const auto repeated = [](int n, const DVector3D &point) { return QVector<DVector3D>(n, point); };
    const auto line = [](int n) {
        QVector<DVector3D> points;
        for (int i = 0; i < n; ++i)
            points.append(DVector3D::Set(i, 2.0 * i, 0.0));
        return points;
    };
    // Runs from point 0 out to point 49999 and back to point 1. Neither end is repeated, which
    // makes 99998 points that enclose nothing.
    QVector<DVector3D> spike = line(50000);
    for (int i = 49998; i > 0; --i)
        spike.append(spike[i]);
    QVector<DVector3D> crowdedCorner = Square;
    // The copies go in front of the corner (1, 1) that is already there, so the outline and its
    // area of 1 stay the same and two triangles cover it.
    crowdedCorner.insert(2, 100000, DVector3D::Set(1, 1, 0));
    QVector<DVector3D> holed = Ring(1000, 0, 1.0, false);
    // Ten points of holed, 7 to 907, get a NaN. finite keeps the other 990, whose outline is what
    // has to be covered, with 988 triangles.
    QVector<DVector3D> finite;
    for (int i = 0; i < holed.size(); ++i) {
        if (i % 100 == 7)
            holed[i].y = nan;
        else
            finite.append(holed[i]);
    }
    QVector<DVector3D> notFinite = Ring(100000, 0, 1.0, false);
    notFinite[5].x = std::numeric_limits<double>::infinity();
    const struct {
        const char *name;
        QVector<DVector3D> polygon;
        // Negative: not compared, as for the infinite point, where only the corners are checked.
        double area;
        // -1: not fixed.
        int triangles;
    } cases[] = {
        {"100000 equal points", repeated(100000, DVector3D::Set(3, 4, 0)), 0.0, 0},
        {"100000 points on a line", line(100000), 0.0, 99998},
        {"a spike out and back along a line", spike, 0.0, -1},
        {"100000 points not a number", repeated(100000, DVector3D::Set(nan, nan, 0)), 0.0, 0},
        {"a square with 100000 points on one corner", crowdedCorner, 1.0, 2},
        {"a circle with a point not a number every 100", holed, ShoelaceArea(finite), finite.size() - 2},
        {"a circle with an infinite point", notFinite, -1.0, -1},
    };
    for (const auto &c : cases) {
        const QVector<qint64> triangles = PolygonTriangulate(c.polygon, {});
        ASSERT_EQ(triangles.size() % 3, 0) << c.name;
        if (c.triangles >= 0) {
            EXPECT_EQ(triangles.size(), 3 * c.triangles) << c.name;
        }
        double area = 0.0;
        for (int t = 0; t < triangles.size(); t += 3) {
            QVector<DVector3D> corners;
            for (int k = 0; k < 3; ++k) {
                // The range is checked first because the next line indexes with the value.
                // Finiteness comes before the comparison of corners because NaN is unequal even to
                // itself and would pass as distinct.
                ASSERT_TRUE(triangles[t + k] >= 0 && triangles[t + k] < c.polygon.size()) << c.name;
                corners.append(c.polygon[int(triangles[t + k])]);
                ASSERT_TRUE(std::isfinite(corners[k].x) && std::isfinite(corners[k].y)) << c.name << " " << t;
            }
            ASSERT_TRUE(corners[0] != corners[1] && corners[1] != corners[2] && corners[0] != corners[2])
                << c.name << " " << t;
            area += TriangleArea(corners[0], corners[1], corners[2]);
        }
        if (c.area >= 0.0) {
            EXPECT_NEAR(area, c.area, 1e-9) << c.name;
        }
    }
}

TEST(IsConvexPolygon, TellsConvexFromConcave)
{
    // The answer must not depend on the turning direction. The L fails at its inward corner (1,
    // 1), the arrow at (1, 2).
    const struct {
        const char *name;
        QVector<DVector3D> polygon;
        bool convex;
    } cases[] = {
        {"counter-clockwise square", Square, true},
        {"clockwise square", Polygon2D({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), true},
        {"L-shaped hexagon", LHexagon, false},
        {"arrow", Polygon2D({{0, 0}, {4, 2}, {0, 4}, {1, 2}}), false},
        {"three points", Polygon2D({{0, 0}, {1, 5}, {-3, 2}}), true},
        {"three points, other turn", Polygon2D({{0, 0}, {-3, 2}, {1, 5}}), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsConvexPolygon(c.polygon), c.convex) << c.name;
}

void ExpectNear(const DVector3D &a, const DVector3D &b, const char *what, int index)
{
    EXPECT_NEAR(a.x, b.x, 1e-12) << what << " vertex " << index;
    EXPECT_NEAR(a.y, b.y, 1e-12) << what << " vertex " << index;
    EXPECT_NEAR(a.z, b.z, 1e-12) << what << " vertex " << index;
}

TEST(FlattenPolygon, MapsPlaneOntoItsOwnCoordinates)
{
    // Makes (s, s, 0) an edge of length 1.
    const double s = std::sqrt(0.5);
    // The first point becomes the origin and the first edge the x axis: in the plane x = 5 the
    // step along y becomes x and the one along z becomes y. If the first three points are
    // collinear, the distance from their line is lost, and (1, 1, 0) comes out as (1, 0, 0). Two
    // points stay where they are, without a shift to the origin.
    const struct {
        const char *name;
        QVector<DVector3D> polygon;
        QVector<DVector3D> flat;
    } cases[] = {
        {"square in the plane x = 5",
         {DVector3D::Set(5, 0, 0), DVector3D::Set(5, 1, 0), DVector3D::Set(5, 1, 1), DVector3D::Set(5, 0, 1)},
         Square},
        {"clockwise turn comes out counter-clockwise",
         {DVector3D::Set(0, 0, 0), DVector3D::Set(2, 0, 0), DVector3D::Set(2, -1, 0)},
         {DVector3D::Set(0, 0, 0), DVector3D::Set(2, 0, 0), DVector3D::Set(2, 1, 0)}},
        {"tilted triangle keeps its lengths",
         {DVector3D::Set(1, 1, 1), DVector3D::Set(1 + s, 1 + s, 1), DVector3D::Set(1, 1, 2)},
         {DVector3D::Set(0, 0, 0), DVector3D::Set(1, 0, 0), DVector3D::Set(0, 1, 0)}},
        {"collinear start flattens onto the x axis",
         {DVector3D::Set(0, 0, 0), DVector3D::Set(1, 0, 0), DVector3D::Set(2, 0, 0), DVector3D::Set(1, 1, 0)},
         {DVector3D::Set(0, 0, 0), DVector3D::Set(1, 0, 0), DVector3D::Set(2, 0, 0), DVector3D::Set(1, 0, 0)}},
        {"two points are copied", {DVector3D::Set(1, 2, 3), DVector3D::Set(4, 5, 6)},
         {DVector3D::Set(1, 2, 3), DVector3D::Set(4, 5, 6)}},
    };
    for (const auto &c : cases) {
        const QVector<DVector3D> flat = FlattenPolygon(c.polygon);
        ASSERT_EQ(flat.size(), c.flat.size()) << c.name;
        for (int i = 0; i < flat.size(); ++i)
            ExpectNear(flat[i], c.flat[i], c.name, i);
    }
}

} // namespace
