/*
 * Drives the one CSimulationManager through the life of a simulation: opening it in views,
 * per-view time and display copies, solver output, closing prompts and saving. The tests open
 * CTestSimulation objects through the fixture and observe the effects through getters, signal
 * logs, scripted prompts and records kept by the test doubles. A simulation lives as long as some
 * view shows it, so many tests put it in two views to tell an ordinary close from the last one.
 * The manager and the module registry outlive a single test, which is why the fixture cleans up
 * after each test and some tests clear the module's save record themselves.
 */
#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "gui/panels/CItemPanel.h"
#include "remote/CProcess.h"
#include "selection/CSelectableManager.h"

#include "support/TSignalLog.h"
#include "support/WaitUntil.h"
#include "support/core/CTestModule.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CRecordingMainWindow.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/remote/StandinSolver.h"
#include "support/selection/CTestSelectable.h"

#include <QDir>
#include <QPointer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <limits>

namespace
{
class SimulationManagerTest : public ::testing::Test
{
protected:
    // The module is registered once for the suite rather than per test, so whatever it records
    // carries over from one test to the next.
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    // Closes what the test left open before resetting the manager. Tests rely on the fresh state,
    // for example on the first opened simulation getting id 1.
    void TearDown() override
    {
        CWidgetManager::Instance()->CloseAllSimulations(false);
        ResetSimulationManager();
    }

    CSimulationManager *Manager() const { return CSimulationManager::Instance(); }
    // Returns the new id and, if a pointer is passed, also hands out the simulation. That pointer
    // dangles once the last view showing the simulation has closed.
    qint64 Open(qint64 viewId, CTestSimulation **simulation = nullptr)
    {
        return OpenTestSimulation(viewId, simulation);
    }
};
} // namespace

TEST_F(SimulationManagerTest, NewIdsAreOneAboveTheHighestOpenId)
{
    EXPECT_EQ(Open(1), 1);
    EXPECT_EQ(Open(1), 2);
    EXPECT_EQ(Open(2), 3);
    EXPECT_EQ(Manager()->GetSimulationIds(), (QVector<qint64>{1, 2, 3}));

    struct Step
    {
        qint64 closeId;
        qint64 viewId;
        qint64 nextId;
    };
    // Closing the newest frees its id; closing an older one does not.
    const Step steps[] = {{3, 2, 3}, {1, 1, 4}};
    // Closing 3 leaves 1 and 2, so the next id is 3 again. Closing 1 then leaves 2 and 3, so the
    // next is 4 and the gap at 1 is not filled.
    for (const Step &step : steps) {
        Manager()->CloseSimulationInView(step.closeId, step.viewId);
        EXPECT_EQ(Manager()->FindSimulation(step.closeId), nullptr);
        EXPECT_EQ(Open(7), step.nextId);
    }
}

TEST_F(SimulationManagerTest, AddSimulationGivesTheIdToTheSimulationAndItsItems)
{
    // The manager takes ownership in AddSimulation, so the test does not delete the object.
    auto *simulation = new CTestSimulation();
    // The item is added before the simulation has an id, so AddSimulation must pass the id on to
    // items that already exist.
    CItem *item = simulation->Add(TestModule::kLogType);
    const qint64 id = Manager()->AddSimulation(simulation, 4);
    EXPECT_EQ(simulation->GetSimulationId(), id);
    EXPECT_EQ(item->GetSimulationId(), id);
    EXPECT_EQ(Manager()->FindSimulation(id), simulation);
    EXPECT_EQ(Manager()->GetSimulationType(id), TestModule::kModuleType);
    // No simulation has this id, and the answer is the fixed type 9 rather than a failure.
    EXPECT_EQ(Manager()->GetSimulationType(id + 1), 9);
    EXPECT_NE(Manager()->GetProcess(id), nullptr);
    EXPECT_EQ(Manager()->GetSimulationIdsOfView(4), (QVector<qint64>{id}));
    EXPECT_NE(Manager()->FindViewObject(4, id), nullptr);
    EXPECT_EQ(Manager()->FindViewObject(4, id)->GetViewId(), 4);
    EXPECT_EQ(Manager()->FindViewObject(4, id)->GetSimulationId(), id);
}

TEST_F(SimulationManagerTest, ShowingASimulationTwiceInOneViewChangesNothing)
{
    const qint64 id = Open(3);
    // Kept to show by pointer that the second call neither replaces nor rebuilds the panel.
    IItemPanel *panel = Manager()->FindViewObject(3, id);
    Manager()->AddSimulationToView(id, 3, -1);
    // An unknown simulation id must not add an entry to the view either.
    Manager()->AddSimulationToView(99, 3, -1);
    EXPECT_EQ(Manager()->FindViewObject(3, id), panel);
    EXPECT_EQ(Manager()->GetSimulationIdsOfView(3), (QVector<qint64>{id}));

    // One close in the only view is the last: the simulation goes.
    Manager()->CloseSimulationInView(id, 3);
    EXPECT_EQ(Manager()->FindSimulation(id), nullptr);
}

