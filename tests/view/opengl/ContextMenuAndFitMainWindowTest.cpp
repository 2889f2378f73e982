// The panes' context menu, fitting the views to a category of objects or an
// item, the demotion choice, a changed line-thickness preference and the
// window's release of what it owns, in the running main window.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "support/core/CTestModule.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CTemporarySettings.h"
#include "support/selection/CDrawingTestSelectable.h"
#include "support/WaitUntil.h"
#include "support/view/CDrawableSelectable.h"
#include "support/view/CGLViewFixture.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <memory>

namespace
{
constexpr qint64 kView = CMainWindow::kFirstViewId;

// A module that puts one entry of its own first in the context menu.
class CMenuTestModule : public CTestModule
{
public:
    void FillContextMenu(QMenu *menu, qint64) override { menu->addAction("Module Entry"); }
};

IModuleInterface *MakeModule()
{
    return new CMenuTestModule();
}

// Runs each test in a real main window with one open, active simulation in its first view. Tests
// may destroy the window themselves, as TearDown accepts an empty pointer.
class ContextMenuAndFitMainWindowTest : public CGLViewFixture
{
protected:
    void SetUp() override
    {
        CGLViewFixture::SetUp();
        // A skip inside the base SetUp returns from that function alone, so it has to be checked
        // here before a window is built.
        if (IsSkipped())
            return;
        RegisterModules(m_Registry, {&MakeModule});
        m_pWindow = std::make_unique<CMainWindow>(&m_Registry);
        m_pWindow->resize(900, 700);
        m_pWindow->show();
        COpenGLDrawer *view = m_pWindow->GetActiveViewer()->m_pDrawer;
        // Waits for a valid context and a viewport size, because fitting works from the view's
        // proportions.
        ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
        m_nSimulation = OpenTestSimulation(kView);
        CSimulationManager::Instance()->SetActiveSimulation(kView, m_nSimulation);
        m_pWindow->SlotActiveSimulationChanged();
    }
    void TearDown() override
    {
        // The window is missing after a skipped set-up or a test that released it. Otherwise the
        // context is made current first, so that OpenGL objects can be freed while the window is
        // destroyed, and the simulations are reset after that.
        if (m_pWindow)
            m_pWindow->GetActiveViewer()->m_pDrawer->makeCurrent();
        m_pWindow.reset();
        ResetSimulationManager();
        CGLViewFixture::TearDown();
    }

    // Declared first and so destroyed last, after the window and the registry. The window in turn
    // goes before the registry it was given.
    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
    CModuleRegistry m_Registry;
    std::unique_ptr<CMainWindow> m_pWindow;
    qint64 m_nSimulation = -1;
};

// Lists the entry texts in order with "-" for a separator, so one comparison covers both the
// entries and their grouping.
QStringList Entries(const QMenu &menu)
{
    QStringList entries;
    for (const QAction *action : menu.actions())
        entries.append(action->isSeparator() ? QString("-") : action->text());
    return entries;
}
} // namespace

TEST_F(ContextMenuAndFitMainWindowTest, APanesContextMenuOffersTheModulesEntriesThenTheWindowsMenus)
{
    const QStringList expected{"Module Entry", "-", "Display", "-", "Align", "-", "Transform", "-",
                               "Show / Hide Legend"};
    QMenu menu;
    m_pWindow->FillContextMenu(menu);
    EXPECT_EQ(Entries(menu), expected);

    // The pane's request reaches the window, which runs the menu.
    QStringList shown;
    // The menu runs its own event loop inside the emit below. The timer is queued beforehand and
    // fires in that loop, where it reads the entries and closes the menu; without the close the
    // emit would not return.
    QTimer::singleShot(0, [&shown] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        shown = Entries(*popup);
        popup->close();
    });
    emit m_pWindow->GetActiveViewer()->SignalPopupMenu();
    EXPECT_EQ(shown, expected);
}

