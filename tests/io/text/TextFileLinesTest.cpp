#include "io/text/TextFileLines.h"
#include "support/io/CTextTestDir.h"

#include <gtest/gtest.h>

namespace {

TEST(TextFileLinesTest, DecodesUtf8AndFallsBackToTheWindowsCodePage)
{
    struct SCase
    {
        const char *label;
        QByteArray bytes;
        QString text;
    };
    const SCase cases[] = {
        {"plain ASCII", "run.cgns", QStringLiteral("run.cgns")},
        {"UTF-8", "r\xc3\xa9sultat", QStringLiteral("r\u00e9sultat")},
        {"UTF-8 with byte-order mark", "\xef\xbb\xbfwall", QStringLiteral("wall")},
        {"Windows-1252", "r\xe9sultat", QStringLiteral("r\u00e9sultat")},
        {"Windows-1252 euro sign", "\x80 5", QStringLiteral("\u20ac 5")},
    };
    for (const SCase &c : cases)
        EXPECT_EQ(DecodeTextBytes(c.bytes), c.text) << c.label;
}

TEST(TextFileLinesTest, SplitsAtEveryKindOfLineEnd)
{
    struct SCase
    {
        const char *label;
        QString text;
        QStringList lines;
    };
    const SCase cases[] = {
        {"LF", QStringLiteral("a\nb\n"), {"a", "b"}},
        {"CR LF", QStringLiteral("a\r\nb\r\n"), {"a", "b"}},
        {"lone CR", QStringLiteral("a\rb"), {"a", "b"}},
        {"no final line end", QStringLiteral("a\nb"), {"a", "b"}},
        {"blank lines kept", QStringLiteral("a\r\n\r\n  \r\nb"), {"a", "", "  ", "b"}},
        {"empty", QString(), {}},
    };
    for (const SCase &c : cases)
        EXPECT_EQ(SplitTextLines(c.text), c.lines) << c.label;
}

TEST(TextFileLinesTest, MissingFileLeavesTheLinesAlone)
{
    CTextTestDir dir;
    QStringList lines{QStringLiteral("kept")};
    EXPECT_FALSE(ReadTextFileLines(dir.Path(QStringLiteral("missing.txt")), lines));
    EXPECT_FALSE(ReadTextFileLines(dir.Root(), lines));
    EXPECT_EQ(lines, QStringList{QStringLiteral("kept")});

    ASSERT_TRUE(ReadTextFileLines(dir.Write(QStringLiteral("a.txt"), "x\r\ny"), lines));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
}

} // namespace