TEST_F(SimulationManagerTest, LastViewDestroysTheSimulationAfterItsDisplayFile)
{
    CTestSimulation *simulation = nullptr;
    bool destroyed = false;
    const qint64 id = Open(7, &simulation);
    // The flag lives outside the simulation, because the object itself cannot be asked once it has
    // been deleted.
    simulation->m_pDestroyed = &destroyed;
    // The arguments are the simulation, the view to copy from and the view to copy to.
    Manager()->CopySimulationToView(id, 7, 3);
    Manager()->CopySimulationToView(id, 5, 9); // view 5 does not show it
    EXPECT_EQ(Manager()->GetViewIds(id), (QVector<qint64>{3, 7}));

    Manager()->CloseSimulationInView(id, 7);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(Manager()->GetViewIds(id), (QVector<qint64>{3}));
    // Another view still shows the simulation, so no display file is due yet.
    EXPECT_TRUE(simulation->m_SavedDisplayFileViews.isEmpty());

    // Removing a view closes what it shows, and here that is the last view of the simulation. It
    // also drops the view itself from the list, whereas view 7 was merely emptied by the close
    // above and stays listed.
    Manager()->RemoveView(3);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Manager()->FindSimulation(id), nullptr);
    EXPECT_TRUE(Manager()->GetViewIdList().contains(7));
    EXPECT_FALSE(Manager()->GetViewIdList().contains(3));
}

TEST_F(SimulationManagerTest, ClosingRemovesTheSimulationsSelectablesOfThatView)
{
    const qint64 id = Open(1);
    Manager()->AddSimulationToView(id, 2, -1);
    // The two selectables differ only in the view id, the third argument. They are not stored here
    // because the checks find them through the selectable manager.
    new CTestSelectable(1, id, 1, 5);
    new CTestSelectable(1, id, 2, 5);
    Manager()->CloseSimulationInView(id, 1);
    CSelectableManager *selectables = CSelectableManager::Instance();
    EXPECT_TRUE(selectables->GetSelectableList(1, id).isEmpty());
    EXPECT_EQ(selectables->GetSelectableList(2, id).size(), 1);
}

TEST_F(SimulationManagerTest, TimeAndTimeSwitchPerViewAndSimulation)
{
    const qint64 id = Open(1);
    TSignalLog<qint64, qint64> spy(Manager(), &CSimulationManager::SignalSimulationTimeChanged);

    EXPECT_TRUE(Manager()->IsTimeEnabled(1, id));
    // -1.0 stands for no time set.
    EXPECT_EQ(Manager()->GetSimulationTime(1, id, false), -1.0);
    Manager()->SetSimulationTime(1, id, 2.5);
    // Setting an equal time again emits nothing, so the count below stays at one.
    Manager()->SetSimulationTime(1, id, 2.5);
    EXPECT_EQ(spy.Count(), 1);
    EXPECT_EQ(std::get<0>(spy.At(0)), 1);
    EXPECT_EQ(std::get<1>(spy.At(0)), id);

    Manager()->SetTimeEnabled(1, id, false);
    Manager()->SetTimeEnabled(1, id, false);
    // One signal came from the time and one from the switch. The repeated switch added none.
    EXPECT_EQ(spy.Count(), 2);
    // With false as last argument the switch is respected and a switched-off pair reports no time.
    // With true the stored 2.5 is returned, so switching off does not erase it.
    EXPECT_EQ(Manager()->GetSimulationTime(1, id, false), -1.0);
    EXPECT_EQ(Manager()->GetSimulationTime(1, id, true), 2.5);

    // Pairs never seen answer neutrally and emit nothing.
    Manager()->SetTimeEnabled(8, id, true);
    Manager()->SetTimeEnabled(1, id + 1, true);
    Manager()->SetSimulationTime(8, id, 1.0);
    EXPECT_EQ(spy.Count(), 2);
    EXPECT_FALSE(Manager()->IsTimeEnabled(8, id));
    EXPECT_EQ(Manager()->GetSimulationTime(8, id, true), -1.0);
}

TEST_F(SimulationManagerTest, SwitchedOffPairStartsAtNoTime)
{
    const qint64 id = Open(1);
    Manager()->SetTimeEnabled(1, id, false);
    EXPECT_EQ(Manager()->GetSimulationTime(1, id, false), -1.0);
    // Ignoring the switch does not invent a time: none was ever set, so both forms give -1.0.
    EXPECT_EQ(Manager()->GetSimulationTime(1, id, true), -1.0);
}

TEST_F(SimulationManagerTest, ActiveSimulationIsOneTheViewShows)
{
    const qint64 first = Open(1);
    const qint64 second = Open(1);
    const qint64 elsewhere = Open(2);
    struct Step
    {
        qint64 viewId;
        qint64 simulationId;
        qint64 activeAfter; // of view 1
    };
    // View 1 shows the first two simulations. The one in view 2 and the unknown id 77 are refused
    // and leave the first active, a call for view 3 does not touch view 1, and -1 clears the
    // choice.
    const Step steps[] = {
        {1, first, first},     {1, elsewhere, first}, {1, 77, first}, {1, second, second},
        {3, first, second},    {1, -1, -1},
    };
    for (const Step &step : steps) {
        Manager()->SetActiveSimulation(step.viewId, step.simulationId);
        ISimulation *active = Manager()->FindViewSimulation(1);
        // A view without an active simulation gives null, which is mapped to -1 so that it can be
        // compared with the table.
        EXPECT_EQ(active ? active->GetSimulationId() : -1, step.activeAfter)
            << step.viewId << " " << step.simulationId;
    }
    Manager()->SetActiveSimulation(1, second);
    Manager()->CloseSimulationInView(second, 1);
    // The first simulation is still open in view 1, but closing the active one does not promote
    // it.
    EXPECT_EQ(Manager()->FindViewSimulation(1), nullptr);
}

