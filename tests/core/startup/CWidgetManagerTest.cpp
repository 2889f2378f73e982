/*
 * Checks the manager that passes requests about views on to the main window. Windows are
 * registered under a type number, where 1 is the main window and 2 an analysis window. A
 * CRecordingMainWindow notes each call as text in m_Calls, so the tests open simulations in
 * numbered views, call the manager and compare these texts and their order. The managers are
 * singletons shared by the tests, so the fixture closes the simulations after each one.
 */
#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"

#include "support/core/CTestModule.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CRecordingMainWindow.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
class WidgetManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    // The windows are locals of the test bodies and are already destroyed here.
    // CloseAllSimulations therefore finds no main window and closes the views itself, where it
    // would otherwise leave them to that window. The simulation manager is reset only after that.
    void TearDown() override
    {
        Widgets()->CloseAllSimulations(false);
        ResetSimulationManager();
    }

    static CWidgetManager *Widgets() { return CWidgetManager::Instance(); }
    static CSimulationManager *Simulations() { return CSimulationManager::Instance(); }
    static CTestModule *Module()
    {
        // The cast is not checked, so 42 must remain the type under which CTestModule is
        // registered.
        return static_cast<CTestModule *>(FindModuleByType(GetModuleRegistry(), 42));
    }
    // Returns the id of the new simulation. A caller that also needs the object passes a pointer
    // to receive it.
    qint64 Open(qint64 viewId, CTestSimulation **simulation = nullptr)
    {
        return OpenTestSimulation(viewId, simulation);
    }
};
} // namespace

TEST_F(WidgetManagerTest, AWindowIsRegisteredOnceUnderItsFirstType)
{
    QWidget first;
    QWidget second;
    EXPECT_EQ(Widgets()->Find(2), nullptr);
    Widgets()->Register(&first, 1);
    // The window already has type 1, so registering it again under type 2 has no effect and
    // Find(2) still returns null. A null window is ignored too.
    Widgets()->Register(&first, 2);
    Widgets()->Register(&first, 1);
    Widgets()->Register(nullptr, 2);
    EXPECT_EQ(Widgets()->Find(1), &first);
    EXPECT_EQ(Widgets()->Find(2), nullptr);
    // The ignored calls did not occupy type 2, so another window can still take it.
    Widgets()->Register(&second, 2);
    EXPECT_EQ(Widgets()->Find(2), &second);
}

TEST_F(WidgetManagerTest, ADestroyedWindowIsNoLongerFound)
{
    auto window = std::make_unique<CRecordingMainWindow>();
    Widgets()->Register(window.get(), 1);
    // Destroying the window is enough to end its registration; there is no call to unregister it.
    window.reset();
    EXPECT_EQ(Widgets()->Find(1), nullptr);
    Widgets()->UpdateViews(-1, true, true); // must not reach the destroyed window
    // With no main window left, -1 stands for no active view.
    EXPECT_EQ(Widgets()->GetActiveViewId(), -1);
}

TEST_F(WidgetManagerTest, CallsReachOnlyTheMainWindow)
{
    struct Case
    {
        const char *name;
        std::function<void()> call;
        QString expected; // recorded by the main window
    };
    // Flags are recorded as 1 and 0 and the mouse mode as its number, so UpdateViews(3, true,
    // false) becomes "UpdateViews 3 1 0". The cases run twice, first without a main window and
    // then with one.
    const Case cases[] = {
        {"update views", [] { Widgets()->UpdateViews(3, true, false); }, "UpdateViews 3 1 0"},
        {"updates off", [] { Widgets()->SetViewsUpdatesEnabled(-1, true); },
         "SetViewsUpdatesEnabled -1 1"},
        {"docks", [] { Widgets()->RefreshDockWidgets(); }, "RefreshDockWidgets"},
        {"zoom box", [] { Widgets()->SetActiveViewMouseMode(OglMouseModeZoomBox); },
         "SetActiveViewMouseMode 4"},
        {"status", [] { Widgets()->ShowStatusMessage("Reading"); }, "ShowStatusMessage Reading"},
        {"terminal", [] { Widgets()->TerminalRun(); }, "SlotTerminalRun"},
        {"fit", [] { Widgets()->FitView(5); }, "FitViews 5"},
    };
    // An analysis window alone is never used as the main window.
    CRecordingMainWindow analysis;
    Widgets()->Register(&analysis, 2);
    for (const Case &c : cases)
        c.call();
    // Without a main window the calls are dropped, not sent to the analysis window, and the active
    // ids are -1.
    EXPECT_TRUE(analysis.m_Calls.isEmpty());
    EXPECT_EQ(Widgets()->GetActiveViewId(), -1);
    EXPECT_EQ(Widgets()->GetActiveSimulationId(), -1);

    CRecordingMainWindow window;
    Widgets()->Register(&window, 1);
    for (const Case &c : cases) {
        // Cleared for each case, so the comparison also shows that a request leads to exactly one
        // call.
        window.m_Calls.clear();
        c.call();
        EXPECT_EQ(window.m_Calls, QStringList{c.expected}) << c.name;
    }
    EXPECT_TRUE(analysis.m_Calls.isEmpty());
}

