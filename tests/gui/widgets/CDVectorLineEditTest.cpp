// The point field and the kind that a generated form gives a CLineEdit.
#include "gui/widgets/CDVectorLineEdit.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace
{
TEST(DVectorLineEditTest, ReadsBlanksOrCommasAndShowsTheUnsetPointEmpty)
{
    CDVectorLineEdit edit;
    EXPECT_EQ(edit.GetKind(), 3);
    const struct
    {
        const char *text;
        bool ok;
        DVector3D point;
    } cases[] = {
        {"1 2 3", true, {1, 2, 3}},
        {"1,2,3", true, {1, 2, 3}},
        {"", true, {999999, 999999, 999999}},
        {"1 2 x", false, {999999, 999999, 999999}},
    };
    for (const auto &c : cases) {
        edit.setText(QString::fromLatin1(c.text));
        // The flag starts as the opposite of what is expected, so the check passes only if
        // GetVector writes it itself.
        bool ok = !c.ok;
        EXPECT_TRUE(edit.GetVector(ok).Equals(c.point)) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    // Coordinates are shown with six significant digits and no padding zeros: 0.1234567 becomes
    // 0.123457, while 2 stays 2.
    edit.SetVector(DVector3D{0.1234567, 2, -3});
    EXPECT_EQ(edit.text(), "0.123457 2 -3");
    edit.SetVector(DVector3D{999999, 999999, 999999});
    EXPECT_EQ(edit.text(), "");
}

TEST(DVectorLineEditTest, TheKindPropertyChecksTheShownTextAgain)
{
    CLineEdit edit;
    edit.setText(QStringLiteral("abc"));
    EXPECT_NE(edit.palette().color(QPalette::Text), QColor(Qt::red));
    // What a generated form does with the designed kind.
    ASSERT_TRUE(edit.setProperty("kind", 2));
    // setProperty returns true only for a property the class declares, so the value must also
    // arrive in the member. No text change follows, so setting the kind has to check "abc" by
    // itself.
    EXPECT_EQ(edit.m_nKind, 2);
    EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(edit.property("kind").toInt(), 2);
}
} // namespace
