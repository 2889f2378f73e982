// Data files that users bring to the real window's Analyze... -> PLOT3D and
// File -> Open: two-dimensional blocks and a structured CGNS grid draw;
// every file the "Simulation Files" dialog or Open refuses is refused with
// its reason, and a cancelled or refused data set leaves no simulation.
#include "gui/mainwindow/CMainWindow.h"

#include "core/items/CItem.h"
#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/grid/IGrid.h"
#include "data/solution/ISolution.h"
#include "data/variables/CVariableManager.h"
#include "gui/commands/CVariableCommands.h"
#include "gui/docks/CommonDocks.h"
#include "gui/playback/CTimeDock.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/CTabWidget.h"
#include "modules/ModuleTable.h"
#include "modules/structured/dialog/CPlot3DDialog.h"
#include "modules/structured/dialog/CPlot3DRowWidget.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "support/CapturedMessages.h"
#include "support/WaitUntil.h"
#include "support/gui/WindowGestures.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/io/CCgnsWriter.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/CPlot3DWindowFixture.h"
#include "support/view/CPlot3DWindowScene.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace
{
// The opening that the refusals at file choice share; the reason for the single file follows it.
const char *const kUnidentified = "The selected file could not be identified\n\n";

// Lets a test write its own data files into the root folder and bring them to the window through
// the real dialogs, with scripted answers to the prompts. What came of it is read from the pane's
// pixels, the simulation shown in the view, the simulation tabs and the recorded prompts.
class Plot3DFilesWindowTest : public CPlot3DWindowFixture
{
protected:
    void SetUp() override
    {
        CPlot3DWindowFixture::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be asked for here before the window is used.
        if (SetUpStopped())
            return;
        UsePlainBackground();
    }

    QString PathOf(const QString &name) const { return QDir(m_Root.path()).filePath(name); }

    QAction *Analyze() const { return CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"); }

    // The colours of the view's scene pixels, each with its pixel count.
    QHash<QRgb, int> SceneColours() const
    {
        // As the grab shows only what has been drawn, the view is updated and the waiting events
        // are handled first.
        CWidgetManager::Instance()->UpdateViews(m_pView->m_nViewId, true, false);
        QCoreApplication::processEvents();
        const QImage image = m_pView->grabFramebuffer();
        QHash<QRgb, int> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // Pixels are compared exactly with the plain background set in SetUp; an empty
                // pane therefore gives an empty hash.
                if (image.pixelColor(x, y) != kBackground)
                    ++colours[image.pixel(x, y)];
            }
        return colours;
    }

    static int PixelCount(const QHash<QRgb, int> &colours)
    {
        int count = 0;
        // A range-for over a QHash yields the values and not the keys, so this adds up the pixel
        // counts: two colours with 30 and 12 pixels give 42.
        for (const int n : colours)
            count += n;
        return count;
    }

    CPlot3DSimulation *Shown() const
    {
        // The cast gives null both when the view shows no simulation and when it shows one of
        // another kind.
        return dynamic_cast<CPlot3DSimulation *>(
            CSimulationManager::Instance()->FindViewSimulation(m_pView->m_nViewId));
    }

    // The texts of the window's simulation tabs.
    QStringList SimulationTabs() const
    {
        QStringList texts;
        // Without the tab widget the list stays empty, which fails a comparison with the expected
        // tabs instead of crashing.
        if (const auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList")) {
            for (int i = 0; i < tabs->count(); ++i)
                texts.append(tabs->tabText(i));
        }
        return texts;
    }

    static CPlot3DRowWidget *Row(CPlot3DDialog *dialog, const QPoint &id)
    {
        // A row is found by its id and not by its place, because rows are added while the dialog
        // is open. The grid row used below is (0, -1) and the q row (1, 1); null means that the
        // row does not exist yet.
        for (CPlot3DRowWidget *row : dialog->GetRowWidgets()) {
            if (row->GetRowId() == id)
                return row;
        }
        return nullptr;
    }

    // Adds the grid (the first block) and, once a grid row exists, the q
    // file through the dialog's buttons, then presses OK; Cancel when the
    // dialog is still open after that. True when a dialog opened.
    bool OfferFiles(CScriptedPromptService &prompts, const QString &grid, const QString &q, bool ok = true,
                    const std::function<void()> &beforeOk = {})
    {
        // The block list is answered at the moment it appears, not in advance. A refused grid may
        // bring up no list, and an answer queued for it would then be taken by a later prompt.
        prompts.SetOnPrompt([&prompts](const CScriptedPromptService::SPrompt &prompt) {
            if (prompt.kind == "list")
                prompts.Answer(QVariantMap{{"rows", QVariantList{0}}});
        });
        // The answer for the file choice is queued before the button that asks for it is clicked;
        // the same order is kept for the q file below.
        prompts.Answer(QStringList{grid});
        // The driver has to exist before the action is triggered, since the trigger returns only
        // after the modal dialog has closed. Its lambda uses the arguments by reference, which is
        // sound because the driver ends with this method.
        const TModalDialogDriver<CPlot3DDialog> driver([&](CPlot3DDialog *dialog) {
            QTest::mouseClick(Row(dialog, {0, -1})->GetButton(0), Qt::LeftButton);
            // Looked up only after the grid was chosen. When the grid was refused there is no q
            // row, and q is left unused.
            if (CPlot3DRowWidget *qRow = Row(dialog, {1, 1})) {
                prompts.Answer(QStringList{q});
                QTest::mouseClick(qRow->GetButton(1), Qt::LeftButton);
            }
            // Runs while the dialog is open with both files chosen, so a test can change the files
            // or the dialog's settings just before OK.
            if (beforeOk)
                beforeOk();
            if (ok)
                QTest::mouseClick(dialog->GetOKButton(), Qt::LeftButton);
            // Reached with an open dialog when OK was not wanted or did not close it. Cancelling
            // lets the trigger below return.
            if (dialog->isVisible())
                QTest::mouseClick(dialog->findChild<QPushButton *>("m_pCancelB"), Qt::LeftButton);
        });
        Analyze()->trigger();
        // The handler is removed so that a list prompt later in the same test is not answered with
        // the first row.
        prompts.SetOnPrompt({});
        return driver.Driven();
    }

    // A valid one-block grid of 5 x 4 x 3 nodes; its q file when asked.
    QString WriteGrid(const QString &name) const
    {
        // An empty path tells the caller that writing failed, so it can be asserted before the
        // file is used.
        const QString path = PathOf(name);
        return CPlot3DWriter::WriteFile(path, CPlot3DWriter::SOptions(), {CPlot3DWriter::Lattice({5, 4, 3}, 0.0)})
                   ? path
                   : QString();
    }
    // The writer's defaults with only the kind changed, so that a q file matches a grid written
    // with the default options.
    static CPlot3DWriter::SOptions QOptions()
    {
        CPlot3DWriter::SOptions options;
        options.kind = CPlot3DWriter::KindQ;
        return options;
    }
    QString WriteQ(const QString &name, const CPlot3DWriter::SOptions &options = QOptions()) const
    {
        // The block has the same 5 x 4 x 3 nodes as the one in WriteGrid, which makes the two
        // files a pair. Other options change how the values are stored, not the size of the block.
        const QString path = PathOf(name);
        return CPlot3DWriter::WriteFile(path, options, CPlot3DWriter::MakeBlocks({{5, 4, 3}}, options)) ? path
                                                                                                       : QString();
    }
};
} // namespace

