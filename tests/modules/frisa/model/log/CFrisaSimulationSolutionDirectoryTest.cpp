// The run's PLOT3D files registered per zone under the steps of their
// names, with the block check and the zone fitted to its grid file.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "support/CapturedMessages.h"
#include "support/modules/frisa/CGlobalLogFixture.h"

namespace
{
// Fixture for imports of a run's solution directory. SetUp makes the zones a of 3 x 3 x 2 and b of
// 2 x 2 x 2; a test then writes a log naming them in an output, puts PLOT3D files beside it and
// calls Import, and checks what the managers hold under the simulation's id.
class CFrisaSimulationSolutionDirectoryTest : public CGlobalLogFixture
{
protected:
    void SetUp() override
    {
        CGlobalLogFixture::SetUp();
        m_nA = AddZone("a", {3, 3, 2});
        m_nB = AddZone("b", {2, 2, 2});
    }
    void TearDown() override
    {
        // Both managers are reached through global instances, so what one test registers would
        // still be there for the next. The variables go by simulation id, which is read from
        // m_pSimulation, so this has to run before the base tears down.
        CSolutionManager::Instance().Clear();
        CVariableManager::Instance()->RemoveSimulationVariables(m_pSimulation->GetSimulationId());
        CGlobalLogFixture::TearDown();
    }

    // The log with one output of the header and the ranges.
    bool ReadOutput(const QString &header, const QStringList &ranges)
    {
        // The zone written here is not one the outputs name: a and b exist already from SetUp, and
        // the ranges refer to those.
        CFrisaRunWriter run;
        run.Zone("unused", {2, 2, 2}).Section("###### Out ######", QStringList{header} + ranges);
        return ReadRun(run);
    }
    bool ReadWholeZones()
    {
        // Both ranges cover their zones whole, so the expected blocks are the full sizes, in the
        // order of the range lines: i=1,3; j=1,3; k=1,2 gives 3 x 3 x 2.
        return ReadOutput("# p3d:global_n; node; do; a; b; whole; start:end:100",
                          {"# zone: a; i=1,3; j=1,3; k=1,2", "# zone: b; i=1,2; j=1,2; k=1,2"});
    }
    bool Import(qint64 minimumStep = 0)
    {
        // The log's path tells the import where to look: the test files lie in the same directory.
        // A file whose step is below minimumStep is passed over; the default 0 lets steps such as
        // 100 through.
        return m_pSimulation->ImportSolutionDirectory(Path("global.log"), minimumStep);
    }

    QVector<double> Times() const
    {
        QVector<double> times;
        for (int n = 0; n < m_pSimulation->GetTimeCount(); ++n)
            times << m_pSimulation->GetTimeAt(n + 1); // 1-based positions
        return times;
    }
    // Location 1 is where variables of a "node" output are found, 2 those of a "cell" output. The
    // result is null for a name that was not registered, which tests use to show that a file was
    // refused.
    IVariable *Variable(const QString &name, qint32 location = 1) const
    {
        return CVariableManager::Instance()->FindVariable(
            CVariableManager::Instance()->FindByName(m_pSimulation->GetSimulationId(), name, location));
    }
    QStringList SolutionFiles(qint64 zone) const
    {
        return CSolutionManager::Instance().GetSolutionFileNames(m_pSimulation->GetSimulationId(), zone);
    }

