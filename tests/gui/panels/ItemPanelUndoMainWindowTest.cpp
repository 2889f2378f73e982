// The running window's item panel through an undo and a redo of an edit that
// added many blocks: the undo empties the panel, the redo lists every block
// again in item order.
#include "gui/mainwindow/CMainWindow.h"

#include "core/items/ISelectable.h"
#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "gui/panels/CItemPanel.h"
#include "gui/widgets/CTabWidget.h"
#include "gui/widgets/CTreeWidget.h"
#include "selection/CSelectableManager.h"
#include "support/core/CTestModule.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CTemporarySettings.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
constexpr qint64 kView = CMainWindow::kFirstViewId;
constexpr int kBlocks = 300;

class ItemPanelUndoMainWindowTest : public ::testing::Test
{
protected:
    // The fixture builds its window in a member initializer, which runs before SetUp. Registering
    // once per suite fills the registry before that happens.
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    void SetUp() override
    {
        m_pModule = dynamic_cast<CTestModule *>(FindModuleByType(GetModuleRegistry(), TestModule::kModuleType));
        ASSERT_NE(m_pModule, nullptr);
        // The module stays registered beyond a single test, so what is set on it here is put back
        // in TearDown.
        m_pModule->m_CategoryNames = {{TestModule::kBlockCategory, "Blocks"}};
        // As a signed integer, -1 has every bit set, so no bit of the mask is left out.
        m_pModule->m_nCheckedMask = -1;
    }
    void TearDown() override
    {
        m_pModule->m_CategoryNames.clear();
        m_pModule->m_nCheckedMask = 0;
        // Released here rather than with the fixture's members, so that the window is gone before
        // the simulation manager is reset.
        m_Window.reset();
        ResetSimulationManager();
    }

    CTestModule *m_pModule = nullptr;
    // Members are built in declaration order: standing before m_Window, the temporary settings are
    // in place when the window is constructed and outlast it.
    CTemporarySettings m_Settings;
    std::unique_ptr<CMainWindow> m_Window = std::make_unique<CMainWindow>();
};

// The panel's entries below the heading are those of the view's selectables in item order.
void ExpectListedInItemOrder(const CItemPanel *panel, qint64 simulationId)
{
    QVector<ISelectable *> selectables = CSelectableManager::Instance()->GetSelectableList(kView, simulationId);
    // Guards the indexing in the loop below. A failed ASSERT leaves this helper only; the calling
    // test carries on.
    ASSERT_EQ(selectables.size(), kBlocks);
    // The manager's list is not relied on for its order; sorting by item id gives the sequence the
    // panel has to match.
    std::sort(selectables.begin(), selectables.end(),
              [](const ISelectable *a, const ISelectable *b) { return a->GetItemId() < b->GetItemId(); });
    const QTreeWidgetItem *heading = panel->FindHeading(TestModule::kBlockCategory);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(0), QString("Blocks (0 / %1)").arg(kBlocks));
    ASSERT_EQ(heading->childCount(), kBlocks);
    for (int i = 0; i < kBlocks; ++i)
        ASSERT_EQ(heading->child(i), panel->FindCategoryEntry(selectables.at(i))) << i;
    EXPECT_EQ(panel->GetHierarchyTree()->topLevelItemCount(), kBlocks);
}
} // namespace

TEST_F(ItemPanelUndoMainWindowTest, UndoEmptiesThePanelAndRedoListsEveryBlockAgainInItemOrder)
{
    CTestSimulation *simulation = nullptr;
    const qint64 simulationId = OpenTestSimulation(kView, &simulation);
    simulation->SetName("blocks");
    CSimulationManager::Instance()->SetActiveSimulation(kView, simulationId);
    m_Window->SlotActiveSimulationChanged();
    auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 1);
    auto *panel = qobject_cast<CItemPanel *>(tabs->widget(0));
    ASSERT_NE(panel, nullptr);

    // The bracket joins all 300 creations into one edit, which is why a single Undo further down
    // is expected to remove every block.
    simulation->BeginEdit();
    for (int i = 0; i < kBlocks; ++i)
        simulation->CreateItem(TestModule::kBlockType, -1, true, -1, -1, 0);
    simulation->EndEdit(false);
    ExpectListedInItemOrder(panel, simulationId);

    ASSERT_TRUE(simulation->Undo());
    // The test runs no event loop, so objects passed to deleteLater would linger. This carries out
    // the pending deletions for all receivers before the panel is inspected.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The heading itself outlives its entries and falls back to the bare category name, without
    // the "(0 / 300)" count.
    EXPECT_EQ(panel->FindHeading(TestModule::kBlockCategory)->text(0), "Blocks");
    EXPECT_EQ(panel->FindHeading(TestModule::kBlockCategory)->childCount(), 0);
    EXPECT_EQ(panel->GetHierarchyTree()->topLevelItemCount(), 0);

    ASSERT_TRUE(simulation->Redo());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ExpectListedInItemOrder(panel, simulationId);
}
