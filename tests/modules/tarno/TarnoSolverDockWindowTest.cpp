// The Tarno solver dock at work in the real main window: block B1 imported
// through "CGNS...", "Solver..." opened, Ablation chosen, B1 given to
// "Material 1" with a virgin table and a decomposition component, "Ts"
// requested under "Ablation Energy Eq" for the plot output, "Input File..."
// writing all of it, and Undo taking back the last edit only; the dock of
// a closed simulation shown again lists none of its ablation components.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/SolverPackEntries.h"
#include "modules/tarno/dialogs/CTarnoScopeDialog.h"
#include "modules/tarno/docks/CTarnoSolverDataDock.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "modules/tarno/model/CTarnoUnsBlock.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>

#include <memory>
#include <QTreeWidget>

namespace
{
// Drives the dock through synthetic mouse events and judges the outcome in three places: the
// dock's tables, the simulation's solver object and the text of the exported file. Both tests
// start from OpenSolverOnBlock, and OpenPage brings a page to the front before its widgets are
// clicked. Modal dialogs are handled by a zero-delay timer set before the click that opens them,
// and prompts by answers queued beforehand in the order they are asked. The time returned here is
// constant, so a file written with this clock does not depend on when the test runs.
QDateTime FixedClock()
{
    return QDateTime(QDate(2026, 3, 5), QTime(14, 7));
}

class TarnoSolverDockWindowTest : public CModuleWindowFixture
{
protected:
    void TearDown() override
    {
        // The clock is set through a static function and would outlive this fixture. Resetting it
        // here also covers a test that an ASSERT ended early.
        CTarnoSimulation::SetInputFileClock(nullptr);
        CModuleWindowFixture::TearDown();
    }

    static void OpenPage(CTarnoSolverDataDock *dock, const QString &title)
    {
        // This is the object name QToolBox gives its own page buttons. A title that matches no
        // button clicks nothing and reports nothing, so a wrong title shows up only in later
        // steps.
        for (QAbstractButton *button : dock->findChildren<QAbstractButton *>("qt_toolbox_toolboxbutton")) {
            if (button->text() == title)
                QTest::mouseClick(button, Qt::LeftButton);
        }
        QCoreApplication::processEvents();
    }