TEST_F(SimulationManagerTest, PanelDeletedFromOutsideIsNotHandedOutOrDeletedAgain)
{
    const qint64 id = Open(1);
    // Deletes the panel behind the manager's back. The manager must notice this, or the lookup
    // would return a dangling pointer and the close would delete the panel a second time.
    delete Manager()->FindViewObject(1, id);
    EXPECT_EQ(Manager()->FindViewObject(1, id), nullptr);
    Manager()->CloseSimulationInView(id, 1);
    // The missing panel does not stop the close from counting as the last one.
    EXPECT_EQ(Manager()->FindSimulation(id), nullptr);
}

TEST_F(SimulationManagerTest, RestartDataFindsTheFirstSimulationThatAcceptsIt)
{
    CTestSimulation *first = nullptr;
    CTestSimulation *second = nullptr;
    Open(1, &first);
    const qint64 secondId = Open(1, &second);
    // Only the second simulation gets the key, so the search has to pass over the first and return
    // the id of the one that accepts.
    second->m_RestartKey = "state";
    EXPECT_EQ(Manager()->FindSimulationByRestartData("state"), secondId);
    EXPECT_EQ(Manager()->FindSimulationByRestartData("other"), -1);
}

TEST_F(SimulationManagerTest, NameAndTransientSlotsReemitWithTheId)
{
    TSignalLog<qint64> names(Manager(), &CSimulationManager::SignalSimulationNameChanged);
    TSignalLog<qint64> transient(Manager(),
                                 &CSimulationManager::SignalSimulationTransientChanged);
    // No simulation is open here: the slots pass the id on without looking it up.
    Manager()->SlotSimulationNameChanged(4);
    Manager()->SlotSimulationTransientChanged(6);
    ASSERT_EQ(names.Count(), 1);
    ASSERT_EQ(transient.Count(), 1);
    EXPECT_EQ(std::get<0>(names.At(0)), 4);
    EXPECT_EQ(std::get<0>(transient.At(0)), 6);
}

TEST_F(SimulationManagerTest, LastViewSavesAFlaggedSimulationWithAFilePathThroughItsModule)
{
    // The cast relies on type 42 being the test module registered for this suite.
    auto *module = static_cast<CTestModule *>(FindModuleByType(GetModuleRegistry(), 42));
    ASSERT_NE(module, nullptr);
    struct Case
    {
        const char *name;
        bool saveOnClose;
        QString filePath;
        bool saved;
    };
    const Case cases[] = {
        {"flagged with a path", true, "/runs/wing.morva", true},
        {"flagged without a path", true, "", false},
        {"not flagged", false, "/runs/wing.morva", false},
    };
    for (const Case &c : cases) {
        // The module outlives the simulations, so entries of an earlier case or test would
        // otherwise count here.
        module->m_Saved.clear();
        CTestSimulation *simulation = nullptr;
        const qint64 id = Open(1, &simulation);
        // The second view makes the first close below an ordinary one, which must not save.
        Manager()->AddSimulationToView(id, 2, -1);
        simulation->SetSaveOnClose(c.saveOnClose);
        simulation->SetFilePath(c.filePath);
        Manager()->CloseSimulationInView(id, 1);
        EXPECT_TRUE(module->m_Saved.isEmpty()) << c.name << ": not the last view";
        Manager()->CloseSimulationInView(id, 2);
        // Stays empty unless the case saves, so the comparison also catches a second save or one
        // with a wrong path or id.
        QVector<QPair<QString, qint64>> expected;
        if (c.saved)
            expected.append(qMakePair(c.filePath, id));
        EXPECT_EQ(module->m_Saved, expected) << c.name;
    }
    module->m_Saved.clear();
}

TEST_F(SimulationManagerTest, OutputOfAStandInSolverBecomesLinesOfItsSimulation)
{
    const qint64 id = Open(1);
    // A second simulation with its own process, to show that output does not end up under a
    // different id.
    const qint64 other = Open(1);
    TSignalLog<qint64> output(Manager(),
                              &CSimulationManager::SignalSimulationProcessReadyReadStandardOutput);
    TSignalLog<qint64> errors(Manager(),
                              &CSimulationManager::SignalSimulationProcessReadyReadStandardError);
    TSignalLog<qint64> data(Manager(), &CSimulationManager::SignalSimulationProcessDataChanged);
    TSignalLog<qint64, QProcess::ProcessState> states(
        Manager(), &CSimulationManager::SignalSimulationProcessStateChanged);

    ISolverProcess *process = Manager()->GetProcess(id);
    // The doubled backslashes pass the escapes to the solver as text. The script covers both line
    // endings, standard error, a last line without an end and a nonzero exit code.
    process->Start(StandinSolver::Program(),
                   StandinSolver::Arguments({"out:lf line\\n", "out:crlf line\\r\\n",
                                             "err:bad step\\n", "out:partial", "exit:3"}));
    ASSERT_TRUE(WaitUntil([&] { return process->GetState() == QProcess::NotRunning; }));

    // Standard error may arrive between any two deliveries of standard output.
    // The exit comes last, after everything the solver wrote.
    QStringList lines = Manager()->GetProcessOutput(id);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.takeLast(), "Solver ended with exit code 3");
    // removeAll returns how many entries it removed, so this checks that the error line came
    // exactly once, wherever it landed, and leaves the standard output lines in their order.
    EXPECT_EQ(lines.removeAll("bad step"), 1);
    // The carriage return is stripped, and the text without a line end still becomes a line of its
    // own.
    EXPECT_EQ(lines, (QStringList{"lf line", "crlf line", "partial"}));
    EXPECT_TRUE(Manager()->GetProcessOutput(other).isEmpty());

    // How many deliveries the system makes of the same bytes is not fixed, so only a lower bound
    // can be tested.
    ASSERT_GE(output.Count(), 1);
    ASSERT_GE(errors.Count(), 1);
    for (int i = 0; i < output.Count(); ++i)
        EXPECT_EQ(std::get<0>(output.At(i)), id);
    for (int i = 0; i < errors.Count(); ++i)
        EXPECT_EQ(std::get<0>(errors.At(i)), id);
    // Each delivery of either stream gives one data signal. The exit line is stored without adding
    // another.
    EXPECT_EQ(data.Count(), output.Count() + errors.Count());
    ASSERT_EQ(states.Count(), 3);
    EXPECT_EQ(states.At(0), std::make_tuple(id, QProcess::Starting));
    EXPECT_EQ(states.At(1), std::make_tuple(id, QProcess::Running));
    EXPECT_EQ(states.At(2), std::make_tuple(id, QProcess::NotRunning));
}

