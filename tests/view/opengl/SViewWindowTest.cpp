// The arithmetic of the orthographic window: zoom, fit, zoom box and the
// window a camera record gives, and the degenerate inputs that change nothing.
#include "view/opengl/SViewWindow.h"

#include "foundation/geometry/SViewCamera.h"
#include "view/opengl/SCameraOperator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Passed for a zoom coordinate, it makes that axis zoom about the centre of the window; each axis
// is decided by itself.
constexpr double kNotSet = SCameraOperator::kNotSet;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Compares with an absolute tolerance of 1e-12, as the edges result from divisions and products
// that need not be exact. The text names the case when a check fails.
void ExpectWindow(const SViewWindow &w, double left, double right, double bottom, double top, const char *what)
{
    EXPECT_NEAR(w.left, left, 1e-12) << what;
    EXPECT_NEAR(w.right, right, 1e-12) << what;
    EXPECT_NEAR(w.bottom, bottom, 1e-12) << what;
    EXPECT_NEAR(w.top, top, 1e-12) << what;
}
} // namespace

TEST(SViewWindowTest, AStepInNarrowsFourUnitsToThreePointSixAndAStepOutGivesThreePointNineSix)
{
    SViewWindow window;
    // The default window runs from -2 to 2 both ways. A step changes the size by a tenth of its
    // current value: 4 * 0.9 = 3.6, then 3.6 * 1.1 = 3.96. A step in and a step out therefore do
    // not cancel.
    ASSERT_TRUE(window.Zoom(1, kNotSet, kNotSet, 50.0));
    EXPECT_NEAR(window.Width(), 3.6, 1e-12);
    EXPECT_NEAR(window.Height(), 3.6, 1e-12);
    ASSERT_TRUE(window.Zoom(-1, kNotSet, kNotSet, 50.0));
    EXPECT_NEAR(window.Width(), 3.96, 1e-12);
    ExpectWindow(window, -1.98, 1.98, -1.98, 1.98, "about the centre");
}

TEST(SViewWindowTest, AZoomPointSetOnlyInYZoomsAboutTheCentreInXAndAboutThatHeightInY)
{
    SViewWindow window{-2.0, 2.0, -2.0, 8.0};
    // The height shrinks from 10 to 9 while y = 5 stays at (5 + 2) / 10 = 0.7 of it, which puts
    // the bottom at 5 - 0.7 * 9 = -1.3.
    ASSERT_TRUE(window.Zoom(1, kNotSet, 5.0, 50.0));
    EXPECT_NEAR((window.left + window.right) / 2.0, 0.0, 1e-12);
    EXPECT_NEAR(window.Width(), 3.6, 1e-12);
    // y = 5 keeps its share of the height.
    EXPECT_NEAR((5.0 - window.bottom) / window.Height(), 0.7, 1e-12);
    EXPECT_NEAR(window.Height(), 9.0, 1e-12);
}

TEST(SViewWindowTest, ADegenerateWindowOrAZoomThatWouldCollapseItChangesNothing)
{
    struct SCase
    {
        const char *what;
        SViewWindow window;
        // With a tenth a step, ten steps leave a factor of 1 - 10 * 0.1 = 0 and eleven leave -0.1;
        // neither gives a usable window.
        double steps, x, y;
    } cases[] = {
        {"zero width", {1.0, 1.0, -2.0, 2.0}, 1, kNotSet, kNotSet},
        {"zero height", {-2.0, 2.0, 3.0, 3.0}, 1, 0.0, 0.0},
        {"inverted", {2.0, -2.0, -2.0, 2.0}, 1, kNotSet, kNotSet},
        {"not a number", {kNaN, 2.0, -2.0, 2.0}, 1, kNotSet, kNotSet},
        {"unbounded", {-kInf, 2.0, -2.0, 2.0}, -1, kNotSet, kNotSet},
        {"ten steps close the window", {-2.0, 2.0, -2.0, 2.0}, 10, kNotSet, kNotSet},
        {"eleven steps turn it over", {-2.0, 2.0, -2.0, 2.0}, 11, kNotSet, kNotSet},
        {"point not finite", {-2.0, 2.0, -2.0, 2.0}, 1, kNaN, 0.0},
        {"steps not finite", {-2.0, 2.0, -2.0, 2.0}, kInf, kNotSet, kNotSet},
    };
    for (const SCase &c : cases) {
        SViewWindow window = c.window;
        EXPECT_FALSE(window.Zoom(c.steps, c.x, c.y, 50.0)) << c.what;
        // Pan has to refuse a shift that is not finite in the same way, for sound windows as well
        // as for degenerate ones.
        EXPECT_FALSE(window.Pan(kNaN, 0.0)) << c.what;
        // Compares the bytes, because NaN is not equal to itself and the case with a NaN edge
        // would fail a comparison of values.
        EXPECT_EQ(std::memcmp(&window, &c.window, sizeof(window)), 0) << c.what;
    }
}