// The two boxes are cubes of side 1 and 10 along the same diagonal, so the fitted widths have the
// ratio 10 whatever the view's proportions.
TEST_F(ContextMenuAndFitMainWindowTest, FittingToACategoryZoomsTheViewToThoseObjectsOnly)
{
    CTestDrawable small(kView, m_nSimulation);
    small.SetBoundingBox(DVector3D{0, 0, 0}, DVector3D{1, 1, 1});
    CTestDrawable large(kView, m_nSimulation);
    large.SetBoundingBox(DVector3D{5, 5, 5}, DVector3D{15, 15, 15});
    CDrawableSelectable first(m_nSimulation, kView, {&small});
    CDrawableSelectable second(m_nSimulation, kView, {&large});
    // The masks are separate bits, so a request for 3 covers both objects.
    first.SetMask(1);
    second.SetMask(2);
    COpenGLDrawer *view = m_pWindow->GetActiveViewer()->m_pDrawer;
    const auto width = [view] { return view->m_dRight - view->m_dLeft; };
    m_pWindow->FitViewsToSelectables(kView, m_nSimulation, 1);
    const double smallWidth = width();
    // The cases build on one another. The first sets the ratio to 10, and the next two find
    // nothing to fit and must leave it there. View -1 with mask 1 then returns to the small cube,
    // so -1 reaches this view too. Mask 3 fits the joint box from 0 to 15, giving 15.
    const struct
    {
        qint64 viewId;
        qint64 simulationId;
        qint64 mask;
        double ratio; // of the width to the small object's fit
    } cases[] = {
        {kView, m_nSimulation, 2, 10.0},
        {-1, m_nSimulation, 4, 10.0},  // nothing of that category: unchanged
        {kView, m_nSimulation + 1, 1, 10.0}, // no such simulation
        {-1, m_nSimulation, 1, 1.0},
        {kView, m_nSimulation, 3, 15.0},
    };
    for (const auto &c : cases) {
        m_pWindow->FitViewsToSelectables(c.viewId, c.simulationId, c.mask);
        EXPECT_NEAR(width() / smallWidth, c.ratio, 1e-6) << c.mask;
    }
}

TEST_F(ContextMenuAndFitMainWindowTest, FittingToAnItemZoomsTheViewToThatItemsObjects)
{
    CTestDrawable small(kView, m_nSimulation);
    small.SetBoundingBox(DVector3D{0, 0, 0}, DVector3D{1, 1, 1});
    CTestDrawable large(kView, m_nSimulation);
    large.SetBoundingBox(DVector3D{5, 5, 5}, DVector3D{15, 15, 15});
    // The last argument is the item's id, which the fit compares for equality instead of testing
    // bits as it does for a category.
    CDrawableSelectable first(m_nSimulation, kView, {&small}, 7);
    CDrawableSelectable second(m_nSimulation, kView, {&large}, 8);
    COpenGLDrawer *view = m_pWindow->GetActiveViewer()->m_pDrawer;
    const auto width = [view] { return view->m_dRight - view->m_dLeft; };
    m_pWindow->FitViewsToItem(kView, m_nSimulation, 7);
    const double smallWidth = width();
    // Order matters here as well: the unknown item and the unknown simulation are expected to keep
    // the ratio of 10 left by the first case, and the last case goes back to 1.
    const struct
    {
        qint64 viewId;
        qint64 simulationId;
        qint64 itemId;
        double ratio; // of the width to the small object's fit
    } cases[] = {
        {-1, m_nSimulation, 8, 10.0},
        {kView, m_nSimulation, 9, 10.0},     // no such item: unchanged
        {kView, m_nSimulation + 1, 7, 10.0}, // no such simulation
        {kView, m_nSimulation, 7, 1.0},
    };
    for (const auto &c : cases) {
        m_pWindow->FitViewsToItem(c.viewId, c.simulationId, c.itemId);
        EXPECT_NEAR(width() / smallWidth, c.ratio, 1e-6) << c.itemId;
    }
}