TEST_F(SimulationManagerTest, ALineSplitAcrossTwoDeliveriesGivesTwoLines)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString go = directory.filePath("go");
    const qint64 id = Open(1);
    ISolverProcess *process = Manager()->GetProcess(id);
    // The solver writes "a", a line end and "b", then waits for the file before writing "c". As
    // one stream that would be the lines "a" and "bc", but an unfinished line is stored as it
    // arrives and is not continued later.
    process->Start(StandinSolver::Program(),
                   StandinSolver::Arguments({"out:a\\nb", "wait:" + go, "out:c\\n"}));
    // The second delivery is written only after the first has been read.
    ASSERT_TRUE(WaitUntil([&] { return Manager()->GetProcessOutput(id).size() == 2; }));
    // Creating the file releases the waiting solver. It can stay empty, and the temporary QFile
    // closes it at the end of the statement.
    QFile(go).open(QIODevice::WriteOnly);
    ASSERT_TRUE(WaitUntil([&] { return process->GetState() == QProcess::NotRunning; }));
    const QString end = QStringLiteral("Solver ended with exit code 0");
    EXPECT_EQ(Manager()->GetProcessOutput(id), (QStringList{"a", "b", "c", end}));

    // Lines count from 0, so starting at 2 skips "a" and "b". The end number 4 is one past the
    // last line, the exit message with number 3.
    const SProcessOutputSlice tail = Manager()->GetProcessOutputFrom(id, 2);
    EXPECT_EQ(tail.lines, (QStringList{"c", end}));
    EXPECT_EQ(tail.endLineNumber, 4);
}

TEST_F(SimulationManagerTest, ARunningSolverIsKilledWhenItsLastViewCloses)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString pidFile = directory.filePath("pid");
    const qint64 id = Open(1);
    Manager()->AddSimulationToView(id, 2, -1);
    // A QPointer becomes null when its object is deleted, so it can be tested after the close
    // where a raw pointer could not.
    QPointer<ISolverProcess> process = Manager()->GetProcess(id);
    // The process id is written before the "started" line, so once that line has arrived the file
    // can be read. The last step waits for a file that is never created and keeps the solver
    // running until it is killed.
    process->Start(StandinSolver::Program(),
                   StandinSolver::Arguments({"pid:" + pidFile, "out:started\\n",
                                             "wait:" + directory.filePath("never")}));
    ASSERT_TRUE(WaitUntil([&] { return Manager()->GetProcessOutput(id).size() == 1; }));
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const pid_t pid = pid_t(file.readAll().trimmed().toLongLong());
    // A failed conversion gives 0, and kill would take 0 as the whole process group of the test.
    ASSERT_GT(pid, 0);

    // Another view still shows the simulation: the run goes on.
    Manager()->CloseSimulationInView(id, 1);
    ASSERT_FALSE(process.isNull());
    EXPECT_EQ(process->GetState(), QProcess::Running);
    EXPECT_EQ(Manager()->GetProcessOutput(id), QStringList{"started"});

    // Attached after "started" was received, so anything counted here would have been emitted
    // during or after the last close.
    TSignalLog<qint64> output(Manager(),
                              &CSimulationManager::SignalSimulationProcessReadyReadStandardOutput);
    Manager()->CloseSimulationInView(id, 2);
    EXPECT_TRUE(Manager()->GetProcessOutput(id).isEmpty());
    // The process object is deleted through a deferred event. No event loop runs at this point, so
    // the event has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(process.isNull());
    // Signal 0 sends nothing and just asks whether the process exists. An ended child that was not
    // waited for would still be found, so -1 shows that it was also reaped.
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(output.Count(), 0);
}

