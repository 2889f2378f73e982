// Which lines of a global log are kept, and how sections are cut from them.
#include "modules/frisa/model/log/CGlobalLog.h"

#include "support/MeasuredCost.h"

#include <QTextStream>

#include <gtest/gtest.h>

namespace
{
QStringList Keep(const QString &text)
{
    QString copy = text;
    QTextStream in(&copy);
    CGlobalLog log;
    log.Read(in);
    return log.Lines();
}

CGlobalLog Log(const QStringList &lines)
{
    QString text = lines.join('\n');
    QTextStream in(&text);
    CGlobalLog log;
    log.Read(in);
    return log;
}

struct SKeepCase {
    const char *name;
    const char *text;
    QStringList kept;
};

class CGlobalLogKeepTest : public ::testing::TestWithParam<SKeepCase>
{
};

TEST_P(CGlobalLogKeepTest, KeepsTheLastRunsEcho)
{
    EXPECT_EQ(Keep(QString::fromUtf8(GetParam().text)), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CGlobalLogKeepTest,
    ::testing::Values(SKeepCase{"SecondOfThreeRuns",
                                "##### Execution #####\n# banner 1\n# Execution H-hour: 1\n# first\n"
                                "##### Execution #####\n# banner 2\n# Execution H-hour: 2\n# second\n# more\n"
                                "##### Execution #####\n# banner 3\n# stopped\n",
                                {"# Execution H-hour: 2", "# second", "# more"}},
                      SKeepCase{"DashesAndLeadingBlanksDropped",
                                "# Execution H-hour: 1\n# a --- b\n #blank first\nresidual 1\n# kept\n",
                                {"# Execution H-hour: 1", "# kept"}},
                      SKeepCase{"NoExecutionLineKeepsTheHead",
                                "# head 1\n# head 2\n##### Execution #####\n# banner\n",
                                {"# head 1", "# head 2"}},
                      SKeepCase{"AllInsideABanner", "##### Execution #####\n# banner\n# more\n", {}},
                      SKeepCase{
                          "BannerOnTheExecutionLine", "# Execution H-hour: ##### Execution #####\n# banner\n", {}}),
    [](const ::testing::TestParamInfo<SKeepCase> &info) { return std::string(info.param.name); });

TEST(CGlobalLogTest, SectionEndsAtAMarkerWithoutExclusion)
{
    const CGlobalLog log = Log({"# head", "# A", "# a1", "# ##### convert J", "# a2", "###############", "# after"});
    EXPECT_EQ(log.Extract("# A", {"#####"}, {"convert J"}), (QStringList{"# a1", "# ##### convert J", "# a2"}));
    EXPECT_EQ(log.Extract("# A", {"#####"}, {}), (QStringList{"# a1"}));
    EXPECT_EQ(log.Extract("# A", {}, {}),
              (QStringList{"# a1", "# ##### convert J", "# a2", "###############", "# after"}));
    EXPECT_TRUE(log.Extract("# missing", {"#####"}, {}).isEmpty());
}

TEST(CGlobalLogTest, FirstOccurrenceOfAHeaderOpensTheSection)
{
    const CGlobalLog log = Log({"# Transformations for zone: A ", "# one", "# Transformations for zone: A ", "# two"});
    EXPECT_EQ(log.Extract("# Transformations for zone: A ", {"# Transformations for"}, {}), (QStringList{"# one"}));
    EXPECT_EQ(log.FirstLineContaining("zone: A"), QString("# Transformations for zone: A "));
}

TEST(CGlobalLogTest, ItemBlockHeaderNeedsTheBlankAfterTheName)
{
    const CGlobalLog log = Log({"# Transformations for zone: AB ", "# ab", "# Transformations for zone: A ", "# a"});
    EXPECT_EQ(log.Extract("# Transformations for zone: A ", {"# Transformations for"}, {}), (QStringList{"# a"}));
}
} // namespace

// A block per item is found without a search of the whole log, so that a
// log of many items is not read once per item; other headers are searched.
TEST(CGlobalLogTest, ItemBlocksAreFoundWithoutASearchOfTheLog)
{
    const struct {
        const char *name;
        const char *header; // %1 the item's number
        int scans;
    } cases[] = {
        {"transformation blocks", "# Transformations for zone: z%1 ", 0},
        {"disturbances", "## Disturbances p%1 ##", 0},
        {"other sections", "## Section %1", 100},
    };
    for (const auto &c : cases) {
        QStringList lines;
        for (int n = 0; n < 2000; ++n)
            lines << QStringLiteral("# note %1").arg(n);
        for (int item = 0; item < 100; ++item)
            lines << QString::fromLatin1(c.header).arg(item) << QStringLiteral("# of %1").arg(item) << "#############";
        const CGlobalLog log = Log(lines);
        for (int item = 99; item >= 0; --item)
            EXPECT_EQ(log.Extract(QString::fromLatin1(c.header).arg(item), {"#############"}, {}),
                      QStringList{QStringLiteral("# of %1").arg(item)})
                << c.name;
        EXPECT_EQ(log.LineScans(), c.scans) << c.name;
    }
}

// A line longer than a quarter of the bytes allowed, or kept lines beyond
// them, fail the read with the line named and leave no lines; within the
// bound the lines are kept at their own size.
TEST(CGlobalLogTest, LinesBeyondTheBoundAreRefusedByNumber)
{
    const QString fits = "# " + QString(98, 'x');
    const struct {
        const char *name;
        QStringList lines;
        qint64 mostBytes;
        QString reason;
    } cases[] = {
        {"line within a quarter", {"# Execution H-hour: 1", fits}, 400, QString()},
        {"line one beyond a quarter", {"# Execution H-hour: 1", fits + "x"}, 400,
         "line 2 is longer than 100 characters"},
        {"kept lines beyond the bound", {"# Execution H-hour: 1", fits, fits, fits}, 400,
         "its comment lines up to line 3 cannot be held: they take 586 bytes, more than the 400 bytes the Memory "
         "Limit leaves"},
        {"no bound", {"# Execution H-hour: 1", fits + "x"}, 0, QString()},
    };
    for (const auto &c : cases) {
        QString text = c.lines.join('\n');
        QTextStream in(&text);
        CGlobalLog log;
        QString reason;
        EXPECT_EQ(log.Read(in, CMemoryBudget(c.mostBytes), &reason), c.reason.isEmpty()) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
        EXPECT_EQ(log.Lines().size(), c.reason.isEmpty() ? c.lines.size() : 0) << c.name;
    }
}

// What a global log's lines are asked of the memory budget at stays within
// what they were measured to take: bench_ItemMemoryGrowthWindowBench
// (2027-01-02, in a child process like the application's, "Analyze..." >
// "Frisa" of a run whose log holds the lines in a section no reader
// parses), per item over the size below, resident and address space; a
// long line at the read's peak.
TEST(CGlobalLogTest, TheLineEstimatesStayWithinWhatTheLinesWereMeasuredToTake)
{
    const auto kept = [](int length) {
        return double(CGlobalLog::kBytesPerKeptLine + CGlobalLog::kBytesPerKeptCharacter * length);
    };
    const double read = double(CGlobalLog::kReadBytesPerCharacter);
    ExpectWithinMeasured({
        {"a line of 10 characters, 10^4 to 10^5 lines", kept(10), 70.72, 78.01},
        {"a line of 10 characters, 10^5 to 10^6 lines", kept(10), 80.01, 80.25},
        {"a line of 100 characters, 10^4 to 10^5 lines", kept(100), 255.68, 260.32},
        {"a line of 100 characters, 10^5 to 10^6 lines", kept(100), 255.97, 256.25},
        {"a character of one line, 10^5 to 10^6 characters, at the peak", read, 4.77, 7.10},
        {"a character of one line, 10^6 to 10^7 characters, at the peak", read, 6.03, 9.03},
    });
}
