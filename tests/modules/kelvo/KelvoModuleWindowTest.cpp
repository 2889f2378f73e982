// The Kelvo module in the real main window: "New Simulation..." → "Kelvo"
// shows its tab, menus and imports, an STL import adds the Geometry
// category, the solver dock follows the active simulation, and a simulation
// saved with "Save As..." opens again with its solver settings, and the
// Create commands make their derived objects in the view. "STAR CD..."
// refuses a deck it cannot read (a vertex whose field does not read by its
// line), with the reason, and reads a deck of the
// newer form with its headers; a damaged simulation file is refused as no
// Kelvo simulation, and so is one whose stream fails after replacing an
// item it reloaded.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/CSimulationFile.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/memory/TDisposeHandle.h"
#include "modules/kelvo/CKelvoModule.h"
#include "modules/kelvo/docks/CKelvoSolverDataDock.h"
#include "modules/kelvo/shared/model/CKelvoLogItem.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CExtremePointSelectable.h"
#include "selection/selectables/CISOSurfaceSelectable.h"
#include "support/data/CScriptedTaskProgress.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CStlTestFiles.h"

#include <QAction>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolBar>

namespace
{
// Every test gets its own fixture object, so files written under m_Root by one test cannot be met
// by another. The helpers drive the window through its menu actions, with scripted prompts
// standing in for dialogs. Those that return void stop with ASSERT, which leaves just the helper,
// so tests wrap them in ASSERT_NO_FATAL_FAILURE where they must not go on.
class KelvoModuleWindowTest : public CModuleWindowFixture
{
protected:
    void SetUp() override
    {
        CModuleWindowFixture::SetUp();
        // A skip in the base SetUp returns from that method alone. Without this check the code
        // would go on here for a test that is already marked as skipped.
        if (IsSkipped())
            return;
        ASSERT_TRUE(m_Root.isValid());
    }

    CKelvoModule *Module() const { return FindModule<CKelvoModule>(CKelvoModule::kType); }

    // Null when there is no active simulation and also when the active one belongs to another
    // module, so a null result alone does not tell the two apart.
    CKelvoSimulation *ActiveKelvo() const { return dynamic_cast<CKelvoSimulation *>(ActiveSimulation()); }

    CKelvoSimulation *NewKelvoSimulation() { return dynamic_cast<CKelvoSimulation *>(NewSimulation("Kelvo")); }

    // Keeps the order in which the module hands out its actions, because a caller compares
    // positions in the list. Module() is used unchecked, so the module must be registered.
    QStringList CategoryTexts(qint64 simulationId) const
    {
        QStringList texts;
        for (const QAction *action : Module()->GetCategoryActionsFor(simulationId))
            texts.append(action->text());
        return texts;
    }

    using CModuleWindowFixture::ImportStl;

    // Writes the bytes as the STL file and imports it through the window's
    // "STL Geometry...".
    void ImportStl(CScriptedPromptService &prompts, const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(m_Root.path()).filePath(name);
        ASSERT_TRUE(CStlTestFiles::Write(path, bytes));
        // The answer is queued before the action is triggered, since the import asks for its file
        // while trigger() runs.
        prompts.Answer(QStringList{path});
        // Declared ahead of the trigger and alive to the end of the method, so it spans both the
        // import and the events processed after it.
        CScriptedProgressScope progress;
        QAction *import = ShownMenuAction("STL Geometry...");
        ASSERT_NE(import, nullptr);
        import->trigger();
        // Delivers what the import posted to the event loop, so that callers can check the result
        // as soon as this returns.
        QCoreApplication::processEvents();
    }

    // "Save As..." of the active simulation to "case" in the test's folder;
    // the path of the file written.
    QString SaveAsCase()
    {
        CScriptedPromptService prompts;
        // Given without an extension. The path returned below adds ".morva", so callers that use
        // the file also rely on the save adding it.
        const QString casePath = QDir(m_Root.path()).filePath("case");
        prompts.Answer(QStringList{casePath});
        QAction *saveAs = ShownMenuAction("Save As...");
        // ASSERT_NE cannot be used in a function that returns a value, so a missing action is
        // recorded as a failure here and the test below keeps the null pointer from being used.
        EXPECT_NE(saveAs, nullptr);
        if (saveAs) {
            saveAs->trigger();
            QCoreApplication::processEvents();
        }
        return casePath + ".morva";
    }

    // Imports a cube from an STL file.
    void ImportStlCube()
    {
        CScriptedPromptService prompts;
        ImportStl(prompts, "wing.stl", CStlTestFiles::Binary(CStlTestFiles::Cube(2.0)));
    }

    // Writes the deck "<name>.inp" and, when given, its vertex and boundary
    // files; the deck's path.
    QString WriteDeck(const QString &name, const QByteArray &deck, const QByteArray &vertices,
                      const QByteArray &boundaries) const
    {
        // The files share one base name in one folder, which ties the vertex and boundary files to
        // their deck. A cell file is not written here; tests that want one add it themselves.
        const QDir folder(m_Root.path());
        const auto write = [&folder](const QString &file, const QByteArray &bytes) {
            QFile out(folder.filePath(file));
            // A short write counts as a failure too, so a test cannot go on unnoticed with a file
            // cut by accident. The file closes when the lambda returns, before any import reads
            // it.
            return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
        };
        EXPECT_TRUE(write(name + ".inp", deck));
        // Null and empty differ here: QByteArray() writes no file, whereas QByteArray("") writes
        // one of zero bytes. The case without a boundary file depends on this, so isEmpty() would
        // not do.
        if (!vertices.isNull()) {
            EXPECT_TRUE(write(name + ".vrt", vertices));
        }
        if (!boundaries.isNull()) {
            EXPECT_TRUE(write(name + ".bnd", boundaries));
        }
        return folder.filePath(name + ".inp");
    }

