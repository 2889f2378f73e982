/*
 * Exercises CSolver as a pack of keyed values: what SetDefaults puts in it, how edits keep it
 * consistent, and what comes back for positions or data that do not exist. Tests start from
 * NewPack or an empty CSolver and check through getters, and some write raw keys such as
 * Output.1.Data.0.IJKMax to set up a state directly. An output has a position in the list and an
 * id in its key, and the two can part after a removal. Component checks rely on the component
 * table loaded for the suite, and the range test on a simulation registered with the shared
 * manager.
 */
#include "modules/frisa/model/simulation/CSolver.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/SolverPackEntries.h"
#include "modules/frisa/files/FrisaResourceLoaders.h"
#include "modules/frisa/model/vocabulary/FrisaGasVocabulary.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// gtest runs SetUpTestSuite once before the first test of the suite and TearDown after each test,
// so the component table is loaded a single time while the simulation manager is reset every time.
class SolverTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { LoadFrisaComponents(); }
    void TearDown() override { ResetSimulationManager(); }

    static CSolver NewPack()
    {
        CSolver solver;
        solver.SetDefaults();
        return solver;
    }
    // Gives -1 for a name that is not in the component table. It is static so that the lambdas in
    // the gas cases can call it without capturing anything.
    static qint64 Component(const char *name) { return FrisaComponentNames().indexOf(QLatin1String(name)); }
    // Keeps the order of the names, and an unknown name becomes -1 in the result instead of being
    // skipped, so a comparison with real indexes fails visibly.
    static QVector<qint64> Components(const QStringList &names)
    {
        QVector<qint64> indexes;
        for (const QString &name : names)
            indexes.append(FrisaComponentNames().indexOf(name));
        return indexes;
    }
};

// The order counts, because lists of active components are compared position by position: N2
// leads, and O2 is next in line when N2 is deactivated.
const QStringList kAir5{"N2", "O2", "NO", "N", "O"};
} // namespace

TEST_F(SolverTest, ANewPackHoldsTheDefaultOutputsLogAndGas)
{
    const CSolver solver = NewPack();
    struct Output
    {
        qint64 id;
        QString name;
        bool onNodes;
        QStringList functions;
    };
    const Output outputs[] = {{0, "global_c", false, {"MORVA.ERR"}}, {1, "global_n", true, {"xyzb"}}};
    // A wrong count ends the test here, so the loop below does not read positions that are not
    // there.
    ASSERT_EQ(GetOutputCount(solver), 2);
    for (int position = 0; position < 2; ++position) {
        const Output &expected = outputs[position];
        SCOPED_TRACE(expected.name.toStdString());
        EXPECT_EQ(GetOutputId(solver, position), expected.id);
        EXPECT_EQ(GetOutputName(solver, position), expected.name);
        EXPECT_EQ(solver.GetOutputWriteOnNodes(position), expected.onNodes);
        EXPECT_EQ(GetOutputParameterList(solver, position), expected.functions);
        ASSERT_EQ(solver.GetOutputDataCount(position), 1);
        const qint64 entry = solver.GetOutputDataId(position, 0);
        EXPECT_EQ(entry, 0);
        const QString prefix = QStringLiteral("Output.%1.Data.%2.").arg(expected.id).arg(entry);
        // The fallback equals the expected value, so this holds both when the key is absent and
        // when it stores -1. The Type check below works the same way with 0.
        EXPECT_EQ(solver.GetInt(prefix + "ScopeId", -1), -1);
        EXPECT_EQ(solver.GetInt(prefix + "Type", 0), 0);
    }

    ASSERT_EQ(GetLogCount(solver), 1);
    EXPECT_EQ(GetLogId(solver, 0), 0);
    EXPECT_EQ(solver.GetLogName(0), "global");
    // Keywords and scopes are parallel lists, one scope id per column, so three keywords go with
    // three times -1 below.
    EXPECT_EQ(GetLogParameterList(solver, 0), (QStringList{"default", "ITIME", "STIME"}));
    EXPECT_EQ(solver.GetLogScopeIdList(0), (QVector<qint64>{-1, -1, -1}));

    EXPECT_EQ(solver.GetMCGPreset(), 3);
    EXPECT_EQ(solver.GetActiveComponents(), Components(kAir5));
    EXPECT_EQ(solver.GetDominantComponent(), Component("N2"));
}

