// The real window's Analyze... -> PLOT3D entry: a two-block grid and its q
// file, chosen in the data-set dialog, become a "Plot3D" simulation whose
// blocks the pane shows.
#include "gui/mainwindow/CMainWindow.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/CVariableManager.h"
#include "modules/ModuleTable.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/CSelectableManager.h"
#include "support/WaitUntil.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/CPlot3DWindowScene.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWindow>

#include <memory>

namespace
{
// Drives a real main window through the Analyze entry with scripted answers, then checks the
// outcome in the model's items and variables and in rendered pixels. The test body fills the
// registry and window members, so TearDown can take them apart in a fixed order even after a
// failed ASSERT. The pixel checks need no reference image: they compare counts of non-background
// pixels with both blocks shown and with either one hidden.
class Plot3DAnalyzeWindowTest : public CGLViewFixture
{
protected:
    void TearDown() override
    {
        {
            // The test's folder is gone: the display files written at close are refused.
            CScriptedPromptService prompts;
            // The folder is a local of the test body, so it is removed before TearDown runs. The
            // scripted prompts must live through the close, or a refusal would wait for a user.
            m_Window.reset();
        }
        ResetSimulationManager();
        ResetVariableManager();
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
        // The window holds a raw pointer to the registry, so the registry goes only after the
        // window.
        m_Registry.reset();
        CGLViewFixture::TearDown();
    }

    // Counts every pixel that differs from kBackground, so the result means something only after
    // UsePlainBackground().
    static int CountScenePixels(const QImage &image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) != kBackground;
        return count;
    }

    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
    std::unique_ptr<CModuleRegistry> m_Registry;
    std::unique_ptr<CMainWindow> m_Window;
};
} // namespace

TEST_F(Plot3DAnalyzeWindowTest, AGridAndQFileChosenThroughAnalyzeBecomeBlocksThePaneShows)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    CPlot3DWindowScene scene;
    ASSERT_TRUE(scene.WriteWing(root.path()));

    m_Registry = std::make_unique<CModuleRegistry>();
    RegisterModules(*m_Registry, ModuleTable());
    m_Window = std::make_unique<CMainWindow>(m_Registry.get());
    m_Window->resize(900, 700);
    m_Window->show();
    auto *pane = m_Window->findChild<COglViewer *>();
    ASSERT_NE(pane, nullptr);
    COpenGLDrawer *view = pane->m_pDrawer;
    // The GL context and the viewport size arrive through events after show(), so nothing may be
    // drawn or measured before this wait ends.
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    UsePlainBackground();

    QAction *entry = CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D");
    ASSERT_NE(entry, nullptr);
    CScriptedPromptService prompts;
    ASSERT_TRUE(scene.AnalyzeWing(entry, prompts));
    EXPECT_EQ(scene.summaries, QStringList({scene.grid + "\t(2 / 2 grids)", scene.q + "\t(2 grids)"}));
    EXPECT_EQ(prompts.Kinds(), QStringList({"open", "list", "open"}));

    CSimulationManager *simulations = CSimulationManager::Instance();
    // The cast yields null for a missing simulation and for one of another type, so the one
    // assertion below covers both.
    auto *simulation = dynamic_cast<CPlot3DSimulation *>(simulations->FindViewSimulation(view->m_nViewId));
    ASSERT_NE(simulation, nullptr);
    EXPECT_EQ(simulation->GetName(), "wing-Plot3D");
    const QVector<CItem *> blocks = simulation->GetItemList(0);
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[0]->GetName(0), "Block 1");
    EXPECT_EQ(blocks[0]->GetDescription(), "(5 x 4 x 3)");
    EXPECT_EQ(blocks[1]->GetName(0), "Block 2");
    EXPECT_EQ(blocks[1]->GetDescription(), "(3 x 3 x 2)");
    for (const char *name : {"X", "Y", "Z", "Hole", "R", "RU", "RV", "RW", "RE"})
        EXPECT_NE(CVariableManager::Instance()->FindByName(simulation->GetSimulationId(), name, 1), -1) << name;

    // Each block's faces add to the picture.
    const qint64 viewId = view->m_nViewId;
    // Updates the view, lets queued events run, and only then reads the framebuffer, so the count
    // reflects the latest visibility.
    auto render = [&] {
        CWidgetManager::Instance()->UpdateViews(viewId, true, false);
        QCoreApplication::processEvents();
        return CountScenePixels(view->grabFramebuffer());
    };
    // b is the 0-based index into blocks: 1 stands for "Block 2".
    auto showBlock = [&](int b, bool visible) {
        for (ISelectable *face : CSelectableManager::Instance()->GetItemSelectables(
                 viewId, simulation->GetSimulationId(), blocks[b]->GetId(), 8))
            face->SetVisible(visible, false);
    };
    ASSERT_TRUE(WaitUntil([&] { return render() > 0; }));
    const int both = render();
    showBlock(1, false);
    const int first = render();
    // Block 2 must be back before block 1 is hidden, or the second count would see an empty scene.
    showBlock(1, true);
    showBlock(0, false);
    const int second = render();
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    // Strictly greater: equal counts would mean that the hidden block adds no pixel of its own.
    EXPECT_GT(both, first);
    EXPECT_GT(both, second);
    view->makeCurrent();
}