// Blocks picked from a grid of many, in the order picked: each block reads
// its own nodes from the grid file and its own values from the q file.
TEST_F(Plot3DFilesWindowTest, BlocksPickedFromAGridOfManyReadTheirOwnNodesAndValues)
{
    const int count = 40;
    CPlot3DWindowScene scene;
    scene.grid = PathOf("many.x");
    scene.q = PathOf("many.q");
    std::vector<SPlot3DTestBlock> nodes;
    std::vector<IVector3D> dims;
    for (int b = 0; b < count; ++b) {
        // The sizes change from block to block, so a wrong offset into the file does not go
        // unnoticed: block 5 gets 2 + 2 = 4 by 2 by 2 + 1 = 3, which is 24 nodes. Its nodes start
        // at x = 50, and since no block is longer than 3 units in x, none overlaps the next.
        dims.push_back({2 + b % 3, 2, 2 + b % 2});
        nodes.push_back(CPlot3DWriter::Lattice(dims.back(), 10.0 * b));
    }
    ASSERT_TRUE(CPlot3DWriter::WriteFile(scene.grid, CPlot3DWriter::SOptions(), nodes));
    ASSERT_TRUE(CPlot3DWriter::WriteFile(scene.q, QOptions(), CPlot3DWriter::MakeBlocks(dims, QOptions())));
    QVariantList picked;
    // The rows run backwards from 39 to 0 without 4, leaving 39. Both the order and the gap make a
    // block's place among the picked ones differ from its place in the file, so code that confuses
    // the two fails.
    for (int b = count - 1; b >= 0; --b) {
        if (b != 4)
            picked.append(b);
    }

    CScriptedPromptService prompts;
    ASSERT_TRUE(scene.AnalyzeBlocks(Analyze(), prompts, picked));
    // The list offers every block, all selected.
    const int list = int(prompts.Kinds().indexOf("list"));
    // indexOf gives -1 when no list was shown; this must stop the test before the index is used.
    ASSERT_GE(list, 0);
    EXPECT_EQ(prompts.Prompts()[list].title, "Import Grids");
    EXPECT_EQ(prompts.Prompts()[list].options.size(), count);
    EXPECT_EQ(prompts.Prompts()[list].preselectedRows.size(), count);
    CPlot3DSimulation *simulation = Shown();
    ASSERT_NE(simulation, nullptr);
    // The keys are the blocks' positions in the file, counted from 0, so the block left out is
    // missing under its own number 4 and the later ones are not renumbered.
    const QHash<qint64, qint64> blocks = simulation->GetBlockIdsByFileIndex();
    EXPECT_EQ(blocks.size(), count - 1);
    EXPECT_FALSE(blocks.contains(4));
    const qint64 simulationId = simulation->GetSimulationId();
    const qint64 density = CVariableManager::Instance()->FindByName(simulationId, "R", 1);
    ASSERT_NE(density, -1);
    for (const QVariant &row : picked) {
        const int b = row.toInt();
        SCOPED_TRACE(b);
        // A block that was not loaded gives -1 here, and the assertion on the found item then ends
        // the test.
        const qint64 blockId = blocks.value(b, -1);
        CItem *block = simulation->FindItem(blockId, -1);
        ASSERT_NE(block, nullptr);
        const IVector3D &d = dims[size_t(b)];
        EXPECT_EQ(block->GetDescription(), QString("(%1 x %2 x %3)").arg(d.i).arg(d.j).arg(d.k));
        IGrid *grid = CGridManager::Instance().getGrid(simulationId, blockId, -1, -1.0);
        ASSERT_NE(grid, nullptr);
        // The last node is checked, since its position depends on the block's full size and
        // origin. GetNodeAt counts from 1: for block 5 node (4, 2, 3) lies at x = 50 + 3 = 53, y =
        // 1, z = 2.
        EXPECT_EQ(grid->GetNodeAt(d.i, d.j, d.k), (DVector3D{10.0 * b + double(d.i - 1), 1.0, double(d.k - 1)}));
        // The grid is given back in each turn of the loop. The check above is an EXPECT, so this
        // line is reached even when the node is wrong.
        grid->Dispose();
        ISolution *values = CSolutionManager::Instance().GetSolution(
            density, simulationId, blockId, -1.0, CSolutionManager::WholeWindowMin(), CSolutionManager::WholeWindowMax());
        ASSERT_NE(values, nullptr);
        // Values are counted from 0 through the whole block, so the last of block 5 is number 23.
        // The expected value is built from the block's number in the file, not from the order of
        // picking.
        EXPECT_DOUBLE_EQ(values->GetValue(d.i * d.j * d.k - 1), CPlot3DWriter::Value(b, 0, d.i * d.j * d.k - 1));
        values->Dispose();
    }
    m_pView->makeCurrent();
}