TEST_F(SimulationManagerTest, SignalsOfAProcessTheManagerDoesNotHoldChangeNothing)
{
    const qint64 id = Open(1);
    CProcess stranger;
    // Connects a process that belongs to no simulation, so its signals reach the manager but
    // cannot be matched to an id.
    Manager()->ConnectProcess(&stranger, true);
    TSignalLog<qint64> data(Manager(), &CSimulationManager::SignalSimulationProcessDataChanged);
    TSignalLog<qint64, QProcess::ProcessState> states(
        Manager(), &CSimulationManager::SignalSimulationProcessStateChanged);
    emit stranger.SignalReadyReadStandardOutput(-1);
    emit stranger.SignalReadyReadStandardError(-1);
    emit stranger.SignalStateChanged(-1, QProcess::Running);
    EXPECT_EQ(data.Count(), 0);
    EXPECT_EQ(states.Count(), 0);
    EXPECT_TRUE(Manager()->GetProcessOutput(id).isEmpty());
    // Undoes the connection while the process still exists.
    Manager()->ConnectProcess(&stranger, false);
}

TEST_F(SimulationManagerTest, DeliveriesWithoutBytesStillSignal)
{
    const qint64 id = Open(1);
    TSignalLog<qint64> errors(Manager(),
                              &CSimulationManager::SignalSimulationProcessReadyReadStandardError);
    TSignalLog<qint64> data(Manager(), &CSimulationManager::SignalSimulationProcessDataChanged);
    // The process was never started, so there is nothing to read, yet both signals follow. The id
    // -1 is the same one the foreign process sends in the test above: what counts is the process
    // that emits, not the argument.
    emit Manager()->GetProcess(id)->SignalReadyReadStandardError(-1);
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_EQ(data.Count(), 1);
    EXPECT_TRUE(Manager()->GetProcessOutput(id).isEmpty());
    EXPECT_TRUE(Manager()->GetProcessOutput(id + 5).isEmpty());
}

TEST_F(SimulationManagerTest, DisplayCopiesArePerViewAndSimulation)
{
    const qint64 id = Open(1);
    Manager()->AddSimulationToView(id, 2, -1);
    // A new pair starts with one identity transform, meaning the simulation is drawn once, as it
    // is.
    EXPECT_EQ(Manager()->GetTransforms(1, id), QVector<QMatrix4x4>{QMatrix4x4()});
    EXPECT_EQ(Manager()->GetPeriodicSettings(1, id), SPeriodicSettings());

    SMirrorSettings mirror;
    mirror.mirrorY = true;
    Manager()->SetMirrorSettings(1, id, mirror);
    SPeriodicSettings periodic;
    periodic.periodicZ = true;
    Manager()->SetPeriodicSettings(1, id, periodic);
    EXPECT_EQ(Manager()->GetTransforms(1, id), BuildPeriodicTransforms(mirror, periodic));
    // The mirror doubles the copies and the periodic setting alone gives four, as seen further
    // down, so together they make 2 * 4 = 8.
    EXPECT_EQ(Manager()->GetTransforms(1, id).size(), 8);
    EXPECT_EQ(Manager()->GetMirrorSettings(1, id), mirror);
    // View 2 shows the same simulation and keeps its single copy.
    EXPECT_EQ(Manager()->GetTransforms(2, id).size(), 1);

    // Setting the mirror alone drops the periodic copies but keeps their record.
    Manager()->SetMirrorSettings(1, id, mirror);
    EXPECT_EQ(Manager()->GetTransforms(1, id).size(), 2);
    EXPECT_EQ(Manager()->GetPeriodicSettings(1, id), periodic);

    // A display extension resets both records.
    Manager()->SetDisplayExtension(1, id, DVector3D{2, 2, 6});
    // The extension replaces the earlier copies instead of multiplying them, so the count is 6 and
    // not 2 * 6.
    EXPECT_EQ(Manager()->GetTransforms(1, id).size(), 6);
    EXPECT_EQ(Manager()->GetMirrorSettings(1, id), SMirrorSettings());
    EXPECT_EQ(Manager()->GetPeriodicSettings(1, id), SPeriodicSettings());
    EXPECT_EQ(Manager()->GetDisplayExtension(1, id), (DVector3D{2, 2, 6}));

    // And a record resets the extension.
    Manager()->SetPeriodicSettings(1, id, periodic);
    EXPECT_EQ(Manager()->GetDisplayExtension(1, id), DVector3D());
    EXPECT_EQ(Manager()->GetTransforms(1, id).size(), 4);

    // Closing the pair drops its records.
    Manager()->CloseSimulationInView(id, 1);
    // A closed pair has no transforms at all, unlike an open one without settings, which has one.
    EXPECT_TRUE(Manager()->GetTransforms(1, id).isEmpty());
    EXPECT_EQ(Manager()->GetPeriodicSettings(1, id), SPeriodicSettings());
}

