// The text of a point: one to three numbers on a separator, the unset point
// for an empty text.
#include "foundation/geometry/ParseVector3D.h"

#include <gtest/gtest.h>

namespace
{
TEST(ParseVector3DTest, OneToThreeNumbersOrTheUnsetPointForAnEmptyText)
{
    // Numbers left out at the end become 0, and spaces around a number are skipped. A blank text
    // is valid and gives 999999 in each component; a failed parse gives the same point, so only ok
    // tells the two apart.
    const struct
    {
        const char *text;
        char separator;
        bool ok;
        DVector3D point;
    } cases[] = {
        {"1 2 3", ' ', true, {1, 2, 3}},
        {" 1.5 , -2 ", ',', true, {1.5, -2, 0}},
        {"7", ' ', true, {7, 0, 0}},
        {"", ' ', true, {999999, 999999, 999999}},
        {"   ", ',', true, {999999, 999999, 999999}},
        {"1 2 3 4", ' ', false, {999999, 999999, 999999}},
        {"1,,3", ',', false, {999999, 999999, 999999}},
        {"1 x 3", ' ', false, {999999, 999999, 999999}},
        {"1,2,3", ' ', false, {999999, 999999, 999999}},
    };
    for (const auto &c : cases) {
        // Starts as the opposite of the expected value, so a parser that leaves ok alone fails.
        bool ok = !c.ok;
        const DVector3D point = ParseVector3D(QString::fromLatin1(c.text), QLatin1Char(c.separator), ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_TRUE(point.Equals(c.point)) << c.text;
    }
}
} // namespace
