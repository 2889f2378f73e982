/*
 * Exercises the behaviour that every module inherits from its base, through a plain CTestModule
 * and, where a main window matters, a recording one registered with CWidgetManager. The same calls
 * give different answers before and after that registration: actions gain a parent, and the active
 * view and simulation stop being absent. The other theme is ownership, since the module, the main
 * window and the test can each delete the same action, menu or toolbar, and the module has to cope
 * with parts that are already gone. Simulations live in a process-wide manager, which is emptied
 * after each test.
 */
#include "core/modules/CModuleInterface.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"

#include "support/core/CTestModule.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CRecordingMainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace
{
class ModuleInterfaceTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Simulations are closed while their manager is still in place, and only then is it reset.
        // Both managers outlive the fixture, so whatever stayed in them would reach the next test.
        CWidgetManager::Instance()->CloseAllSimulations(false);
        ResetSimulationManager();
    }

    CTestModule m_Module;
};
} // namespace

TEST_F(ModuleInterfaceTest, CategoryIndexIsThePositionOfASingleBit)
{
    struct Case
    {
        qint64 bit;
        int index;
    };
    // A value with exactly one bit set gives its exponent: 128 is 2 to the 7th, so 7. Zero,
    // several bits and negative values give -1. The smallest qint64 has a single bit set too, but
    // it is negative and is refused as well.
    const Case cases[] = {
        {1, 0},
        {2, 1},
        {128, 7},
        {256, 8},
        {qint64(1) << 62, 62},
        {0, -1},
        {3, -1},
        {-4, -1},
        {std::numeric_limits<qint64>::max(), -1},
        {std::numeric_limits<qint64>::min(), -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(m_Module.GetCategoryIndex(c.bit), c.index) << c.bit;
}

TEST_F(ModuleInterfaceTest, AModuleWithoutBatchOperationAnswersOne)
{
    // The qualified name skips virtual dispatch, so the base class body runs whatever CTestModule
    // overrides.
    EXPECT_EQ(m_Module.CModuleInterface::RunBatch(nullptr, 0, nullptr), 1);
}

TEST_F(ModuleInterfaceTest, ActionsBelongToTheMainWindowOnceItIsRegistered)
{
    // No window is registered yet, so the action is made without a parent.
    QAction *early = m_Module.AddAction(QString(), "Run", "Start the solver");
    EXPECT_EQ(early->parent(), nullptr);
    EXPECT_EQ(early->toolTip(), "Start the solver");

    // This local window is destroyed before the fixture's module, so the module outlives the late
    // action, which is a child of the window.
    CRecordingMainWindow window;
    CWidgetManager::Instance()->Register(&window, 1);
    QAction *late = m_Module.AddTextAction("Stop");
    EXPECT_EQ(late->parent(), &window);
    EXPECT_EQ(late->text(), "Stop");
    EXPECT_EQ(late->toolTip(), "Stop");
    delete early;
}

TEST_F(ModuleInterfaceTest, AToolBarAndItsToggleActionFollowEachOther)
{
    QToolBar *toolBar = m_Module.AddToolBar("Run Control Tools", Qt::TopToolBarArea, "Run Tools");
    ASSERT_EQ(m_Module.GetToolBars(), QList<QToolBar *>{toolBar});
    ASSERT_EQ(m_Module.GetToolBarToggleActions().size(), 1);
    QAction *toggle = m_Module.GetToolBarToggleActions().first();
    EXPECT_EQ(m_Module.GetToolBarAreas(), QList<qint32>{Qt::TopToolBarArea});
    // The object name is the title without its spaces. The toggle action takes its text from the
    // third argument instead.
    EXPECT_EQ(toolBar->objectName(), "RunControlTools");
    EXPECT_EQ(toolBar->windowTitle(), "Run Control Tools");
    EXPECT_EQ(toggle->text(), "Run Tools");
    EXPECT_TRUE(toggle->isCheckable());
    EXPECT_TRUE(toggle->isChecked());

    // The link has to work both ways: hiding the bar unchecks the action, and setting the action
    // shows or hides the bar.
    toolBar->show();
    toolBar->hide(); // as its own close control does
    EXPECT_FALSE(toggle->isChecked());
    toggle->setChecked(true);
    EXPECT_TRUE(toolBar->isVisible());
    toggle->setChecked(false);
    EXPECT_FALSE(toolBar->isVisible());
    delete toolBar;
}

TEST_F(ModuleInterfaceTest, HidingTheInterfaceHidesEveryPart)
{
    QMenu *menu = m_Module.AddMenu("Frisa");
    QAction *action = m_Module.AddTextAction("Export");
    QToolBar *toolBar = m_Module.AddToolBar("Run", Qt::TopToolBarArea, "Run");
    // The test keeps ownership of this widget and destroys it before the module.
    auto dock = std::make_unique<QWidget>();
    m_Module.AddWidget(dock.get());
    // Shown first, so that the checks below prove HideUi hid them and not that they were never
    // visible.
    toolBar->show();
    dock->show();

    m_Module.HideUi();
    EXPECT_FALSE(menu->menuAction()->isVisible());
    EXPECT_FALSE(action->isVisible());
    EXPECT_FALSE(m_Module.GetToolBarToggleActions().first()->isVisible());
    EXPECT_FALSE(toolBar->isVisible());
    EXPECT_FALSE(dock->isVisible());
    delete menu;
    delete toolBar;
}

TEST_F(ModuleInterfaceTest, DestroyingTheModuleDeletesItsActionsLaterEvenWhenSomeAreGone)
{
    auto module = std::make_unique<CTestModule>();
    // A QPointer turns null when its object is deleted, so the test can look without touching
    // freed memory.
    QPointer<QAction> kept = module->AddTextAction("Kept");
    delete module->AddTextAction("Deleted by its owner");
    module.reset();
    EXPECT_FALSE(kept.isNull());
    // The module leaves its actions to deleteLater. No event loop runs here, so the deferred
    // deletions have to be sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(kept.isNull());
}

TEST_F(ModuleInterfaceTest, DestroyingTheModuleDeletesTheWidgetsItMadeThatNoWidgetTookIn)
{
    auto module = std::make_unique<CTestModule>();
    QPointer<QMenu> menu = module->AddMenu("Frisa");
    QPointer<QToolBar> toolBar = module->AddToolBar("Run", Qt::TopToolBarArea, "Run");
    QPointer<QToolButton> button = module->AddToolButton();
    delete module->AddMenu("Deleted by its owner");
    auto window = std::make_unique<QMainWindow>();
    QPointer<QToolBar> taken = module->AddToolBar("View", Qt::TopToolBarArea, "View");
    // This makes the window the toolbar's parent, so the module must leave this one alone.
    window->addToolBar(taken);
    window->menuBar()->addMenu(menu); // the menu bar does not take the menu in

    module.reset();
    EXPECT_TRUE(menu.isNull());
    EXPECT_TRUE(toolBar.isNull());
    EXPECT_TRUE(button.isNull());
    // Deleting a menu also removes its action from the bar that showed it.
    EXPECT_TRUE(window->menuBar()->actions().isEmpty());
    ASSERT_FALSE(taken.isNull());
    window.reset();
    EXPECT_TRUE(taken.isNull());
}

TEST_F(ModuleInterfaceTest, ActiveViewAndSimulationComeThroughTheMainWindow)
{
    EXPECT_EQ(m_Module.GetActiveViewId(), -1);
    EXPECT_EQ(m_Module.GetActiveSimulation(), nullptr);

    auto *simulation = new CTestSimulation();
    const qint64 id = CSimulationManager::Instance()->AddSimulation(simulation, 2);
    CRecordingMainWindow window;
    window.m_nActiveViewId = 2;
    window.m_nActiveSimulationId = id;
    CWidgetManager::Instance()->Register(&window, 1);
    EXPECT_EQ(m_Module.GetActiveViewId(), 2);
    EXPECT_EQ(m_Module.GetActiveSimulationId(), id);
    EXPECT_EQ(m_Module.GetActiveSimulation(), simulation);

    m_Module.RefreshViews(2);
    EXPECT_EQ(window.m_Calls, QStringList{"UpdateViews 2 0 1"});

    // An id that the manager does not know gives null, not the simulation found before.
    window.m_nActiveSimulationId = id + 1;
    EXPECT_EQ(m_Module.GetActiveSimulation(), nullptr);
}
