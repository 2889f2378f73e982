/*
 * Pins down how values are written as text and read back. ValueText receives a value with its
 * default, DefaultText only the default, and Read parses a text and usually falls back on the
 * default passed to it when the text does not fit. Tables of texts run through RunReadCases, each
 * with a predicate that calls Read, where the type of the default selects the type to read.
 */
#include "foundation/pack/CPackTextForm.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The predicate hides the value type, so one table type serves bools, numbers, vectors and lists
// alike.
struct ReadCase {
    const char *text;
    std::function<bool(const QString &)> readsAsExpected;
};

// The type name only labels failures; the text is shown in quotes so that empty texts and blanks
// are visible.
void RunReadCases(const char *type, const std::vector<ReadCase> &cases)
{
    for (const ReadCase &c : cases)
        EXPECT_TRUE(c.readsAsExpected(c.text)) << type << " from '" << c.text << "'";
}

} // namespace

TEST(CPackTextFormTest, BoolReadsOneAndZeroWhateverTheDefault)
{
    // Only "1" and "0" are tested against the opposite default, as they decide by themselves. "2"
    // appears with both defaults to show that it merely returns the one given.
    RunReadCases("bool", {
        {"1", [](const QString &t) { return CPackTextForm::Read(t, false) == true; }},
        {"0", [](const QString &t) { return CPackTextForm::Read(t, true) == false; }},
        {"2", [](const QString &t) { return CPackTextForm::Read(t, true) == true; }},
        {"2", [](const QString &t) { return CPackTextForm::Read(t, false) == false; }},
        {"yes", [](const QString &t) { return CPackTextForm::Read(t, true) == true; }},
        {"", [](const QString &t) { return CPackTextForm::Read(t, false) == false; }},
    });
}

TEST(CPackTextFormTest, IntegersReadAsThirtyTwoBits)
{
    // 5000000000 lies above the 32-bit limit of 2147483647, so it counts as unreadable and gives
    // the default 1.
    RunReadCases("int", {
        {"42", [](const QString &t) { return CPackTextForm::Read(t, qint64(1)) == 42; }},
        {"-7", [](const QString &t) { return CPackTextForm::Read(t, qint64(1)) == -7; }},
        {"5000000000", [](const QString &t) { return CPackTextForm::Read(t, qint64(1)) == 1; }},
        {"Default", [](const QString &t) { return CPackTextForm::Read(t, qint64(9)) == 9; }},
        {"", [](const QString &t) { return CPackTextForm::Read(t, qint64(9)) == 9; }},
    });
    // Writing is not bound to 32 bits: the number is written in full, although Read would answer
    // this text with its default.
    EXPECT_EQ(CPackTextForm::ValueText(qint64(5000000000LL), qint64(0)), "5000000000");
}

TEST(CPackTextFormTest, DoubleAtItsDefaultIsWrittenAsDefault)
{
    // The word stands for whatever default the reader passes: below, the same text reads as 7.5.
    EXPECT_EQ(CPackTextForm::ValueText(2.5, 2.5), "Default");
    EXPECT_EQ(CPackTextForm::DefaultText(2.5), "");
    // Ten significant digits are kept, so a third does not read back exactly.
    EXPECT_EQ(CPackTextForm::ValueText(1.0 / 3.0, 0.0), "0.3333333333");
    EXPECT_EQ(CPackTextForm::ValueText(1e21, 0.0), "1e+21");
    // A comma is no decimal point, so "1,5" gives the default.
    RunReadCases("double", {
        {"Default", [](const QString &t) { return CPackTextForm::Read(t, 7.5) == 7.5; }},
        {"-1.25e-3", [](const QString &t) { return CPackTextForm::Read(t, 7.5) == -1.25e-3; }},
        {"1,5", [](const QString &t) { return CPackTextForm::Read(t, 7.5) == 7.5; }},
    });
}

