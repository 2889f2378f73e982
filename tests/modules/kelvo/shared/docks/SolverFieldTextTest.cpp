// The text conversions of the solver dock's fields.
#include "modules/kelvo/shared/docks/SolverFieldText.h"

#include <gtest/gtest.h>

// Checks how the texts of the solver dock turn into numbers and back, with 999999 as the value
// that stands for an unset field. The Read functions return whether the text was taken and hand
// the number out through a reference, so the tables compare the value just for accepted texts. The
// formatting functions go the other way and show the unset value as an empty text.
TEST(SolverFieldTextTest, RealFieldsReadFiniteNumbersAndTheUnsetEmptyText)
{
    const struct {
        const char *text;
        // Decides the empty text alone: with true it reads as 999999, with false it is refused.
        // Infinities are refused either way.
        bool unsetAllowed;
        bool ok;
        double value;
    } cases[] = {
        {"0.8", false, true, 0.8}, {" 2e3 ", false, true, 2000}, {"", false, false, 0},
        {"", true, true, 999999},  {"abc", true, false, 0},      {"nan", false, false, 0},
        {"inf", true, false, 0},   {"-inf", false, false, 0},    {"1,5", false, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        double value = 0.0;
        EXPECT_EQ(ReadRealFieldText(c.text, c.unsetAllowed, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(SolverFieldTextTest, IntegerFieldsTakeBaseTenIntegersOrTheUnsetEmptyText)
{
    // "0x10" is refused rather than read as 16, and "2.5" is refused rather than cut to 2.
    const struct {
        const char *text;
        bool ok;
        qint64 value;
    } cases[] = {{"3", true, 3}, {"", true, 999999}, {"2.5", false, 0}, {"0x10", false, 0}, {"-4", true, -4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        qint64 value = 0;
        EXPECT_EQ(ReadIntFieldText(c.text, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

// "1, 2" holds a comma, so it splits into two parts and z becomes 0. "1, 2 3" fails both ways:
// commas leave the part "2 3", blanks leave the part "1,".
TEST(SolverFieldTextTest, VectorFieldsTryCommasThenBlanks)
{
    const struct {
        const char *text;
        bool ok;
        DVector3D value;
    } cases[] = {
        {"1 2 3", true, DVector3D::Set(1, 2, 3)},
        {"1, 2", true, DVector3D::Set(1, 2, 0)},
        {"", true, DVector3D::Set(999999, 999999, 999999)},
        {"1, 2 3", false, {}},
        {"1 2 3 4", false, {}},
        {"1, inf", false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        // No row expects -7, so a component the function fails to write shows up, such as the z of
        // "1, 2", which has to become 0.
        DVector3D value = DVector3D::Set(-7, -7, -7);
        EXPECT_EQ(ReadVectorFieldText(c.text, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value.x, c.value.x);
            EXPECT_EQ(value.y, c.value.y);
            EXPECT_EQ(value.z, c.value.z);
        }
    }
}

TEST(SolverFieldTextTest, GasNumbersRefuseNegativeValues)
{
    // A refused text must leave the caller's number as it was, so the 5 is still there after "-3".
    // Zero itself is allowed.
    double value = 5.0;
    EXPECT_FALSE(ReadGasNumberText("-3", value));
    EXPECT_EQ(value, 5.0);
    EXPECT_TRUE(ReadGasNumberText("", value));
    EXPECT_EQ(value, 999999.0);
    EXPECT_TRUE(ReadGasNumberText("0", value));
    EXPECT_EQ(value, 0.0);
}

TEST(SolverFieldTextTest, NumbersShowSixDigitsAndTheUnsetValueAsNothing)
{
    EXPECT_EQ(FieldNumber(101325), "101325");
    EXPECT_EQ(FieldNumber(1.0 / 3.0), "0.333333");
    EXPECT_EQ(UnsetFieldNumber(999999), "");
    EXPECT_EQ(UnsetFieldNumber(2.5), "2.5");
    // An unset x is enough to show the whole vector as nothing, although y and z hold 1 and 2.
    EXPECT_EQ(VectorFieldText(DVector3D::Set(999999, 1, 2)), "");
    EXPECT_EQ(VectorFieldText(DVector3D::Set(1, 2.5, 0)), "1, 2.5, 0");
}
