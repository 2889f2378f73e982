// The Tarno module in the real main window: "New Simulation..." offers it,
// a set-up simulation hides "Create coordinate surface", a Tarno file saved
// through the module opens with its block and face in the pane and the item
// panel, "Input File..." writes the solver's file, a face double-clicked in
// the panel is edited in the boundary-condition dock, and the batch mode
// refuses the module.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/SolverPackEntries.h"
#include "gui/panels/CItemPanel.h"
#include "modules/tarno/CTarnoModule.h"
#include "modules/tarno/docks/CTarnoBCDataDock.h"
#include "view/drawables/IDrawable.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "modules/tarno/model/CTarnoUnsBlock.h"
#include "selection/CSelectableManager.h"
#include "core/items/ISelectable.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CStlTestFiles.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/view/FittedView.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

namespace
{
// The input file carries a date, so the tests fix it. This moment, 2026-03-05 14:07, must agree
// with the "05.03.26 14:07" that the export test puts in for <date>; change both together.
QDateTime FixedClock()
{
    return QDateTime(QDate(2026, 3, 5), QTime(14, 7));
}

class TarnoModuleWindowTest : public CModuleWindowFixture
{
protected:
    void SetUp() override
    {
        CModuleWindowFixture::SetUp();
        // A skip in the base set-up returns from that function alone, so it has to be asked for
        // here before this set-up goes on.
        if (IsSkipped())
            return;
        ASSERT_TRUE(m_Root.isValid());
        // The clock is set on the class, not on one simulation, so it outlives the test unless
        // TearDown takes it out again.
        CTarnoSimulation::SetInputFileClock(&FixedClock);
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown after a skipped or failed SetUp too, so this also happens when
        // the fixed clock was never set.
        CTarnoSimulation::SetInputFileClock(nullptr);
        CModuleWindowFixture::TearDown();
    }

    CTarnoModule *Module() const { return FindModule<CTarnoModule>(CTarnoModule::kType); }

    // A Tarno case saved through the module: block B1 over a CGNS cube in
    // "my case" with the wall Wall_top at 300 K, listed by material 1.
    QString SaveCase()
    {
        // The blank in the folder name is carried through saving, opening and export, since the
        // grid path holds it.
        const QString folder = QDir(m_Root.path()).filePath("my case");
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString grid = QDir(folder).filePath("b1.cgns");
        EXPECT_TRUE(CUnstructuredCgnsWriter::Write(grid, CUnstructuredCgnsWriter::FlowZone("B1", {"Wall_top"})));
        auto *simulation = dynamic_cast<CTarnoSimulation *>(NewSimulation("Tarno"));
        EXPECT_NE(simulation, nullptr);
        // ASSERT_* needs a function returning void, so the null case is handled by hand: the
        // caller gets an empty path and asserts on it.
        if (!simulation)
            return QString();
        const qint64 id = simulation->CreateItem(CTarnoSimulation::BlockItemType, 0, false, -1, -1, 0);
        auto *block = dynamic_cast<CTarnoUnsBlock *>(simulation->FindItem(id, -1));
        block->SetName("B1", 0);
        block->SetGridFile(grid);
        block->UpdateGridFileNames();
        const qint64 bc = block->AddBoundaryCondition("Wall_top", 0, false);
        // The key is built from the id just returned: an id of 7 would give
        // "BC.7.Parameter.Temperature". The dock test later expects this 300 in the temperature
        // field.
        block->SetDouble(QStringLiteral("BC.%1.Parameter.Temperature").arg(bc), 300, 999999);
        block->CreateSelectables(-1);
        SetMaterialBlockList(simulation->GetTarnoSolver(), 0, {id});
        const QString path = QDir(m_Root.path()).filePath("case.morva");
        EXPECT_TRUE(Module()->SaveSimulation(path, simulation->GetSimulationId()));
        // Discarded once the file is written, so that a test opening the path reads the case from
        // the file and does not find it still in the window.
        Discard(simulation->GetSimulationId());
        return path;
    }

