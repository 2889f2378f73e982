// The Frisa simulation: what a new one holds, its close warnings, the gas and
// free-stream values read from its solver pack, its stored form (read whole
// or not at all) and the sorted-prefix search of the run-result import.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/runs/ISolverProcess.h"
#include "modules/frisa/model/log/FindSortedPrefixPosition.h"
#include "modules/frisa/model/simulation/ReadDisplaySectionCount.h"
#include "support/CapturedMessages.h"
#include "support/WaitUntil.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/io/CTextTestDir.h"
#include "support/remote/StandinSolver.h"

#include <QDataStream>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
constexpr qint64 kViewId = 1;

// Each test gets its own temporary settings and scripted prompts, while the simulation manager is
// one instance shared by the whole process. Simulations handed to that manager would stay there
// for the next test if the fixture did not reset it.
class CFrisaSimulationTest : public ::testing::Test
{
protected:
    // GoogleTest calls TearDown before the fixture's members are destroyed, so the manager is
    // reset while the temporary settings and the scripted prompts are still in place.
    void TearDown() override { ResetSimulationManager(); }

    // A new simulation held by the manager in the view.
    CFrisaSimulation *Added()
    {
        auto *simulation = new CFrisaSimulation();
        CSimulationManager::Instance()->AddSimulation(simulation, kViewId);
        return simulation;
    }

    CTemporarySettings m_Settings;
    CScriptedPromptService m_Prompts;
};

TEST_F(CFrisaSimulationTest, ANewSimulationIsAnEmptySetUpNamedFrisaWithTheDefaultSolver)
{
    struct Case
    {
        const char *name;
        QString defaultExec;
        bool stored;
    };
    // An empty preference counts as no default: the solver path then stays unset instead of being
    // stored as an empty string.
    const Case cases[] = {
        {"no default solver", QString(), false},
        {"a default solver", QStringLiteral("/opt/frisa/bin/frisa"), true},
    };
    for (const Case &c : cases) {
        // The preference has to be written before the simulation below is constructed, because a
        // new simulation takes its solver path from it.
        CPreferences::Instance().SetString(QStringLiteral("Frisa.DefaultFrisaExec"), c.defaultExec, QString());
        const CFrisaSimulation simulation;
        EXPECT_EQ(simulation.GetName(), "FRISA") << c.name;
        EXPECT_EQ(simulation.GetModuleType(), 0) << c.name;
        EXPECT_EQ(simulation.GetAnalysisKind(), 0) << c.name;
        EXPECT_EQ(simulation.GetItemOrdinals(), QVector<qint64>(9, 0)) << c.name;
        EXPECT_EQ(simulation.GetItemCount(), 0) << c.name;
        EXPECT_FALSE(simulation.IsContinueRun()) << c.name;
        // GetString returns "absent" only when the key is not set, which tells a missing path from
        // a stored empty one.
        EXPECT_EQ(simulation.GetString("Run.SolverPath", "absent"), c.stored ? c.defaultExec : "absent") << c.name;
        // The solver pack holds its default content.
        EXPECT_EQ(simulation.GetSolver().GetLogName(0), "global") << c.name;
    }
}

TEST_F(CFrisaSimulationTest, EachOrdinalCountsOnItsOwn)
{
    CFrisaSimulation simulation;
    struct Step
    {
        int index;
        qint64 value;
    };
    // The indexes are interleaved to show that the counters do not disturb each other: index 0
    // gives 0, 1 and then 2 although index 8 is used in between. Indexes -1 and 9 lie just outside
    // the nine counters and give -1.
    const Step steps[] = {{0, 0}, {0, 1}, {8, 0}, {0, 2}, {8, 1}, {4, 0}, {-1, -1}, {9, -1}};
    for (const Step &step : steps)
        EXPECT_EQ(simulation.NextItemOrdinal(step.index), step.value) << step.index;
    // Each counter holds the next value to hand out, which equals the number of calls made: three
    // for index 0, one for index 4, two for index 8. The two refused indexes leave no trace.
    EXPECT_EQ(simulation.GetItemOrdinals(), (QVector<qint64>{3, 0, 0, 0, 1, 0, 0, 0, 2}));
}