TEST_F(SimulationManagerTest, DisplayCopySettersRedrawOnlyWhenTheyStore)
{
    const qint64 id = Open(3);
    // Records the calls made on it as text, so a redraw can be recognised by its exact arguments.
    CRecordingMainWindow window;
    CWidgetManager::Instance()->Register(&window, 1);
    SPeriodicSettings tooMany;
    tooMany.periodicX = tooMany.periodicY = true;
    // With both sectors at 1000 the request exceeds the copy limit, so it must be refused as a
    // whole.
    tooMany.sectorX = tooMany.sectorY = 1000;
    SMirrorSettings mirror;
    mirror.mirrorX = true;
    struct Step
    {
        const char *name;
        std::function<void()> call;
        int redraws; // of view 3
    };
    // The order matters: the second step is a repetition only because the first has stored the
    // same value. The mirror setter does not compare, so its repetition redraws again.
    const Step steps[] = {
        {"extension", [&] { Manager()->SetDisplayExtension(3, id, DVector3D{1, 0, 0.5}); }, 1},
        {"same extension", [&] { Manager()->SetDisplayExtension(3, id, DVector3D{1, 0, 0.5}); },
         0},
        {"axis out of range", [&] { Manager()->SetDisplayExtension(3, id, DVector3D{1, 4, 0}); },
         0},
        {"mirror, no equality test", [&] { Manager()->SetMirrorSettings(3, id, mirror); }, 1},
        {"mirror again", [&] { Manager()->SetMirrorSettings(3, id, mirror); }, 1},
        {"beyond the copy limit", [&] { Manager()->SetPeriodicSettings(3, id, tooMany); }, 0},
        {"pair without records", [&] { Manager()->SetMirrorSettings(8, id, mirror); }, 0},
        {"unknown simulation", [&] { Manager()->SetDisplayExtension(3, id + 1, {2, 0, 3}); }, 0},
    };
    for (const Step &step : steps) {
        window.m_Calls.clear();
        step.call();
        EXPECT_EQ(window.m_Calls.count("UpdateViews 3 1 1"), step.redraws) << step.name;
        // The total is checked as well, so a redraw of another view or any other call on the
        // window also fails the step.
        EXPECT_EQ(window.m_Calls.size(), step.redraws) << step.name;
    }
    // The two copies come from the mirror. The refused periodic request left neither transforms
    // nor a record.
    EXPECT_EQ(Manager()->GetTransforms(3, id).size(), 2);
    EXPECT_EQ(Manager()->GetPeriodicSettings(3, id), SPeriodicSettings());
    EXPECT_EQ(Manager()->GetDisplayExtension(8, id), DVector3D());
    EXPECT_TRUE(Manager()->GetTransforms(8, id).isEmpty());
}

namespace
{
// Positions of the buttons in the option list of the close question, used as scripted answers.
constexpr int kSaveAs = 0;
constexpr int kClose = 1;

QString ClosePrompt(const QString &name)
{
    return QString("Would you like to save '%1' display file with a different name?").arg(name);
}

// Returns a marker for a file that cannot be opened, so that a missing file is not mistaken for an
// empty one.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Replaces the content of an existing file. The function has to return void because ASSERT_TRUE
// leaves it with a plain return, and the calling test goes on after that.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

TEST_F(SimulationManagerTest, ConfirmCloseWithoutSimulationsAsksNothing)
{
    CScriptedPromptService prompts;
    // -1 asks about all open simulations. With none open the close is confirmed without a
    // question.
    EXPECT_TRUE(Manager()->ConfirmClose(-1));
    EXPECT_TRUE(prompts.Prompts().isEmpty());
}

TEST_F(SimulationManagerTest, ConfirmCloseAsksEachSimulationUntilOneCancels)
{
    const QString names[] = {"Wing", "Body", "Tail"};
    for (const QString &name : names) {
        CTestSimulation *simulation = nullptr;
        Open(1, &simulation);
        simulation->SetName(name);
    }
    struct Case
    {
        const char *name;
        // Answers are used up in the order in which the prompts appear.
        QVector<QVariant> answers; // an invalid answer cancels
        bool confirmed;
        QStringList asked;
    };
    // Cancelling on the second means "Tail" is never asked about. In the last case the question is
    // answered with Save As and the invalid answer goes to the file dialog, which also stops the
    // whole close.
    const Case cases[] = {
        {"close all", {kClose, kClose, kClose}, true, {"Wing", "Body", "Tail"}},
        {"cancel on the second", {kClose, QVariant()}, false, {"Wing", "Body"}},
        {"save-as dialog cancelled", {kSaveAs, QVariant()}, false, {"Wing"}},
    };
    // ConfirmClose only asks and closes nothing, so the same three simulations serve all cases.
    for (const Case &c : cases) {
        CScriptedPromptService prompts;
        for (const QVariant &answer : c.answers)
            prompts.Answer(answer);
        EXPECT_EQ(Manager()->ConfirmClose(-1), c.confirmed) << c.name;
        QStringList asked;
        for (const CScriptedPromptService::SPrompt &prompt : prompts.Prompts()) {
            // The file dialog is recorded as a prompt too, and it has other title and option
            // texts.
            if (prompt.kind != "question")
                continue;
            EXPECT_EQ(prompt.title, "Close Simulation");
            EXPECT_EQ(prompt.options, (QStringList{"Save As...", "Close"}));
            asked.append(prompt.text);
        }
        QStringList expected;
        for (const QString &name : c.asked)
            expected.append(ClosePrompt(name));
        EXPECT_EQ(asked, expected) << c.name;
    }
}

TEST_F(SimulationManagerTest, ConfirmCloseOfOneSimulationAsksOnlyAboutIt)
{
    Open(1);
    CTestSimulation *second = nullptr;
    const qint64 id = Open(1, &second);
    second->SetName("Nozzle");
    CScriptedPromptService prompts;
    prompts.Answer(kClose);
    // The first simulation is open as well, but with an id given it is left out.
    EXPECT_TRUE(Manager()->ConfirmClose(id));
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts().first().text, ClosePrompt("Nozzle"));
}

