// Custom table panes split off the running main window's 3D pane show their
// items in the window's own "Properties" dock whenever they are activated.
#include "gui/mainwindow/CMainWindow.h"

#include "analysis/CAnalyzeItemViewer.h"
#include "analysis/framework/docks/CAnalyzeItemPropertyDock.h"
#include "analysis/framework/docks/CCustomDataWidget.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "gui/docks/CommonDocks.h"
#include "support/analysis/AnalysisReset.h"
#include "support/core/CTestModule.h"
#include "support/gui/CTemporarySettings.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/CSurfaceBlockScene.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{
class AnalysisPanePropertyDockMainWindowTest : public CGLViewFixture
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    void TearDown() override
    {
        m_Window.reset();
        ResetAnalysis();
        CGLViewFixture::TearDown();
    }
    // The analysis pane that is not the given one.
    CAnalyzeItemViewer *OtherPane(const CAnalyzeItemViewer *pane) const
    {
        for (CAnalyzeItemViewer *found : m_Window->findChildren<CAnalyzeItemViewer *>())
            if (found != pane)
                return found;
        return nullptr;
    }

    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
    std::unique_ptr<CMainWindow> m_Window;
};
} // namespace

TEST_F(AnalysisPanePropertyDockMainWindowTest, AnActivatedCustomTablePaneShowsItsItemInTheWindowsPropertyDock)
{
    m_Window = std::make_unique<CMainWindow>();
    m_Window->show();
    CSurfaceBlockScene scene(IVector3D{2, 2, 1}, {});
    CSimulationManager::Instance()->SetActiveSimulation(CMainWindow::kFirstViewId, scene.SimulationId());

    // The window's own dock, apart from the analysis window's, hidden until an item shows.
    auto *dock =
        qobject_cast<CAnalyzeItemPropertyDock *>(m_Window->GetCommonDock(CommonDock_e::AnalyzeItemProperty));
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->parent(), m_Window.get());
    EXPECT_TRUE(m_Window->GetDocks().contains(dock));
    EXPECT_EQ(m_Window->dockWidgetArea(dock), Qt::RightDockWidgetArea);
    EXPECT_EQ(dock->windowTitle(), "Properties");
    EXPECT_TRUE(dock->isHidden());

    auto *view = m_Window->findChild<COglViewer *>();
    ASSERT_NE(view, nullptr);
    const qint64 activeIndex = m_Window->GetActiveViewIndex();
    QAction *custom = nullptr;
    for (QAction *action : view->findChildren<QAction *>())
        if (action->text() == "Custom Table" && !custom)
            custom = action;
    ASSERT_NE(custom, nullptr);

    // The split activates the new pane: its table item shows and another dock closes.
    CDockWidget *other = m_Window->GetCommonDock(CommonDock_e::Translate);
    if (other)
        other->show();
    custom->trigger();
    auto *first = m_Window->findChild<CAnalyzeItemViewer *>();
    ASSERT_NE(first, nullptr);
    const CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(first->m_nAnalyzeItemId);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(dock->ShownItemId(), item->GetId());
    EXPECT_TRUE(dock->isVisible());
    EXPECT_FALSE(dock->AddDataButton()->isHidden());
    EXPECT_EQ(dock->DataSourceTable()->rowCount(), 0);
    if (other) {
        EXPECT_TRUE(other->isHidden());
    }
    // Its editors write to the pane's item.
    CCustomDataWidget *digits = dock->Editor(CAnalyzeItemPropertyDock::ItemPack, "Digits");
    ASSERT_NE(digits, nullptr);
    ASSERT_FALSE(digits->SpinBoxes().isEmpty());
    digits->SpinBoxes().first()->setValue(7);
    EXPECT_EQ(item->GetPropertyInt("Digits", -1), 7);
    // The 3D pane stays the active pane.
    EXPECT_EQ(m_Window->GetActiveViewIndex(), activeIndex);

    // Closing the dock ends a pick a filter started, never another dock's.
    struct SPicker : IMouseClickReceiver {
        void ReceivePoint(DVector3D, IVector3D) override {}
    } filterPick;
    ASSERT_NE(other, nullptr);
    const struct {
        IMouseClickReceiver *receiver;
        IMouseClickReceiver *left;
    } picks[] = {{&filterPick, nullptr}, {other, other}};
    for (const auto &pick : picks) {
        m_Window->SlotMouseClickReceiver(pick.receiver);
        dock->Close();
        EXPECT_EQ(m_Window->GetMouseClickReceiver(), pick.left);
        m_Window->SlotMouseClickReceiver(nullptr);
        QTest::mouseDClick(first, Qt::LeftButton);
    }

    // Closed, the dock comes back with the item when the pane is activated (double-clicked).
    dock->Close();
    ASSERT_TRUE(dock->isHidden());
    ASSERT_EQ(dock->ShownItemId(), -1);
    QTest::mouseDClick(first, Qt::LeftButton);
    EXPECT_EQ(dock->ShownItemId(), item->GetId());
    EXPECT_TRUE(dock->isVisible());

    // A second table pane shows its own item; activating the first brings the first one back.
    custom->trigger();
    CAnalyzeItemViewer *second = OtherPane(first);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->m_nAnalyzeItemId, item->GetId());
    EXPECT_EQ(dock->ShownItemId(), second->m_nAnalyzeItemId);
    QTest::mouseDClick(first, Qt::LeftButton);
    EXPECT_EQ(dock->ShownItemId(), item->GetId());
    QTest::mouseDClick(second, Qt::LeftButton);
    EXPECT_EQ(dock->ShownItemId(), second->m_nAnalyzeItemId);
    EXPECT_EQ(m_Window->GetActiveViewIndex(), activeIndex);
}
