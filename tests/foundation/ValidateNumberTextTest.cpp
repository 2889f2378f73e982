/*
 * Runs ValidateNumberText over a table of texts, each with a form number, a range and the expected
 * verdict. GoogleTest turns each row into a test of its own, so one failing row does not hide the
 * others.
 */
#include "foundation/ValidateNumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The lowest double is the negated max(); numeric_limits<double>::min() is the smallest positive
// normal value instead.
constexpr double Lowest = -std::numeric_limits<double>::max();
constexpr double Highest = std::numeric_limits<double>::max();

struct ValidationCase {
    const char *text;
    // 1 is one integer, 2 one real, 3 three reals and 4 three integers; the other values used in
    // the table, -1, 0 and 5, accept the text unchecked.
    int form;
    double min;
    double max;
    bool valid;
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing row with it.
void PrintTo(const ValidationCase &c, std::ostream *os)
{
    *os << "\"" << c.text << "\" form " << c.form << " [" << c.min << ", " << c.max << "]";
}

class ValidateNumberTextCase : public ::testing::TestWithParam<ValidationCase>
{
};

TEST_P(ValidateNumberTextCase, DecidesValidity)
{
    const ValidationCase &c = GetParam();
    EXPECT_EQ(ValidateNumberText(QString::fromUtf8(c.text), c.form, c.min, c.max), c.valid);
}

// Both range ends are allowed, and each of three numbers must lie within them: "1 2 3" fails for 2
// to 3 because of the 1. Integers must also fit 32 bits whatever the range: 2147483647 passes,
// while 4294967296, which would wrap to 0, fails.
const ValidationCase Cases[] = {
    // empty text passes whatever the form and range
    {"", 1, 5, 10, true},
    {"", 2, 5, 10, true},
    {"", 3, 5, 10, true},
    {"", 4, 5, 10, true},
    // integers
    {"7", 1, 0, 10, true},
    {"-3", 1, -3, 10, true},
    {"10", 1, 0, 10, true},
    {"11", 1, 0, 10, false},
    {"3.5", 1, Lowest, Highest, false},
    {"4294967296", 1, Lowest, Highest, false},
    {"2147483647", 1, Lowest, Highest, true},
    {"abc", 1, Lowest, Highest, false},
    {" 7 ", 1, 0, 10, true},
    // reals
    {"1e3", 2, 0, 1000, true},
    {"1e3", 2, 0, 999.9, false},
    {"-0.5", 2, -1, 0, true},
    {"nan", 2, Lowest, Highest, false},
    {"inf", 2, Lowest, Highest, false},
    {"1,5", 2, Lowest, Highest, false},
    // three reals
    {"1 2 3", 3, Lowest, Highest, true},
    {"1,2,3", 3, Lowest, Highest, true},
    {"1, 2, 3", 3, Lowest, Highest, true},
    {"1,,2,3", 3, Lowest, Highest, true},
    {"1  2   3", 3, Lowest, Highest, true},
    {"1.5 2e1 -3", 3, Lowest, Highest, true},
    {"1 2", 3, Lowest, Highest, false},
    {"1 2 3 4", 3, Lowest, Highest, false},
    {"1,2,3,4", 3, Lowest, Highest, false},
    {"1 2 x", 3, Lowest, Highest, false},
    {"1 2 30", 3, 0, 10, false},
    {"0 5 10", 3, 0, 10, true},
    // three integers
    {"1 2 3", 4, Lowest, Highest, true},
    {"1,2,3", 4, Lowest, Highest, true},
    {"1 2 3.5", 4, Lowest, Highest, false},
    {"1 2 3", 4, 2, 3, false},
    {"1 2 4294967296", 4, Lowest, Highest, false},
    // forms without a check
    {"letters", 0, 0, 1, true},
    {"letters", 5, 0, 1, true},
    {"99", -1, 0, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Forms, ValidateNumberTextCase, ::testing::ValuesIn(Cases));

} // namespace