    // GoogleTest makes a new fixture object for each test, so no test sees another's files; the
    // folder is removed with the object.
    QTemporaryDir m_Root;
};

TEST_F(TarnoModuleWindowTest, NewSimulationOffersTarnoWithoutCoordinateSurfacesInSetUp)
{
    auto *simulation = dynamic_cast<CTarnoSimulation *>(NewSimulation("Tarno"));
    ASSERT_NE(simulation, nullptr);
    EXPECT_TRUE(TabTexts().contains("Tarno")) << TabTexts().join(", ").toStdString();
    EXPECT_EQ(ShownMenuAction("Coordinate Surface"), nullptr);
    // The counter-check to the line above: a menu lookup that finds nothing at all would fail
    // here, so the missing entry is really a hidden one.
    EXPECT_NE(ShownMenuAction("ISO Surface"), nullptr);
    simulation->SetSimulationMode(2);
    // The mode was changed on the simulation directly, so the module is told to refresh its user
    // interface before the menu is looked at again.
    Module()->UpdateUi(simulation->GetSimulationId());
    EXPECT_NE(ShownMenuAction("Coordinate Surface"), nullptr);
}

TEST_F(TarnoModuleWindowTest, AnOpenedCaseShowsItsBlockAndFaceAndExportsTheInputFile)
{
    const QString path = SaveCase();
    ASSERT_FALSE(path.isEmpty());
    // With the saved simulation gone from the window, what is opened below can come from the file
    // alone.
    ASSERT_EQ(dynamic_cast<CTarnoSimulation *>(ActiveSimulation()), nullptr);

    CScriptedPromptService prompts;
    auto *opened = dynamic_cast<CTarnoSimulation *>(OpenThroughMenu(prompts, path));
    ASSERT_NE(opened, nullptr);
    const qint64 id = opened->GetSimulationId();
    // The one prompt is the file dialog. A refused file would add a message, as the damaged-file
    // test at the end expects.
    EXPECT_TRUE(prompts.Prompts().size() == 1) << prompts.Titles().join(", ").toStdString();
    CSelectableManager *selectables = CSelectableManager::Instance();
    // The third argument selects the kind: 1 gives the blocks, 2 the faces. SaveCase made one of
    // each.
    const QVector<ISelectable *> blocks = selectables->GetSelectablesByMask(m_nViewId, id, 1, false);
    const QVector<ISelectable *> faces = selectables->GetSelectablesByMask(m_nViewId, id, 2, false);
    ASSERT_EQ(blocks.size(), 1);
    ASSERT_EQ(faces.size(), 1);
    EXPECT_EQ(faces.first()->GetStatusbarString(), "Face Wall_top [Wall]");
    // The picture may be drawn after the opening returns, so the pixels are waited for instead of
    // counted once.
    EXPECT_TRUE(WaitUntil([this] { return ScenePixels() > 0; }));
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, id);
    ASSERT_NE(panel, nullptr);
    // The entries are looked up by the selectables of the view, which ties panel and view to the
    // same objects before the texts are compared.
    const QTreeWidgetItem *blockEntry = panel->FindCategoryEntry(blocks.first());
    const QTreeWidgetItem *faceEntry = panel->FindCategoryEntry(faces.first());
    ASSERT_NE(blockEntry, nullptr);
    ASSERT_NE(faceEntry, nullptr);
    EXPECT_EQ(blockEntry->text(0), "B1");
    EXPECT_EQ(faceEntry->text(0), "Wall_top");