TEST_F(Plot3DFilesWindowTest, TwoDimensionalBlocksDrawShadedAndAsWireframesColouredByTheirScalar)
{
    CPlot3DWindowScene scene;
    scene.grid = PathOf("flat.x");
    scene.q = PathOf("flat.q");
    CPlot3DWriter::SOptions grid;
    grid.threeD = false;
    // The q options are copied from the grid's, so both files agree on being two-dimensional and
    // differ only in kind.
    CPlot3DWriter::SOptions q = grid;
    q.kind = CPlot3DWriter::KindQ;
    std::vector<SPlot3DTestBlock> nodes{CPlot3DWriter::Lattice({11, 17, 1}, 0.0),
                                        CPlot3DWriter::Lattice({11, 17, 1}, 12.0)};
    // A two-dimensional grid file holds no z, so only two coordinate arrays are kept for each
    // block.
    for (SPlot3DTestBlock &block : nodes)
        block.arrays.resize(2);
    ASSERT_TRUE(CPlot3DWriter::WriteFile(scene.grid, grid, nodes));
    ASSERT_TRUE(CPlot3DWriter::WriteFile(scene.q, q, CPlot3DWriter::MakeBlocks({{11, 17, 1}, {11, 17, 1}}, q)));

    CCapturedMessages messages;
    CScriptedPromptService prompts;
    ASSERT_TRUE(scene.AnalyzeBlocks(Analyze(), prompts, {0, 1}));
    EXPECT_EQ(scene.summaries, QStringList({scene.grid + "\t(2 / 2 grids)", scene.q + "\t(2 grids)"}));
    CPlot3DSimulation *simulation = Shown();
    ASSERT_NE(simulation, nullptr);
    ASSERT_EQ(simulation->GetItemList(0).size(), 2);
    // The flat block is still described with three sizes, the last being 1.
    EXPECT_EQ(simulation->GetItemList(0)[1]->GetDescription(), "(11 x 17 x 1)");
    ASSERT_TRUE(WaitUntil([this] { return PixelCount(SceneColours()) > 0; }));

    QLineEdit *scalar = m_Window->GetVariableCommands()->Widgets().scalarField;
    ASSERT_NE(scalar, nullptr);
    // The order within a turn matters: the blocks are selected before the variable, the mode and
    // the colouring are set, and deselected before the grab, so that the colours counted are those
    // of unselected blocks.
    for (const char *mode : {"Shaded", "Wireframe"}) {
        FindMenuAction(*m_Window, "Select All")->trigger();
        scalar->setText("R");
        // setText does not emit editingFinished, so the signal that reports a finished entry is
        // sent by hand.
        emit scalar->editingFinished();
        FindMenuAction(*m_Window, mode)->trigger();
        FindMenuAction(*m_Window, "Scalar")->trigger();
        FindMenuAction(*m_Window, "Deselect All")->trigger();
        const QHash<QRgb, int> colours = SceneColours();
        EXPECT_GT(PixelCount(colours), 0) << mode;
        // R varies over the blocks: the colormap gives more than one colour.
        EXPECT_GT(colours.size(), 4) << mode;
    }
    // The messages have been captured since before the files were loaded, so this covers reading
    // as well as drawing in both modes.
    EXPECT_FALSE(messages.AnyContains("Invalid Solution Index"));
    EXPECT_FALSE(messages.AnyContains("Failed to read"));
    m_pView->makeCurrent();
}

