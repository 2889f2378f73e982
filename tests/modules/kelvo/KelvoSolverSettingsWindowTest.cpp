// The solver dock at work in the real main window: a block imported through
// "CGNS...", a parameter added under it in the scope dialog from the Output
// page, "Explicit Unsteady" chosen, "Input File..." writing both, and Undo
// taking back the last dock action only.
#include "support/gui/CModuleWindowFixture.h"

#include "modules/kelvo/CKelvoModule.h"
#include "modules/kelvo/dialogs/CKelvoScopeDialog.h"
#include "modules/kelvo/docks/CKelvoSolverDataDock.h"
#include "modules/kelvo/files/KelvoResourceLoaders.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QTreeWidget>

namespace
{
// Holds the temporary folder for the grid and the exported file, and the small steps the test
// repeats: finding a menu entry, opening a dock page and reading a text file.
class KelvoSolverSettingsWindowTest : public CModuleWindowFixture
{
protected:
    QAction *ShownEntry(const QStringList &path) const
    {
        return ShownMenuPath(*m_Window, path);
    }

    // Opens the page by its button, as the user does.
    static void OpenPage(CKelvoSolverDataDock *dock, const QString &title)
    {
        // A title that matches no button clicks nothing and reports nothing here.
        for (QAbstractButton *button : dock->findChildren<QAbstractButton *>("qt_toolbox_toolboxbutton")) {
            if (button->text() == title)
                QTest::mouseClick(button, Qt::LeftButton);
        }
        QCoreApplication::processEvents();
    }