// Each edit runs on a fresh default pack. The rule checked is that the dominant component is one
// of the active ones, or -1 when none is active: with N2 off it moves to O2, and with all five off
// it is -1 until NO is activated and takes the role.
TEST_F(SolverTest, GasEditsKeepADominantActiveComponent)
{
    struct Case
    {
        const char *name;
        std::function<void(CSolver &)> edit;
        QStringList active;
        const char *dominant; // null: none
    };
    const Case cases[] = {
        {"a Cantera preset keeps the air set", [](CSolver &s) { s.SetMCGPreset(6); }, kAir5, "N2"},
        {"the custom preset keeps the air set", [](CSolver &s) { s.SetMCGPreset(0); }, kAir5, "N2"},
        {"an 11-species preset", [](CSolver &s) { s.SetMCGPreset(4); },
         {"N2", "O2", "NO", "N", "O", "N2+", "O2+", "NO+", "N+", "O+", "e"}, "N2"},
        {"deactivating the dominant one passes it on",
         [](CSolver &s) { s.SetComponentActive(Component("N2"), false); }, {"O2", "NO", "N", "O"}, "O2"},
        {"deactivating the last active one leaves none",
         [](CSolver &s) {
             for (const QString &name : kAir5)
                 s.SetComponentActive(FrisaComponentNames().indexOf(name), false);
         },
         {}, nullptr},
        {"activating one when none is dominant makes it dominant",
         [](CSolver &s) {
             for (const QString &name : kAir5)
                 s.SetComponentActive(FrisaComponentNames().indexOf(name), false);
             s.SetComponentActive(Component("NO"), true);
         },
         {"NO"}, "NO"},
        {"activating one beside a dominant one keeps that",
         [](CSolver &s) { s.SetComponentActive(Component("e"), true); }, {"N2", "O2", "NO", "N", "O", "e"}, "N2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CSolver solver = NewPack();
        c.edit(solver);
        EXPECT_EQ(solver.GetActiveComponents(), Components(c.active));
        EXPECT_EQ(solver.GetDominantComponent(), c.dominant ? Component(c.dominant) : -1);
    }
}

// Only O2 has its own default here, 22.0; N2 gets the general 1e-5. The index count is one past
// the last component, so it checks the upper bound, and -1 checks the lower one.
TEST_F(SolverTest, AComponentFractionDefaultsByTheComponentsName)
{
    const CSolver solver = NewPack();
    struct Case
    {
        qint64 component;
        double fraction;
    };
    const qint64 count = FrisaComponentNames().size();
    // An index that names no component has no name to go by.
    const Case cases[] = {{Component("O2"), 22.0}, {Component("N2"), 1e-5}, {count, 1e-5},
                          {count + 100, 1e-5},       {-1, 1e-5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.component);
        EXPECT_DOUBLE_EQ(solver.GetComponentFraction(c.component), c.fraction);
    }
}

// The new id comes from the last remaining record, not from the number of records or the highest
// id ever used. After 0, 1, 2, removing 1 leaves 2 last and gives 3, removing 2 gives 2 again, and
// removing all starts over at 0.
TEST_F(SolverTest, NewRecordsTakeTheLastIdPlusOne)
{
    struct Case
    {
        const char *name;
        QVector<qint64> removed; // output ids removed after adding 0, 1, 2
        qint64 nextId;
    };
    const Case cases[] = {
        {"the last removed", {2}, 2}, {"a middle one removed", {1}, 3}, {"all removed", {0, 1, 2}, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CSolver solver;
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(solver.AddOutputFile(false), n);
        // The key holds the id, not the position, so removing an earlier output does not change
        // which key a later one has.
        for (qint64 id : c.removed)
            solver.RemoveChild(QStringLiteral("Output.%1").arg(id));
        // AddOutputFile returns a position, which after a removal need not equal the id, so the id
        // is asked for separately. The new output already has a data entry with id 0.
        const qint64 position = solver.AddOutputFile(true);
        EXPECT_EQ(GetOutputId(solver, position), c.nextId);
        EXPECT_EQ(solver.GetOutputDataId(position, 0), 0);
    }
}

// The default pack has outputs at positions 0 and 1 with one data entry each, so the pairs step
// just outside either list. An id reads as -1 there, and a name as NONAME.
TEST_F(SolverTest, PositionsOutsideTheListsGiveNoId)
{
    const CSolver solver = NewPack();
    struct Case
    {
        qint64 output;
        qint64 entry;
    };
    const Case cases[] = {{0, -1}, {0, 1}, {-1, 0}, {2, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.output).arg(c.entry).toStdString());
        EXPECT_EQ(solver.GetOutputDataId(c.output, c.entry), -1);
    }
    EXPECT_EQ(GetOutputId(solver, 2), -1);
    EXPECT_EQ(GetLogId(solver, -1), -1);
    EXPECT_EQ(GetOutputName(solver, 5), "NONAME");
}

TEST_F(SolverTest, RemovingAnItemDropsItsEntriesAndLogColumns)
{
    CSolver solver = NewPack();
    // The returned value is a position, and the key on the next line needs the id found at that
    // position.
    const qint64 entry = solver.AddOutputData(0);
    solver.SetInt(QStringLiteral("Output.0.Data.%1.ScopeId").arg(solver.GetOutputDataId(0, entry)), 7, -1);
    // Four scopes but three keywords: the fourth column has no keyword to lose.
    solver.SetIntList("Log.0.ScopeIdList", {-1, 7, -3, 7}, {});
    SetLogParameterList(solver, 0, {"default", "CD", "CL"});

    // Both columns scoped to 7 go, at positions 1 and 3. Position 1 takes the keyword CD with it,
    // leaving default and CL beside -1 and -3, and position 3 has only a scope to remove.
    solver.RemoveScopeItem(7);

    EXPECT_EQ(solver.GetOutputDataCount(0), 1);
    EXPECT_EQ(solver.GetOutputDataId(0, 0), 0);
    EXPECT_EQ(solver.GetLogScopeIdList(0), (QVector<qint64>{-1, -3}));
    EXPECT_EQ(GetLogParameterList(solver, 0), (QStringList{"default", "CL"}));
}

TEST_F(SolverTest, ACFLScheduleReadsBackWithUnsetValuesAsDefaults)
{
    CSolver solver;
    // 999999 marks an unset value. It reads back as 100 for the iteration and as 1.0 for the CFL
    // number, while set values such as 300 and 5.0 come back unchanged.
    solver.SetCFLSchedule(1, {{2, 999999, 5.0}, {1, 300, 999999.0}});
    const QVector<CFLSegment> read = solver.GetCFLSchedule(1);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].Growth, 2);
    EXPECT_EQ(read[0].Iteration, 100);
    EXPECT_DOUBLE_EQ(read[0].CFL, 5.0);
    EXPECT_EQ(read[1].Iteration, 300);
    EXPECT_DOUBLE_EQ(read[1].CFL, 1.0);
    // The first argument selects one of separate schedules, so writing schedule 1 leaves schedule
    // 0 empty.
    EXPECT_TRUE(solver.GetCFLSchedule(0).isEmpty());

    // A shorter schedule replaces the longer one entirely; a leftover second segment would make
    // the size 2.
    solver.SetCFLSchedule(1, {{0, 50, 2.0}});
    EXPECT_EQ(solver.GetCFLSchedule(1).size(), 1);
}