TEST(SViewWindowTest, AZoomBoxUnderFourPixelsEitherWayOrWithoutAViewportDoesNothing)
{
    struct SCase
    {
        // A negative width or height is a band drawn to the left or upwards. Its size counts
        // without the sign: -3 is too small, -40 zooms.
        QRect band;
        double width, height;
        bool zooms;
    } cases[] = {{QRect(10, 10, 80, 3), 100, 100, false}, {QRect(10, 10, 3, 80), 100, 100, false},
                 {QRect(90, 90, -3, -50), 100, 100, false}, {QRect(10, 10, 40, 40), 0, 100, false},
                 {QRect(10, 10, 40, 40), 100, -1, false},  {QRect(90, 90, -40, -40), 100, 100, true}};
    for (const SCase &c : cases) {
        SViewWindow window;
        EXPECT_EQ(window.ZoomToRect(c.band, c.width, c.height), c.zooms) << c.band.x() << " " << c.band.width();
        if (!c.zooms)
            ExpectWindow(window, -2, 2, -2, 2, "unchanged");
    }
    // A wide band in a square viewport keeps its width and takes the aspect.
    SViewWindow window;
    // A pixel is 4 / 100 = 0.04 units, and pixel rows count down from the top. The band covers x
    // from -2 to 0 and y from 1.6 to 2; to be square, the height grows to 2 about the middle 1.8,
    // giving 0.8 to 2.8.
    ASSERT_TRUE(window.ZoomToRect(QRect(0, 0, 50, 10), 100.0, 100.0));
    ExpectWindow(window, -2.0, 0.0, 0.8, 2.8, "wide band");
}

TEST(SViewWindowTest, FitLeavesTheMarginAndAFlatOrEmptyBoxOrABadMarginLeavesTheWindow)
{
    SViewWindow window{-2.0, 2.0, -1.0, 1.0};
    // The window keeps its aspect of 2. The box is 2 high, so the width becomes 4 about its middle
    // 0.5. The extent in z plays no part.
    ASSERT_TRUE(window.FitToBox(DVector3D{0.0, 0.0, -5.0}, DVector3D{1.0, 2.0, 5.0}));
    ExpectWindow(window, -1.5, 2.5, 0.0, 2.0, "the height fills the window");
    // A margin of a tenth: the box's height is 0.8 of the window's.
    SViewWindow margined{-2.0, 2.0, -1.0, 1.0};
    // The height becomes 2 / 0.8 = 2.5 and the width 5, both about the middle of the box at (0.5,
    // 1).
    ASSERT_TRUE(margined.FitToBox(DVector3D{0.0, 0.0, -5.0}, DVector3D{1.0, 2.0, 5.0}, {0.1, 0.1, 0.1}));
    ExpectWindow(margined, -2.0, 3.0, -0.25, 2.25, "a tenth free above and below");
    // The wider axis is the tighter one for a wide box.
    ASSERT_TRUE(margined.FitToBox(DVector3D{0.0, 0.0, 0.0}, DVector3D{8.0, 1.0, 0.0}, {0.1, 0.1, 0.1}));
    // The width becomes 8 / 0.8 = 10 and the height half of it, 5, about the middle at (4, 0.5).
    ExpectWindow(margined, -1.0, 9.0, -2.0, 3.0, "a tenth free left and right");
    // More free above: the box sits in the middle of what is left.
    SViewWindow covered{-2.0, 2.0, -1.0, 1.0};
    // Half of the height is left for the box, so it becomes 2 / 0.5 = 4; the bottom lies a tenth
    // of that, 0.4, below the box.
    ASSERT_TRUE(covered.FitToBox(DVector3D{0.0, 0.0, 0.0}, DVector3D{1.0, 2.0, 0.0}, {0.1, 0.1, 0.4}));
    ExpectWindow(covered, -3.5, 4.5, -0.4, 3.6, "four tenths free above");
    // A wide box keeps its margins left and right, centred in the rest.
    ASSERT_TRUE(covered.FitToBox(DVector3D{0.0, 0.0, 0.0}, DVector3D{8.0, 1.0, 0.0}, {0.1, 0.1, 0.4}));
    // The height is 5, with 0.5 kept free below and 2 above. The middle of the remaining 2.5 is
    // 1.75 above the bottom and meets the box's middle at 0.5, so the bottom is -1.25.
    ExpectWindow(covered, -1.0, 9.0, -1.25, 3.75, "wide box under a covered top");
    // Margins must be finite and not negative, and must leave room: 0.5 on both sides uses up the
    // width, 0.5 below and above the height.
    const SFitMargins bad[] = {{-0.1, 0.0, 0.0}, {0.5, 0.0, 0.0}, {0.0, -0.1, 0.0},
                                            {0.0, 0.5, 0.5}, {kNaN, 0.0, 0.0}, {0.0, 0.0, kNaN}};
    for (const SFitMargins &margins : bad) {
        SViewWindow unchanged{-2.0, 2.0, -1.0, 1.0};
        EXPECT_FALSE(unchanged.FitToBox(DVector3D{0.0, 0.0, 0.0}, DVector3D{1.0, 1.0, 1.0}, margins))
            << margins.side << " " << margins.bottom << " " << margins.top;
        ExpectWindow(unchanged, -2.0, 2.0, -1.0, 1.0, "bad margin");
    }

    // A box that has taken in no point yet has its minimum at the largest value and its maximum at
    // the smallest.
    const double big = std::numeric_limits<double>::max();
    struct SCase
    {
        const char *what;
        DVector3D minimum, maximum;
    } cases[] = {{"nothing accumulated", {big, big, big}, {-big, -big, -big}},
                 {"surface seen edge-on", {0.5, -1.0, -1.0}, {0.5, 1.0, 1.0}},
                 {"line seen end-on", {0.5, 0.5, -1.0}, {0.5, 0.5, 1.0}},
                 {"not a number", {kNaN, 0.0, 0.0}, {1.0, 1.0, 1.0}},
                 {"unbounded", {-kInf, 0.0, 0.0}, {1.0, 1.0, 1.0}}};
    for (const SCase &c : cases) {
        SViewWindow flat{-2.0, 2.0, -1.0, 1.0};
        // An extent of zero in x is enough to refuse the box, even when it has a height, as for
        // the surface seen edge-on.
        EXPECT_FALSE(flat.FitToBox(c.minimum, c.maximum)) << c.what;
        ExpectWindow(flat, -2.0, 2.0, -1.0, 1.0, c.what);
    }
}

