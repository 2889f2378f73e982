// The real window's Import -> "FieldView Restart..." on a restart set
// written beside a two-block grid: the grid and q file the restart names
// are loaded, "fieldview-import~analyze.disp" is written beside them and
// the view takes the restart's camera, block face and placed seed.
#include "gui/mainwindow/CMainWindow.h"

#include "core/items/CItem.h"
#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "modules/ModuleTable.h"
#include "modules/structured/dialog/CPlot3DDialog.h"
#include "modules/structured/dialog/CPlot3DRowWidget.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "support/WaitUntil.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/gui/WindowGestures.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/CPlot3DWindowScene.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <memory>

namespace
{
// Runs the import through the real menu action and its modal dialog, once accepted and once
// cancelled. A scripted prompt service answers the file question and a dialog driver presses the
// buttons; both have to be in place before the action is triggered, because the trigger returns
// only after the dialog has closed. The results are then read from the simulation manager, the
// written JSON and the view's camera. TearDown destroys the window before it empties the managers,
// which outlive a test.
class FieldViewRestartWindowTest : public CGLViewFixture
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), ModuleTable()); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    void TearDown() override
    {
        {
            // The test's folder is gone: the display files written at close are refused.
            CScriptedPromptService prompts;
            m_Window.reset();
        }
        ResetSimulationManager();
        ResetVariableManager();
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
        CGLViewFixture::TearDown();
    }

    // The file is closed, and with that flushed, when the QFile goes out of scope, so the text is
    // on disk before the import reads it.
    void Write(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
    std::unique_ptr<CMainWindow> m_Window;
};
} // namespace