    static QString ReadFile(const QString &path)
    {
        // An unreadable file and an empty one both give an empty string, so callers check the text
        // before using it.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The input file from its first system on: systems, materials, the
    // solve and linear-solver options and the blocks.
    static QString Sections(const QString &text)
    {
        // Without a "--system" line the result is empty, so the comparison with the reference text
        // fails instead of matching a stray part.
        const int from = text.indexOf("--system");
        return from < 0 ? QString() : text.mid(from);
    }

    QString Export(CScriptedPromptService &prompts, const QString &name)
    {
        const QString path = QDir(m_Root.path()).filePath(name);
        // The answer has to be queued before the action is triggered, because the file prompt
        // comes up while the action runs.
        prompts.Answer(QStringList{path});
        QAction *exportInput = ShownMenuAction("Input File...");
        if (!exportInput)
            return QString();
        exportInput->trigger();
        QCoreApplication::processEvents();
        return ReadFile(path);
    }

    // A new Tarno simulation given block B1 of a CGNS file through
    // "CGNS...", and its "Solver..." dock; null, with a failure, when any
    // step does not come about.
    CTarnoSolverDataDock *OpenSolverOnBlock(CScriptedPromptService &prompts, CTarnoSimulation *&simulation)
    {
        const QString grid = QDir(m_Root.path()).filePath("B1.cgns");
        EXPECT_TRUE(CUnstructuredCgnsWriter::Write(grid, CUnstructuredCgnsWriter::FlowZone("B1", {"Wall_top"})));
        // The simulation is created first, and the menu entries are looked up while it is the
        // current one.
        simulation = dynamic_cast<CTarnoSimulation *>(NewSimulation("Tarno"));
        QAction *import = ShownMenuAction("CGNS...");
        QAction *solver = ShownMenuAction("Solver...");
        // The ASSERT macros of GoogleTest need a function returning void, so each condition is
        // checked with EXPECT and then tested again to leave with null.
        EXPECT_TRUE(simulation && import && solver);
        if (!simulation || !import || !solver)
            return nullptr;
        prompts.Answer(grid);
        import->trigger();
        QCoreApplication::processEvents();
        const QVector<CItem *> blocks = simulation->GetItemList(CTarnoUnsBlock::kItemType);
        EXPECT_EQ(blocks.size(), 1);
        // The count is tested first, since first() may not be called on an empty vector.
        if (blocks.size() != 1 || blocks.first()->GetDisplayName() != "B1")
            return nullptr;
        solver->trigger();
        QCoreApplication::processEvents();
        auto *dock = m_Window->findChild<CTarnoSolverDataDock *>();
        EXPECT_TRUE(dock && dock->isVisible());
        return dock && dock->isVisible() ? dock : nullptr;
    }

    // Holds the grid, the virgin table and the exported files, and is deleted with the fixture.
    // Its path differs from run to run.
    QTemporaryDir m_Root;
};
} // namespace

TEST_F(TarnoSolverDockWindowTest, AnAblationMaterialAndAPlotParameterReachTheInputFile)
{
    if (IsSkipped())
        return;
    ASSERT_TRUE(m_Root.isValid());
    CTarnoSimulation::SetInputFileClock(&FixedClock);
    CScriptedPromptService prompts;
    CTarnoSimulation *simulation = nullptr;
    CTarnoSolverDataDock *dock = OpenSolverOnBlock(prompts, simulation);
    ASSERT_NE(dock, nullptr);
    // The space in the name is checked later: the whole path has to appear after "-virgin" in the
    // input file.
    const QString virgin = QDir(m_Root.path()).filePath("virgin table.dat");
    {
        // The inner scope closes the file, so its row is on disk before the dock is given the
        // path.
        QFile table(virgin);
        ASSERT_TRUE(table.open(QIODevice::WriteOnly));
        table.write("300 1.2\n");
    }

    OpenPage(dock, "Physical Model");
    auto *type = dock->findChild<QComboBox *>("m_pSimulationTypeCB");
    // The entry is picked by its text, so its place in the list does not matter here. The solver
    // must then report type 1.
    type->setCurrentIndex(type->findText("Ablation"));
    EXPECT_EQ(simulation->GetTarnoSolver().GetSimulationType(), 1);

    // Materials: B1 to "Material 1", its virgin table and one component.
    OpenPage(dock, "Materials");
    auto *materials = dock->findChild<QTableWidget *>("m_pMaterialBlocksTable");
    ASSERT_EQ(materials->rowCount(), 1);
    EXPECT_EQ(materials->item(0, 0)->text(), "Material 1");
    bool assigned = false;
    // A modal dialog runs its own event loop inside the double click below, so code after that
    // click cannot reach it. The timer fires within that loop. An ASSERT in the lambda leaves only
    // the lambda; "assigned" then stays false and ends the test further down.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (QCheckBox *box : dialog->findChildren<QCheckBox *>()) {
            if (box->text() == "B1")
                box->click();
        }
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->text() == "OK") {
                // This shows only that OK was found and pressed. Whether B1 was ticked is seen
                // from the table cell afterwards.
                assigned = true;
                button->click();
            }
        }
    });
    // The rectangle is in viewport coordinates, so the mouse events go to the viewport and not to
    // the table itself.
    const QPoint cell = materials->visualItemRect(materials->item(0, 1)).center();
    // An item view accepts a double click only on the cell that was pressed before it, so a press
    // and release on the same cell come first.
    QTest::mousePress(materials->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseRelease(materials->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseDClick(materials->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QCoreApplication::processEvents();
    ASSERT_TRUE(assigned);
    EXPECT_EQ(materials->item(0, 1)->text(), "B1");
    prompts.Answer(virgin);
    QTest::mouseClick(dock->findChild<QAbstractButton *>("m_pVirginTableB"), Qt::LeftButton);
    QTest::mouseClick(dock->findChild<QAbstractButton *>("m_pAddAblationFilesB"), Qt::LeftButton);
    auto *components = dock->findChild<QTableWidget *>("m_pAblationFilesTable");
    ASSERT_EQ(components->rowCount(), 1);
    // One value for each column from 0 to 6, so "1400" goes to column 0 and "0.5" to column 6.
    // "1.2e4" covers exponent notation.
    const QStringList values{"1400", "1100", "1.2e4", "8000", "3", "600", "0.5"};
    for (int column = 0; column < values.size(); ++column)
        components->setItem(0, column, new QTableWidgetItem(values.at(column)));

    // Output: "Ts" under "Ablation Energy Eq" for the "plot" entry.
    OpenPage(dock, "Output");
    auto *files = dock->findChild<QTableWidget *>("m_pOutputFilesTable");
    ASSERT_GE(files->rowCount(), 1);
    EXPECT_EQ(files->item(0, 0)->text(), "plot");
    // The click makes "plot" the current row before the add button is pressed.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, Qt::NoModifier,
                      files->visualItemRect(files->item(0, 0)).center());
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<CTarnoScopeDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *tree = dialog->findChild<QTreeWidget *>("m_pDataTree");
        // Without the recursive flag only top-level entries are searched, and value(0) gives null
        // when none matches.
        QTreeWidgetItem *energy = tree->findItems("Ablation Energy Eq", Qt::MatchExactly).value(0);
        if (energy) {
            for (int i = 0; i < energy->childCount(); ++i) {
                if (energy->child(i)->text(0) == "Ts") {
                    energy->child(i)->setCheckState(0, Qt::Checked);
                    chosen = true;
                }
            }
        }
        // OK is pressed even when "Ts" was not found. The dialog then closes and the test fails on
        // "chosen" instead of hanging in the modal loop.
        QTest::mouseClick(dialog->findChild<QAbstractButton *>("m_pOKB"), Qt::LeftButton);
    });
    QTest::mouseClick(dock->findChild<QAbstractButton *>("m_pAddOutputParameterB"), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(chosen);
    auto *parameters = dock->findChild<QTableWidget *>("m_pOutputParametersTable");
    ASSERT_EQ(parameters->rowCount(), 1);
    // The tree calls the entry "Ablation Energy Eq"; the parameter table lists it with "System"
    // added.
    EXPECT_EQ(parameters->item(0, 0)->text(), "Ablation Energy Eq System");

    const QString text = Export(prompts, "tarno_input");
    ASSERT_FALSE(text.isEmpty());
    // The reference text has "<dir>" where the temporary folder's path belongs, so it is filled in
    // before comparing.
    QString expected = ReadFile(QStringLiteral(MORVA_TEST_DATA_DIR "/tarno/ablation_material.inp"));
    expected.replace("<dir>", m_Root.path());
    EXPECT_EQ(Sections(text).toStdString(), expected.toStdString());
    for (const QString &line : {QString("\t-uns B1\n"), "\t-virgin " + virgin + "\n", QString("\t-plot plot Ts\n"),
                                QString("\t-material Material 1\n")})
        EXPECT_TRUE(text.contains(line)) << line.toStdString();

    // Undo takes back the parameter only.
    QAction *undo = ShownMenuAction("Undo");
    ASSERT_NE(undo, nullptr);
    undo->trigger();
    QCoreApplication::processEvents();
    // Index 0 is the "plot" entry here and "Material 1" in the next check. One undo step empties
    // the first list and leaves the component of the second.
    EXPECT_TRUE(GetOutputParameterList(simulation->GetTarnoSolver(), 0).isEmpty());
    EXPECT_EQ(GetMaterialAblationComponentCount(simulation->GetTarnoSolver(), 0), 1);
    const QString undone = Export(prompts, "tarno_input_undone");
    EXPECT_FALSE(undone.contains("\t-plot plot Ts\n"));
    // This also guards the check above, which an empty or unwritten file would pass.
    EXPECT_TRUE(undone.contains("\t-virgin " + virgin + "\n"));
}

