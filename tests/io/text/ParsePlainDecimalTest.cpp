/*
 * Feeds a table of texts to ParsePlainDecimal and holds each accepted one to the value and sign
 * that QLocale's C conversion gives, and each refused one to leaving the output variable as it
 * was.
 */
#include "io/text/ParsePlainDecimal.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// A plain decimal reads to the value the C locale gives; anything else is
// left to the locale.
TEST(ParsePlainDecimalTest, PlainDecimalsReadAsTheCLocaleReadsThem)
{
    // A digit on one side of the point is enough, so "2." and ".25" pass but "." does not; 1e400
    // is well formed yet refused, as it exceeds the largest double, about 1.8e308.
    const struct {
        const char *text;
        bool plain;
    } cases[] = {
        {"10", true},
        {"-3", true},
        {"+7", true},
        {"0.1", true},
        {"1.5e-3", true},
        {"1.2345E+05", true},
        {"-0.0", true},
        {"0000012.5", true},
        {"2.", true},
        {".25", true},
        {"6.02214076e23", true},
        {"1.7976931348623157e308", true},
        {"0.30000000000000004441", true},
        {"123456789012345678901234567890", true},
        {"", false},
        {"-", false},
        {".", false},
        {"e5", false},
        {"1e", false},
        {"1e+", false},
        {"1,5", false},
        {"1.5.2", false},
        {"+-1", false},
        {" 1", false},
        {"1 ", false},
        {"inf", false},
        {"nan", false},
        {"0x10", false},
        {"1e400", false},
        {"n/a", false},
    };
    for (const auto &c : cases) {
        const char *end = c.text + std::strlen(c.text);
        // No case reads as -42, so a refusal that wrote to value would show.
        double value = -42.0;
        EXPECT_EQ(ParsePlainDecimal(c.text, end, value), c.plain) << c.text;
        if (!c.plain) {
            EXPECT_EQ(value, -42.0) << c.text;
            continue;
        }
        bool ok = false;
        const double expected = QLocale::c().toDouble(QString::fromLatin1(c.text), &ok);
        ASSERT_TRUE(ok) << c.text;
        EXPECT_EQ(value, expected) << c.text;
        // -0.0 == 0.0 holds, so the comparison above would miss a lost minus in "-0.0".
        EXPECT_EQ(std::signbit(value), std::signbit(expected)) << c.text;
    }
}

} // namespace