TEST_F(ContextMenuAndFitMainWindowTest, ADemotionChoiceReachesEveryPaneOfEveryView)
{
    // Two splits of different kinds turn the single pane into three, so the choice has to travel
    // beyond the active pane.
    m_pWindow->SlotViewerSplit(1, Qt::Horizontal, ViewSplitEmpty, 0);
    m_pWindow->SlotViewerSplit(1, Qt::Vertical, ViewSplitInstance, 0);
    ASSERT_EQ(m_pWindow->GetViewers().size(), 3);
    const struct
    {
        const char *action;
        int mode;
    } cases[] = {{"Bounding Box", 2}, {"Wireframe", 1}, {"None", 0}};
    for (const auto &c : cases) {
        for (QAction *action : m_pWindow->GetWindowActions()) {
            // Actions are found by their text, and the check for checkable ones passes over plain
            // commands that share it.
            if (action->text() == c.action && action->isCheckable())
                action->trigger();
        }
        // The mode is read from each pane's own drawer. "None" comes last and has to bring back 0
        // after the other two modes.
        for (const COglViewer *viewer : m_pWindow->GetViewers())
            EXPECT_EQ(viewer->m_pDrawer->m_nDemotionMode, c.mode) << c.action << " " << viewer->m_nViewIndex;
    }
}

TEST_F(ContextMenuAndFitMainWindowTest, AChangedLineThicknessPreferenceReachesEveryObjectOfTheView)
{
    CDrawingTestSelectable selected(1, m_nSimulation, kView, 1, 1);
    CDrawingTestSelectable other(1, m_nSimulation, kView, 2, 1);
    // One object is selected and the other is not, to show that the preference applies regardless
    // of selection.
    selected.SetSelected(true);
    const struct
    {
        double preference;
        double thickness;
    } cases[] = {{2.0, 1.0}, {4.0, 4.0}};
    for (const auto &c : cases) {
        // Both start from 1.0 in every case, so a value left by the previous case cannot pass for
        // an update.
        selected.Drawable(0)->SetLineThickness(1.0);
        other.Drawable(0)->SetLineThickness(1.0);
        CPreferences::Instance().Set(PreferenceKey::LineThickness, c.preference);
        m_pWindow->SlotUpdatePreferences();
        EXPECT_EQ(selected.Drawable(0)->GetLineThickness(), c.thickness) << c.preference;
        EXPECT_EQ(other.Drawable(0)->GetLineThickness(), c.thickness) << c.preference;
    }
    // The preferences belong to the whole process, so the default is put back for the tests that
    // follow.
    CPreferences::Instance().Set(PreferenceKey::LineThickness, PreferenceKey::LineThickness.Default);
}

TEST_F(ContextMenuAndFitMainWindowTest, ClosingAllViewsReleasesTheAnalysisWindowAndTheActions)
{
    // A QPointer turns null when its object is destroyed, so the deletions can be observed without
    // touching the objects. Both must exist at first, or the later null checks would prove
    // nothing.
    QPointer<QMainWindow> analysis = m_pWindow->GetAnalysisWindow();
    QPointer<QAction> undo = m_pWindow->GetWindowActions().value(0);
    ASSERT_TRUE(analysis && undo);
    m_pWindow->CloseAllViews();
    // The analysis window is gone and the action list empty as soon as the call returns, and the
    // simulation is closed with its view. The action objects themselves may wait for a deferred
    // deletion.
    EXPECT_TRUE(analysis.isNull());
    EXPECT_TRUE(m_pWindow->GetWindowActions().isEmpty());
    EXPECT_EQ(CSimulationManager::Instance()->FindSimulation(m_nSimulation), nullptr);
    // The window cannot be used afterwards: it goes before the deletions run.
    m_pWindow.reset();
    // Deferred deletions normally wait for the event loop, which this test does not enter again.
    // Naming the event type runs them now, and the null receiver covers all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(undo.isNull());
}