TEST(CPackTextFormTest, VectorsReadThreeNumbers)
{
    // No readable case yields (9, 9, 9), so a fallback cannot be mistaken for a parsed vector.
    const DVector3D dflt = DVector3D::Set(9, 9, 9);
    const DVector3D v123 = DVector3D::Set(1, 2, 3);
    const auto vec = [&](const DVector3D &expected) {
        // The expected vector is copied into the inner lambda because the parameter ends with the
        // outer call; dflt is held by reference and outlives the cases.
        return [&, expected](const QString &t) {
            return CPackTextForm::Read(t, dflt).Equals(expected);
        };
    };
    // Both commas and blanks separate the numbers, and empty parts are dropped, so "1,,2,,3" still
    // has three. Any other count, or one bad number, gives the whole default.
    RunReadCases("DVector3D", {
        {"1,2,3", vec(v123)},
        {"1,,2,,3", vec(v123)},
        {"1 2 3", vec(v123)},
        {"  1 2   3 ", vec(v123)},
        {"1,2", vec(dflt)},
        {"1,2,3,4", vec(dflt)},
        {"1 2 3 4", vec(dflt)},
        {"1,a,3", vec(dflt)},
        {"", vec(dflt)},
    });
    const IVector3D idflt = IVector3D::Set(-1, -1, -1);
    const auto ivec = [&](const IVector3D &expected) {
        return [&, expected](const QString &t) {
            return CPackTextForm::Read(t, idflt).Equals(expected);
        };
    };
    // Integer vectors split at commas only, so "1 2 3" is a single unreadable part. Fractions and
    // numbers beyond 32 bits are refused too.
    RunReadCases("IVector3D", {
        {"1,2,3", ivec(IVector3D::Set(1, 2, 3))},
        {",4,,5,6,", ivec(IVector3D::Set(4, 5, 6))},
        {"1 2 3", ivec(idflt)},
        {"1,2,5000000000", ivec(idflt)},
        {"1.5,2,3", ivec(idflt)},
    });
}

TEST(CPackTextFormTest, PointsReadTwoNumbers)
{
    const QPoint dflt(-1, -1);
    // Exactly two numbers are needed: an extra one is not ignored but makes the text unreadable.
    RunReadCases("QPoint", {
        {"3,4", [&](const QString &t) { return CPackTextForm::Read(t, dflt) == QPoint(3, 4); }},
        {"3", [&](const QString &t) { return CPackTextForm::Read(t, dflt) == dflt; }},
        {"3,4,5", [&](const QString &t) { return CPackTextForm::Read(t, dflt) == dflt; }},
    });
    RunReadCases("QPointF", {
        {"0.5,1e3",
         [](const QString &t) { return CPackTextForm::Read(t, QPointF()) == QPointF(0.5, 1000); }},
        {"0.5;1", [](const QString &t) { return CPackTextForm::Read(t, QPointF(7, 7)) == QPointF(7, 7); }},
    });
}

TEST(CPackTextFormTest, ListsSplitAtCommasDroppingEmptyParts)
{
    const QVector<qint64> dflt = {9};
    // A lone comma is a text without parts and gives an empty list, whereas an empty text gives
    // the default. One bad part discards the whole list.
    RunReadCases("int list", {
        {"1,,2", [&](const QString &t) { return CPackTextForm::Read(t, dflt) == QVector<qint64>({1, 2}); }},
        {"1,x", [&](const QString &t) { return CPackTextForm::Read(t, dflt) == dflt; }},
        {",", [&](const QString &t) { return CPackTextForm::Read(t, dflt).isEmpty(); }},
        {"", [&](const QString &t) { return CPackTextForm::Read(t, dflt) == dflt; }},
    });
    // An empty list is written as empty text, which Read answers with its default, so the two are
    // told apart only when that default is empty.
    EXPECT_EQ(CPackTextForm::ValueText(QVector<qint64>{}, dflt), "");
    EXPECT_EQ(CPackTextForm::DefaultText(dflt), "9");

    const QStringList words = {"a,b", "", "c"};
    // Entries are joined without escaping. Three words go in and three come out, but not the same
    // ones: "a,b" is split and the empty word is lost.
    const QString text = CPackTextForm::ValueText(words, QStringList());
    EXPECT_EQ(text, "a,b,,c");
    EXPECT_EQ(CPackTextForm::Read(text, QStringList()), QStringList({"a", "b", "c"}));
    // Blanks around the parts are kept.
    EXPECT_EQ(CPackTextForm::Read(" x , y", QStringList()), QStringList({" x ", " y"}));
}

