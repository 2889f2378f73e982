#include "view/opengl/AxisLabelPlacement.h"

#include <gtest/gtest.h>

// Labels 8 x 14 in a 300 x 200 pane: centred on their aim, moved inside
// where the aim lies at or past an edge (the corner triad's Y pointing down
// in the Z- view aims at the bottom edge).
TEST(AxisLabelPlacementTest, ALabelIsCentredOnItsAimAndKeptInsideThePane)
{
    const QRect pane(0, 0, 300, 200);
    const QSize label(8, 14);
    const struct
    {
        const char *name;
        QPoint aim;
        QPoint topLeft;
    } cases[] = {
        {"inside", {100, 100}, {96, 93}},
        {"at the bottom edge", {30, 200}, {26, 186}},
        {"past the bottom left", {-5, 230}, {0, 186}},
        {"at the top right", {300, 0}, {292, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QRect rect = PlaceAxisLabel(c.aim, label, pane);
        EXPECT_EQ(rect.topLeft(), c.topLeft);
        EXPECT_EQ(rect.size(), label);
        EXPECT_TRUE(pane.contains(rect));
    }
}
