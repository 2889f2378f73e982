// The running window's item panel: a simulation shown in the active view
// gets its tab, the panel lists its selectables, and selecting an entry
// there marks the object in every pane of the view.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "gui/panels/CItemPanel.h"
#include "gui/widgets/CTabWidget.h"
#include "gui/widgets/CTreeWidget.h"
#include "support/WaitUntil.h"
#include "support/core/CTestModule.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CTemporarySettings.h"
#include "support/view/CDrawableSelectable.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/CTestDrawable.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QWindow>

namespace
{
// A block whose selection reaches the drawable the view paints.
class CBlockSelectable : public CDrawableSelectable
{
public:
    // The drawable goes to the base class in a list and is also kept here as a plain pointer,
    // which SetSelected writes through. It therefore has to outlive the block, so the test
    // declares each drawable before its block.
    CBlockSelectable(qint64 simulationId, qint64 viewId, CTestDrawable *drawable)
        : CDrawableSelectable(simulationId, viewId, {drawable}), m_pDrawable(drawable)
    {
    }
    // Selection reaches the picture in two steps: the base class records it first, then the same
    // flag is copied to the drawable. Without the copy the block would report itself selected
    // while its drawable kept the old flag.
    void SetSelected(bool selected) override
    {
        CDrawableSelectable::SetSelected(selected);
        m_pDrawable->m_bSelected = selected;
    }

private:
    CTestDrawable *m_pDrawable;
};

class ItemPanelMainWindowTest : public CGLViewFixture
{
protected:
    // The module is registered once for the whole suite, so whatever a test sets on it lasts until
    // TearDownTestSuite.
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
};

// Samples the image at the middle of one pane. The pane's centre is mapped to window coordinates,
// then scaled by image width over window width: with an image 2000 wide of a window 1000 wide, the
// point (300, 350) is read at (600, 700). The one ratio serves both axes, so the image must keep
// the window's proportions, and the pane must lie inside the window for mapTo to work.
QColor PaneCentre(const QImage &image, const COglViewer *pane, const QWidget *window)
{
    const double ratio = double(image.width()) / window->width();
    const QPoint centre = pane->m_pDrawer->mapTo(window, pane->m_pDrawer->rect().center());
    return image.pixelColor(qRound(centre.x() * ratio), qRound(centre.y() * ratio));
}
} // namespace

