// The numeric helpers of the frame grab and the screenshot options, and the
// axis alignment of the views.
#include "gui/mainwindow/AlignAxis.h"
#include "gui/playback/MovieSizing.h"

#include <QMatrix4x4>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(MovieSizingAndAlignAxisTest, RatiosSizesAndBitRatesKeepTheirBounds)
{
    // A zero on either side gives 0 instead of a division by zero or a meaningless ratio.
    EXPECT_EQ(ComputeRatio(1920, 0), 0.0);
    EXPECT_EQ(ComputeRatio(0, 960), 0.0);
    EXPECT_EQ(ComputeRatio(1920, 960), 2.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    for (double x : {0.0, -1.0, infinity, nan})
        EXPECT_FALSE(IsPositiveFinite(x)) << x;
    EXPECT_TRUE(IsPositiveFinite(1e-300));

    // The limit is on the pixel count: 1 x 536870911 and 2 x 268435455 pass, while 2 x 268435456
    // is one pixel too many. A zero side is refused as well.
    const struct
    {
        qint64 width, height;
        bool valid;
    } sizes[] = {{1, 536870911, true}, {2, 268435456, false}, {536870912, 1, false}, {0, 10, false},
                 {2, 268435455, true}, {10, 0, false}};
    for (const auto &size : sizes)
        EXPECT_EQ(IsImageSizeValid(size.width, size.height), size.valid) << size.width << " x " << size.height;

    // The rate is pixels times frames per second over a million: 1920 * 1080 * 24 gives 49.7664.
    // It is held between 0.001 and 250, so 398.13 becomes 250, and zero, negative or NaN input
    // gives the lower bound.
    const struct
    {
        qint64 pixels;
        double rate, expected;
    } rates[] = {{1920 * 1080, 24, 49.7664}, {3840 * 2160, 48, 250}, {100, 1, 0.001}, {0, 24, 0.001},
                 {1920 * 1080, nan, 0.001}, {1920 * 1080, -24, 0.001}};
    for (const auto &rate : rates)
        EXPECT_NEAR(SuggestBitRate(rate.pixels, rate.rate), rate.expected, 1e-9) << rate.pixels << " " << rate.rate;
}

TEST(MovieSizingAndAlignAxisTest, AligningLooksAlongTheSignedAxisAndRefusesOthers)
{
    // The third row is the signed axis, and the first row crossed with the second gives it, so
    // each case is a rotation without mirroring.
    const struct
    {
        int axis, sign;
        QVector4D rows[3];
    } cases[] = {
        {0, +1, {{0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}}},
        {0, -1, {{0, -1, 0, 0}, {0, 0, 1, 0}, {-1, 0, 0, 0}}},
        {1, +1, {{-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}}},
        {1, -1, {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}}},
        {2, +1, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}},
        {2, -1, {{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}}},
    };
    for (const auto &c : cases) {
        QMatrix4x4 matrix;
        // Starts from a shifted matrix to show that aligning replaces the translation too.
        matrix.translate(5, 6, 7);
        AlignAxis(matrix, c.axis, c.sign);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(matrix.row(row), c.rows[row]) << c.axis << " " << c.sign << " row " << row;
        EXPECT_EQ(matrix.row(3), QVector4D(0, 0, 0, 1));
    }
    QMatrix4x4 untouched;
    untouched.translate(1, 2, 3);
    // Axis 3 lies outside 0 to 2, and sign 2 is neither +1 nor -1. Either leaves the matrix as it
    // was.
    for (const auto &wrong : {std::make_pair(3, 1), std::make_pair(0, 2)}) {
        QMatrix4x4 matrix = untouched;
        AlignAxis(matrix, wrong.first, wrong.second);
        EXPECT_EQ(matrix, untouched);
    }
}