    // "Import" > "STAR CD..." on the deck.
    void ImportDeck(CScriptedPromptService &prompts, const QString &deck)
    {
        QAction *import = ShownMenuAction("STAR CD...");
        ASSERT_NE(import, nullptr);
        // A disabled action ignores trigger(), and the prompt queued below would then stay
        // unanswered. Stopping here gives the clearer failure.
        ASSERT_TRUE(import->isEnabled());
        prompts.Answer(QStringList{deck});
        import->trigger();
        QCoreApplication::processEvents();
    }

    // Removed with its contents when the fixture object is destroyed, which is after TearDown. It
    // therefore also outlasts the window change in the test that calls TearDown and SetUp itself.
    QTemporaryDir m_Root;
};

// A vertex record of the newer form: the number in 16 characters, then x,
// y and z in fields of 20, 76 characters before the line end.
QByteArray ProstarVertex(int number, double x, double y, double z)
{
    // rightJustified pads but does not cut, so a number of more than 16 digits would widen the
    // record and shift the fields after it.
    QByteArray record = QByteArray::number(number).rightJustified(16, ' ');
    // Twelve decimals in E form take 18 characters, as in "1.000000000000E+00", or 19 with a minus
    // sign, so at least one blank parts the fields. With the line end the record is 16 + 3 × 20 +
    // 1 = 77 bytes.
    for (const double value : {x, y, z})
        record += QByteArray::number(value, 'E', 12).rightJustified(20, ' ');
    return record + "\n";
}

// A classic vertex record of 63 characters.
QByteArray ClassicVertex(int number, double x, double y, double z)
{
    // Nine characters of number and six blanks put x at column 15. The damaged records that the
    // refusal test builds by hand pad their number to 15 for the same reason.
    QByteArray record = QByteArray::number(number).rightJustified(9, ' ') + QByteArray(6, ' ');
    // Nine decimals take 15 of the 16 characters, or all 16 with a minus sign. The record is then
    // 9 + 6 + 3 × 16 = 63 characters, 64 bytes with the line end, which is the size the refusal
    // messages name.
    for (const double value : {x, y, z})
        record += QByteArray::number(value, 'E', 9).rightJustified(16, ' ');
    return record + "\n";
}

// Two regions, because a deck with no RDEF line is refused. The number of boundary conditions
// expected of an imported block also follows from these two lines.
const QByteArray kDeck = "TITLE\nRDEF,1,INLET\nRDEF,2,WALL\n";

TEST_F(KelvoModuleWindowTest, ANewSimulationShowsTheKelvoTabMenusAndImports)
{
    CKelvoSimulation *simulation = NewKelvoSimulation();
    ASSERT_NE(simulation, nullptr);
    EXPECT_TRUE(TabTexts().contains("Kelvo")) << TabTexts().join(", ").toStdString();
    EXPECT_EQ(ShownMenuEntries("Simulation"), (QStringList{"Solver...", "-", "Start Run...", "Stop Run"}));
    QStringList imports;
    for (const QAction *action : Module()->GetImportActions())
        imports.append(action->text());
    EXPECT_EQ(imports, (QStringList{"STAR CD...", "CGNS...", "Analyze Display...", "STL Geometry..."}));
    // Compares the action objects, not just their texts: the entry shown in the menu has to be the
    // very action the module hands out, or triggering it could run something else.
    for (QAction *action : Module()->GetImportActions())
        EXPECT_EQ(ShownMenuAction(action->text()), action) << action->text().toStdString();
}

// The first window deletes the toolbars and docks it took in; a window made
// after it in the same process has every module's again and working.
TEST_F(KelvoModuleWindowTest, AWindowMadeAfterAnotherHasTheModulesToolbarsAndDocks)
{
    // Captures the fixture and not the window, so the same lambda looks into whichever window
    // m_Window holds when it is called. The names are sorted because the order of the children is
    // not what is being compared.
    const auto toolBarNames = [this] {
        QStringList names;
        for (const QToolBar *toolBar : m_Window->findChildren<QToolBar *>())
            names.append(toolBar->objectName());
        names.sort();
        return names;
    };
    const QStringList first = toolBarNames();
    ASSERT_TRUE(first.contains("CreateToolbar")) << first.join(", ").toStdString();
    // Calling these by hand replaces the window within one test. The framework still calls
    // TearDown once more at the end, and that call takes down the second window.
    TearDown();
    SetUp();
    // A fatal failure inside SetUp only returns from SetUp, so the new window is checked before it
    // is used.
    ASSERT_NE(m_Window, nullptr);
    EXPECT_EQ(toolBarNames(), first);
    ASSERT_NE(NewKelvoSimulation(), nullptr);
    EXPECT_EQ(ShownMenuEntries("Simulation"), (QStringList{"Solver...", "-", "Start Run...", "Stop Run"}));
    QAction *solver = ShownMenuAction("Solver...");
    ASSERT_NE(solver, nullptr);
    solver->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(Module()->GetSolverDock(), nullptr);
    EXPECT_TRUE(Module()->GetSolverDock()->isVisible());
    // Being visible is not enough: a dock left over from the first window would have another
    // top-level window, or be one itself.
    EXPECT_EQ(Module()->GetSolverDock()->window(), m_Window.get());
}

TEST_F(KelvoModuleWindowTest, AnStlImportPutsGeometryBeforeLogFiles)
{
    CKelvoSimulation *simulation = NewKelvoSimulation();
    ASSERT_NE(simulation, nullptr);
    const qint64 id = simulation->GetSimulationId();
    // Checked before the import, so that the category found afterwards is known to come from the
    // imported geometry and not from the new simulation.
    EXPECT_FALSE(CategoryTexts(id).contains("Geometry"));
    ASSERT_NO_FATAL_FAILURE(ImportStlCube());
    ASSERT_EQ(simulation->GetItemList(CKelvoSimulation::GeometryItemType).size(), 1);
    const QStringList categories = CategoryTexts(id);
    ASSERT_TRUE(categories.contains("Geometry"));
    // The presence of "Geometry" is asserted first because indexOf gives -1 for a missing text.
    // With both texts missing, the sum would be 0 against -1, and with just "Geometry" missing, a
    // "Log Files" at position 0 would pass.
    EXPECT_EQ(categories.indexOf("Geometry") + 1, categories.indexOf("Log Files"));
    EXPECT_EQ(categories.last(), "Log Files");
}

TEST_F(KelvoModuleWindowTest, TheSolverDockClosesWhenAnotherModulesSimulationBecomesActive)
{
    CKelvoSimulation *simulation = NewKelvoSimulation();
    ASSERT_NE(simulation, nullptr);
    const qint64 kelvoId = simulation->GetSimulationId();
    QAction *solver = ShownMenuAction("Solver...");
    ASSERT_NE(solver, nullptr);
    solver->trigger();
    QCoreApplication::processEvents();
    CKelvoSolverDataDock *dock = Module()->GetSolverDock();
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->isVisible());
    // The dock is tied to the simulation by id. The check shows that it was open for the Kelvo
    // simulation before the other one takes over.
    EXPECT_EQ(dock->GetSimulationId(), kelvoId);