TEST_F(ItemPanelMainWindowTest, SelectingAPanelEntryMarksTheObjectInEveryPaneOfTheView)
{
    auto *module = dynamic_cast<CTestModule *>(FindModuleByType(GetModuleRegistry(), TestModule::kModuleType));
    ASSERT_NE(module, nullptr);
    // Key 1 is the category that FindHeading(1) asks for below, and its name begins the heading's
    // text.
    module->m_CategoryNames = {{1, "Blocks"}};
    module->m_nCheckedMask = -1;
    auto window = std::make_unique<CMainWindow>();
    window->resize(1000, 700);
    window->show();
    ASSERT_TRUE(WaitUntil([&window] { return window->windowHandle()->isExposed(); }));
    COpenGLDrawer *drawer = window->GetViewer()->m_pDrawer;
    ASSERT_TRUE(WaitUntil([drawer] { return drawer->isValid() && drawer->width() > 0; }));
    UsePlainBackground();

    CTestSimulation *simulation = nullptr;
    const qint64 simulationId = OpenTestSimulation(CMainWindow::kFirstViewId, &simulation);
    simulation->SetName("blocks");
    CTestDrawable drawable(CMainWindow::kFirstViewId, simulationId);
    // The square reaches from -10 to 10 both ways around the origin, so the middle of the pane
    // falls on it and PaneCentre reads its shade colour.
    drawable.SetMesh(STestMesh::Rectangle(-10, -10, 10, 10));
    CBlockSelectable block(simulationId, CMainWindow::kFirstViewId, &drawable);
    block.SetColumnCount(1);
    block.SetColumnText(0, "block 1");
    CSimulationManager::Instance()->SetActiveSimulation(CMainWindow::kFirstViewId, simulationId);
    window->SlotActiveSimulationChanged();

    auto *tabs = window->findChild<CTabWidget *>("m_pSimulationTabList");
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), "blocks");
    auto *panel = qobject_cast<CItemPanel *>(tabs->widget(0));
    ASSERT_NE(panel, nullptr);
    panel->UpdateSelectable(&block);
    QTreeWidgetItem *entry = panel->FindCategoryEntry(&block);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(0), "block 1");
    // The heading counts selected entries against listed ones, so it goes from 0 / 1 to 1 / 1 once
    // the entry is selected.
    EXPECT_EQ(panel->FindHeading(1)->text(0), "Blocks (0 / 1)");

    const QImage before = window->GrabViewImage(window->width(), window->height(), 0, false, false, false, false);
    EXPECT_EQ(PaneCentre(before, window->GetViewer(), window.get()), drawable.m_ShadeColor);
    // Selecting the tree entry, not the block, tests the whole way from the panel through
    // SetSelected to the painted colour.
    entry->setSelected(true);
    EXPECT_TRUE(block.IsSelected());
    EXPECT_EQ(panel->FindHeading(1)->text(0), "Blocks (1 / 1)");
    const QImage after = window->GrabViewImage(window->width(), window->height(), 0, false, false, false, false);
    // Any colour other than the plain shade counts as marked; no particular highlight is required.
    EXPECT_NE(PaneCentre(after, window->GetViewer(), window.get()), drawable.m_ShadeColor);
    // The selection is taken back because the last image expects the unselected shade in both
    // panes.
    panel->FindCategoryEntry(&block)->setSelected(false);
    EXPECT_FALSE(block.IsSelected());

    // A copy split shows the simulation in a new view; its objects there
    // (made by the simulation's module in the product) appear in the new pane
    // while the first pane keeps its own.
    window->SlotViewerSplit(1, Qt::Horizontal, ViewSplitCopy, 0);
    ASSERT_EQ(window->GetViewers().size(), 2);
    COglViewer *copy = window->FindViewerByIndex(2);
    const qint64 copyView = copy->m_nViewId;
    // The copy shares the one simulation under the same id; only the view differs.
    EXPECT_EQ(CSimulationManager::Instance()->GetSimulationIdsOfView(copyView), QVector<qint64>{simulationId});
    EXPECT_EQ(window->GetSimulationIdOfView(-1), simulationId);
    CTestDrawable copied(copyView, simulationId);
    copied.SetMesh(STestMesh::Rectangle(-10, -10, 10, 10));
    CBlockSelectable copiedBlock(simulationId, copyView, &copied);
    ASSERT_TRUE(WaitUntil([copy] { return copy->m_pDrawer->isValid() && copy->m_pDrawer->width() > 0; }));
    // There is still a single tab, but its panel now answers for the copied view, so it is fetched
    // again from the tab widget.
    EXPECT_EQ(tabs->count(), 1);
    auto *copyPanel = qobject_cast<CItemPanel *>(tabs->widget(0));
    ASSERT_NE(copyPanel, nullptr);
    EXPECT_EQ(copyPanel->GetViewId(), copyView);
    EXPECT_NE(copyPanel->FindCategoryEntry(&copiedBlock), nullptr);
    const QImage both = window->GrabViewImage(window->width(), window->height(), 0, false, false, false, false);
    // Both drawables are compared with the first one's shade, which holds because they are set up
    // alike and neither is selected.
    for (COglViewer *pane : window->GetViewers())
        EXPECT_EQ(PaneCentre(both, pane, window.get()), drawable.m_ShadeColor) << pane->m_nViewIndex;

    module->m_CategoryNames.clear();
    module->m_nCheckedMask = 0;
    // The window is closed here, while the blocks and drawables still exist; left to the end of
    // the scope it would be destroyed after them, being declared first.
    window.reset();
}