TEST_F(CFrisaSimulationTest, TheIdReachesTheSolverPack)
{
    CFrisaSimulation *simulation = Added();
    // The pack must follow the id in both situations: when the manager takes the simulation, and
    // when the id is changed later, as to 42 below.
    EXPECT_EQ(simulation->GetSolver().GetSimulationId(), simulation->GetSimulationId());
    simulation->SetSimulationId(42);
    EXPECT_EQ(simulation->GetSolver().GetInt("#SimulationId", -1), 42);
}

TEST_F(CFrisaSimulationTest, TheCloseWarningTellsWhatClosingLoses)
{
    CTextTestDir dir;
    // Nothing in this test creates this path, so a process told to wait for it is still running
    // when the warning is read, and ends through Kill.
    const QString go = dir.Path("go");
    struct Case
    {
        const char *name;
        qint64 analysisKind;
        bool saved;
        bool running;
        QString warning;
    };
    // Unsaved data and a running process each add their own part to the warning, and both together
    // give one combined text. An analysis simulation, here kind 2, gives no warning in either
    // state.
    const Case cases[] = {
        {"saved, idle", 0, true, false, QString()},
        {"not saved, idle", 0, false, false, "Simulation 'Wing' data is not saved. Continue?"},
        {"saved, running", 0, true, true, "Closing simulation 'Wing' will terminate its run. Continue?"},
        {"not saved, running", 0, false, true,
         "Simulation 'Wing' data is not saved. Closing the simulation will also terminate its run. Continue?"},
        {"analysis, not saved, running", 2, false, true, QString()},
        {"analysis, not saved, idle", 2, false, false, QString()},
    };
    for (const Case &c : cases) {
        CFrisaSimulation *simulation = Added();
        simulation->SetAnalysisKind(c.analysisKind);
        simulation->SetName("Wing");
        // The name is part of the stored bytes, so saving comes after SetName; renaming afterwards
        // would make the simulation count as not saved.
        if (c.saved)
            simulation->SetSavedData(simulation->Save());
        ISolverProcess *process = simulation->GetProcess();
        ASSERT_NE(process, nullptr);
        if (c.running) {
            process->Start(StandinSolver::Program(), StandinSolver::Arguments({"wait:" + go, "exit:0"}));
            // The start is asynchronous. Without this wait the warning could be read before the
            // simulation counts as running.
            ASSERT_TRUE(WaitUntil([simulation] { return simulation->HasProcess(); })) << c.name;
        }
        EXPECT_EQ(simulation->GetCloseWarning().toStdString(), c.warning.toStdString()) << c.name;
        if (c.running) {
            process->Kill();
            // Killing is asynchronous too. Waiting here keeps the process of one case from running
            // on into the next case or into the reset of the manager.
            ASSERT_TRUE(WaitUntil([simulation] { return !simulation->HasProcess(); })) << c.name;
        }
    }
}

TEST_F(CFrisaSimulationTest, AnEditAfterSavingWarnsAgain)
{
    CFrisaSimulation *simulation = Added();
    simulation->SetSavedData(simulation->Save());
    EXPECT_TRUE(simulation->GetCloseWarning().isEmpty());
    // Only the solver pack is edited, not the simulation's own values, so the saved state must be
    // judged on both parts.
    simulation->GetSolver().SetDouble("Flow.Mach", 2.0, 999999.0);
    EXPECT_EQ(simulation->GetCloseWarning(), "Simulation 'FRISA' data is not saved. Continue?");
}