TEST_F(SolverTest, OutputRangesFollowTheirItemsDimensions)
{
    auto *simulation = new CTestSimulation();
    CItem *zone = simulation->Add(TestModule::kBlockType);
    zone->SetDimensions(IVector3D::Set(100, 50, 20));
    const qint64 simulationId = CSimulationManager::Instance()->AddSimulation(simulation, 1);

    CSolver solver = NewPack();
    solver.SetSimulationId(simulationId);
    // AddOutputData is evaluated first, as the argument, and its position is then turned into an
    // id. It takes an output position while the key takes an output id; both are 1 in the default
    // pack.
    const QString scoped = QStringLiteral("Output.1.Data.%1.").arg(solver.GetOutputDataId(1, solver.AddOutputData(1)));
    solver.SetInt(scoped + "ScopeId", zone->GetId(), -1);
    solver.SetInt(scoped + "Type", 2, 0);
    const IVector3D one = IVector3D::Set(1, 1, 1);
    // A global entry keeps whatever range it holds.
    solver.SetIVector3D("Output.1.Data.0.IJKMax", IVector3D::Set(500, 1, 1), one);

    // Ranges are 1-based and inclusive, and each component is clamped on its own against 100, 50,
    // 20: a minimum of 0, -4, 3 becomes 1, 1, 3, and a maximum of 100, 60, 21 becomes 100, 50, 20.
    struct Case
    {
        const char *name;
        IVector3D min;
        IVector3D max;
        IVector3D clampedMin;
        IVector3D clampedMax;
    };
    const Case cases[] = {
        {"past the end", one, IVector3D::Set(500, 1, 1), one, IVector3D::Set(100, 1, 1)},
        {"below the start", IVector3D::Set(0, -4, 3), IVector3D::Set(100, 60, 21), IVector3D::Set(1, 1, 3),
         IVector3D::Set(100, 50, 20)},
        {"inside", IVector3D::Set(2, 3, 4), IVector3D::Set(5, 6, 7), IVector3D::Set(2, 3, 4), IVector3D::Set(5, 6, 7)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        solver.SetIVector3D(scoped + "IJKMin", c.min, one);
        solver.SetIVector3D(scoped + "IJKMax", c.max, one);
        solver.ClampOutputRanges(-1);
        EXPECT_EQ(solver.GetIVector3D(scoped + "IJKMin", one), c.clampedMin);
        EXPECT_EQ(solver.GetIVector3D(scoped + "IJKMax", one), c.clampedMax);
        EXPECT_EQ(solver.GetIVector3D("Output.1.Data.0.IJKMax", one), IVector3D::Set(500, 1, 1));
    }

    solver.SetIVector3D(scoped + "IJKMin", IVector3D::Set(2, 1, 1), one);
    solver.SetIVector3D(scoped + "IJKMax", IVector3D::Set(10, 1, 1), one);
    // Mirroring in direction 0 maps i to 101 - i on a zone of 100, and the ends swap to keep the
    // minimum below the maximum: 2 to 10 becomes 91 to 99. The other two directions stay as they
    // were.
    solver.MirrorOutputRanges(zone->GetId(), 0);
    EXPECT_EQ(solver.GetIVector3D(scoped + "IJKMin", one), IVector3D::Set(91, 1, 1));
    EXPECT_EQ(solver.GetIVector3D(scoped + "IJKMax", one), IVector3D::Set(99, 1, 1));

    // Without its simulation nothing is clamped.
    solver.SetSimulationId(simulationId + 1);
    solver.SetIVector3D(scoped + "IJKMax", IVector3D::Set(500, 1, 1), one);
    solver.ClampOutputRanges(-1);
    EXPECT_EQ(solver.GetIVector3D(scoped + "IJKMax", one), IVector3D::Set(500, 1, 1));
}

// False does not by itself mean that nothing was loaded: for versions 2.9 and 3.0 the answer is
// false although the values are in the pack. Truncated bytes also answer false, even with version
// 1.0, but leave the pack empty.
TEST_F(SolverTest, LoadingAnswersByVersionAndKeepsTheValues)
{
    CSolver source = NewPack();
    source.SetDouble("Flow.Mach", 2.5, 0.4);
    const QByteArray bytes = source.Save();
    struct Case
    {
        double version;
        bool answer;
    };
    const Case cases[] = {{1.0, true}, {2.8, true}, {2.9, false}, {3.0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        CSolver loaded;
        EXPECT_EQ(loaded.Load(bytes, c.version), c.answer);
        EXPECT_DOUBLE_EQ(loaded.GetDouble("Flow.Mach", 0.4), 2.5);
        EXPECT_EQ(loaded.GetLogName(0), "global");
    }
    CSolver damaged;
    EXPECT_FALSE(damaged.Load(bytes.left(bytes.size() / 2), 1.0));
    EXPECT_TRUE(damaged.IsEmpty());
}