    // A simulation of another module in the same view. It is added directly and not through the
    // menu, so making it active is a separate step below.
    const qint64 otherId = CSimulationManager::Instance()->AddSimulation(new CPlot3DSimulation(), m_nViewId);
    MakeActive(otherId);
    EXPECT_FALSE(dock->isVisible());
}

TEST_F(KelvoModuleWindowTest, SaveAsThenOpenGivesAnEqualSolverPackWithNoUnsavedChanges)
{
    CKelvoSimulation *simulation = NewKelvoSimulation();
    ASSERT_NE(simulation, nullptr);
    // 0.85 is chosen to differ from the 0.4 that the read at the end passes as its fallback. A
    // setting lost on the way would come back as 0.4 and be noticed.
    simulation->GetSolverSettings().SetDouble("Flow.Mach", 0.85, 0.4);
    simulation->GetSolverSettings().SetInt("CFL.Preset", 2, 1);
    // Taken while the simulation still exists; after Discard the pointer must not be used.
    const QByteArray solverBytes = simulation->GetSolverSettings().Save();

    const QString morva = SaveAsCase();
    ASSERT_TRUE(QFileInfo::exists(morva));
    EXPECT_EQ(simulation->GetFilePath(), morva);

    // The simulation is dropped before opening, so what is compared below can only have come from
    // the file.
    Discard(simulation->GetSimulationId());
    ASSERT_EQ(ActiveKelvo(), nullptr);

    CScriptedPromptService prompts;
    auto *opened = dynamic_cast<CKelvoSimulation *>(OpenThroughMenu(prompts, morva));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetFilePath(), morva);
    CKelvoSolver expected;
    ASSERT_TRUE(expected.Load(solverBytes, -1));
    // The pack also holds the id of its simulation, which can differ after opening. Only that
    // entry is brought into line, so any other difference between the two byte arrays still fails
    // the comparison.
    expected.SetInt("#SimulationId", opened->GetSimulationId(), -1);
    EXPECT_EQ(opened->GetSolverSettings().Save(), expected.Save());
    EXPECT_DOUBLE_EQ(opened->GetSolverSettings().GetDouble("Flow.Mach", 0.4), 0.85);
    // The data noted as saved equals what a save would write now, which means that opening by
    // itself leaves no unsaved change.
    EXPECT_EQ(opened->GetSavedData(), opened->Save());
}