TEST_F(WidgetManagerTest, ActiveIdsAndCategoryMaskComeFromTheMainWindowsActiveView)
{
    CTestSimulation *simulation = nullptr;
    const qint64 id = Open(1, &simulation);
    Module()->m_nCheckedMask = 33;
    CRecordingMainWindow window;
    Widgets()->Register(&window, 1);

    // A main window without an active view.
    EXPECT_EQ(Widgets()->GetActiveSimulationId(), -1);
    EXPECT_EQ(Widgets()->GetActiveCategoryMask(), 0);

    window.m_nActiveViewId = 1;
    window.m_nActiveSimulationId = id;
    EXPECT_EQ(Widgets()->GetActiveViewId(), 1);
    EXPECT_EQ(Widgets()->GetActiveSimulationId(), id);
    // The mask is found by way of the active simulation: its module type leads to the registered
    // module, whose checked mask is 33.
    EXPECT_EQ(Widgets()->GetActiveCategoryMask(), 33);

    // A simulation whose module is not registered.
    simulation->SetModuleType(5);
    EXPECT_EQ(Widgets()->GetActiveCategoryMask(), 0);
    // The module is registered once for the whole suite, so the mask is put back for the tests
    // that follow.
    Module()->m_nCheckedMask = 0;
}

TEST_F(WidgetManagerTest, ASuspensionInsideAnotherLeavesTheViewsSuspendedUntilTheOuterEnds)
{
    const qint64 id = Open(4);
    CRecordingMainWindow window;
    Widgets()->Register(&window, 1);

    {
        // Only the outer suspension reaches the window. The inner one adds no call when it starts
        // or ends, so the views do not paint halfway through the longer work.
        CSimulationViewsSuspension outer(id);
        {
            // A load inside a longer one, thrown out of or not.
            CSimulationViewsSuspension inner(id);
        }
        EXPECT_EQ(window.m_Calls, QStringList{"SetViewsUpdatesEnabled 4 1"});
        // Ends the suspension before the object goes out of scope, so that its call can be
        // compared here.
        outer.Resume();
        EXPECT_EQ(window.m_Calls, (QStringList{"SetViewsUpdatesEnabled 4 1", "SetViewsUpdatesEnabled 4 0"}));
    }
    // An end without a start lets the views paint, as it always did.
    window.m_Calls.clear();
    Widgets()->SetSimulationViewsUpdatesEnabled(id, false);
    EXPECT_EQ(window.m_Calls, QStringList{"SetViewsUpdatesEnabled 4 0"});
}

TEST_F(WidgetManagerTest, SimulationViewCallsCoverEveryViewThatShowsIt)
{
    CTestSimulation *simulation = nullptr;
    const qint64 id = Open(4, &simulation);
    // The simulation is now shown in views 4 and 2, while view 3 belongs to another one and must
    // not appear in the calls. The manager goes through the views by ascending id, so 2 comes
    // before 4 although 4 was opened first.
    Simulations()->AddSimulationToView(id, 2, -1);
    Open(3);
    CRecordingMainWindow window;
    Widgets()->Register(&window, 1);

    Widgets()->SetSimulationViewsUpdatesEnabled(id, true);
    Widgets()->SetSimulationViewsUpdatesEnabled(id, false);
    EXPECT_EQ(window.m_Calls,
              (QStringList{"SetViewsUpdatesEnabled 2 1", "SetViewsUpdatesEnabled 4 1",
                           "SetViewsUpdatesEnabled 2 0", "SetViewsUpdatesEnabled 4 0"}));

    window.m_Calls.clear();
    // Each of the three fits is made once per view. The simulation id goes along with the mask 16
    // or the item 5, because a view can show more than one simulation.
    Widgets()->FitSimulationViews(id);
    Widgets()->FitSimulationViewsToMask(id, 16);
    Widgets()->FitSimulationViewsToItem(id, 5);
    EXPECT_EQ(window.m_Calls, (QStringList{"FitViews 2", "FitViews 4",
                                           QString("FitViewsToSelectables 2 %1 16").arg(id),
                                           QString("FitViewsToSelectables 4 %1 16").arg(id),
                                           QString("FitViewsToItem 2 %1 5").arg(id),
                                           QString("FitViewsToItem 4 %1 5").arg(id)}));

    // A display file restores the cameras: nothing is fitted.
    window.m_Calls.clear();
    // From here on the same three calls must leave the cameras alone.
    simulation->SetDisplayFile("/data/run.disp");
    Widgets()->FitSimulationViews(id);
    Widgets()->FitSimulationViewsToMask(id, 16);
    Widgets()->FitSimulationViewsToItem(id, 5);
    EXPECT_TRUE(window.m_Calls.isEmpty());
}