    const QString input = QDir(m_Root.path()).filePath("exported.inp");
    // The answer must be queued before the trigger, because the file dialog is asked for while the
    // action runs.
    prompts.Answer(QStringList{input});
    QAction *exportAction = ShownMenuAction("Input File...");
    ASSERT_NE(exportAction, nullptr);
    exportAction->trigger();
    QCoreApplication::processEvents();
    QFile written(input);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly | QIODevice::Text));
    QFile expected(QStringLiteral(MORVA_TEST_DATA_DIR "/tarno/heat_transfer.inp"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(written.readAll()).split('\n');
    // The reference file holds placeholders for what differs per run: <dir> becomes the temporary
    // folder, <date> the fixed clock's time. The lists are compared whole, so the order of the
    // lines and a final line break count too.
    const QStringList wanted = QString::fromUtf8(expected.readAll())
                                   .replace("<dir>", m_Root.path())
                                   .replace("<date>", "05.03.26 14:07")
                                   .split('\n');
    EXPECT_EQ(lines, wanted);
    // The file dialog being last also shows that no message followed the export.
    EXPECT_EQ(prompts.Titles().last(), "Export Input File");
}

TEST_F(TarnoModuleWindowTest, AWallFaceEditedInTheDockReachesTheViewAndTheInputFile)
{
    const QString path = SaveCase();
    ASSERT_FALSE(path.isEmpty());
    CScriptedPromptService prompts;
    auto *opened = dynamic_cast<CTarnoSimulation *>(OpenThroughMenu(prompts, path));
    ASSERT_NE(opened, nullptr);
    const QVector<ISelectable *> faces =
        CSelectableManager::Instance()->GetSelectablesByMask(m_nViewId, opened->GetSimulationId(), 2, false);
    ASSERT_EQ(faces.size(), 1);
    EXPECT_TRUE(WaitUntil([this] { return ScenePixels() > 0; }));

    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, opened->GetSimulationId());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, faces.first()));
    auto *dock = m_Window->findChild<CTarnoBCDataDock *>();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(dock->isVisible());
    // No object name is given, so the first QLabel found is taken. The search stays with the
    // direct children, which keeps labels nested deeper in the dock out of it.
    EXPECT_EQ(dock->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly)->text(), "Boundary: Wall_top");
    auto *temperature = dock->findChild<QLineEdit *>("m_pTemperatureE");
    ASSERT_NE(temperature, nullptr);
    EXPECT_EQ(temperature->text(), "300");

    auto *transparency = dock->findChild<QSpinBox *>("m_pTransparencySpinBox");
    ASSERT_NE(transparency, nullptr);
    // Setting the value emits the spin box's change signal, so no key press is needed. 50 percent
    // transparency leaves an alpha of 1 - 50/100 = 0.5.
    transparency->setValue(50);
    const QVector<IDrawable *> drawables = faces.first()->GetDrawables(false);
    ASSERT_FALSE(drawables.isEmpty());
    EXPECT_DOUBLE_EQ(drawables.first()->GetAlphaValue(), 0.5);

    auto *subType = dock->findChild<QComboBox *>("m_pSubTypeCB");
    ASSERT_NE(subType, nullptr);
    subType->setCurrentIndex(subType->findText("Convection"));
    // The new subtype has no use for the wall temperature: the field loses its 300 and is locked,
    // while the convection field opens for input.
    EXPECT_TRUE(temperature->text().isEmpty());
    EXPECT_FALSE(temperature->isEnabled());
    auto *conv = dock->findChild<QLineEdit *>("m_pConvE");
    ASSERT_NE(conv, nullptr);
    ASSERT_TRUE(conv->isEnabled());
    conv->setFocus();
    QTest::keyClicks(conv, "12");
    // Return makes the line edit report that editing is finished; the typed characters alone do
    // not.
    QTest::keyClick(conv, Qt::Key_Return);

    const QString input = QDir(m_Root.path()).filePath("edited.inp");
    prompts.Answer(QStringList{input});
    QAction *exportAction = ShownMenuAction("Input File...");
    ASSERT_NE(exportAction, nullptr);
    exportAction->trigger();
    QCoreApplication::processEvents();
    QFile written(input);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(written.readAll()).split('\n');
    // contains() compares whole entries, so the leading tab and the exact number format belong to
    // the check.
    EXPECT_TRUE(lines.contains("\t-conv 12")) << lines.join('\n').toStdString();
    EXPECT_FALSE(lines.contains("\t-Ts 300")) << lines.join('\n').toStdString();
}

TEST_F(TarnoModuleWindowTest, TheBatchModeRefusesTheModule)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child process needs no display this way.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_Root.path());
    process.start(QStringLiteral(MORVA_TEST_BIN_DIR "/morva"), {"Tarno", "a", "b"});
    // Two minutes at most. A program that could not be started also gives false here, so the exit
    // values below belong to a real run.
    ASSERT_TRUE(process.waitForFinished(120000));
    // Checked apart from the code, because the exit code means nothing after a crash.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
}
} // namespace

TEST_F(TarnoModuleWindowTest, ClosingTheTabOfAnUnsavedSimulationAsksBeforeItsDataIsLost)
{
    auto *simulation = dynamic_cast<CTarnoSimulation *>(NewSimulation("Tarno"));
    ASSERT_NE(simulation, nullptr);
    ExpectTabCloseAsksAboutUnsavedData(*simulation, m_Root.path(), [](ISimulation &edited) {
        // The cast is to a reference, so a wrong simulation type throws instead of giving null.
        dynamic_cast<CTarnoSimulation &>(edited).GetTarnoSolver().SetDouble("Flow.Mach", 0.85, 0.4);
    });
}

