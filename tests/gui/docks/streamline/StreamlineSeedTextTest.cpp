// The text forms of streamline seeds: typed coordinates, clipboard lines
// and capped report lists.
#include "gui/docks/streamline/StreamlineSeedText.h"

#include <gtest/gtest.h>

namespace
{
using namespace StreamlineSeedText;

// Numbers left out become 0, so " 5 " is (5, 0, 0). On failure all three coordinates are 999999,
// and an empty field between two separators is a failure, not a 0.
TEST(StreamlineSeedTextTest, CoordinatesTakeOneToThreeNumbers)
{
    const struct
    {
        const char *text;
        char separator;
        bool ok;
        DVector3D point;
    } cases[] = {
        {"1, 2, 3", ',', true, {1, 2, 3}},
        {" 5 ", ',', true, {5, 0, 0}},
        {"1 2", ' ', true, {1, 2, 0}},
        {"", ' ', false, {999999, 999999, 999999}},
        {"1 2 3 4", ' ', false, {999999, 999999, 999999}},
        {"a b", ' ', false, {999999, 999999, 999999}},
        {"1,,3", ',', false, {999999, 999999, 999999}},
    };
    for (const auto &c : cases) {
        // Starts as the opposite of the expected value, so a parser that leaves it unset fails the
        // case.
        bool ok = !c.ok;
        const DVector3D point = ParseCoordinate(QString::fromLatin1(c.text), QLatin1Char(c.separator), ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(point.x, c.point.x) << c.text;
        EXPECT_EQ(point.y, c.point.y) << c.text;
        EXPECT_EQ(point.z, c.point.z) << c.text;
    }
}

// Words that are not numbers are passed over, which is why "a 1 b 2 c 3" works; "x=1" is one word
// and counts for nothing. A line with fewer than three numbers gives no point, and numbers after
// the third are ignored.
TEST(StreamlineSeedTextTest, PastedLinesGiveTheirFirstThreeNumbers)
{
    const struct
    {
        const char *text;
        QVector<DVector3D> points;
    } cases[] = {
        {"(1, 2, 3)", {{1, 2, 3}}},
        {"1\t2\t3", {{1, 2, 3}}},
        {"1 2", {}},
        {"x=1 y=2 z=3", {}},
        {"1 2 3 4 5 6", {{1, 2, 3}}},
        {"0.5 2 -1\t3 4 5", {{0.5, 2, -1}}},
        {"1 2 3\r\n\r\n4 5 6\n7 8", {{1, 2, 3}, {4, 5, 6}}},
        {"a 1 b 2 c 3", {{1, 2, 3}}},
    };
    for (const auto &c : cases) {
        const QVector<DVector3D> points = ParsePasted(QString::fromLatin1(c.text));
        ASSERT_EQ(points.size(), c.points.size()) << c.text;
        for (int i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].x, c.points[i].x) << c.text;
            EXPECT_EQ(points[i].y, c.points[i].y) << c.text;
            EXPECT_EQ(points[i].z, c.points[i].z) << c.text;
        }
    }
}

TEST(StreamlineSeedTextTest, ClipboardLinesReadBackAndCarryTheirCell)
{
    // The cell follows the point after a tab. ParsePasted takes the first three numbers, so the
    // cell does not disturb reading the line back. With indices of -1 both the tab and the cell
    // are left out.
    EXPECT_EQ(ClipboardLine({0.5, 2, -1}, {3, 4, 5}), "0.5 2 -1\t3 4 5");
    EXPECT_EQ(ClipboardLine({0.5, 2, -1}, {-1, -1, -1}), "0.5 2 -1");
    // Values that a short decimal form would lose: 1/3 and 0.1 have no exact binary form, and
    // 1e-300 needs its exponent. The comparisons below are exact, so the text must carry enough
    // digits to give back the same doubles.
    const DVector3D third{1.0 / 3.0, 0.1, 1e-300};
    const QVector<DVector3D> back = ParsePasted(ClipboardLine(third, {1, 1, 1}));
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].x, third.x);
    EXPECT_EQ(back[0].y, third.y);
    EXPECT_EQ(back[0].z, third.z);
    EXPECT_EQ(PointText({0.1, 2, 999999}), "(0.1, 2, 999999)");
}

// A first index of -1 is enough for the dash, whatever the other two are, while a negative last
// index is printed as it is. The long index does not fit into 32 bits.
TEST(StreamlineSeedTextTest, ACellReadsAsItsThreeIndicesOrADashWithoutOne)
{
    const struct {
        IVector3D ijk;
        QString text;
    } cases[] = {
        {{1, 2, 3}, "(1, 2, 3)"},
        {{0, 12345678901, -4}, "(0, 12345678901, -4)"},
        {{-1, -1, -1}, "\u2014"},
        {{-1, 5, 5}, "\u2014"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CellText(c.ijk), c.text) << c.ijk.i << " " << c.ijk.j << " " << c.ijk.k;
}

// Exactly 20 lines must not get a tail; 25 lines show 20 and count the other 5.
TEST(StreamlineSeedTextTest, ListsStopAtTwentyLinesAndCountTheRest)
{
    const struct
    {
        int lines;
        int shown;
        const char *tail;
    } cases[] = {{25, 20, "  \u2026 and 5 more\n"}, {20, 20, ""}, {1, 1, ""}};
    for (const auto &c : cases) {
        QStringList lines;
        for (int i = 1; i <= c.lines; ++i)
            lines.append(QString("  line %1").arg(i));
        const QString text = CappedList("head:\n\n", lines);
        EXPECT_TRUE(text.startsWith("head:\n\n")) << c.lines;
        EXPECT_EQ(text.count("  line "), c.shown) << c.lines;
        // The last shown line must be followed directly by the tail, so a line number 21 or a
        // missing line break would fail here.
        EXPECT_TRUE(text.endsWith(QString("  line %1\n").arg(c.shown) + QString::fromUtf8(c.tail))) << c.lines;
    }
}
} // namespace
