#include "gui/widgets/CLineEdit.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(LineEditTest, InvalidTextTurnsRedAndIsNotPassedOn)
{
    struct Case
    {
        int kind;
        double maximum;
        const char *text;
        bool valid;
        double value;
    };
    const Case cases[] = {
        {2, 1, "1.5", false, 999999},
        {2, 1, "0.5", true, 0.5},
        {2, 1, "", true, 999999},
        {2, 1, "abc", false, 999999},
        {1, 1, "2.5", false, 999999},
        {1, 1, "1", true, 1},
        {3, 10, "1 2 3", true, 0},
        {3, 10, "1 2 30", false, 999999},
        {3, 10, "1,2,3", true, 0},
        {3, 10, "1 2", false, 999999},
        {3, 10, "1,2,3,4", false, 999999},
        {4, 10, "0 1 1", true, 0},
        {4, 10, "0 0.5 1", false, 999999},
        {7, 1, "anything", true, 0},
    };
    for (const Case &c : cases) {
        CLineEdit edit(nullptr, c.kind);
        edit.m_dMinimum = 0;
        edit.m_dMaximum = c.maximum;
        edit.setText(QStringLiteral("x"));
        QSignalSpy emitted(&edit, &CLineEdit::SignalTextChanged);
        edit.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(edit.IsValid(), c.valid) << c.kind << " " << c.text;
        EXPECT_EQ(emitted.count(), c.valid ? 1 : 0) << c.kind << " " << c.text;
        EXPECT_EQ(edit.GetValue(), c.value) << c.kind << " " << c.text;
        const QColor text = edit.palette().color(QPalette::Active, QPalette::Text);
        EXPECT_EQ(text == QColor(Qt::red), !c.valid) << c.kind << " " << c.text;
        if (!c.valid) {
            EXPECT_EQ(edit.palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::red));
        }
    }
}

TEST(LineEditTest, ValidTextRestoresTheColours)
{
    CLineEdit edit(nullptr, 2);
    edit.m_dMinimum = 0;
    edit.m_dMaximum = 1;
    QSignalSpy emitted(&edit, &CLineEdit::SignalTextChanged);
    edit.setText(QStringLiteral("1.5"));
    edit.setText(QStringLiteral("0.5"));
    EXPECT_EQ(edit.palette().color(QPalette::Text), QApplication::palette(&edit).color(QPalette::Text));
    ASSERT_EQ(emitted.count(), 1);
    EXPECT_EQ(emitted.at(0).at(0).toString(), QStringLiteral("0.5"));
}

// An owner that refuses the empty text gets an empty field marked: its
// placeholder and background too, since there is no text to colour; a
// disabled one keeps its background. Allowed again, the empty text is valid.
TEST(LineEditTest, AnEmptyTextRefusedIsMarkedAndNotPassedOn)
{
    CLineEdit edit(nullptr, 2);
    edit.setPlaceholderText(QStringLiteral("Not Set"));
    edit.setText(QStringLiteral("3"));
    QSignalSpy emitted(&edit, &CLineEdit::SignalTextChanged);
    edit.SetEmptyAllowed(false);
    EXPECT_TRUE(edit.IsValid());
    edit.clear();
    EXPECT_FALSE(edit.IsValid());
    EXPECT_EQ(emitted.count(), 1);
    EXPECT_EQ(edit.GetValue(), 999999);
    const QColor normalBase = QApplication::palette(&edit).color(QPalette::Active, QPalette::Base);
    EXPECT_EQ(edit.palette().color(QPalette::Active, QPalette::PlaceholderText), QColor(Qt::red));
    EXPECT_NE(edit.palette().color(QPalette::Active, QPalette::Base), normalBase);
    EXPECT_EQ(edit.palette().color(QPalette::Disabled, QPalette::Base),
              QApplication::palette(&edit).color(QPalette::Disabled, QPalette::Base));
    // A number brings every colour back.
    edit.setText(QStringLiteral("4"));
    EXPECT_TRUE(edit.IsValid());
    EXPECT_EQ(edit.palette().color(QPalette::Active, QPalette::Base), normalBase);
    edit.clear();
    edit.SetEmptyAllowed(true);
    EXPECT_TRUE(edit.IsValid());
    EXPECT_EQ(edit.palette().color(QPalette::Active, QPalette::Base), normalBase);
}

// Where the owner takes each keystroke, the text it took last: the one the
// program set (also by clear()), or the last valid one typed over it; none
// where the owner takes the text when an edit ends.
TEST(LineEditTest, TheTextTakenWhileTypingIsTheLastValidOne)
{
    CLineEdit ended(nullptr, 1);
    ended.setText(QStringLiteral("100"));
    ended.selectAll();
    QTest::keyClicks(&ended, QStringLiteral("250.5"));
    EXPECT_FALSE(ended.IsTakenWhileTyping());
    EXPECT_FALSE(ended.GetTextTakenWhileTyping().has_value());

    CLineEdit edit(nullptr, 1);
    edit.m_dMinimum = 1;
    QStringList typed;
    QObject::connect(&edit, &QLineEdit::textEdited, [&](const QString &text) { typed.append(text); });
    EXPECT_TRUE(edit.IsTakenWhileTyping());
    const auto taken = [&] { return edit.GetTextTakenWhileTyping().value_or(QStringLiteral("(none)")); };
    edit.setText(QStringLiteral("100"));
    EXPECT_EQ(taken(), "100");
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("250.5"));
    EXPECT_EQ(typed, (QStringList{"2", "25", "250", "250.", "250.5"}));
    EXPECT_EQ(taken(), "250");
    edit.clear();
    EXPECT_EQ(taken(), "");
    // An empty text refused is not taken, nor is the text taken changed by the refusal.
    edit.SetEmptyAllowed(false);
    edit.setText(QStringLiteral("7"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(taken(), "7");
    edit.SetEmptyAllowed(true);
    EXPECT_EQ(taken(), "7");
}
