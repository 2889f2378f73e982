// The Output and Log lists and the log items rebuilt from the section
// "###### Out ######".
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "core/simulation/SolverPackEntries.h"
#include "modules/frisa/model/log/CLogItem.h"
#include "modules/frisa/model/vocabulary/FrisaRunVocabulary.h"
#include "support/modules/frisa/CGlobalLogFixture.h"

namespace
{
// The hashes are part of the title under which the section is written and found.
const QString kOut = QStringLiteral("###### Out ######");

class CFrisaSimulationOutputLogTest : public CGlobalLogFixture
{
protected:
    void SetUp() override
    {
        CGlobalLogFixture::SetUp();
        // The help sets are shared by the whole process. The copy has to be taken before the
        // reference below is used to change the entry.
        m_SavedHelp = FrisaHelpSets()[2];
        SFrisaHelpSet &set = FrisaHelpSets()[2];
        // Tags and keywords are paired by position, so the tag "mach" in the log becomes the
        // keyword "MACH".
        set.OutputTags = QStringList{"p", "u", "mach"};
        set.OutputKeywords = QStringList{"P", "U", "MACH"};
        // A log column outside this list is dropped, as "bad" is in the table of log lines.
        set.LogKeywords = QStringList{"default", "ITIME", "CL"};
        // The sizes decide whether an output covers a zone: 10 x 10 x 1 for the wing, 5 x 5 x 5
        // for the tail.
        m_nWing = AddZone("wing", {10, 10, 1});
        m_nTail = AddZone("tail", {5, 5, 5});
    }
    void TearDown() override
    {
        // Undoes the change to the shared entry, so that later tests do not see the shortened
        // vocabulary.
        FrisaHelpSets()[2] = m_SavedHelp;
        CGlobalLogFixture::TearDown();
    }

    // The zone "unused" exists in the log alone. It does not count for coverage: an output that
    // lists just the wing and the tail is still complete.
    bool ReadOut(const QStringList &lines)
    {
        CFrisaRunWriter run;
        run.Zone("unused", {2, 2, 2}).Section(kOut, lines);
        return ReadRun(run);
    }

    CSolver &Solver() { return m_pSimulation->GetSolver(); }
    // Keys contain the id of the output, not its position in the list, so the position has to be
    // translated first.
    QString OutputKey(qint64 position, const char *name)
    {
        return QStringLiteral("Output.%1.%2").arg(GetOutputId(Solver(), position)).arg(name);
    }
    // Needs two translations, one for the output and one for the data entry within it.
    QString DataKey(qint64 position, qint64 entry, const char *name)
    {
        return QStringLiteral("Output.%1.Data.%2.%3")
            .arg(GetOutputId(Solver(), position))
            .arg(Solver().GetOutputDataId(position, entry))
            .arg(name);
    }