TEST_F(CFrisaSimulationTest, GasAndFreeStreamValuesFallBackOutsideTheirRanges)
{
    constexpr double kNone = -12345.0; // leaves the key unset
    struct Case
    {
        double gamma, r, mach;
        double expectedGamma, expectedR;
        bool defaultGas;
        double expectedMach;
        bool assumedFreeStream;
    };
    // The limits themselves are refused: gamma must lie between 1 and 100, R between 0 and 100000,
    // Mach between 0 and 100. An unset key and a refused value differ. Unset gas values give the
    // defaults without raising the flag, while a refused one raises it. An unset Mach gives 0.4,
    // but a refused Mach gives 1.0 and marks the free stream as assumed.
    const Case cases[] = {
        {kNone, kNone, kNone, 1.4, 287.22, false, 0.4, false},
        {1.0, kNone, kNone, 1.4, 287.22, true, 0.4, false},
        {100.0, kNone, kNone, 1.4, 287.22, true, 0.4, false},
        {1.3, kNone, kNone, 1.3, 287.22, false, 0.4, false},
        {kNone, 0.0, kNone, 1.4, 287.22, true, 0.4, false},
        {kNone, 100000.0, kNone, 1.4, 287.22, true, 0.4, false},
        {1.67, 2077.0, kNone, 1.67, 2077.0, false, 0.4, false},
        {kNone, kNone, 0.0, 1.4, 287.22, false, 1.0, true},
        {kNone, kNone, 100.0, 1.4, 287.22, false, 1.0, true},
        {kNone, kNone, 6.5, 1.4, 287.22, false, 6.5, false},
    };
    for (const Case &c : cases) {
        CFrisaSimulation simulation;
        CSolver &solver = simulation.GetSolver();
        // The comparison with the marker is exact, which works because the same constant is only
        // copied and never computed.
        if (c.gamma != kNone)
            solver.SetDouble("Flow.Gamma", c.gamma, 999999.0);
        if (c.r != kNone)
            solver.SetDouble("Flow.R", c.r, 999999.0);
        if (c.mach != kNone)
            solver.SetDouble("Flow.Mach", c.mach, 999999.0);
        const std::string name = "gamma " + std::to_string(c.gamma) + " R " + std::to_string(c.r) + " Mach " +
                                 std::to_string(c.mach);
        EXPECT_DOUBLE_EQ(simulation.GetGamma(), c.expectedGamma) << name;
        EXPECT_DOUBLE_EQ(simulation.GetGasConstant(), c.expectedR) << name;
        EXPECT_EQ(simulation.UsesDefaultGasProperties(), c.defaultGas) << name;
        EXPECT_DOUBLE_EQ(simulation.GetFreeStreamMach(), c.expectedMach) << name;
        EXPECT_EQ(simulation.UsesAssumedFreeStream(), c.assumedFreeStream) << name;
        // The pressure follows the gamma in use, not the one stored: a stored gamma of 1.0 is
        // refused, so the result is 1 / 1.4, about 0.714, while 1.3 gives about 0.769.
        EXPECT_DOUBLE_EQ(simulation.GetFreeStreamPressure(), 1.0 / c.expectedGamma) << name;
    }
}

TEST_F(CFrisaSimulationTest, TheStoredFormBringsBackThePackAndTheSolverSettings)
{
    // The same bytes are loaded under both version numbers, and the result must not depend on
    // which one is given.
    for (const double version : {1.0, 2.9}) {
        CFrisaSimulation *source = Added();
        source->SetName("Nozzle");
        // The value differs from the default of 1.4, so finding it in the target proves that it
        // came from the bytes.
        source->GetSolver().SetDouble("Flow.Gamma", 1.3, 999999.0);
        const QByteArray bytes = source->Save();
        CFrisaSimulation *target = Added();
        ASSERT_TRUE(target->Load(bytes, version)) << version;
        EXPECT_EQ(target->GetName(), "Nozzle") << version;
        EXPECT_DOUBLE_EQ(target->GetGamma(), 1.3) << version;
        // The solver pack names its own simulation, not the one saved.
        EXPECT_EQ(target->GetSolver().GetSimulationId(), target->GetSimulationId()) << version;
    }
}