TEST_F(WidgetManagerTest, ClosingAllWithoutAMainWindowClosesEveryViewOfTheSimulations)
{
    bool destroyed[2] = {false, false};
    CTestSimulation *simulations[2] = {nullptr, nullptr};
    Open(1, &simulations[0]);
    Open(6, &simulations[1]);
    // The simulation reports its end through a flag that outlives it, since the simulation pointer
    // must not be used after closing.
    simulations[0]->m_pDestroyed = &destroyed[0];
    simulations[1]->m_pDestroyed = &destroyed[1];
    QWidget analysis;
    Widgets()->Register(&analysis, 2);

    // Only an analysis window is registered, so the manager closes the views itself, and the
    // simulations shown in them are destroyed.
    Widgets()->CloseAllSimulations(false);
    EXPECT_TRUE(destroyed[0]);
    EXPECT_TRUE(destroyed[1]);
    EXPECT_TRUE(Simulations()->GetViewIdList().isEmpty());
    // Closing also forgets the registered windows, although this widget still exists.
    EXPECT_EQ(Widgets()->Find(2), nullptr);
}

TEST_F(WidgetManagerTest, ClosingAllWithAMainWindowLeavesTheViewsToIt)
{
    const qint64 id = Open(1);
    CRecordingMainWindow window;
    Widgets()->Register(&window, 1);
    Widgets()->CloseAllSimulations(false);
    // With a main window the manager only asks it to close its views. The recording window just
    // notes the call, so the simulation is still there afterwards, while the window's registration
    // is gone.
    EXPECT_EQ(window.m_Calls, QStringList{"CloseAllViews"});
    EXPECT_EQ(Widgets()->Find(1), nullptr);
    EXPECT_NE(Simulations()->FindSimulation(id), nullptr);
}

TEST_F(WidgetManagerTest, ClosingAllWithExitEndsTheEventLoopWithZero)
{
    Open(1);
    // The call is queued so that it runs inside exec(); a request to exit made before the loop
    // starts would have no effect.
    QTimer::singleShot(0, [] { Widgets()->CloseAllSimulations(true); });
    QTimer safetyNet; // ends a loop that nothing else would end
    safetyNet.setSingleShot(true);
    // The code 99 tells a loop stopped after 60 seconds from one that the manager ended with 0.
    QObject::connect(&safetyNet, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    safetyNet.start(60000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(Simulations()->GetSimulationIds().isEmpty());
}

TEST_F(WidgetManagerTest, ReloadingDisplayFilesLoadsTheSimulationsFileInEachOfItsViewsOrFitsThem)
{
    CTestSimulation *simulation = nullptr;
    const qint64 id = Open(4, &simulation);
    Simulations()->AddSimulationToView(id, 2, -1);
    CRecordingMainWindow window;
    Widgets()->Register(&window, 1);

    // Without a display file there is nothing to load, so both views are fitted instead.
    Widgets()->ReloadDisplayFiles(id);
    EXPECT_EQ(window.m_Calls, (QStringList{"FitViews 2", "FitViews 4"}));
    EXPECT_TRUE(simulation->m_LoadedDisplayFiles.isEmpty());

    window.m_Calls.clear();
    // With a display file the simulation loads it once for each view, 2 and then 4, and no view is
    // fitted, which would undo the restored camera.
    simulation->SetDisplayFile("/data/run.disp");
    Widgets()->ReloadDisplayFiles(id);
    EXPECT_TRUE(window.m_Calls.isEmpty());
    EXPECT_EQ(simulation->m_LoadedDisplayFiles,
              (QVector<QPair<QString, qint64>>{{"/data/run.disp", 2}, {"/data/run.disp", 4}}));
}

// Work that makes many objects, each of which redraws its views, holds the
// updates: each view is updated once when the outermost hold ends, not
// immediately, its actions too when any call asked for them.
TEST_F(WidgetManagerTest, HeldViewUpdatesAreMadeOncePerViewWhenTheLastHoldEnds)
{
    CRecordingMainWindow window;
    Widgets()->Register(&window, 1);
    {
        // Holds nest: the end of the inner one releases nothing while the outer one lasts, so the
        // window has no calls until the outer block closes.
        const CViewUpdateHold outer;
        Widgets()->UpdateViews(2, true, false);
        {
            const CViewUpdateHold inner;
            Widgets()->UpdateViews(2, true, true);
            Widgets()->UpdateViews(4, false, false);
        }
        EXPECT_TRUE(window.m_Calls.isEmpty());
        Widgets()->UpdateViews(4, true, false);
    }
    // View 2 was asked for twice, with the actions flag false and then true, and gets one update
    // with that flag at 1. The immediate flag becomes 0 in both updates, even though calls for
    // each view had set it. View 4 never asked for its actions and keeps 0.
    EXPECT_EQ(window.m_Calls, (QStringList{"UpdateViews 2 0 1", "UpdateViews 4 0 0"}));
    window.m_Calls.clear();
    // With no hold left the call goes straight to the window with its flags unchanged, so the
    // immediate flag is 1 again.
    Widgets()->UpdateViews(2, true, false);
    EXPECT_EQ(window.m_Calls, QStringList{"UpdateViews 2 1 0"});
}
