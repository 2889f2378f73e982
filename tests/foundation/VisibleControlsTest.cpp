/*
 * Checks that control characters in a text come out as visible escapes while other characters,
 * markup and non-ASCII letters included, pass through.
 */
#include "foundation/VisibleControls.h"

#include <gtest/gtest.h>

TEST(VisibleControlsTest, ControlCharactersAreShownAsEscapesAndOtherTextAsItIs)
{
    // A newline, code 10, becomes \x0A with two upper-case digits. A backslash already in the text
    // is not doubled.
    const struct
    {
        QString text;
        const char *shown;
    } cases[] = {
        {QStringLiteral("nbit"), "nbit"},
        {QString::fromUtf8("squeeze\x1b[31m red\x07"), "squeeze\\x1B[31m red\\x07"},
        {QString::fromUtf8("two\nlines\r\tand DEL\x7f"), "two\\x0Alines\\x0D\\x09and DEL\\x7F"},
        {QString(QChar(0)) + QChar(0x9b) + QStringLiteral("<b>x</b>"), "\\x00\\x9B<b>x</b>"},
        {QString::fromUtf8("Düse \\x1B"), "Düse \\x1B"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VisibleControls(c.text).toStdString(), c.shown);
}