TEST_F(SimulationManagerTest, ConfirmCloseAsksTheCloseWarningBeforeTheDisplayFile)
{
    CTestSimulation *warned = nullptr;
    Open(1, &warned);
    warned->SetName("Wing");
    // A simulation without such a text, like the second one here, is not asked about in this
    // round.
    warned->m_CloseWarning = "Simulation 'Wing' data is not saved. Continue?";
    CTestSimulation *quiet = nullptr;
    Open(1, &quiet);
    quiet->SetName("Tail");
    struct Case
    {
        const char *name;
        QVector<QVariant> answers;
        bool confirmed;
        QStringList asked;
    };
    const QString warning = warned->m_CloseWarning;
    // The warning comes before any display file question, so one refusal ends the round before
    // "Wing" or "Tail" are asked about. A warning is answered with a message box button and the
    // display file question with an option position.
    const Case cases[] = {
        {"yes goes on to the display files", {int(QMessageBox::Yes), kClose, kClose}, true,
         {warning, ClosePrompt("Wing"), ClosePrompt("Tail")}},
        {"no keeps every simulation", {int(QMessageBox::No)}, false, {warning}},
        {"a closed box keeps them too", {QVariant()}, false, {warning}},
    };
    for (const Case &c : cases) {
        CScriptedPromptService prompts;
        for (const QVariant &answer : c.answers)
            prompts.Answer(answer);
        EXPECT_EQ(Manager()->ConfirmClose(-1), c.confirmed) << c.name;
        QStringList asked;
        for (const CScriptedPromptService::SPrompt &prompt : prompts.Prompts()) {
            EXPECT_EQ(prompt.title, "Close Simulation") << c.name;
            asked.append(prompt.text);
        }
        EXPECT_EQ(asked, c.asked) << c.name;
    }
    // Even the confirmed case has left both simulations open: closing them is a separate step for
    // the caller.
    EXPECT_EQ(Manager()->GetSimulationIds().size(), 2);
}

TEST_F(SimulationManagerTest, SaveAllDisplayFilesWritesEachSimulationOnceForItsFirstView)
{
    CTestSimulation *shared = nullptr;
    const qint64 sharedId = Open(5, &shared);
    CTestSimulation *single = nullptr;
    Open(2, &single);
    Manager()->AddSimulationToView(sharedId, 2, -1);
    Manager()->SaveAllDisplayFiles();
    // Saved for view 5, where it was opened first, and not again for view 2, although that number
    // is lower.
    EXPECT_EQ(shared->m_SavedDisplayFileViews, QVector<qint64>{5});
    EXPECT_EQ(single->m_SavedDisplayFileViews, QVector<qint64>{2});
}

TEST_F(SimulationManagerTest, SaveAsWritesTheSimulationsOwnDisplayFileOverTheChosenFile)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString target = directory.filePath("chosen.disp");
    // The target already exists, so the copy has to replace a file and not just create one.
    WriteFile(target, "older file the user agreed to replace");
    // A newer display file of another simulation in the same directory.
    WriteFile(directory.filePath("other~analyze.disp"), "display of another simulation");

    CTestSimulation *simulation = nullptr;
    const qint64 id = Open(3, &simulation);
    // Sets the directory of the simulation, which the file dialog is also expected to start in.
    simulation->SetString("Directory", directory.path(), QString());
    Manager()->AddSimulationToView(id, 7, -1);

    CScriptedPromptService prompts;
    // The first answer is for the close question and the second for the file dialog that follows
    // it.
    prompts.Answer(kSaveAs);
    prompts.Answer(QStringList{target});
    ASSERT_TRUE(Manager()->ConfirmClose(-1));
    ASSERT_EQ(prompts.Prompts().size(), 2);
    const CScriptedPromptService::SPrompt &dialog = prompts.Prompts().at(1);
    EXPECT_EQ(dialog.kind, "save");
    EXPECT_EQ(dialog.title, "Save Display File");
    EXPECT_EQ(dialog.directory, directory.path());
    EXPECT_EQ(dialog.filter, "Display Files (*.disp)");

    // ConfirmClose has only noted the target. The display files must be written first, because the
    // copy step takes what is then on disk.
    Manager()->SaveAllDisplayFiles();
    Manager()->CopyPendingDisplayFiles();
    // The content is that of view 3, the first view of this simulation, and not that of the other
    // file in the directory.
    EXPECT_EQ(ReadFile(target), "display of view 3");
    // A successful copy shows no further prompt.
    EXPECT_EQ(prompts.Prompts().size(), 2);

    // The notes are used once.
    WriteFile(target, "kept");
    Manager()->CopyPendingDisplayFiles();
    EXPECT_EQ(ReadFile(target), "kept");
}