TEST_F(TarnoModuleWindowTest, AnImportedStlGeometryIsShownWholeInTheView)
{
    ASSERT_NE(NewSimulation("Tarno"), nullptr);
    COglViewer *pane = m_Window->findChild<COglViewer *>();
    ASSERT_NE(pane, nullptr);
    COpenGLDrawer *view = pane->m_pDrawer;
    // A long box far from where the view looks.
    QVector<SStlTestTriangle> triangles = CStlTestFiles::Cube(1.0, DVector3D{40.0, -3.0, 5.0});
    for (SStlTestTriangle &triangle : triangles) {
        // Pointers to the corners let the stretch change the triangle itself. x = 40 stays in
        // place, while x = 41 moves to 40 + 1 * 30 = 70.
        for (DVector3D *corner : {&triangle.a, &triangle.b, &triangle.c})
            corner->x = 40.0 + (corner->x - 40.0) * 30.0;
    }
    const QString path = QDir(m_Root.path()).filePath("rod.stl");
    ASSERT_TRUE(CStlTestFiles::Write(path, CStlTestFiles::Binary(triangles)));
    // A fatal failure inside the helper would end the helper alone; the macro ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(ImportStl(path));
    QVector<DVector3D> corners;
    for (const SStlTestTriangle &triangle : triangles)
        corners += {triangle.a, triangle.b, triangle.c};
    // The box is convex, so its corners being in view is enough for the whole of it to be.
    const QStringList outside = PointsOutsideView(*view, corners);
    EXPECT_TRUE(outside.isEmpty()) << outside.join('\n').toStdString();
}

namespace
{
// "STAR CD..." of a deck without regions is refused with the reason, and a
// damaged simulation file is refused as no Tarno simulation.
TEST_F(TarnoModuleWindowTest, AnUnreadableDeckAndADamagedFileAreRefusedWithTheirReasons)
{
    ISimulation *simulation = NewSimulation("Tarno");
    ASSERT_NE(simulation, nullptr);
    const QString name = simulation->GetName();
    const QString deck = QDir(m_Root.path()).filePath("empty.inp");
    QFile file(deck);
    // Opening for writing creates the file with no bytes, so the deck exists and the refusal is
    // about its content.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    {
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{deck});
        QAction *import = ShownMenuAction("STAR CD...");
        ASSERT_NE(import, nullptr);
        import->trigger();
        QCoreApplication::processEvents();
        // Asserted, since the checks below read the second prompt.
        ASSERT_EQ(prompts.Kinds(), (QStringList{"open", "critical"}));
        EXPECT_EQ(prompts.Prompts().at(1).title, "Import PLOX");
        EXPECT_EQ(prompts.Prompts().at(1).text,
                  "Failed to import the selected file\n\nThe deck " + deck + " defines no region (it holds no RDEF line)");
    }
    // The refused import must leave the simulation as it was, with no block and its old name.
    EXPECT_TRUE(simulation->GetItemList(CTarnoUnsBlock::kItemType).isEmpty());
    EXPECT_EQ(simulation->GetName(), name);

    // The simulation saved, its file cut in half.
    CScriptedPromptService prompts;
    const QString casePath = QDir(m_Root.path()).filePath("damaged");
    prompts.Answer(QStringList{casePath});
    QAction *saveAs = ShownMenuAction("Save As...");
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    QFile saved(casePath + ".morva");
    ASSERT_TRUE(saved.open(QIODevice::ReadWrite));
    // The first half is kept: 1001 bytes would become 500. The file still begins as a saved
    // simulation does but breaks off.
    ASSERT_TRUE(saved.resize(saved.size() / 2));
    saved.close();
    // A fresh service, so that its list starts with the opening and does not hold the save dialog.
    CScriptedPromptService refusal;
    OpenThroughMenu(refusal, casePath + ".morva");
    ASSERT_EQ(refusal.Kinds(), (QStringList{"open", "critical"}));
    EXPECT_EQ(refusal.Prompts().at(1).text.toStdString(), "The selected file is not a valid Tarno simulation");
}
} // namespace