// The dock of a closed simulation shown again from the window's dock menu
// holds no list of it: the ablation components are gone with the rest.
TEST_F(TarnoSolverDockWindowTest, ReshownWithoutItsSimulationTheDockListsNoAblationComponent)
{
    if (IsSkipped())
        return;
    ASSERT_TRUE(m_Root.isValid());
    CScriptedPromptService prompts;
    CTarnoSimulation *simulation = nullptr;
    CTarnoSolverDataDock *dock = OpenSolverOnBlock(prompts, simulation);
    ASSERT_NE(dock, nullptr);
    OpenPage(dock, "Physical Model");
    auto *type = dock->findChild<QComboBox *>("m_pSimulationTypeCB");
    type->setCurrentIndex(type->findText("Ablation"));
    OpenPage(dock, "Materials");
    QTest::mouseClick(dock->findChild<QAbstractButton *>("m_pAddAblationFilesB"), Qt::LeftButton);
    auto *components = dock->findChild<QTableWidget *>("m_pAblationFilesTable");
    // The row must exist before the simulation is closed, or the count of 0 at the end would prove
    // nothing.
    ASSERT_EQ(components->rowCount(), 1);

    // Closed without saving: its data are lost, its display file is not kept.
    prompts.Answer(int(QMessageBox::Yes));
    prompts.Answer(1);
    ASSERT_TRUE(CloseTab(simulation->GetSimulationId()));
    ASSERT_FALSE(dock->isVisible());
    // createPopupMenu hands the menu to its caller, so the pointer here deletes it.
    std::unique_ptr<QMenu> menu(m_Window->createPopupMenu());
    ASSERT_NE(menu, nullptr);
    QAction *entry = nullptr;
    for (QAction *action : menu->actions()) {
        // The dock's entry in the menu carries its window title.
        if (action->text() == dock->windowTitle())
            entry = action;
    }
    ASSERT_NE(entry, nullptr) << dock->windowTitle().toStdString();
    entry->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(dock->isVisible());
    EXPECT_FALSE(dock->findChild<QWidget *>("m_pToolBox")->isEnabled());
    // The frame counts twice, for the top and bottom edges. With a header of 25, a frame of 1 and
    // rows of 30 the limit is 25 + 2 + 60 = 87.
    EXPECT_EQ(components->rowCount(), 0);
    // Room for two empty rows, as for a material without components.
    EXPECT_EQ(components->maximumHeight(), components->horizontalHeader()->height() + 2 * components->frameWidth() +
                                               2 * components->verticalHeader()->defaultSectionSize());
}