    qint64 m_nA = -1;
    qint64 m_nB = -1;
};

// One file name with the blocks written into it and what the import makes of it. The times are
// given apart from "taken", because a file refused for its blocks still leaves its step as a time.
struct SFileCase {
    const char *name;
    const char *file;
    std::vector<IVector3D> blocks;
    qint64 minimumStep;
    bool taken;
    QVector<double> times;
    const char *variable; // made when taken
};

class CFrisaSimulationSolutionFileTest : public CFrisaSimulationSolutionDirectoryTest,
                                         public ::testing::WithParamInterface<SFileCase>
{
};

TEST_P(CFrisaSimulationSolutionFileTest, TakesFilesOfTheOutput)
{
    const SFileCase &c = GetParam();
    ASSERT_TRUE(ReadWholeZones());
    ASSERT_TRUE(CFrisaRunWriter::WriteSolution(Path(c.file), c.blocks));
    // Import returns true for refused files too, so a refusal shows only in the file lists and
    // variables checked below.
    ASSERT_TRUE(Import(c.minimumStep));
    EXPECT_EQ(Times(), c.times);
    EXPECT_EQ(SolutionFiles(m_nA).contains(Path(c.file)), c.taken);
    EXPECT_EQ(SolutionFiles(m_nB).contains(Path(c.file)), c.taken);
    EXPECT_EQ(Variable(c.variable) != nullptr, c.taken);
}

// The blocks ReadWholeZones expects: zone a first, then zone b.
const std::vector<IVector3D> kBlocks{{3, 3, 2}, {2, 2, 2}};

// "global_n-100.q" is step 100; "global_n.q" has no step and is taken without a time. A letter
// before the dash or text after it makes the name foreign. A prefix such as "DEADJOE-" goes into
// the variable names, giving "DEADJOE-RW". Blocks beyond the expected two do no harm, but one too
// few, or 2 x 2 x 3 in place of 2 x 2 x 2, refuses the file. Step 100 under a minimum of 150
// leaves not even a time.
INSTANTIATE_TEST_SUITE_P(
    Names, CFrisaSimulationSolutionFileTest,
    ::testing::Values(
        SFileCase{"Step100", "global_n-100.q", kBlocks, 0, true, {100.0}, "RE"},
        SFileCase{"NoStepAtMinusOne", "global_n.q", kBlocks, 0, true, {}, "R"},
        SFileCase{"LetterBeforeTheDash", "global_nX-100.q", kBlocks, 0, false, {}, "R"},
        SFileCase{"NoNumber", "global_n-abc.q", kBlocks, 0, false, {}, "R"},
        SFileCase{"SecondSet", "DEADJOE-global_n-300.q", kBlocks, 0, true, {300.0}, "DEADJOE-RW"},
        SFileCase{"BelowTheMinimum", "global_n-100.q", kBlocks, 150, false, {}, "R"},
        SFileCase{"MoreBlocksMatch", "global_n-100.q", {{3, 3, 2}, {2, 2, 2}, {4, 4, 4}}, 0, true, {100.0}, "RU"},
        SFileCase{"FewerBlocksRefused", "global_n-100.q", {{3, 3, 2}}, 0, false, {100.0}, "R"},
        SFileCase{"BlockSizeDiffers", "global_n-100.q", {{3, 3, 2}, {2, 2, 3}}, 0, false, {100.0}, "R"}),
    [](const ::testing::TestParamInfo<SFileCase> &info) { return std::string(info.param.name); });

TEST_F(CFrisaSimulationSolutionDirectoryTest, TwoStepsGiveFiveSolutionsPerZoneAndTheFirstTime)
{
    ASSERT_TRUE(ReadWholeZones());
    // Step 200 is written before step 100, so the rising order expected below cannot come from the
    // order of writing.
    ASSERT_TRUE(CFrisaRunWriter::WriteSolution(Path("global_n-200.q"), kBlocks));
    ASSERT_TRUE(CFrisaRunWriter::WriteSolution(Path("global_n-100.q"), kBlocks));
    ASSERT_TRUE(Import());
    EXPECT_EQ(Times(), (QVector<double>{100.0, 200.0}));
    for (const char *name : {"R", "RU", "RV", "RW", "RE"}) {
        IVariable *variable = Variable(name);
        ASSERT_NE(variable, nullptr) << name;
        EXPECT_TRUE(variable->IsPrimary());
        EXPECT_FALSE(variable->IsUserDefined());
        EXPECT_TRUE(CSolutionManager::Instance().HasSolution(variable->GetId(), m_pSimulation->GetSimulationId()));
    }
    EXPECT_EQ(SolutionFiles(m_nB), (QStringList{Path("global_n-100.q"), Path("global_n-200.q")}));
    // The view is set to the first of the two times, not the last.
    EXPECT_EQ(CSimulationManager::Instance()->GetSimulationTime(kViewId, m_pSimulation->GetSimulationId(), true),
              100.0);
}

// The first block fits and the block count is right; only k of the second block differs, 3 against
// 2. That is enough to refuse the file for both zones, while the import itself succeeds.
TEST_F(CFrisaSimulationSolutionDirectoryTest, GridWithADifferentSecondBlockIsSkipped)
{
    ASSERT_TRUE(ReadWholeZones());
    ASSERT_TRUE(CFrisaRunWriter::WriteGrid(Path("global_n-100.xyzb"), {{3, 3, 2}, {2, 2, 3}}));
    CCapturedMessages messages;
    ASSERT_TRUE(Import());
    EXPECT_TRUE(messages.AnyContains(
        QStringLiteral("XYZB dims mismatch for %1: file has 2 zones, expected 2 zones, ePosition=1")
            .arg(Path("global_n-100.xyzb"))));
    EXPECT_TRUE(messages.AnyContains(QStringLiteral("  file dim[0]=3 3 2, expected dim[0]=3 3 2")));
    // Zone a gets no grid either, though its own block matches: the check is for the file as a
    // whole.
    EXPECT_TRUE(CGridManager::Instance().GetGridFileNames(m_pSimulation->GetSimulationId(), m_nA).isEmpty());
    EXPECT_EQ(Variable("X"), nullptr);
}

// Such a file counts as one of 0 zones, so the mismatch message has no first block to print and
// must leave out the "dim[0]" line.
TEST_F(CFrisaSimulationSolutionDirectoryTest, UnreadableGridIsSkippedWithoutItsFirstBlock)
{
    ASSERT_TRUE(ReadWholeZones());
    QFile file(Path("global_n-100.xyz"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a grid");
    file.close();
    CCapturedMessages messages;
    ASSERT_TRUE(Import());
    EXPECT_TRUE(messages.AnyContains(QStringLiteral("file has 0 zones, expected 2 zones")));
    EXPECT_FALSE(messages.AnyContains(QStringLiteral("file dim[0]")));
    EXPECT_EQ(Variable("X"), nullptr);
}

TEST_F(CFrisaSimulationSolutionDirectoryTest, MatchingGridRegistersGridAndCoordinates)
{
    ASSERT_TRUE(ReadWholeZones());
    ASSERT_TRUE(CFrisaRunWriter::WriteGrid(Path("global_n-100.xyzb"), kBlocks));
    // Status 1 stands for a grid of another size. Setting it first makes sure that the -1 checked
    // below was written by the import.
    m_pSimulation->FindItem(m_nA, -1)->SetGridStatus(1);
    CCapturedMessages messages;
    ASSERT_TRUE(Import());
    EXPECT_TRUE(messages.AnyContains(
        QStringLiteral("XYZB dims MATCH for %1, ePosition=1, nFileZoneAmount=2").arg(Path("global_n-100.xyzb"))));
    EXPECT_EQ(CGridManager::Instance().GetGridFileNames(m_pSimulation->GetSimulationId(), m_nB),
              QStringList{Path("global_n-100.xyzb")});
    for (const char *name : {"X", "Y", "Z", "Hole"})
        EXPECT_NE(Variable(name), nullptr) << name;
    // Hole alone is a blanking variable; the coordinates read from the same file are not.
    EXPECT_TRUE(Variable("Hole")->IsBlanking());
    EXPECT_FALSE(Variable("X")->IsBlanking());
    EXPECT_EQ(m_pSimulation->FindItem(m_nA, -1)->GetGridStatus(), -1);
    EXPECT_EQ(m_pSimulation->FindItem(m_nA, -1)->GetDimensions(), (IVector3D{3, 3, 2}));
}

// One output range on zone w, the block in the grid file, and the size the zone should have
// afterwards. "fitted" tells whether the zone also takes over the file's name and index.
struct SFitCase {
    const char *name;
    const char *range;
    IVector3D block;
    IVector3D zoneAfter;
    bool fitted;
};

class CFrisaSimulationZoneFitTest : public CFrisaSimulationSolutionDirectoryTest,
                                    public ::testing::WithParamInterface<SFitCase>
{
};

TEST_P(CFrisaSimulationZoneFitTest, ZoneTakesTheFileBlockOnlyWhenCoveredFromItsFirstNode)
{
    const SFitCase &c = GetParam();
    // The zone starts at 10 x 10 x 1, and the cases are measured against this size.
    const qint64 wide = AddZone("w", {10, 10, 1});
    ASSERT_TRUE(ReadOutput("# p3d:cells; cell; do; a; b; whole; start:end:100", {c.range}));
    ASSERT_TRUE(CFrisaRunWriter::WriteGrid(Path("cells-100.xyzb"), {c.block}));
    ASSERT_TRUE(Import());
    CItem *zone = m_pSimulation->FindItem(wide, -1);
    EXPECT_EQ(zone->GetDimensions(), c.zoneAfter);
    // An unfitted zone has neither entry, so the defaults come back. Index 0 is the file's first
    // block.
    EXPECT_EQ(zone->GetString("Grid.AbsoluteFileName", QString()), c.fitted ? Path("cells-100.xyzb") : QString());
    EXPECT_EQ(zone->GetInt("Grid.FileIndex", -1), c.fitted ? 0 : -1);
    // The coordinates are registered in every case, since the fit decides only about the zone's
    // own size and grid file. They lie at location 2 because the output is a cell output.
    EXPECT_NE(Variable("X", 2), nullptr);
}

// 1 to 11 starts at node 1 and covers the 10 nodes, so the zone grows to 11 x 11 x 2. 2 to 6 gives
// a matching block of 5 nodes but does not start at node 1; 1 to 9 does, but falls short of 10.
// Both leave the zone as it was.
INSTANTIATE_TEST_SUITE_P(
    Ranges, CFrisaSimulationZoneFitTest,
    ::testing::Values(SFitCase{"Enlarged", "# zone: w; i=1,11; j=1,11; k=1,2", {11, 11, 2}, {11, 11, 2}, true},
                      SFitCase{"PartialOutput", "# zone: w; i=2,6; j=2,6; k=1,1", {5, 5, 1}, {10, 10, 1}, false},
                      SFitCase{"SmallerFromFirst", "# zone: w; i=1,9; j=1,9; k=1,1", {9, 9, 1}, {10, 10, 1}, false}),
    [](const ::testing::TestParamInfo<SFitCase> &info) { return std::string(info.param.name); });

TEST_F(CFrisaSimulationSolutionDirectoryTest, NameListGivesListedAndErrorVariables)
{
    ASSERT_TRUE(ReadWholeZones());
    ASSERT_TRUE(CFrisaRunWriter::WriteFunctions(Path("global_n-100"), {"P", "MORVA.err"}, kBlocks));
    ASSERT_TRUE(Import());
    ASSERT_NE(Variable("P"), nullptr);
    EXPECT_TRUE(Variable("P")->IsListed());
    // The ".err" ending is stored in capitals, and the lookup tells case apart, so the name as
    // written in the list finds nothing.
    ASSERT_NE(Variable("MORVA.ERR"), nullptr);
    EXPECT_FALSE(Variable("MORVA.ERR")->IsListed());
    EXPECT_EQ(Variable("MORVA.err"), nullptr);
    EXPECT_TRUE(SolutionFiles(m_nA).contains(Path("global_n-100.f")));
}

struct SFunctionCase {
    const char *name;
    const char *content; // the output's content line
    const char *stem;    // of the function files
    bool taken;
};

class CFrisaSimulationFunctionFileTest : public CFrisaSimulationSolutionDirectoryTest,
                                         public ::testing::WithParamInterface<SFunctionCase>
{
};

// The content line lists "mach" in small letters while the variable is MACH. The output covers
// zone a alone, so the function file has a single block.
TEST_P(CFrisaSimulationFunctionFileTest, SeparatedOutputsTakeTheirContentFiles)
{
    const SFunctionCase &c = GetParam();
    ASSERT_TRUE(ReadOutput("# p3d:global_n; node; do; a; b; whole; start:end:100",
                           {"# zone: a; i=1,3; j=1,3; k=1,2", c.content}));
    ASSERT_TRUE(CFrisaRunWriter::WriteFunctions(Path(c.stem), {"MACH"}, {{3, 3, 2}}));
    ASSERT_TRUE(Import());
    EXPECT_EQ(Variable("MACH") != nullptr, c.taken);
}

// With "separated", the name between the dash and the step must be in the list:
// "global_n-mach_100" passes for "p,mach" but not for "p,u", and the step may be absent. Without
// "separated" only the plain "global_n-100" is taken. If no content line is given, the separate
// name is accepted.
INSTANTIATE_TEST_SUITE_P(
    Contents, CFrisaSimulationFunctionFileTest,
    ::testing::Values(SFunctionCase{"SeparatedNamed", "# contain: p,mach; separated", "global_n-mach_100", true},
                      SFunctionCase{"SeparatedWithoutStep", "# contain: p,mach; separated", "global_n-mach", true},
                      SFunctionCase{"SeparatedOtherName", "# contain: p,u; separated", "global_n-mach_100", false},
                      SFunctionCase{"CombinedNeedsPlainName", "# contain: p,mach", "global_n-mach_100", false},
                      SFunctionCase{"CombinedPlain", "# contain: p,mach", "global_n-100", true},
                      SFunctionCase{"NoContentList", "# other", "global_n-mach_100", true}),
    [](const ::testing::TestParamInfo<SFunctionCase> &info) { return std::string(info.param.name); });
} // namespace