TEST(SViewWindowTest, ACameraRecordFitsByAspectOrKeepsTheRecordedWidthOrHeightOrAll)
{
    SViewCamera camera;
    camera.widgetRect = QRect(0, 0, 400, 400);
    camera.viewCenter = QPointF(1.0, 2.0);
    camera.viewSize = QSizeF(4.0, 4.0);
    struct SCase
    {
        double width, height;
        // With -1 the widget's aspect decides. At 800 by 400 it is wider than the recorded square,
        // so the width 4 stays and the height drops to 2; at 400 by 800 the height stays. Mode 1
        // keeps the width and 2 the height in any case, and kFitWhole enlarges one side so that
        // nothing recorded is cut off.
        int fitMode;
        double w, h;
    } cases[] = {{800, 400, -1, 4.0, 2.0}, {400, 800, -1, 2.0, 4.0}, {400, 800, 1, 4.0, 8.0},
                 {800, 400, 2, 8.0, 4.0},  {400, 400, 0, 4.0, 4.0},
                 // The whole recorded window, in a wider and in a narrower widget.
                 {800, 400, SViewWindow::kFitWhole, 8.0, 4.0}, {400, 800, SViewWindow::kFitWhole, 4.0, 8.0},
                 {400, 400, SViewWindow::kFitWhole, 4.0, 4.0}};
    for (const SCase &c : cases) {
        SViewWindow window;
        ASSERT_TRUE(SViewWindow::FromCamera(camera, c.width, c.height, c.fitMode, window)) << c.fitMode;
        EXPECT_DOUBLE_EQ(window.Width(), c.w) << c.width << " " << c.fitMode;
        EXPECT_DOUBLE_EQ(window.Height(), c.h) << c.width << " " << c.fitMode;
        // The centre comes from the record and does not depend on the mode or the widget.
        EXPECT_DOUBLE_EQ((window.left + window.right) / 2.0, 1.0);
        EXPECT_DOUBLE_EQ((window.bottom + window.top) / 2.0, 2.0);
    }
    // A rectangle without height has an aspect no widget exceeds: the height stays.
    camera.widgetRect = QRect(0, 0, 400, 0);
    SViewWindow window;
    // The widget's aspect is 800 / 400 = 2, so with the height kept at 4 the width becomes 8.
    ASSERT_TRUE(SViewWindow::FromCamera(camera, 800, 400, -1, window));
    EXPECT_DOUBLE_EQ(window.Height(), 4.0);
    EXPECT_DOUBLE_EQ(window.Width(), 8.0);
}

TEST(SViewWindowTest, ARecordWithoutAFinitePositiveSizeOrAWidgetWithoutSizeGivesNoWindow)
{
    struct SCase
    {
        const char *what;
        QSizeF size;
        double width, height;
    } cases[] = {{"size 0", QSizeF(0.0, 0.0), 800, 400},      {"size -1", QSizeF(-1.0, -1.0), 800, 400},
                 {"size NaN", QSizeF(kNaN, 1.0), 800, 400},  {"size unbounded", QSizeF(kInf, 1.0), 800, 400},
                 {"widget without width", QSizeF(4, 4), 0, 400}, {"widget without height", QSizeF(4, 4), 800, 0}};
    for (const SCase &c : cases) {
        SViewCamera camera;
        camera.viewSize = c.size;
        // Starts with edges other than the default -2 to 2, so a window that was reset instead of
        // left alone would be noticed.
        SViewWindow window{-3.0, 3.0, -3.0, 3.0};
        // A refusal is reported by the return value, and the window passed in keeps its edges.
        EXPECT_FALSE(SViewWindow::FromCamera(camera, c.width, c.height, -1, window)) << c.what;
        ExpectWindow(window, -3.0, 3.0, -3.0, 3.0, c.what);
    }
}
