// The points the streamline dock's seeding methods make and the shapes its
// previews outline.
#include "gui/docks/streamline/StreamlineSeedGeneration.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace StreamlineSeeding;

DVector3D P(double x, double y, double z)
{
    return DVector3D::Set(x, y, z);
}

// Compares point by point within the tolerance. The size check is an ASSERT, which leaves this
// helper before the loop could index past the shorter list; the calling test still goes on with
// its next case.
void ExpectPoints(const QVector<DVector3D> &actual, const QVector<DVector3D> &expected, double tolerance,
                  const char *label)
{
    ASSERT_EQ(actual.size(), expected.size()) << label;
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << label << " point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << label << " point " << i;
        EXPECT_NEAR(actual[i].z, expected[i].z, tolerance) << label << " point " << i;
    }
}

// A count of n gives steps of length / (n - 1): five points over a length of 4 lie 1 apart. That
// divisor has no use below 2, so counts of 1, 0 and -1 give the two ends as well.
TEST(StreamlineSeedGenerationTest, SegmentsSpaceTheirCountEvenlyWithBothEnds)
{
    const struct
    {
        qint64 count;
        QVector<DVector3D> expected;
    } cases[] = {
        {5, {P(0, 0, 0), P(1, 0, 0), P(2, 0, 0), P(3, 0, 0), P(4, 0, 0)}},
        {2, {P(0, 0, 0), P(4, 0, 0)}},
        {1, {P(0, 0, 0), P(4, 0, 0)}},
        {0, {P(0, 0, 0), P(4, 0, 0)}},
        {-1, {P(0, 0, 0), P(4, 0, 0)}},
        {3, {P(0, 0, 0), P(2, 0, 0), P(4, 0, 0)}},
    };
    for (const auto &c : cases)
        ExpectPoints(Segment(P(0, 0, 0), P(4, 0, 0), c.count), c.expected, 0.0,
                     QString("count %1").arg(c.count).toLatin1());
}

// The centre comes first, then the rings from the inside out, 1 + subTubes * perTube points in
// all. With radius 1 and two rings the radii are 0.5 and 1, and four seeds per ring stand a
// quarter turn apart. When either count is 0 the centre alone is left.
TEST(StreamlineSeedGenerationTest, TubesRingTheCentreFromTheFirstInPlaneAxis)
{
    // The diagonal normal (1, 0, 1) has (h, 0, -h) as its first in-plane axis: it is
    // perpendicular, as h - h = 0, and of length 1, as 2 * h * h = 1. Added to the centre (0, 0,
    // 1) it gives (h, 0, 1 - h).
    const double h = std::sqrt(0.5);
    const struct
    {
        const char *label;
        DVector3D normal;
        qint64 subTubes;
        qint64 perTube;
        QVector<DVector3D> expected;
    } cases[] = {
        {"two rings of four about z",
         P(0, 0, 1),
         2,
         4,
         {P(0, 0, 1), P(0.5, 0, 1), P(0, 0.5, 1), P(-0.5, 0, 1), P(0, -0.5, 1), P(1, 0, 1), P(0, 1, 1), P(-1, 0, 1),
          P(0, -1, 1)}},
        {"an unnormalised normal", P(0, 0, 7), 1, 2, {P(0, 0, 1), P(1, 0, 1), P(-1, 0, 1)}},
        {"y dominant", P(0, 2, 0), 1, 1, {P(0, 0, 1), P(0, 0, 0)}},
        {"no rings", P(1, 0, 0), 0, 4, {P(0, 0, 1)}},
        {"no seeds per ring", P(1, 0, 0), 3, 0, {P(0, 0, 1)}},
        {"a diagonal", P(1, 0, 1), 1, 1, {P(0, 0, 1), P(h, 0, 1 - h)}},
        // No plane to ring: nothing rather than points of NaN.
        {"a zero normal", P(0, 0, 0), 2, 4, {}},
    };
    for (const auto &c : cases)
        ExpectPoints(Tube(c.normal, P(0, 0, 1), 1.0, c.subTubes, c.perTube), c.expected, 1e-6, c.label);
}

// The outline is checked by its properties, not by listed points: with a normal along z each point
// keeps the centre's z of 3 and lies at distance 2 from (1, 2). A zero normal defines no plane and
// gives an empty outline.
TEST(StreamlineSeedGenerationTest, TubeOutlinesCircleInTheNormalPlaneOrAreRefused)
{
    const QVector<DVector3D> circle = TubeOutline(P(0, 0, 1), P(1, 2, 3), 2.0);
    ASSERT_EQ(circle.size(), 360);
    for (const DVector3D &p : circle) {
        EXPECT_FLOAT_EQ(float(p.z), 3.0f);
        EXPECT_NEAR(std::hypot(p.x - 1.0, p.y - 2.0), 2.0, 1e-5);
    }
    EXPECT_TRUE(TubeOutline(P(0, 0, 0), P(1, 2, 3), 2.0).isEmpty());
}