TEST_F(KelvoModuleWindowTest, TheCreateCommandsMakeTheirObjectsSelectedInTheView)
{
    CKelvoSimulation *simulation = NewKelvoSimulation();
    ASSERT_NE(simulation, nullptr);
    const qint64 id = simulation->GetSimulationId();
    // Geometry is no block: nothing the derived objects take by default.
    ASSERT_NO_FATAL_FAILURE(ImportStlCube());
    ASSERT_EQ(simulation->GetItemList(CKelvoSimulation::GeometryItemType).size(), 1);

    struct Case
    {
        const char *command;
        // The bit that GetSelectablesByMask is asked for. The values are distinct powers of two,
        // so a query for one kind does not return objects of another.
        qint64 category;
    };
    // The order matters: "Extreme Point" has to follow "Coordinate Surface" directly, because the
    // last check expects it to have taken the surface that was selected at that moment.
    const Case cases[] = {
        {"Coordinate Surface", 4},
        {"Extreme Point", 16},
        {"ISO Surface", 8},
        {"Streamlines", 64},
    };
    CSelectableManager *selectables = CSelectableManager::Instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        QAction *create = ShownMenuAction(c.command);
        ASSERT_NE(create, nullptr);
        create->trigger();
        QCoreApplication::processEvents();
        const QVector<ISelectable *> made = selectables->GetSelectablesByMask(m_nViewId, id, c.category, false);
        // Exactly one object, so a command that makes none or makes two is caught before first()
        // is used.
        ASSERT_EQ(made.size(), 1);
        EXPECT_EQ(made.first()->GetItemId(), -1);
        // The new object is the whole selection. This shows that creating it replaced the former
        // selection, and it sets up what the next command in the table finds selected.
        EXPECT_EQ(selectables->GetSelectedSelectables(m_nViewId, id, -1), made);
    }
    const auto *surface = dynamic_cast<const CCoordinateSurfaceSelectable *>(
        selectables->GetSelectablesByMask(m_nViewId, id, 4, false).value(0));
    ASSERT_NE(surface, nullptr);
    // The imported cube is the sole item with content here, so an empty list shows that geometry
    // was not taken as a subject by default.
    EXPECT_TRUE(surface->GetIntersector()->GetSubjects().isEmpty());
    const auto *iso = dynamic_cast<const CISOSurfaceSelectable *>(
        selectables->GetSelectablesByMask(m_nViewId, id, 8, false).value(0));
    ASSERT_NE(iso, nullptr);
    EXPECT_TRUE(iso->GetSubjectItems().isEmpty());
    // The coordinate surface was the selection when the extreme point was made.
    const auto *extreme = dynamic_cast<const CExtremePointSelectable *>(
        selectables->GetSelectablesByMask(m_nViewId, id, 16, false).value(0));
    ASSERT_NE(extreme, nullptr);
    // Subjects are held by serial number, not by pointer. The list must hold the surface and
    // nothing else, although the cube was there to be taken as well.
    EXPECT_EQ(extreme->GetSubjects(), QVector<qint64>{surface->GetSerial()});
}
} // namespace

TEST_F(KelvoModuleWindowTest, ClosingTheTabOfAnUnsavedSimulationAsksBeforeItsDataIsLost)
{
    CKelvoSimulation *simulation = NewKelvoSimulation();
    ASSERT_NE(simulation, nullptr);
    // The edit is passed as a callable, so the shared steps decide when the simulation becomes
    // unsaved. The cast is to a reference and would throw std::bad_cast for a simulation of
    // another kind instead of giving null.
    ExpectTabCloseAsksAboutUnsavedData(*simulation, m_Root.path(), [](ISimulation &edited) {
        dynamic_cast<CKelvoSimulation &>(edited).GetSolverSettings().SetDouble("Flow.Mach", 0.85, 0.4);
    });
}