    SFrisaHelpSet m_SavedHelp;
    qint64 m_nWing = -1;
    qint64 m_nTail = -1;
};

struct SCoverageCase {
    const char *name;
    const char *location;
    QStringList ranges;
    // Per data entry: the zone (empty: none written), its type.
    QStringList zones;
    QVector<qint64> types;
};

class CFrisaSimulationOutputCoverageTest : public CFrisaSimulationOutputLogTest,
                                           public ::testing::WithParamInterface<SCoverageCase>
{
};

TEST_P(CFrisaSimulationOutputCoverageTest, WritesDataEntriesOnlyForPartialOutputs)
{
    const SCoverageCase &c = GetParam();
    // Only the location varies in this line, since it decides which index range covers a whole
    // zone.
    QStringList lines{QStringLiteral("# p3d:global_n; %1; do; a; b; whole; start:end:0").arg(c.location)};
    lines += c.ranges;
    ASSERT_TRUE(ReadOut(lines));
    ASSERT_TRUE(m_pSimulation->ReadOutputSection());
    ASSERT_EQ(GetOutputCount(Solver()), 1);
    // A complete output still has one data entry, but without a zone, which is why such rows
    // expect a single empty name.
    ASSERT_EQ(Solver().GetOutputDataCount(0), c.zones.size());
    for (int n = 0; n < c.zones.size(); ++n) {
        // The table can hold only names, because the ids of the zones are not known until SetUp
        // has run.
        const qint64 scope = c.zones[n].isEmpty() ? -1 : c.zones[n] == "wing" ? m_nWing : m_nTail;
        EXPECT_EQ(Solver().GetInt(DataKey(0, n, "ScopeId"), -1), scope) << n;
        EXPECT_EQ(Solver().GetInt(DataKey(0, n, "Type"), 0), c.types[n]) << n;
    }
}

// With node data the tail is whole at 1 to 5 in each direction, with cell data at 1 to 4; the
// single layer of the wing stays at k=1,1. One range cut to k=2,5 makes the whole output partial,
// so the untouched wing gets an entry as well, with type 0 against the tail's 2. Leaving out a
// zone has the same effect, while an unknown zone is dropped and does not disturb completeness.
INSTANTIATE_TEST_SUITE_P(
    Ranges, CFrisaSimulationOutputCoverageTest,
    ::testing::Values(SCoverageCase{"EveryZoneWhole",
                                    "node",
                                    {"# zone: wing; i=1,10; j=1,10; k=1,1", "# zone: tail; i=1,5; j=1,5; k=1,5"},
                                    {""},
                                    {0}},
                      SCoverageCase{"OneZonePartial",
                                    "node",
                                    {"# zone: wing; i=1,10; j=1,10; k=1,1", "# zone: tail; i=1,5; j=1,5; k=2,5"},
                                    {"wing", "tail"},
                                    {0, 2}},
                      SCoverageCase{"ZoneMissing", "node", {"# zone: wing; i=1,10; j=1,10; k=1,1"}, {"wing"}, {0}},
                      SCoverageCase{"CellCentred",
                                    "cell",
                                    {"# zone: wing; i=1,9; j=1,9; k=1,1", "# zone: tail; i=1,4; j=1,4; k=1,4"},
                                    {""},
                                    {0}},
                      SCoverageCase{"UnknownZoneDropped",
                                    "node",
                                    {"# zone: wing; i=1,10; j=1,10; k=1,1", "# zone: tail; i=1,5; j=1,5; k=1,5",
                                     "# zone: nose; i=1,2; j=1,2; k=1,2"},
                                    {""},
                                    {0}}),
    [](const ::testing::TestParamInfo<SCoverageCase> &info) { return std::string(info.param.name); });

TEST_F(CFrisaSimulationOutputLogTest, OutputFieldsAndParameters)
{
    // The three outputs differ in their last field: "start:end:50", "100:end" and "once" are
    // expected as WriteEvery 2, 1 and 0.
    ASSERT_TRUE(ReadOut({"# p3d:global_n; cell; do.all; a; b; whole; start:end:50", "# zone: wing; i=2,9; j=1,9; k=1,1",
                         "# contain: p,x,mach; separated", "# p3d:second; node; do; a; b; whole; 100:end",
                         "# p3d:third; node; do; a; b; whole; once"}));
    // A leftover output: the reader must replace the list, so three entries are expected and not
    // four.
    Solver().SetString(OutputKey(AddOutputEntry(Solver()), "Name"), "old", QString());
    ASSERT_TRUE(m_pSimulation->ReadOutputSection());
    ASSERT_EQ(GetOutputCount(Solver()), 3);
    // Numbering starts again at 0 and does not continue after the removed entry.
    EXPECT_EQ(GetOutputId(Solver(), 0), 0);
    EXPECT_EQ(Solver().GetString(OutputKey(0, "Name"), QString()), "global_n");
    // The fallbacks in these checks differ from the expected values, so a key that was not written
    // cannot pass unnoticed.
    EXPECT_FALSE(Solver().GetBool(OutputKey(0, "WriteOnNodes"), true));
    EXPECT_EQ(Solver().GetInt(OutputKey(0, "WriteEvery"), 1), 2);
    EXPECT_EQ(Solver().GetInt(OutputKey(0, "WriteEveryAmount"), 1), 50);
    EXPECT_EQ(Solver().GetInt(OutputKey(0, "Overwrite"), 0), 3);
    // "x" is not among the tags and is left out; the others keep their order.
    EXPECT_EQ(GetOutputParameterList(Solver(), 0), (QStringList{"P", "MACH"}));
    EXPECT_FALSE(Solver().GetBool(OutputKey(0, "IsCombined"), true));
    // The range starts at i=2 and the tail is missing, so the output is partial and its box is
    // stored.
    EXPECT_EQ(Solver().GetIVector3D(DataKey(0, 0, "IJKMin"), {}), (IVector3D{2, 1, 1}));
    EXPECT_EQ(Solver().GetIVector3D(DataKey(0, 0, "IJKMax"), {}), (IVector3D{9, 9, 1}));
    EXPECT_EQ(Solver().GetInt(OutputKey(1, "WriteEvery"), 1), 1);
    EXPECT_EQ(Solver().GetInt(OutputKey(2, "WriteEvery"), 1), 0);
    // The fallback of -7 coming back shows that no amount is written for an output whose last
    // field names none.
    EXPECT_EQ(Solver().GetInt(OutputKey(1, "WriteEveryAmount"), -7), -7);
    EXPECT_EQ(Solver().GetOutputDataCount(1), 0);
}

// Both lists are filled beforehand, so empty lists afterwards show that a log without the section
// clears them and does not keep old entries.
TEST_F(CFrisaSimulationOutputLogTest, NoSectionEmptiesBothLists)
{
    AddOutputEntry(Solver());
    AddLogEntry(Solver());
    CFrisaRunWriter run;
    run.Zone("z", {2, 2, 2});
    ASSERT_TRUE(ReadRun(run));
    ASSERT_TRUE(m_pSimulation->ReadOutputSection());
    ASSERT_TRUE(m_pSimulation->ReadLogSection());
    EXPECT_EQ(GetOutputCount(Solver()), 0);
    EXPECT_EQ(GetLogCount(Solver()), 0);
    EXPECT_TRUE(m_pSimulation->GetItemList(CLogItem::kItemType).isEmpty());
}

struct SLogCase {
    const char *name;
    QStringList lines;
    QStringList logNames; // log items made
    QStringList keywords; // columns of the first
    QStringList scopes;   // their scopes: a keyword id or a zone name
    qint64 every;         // of the first
};

class CFrisaSimulationLogDefinitionTest : public CFrisaSimulationOutputLogTest,
                                          public ::testing::WithParamInterface<SLogCase>
{
};

TEST_P(CFrisaSimulationLogDefinitionTest, MakesLogItemsAndEntries)
{
    const SLogCase &c = GetParam();
    ASSERT_TRUE(ReadOut(c.lines));
    ASSERT_TRUE(m_pSimulation->ReadLogSection());
    const QVector<CLogItem *> logs = Items<CLogItem>();
    ASSERT_EQ(logs.size(), c.logNames.size());
    // Log items and solver entries are two records of the same logs and must agree in number,
    // order and name.
    ASSERT_EQ(GetLogCount(Solver()), c.logNames.size());
    for (int n = 0; n < logs.size(); ++n) {
        EXPECT_EQ(logs[n]->GetLogName(), c.logNames[n]);
        EXPECT_EQ(logs[n]->GetAnalyzeName(), c.logNames[n]);
        EXPECT_EQ(GetLogName(Solver(), n), c.logNames[n]);
    }
    if (logs.isEmpty())
        return;
    QVector<qint64> scopes;
    // Zone names are turned into ids here; other scopes are numbers written as text, "-1" for
    // global and "-5" for all.forces.
    for (const QString &scope : c.scopes)
        scopes << (scope == "wing" ? m_nWing : scope == "tail" ? m_nTail : scope.toLongLong());
    EXPECT_EQ(logs[0]->GetParameterKeywords(), c.keywords);
    EXPECT_EQ(logs[0]->GetScopeIds(), scopes);
    EXPECT_EQ(logs[0]->GetLogEvery(), c.every);
    // The solver's entry has to repeat the scopes, columns and frequency of the log item.
    EXPECT_EQ(Solver().GetLogScopeIdList(0), scopes);
    EXPECT_EQ(GetLogParameterList(Solver(), 0), c.keywords);
    EXPECT_EQ(Solver().GetInt(QStringLiteral("Log.%1.WriteEvery").arg(GetLogId(Solver(), 0)), 0), c.every);
}

// per.iter, per.step and per.cycle give 0, 1 and 2; an unknown frequency discards the log and its
// items. A column is dropped if its keyword or its scope is unknown: five are listed and three
// remain. Items belong to the log line directly before them. They are lost if they come first, or
// if an output line has ended that log, and they do not pass on to the next one.
INSTANTIATE_TEST_SUITE_P(
    Lines, CFrisaSimulationLogDefinitionTest,
    ::testing::Values(
        SLogCase{
            "ColumnsWithScopes",
            {"# log: global; per.step", "# items: default@global; CL@wing; bad@global; CL@nothing; ITIME@all.forces"},
            {"global"},
            {"default", "CL", "ITIME"},
            {"-1", "wing", "-5"},
            1},
        SLogCase{
            "UnknownFrequency", {"# log: a; per.hour", "# items: CL@wing", "# log: b; per.iter"}, {"b"}, {}, {}, 0},
        SLogCase{"ItemsBeforeLog", {"# items: CL@wing", "# log: c; per.cycle"}, {"c"}, {}, {}, 2},
        SLogCase{"OutputLineCutsItems",
                 {"# log: d; per.iter", "# p3d:g; node; do; a; b; whole; start:end", "# items: CL@tail"},
                 {"d"},
                 {},
                 {},
                 0},
        SLogCase{"TwoLogs",
                 {"# log: e; per.iter", "# items: CL@tail", "# log: f; per.step", "# items: CL@wing"},
                 {"e", "f"},
                 {"CL"},
                 {"tail"},
                 0}),
    [](const ::testing::TestParamInfo<SLogCase> &info) { return std::string(info.param.name); });

struct SLogFileCase {
    const char *name;
    const char *logName;
    bool hasFile;
};

class CFrisaSimulationLogFileTest : public CFrisaSimulationOutputLogTest,
                                    public ::testing::WithParamInterface<SLogFileCase>
{
};

TEST_P(CFrisaSimulationLogFileTest, FileLiesInTheRunDirectory)
{
    ASSERT_TRUE(ReadOut({QStringLiteral("# log: %1; per.step").arg(GetParam().logName)}));
    // Calls the step that parses the definitions directly, since the file name is settled there.
    const auto logs = m_pSimulation->ReadLogDefinitions();
    ASSERT_EQ(logs.size(), 1u);
    // A refused name leads to an empty file name, but the log itself is still made.
    const QString expected = GetParam().hasFile ? Path(QStringLiteral("%1.log").arg(GetParam().logName)) : QString();
    EXPECT_EQ(logs[0]->GetFileName(), expected);
}

// The name becomes part of a path, so one with a slash, a backslash or just two dots gets no file.
// "global" gives global.log in the run directory.
INSTANTIATE_TEST_SUITE_P(
    Names, CFrisaSimulationLogFileTest,
    ::testing::Values(SLogFileCase{"Plain", "global", true}, SLogFileCase{"ParentFolder", "../x", false},
                      SLogFileCase{"Backslash", "a\\\\b", false}, SLogFileCase{"DotDot", "..", false}),
    [](const ::testing::TestParamInfo<SLogFileCase> &info) { return std::string(info.param.name); });
} // namespace