TEST_F(Plot3DFilesWindowTest, AStructuredCgnsFileAsTheGridListsAndDrawsItsFourZones)
{
    CPlot3DWindowScene scene;
    scene.grid = PathOf("four.cgns");
    std::vector<CCgnsWriter::SZone> zones;
    // No two zones have the same three sizes, so a swapped or repeated zone shows up in the
    // descriptions checked below.
    const std::vector<std::vector<qint64>> dims{{5, 4, 3}, {4, 4, 2}, {3, 5, 2}, {6, 2, 2}};
    // The zones start at x = 0, 7, 14 and 21. The longest has 6 nodes in that direction and so
    // spans 5 units, which leaves a gap between neighbours.
    for (int z = 0; z < 4; ++z)
        zones.push_back(CCgnsWriter::Named(CCgnsWriter::Lattice(dims[size_t(z)], DVector3D{7.0 * z, 0.0, 0.0}),
                                           QByteArray("Zone") + QByteArray::number(z + 1)));
    ASSERT_TRUE(CCgnsWriter::Write(scene.grid, {CCgnsWriter::MakeBase(zones)}));

    CCapturedMessages messages;
    CScriptedPromptService prompts;
    // scene.q is left unset, so the zones are loaded and drawn from the grid alone.
    ASSERT_TRUE(scene.AnalyzeBlocks(Analyze(), prompts, {0, 1, 2, 3}));
    EXPECT_EQ(scene.summaries.value(0), scene.grid + "\t(4 / 4 grids)");
    CPlot3DSimulation *simulation = Shown();
    ASSERT_NE(simulation, nullptr);
    const QVector<CItem *> blocks = simulation->GetItemList(0);
    ASSERT_EQ(blocks.size(), 4);
    const char *const descriptions[] = {"(5 x 4 x 3)", "(4 x 4 x 2)", "(3 x 5 x 2)", "(6 x 2 x 2)"};
    // The blocks must come in the order in which the zones were written.
    for (int b = 0; b < 4; ++b)
        EXPECT_EQ(blocks[b]->GetDescription(), descriptions[b]);
    EXPECT_TRUE(WaitUntil([this] { return PixelCount(SceneColours()) > 0; }));
    EXPECT_FALSE(messages.AnyContains("out of range"));
    m_pView->makeCurrent();
}