TEST_F(SimulationManagerTest, AFailedDisplayFileSaveIsReported)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    // The parent folders do not exist, so nothing can be written to this path.
    const QString unwritable = directory.filePath("missing/folder/chosen.disp");
    const QString closedTarget = directory.filePath("closed.disp");
    CTestSimulation *simulation = nullptr;
    Open(1, &simulation);
    simulation->SetName("Wing");
    CTestSimulation *closed = nullptr;
    const qint64 closedId = Open(1, &closed);
    closed->SetName("Body");

    CScriptedPromptService prompts;
    prompts.Answer(kSaveAs);
    prompts.Answer(QStringList{unwritable});
    prompts.Answer(kSaveAs);
    prompts.Answer(QStringList{closedTarget});
    ASSERT_TRUE(Manager()->ConfirmClose(-1));
    // The second simulation is gone before the copy step. Its note survives the close and still
    // holds the name, which the warning below needs.
    Manager()->CloseSimulationInView(closedId, 1);
    Manager()->CopyPendingDisplayFiles();

    QStringList warnings;
    for (const CScriptedPromptService::SPrompt &prompt : prompts.Prompts()) {
        if (prompt.kind == "warning") {
            EXPECT_EQ(prompt.title, "Display File");
            warnings.append(prompt.text);
        }
    }
    // One failure does not stop the rest: both notes are tried and reported in the order in which
    // they were made.
    EXPECT_EQ(warnings,
              (QStringList{"Failed to save the display file of 'Wing' to:\n" + unwritable,
                           "Failed to save the display file of 'Body' to:\n" + closedTarget}));
    EXPECT_FALSE(QFile::exists(closedTarget));
}

TEST_F(SimulationManagerTest, ASecondConfirmCloseDropsTheNotesOfTheFirst)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString target = directory.filePath("first.disp");
    Open(1);
    const qint64 second = Open(1);

    CScriptedPromptService prompts;
    // The first two answers note a target for the first simulation, and the third closes the
    // second one without a note.
    prompts.Answer(kSaveAs);
    prompts.Answer(QStringList{target});
    prompts.Answer(kClose);
    ASSERT_TRUE(Manager()->ConfirmClose(-1));
    prompts.Answer(kClose);
    // Asks about the second simulation alone, yet the note made for the first is dropped too, so
    // the copy step below has nothing to do.
    ASSERT_TRUE(Manager()->ConfirmClose(second));
    Manager()->CopyPendingDisplayFiles();
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(SimulationManagerTest, ADiscardedSimulationLeavesEveryViewWithoutWritingAnything)
{
    auto *module = static_cast<CTestModule *>(FindModuleByType(GetModuleRegistry(), 42));
    ASSERT_NE(module, nullptr);
    module->m_Saved.clear();
    CTestSimulation *kept = nullptr;
    const qint64 keptId = Open(1, &kept);
    CTestSimulation *discarded = nullptr;
    const qint64 id = Open(1, &discarded);
    Manager()->AddSimulationToView(id, 2, -1);
    // Makes the other simulation active, so that the check below shows the discard leaves the
    // choice in view 1 alone.
    Manager()->SetActiveSimulation(1, keptId);
    bool destroyed = false;
    discarded->m_pDestroyed = &destroyed;
    // With the flag and a path set, an ordinary last close would save through the module, so an
    // empty save record means that the discard skipped this step.
    discarded->SetSaveOnClose(true);
    discarded->SetFilePath("/runs/half.morva");
    QStringList written;
    // The log is a local list, so it can still be read after the simulation has been deleted.
    discarded->m_pFileLog = &written;

    // One call takes the simulation out of both views, where closing would need a call for each.
    Manager()->DiscardSimulation(id);

    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(written.isEmpty());
    EXPECT_TRUE(module->m_Saved.isEmpty());
    EXPECT_EQ(Manager()->GetSimulationIds(), QVector<qint64>{keptId});
    EXPECT_EQ(Manager()->GetSimulationIdsOfView(1), QVector<qint64>{keptId});
    EXPECT_TRUE(Manager()->GetSimulationIdsOfView(2).isEmpty());
    EXPECT_EQ(Manager()->FindViewSimulation(1), kept);
    EXPECT_TRUE(kept->m_SavedDisplayFileViews.isEmpty());
    Manager()->DiscardSimulation(999); // unknown ids change nothing
    EXPECT_EQ(Manager()->GetSimulationIds(), QVector<qint64>{keptId});
}

TEST_F(SimulationManagerTest, AStartingRunKeepsTheOutputAndAClearNumbersTheNextLinesFromZero)
{
    const qint64 id = Open(1);
    // Puts a line into the output without any process, standing for the result of an earlier run.
    Manager()->AppendProcessOutputLine(id, "earlier run");
    ISolverProcess *process = Manager()->GetProcess(id);
    process->Start(StandinSolver::Program(), StandinSolver::Arguments({"out:continued\\n", "exit:0"}));
    ASSERT_TRUE(WaitUntil([&] { return process->GetState() == QProcess::NotRunning; }));
    const QString end = QStringLiteral("Solver ended with exit code 0");
    // Starting a process does not clear the output, so the new lines follow the old one.
    EXPECT_EQ(Manager()->GetProcessOutput(id), (QStringList{"earlier run", "continued", end}));

    TSignalLog<qint64> data(Manager(), &CSimulationManager::SignalSimulationProcessDataChanged);
    // Clearing is a separate step that the caller takes before the start, and it emits a data
    // signal as well.
    Manager()->ClearProcessOutput(id);
    process->Start(StandinSolver::Program(), StandinSolver::Arguments({"out:new run\\n", "exit:0"}));
    ASSERT_TRUE(WaitUntil([&] { return process->GetState() == QProcess::NotRunning; }));
    EXPECT_EQ(Manager()->GetProcessOutput(id), (QStringList{"new run", end}));
    const SProcessOutputSlice slice = Manager()->GetProcessOutputFrom(id, 0);
    EXPECT_EQ(slice.firstLineNumber, 0);
    EXPECT_EQ(slice.endLineNumber, 2);
    ASSERT_GE(data.Count(), 2); // the clear, then the new line
}
