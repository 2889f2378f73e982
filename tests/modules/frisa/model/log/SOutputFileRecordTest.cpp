// The output definitions echoed under "###### Out ######".
#include "modules/frisa/model/log/SOutputFileRecord.h"

#include <gtest/gtest.h>

namespace
{
// One input section and what should come of it. A case that expects no records leaves first
// default-built, since the test returns before looking at it.
struct SRecordCase {
    const char *name;
    QStringList lines;
    int count;               // records read
    SOutputFileRecord first; // compared field by field when count > 0
};

// Builds the expectation for a header line alone. The range lists, the content list and its two
// flags keep their defaults, so comparing against it also checks that a header adds no ranges and
// no contents.
SOutputFileRecord Record(const char *name, qint64 type, qint32 location, qint64 saveMode, bool fromStart, bool untilEnd,
                         qint64 every)
{
    SOutputFileRecord r;
    r.name = name;
    r.type = type;
    r.location = location;
    r.saveMode = saveMode;
    r.fromStart = fromStart;
    r.untilEnd = untilEnd;
    r.every = every;
    return r;
}

// Takes the record by value, so calls can be nested around Record(). The three lists grow
// together: entry n of each describes the same range. In the RangeLine case "i = 1, 17" gives
// start 1 and end 17, the single number in "j=2" gives both ends, and the blank "k=" gives 0 for
// both.
SOutputFileRecord WithRange(SOutputFileRecord r, const char *zone, IVector3D start, IVector3D end)
{
    r.zoneNames << zone;
    r.rangeStarts << start;
    r.rangeEnds << end;
    return r;
}

// Names are expected in reading order. "p,,u" keeps the empty name between the commas, and a
// following "# fn: a:b:mach" line appends only its last part, mach.
SOutputFileRecord WithContents(SOutputFileRecord r, const QStringList &names, bool combined)
{
    r.hasContentList = true;
    r.contentNames = names;
    r.isCombined = combined;
    return r;
}

// Reads as type 0, location 1 and save mode 1, running from start to end every 25. Cases that add
// lines below it expect those same header values, so a change here changes them too.
const char *const kHeader = "# p3d:global_n; node; do.overwrite; a; b; whole; start:end:25";

class SOutputFileRecordTest : public ::testing::TestWithParam<SRecordCase>
{
};

// Passes all lines of a case in one call, because range, content and function lines belong to the
// header read before them.
TEST_P(SOutputFileRecordTest, ReadsTheDefinitions)
{
    const SRecordCase &c = GetParam();
    const QVector<SOutputFileRecord> records = ParseOutputRecords(c.lines);
    // Must be an ASSERT: on a mismatch it leaves the test, so first() is not reached with an empty
    // vector.
    ASSERT_EQ(records.size(), c.count);
    if (c.count == 0)
        return;
    const SOutputFileRecord &r = records.first();
    const SOutputFileRecord &e = c.first;
    // EXPECT rather than ASSERT from here on, so one run reports every field that differs.
    EXPECT_EQ(r.name, e.name);
    EXPECT_EQ(r.type, e.type);
    EXPECT_EQ(r.location, e.location);
    EXPECT_EQ(r.saveMode, e.saveMode);
    EXPECT_EQ(r.fromStart, e.fromStart);
    EXPECT_EQ(r.untilEnd, e.untilEnd);
    EXPECT_EQ(r.every, e.every);
    EXPECT_EQ(r.zoneNames, e.zoneNames);
    EXPECT_EQ(r.rangeStarts, e.rangeStarts);
    EXPECT_EQ(r.rangeEnds, e.rangeEnds);
    EXPECT_EQ(r.hasContentList, e.hasContentList);
    EXPECT_EQ(r.contentNames, e.contentNames);
    EXPECT_EQ(r.isCombined, e.isCombined);
}

// The schedule sets fromStart, untilEnd and every: "100:end:25" gives false, true, 25, while four
// parts as in "start:end:25:3" give true, true, 0. A legacy header counts only when no modern one
// came before it. Case names become test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Sections, SOutputFileRecordTest,
    ::testing::Values(
        SRecordCase{"ModernHeader", {kHeader}, 1, Record("global_n", 0, 1, 1, true, true, 25)},
        SRecordCase{"CellHorizontal",
                    {"# line:probe; cell; do.all; a; b; horizontal; 100:end:25"},
                    1,
                    Record("probe", 1, 2, 3, false, true, 25)},
        SRecordCase{"OtherLayoutSixFields",
                    {"# tab:t; node; do.solution; a; b; start:1000:25"},
                    1,
                    Record("t", 2, 1, 2, true, false, 0)},
        SRecordCase{"UnknownSaveKeyword",
                    {"# p3d:g; node; keep; a; b; whole; start:end"},
                    1,
                    Record("g", 0, 1, 0, true, true, 0)},
        SRecordCase{"FourScheduleParts",
                    {"# p3d:g; node; do; a; b; whole; start:end:25:3"},
                    1,
                    Record("g", 0, 1, 0, true, true, 0)},
        SRecordCase{"RangeLine",
                    {kHeader, "#  zone: wing ; i = 1, 17 ; j=2 ; k=  "},
                    1,
                    WithRange(Record("global_n", 0, 1, 1, true, true, 25), "wing", {1, 2, 0}, {17, 2, 0})},
        SRecordCase{"ContentSeparated",
                    {kHeader, "# contain: p,,u; separated"},
                    1,
                    WithContents(Record("global_n", 0, 1, 1, true, true, 25), {"p", "", "u"}, false)},
        SRecordCase{"ContentCombinedWithFunctions",
                    {kHeader, "# contain: p,u", "# fn: a:b:mach"},
                    1,
                    WithContents(Record("global_n", 0, 1, 1, true, true, 25), {"p", "u", "mach"}, true)},
        SRecordCase{"LegacyHeader", {"# old; cell; start:end:10"}, 1, Record("old", 0, 2, 0, true, true, 10)},
        SRecordCase{"LegacyAfterModernIgnored",
                    {kHeader, "# old; node; start:end:10"},
                    1,
                    Record("global_n", 0, 1, 1, true, true, 25)},
        SRecordCase{"LegacyNameWithContain", {"# contained; node; start:end:10"}, 0, {}},
        SRecordCase{"LinesBeforeAHeaderDropped", {"# zone: a; i=1,2; j=1,2; k=1,1", "# contain: p"}, 0, {}},
        SRecordCase{"OnlyLogLines", {"# log: global; per.step", "# items: default@global"}, 0, {}}),
    [](const ::testing::TestParamInfo<SRecordCase> &info) { return std::string(info.param.name); });
} // namespace
