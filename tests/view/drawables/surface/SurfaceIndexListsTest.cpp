/*
 * Checks the index lists that draw an m by n surface as triangles, as one wireframe strip and as a
 * closed outline, then the contour segments that cut a four-corner cell. Build fills the three
 * lists for one size, and the tests compare them with written-out indices or with counts derived
 * from m and n. Edges reduces a strip to its distinct grid lines. In the contour test Segments
 * must fill the edge array before Crossing turns its entries into points.
 */
#include "view/drawables/surface/SurfaceContourCell.h"
#include "view/drawables/surface/SurfaceIndexLists.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
struct SLists
{
    QVector<quint32> triangles;
    QVector<quint32> strip;
    QVector<quint32> outline;
};

SLists Build(qint64 m, qint64 n)
{
    SLists lists;
    BuildSurfaceTriangles(m, n, lists.triangles);
    BuildSurfaceWireframeStrip(m, n, lists.strip);
    BuildSurfaceOutlineLoop(m, n, lists.outline);
    return lists;
}

// The undirected grid lines that consecutive strip indices walk along.
std::set<std::pair<quint32, quint32>> Edges(const QVector<quint32> &strip)
{
    // The smaller index goes first, so 3 to 7 and 7 to 3 both become (3, 7) and a retraced line
    // counts once.
    std::set<std::pair<quint32, quint32>> edges;
    for (int i = 1; i < strip.size(); ++i)
        edges.insert({std::min(strip[i - 1], strip[i]), std::max(strip[i - 1], strip[i])});
    return edges;
}
} // namespace

TEST(SurfaceIndexListsTest, AThreeByFourSurfaceHasItsTrianglesStripAndLoop)
{
    const SLists lists = Build(3, 4);
    EXPECT_EQ(lists.triangles.size(), 36);
    // Indices run along n first. The first quad has corners 0, 1, 4 and 5, and its two triangles
    // share the diagonal from 0 to 5.
    EXPECT_EQ(lists.triangles.mid(0, 6), (QVector<quint32>{1, 5, 0, 4, 5, 0}));
    // Rows are walked back and forth from 0 to 11, then columns back to 8: 22 steps over 17 grid
    // lines, so five are retraced.
    EXPECT_EQ(lists.strip, (QVector<quint32>{0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11, 7, 3, 2, 6, 10, 9, 5, 1, 0, 4, 8}));
    EXPECT_EQ(lists.outline, (QVector<quint32>{0, 1, 2, 3, 7, 11, 10, 9, 8, 4, 0}));
}

TEST(SurfaceIndexListsTest, CountsFollowTheSurfaceSize)
{
    struct SCase
    {
        qint64 m;
        qint64 n;
    };
    for (const SCase c : {SCase{1, 1}, SCase{1, 5}, SCase{6, 1}, SCase{2, 3}, SCase{4, 4}, SCase{5, 2}}) {
        const SLists lists = Build(c.m, c.n);
        const int triangles = c.m > 1 && c.n > 1 ? int(6 * (c.m - 1) * (c.n - 1)) : 0;
        EXPECT_EQ(lists.triangles.size(), triangles) << c.m << "x" << c.n;
        EXPECT_EQ(lists.strip.size(), 2 * c.m * c.n - 1) << c.m << "x" << c.n;
        // The loop repeats its first index to close, so 3 by 4 has 10 border points and 11
        // entries.
        EXPECT_EQ(lists.outline.size(), 2 * (c.m + c.n) - 3) << c.m << "x" << c.n;
        EXPECT_EQ(lists.outline.front(), lists.outline.back()) << c.m << "x" << c.n;
        // The strip walks every grid line once over and never jumps.
        const auto edges = Edges(lists.strip);
        const qint64 lines = c.m * (c.n - 1) + c.n * (c.m - 1);
        EXPECT_EQ(qint64(edges.size()), lines) << c.m << "x" << c.n;
        for (const auto &e : edges)
            EXPECT_TRUE(e.second - e.first == 1 || e.second - e.first == quint32(c.n)) << c.m << "x" << c.n;
    }
}

TEST(SurfaceContourCellTest, LoneCornerTwoAgainstTwoAndSaddle)
{
    using namespace SurfaceContourCell;
    const DVector3D corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // A segment takes two entries, so the saddle's four segments fill the array.
    SEdge edges[8];
    struct SCase
    {
        double values[4];
        double level;
        int edgeCount;
    };
    // A corner equal to the level takes the sign of the corners below it.
    const SCase cases[] = {{{1, 0, 0, 0}, 0.0, 2}, {{0, 0, 0, 0}, 0.0, 0}, {{0, 0, 1, 1}, 0.5, 2},
                           {{0, 1, 0, 1}, 0.5, 8}, {{0, 1, 2, 3}, 5.0, 0}, {{2, 2, 2, 2}, 1.0, 0}};
    for (const SCase &c : cases)
        EXPECT_EQ(Segments(c.values, c.level, edges), c.edgeCount) << c.values[0] << c.values[1] << c.values[2];

    // Corner 0 alone above: the segment joins the crossings next to it, at
    // the far ends of its edges since the others sit on the level.
    const double lone[4] = {1, 0, 0, 0};
    ASSERT_EQ(Segments(lone, 0.0, edges), 2);
    // Along the edge from corner 0 the value falls from 1 to 0, so level 0 is reached at corner 1.
    EXPECT_EQ(Crossing(corners, lone, edges[0], 0.0), (DVector3D{1, 0, 0}));
    EXPECT_EQ(Crossing(corners, lone, edges[1], 0.0), (DVector3D{0, 1, 0}));

    // The saddle's four segments close into one loop through the four edge midpoints.
    const double saddle[4] = {0, 1, 0, 1};
    ASSERT_EQ(Segments(saddle, 0.5, edges), 8);
    std::set<std::pair<double, double>> points;
    for (int e = 0; e < 8; ++e) {
        const DVector3D p = Crossing(corners, saddle, edges[e], 0.5);
        points.insert({p.x, p.y});
        // An odd entry ends one segment and the next entry starts another, so 1 and 2, 3 and 4, 5
        // and 6 must coincide.
        if (e % 2 == 1 && e + 1 < 8) {
            EXPECT_EQ(Crossing(corners, saddle, edges[e], 0.5), Crossing(corners, saddle, edges[e + 1], 0.5));
        }
    }
    EXPECT_EQ(points, (std::set<std::pair<double, double>>{{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}}));
    EXPECT_EQ(Crossing(corners, saddle, edges[7], 0.5), Crossing(corners, saddle, edges[0], 0.5));
}