// Each file the dialog refuses when it is chosen: the box says why, and a
// data set cancelled after it leaves no simulation and no tab behind.
TEST_F(Plot3DFilesWindowTest, EveryRefusedFileIsRefusedWithItsReasonAndCancelLeavesNoSimulation)
{
    const QString grid = WriteGrid("block.x");
    const QString goodQ = WriteQ("good.q");
    ASSERT_FALSE(grid.isEmpty());
    ASSERT_FALSE(goodQ.isEmpty());
    const qint64 qSize = QFileInfo(goodQ).size();
    QFile goodFile(goodQ);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    // The bytes of a good q file are kept as the base for the damaged ones, so these differ from
    // it only in their length.
    const QByteArray q = goodFile.readAll();
    goodFile.close();

    CPlot3DWriter::SOptions formattedGrid;
    formattedGrid.formatted = true;
    const QString textGrid = PathOf("text.x");
    ASSERT_TRUE(CPlot3DWriter::WriteFile(textGrid, formattedGrid, {CPlot3DWriter::Lattice({5, 4, 3}, 0.0)}));
    CPlot3DWriter::SOptions formattedQ = QOptions();
    formattedQ.formatted = true;
    const QString textQ = WriteQ("text.q", formattedQ);
    const QString truncated = PathOf("truncated.q");
    // The header is left whole and still asks for the full size, while the file is 40 bytes short
    // of it.
    ASSERT_TRUE(CPlot3DWriter::WriteFile(truncated, q.left(q.size() - 40)));
    const QString padded = PathOf("padded.q");
    // The records stay complete and 300 zero bytes follow them, so here the file is longer than
    // its header asks for.
    ASSERT_TRUE(CPlot3DWriter::WriteFile(padded, q + QByteArray(300, '\0')));
    // Single precision and padded: named by its own size, not by the size
    // its header would ask for in double precision.
    CPlot3DWriter::SOptions singleOptions = QOptions();
    singleOptions.doublePrecision = false;
    const QString singleQ = WriteQ("single.q", singleOptions);
    ASSERT_FALSE(singleQ.isEmpty());
    // Measured before the padding is appended, because this is the size the refusal must name as
    // the one asked for; the file itself then has 64 bytes more.
    const qint64 singleSize = QFileInfo(singleQ).size();
    QFile singleFile(singleQ);
    ASSERT_TRUE(singleFile.open(QIODevice::Append));
    ASSERT_EQ(singleFile.write(QByteArray(64, '\0')), 64);
    singleFile.close();
    const QString notes = PathOf("notes.q");
    ASSERT_TRUE(CPlot3DWriter::WriteFile(notes, QByteArray("Mach 0.8, alpha 2\nno numbers here\n")));

    // The first number is what the header asks for and the second what the file has. The path is
    // joined on after the numbers are filled in, so a percent sign in it could not be taken for a
    // place marker.
    const QString sizes = QStringLiteral("is no binary PLOT3D solution file: its header asks for %1 bytes, but the "
                                         "file has %2 bytes");
    // The case with the formatted grid has no q file, because a refused grid gives no row to
    // choose one in. The other cases pair the good grid with a bad q file, so the refusal can only
    // come from the latter.
    const struct
    {
        const char *name;
        QString grid;
        QString q;
        QString reason;
    } cases[] = {
        {"formatted grid", textGrid, QString(), "Formatted PLOT3D grid files cannot be loaded: " + textGrid},
        {"truncated q", grid, truncated, truncated + " " + sizes.arg(qSize).arg(qSize - 40)},
        {"zero padding after the last record", grid, padded,
         padded + " " + sizes.arg(qSize).arg(qSize + 300) + " (the 300 bytes after its last record are all zero)"},
        {"single precision with zero padding", grid, singleQ,
         singleQ + " " + sizes.arg(singleSize).arg(singleSize + 64) + " (the 64 bytes after its last record are all zero)"},
        {"text file as q", grid, notes, notes + " is no binary PLOT3D solution file: it is text"},
        {"formatted q", grid, textQ,
         textQ + " is no binary PLOT3D solution file: it is a formatted (text) PLOT3D q file, which cannot be read"},
        {"grid file as q", grid, grid, grid + " is a structured grid file, not a PLOT3D q file"},
    };
    // All cases run in the same window, one after the other, so something left behind by one would
    // also be noticed in the next. The prompts are recorded anew for each case.
    for (const auto &c : cases) {
        CScriptedPromptService prompts;
        // OK is not pressed, so the dialog is left through Cancel after the refusal.
        ASSERT_TRUE(OfferFiles(prompts, c.grid, c.q, false)) << c.name;
        QStringList refusals;
        for (const CScriptedPromptService::SPrompt &prompt : prompts.Prompts()) {
            // The record also holds the file choices and the block list, so only the error boxes
            // are picked out.
            if (prompt.kind == "critical")
                refusals.append(prompt.title + ": " + prompt.text);
        }
        // Comparing the joined texts also checks the number of boxes: no box gives an empty
        // string, and a second one adds a bar and its own text.
        EXPECT_EQ(refusals.join('|').toStdString(), ("Invalid file: " + QString(kUnidentified) + c.reason).toStdString())
            << c.name;
        EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIds().isEmpty()) << c.name;
        EXPECT_EQ(SimulationTabs(), QStringList{"No Simulation"}) << c.name;
    }
}

