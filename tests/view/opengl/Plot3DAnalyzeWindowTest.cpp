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
#include "modules/structured/dialog/CPlot3DDialog.h"
#include "modules/structured/dialog/CPlot3DRowWidget.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/CSelectableManager.h"
#include "support/WaitUntil.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/io/CPlot3DWriter.h"
#include "support/view/CGLViewFixture.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <memory>

namespace
{
// Drives the main window as a user would: the test writes a two-block grid and its q file,
// triggers the PLOT3D action, and a timer works the modal dialog while scripted answers stand in
// for the file and list prompts. It then checks the simulation found for the pane's view, its
// blocks and variables, and last the picture, by counting pixels that differ from a plain
// background. The managers are process-wide, so TearDown empties them before the next test.
class Plot3DAnalyzeWindowTest : public CGLViewFixture
{
protected:
    // The window goes first, while the managers and the registry it was given by raw pointer still
    // exist; the registry follows once the managers are emptied, and the base fixture closes last.
    void TearDown() override
    {
        m_Window.reset();
        ResetSimulationManager();
        ResetVariableManager();
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
        m_Registry.reset();
        CGLViewFixture::TearDown();
    }

    // Compares with kBackground exactly, so the plain background has to be set first; an empty
    // pane then counts 0.
    static int CountScenePixels(const QImage &image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) != kBackground;
        return count;
    }

    // Searches the rows the dialog has at this moment and returns null when none carries the id,
    // so a row that depends on an earlier click is looked up after it.
    static CPlot3DRowWidget *Row(CPlot3DDialog *dialog, const QPoint &id)
    {
        for (CPlot3DRowWidget *row : dialog->GetRowWidgets()) {
            if (row->GetRowId() == id)
                return row;
        }
        return nullptr;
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
    ASSERT_TRUE(QDir(root.path()).mkdir("wing"));
    const QString grid = root.filePath("wing/wing.x");
    const QString q = root.filePath("wing/wing.q");
    CPlot3DWriter::SOptions gridOptions;
    ASSERT_TRUE(CPlot3DWriter::WriteFile(
        grid, gridOptions, {CPlot3DWriter::Lattice({5, 4, 3}, 0.0), CPlot3DWriter::Lattice({3, 3, 2}, 7.0)}));
    // The q file repeats the grid's block sizes in the same order, 5 x 4 x 3 = 60 nodes and then 3
    // x 3 x 2 = 18, so that the two match block by block.
    CPlot3DWriter::SOptions qOptions;
    qOptions.kind = CPlot3DWriter::KindQ;
    ASSERT_TRUE(CPlot3DWriter::WriteFile(q, qOptions, CPlot3DWriter::MakeBlocks({{5, 4, 3}, {3, 3, 2}}, qOptions)));

    m_Registry = std::make_unique<CModuleRegistry>();
    RegisterModules(*m_Registry, ModuleTable());
    m_Window = std::make_unique<CMainWindow>(m_Registry.get());
    m_Window->resize(900, 700);
    m_Window->show();
    auto *pane = m_Window->findChild<COglViewer *>();
    ASSERT_NE(pane, nullptr);
    COpenGLDrawer *view = pane->m_pDrawer;
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    UsePlainBackground();

    QAction *entry = nullptr;
    for (QToolButton *button : m_Window->findChildren<QToolButton *>()) {
        if (button->text() != "Analyze...")
            continue;
        for (QAction *action : button->actions()) {
            if (action->text() == "PLOT3D")
                entry = action;
        }
    }
    ASSERT_NE(entry, nullptr);

    // Answers are queued in the order they are asked for: the grid path, rows 0 and 1 of the grid
    // list, then the q path. The prompt kinds checked after the dialog confirm that order.
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{grid});
    prompts.Answer(QVariantMap{{"rows", QVariantList{0, 1}}});
    prompts.Answer(QStringList{q});
    QStringList summaries;
    bool driven = false;
    // Pending events are processed before the dialog opens: wait for it.
    QTimer driver;
    // trigger() does not return while the dialog is modal, so the clicks come from this timer,
    // which fires inside the dialog's event loop. A tick that finds no dialog yet leaves the timer
    // running and the next one looks again.
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<CPlot3DDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the clicks, so that a tick in an event loop they start cannot run these
        // steps a second time.
        driver.stop();
        driven = true;
        QTest::mouseClick(Row(dialog, {0, -1})->GetButton(0), Qt::LeftButton);
        if (CPlot3DRowWidget *qRow = Row(dialog, {1, 1}))
            QTest::mouseClick(qRow->GetButton(1), Qt::LeftButton);
        for (const QPoint &id : {QPoint(0, 1), QPoint(1, 1)}) {
            if (CPlot3DRowWidget *row = Row(dialog, id))
                summaries.append(row->GetLineEdit()->text());
        }
        QTest::mouseClick(dialog->GetOKButton(), Qt::LeftButton);
        // A dialog still open after OK would keep trigger() from returning; rejecting it lets the
        // checks below report the failure.
        if (dialog->isVisible())
            dialog->reject();
    });
    driver.start();
    entry->trigger();
    driver.stop();
    ASSERT_TRUE(driven);
    EXPECT_EQ(summaries, QStringList({grid + "\t(2 / 2 grids)", q + "\t(2 grids)"}));
    EXPECT_EQ(prompts.Kinds(), QStringList({"open", "list", "open"}));

    CSimulationManager *simulations = CSimulationManager::Instance();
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
    auto render = [&] {
        CWidgetManager::Instance()->UpdateViews(viewId, true, false);
        QCoreApplication::processEvents();
        return CountScenePixels(view->grabFramebuffer());
    };
    // Changes only the visibility flags; the picture follows at the next render().
    auto showBlock = [&](int b, bool visible) {
        for (ISelectable *face : CSelectableManager::Instance()->GetItemSelectables(
                 viewId, simulation->GetSimulationId(), blocks[b]->GetId(), 8))
            face->SetVisible(visible, false);
    };
    ASSERT_TRUE(WaitUntil([&] { return render() > 0; }));
    const int both = render();
    showBlock(1, false);
    // Block 1 is shown again before block 0 is hidden, so each count has exactly one block in
    // view.
    const int first = render();
    showBlock(1, true);
    showBlock(0, false);
    const int second = render();
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    // Strictly greater, because each block must cover pixels the other does not: if the second
    // block were not drawn, both would equal first.
    EXPECT_GT(both, first);
    EXPECT_GT(both, second);
    view->makeCurrent();
}