namespace
{
TEST_F(KelvoModuleWindowTest, AStarCdDeckThatCannotBeReadIsRefusedWithItsReasonAndAddsNothing)
{
    CKelvoSimulation *simulation = NewKelvoSimulation();
    ASSERT_NE(simulation, nullptr);
    // Kept from before the first import, because a refused deck must not rename the simulation
    // either.
    const QString name = simulation->GetName();
    // Three records of 64 bytes make 192. Cut to 100 bytes, the file is a multiple of neither 64
    // nor 65.
    const QByteArray vertices = ClassicVertex(1, 0, 0, 0) + ClassicVertex(2, 1, 0, 0) + ClassicVertex(3, 0, 1, 0);
    const QByteArray boundaries = "1 1 2 3 3 1 WALL\n";
    const QDir folder(m_Root.path());
    // The decks are written while this table is built, each under its own base name. The "image"
    // file is 130 bytes, which is 2 × 65, so its refusal cannot rest on the length alone; its
    // bytes hold no line end. The "letters" and "garbage" records keep the full 64 bytes (15 + 48
    // + 1 and 15 + 16 + 32 + 1), so they pass by length and have to be refused for their content.
    const struct
    {
        const char *label;
        QString deck;
        QString reason;
    } cases[] = {
        {"an empty deck", WriteDeck("empty", "", vertices, boundaries),
         QString("The deck %1 defines no region (it holds no RDEF line)").arg(folder.filePath("empty.inp"))},
        {"a deck whose vertex file is cut", WriteDeck("cut", kDeck, vertices.left(100), boundaries),
         QString("%1: 100 bytes are no whole number of vertex records of 64 or 65 bytes")
             .arg(folder.filePath("cut.vrt"))},
        {"a deck whose vertex file is an image", WriteDeck("image", kDeck, QByteArray(130, '\xff'), boundaries),
         QString("%1: 130 bytes are no whole number of vertex records of 64 or 65 bytes")
             .arg(folder.filePath("image.vrt"))},
        {"a deck whose vertex records hold letters",
         WriteDeck("letters", kDeck, QByteArray("1").rightJustified(15, ' ') + QByteArray("abc").rightJustified(48, ' ') + "\n",
                   boundaries),
         QString("The vertex file %1 is no STAR-CD vertex file: its first record holds no vertex number followed by "
                 "x, y and z")
             .arg(folder.filePath("letters.vrt"))},
        {"a deck whose second vertex has letters for x",
         WriteDeck("garbage", kDeck,
                   ClassicVertex(1, 0, 0, 0) + QByteArray("2").rightJustified(15, ' ') +
                       QByteArray("garbage").rightJustified(16, ' ') + QByteArray(32, ' ') + "\n" +
                       ClassicVertex(3, 0, 1, 0),
                   boundaries),
         QString("%1: line 2 holds no vertex: its x, \"garbage\", is no number").arg(folder.filePath("garbage.vrt"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        CScriptedPromptService prompts;
        ASSERT_NO_FATAL_FAILURE(ImportDeck(prompts, c.deck));
        // The exact list also rules out a second message. It is asserted because at(1) below needs
        // the second entry to exist.
        ASSERT_EQ(prompts.Kinds(), (QStringList{"open", "critical"}));
        EXPECT_EQ(prompts.Prompts().at(1).title, "Import PLOX");
        // Compared as std::string so that a mismatch prints readable text.
        EXPECT_EQ(prompts.Prompts().at(1).text.toStdString(),
                  ("Failed to import the selected file\n\n" + c.reason).toStdString());
        // One simulation serves all the cases, so a block left behind by any refused deck would
        // also show in the cases after it.
        EXPECT_TRUE(simulation->GetItemList(CKelvoSimulation::BlockItemType).isEmpty());
        EXPECT_EQ(simulation->GetName(), name);
    }
}

TEST_F(KelvoModuleWindowTest, AStarCdDeckOfTheNewerFormIsReadAndUndoAndRedoAskNothing)
{
    CKelvoSimulation *simulation = NewKelvoSimulation();
    ASSERT_NE(simulation, nullptr);
    const QByteArray vertices = "PROSTAR_VERTEX\n4000         0         0         0         0         0         0"
                                "         0\n" +
                                ProstarVertex(1, 0, 0, 0) + ProstarVertex(2, 1, 0, 0) + ProstarVertex(3, 1, 1, 0) +
                                ProstarVertex(4, 0, 1, 0);
    // The second face names vertex 3 twice, which is how a triangle fills the four vertex fields
    // of a record.
    const QByteArray boundaries = "PROSTAR_BOUNDARY\n4000 0 0 0 0 0 0 0\n"
                                  "1 1 2 3 4 1 WALL\n2 1 2 3 3 2 INLET\n";
    const QString deck = WriteDeck("wing", kDeck, vertices, boundaries);
    QFile cells(QDir(m_Root.path()).filePath("wing.cel"));
    ASSERT_TRUE(cells.open(QIODevice::WriteOnly));
    // The cell file holds its two header lines and no cells; the import is still expected to go
    // through without a message.
    cells.write("PROSTAR_CELL\n4000 0 0 0 0 0 0 0\n");
    cells.close();

    CScriptedPromptService prompts;
    ASSERT_NO_FATAL_FAILURE(ImportDeck(prompts, deck));
    // The file dialog is the one prompt expected, so the header lines in front of the records must
    // not lead to a warning.
    EXPECT_EQ(prompts.Kinds(), QStringList{"open"});
    const QVector<CItem *> blocks = simulation->GetItemList(CKelvoSimulation::BlockItemType);
    ASSERT_EQ(blocks.size(), 1);
    const qint64 blockId = blocks.first()->GetId();
    // Looks the grid up by ids on every call and not through the block pointer, which may no
    // longer be valid after Undo. It also requires Redo to bring the block back under its former
    // id.
    const auto gridOf = [simulation, blockId] {
        return CGridManager::Instance().getGrid(simulation->GetSimulationId(), blockId, -1, -1.0);
    };
    {
        // The handle lives in a block of its own, so this grid is released before Undo takes its
        // block away.
        TDisposeHandle<IGrid> grid(gridOf());
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->GetNodeCount(), 4);
        // Region 1 is INLET in the deck but its face is labelled WALL in the boundary file. The
        // expected order, WALL first, follows the boundary records and not the RDEF lines.
        EXPECT_EQ(grid->GetBoundaryNames(), (QStringList{"WALL", "INLET"}));
        // Nodes count from 0, so node 2 is the third vertex, at (1, 1, 0).
        EXPECT_EQ(grid->GetNode(2), DVector3D({1.0, 1.0, 0.0}));
    }
    for (const char *command : {"Undo", "Redo"}) {
        SCOPED_TRACE(command);
        QAction *action = ShownMenuAction(command);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        QCoreApplication::processEvents();
        // The service still records since the import, so an unchanged list means that neither
        // command asked for the deck again or showed a message.
        EXPECT_TRUE(prompts.Kinds() == QStringList{"open"}) << prompts.Titles().join(", ").toStdString();
    }
    ASSERT_EQ(simulation->GetItemList(CKelvoSimulation::BlockItemType).size(), 1);
    TDisposeHandle<IGrid> grid(gridOf());
    ASSERT_TRUE(grid);
    // The four vertices lie along the first dimension, with 1 for the other two, so the product is
    // the node count.
    EXPECT_EQ(grid->GetNodeDims(), IVector3D({4, 1, 1}));
}

TEST_F(KelvoModuleWindowTest, ADamagedSimulationFileIsRefusedAsNoKelvoSimulation)
{
    CKelvoSimulation *simulation = NewKelvoSimulation();
    ASSERT_NE(simulation, nullptr);
    const QString morva = SaveAsCase();
    QFile file(morva);
    // ReadWrite keeps the bytes in place. WriteOnly would empty the file on opening, and the
    // resize below would then act on a size of 0.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() / 2));
    file.close();
    // The saved simulation is still loaded, so the list is not empty. It must come out the same,
    // with nothing added by the refused file and nothing removed.
    const QVector<qint64> before = CSimulationManager::Instance()->GetSimulationIds();

    CScriptedPromptService refusal;
    OpenThroughMenu(refusal, morva);
    ASSERT_EQ(refusal.Kinds(), (QStringList{"open", "critical"}));
    EXPECT_EQ(refusal.Prompts().at(1).title, "Open Simulation");
    EXPECT_EQ(refusal.Prompts().at(1).text, "The selected file is not a valid Kelvo simulation");
    EXPECT_EQ(CSimulationManager::Instance()->GetSimulationIds(), before);
}
} // namespace

namespace
{
// A saved simulation whose stream makes the geometry item, reloads it under
// the same ids, replaces it by a log item under those ids and then holds a
// record that no item reads: "Open..." refuses it as no Kelvo simulation,
// the window goes on with nothing of it loaded, and the saved simulation it
// was made from still opens.
TEST_F(KelvoModuleWindowTest, ASavedStreamThatFailsAfterReplacingAReloadedItemIsRefused)
{
    CKelvoSimulation *simulation = NewKelvoSimulation();
    ASSERT_NE(simulation, nullptr);
    ASSERT_NO_FATAL_FAILURE(ImportStlCube());
    ASSERT_EQ(simulation->GetItemList(CKelvoSimulation::GeometryItemType).size(), 1);
    const QString morva = SaveAsCase();

    // The Kelvo record holds the simulation's stream first, then its solver
    // settings and source lists, which stay as saved.
    SSimulationFileContents contents;
    // The records are taken from a real save, so the altered file differs from a good one just
    // where the test changes it.
    ASSERT_EQ(CSimulationFile::Read(morva, contents), CSimulationFile::Status_e::Ok);
    QByteArray items;
    QDataStream record(contents.simulationPack);
    record >> items;
    QDataStream in(items);
    QByteArray pack;
    qint64 count = 0;
    in >> pack >> count;
    qint64 id = -1, subId = -1, type = -1, auxValue = -1;
    QByteArray geometry;
    // Stops right after reading the geometry record, so the variables declared above still hold
    // its ids, type, auxiliary value and bytes when they are written out again. If there is no
    // such record, the type check after the loop fails.
    for (qint64 n = 0; n < count && in.status() == QDataStream::Ok && type != CKelvoSimulation::GeometryItemType;
         ++n)
        in >> id >> subId >> type >> auxValue >> geometry;
    ASSERT_EQ(in.status(), QDataStream::Ok);
    ASSERT_EQ(type, CKelvoSimulation::GeometryItemType);
    CKelvoLogItem log;
    // Both ids must equal those of the geometry item; otherwise the log item would be added beside
    // it and not replace it.
    log.SetId(id);
    log.SetSubId(subId);
    QByteArray stream;
    {
        QDataStream out(&stream, QIODevice::WriteOnly);
        // The count matches the four records that follow: the geometry twice, the log item and the
        // one that cannot be read. It is written as qint64 because it is read as one; a plain int
        // would take 4 bytes instead of 8 and shift everything behind it.
        out << pack << qint64(4);
        for (int n = 0; n < 2; ++n)
            out << id << subId << type << auxValue << geometry;
        out << id << subId << qint64(CKelvoSimulation::LogItemType) << log.GetAuxValue() << log.Save();
        // The length 2 has to be given, since QByteArray would otherwise end the literal at its
        // first zero byte and hold nothing. The id is a new one, so the failure comes after the
        // replacement and does not touch the same item.
        out << id + 1 << qint64(0) << qint64(CKelvoSimulation::LogItemType) << qint64(-1) << QByteArray("\0\0", 2);
    }
    SSimulationFileContents hostile = contents;
    hostile.simulationPack.clear();
    {
        QDataStream out(&hostile.simulationPack, QIODevice::WriteOnly);
        out << stream;
    }
    // QDataStream writes a byte array as a 4-byte length and then its bytes. The rest of the
    // record therefore starts at 4 + items.size(): with 100 bytes of items, at offset 104.
    hostile.simulationPack += contents.simulationPack.mid(4 + items.size());
    const QString rolledBack = QDir(m_Root.path()).filePath("rolled-back.morva");
    ASSERT_EQ(CSimulationFile::Write(rolledBack, hostile), CSimulationFile::Status_e::Ok);
    const QVector<qint64> before = CSimulationManager::Instance()->GetSimulationIds();
    // The simulation that stays open has the same origin as the refused file, so its full state is
    // compared afterwards and not just its presence.
    const QByteArray held = simulation->Save();

    CScriptedPromptService refusal;
    OpenThroughMenu(refusal, rolledBack);
    ASSERT_EQ(refusal.Kinds(), (QStringList{"open", "critical"}));
    EXPECT_EQ(refusal.Prompts().at(1).title, "Open Simulation");
    EXPECT_EQ(refusal.Prompts().at(1).text, "The selected file is not a valid Kelvo simulation");
    EXPECT_EQ(CSimulationManager::Instance()->GetSimulationIds(), before);
    EXPECT_EQ(ActiveSimulation(), simulation);
    // Undoing the failed load must not reach into the simulation that was already open, down to
    // its saved bytes.
    EXPECT_EQ(simulation->Save(), held);

    CScriptedPromptService opening;
    auto *opened = dynamic_cast<CKelvoSimulation *>(OpenThroughMenu(opening, morva));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opening.Kinds(), QStringList{"open"});
    // The first simulation was not discarded, so the file has to open as a second object beside
    // it.
    EXPECT_NE(opened, simulation);
    EXPECT_EQ(opened->GetItemList(CKelvoSimulation::GeometryItemType).size(), 1);
    // The log item existed in the refused stream alone. Finding one here would mean that something
    // of that load had survived.
    EXPECT_TRUE(opened->GetItemList(CKelvoSimulation::LogItemType).isEmpty());
}
} // namespace

namespace
{
// A binary STL cut in half, or one whose triangle count is 2^32 - 1 (no
// byte of it a control character), is refused with the size its triangle
// count needs beside the file's size.
TEST_F(KelvoModuleWindowTest, ABinaryStlCutInHalfIsRefusedWithTheSizesItNeeds)
{
    const QByteArray whole = CStlTestFiles::Binary(CStlTestFiles::Cube(2.0));
    // The header begins with "solid", the word that also opens a text STL, so the reader must not
    // take the file for text on that account. The triangle data is whole; just the count is
    // replaced.
    const QByteArray promising = CStlTestFiles::Binary(CStlTestFiles::Cube(2.0), "solid cube", 0xFFFFFFFFu);
    const struct
    {
        const char *name;
        QByteArray bytes;
        // 64 bits wide because the needed size is computed from it: 84 + 50 × 4294967295 =
        // 214748364834, far past 32 bits. For the halved file the count comes from the whole one,
        // as 84 bytes precede the triangles and each takes 50; a file of 684 bytes would give 12.
        qint64 triangles;
    } cases[] = {
        {"half.stl", whole.left(whole.size() / 2), (whole.size() - 84) / 50},
        {"promising.stl", promising, 0xFFFFFFFFu},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new simulation per case, so the check for no geometry at the end concerns this file
        // alone.
        CKelvoSimulation *simulation = NewKelvoSimulation();
        ASSERT_NE(simulation, nullptr);
        CScriptedPromptService prompts;
        ASSERT_NO_FATAL_FAILURE(ImportStl(prompts, c.name, c.bytes));
        ASSERT_EQ(prompts.Kinds(), (QStringList{"open files", "warning"}));
        EXPECT_EQ(prompts.Prompts().at(1).text.toStdString(),
                  QString("%1: Truncated binary STL: its %2 triangles need %3 bytes, the file has %4")
                      .arg(c.name)
                      .arg(c.triangles)
                      .arg(84 + 50 * c.triangles)
                      .arg(c.bytes.size())
                      .toStdString());
        EXPECT_TRUE(simulation->GetItemList(CKelvoSimulation::GeometryItemType).isEmpty());
    }
}
} // namespace

namespace
{
// "STAR CD..." on decks whose vertex files number their records with gaps
// or hold them out of order, in both forms, or write Fortran exponents,
// whose boundary file names a vertex that is not there or one by no number
// of 64 bits, or that have no boundary file: the faces lie at the vertices
// their numbers name, and what cannot be drawn is told.
TEST_F(KelvoModuleWindowTest, AStarCdDeckPlacesItsFacesByVertexNumberAndTellsWhatItCannotDraw)
{
    // Vertex m lies at (m, 10 m, 0).
    const auto vertexFile = [](const QVector<int> &numbers, bool newer) {
        QByteArray bytes = newer ? QByteArray("PROSTAR_VERTEX\n4000         0         0         0\n") : "";
        for (const int m : numbers)
            bytes += newer ? ProstarVertex(m, m, 10.0 * m, 0) : ClassicVertex(m, m, 10.0 * m, 0);
        return bytes;
    };
    // Eight vertices with numbers up to 22, so a number is no index: vertex 11 is the fourth
    // record, and counting from 1 would look for it past the end of the file.
    const QVector<int> gaps{1, 2, 3, 11, 12, 13, 21, 22};
    // The same eight numbers in another order, so the same faces are expected. Placing by position
    // would take vertex 12, the first record, for vertex 1.
    const QVector<int> shuffled{12, 3, 22, 1, 13, 2, 21, 11};
    // One quadrilateral and one triangle that repeats its last vertex. The repeat is kept in the
    // expected faces, as {13, 21, 22, 22}, while a vertex that cannot be found is dropped and
    // leaves three.
    const QByteArray faces = "1 1 2 12 11 1 WALL\n2 13 21 22 22 2 INLET\n";
    const QDir folder(m_Root.path());
    const struct
    {
        const char *label;
        QString deck;
        // Per boundary, its faces as the numbers of their vertices.
        QVector<QVector<QVector<int>>> faces;
        // Empty when the import is to say nothing. In the "unparsed" case 18446744073709551621 is
        // 2^64 + 5, which would wrap to 5 in 64 bits, and "0x3" must not be read as vertex 3,
        // which does exist; so two faces are reported, each with three vertices left. The
        // replacement of E by D in the Fortran case is applied to classic records, which have no
        // header whose letters it would change.
        QString warning;
    } cases[] = {
        {"classic records numbered with gaps", WriteDeck("gaps", kDeck, vertexFile(gaps, false), faces),
         {{{1, 2, 12, 11}}, {{13, 21, 22, 22}}}, QString()},
        {"newer records numbered with gaps", WriteDeck("newer", kDeck, vertexFile(gaps, true), faces),
         {{{1, 2, 12, 11}}, {{13, 21, 22, 22}}}, QString()},
        {"classic records with Fortran exponents",
         WriteDeck("fortran", kDeck, vertexFile(gaps, false).replace('E', 'D'), faces),
         {{{1, 2, 12, 11}}, {{13, 21, 22, 22}}}, QString()},
        {"classic records out of order", WriteDeck("shuffled", kDeck, vertexFile(shuffled, false), faces),
         {{{1, 2, 12, 11}}, {{13, 21, 22, 22}}}, QString()},
        {"newer records out of order", WriteDeck("newshuffled", kDeck, vertexFile(shuffled, true), faces),
         {{{1, 2, 12, 11}}, {{13, 21, 22, 22}}}, QString()},
        {"a face naming a missing vertex",
         WriteDeck("missing", kDeck, vertexFile(gaps, false), "1 1 2 12 11 1 WALL\n2 13 14 21 22 2 INLET\n"),
         {{{1, 2, 12, 11}}, {{13, 21, 22}}},
         QString("1 of the faces of %1 name vertices that %2 does not hold (the first on line 2 names vertex 14); "
                 "those vertices are left out of their faces.")
             .arg(folder.filePath("missing.bnd"), folder.filePath("missing.vrt"))},
        {"a face naming a vertex by no number of 64 bits",
         WriteDeck("unparsed", kDeck, vertexFile(gaps, false),
                   "1 1 2 12 11 1 WALL\n2 13 18446744073709551621 21 22 2 INLET\n3 0x3 1 2 3 2 INLET\n"),
         {{{1, 2, 12, 11}}, {{13, 21, 22}, {1, 2, 3}}},
         QString("2 of the faces of %1 name vertices that %2 does not hold (the first on line 2 names vertex "
                 "18446744073709551621); those vertices are left out of their faces.")
             .arg(folder.filePath("unparsed.bnd"), folder.filePath("unparsed.vrt"))},
        {"no boundary file", WriteDeck("bare", kDeck, vertexFile(gaps, false), QByteArray()),
         {},
         QString("The boundary file %1 is missing. Only the boundary faces of a STAR-CD grid are read, so nothing "
                 "of it can be drawn.")
             .arg(folder.filePath("bare.bnd"))},
    };
    // The deck without a boundary file does get one cell, whose vertices exist, so the warning is
    // expected even though there is a cell to be found.
    QFile cells(folder.filePath("bare.cel"));
    ASSERT_TRUE(cells.open(QIODevice::WriteOnly));
    cells.write("       1       1       2       3      11      12      13      21      22       1       1\n");
    cells.close();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        CKelvoSimulation *simulation = NewKelvoSimulation();
        ASSERT_NE(simulation, nullptr);
        CScriptedPromptService prompts;
        ASSERT_NO_FATAL_FAILURE(ImportDeck(prompts, c.deck));
        if (c.warning.isEmpty()) {
            EXPECT_EQ(prompts.Kinds(), QStringList{"open"});
        } else {
            ASSERT_EQ(prompts.Kinds(), (QStringList{"open", "warning"}));
            EXPECT_EQ(prompts.Prompts().at(1).title, "Import PLOX");
            EXPECT_EQ(prompts.Prompts().at(1).text.toStdString(), c.warning.toStdString());
        }
        const QVector<CItem *> blocks = simulation->GetItemList(CKelvoSimulation::BlockItemType);
        ASSERT_EQ(blocks.size(), 1);
        // Two in every case, even without a boundary file, so the number follows the two RDEF
        // lines of the deck and not the faces that were read.
        EXPECT_EQ(dynamic_cast<CUnsBlock *>(blocks.first())->GetBCIds().size(), 2);
        TDisposeHandle<IGrid> grid(
            CGridManager::Instance().getGrid(simulation->GetSimulationId(), blocks.first()->GetId(), -1, -1.0));
        ASSERT_TRUE(grid);
        // The nodes are there even when no face can be drawn, and a vertex named by a face but
        // missing from the file adds none.
        EXPECT_EQ(grid->GetNodeCount(), gaps.size());
        // Rebuilt in the shape of the expected table: boundaries, then faces, then vertex numbers.
        // Comparing the whole at once also checks the order and the number of faces.
        QVector<QVector<QVector<int>>> placed;
        for (const GridBoundaryFaces &boundary : grid->GetBoundaryFaces()) {
            placed.append(QVector<QVector<int>>());
            for (const auto &face : boundary) {
                placed.last().append(QVector<int>());
                for (const qint64 node : face) {
                    const DVector3D at = grid->GetNode(node);
                    // Shows that x and y come from the same record. The exact comparison holds
                    // because the coordinates are small whole numbers, which the nine or twelve
                    // decimals written to the file keep without loss.
                    EXPECT_EQ(at.y, 10.0 * at.x);
                    placed.last().last().append(int(at.x));
                }
            }
        }
        EXPECT_EQ(placed, c.faces);
    }
}
} // namespace
