#include "view/annotations/LegendPlacement.h"

#include <gtest/gtest.h>

namespace
{
// Legends 110 x 260 starting at (45, 45); the bottom band 100 high.
QRect At(int x, int y)
{
    return QRect(x, y, 110, 260);
}

QVector<QRect> Row(int y, std::initializer_list<int> lefts)
{
    QVector<QRect> rects;
    for (int x : lefts)
        rects.append(At(x, y));
    return rects;
}

QVector<QRect> Both(QVector<QRect> a, const QVector<QRect> &b)
{
    a += b;
    return a;
}
} // namespace

TEST(LegendPlacementTest, ANewLegendTakesTheFirstFreePlaceAlongTheEdgesClearOfTheMiddle)
{
    // In 900 x 800 the middle kept clear is x 337..561, y 300..499; the
    // bottom row starts at 800 - 100 - 260 = 440.
    const QVector<QRect> topRow = Row(45, {45, 165, 572, 692});
    const QVector<QRect> bottomRow = Row(440, {45, 165, 572, 692});
    const QVector<QRect> fullTop = Row(45, {45, 165, 285, 405, 525, 645, 765});
    const struct
    {
        const char *name;
        QSize view;
        QVector<QRect> taken;
        QRect expected;
        bool clearOfMiddle = true;
    } cases[] = {
        {"its own place when free", {900, 800}, Row(45, {300}), At(45, 45)},
        {"beside the legend in the way", {900, 800}, Row(45, {45}), At(165, 45)},
        {"past the middle, not over it", {900, 800}, Row(45, {45, 165}), At(572, 45)},
        {"the bottom row once the top one is full", {900, 800}, topRow, At(45, 440)},
        {"further along the bottom row", {900, 800}, Both(topRow, Row(440, {45})), At(165, 440)},
        {"over the middle once the places beside it are full", {900, 800}, Both(topRow, bottomRow), At(285, 45),
         false},
        {"its own place when no place is free", {900, 800}, Both(fullTop, Row(440, {45, 165, 285, 405, 525, 645, 765})),
         At(45, 45)},
        {"a second row below the top one, beside the middle", {900, 1200},
         Both(fullTop, Row(840, {45, 165, 285, 405, 525, 645, 765})), At(45, 315)},
        {"its own place in a view lower than a legend", {900, 200}, Row(45, {45}), At(45, 45)},
        {"over the middle where the view has no other place", {278, 760}, Row(45, {45}), At(165, 45), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QRect placed = PlaceLegend(At(45, 45), c.taken, {c.view, 0, 100});
        EXPECT_EQ(placed, c.expected) << placed.x() << "," << placed.y();
        if (placed != At(45, 45)) {
            EXPECT_EQ(placed.intersects(LegendFreeMiddle(c.view)), !c.clearOfMiddle);
            EXPECT_TRUE(QRect(QPoint(0, 0), c.view).contains(placed));
        }
    }
}

// A placed legend that a smaller view would cut moves inside, between the
// bands of the headline and the corner axes where the view has them; one
// larger than the room keeps its top left in it.
TEST(LegendPlacementTest, ALegendPastTheViewMovesInside)
{
    const SLegendArea view{{280, 400}, 0, 0};
    const SLegendArea banded{{900, 800}, 34, 100};
    const struct
    {
        const char *name;
        SLegendArea area;
        QRect legend;
        QPoint shift;
    } cases[] = {
        {"inside", view, QRect(45, 45, 110, 260), {0, 0}},
        {"past the right edge", view, QRect(45, 45, 260, 260), {-25, 0}},
        {"past the bottom", view, QRect(45, 200, 110, 260), {0, -60}},
        {"wider than the view", view, QRect(45, 45, 300, 260), {-45, 0}},
        {"left of the view", view, QRect(-20, -5, 110, 260), {20, 5}},
        {"under the headline", banded, QRect(45, 10, 110, 260), {0, 24}},
        {"on the bottom band", banded, QRect(45, 500, 110, 260), {0, -60}},
        {"taller than the room between the bands", banded, QRect(45, 100, 110, 700), {0, -66}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LegendShiftInside(c.legend, c.area), c.shift);
    }
}

TEST(LegendPlacementTest, LegendsArePackedInRowsOrColumnsInsideTheView)
{
    // Legends 110 x 260 a 10-pixel gap apart from the top left, the bottom
    // band 100 high.
    const QVector<QSize> four(4, QSize(110, 260));
    const struct
    {
        const char *name;
        QSize view;
        bool rows;
        QVector<QRect> expected;
    } cases[] = {
        {"one row", {600, 800}, true, Row(10, {10, 130, 250, 370})},
        {"rows wrapped at the right edge", {400, 800}, true, Both(Row(10, {10, 130, 250}), Row(280, {10}))},
        {"one column", {200, 1300}, false, {At(10, 10), At(10, 280), At(10, 550), At(10, 820)}},
        {"columns wrapped above the bottom band", {400, 700}, false,
         {At(10, 10), At(10, 280), At(130, 10), At(130, 280)}},
        {"rows that reach the bottom band", {400, 600}, true, {}},
        {"columns past the right edge", {200, 800}, false, {}},
        {"a legend wider than the view", {100, 800}, true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PackLegends(four, {c.view, 0, 100}, c.rows), c.expected);
    }
}

// Legends laid out by the view keep clear of the headline along the top and
// of the band of the corner axes along the bottom.
TEST(LegendPlacementTest, LegendsKeepClearOfTheHeadlineAndTheBottomBand)
{
    const SLegendArea area{{900, 800}, 34, 100};
    // The first row lies below the headline, the bottom row above the band.
    EXPECT_EQ(PlaceLegend(At(45, 10), Row(10, {45}), area), At(165, 34));
    EXPECT_EQ(PlaceLegend(At(45, 34), Row(34, {45, 165, 285, 405, 525, 645, 765}), area), At(45, 440));
    EXPECT_EQ(PackLegends(QVector<QSize>(2, QSize(110, 260)), area, true), Row(44, {10, 130}));
    EXPECT_EQ(PackLegends(QVector<QSize>(2, QSize(110, 260)), area, false),
              (QVector<QRect>{At(10, 44), At(10, 314)}));
    // A row that would reach the bottom band does not fit.
    EXPECT_EQ(PackLegends(QVector<QSize>(2, QSize(110, 260)), {{200, 320}, 34, 100}, true), QVector<QRect>{});
}