TEST(CPackTextFormTest, ColourIsWrittenWithoutAlpha)
{
    // The alpha of 4 is dropped, so the colour reads back fully opaque.
    EXPECT_EQ(CPackTextForm::ValueText(QColor(1, 2, 3, 4), QColor(Qt::black)), "#010203");
    EXPECT_EQ(CPackTextForm::Read("#010203", QColor(Qt::red)), QColor(1, 2, 3));
    EXPECT_EQ(CPackTextForm::Read("blue", QColor(Qt::red)), QColor(Qt::blue));
    // Unlike the number types, an unknown colour text gives an invalid colour and not the default;
    // the empty text does give the default.
    EXPECT_FALSE(CPackTextForm::Read("not a colour", QColor(Qt::red)).isValid());
    EXPECT_EQ(CPackTextForm::Read("", QColor(Qt::red)), QColor(Qt::red));
}

TEST(CPackTextFormTest, FontRoundTripsAndRefusesNonsense)
{
    const QFont font("Monospace", 14, QFont::Bold, true);
    EXPECT_EQ(CPackTextForm::Read(CPackTextForm::ValueText(font, QFont()), QFont()), font);
    const QFont dflt("Serif", 8);
    EXPECT_EQ(CPackTextForm::Read("", dflt), dflt);
    // A font equal to its default is written as empty text, which the check above reads back as
    // the default.
    EXPECT_EQ(CPackTextForm::ValueText(dflt, dflt), "");
}

TEST(CPackTextFormTest, MatrixTextReadsBack)
{
    DMatrix4x4 m;
    // Gives the matrix both fractional entries from the rotation and an offset from the
    // translation.
    m.Rotation(0.5, DVector3D::Set(0, 0, 1));
    m.Translation(DVector3D::Set(1, 2, 3));
    const QString text = CPackTextForm::ValueText(m, DMatrix4x4());
    EXPECT_EQ(text.split(',').size(), 16);
    const DMatrix4x4 back = CPackTextForm::Read(text, DMatrix4x4());
    // Compared with a tolerance, since decimal text need not keep every bit of values such as the
    // cosine of 0.5.
    for (int n = 0; n < 16; ++n)
        EXPECT_NEAR(back.m[n], m.m[n], 1e-9) << n;

    // Differs from a fresh matrix, so the fallback cases below cannot pass by accident with an
    // untouched one.
    DMatrix4x4 dflt;
    dflt.Scaling(7);
    // Nine numbers fill the upper left block row by row: row 1, column 2 is number 1 * 3 + 2 = 5
    // counted from zero, which is 6. The checked entries outside the block are those of an
    // identity matrix.
    const DMatrix4x4 block = CPackTextForm::Read("1,2,3,4,5,6,7,8,9", dflt);
    EXPECT_EQ(block.At(1, 2), 6.0);
    EXPECT_EQ(block.At(0, 3), 0.0);
    EXPECT_EQ(block.At(3, 3), 1.0);
    // Neither a count of five nor a single bad number gives a partly filled matrix; the whole
    // default comes back.
    EXPECT_TRUE(CPackTextForm::Read("1,2,3,4,5", dflt).Equals(dflt));
    EXPECT_TRUE(CPackTextForm::Read("1,2,3,4,5,6,7,8,x", dflt).Equals(dflt));
    EXPECT_EQ(CPackTextForm::ValueText(dflt, dflt), "");
}