TEST_F(FieldViewRestartWindowTest, ARestartSetBecomesADisplayFileWithItsCamera)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    CPlot3DWindowScene scene;
    ASSERT_TRUE(scene.WriteWing(root.path()));
    const QDir folder = QFileInfo(scene.grid).absoluteDir();
    // The six files of the set; the data files are named without folder.
    const QString restart = folder.filePath("run.dat");
    // The names are bare, so they have to be resolved against the restart file's own folder, where
    // the grid lies; the grid count matches the two blocks.
    Write(restart, "data_file_restart_version: 2\ndata_type: 1\nfilename: wing.x\nnum_grids: 2\n"
                   "data_type: 2\nfilename: wing.q\n");
    Write(folder.filePath("run.map"), "3: 255 0 0\ncolor_map_type: 1\n");
    // The angle is pi / 2 about the axis (0, 0, 1), the quarter turn that the matrix checks at the
    // end look for.
    Write(folder.filePath("run.gvc"), "zoom: 2.0\nangle_axis: 1.5707963267948966 0 0 1\nscale: 1.0\n");
    Write(folder.filePath("run.crd"), "number_of_surfaces: 0\n");
    // One wall count per grid: none for the first, one for the second. That is why a single mesh
    // block, named after the item at index 1, is expected below.
    Write(folder.filePath("run.cmp"), "num_of_walls_per_grid: 0\nnum_of_walls_per_grid: 1\n"
                                      "dataset: 1\nmin: *\nmax: *\ninc: 1\ncurr: 1\nmin: *\nmax: *\ninc: 1\n"
                                      "curr: 1\nmin: *\nmax: *\ninc: 1\ncurr: 1\ndirection_plane: 3\n"
                                      "visibility: 1\ndisplay_type: 1\ncolor: 3\n");
    // One rake with one seed, hence one streamline with one point in the written file.
    Write(folder.filePath("run.stl"), "num_rakes: 1\nnum_seeds: 1\nseed_ijk: 1 1.5 1 1\nvisibility: 1\n");

    m_Window = std::make_unique<CMainWindow>();
    m_Window->resize(900, 700);
    m_Window->show();
    ASSERT_TRUE(WaitUntil([this] { return m_Window->windowHandle()->isExposed(); }));
    COpenGLDrawer *view = m_Window->GetViewer()->m_pDrawer;
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));

    QAction *import = FindMenuAction(*m_Window, "FieldView Restart...");
    ASSERT_NE(import, nullptr);
    CScriptedPromptService prompts;
    // Queued before the dialog opens; the file question raised by the row's button takes it.
    prompts.Answer(QStringList{restart});
    bool driven = false;
    // Runs while the trigger below is held up by the modal dialog. The row is found by its id, its
    // button opens the file question, and OK starts the import. The flag is set even when no row
    // matches; no question is asked then, and the check on the titles fails.
    const TModalDialogDriver<CPlot3DDialog> driver([&driven](CPlot3DDialog *dialog) {
        for (CPlot3DRowWidget *row : dialog->GetRowWidgets()) {
            if (row->GetRowId() == QPoint(3, -1)) {
                QTest::mouseClick(row->GetButton(0), Qt::LeftButton);
                break;
            }
        }
        driven = true;
        dialog->GetOKButton()->click();
    });
    import->trigger();
    ASSERT_TRUE(driven);
    EXPECT_EQ(prompts.Titles(), QStringList{"Select FieldView Restart File"});

    auto *simulation =
        dynamic_cast<CPlot3DSimulation *>(CSimulationManager::Instance()->FindViewSimulation(view->m_nViewId));
    ASSERT_NE(simulation, nullptr);
    EXPECT_EQ(simulation->GetItemList(0).size(), 2);
    // The test never picks the q file itself, so this name has to come from the restart.
    EXPECT_EQ(QFileInfo(simulation->GetQFile()).fileName(), "wing.q");

    const QString written = folder.filePath("fieldview-import~analyze.disp");
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject camera = document["viewer"]["camera"].toObject();
    // Compares the second entry of the view size, counted from 0 as index 1.
    EXPECT_NEAR(camera["viewSize"].toArray()[1].toDouble(), 1.0, 1e-12);
    const QJsonArray blocks = document["viewportDisp"]["meshBlocks"].toArray();
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0]["blockName"].toString(), simulation->GetItemList(0)[1]->GetName(0));
    const QJsonArray streamlines = document["viewportDisp"]["streamlines"].toArray();
    ASSERT_EQ(streamlines.size(), 1);
    EXPECT_EQ(streamlines[0]["seedDrawable"]["xyzList"].toArray().size(), 1);

    // The view turned a quarter about z.
    const QMatrix4x4 matrix = view->GetCamera().viewMatrix;
    // A quarter turn about z sends x to y and y to -x, so the upper left of the matrix is 0, -1
    // over 1, 0. The tolerance is wider than for the JSON values because QMatrix4x4 stores floats.
    EXPECT_NEAR(matrix(0, 0), 0.0, 1e-5);
    EXPECT_NEAR(matrix(0, 1), -1.0, 1e-5);
    EXPECT_NEAR(matrix(1, 0), 1.0, 1e-5);
    view->makeCurrent();
}

// Needs no files on disk, since the dialog is rejected before a path is asked for.
TEST_F(FieldViewRestartWindowTest, ACancelledImportLeavesNoSimulation)
{
    m_Window = std::make_unique<CMainWindow>();
    m_Window->resize(900, 700);
    m_Window->show();
    ASSERT_TRUE(WaitUntil([this] { return m_Window->windowHandle()->isExposed(); }));
    const qint64 viewId = m_Window->GetViewer()->m_nViewId;

    QAction *import = FindMenuAction(*m_Window, "FieldView Restart...");
    ASSERT_NE(import, nullptr);
    CScriptedPromptService prompts;
    bool driven = false;
    const TModalDialogDriver<CPlot3DDialog> driver([&driven](CPlot3DDialog *dialog) {
        driven = true;
        // Rejecting ends the modal loop, so the trigger below returns.
        dialog->reject();
    });
    import->trigger();
    ASSERT_TRUE(driven);
    // No file question and no error message: cancelling has to stay silent.
    EXPECT_TRUE(prompts.Prompts().isEmpty());
    // Asked both overall and for this view, so a simulation left over without a view would show as
    // well.
    EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIds().isEmpty());
    EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIdsOfView(viewId).isEmpty());
    auto *tabs = m_Window->findChild<QTabWidget *>("m_pSimulationTabList");
    ASSERT_NE(tabs, nullptr);
    // The one tab is the placeholder of an empty view, not a tab left by the import.
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), "No Simulation");
    // The menu still offers the import on the empty view.
    EXPECT_TRUE(import->isVisible());
}