TEST_F(Plot3DFilesWindowTest, AQFileDeletedBeforeOkIsRefusedAndNothingStaysLoaded)
{
    const QString grid = WriteGrid("block.x");
    const QString q = WriteQ("block.q");
    CScriptedPromptService prompts;
    // The file is still there when it is chosen, so the dialog accepts it; it is removed just
    // before OK. The refusal therefore has to come from the check made on OK, whose title and
    // opening differ from those shown when a file is chosen.
    ASSERT_TRUE(OfferFiles(prompts, grid, q, true, [&q] { QFile::remove(q); }));
    QStringList refusals;
    for (const CScriptedPromptService::SPrompt &prompt : prompts.Prompts()) {
        if (prompt.kind == "critical")
            refusals.append(prompt.title + ": " + prompt.text);
    }
    EXPECT_EQ(refusals.join('|').toStdString(),
              ("Invalid File: The file " + q + " is not valid\n\n" + q + " does not exist or is no file").toStdString());
    // The grid was good and had already been chosen, yet it must not remain as a simulation of its
    // own.
    EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIds().isEmpty());
    EXPECT_EQ(SimulationTabs(), QStringList{"No Simulation"});
}

TEST_F(Plot3DFilesWindowTest, ASavedSimulationWhoseQFileIsGoneIsRefusedOnOpen)
{
    CPlot3DWindowScene scene;
    ASSERT_TRUE(scene.WriteWing(m_Root.path()));
    CScriptedPromptService prompts;
    ASSERT_TRUE(scene.AnalyzeWing(Analyze(), prompts));
    ASSERT_NE(Shown(), nullptr);
    const QString saved = PathOf("wing.morva");
    // The answer has to wait in the queue before the action is triggered, since the file prompt
    // comes up during the trigger.
    prompts.Answer(QStringList{saved});
    FindMenuAction(*m_Window, "Save As...")->trigger();
    ASSERT_TRUE(QFileInfo::exists(saved));
    // The analysed simulation stays open while the saved file is opened, so the ids show whether a
    // refused Open added, removed or replaced anything.
    const QVector<qint64> before = CSimulationManager::Instance()->GetSimulationIds();

    // Removed only after saving, so the saved file still refers to a q file that is now gone.
    ASSERT_TRUE(QFile::remove(scene.q));
    // The service keeps the prompts of the whole test. Counting from here leaves out those of the
    // analysis and of Save As.
    const int shown = prompts.Prompts().size();
    prompts.Answer(QStringList{saved});
    FindMenuAction(*m_Window, "Open...")->trigger();
    QStringList refusals;
    for (int p = shown; p < prompts.Prompts().size(); ++p) {
        if (prompts.Prompts()[p].kind == "critical")
            refusals.append(prompts.Prompts()[p].title + ": " + prompts.Prompts()[p].text);
    }
    EXPECT_EQ(refusals.join('|').toStdString(),
              ("Data Files: The data files of wing-Plot3D cannot be loaded.\n\n" + scene.q +
               " does not exist or is no file")
                  .toStdString());
    // The ids must be the same and in the same order, so the simulation already open outlives the
    // refusal.
    EXPECT_EQ(CSimulationManager::Instance()->GetSimulationIds(), before);
    EXPECT_EQ(SimulationTabs(), QStringList{"wing-Plot3D"});
    m_pView->makeCurrent();
}