TEST_F(CFrisaSimulationTest, AnAnalysisSimulationStoresNothing)
{
    CFrisaSimulation simulation;
    // The kind alone decides this: the simulation is otherwise as new, and a set-up in that state
    // does store bytes.
    simulation.SetAnalysisKind(2);
    EXPECT_TRUE(simulation.Save().isEmpty());
}

TEST_F(CFrisaSimulationTest, MergingItemsOfAnotherFileKeepsTheSolverSettings)
{
    CFrisaSimulation *other = Added();
    other->GetSolver().SetDouble("Flow.Gamma", 1.2, 999999.0);
    const QByteArray bytes = other->Save();
    CFrisaSimulation *simulation = Added();
    simulation->GetSolver().SetDouble("Flow.Gamma", 1.3, 999999.0);
    // The mode must be set before Load, which then leaves the simulation's own solver pack alone.
    // The three possible results are distinct: 1.3 is kept, 1.2 would come from the bytes and 1.4
    // would be the default.
    simulation->SetMode(1);
    ASSERT_TRUE(simulation->Load(bytes, 1.0));
    simulation->SetMode(0);
    EXPECT_DOUBLE_EQ(simulation->GetGamma(), 1.3);
}

// Bytes that do not hold both parts, or whose parts do not load, are refused
// and change nothing: a damaged file never opens half-loaded.
TEST_F(CFrisaSimulationTest, DamagedBytesAreRefusedAndChangeNothing)
{
    CFrisaSimulation *source = Added();
    source->SetName("Saved");
    source->GetSolver().SetDouble("Flow.Gamma", 1.2, 999999.0);
    const QByteArray good = source->Save();
    QByteArray simulationPart;
    QByteArray solverPart;
    {
        // The stored form is two byte arrays in a row, the simulation first and the solver pack
        // second. Taking them apart lets the cases below damage one part and keep the other
        // intact.
        QDataStream in(good);
        in >> simulationPart >> solverPart;
        ASSERT_EQ(in.status(), QDataStream::Ok);
    }
    auto pair = [](const QByteArray &first, const QByteArray &second) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << first << second;
        return bytes;
    };
    auto single = [](const QByteArray &first) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << first;
        return bytes;
    };
    // The length is given because the text starts with zero bytes, at which a plain C string would
    // end: four leading bytes and ten characters make 14.
    const QByteArray garbage("\x00\x00\x00\x07not a pack", 14);
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // The first four cases break the outer stream, so an array is missing or shorter than its
    // length prefix says. The last three are well-formed pairs whose content is bad, so only
    // loading the parts can reveal it. With a good simulation part and a bad solver part, the
    // first must not be applied before the second has been checked.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"cut inside the first array", good.left(good.size() / 3)},
        {"without the solver array", single(simulationPart)},
        {"cut inside the solver array", good.left(good.size() - 3)},
        {"a solver array that is no pack", pair(simulationPart, garbage)},
        {"a simulation array that is no pack", pair(garbage, solverPart)},
        {"a simulation array cut short", pair(simulationPart.left(simulationPart.size() - 5), solverPart)},
    };
    for (const Case &c : cases) {
        CFrisaSimulation *simulation = Added();
        simulation->SetName("Kept");
        simulation->GetSolver().SetDouble("Flow.Gamma", 1.3, 999999.0);
        // Comparing the whole stored form catches a change in any stored value, beyond the name
        // and the gamma checked separately.
        const QByteArray before = simulation->Save();
        EXPECT_FALSE(simulation->Load(c.bytes, 1.0)) << c.name;
        EXPECT_EQ(simulation->Save(), before) << c.name;
        EXPECT_EQ(simulation->GetName(), "Kept") << c.name;
        EXPECT_DOUBLE_EQ(simulation->GetGamma(), 1.3) << c.name;
    }
    // A refusal is reported by the return value alone; Load asks or tells the user nothing.
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
}