// The spacing is the length divided by the count, so two columns over 0 to 10 stand at 0 and 5 and
// the end at 10 stays free. Columns run fastest. The XZ and YZ rows use unequal counts so that
// swapped rows and columns would show. A plane outside 0 to 2 gives nothing.
TEST(StreamlineSeedGenerationTest, RectanglesStopOneSpacingShortOfTheirEnds)
{
    const struct
    {
        const char *label;
        int plane;
        qint64 rows;
        qint64 columns;
        QVector<DVector3D> expected;
    } cases[] = {
        {"XY", 0, 2, 2, {P(0, 0, 5), P(5, 0, 5), P(0, 5, 5), P(5, 5, 5)}},
        {"XZ", 1, 1, 2, {P(0, 5, 0), P(5, 5, 0)}},
        {"YZ", 2, 2, 1, {P(5, 0, 0), P(5, 0, 5)}},
        {"another plane", 3, 2, 2, {}},
        {"no rows", 0, 0, 2, {}},
    };
    for (const auto &c : cases)
        ExpectPoints(Rectangle(c.plane, 0, 10, 0, 10, 5, c.rows, c.columns), c.expected, 0.0, c.label);
}

TEST(StreamlineSeedGenerationTest, RectangleOutlinesAndDefaultRangesFollowTheExtents)
{
    // Also fixes the order of the corners: they run around the edge from the first axis's maximum
    // and the second one's minimum, so neighbours in the list share a side and can be joined by
    // lines.
    ExpectPoints(RectangleOutline(1, 0, 2, -1, 1, 5), {P(2, 5, -1), P(2, 5, 1), P(0, 5, 1), P(0, 5, -1)}, 0.0, "XZ");
    const struct
    {
        double minimum, maximum, start, end, constant;
    } cases[] = {
        {2, 10, 5, 7, 8},
        {-10, 10, -5, 5, 0},
        {0, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        const std::pair<double, double> range = DefaultRange(c.minimum, c.maximum);
        EXPECT_DOUBLE_EQ(range.first, c.start) << c.minimum << " " << c.maximum;
        EXPECT_DOUBLE_EQ(range.second, c.end) << c.minimum << " " << c.maximum;
        EXPECT_DOUBLE_EQ(DefaultConstant(c.minimum, c.maximum), c.constant) << c.minimum << " " << c.maximum;
    }
}

// Positions count from 1. A step that lands one past the last node is pulled back onto it: 1, 6,
// 11 of ten nodes becomes 1, 6, 10. One that lands further out is dropped, so an increment of 4
// ends at 9 and not at 10. An increment of 0 gives no positions.
TEST(StreamlineSeedGenerationTest, PlanePositionsReachTheLastNodeOnce)
{
    const struct
    {
        qint64 nodes;
        qint64 increment;
        QVector<qint64> expected;
    } cases[] = {
        {10, 3, {1, 4, 7, 10}},
        {10, 4, {1, 5, 9}},
        {10, 10, {1, 10}},
        {10, 5, {1, 6, 10}},
        // The last node is reached once, not twice.
        {4, 1, {1, 2, 3, 4}},
        {1, 1, {1}},
        {10, 0, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlanePositions(c.nodes, c.increment), c.expected) << c.nodes << " by " << c.increment;
}

// Unlike Rectangle, the grid includes both ends: two columns over x from 0 to 10 stand at 0 and
// 10. A count of one stays at the minimum. Columns run fastest here too, and the extents start at
// 0, 1 and 2 so that mixed-up axes would show in the points.
TEST(StreamlineSeedGenerationTest, SurfaceGridsCoverTheExtentsWithBothEnds)
{
    const DVector3D low = P(0, 1, 2);
    const DVector3D high = P(10, 11, 12);
    const struct
    {
        const char *label;
        int axis;
        qint64 rows;
        qint64 columns;
        QVector<DVector3D> expected;
    } cases[] = {
        {"one by one at the minimum", 2, 1, 1, {P(0, 1, 4)}},
        {"no rows count as one", 0, 0, 2, {P(4, 1, 2), P(4, 11, 2)}},
        {"Y normal", 1, 2, 2, {P(0, 4, 2), P(10, 4, 2), P(0, 4, 12), P(10, 4, 12)}},
    };
    for (const auto &c : cases)
        ExpectPoints(SurfaceGrid(c.axis, 4, low, high, c.rows, c.columns), c.expected, 0.0, c.label);
}
} // namespace