TEST_F(Plot3DFilesWindowTest, OpenSaysWhyAFileIsNoSimulationFile)
{
    const QString grid = WriteGrid("block.x");
    const QString notes = PathOf("notes.txt");
    ASSERT_TRUE(CPlot3DWriter::WriteFile(notes, QByteArray("some notes\n")));
    // The two cases differ in the hint: a file known as structured data is followed by the place
    // that reads it, while plain notes get only the first sentence.
    const struct
    {
        QString path;
        QString text;
    } cases[] = {
        {grid, grid + " is not a MORVA simulation file.\n\nIt is a structured data file, which Analyze... > PLOT3D "
                      "reads."},
        {notes, notes + " is not a MORVA simulation file."},
    };
    for (const auto &c : cases) {
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{c.path});
        FindMenuAction(*m_Window, "Open...")->trigger();
        // Exactly two prompts are expected, the file choice and the error box. This is an ASSERT
        // because the lines below read the second one.
        ASSERT_EQ(prompts.Prompts().size(), 2) << qPrintable(c.path);
        EXPECT_EQ(prompts.Prompts()[1].kind, "critical");
        EXPECT_EQ(prompts.Prompts()[1].title, "Open Simulation");
        EXPECT_EQ(prompts.Prompts()[1].text, c.text);
        EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIds().isEmpty());
    }
}