    static QString ReadFile(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty text, just like an empty one, so the
        // export's text is checked for being empty before it is searched.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir m_Root;
};
} // namespace

TEST_F(KelvoSolverSettingsWindowTest, AParameterUnderTheBlockAndExplicitMarchingReachTheInputFile)
{
    ASSERT_TRUE(m_Root.isValid());
    // The folder's name has a space, so the import is given a path that contains one.
    ASSERT_TRUE(QDir(m_Root.path()).mkpath("my grids"));
    const QString grid = QDir(m_Root.path()).filePath("my grids/wing.cgns");
    ASSERT_TRUE(
        CUnstructuredCgnsWriter::WriteZones(grid, {CUnstructuredCgnsWriter::FlowZone("wing", {"body", "farfield"})}));
    auto *simulation = dynamic_cast<CKelvoSimulation *>(NewSimulation("Kelvo"));
    ASSERT_NE(simulation, nullptr);
    CScriptedPromptService prompts;
    // The answer must be queued before the action is triggered, because the file dialog is asked
    // for during trigger().
    prompts.Answer(grid);
    QAction *import = ShownMenuAction("CGNS...");
    ASSERT_NE(import, nullptr);
    import->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(simulation->GetItemList(CUnsBlock::kItemType).size(), 1);

    QAction *solver = ShownMenuAction("Solver...");
    ASSERT_NE(solver, nullptr);
    solver->trigger();
    QCoreApplication::processEvents();
    auto *dock = m_Window->findChild<CKelvoSolverDataDock *>();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(dock->isVisible());

    // The Output page: the first entry's parameters, one more under wing.
    OpenPage(dock, "Output");
    auto *files = dock->findChild<QTableWidget *>("m_pOutputFilesTable");
    ASSERT_NE(files, nullptr);
    ASSERT_GE(files->rowCount(), 1);
    EXPECT_EQ(files->item(0, 0)->text(), "plot");
    // A table receives mouse input through its viewport, and visualItemRect is in the viewport's
    // coordinates. Row 0 has to be current before a parameter is added, as the end of the test
    // looks for it in output list 0.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, Qt::NoModifier,
                      files->visualItemRect(files->item(0, 0)).center());
    ASSERT_EQ(files->currentRow(), 0);
    // The name comes from the program's own list instead of being written here; value(0) yields an
    // empty string when the list is empty, which the next assertion catches.
    const QString added = KelvoPlotParameterNames(0).value(0);
    ASSERT_FALSE(added.isEmpty());
    bool dialogSeen = false;
    // Queued before the click on the add button, since the modal dialog runs its own event loop
    // inside that click and the code after it waits until the dialog closes. The timer fires in
    // that loop and works the dialog from within.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<CKelvoScopeDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // An ASSERT in the lambda leaves only the lambda, so this flag tells the test body that
        // the dialog was really reached.
        dialogSeen = true;
        auto *tree = dialog->findChild<QTreeWidget *>("m_pDataTree");
        QTreeWidgetItem *wing = tree->findItems("wing", Qt::MatchExactly).value(0);
        if (!wing) {
            // The dialog is closed before failing; left open, its event loop would keep the test
            // waiting.
            dialog->reject();
            FAIL() << "no row for the block";
        }
        for (int i = 0; i < wing->childCount(); ++i) {
            if (wing->child(i)->text(0) == added)
                wing->child(i)->setCheckState(0, Qt::Checked);
        }
        QTest::mouseClick(dialog->findChild<QAbstractButton *>("m_pOKB"), Qt::LeftButton);
    });
    QTest::mouseClick(dock->findChild<QAbstractButton *>("m_pAddOutputParameterB"), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(dialogSeen);
    // Counted after the parameter was added, so that the next comparison measures the marching
    // change alone.
    const int afterParameter = simulation->GetUndoCount();

    // Explicit time marching on the numerics page.
    OpenPage(dock, "Numerical Scheme");
    auto *marching = dock->findChild<QComboBox *>("m_pTimeMarchingCB");
    ASSERT_NE(marching, nullptr);
    // findText gives -1 for a missing entry, which would clear the combo box and fail the checks
    // below.
    marching->setCurrentIndex(marching->findText("Explicit Unsteady"));
    // One undo step is expected although the choice touches two settings, the time marching and
    // the explicit multi-stage value; both are checked again after Undo.
    EXPECT_EQ(simulation->GetUndoCount(), afterParameter + 1);

    QAction *exportInput = ShownEntry({"File", "Export", "Input File..."});
    ASSERT_NE(exportInput, nullptr);
    const QString path = QDir(m_Root.path()).filePath("kelvo_input");
    prompts.Answer(QStringList{path});
    exportInput->trigger();
    QCoreApplication::processEvents();
    const QString text = ReadFile(path);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains("\t-time.accurate.explicit 1000 0.1\n\t-time.march 1000 \n")) << text.toStdString();
    const int uns = text.indexOf("--uns\n");
    ASSERT_GE(uns, 0);
    // Cuts out the text from "--uns" up to the next "--bc": with these at 100 and 400, mid(100,
    // 300). The search for "--bc" starts at the section, so an earlier one cannot end it.
    const QString section = text.mid(uns, text.indexOf("--bc", uns) - uns);
    QString expected = ReadFile(QStringLiteral(MORVA_TEST_DATA_DIR "/kelvo/wing_scoped.inp"));
    // The temporary folder differs from run to run, so the stored text has a placeholder for it.
    expected.replace("<dir>", m_Root.path());
    EXPECT_EQ(section.toStdString(), expected.toStdString());
    // The stored text is fixed while `added` comes from the program's list; this ties the two
    // together.
    EXPECT_TRUE(section.contains(" " + added));

    // Undo takes back the marching only, and the dock shows it.
    QAction *undo = ShownMenuAction("Undo");
    ASSERT_NE(undo, nullptr);
    undo->trigger();
    QCoreApplication::processEvents();
    // Both settings return to their values from before the choice, 0 and -1, by a single Undo. The
    // parameter, added one step earlier, must still be in its list.
    EXPECT_EQ(simulation->GetSolverSettings().GetTimeMarching(), 0);
    EXPECT_EQ(simulation->GetSolverSettings().GetExplicitMultiStage(), -1);
    EXPECT_EQ(marching->currentText(), "Steady State");
    EXPECT_TRUE(simulation->GetSolverSettings().GetOutputParameterList(0).contains(added));
}