TEST_F(CFrisaSimulationTest, UndoCoversTheSolverPack)
{
    CFrisaSimulation *simulation = Added();
    simulation->BeginEdit();
    simulation->GetSolver().SetDouble("Flow.Mach", 3.0, 999999.0);
    // The change between BeginEdit and EndEdit becomes one undo step, although it was made in the
    // solver pack and not in the simulation itself.
    simulation->EndEdit(false);
    ASSERT_EQ(simulation->GetUndoCount(), 1);
    ASSERT_TRUE(simulation->Undo());
    // Undo takes the Mach number back to unset, so the default of 0.4 shows again.
    EXPECT_DOUBLE_EQ(simulation->GetFreeStreamMach(), 0.4);
    ASSERT_TRUE(simulation->Redo());
    EXPECT_DOUBLE_EQ(simulation->GetFreeStreamMach(), 3.0);
}

TEST(FindSortedPrefixPositionTest, FindsTheFirstNameWithThePrefixOrItsPlace)
{
    // The search relies on this order, which compares by character code and so puts capitals
    // before small letters.
    const QStringList names = {"a.x", "grid.1", "grid.2", "q.1"};
    struct Case
    {
        const char *prefix;
        QStringList names;
        int low, high;
        int position;
    };
    // Both ends of the range are included. Without a match the result is the place where the
    // prefix would be inserted: "b" gives 1, between "a.x" and "grid.1", and "z" gives 4, one past
    // the end. A range starting at 2 finds "grid.2", as "grid.1" lies before it. An empty list is
    // searched with a high end of -1 and gives 0.
    const Case cases[] = {
        {"grid", names, 0, 3, 1},
        {"grid.2", names, 0, 3, 2},
        {"a", names, 0, 3, 0},
        {"b", names, 0, 3, 1},
        {"q", names, 0, 3, 3},
        {"z", names, 0, 3, 4},
        {"Grid", names, 0, 3, 0}, // case matters: capitals sort first
        {"grid", names, 2, 3, 2},
        {"grid", {}, 0, -1, 0},
        // Positions past the list are not read.
        {"z", names, 0, 10, 4},
        {"grid", names, -3, 3, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindSortedPrefixPosition(c.prefix, c.names, c.low, c.high), c.position)
            << c.prefix << " " << c.low << ".." << c.high;
}

TEST(ReadDisplaySectionCountTest, RefusesNegativeAndMissingCountsWithAWarning)
{
    // QDataStream writes a qint64 as eight bytes, so keeping five of them leaves a count that
    // cannot be read to its end.
    auto bytesOf = [](qint64 value) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << value;
        return bytes;
    };
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool read;
        qint64 count;
    };
    // The count of minus one is read without a stream error and refused for its value, while the
    // short one fails in the stream itself.
    const Case cases[] = {
        {"zero", bytesOf(0), true, 0},
        {"seven", bytesOf(7), true, 7},
        {"minus one", bytesOf(-1), false, -1},
        {"cut short", bytesOf(7).left(5), false, 0},
    };
    for (const Case &c : cases) {
        // The capture is made anew for each case, so the warning of one case cannot satisfy the
        // check of the next.
        CCapturedMessages messages;
        QDataStream in(c.bytes);
        qint64 count = 0;
        EXPECT_EQ(ReadDisplaySectionCount(in, count, "zones"), c.read) << c.name;
        // After a refusal the count is left unchecked, so callers must go by the return value.
        if (c.read) {
            EXPECT_EQ(count, c.count) << c.name;
        }
        EXPECT_EQ(messages.AnyContains("Failed to load Frisa display section count: zones"), !c.read) << c.name;
    }
}

} // namespace
