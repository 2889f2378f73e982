/*
 * Checks how raw process output is cut into lines, how a reader fetches lines by number, and how
 * the oldest lines are dropped when a limit is passed. Each test feeds byte deliveries to
 * AppendDelivery and compares what GetLines or GetLinesFrom hands back. Numbers count from 0 over
 * the whole output, so a line keeps its number after earlier ones are dropped.
 */
#include "core/simulation/runs/CProcessOutputLines.h"

#include <gtest/gtest.h>

TEST(ProcessOutputLinesTest, EachDeliveryIsSplitOnItsOwn)
{
    struct Case
    {
        const char *name;
        QVector<QByteArray> deliveries;
        QStringList lines;
    };
    // The end of a delivery also ends its last line: "ab" followed by "c\n" gives "ab" and "c",
    // not "abc".
    const Case cases[] = {
        {"line continued in the next delivery", {"a\nb", "c\n"}, {"a", "b", "c"}},
        {"partial line then its end", {"ab", "c\n"}, {"ab", "c"}},
        {"carriage return and line feed", {"first\r\nsecond\r\n"}, {"first", "second"}},
        {"mixed endings and a partial last line", {"lf\ncrlf\r\npart"}, {"lf", "crlf", "part"}},
        {"empty lines are lines", {"\n\nx\n"}, {"", "", "x"}},
        {"an empty delivery adds nothing", {"", "x\n", ""}, {"x"}},
    };
    for (const Case &c : cases) {
        CProcessOutputLines output;
        for (const QByteArray &delivery : c.deliveries)
            output.AppendDelivery(delivery);
        EXPECT_EQ(output.GetLines(), c.lines) << c.name;
        EXPECT_EQ(output.GetEndLineNumber(), c.lines.size()) << c.name;
    }
}

TEST(ProcessOutputLinesTest, NewLinesAreHandedOutFromTheReadersPosition)
{
    CProcessOutputLines output;
    output.AppendDelivery("a\nb\n");
    SProcessOutputSlice slice = output.GetLinesFrom(0);
    EXPECT_EQ(slice.lines, (QStringList{"a", "b"}));
    EXPECT_EQ(slice.firstLineNumber, 0);
    EXPECT_EQ(slice.endLineNumber, 2);

    output.AppendDelivery("c\n");
    // The end number of one slice is the start of the next read: asking from 2 returns only "c",
    // with no line repeated or lost.
    slice = output.GetLinesFrom(slice.endLineNumber);
    EXPECT_EQ(slice.lines, QStringList{"c"});
    EXPECT_EQ(slice.firstLineNumber, 2);
    EXPECT_EQ(slice.endLineNumber, 3);

    // Nothing new, and positions beyond the end or before the start.
    EXPECT_TRUE(output.GetLinesFrom(3).lines.isEmpty());
    EXPECT_TRUE(output.GetLinesFrom(50).lines.isEmpty());
    // A start past the end is brought back to the end, here 3, so a reader can go on from there.
    EXPECT_EQ(output.GetLinesFrom(50).firstLineNumber, 3);
    EXPECT_EQ(output.GetLinesFrom(-7).lines, (QStringList{"a", "b", "c"}));
}

TEST(ProcessOutputLinesTest, TheOldestLinesGoBeyondTheBudget)
{
    struct Case
    {
        const char *name;
        qint64 maxLines;
        qint64 maxCharacters;
        QByteArray delivery;
        QStringList kept;
        qint64 firstLineNumber;
    };
    // The character budget does not count line endings: "cc" and "dd" make 4 of the 5 allowed, and
    // "bb" would make 6. The newest line stays even when it is over the budget by itself.
    const Case cases[] = {
        {"line budget", 3, 1000, "1\n2\n3\n4\n5\n", {"3", "4", "5"}, 2},
        {"character budget", 100, 5, "aa\nbb\ncc\ndd\n", {"cc", "dd"}, 2},
        {"a line alone over the budget stays", 100, 3, "short\nmuch too long\n",
         {"much too long"}, 1},
    };
    for (const Case &c : cases) {
        CProcessOutputLines output(c.maxLines, c.maxCharacters);
        output.AppendDelivery(c.delivery);
        EXPECT_EQ(output.GetLines(), c.kept) << c.name;
        // Lines before the first kept one are gone, so a read from 0 starts at the oldest kept
        // line and its number tells how many were dropped.
        const SProcessOutputSlice slice = output.GetLinesFrom(0);
        EXPECT_EQ(slice.firstLineNumber, c.firstLineNumber) << c.name;
        EXPECT_EQ(slice.endLineNumber, c.firstLineNumber + c.kept.size()) << c.name;
    }
}