// Data sets of one folder opened side by side: the second and third are
// named apart from the first by their grid file, the tabs showing it.
TEST_F(Plot3DFilesWindowTest, DataSetsOfOneFolderAreNamedApart)
{
    // The names are built from the folder's own name, which is therefore read here and not written
    // into the expected texts.
    const QString folderName = QDir(m_Root.path()).dirName();
    // The first set gets the plain name, the second adds its grid file, and the third, which uses
    // b.x again, also needs a number. The cases build on each other and must run in this order, in
    // one window.
    const struct
    {
        QString grid;
        QString name;
    } cases[] = {
        {"a.x", folderName + "-Plot3D"},
        {"b.x", folderName + "-Plot3D (b.x)"},
        {"b.x", folderName + "-Plot3D (b.x) 2"},
    };
    QStringList names;
    for (const auto &c : cases) {
        const QString grid = WriteGrid(c.grid);
        // baseName drops the suffix, so b.x is paired with b.q. In the third turn both files are
        // written again with the same contents.
        const QString q = WriteQ(QFileInfo(c.grid).baseName() + ".q");
        ASSERT_FALSE(grid.isEmpty() || q.isEmpty());
        CScriptedPromptService prompts;
        ASSERT_TRUE(OfferFiles(prompts, grid, q));
        // The set opened last has to be the one shown in the view; otherwise its name would not
        // match the case.
        const CPlot3DSimulation *simulation = Shown();
        ASSERT_NE(simulation, nullptr) << c.grid.toStdString();
        EXPECT_EQ(simulation->GetName(), c.name);
        names.append(c.name);
    }
    // The names are compared in the order of opening, which also shows that a later set does not
    // rename an earlier one.
    EXPECT_EQ(SimulationTabs(), names);
    m_pView->makeCurrent();
}

// A series of grid and q files read as transient data: the time dock's
// physical times are the numbers that end the files' names, whatever time
// the q files' headers hold.
TEST_F(Plot3DFilesWindowTest, APlot3DSeriesIsTimedByTheNumbersInItsFileNames)
{
    // The times in the headers are kept far from the numbers in the names, so the dock's limits
    // tell which of the two was used.
    const struct
    {
        int number;
        double headerTime;
    } files[] = {{100, 0.5}, {200, 1.0}, {300, 1.5}};
    for (const auto &file : files) {
        ASSERT_FALSE(WriteGrid(QString("flow%1.x").arg(file.number)).isEmpty());
        std::vector<SPlot3DTestBlock> blocks = CPlot3DWriter::MakeBlocks({{5, 4, 3}}, QOptions());
        // The time is the fourth value of a PLOT3D q header, hence index 3.
        blocks.front().qHeader[3] = file.headerTime;
        ASSERT_TRUE(CPlot3DWriter::WriteFile(PathOf(QString("flow%1.q").arg(file.number)), QOptions(), blocks));
    }
    CScriptedPromptService prompts;
    // Only the first grid and q file are chosen by hand. The others are to be found through the
    // transient setting, which can be switched on only while the dialog is open.
    ASSERT_TRUE(OfferFiles(prompts, PathOf("flow100.x"), PathOf("flow100.q"), true, [this] {
        auto *dialog = qobject_cast<CPlot3DDialog *>(QApplication::activeModalWidget());
        // An ASSERT in this lambda leaves only the lambda: the failure is recorded, but the driver
        // still goes on to press OK.
        ASSERT_NE(dialog, nullptr);
        QCheckBox *transient = dialog->GetTransientCheckBox();
        ASSERT_TRUE(transient->isVisible());
        // Clicking a box that is already checked would switch it off. The click goes near the left
        // edge, at half the height, where the box itself is drawn; the middle of a wide check box
        // may lie beyond its text and have no effect.
        if (!transient->isChecked())
            QTest::mouseClick(transient, Qt::LeftButton, Qt::NoModifier, QPoint(8, transient->height() / 2));
        EXPECT_TRUE(transient->isChecked());
    }));
    CPlot3DSimulation *simulation = Shown();
    ASSERT_NE(simulation, nullptr);
    // Three times from one chosen pair show that the files numbered 200 and 300 were taken in as
    // well.
    EXPECT_EQ(simulation->GetTimeCount(), 3);
    auto *dock = qobject_cast<CTimeDock *>(m_Window->GetCommonDock(CommonDock_e::Time));
    ASSERT_NE(dock, nullptr);
    // The limits come from flow100 and flow300; times taken from the headers would read 0.5 and
    // 1.5.
    EXPECT_EQ(dock->m_pTimeMinE->text(), "100");
    EXPECT_EQ(dock->m_pTimeMaxE->text(), "300");
    m_pView->makeCurrent();
}
