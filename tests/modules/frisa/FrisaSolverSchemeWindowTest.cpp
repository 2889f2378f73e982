// The solver dock's choices in the real main window: "Solver..." shows the
// dock, the numerical scheme, the CFL schedule and the gas mixture chosen
// there reach the exported input file, and the window's Undo walks them back.
#include "support/gui/CModuleWindowFixture.h"

#include "modules/frisa/dialogs/CCFLDialog.h"
#include "modules/frisa/docks/solver/CSolverDataDock.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/modules/frisa/FrisaWindowSteps.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

namespace
{
// Each test opens the solver dock on a new Frisa simulation, changes it as a user would, and
// compares what it shows with the lines an export writes. The helpers find widgets by object name
// and work through the window's own menus, so dock, exported data and Undo are tested together.
// m_pDock has to be set before Choose or Chosen is called. Within a test, exports share one
// temporary folder and differ by name.
class FrisaSolverSchemeWindowTest : public CModuleWindowFixture
{
protected:
    // The list's entry with the caption chosen, as a user picks it.
    bool Choose(const char *list, const QString &caption) const
    {
        // A missing box and a missing caption both end as index -1, so the caller gets false and
        // no null pointer is used.
        auto *box = m_pDock->findChild<QComboBox *>(QLatin1String(list));
        const int index = box ? box->findText(caption) : -1;
        if (index < 0)
            return false;
        box->setCurrentIndex(index);
        QCoreApplication::processEvents();
        return true;
    }

    QString Chosen(const char *list) const
    {
        const auto *box = m_pDock->findChild<QComboBox *>(QLatin1String(list));
        return box ? box->currentText() : QString();
    }

    // "File" > "Export" > "Input File..." into the folder; the solver file's
    // lines.
    QStringList ExportSolverLines(const QString &name)
    {
        QAction *entry = ShownMenuPath(*m_Window, {"File", "Export", "Input File..."});
        if (!entry || !entry->isEnabled())
            return {QStringLiteral("no enabled export entry")};
        CScriptedPromptService prompts;
        const QString path = QDir(m_Folder.path()).filePath(name);
        // The path is queued before the trigger, because the save prompt asks for it as soon as
        // the entry runs.
        prompts.Answer(QStringList{path});
        entry->trigger();
        QCoreApplication::processEvents();
        // One save prompt, then one information, in that order; a warning or a further prompt
        // would fail here.
        EXPECT_EQ(prompts.Kinds(), (QStringList{"save", "information"}));
        // The path given is only a base name: for "case" the solver lines are read from
        // "case_solver".
        return FileLines(path + QStringLiteral("_solver"));
    }

    bool Undo() const
    {
        QAction *undo = WindowAction(*m_Window, QStringLiteral("Undo"));
        if (!undo || !undo->isEnabled())
            return false;
        undo->trigger();
        QCoreApplication::processEvents();
        return true;
    }

    // "Simulation" > "Solver..." on a new Frisa simulation.
    void ShowSolverDock()
    {
        // ASSERT_ macros need a void function, so the dock is handed to the tests through m_pDock
        // and not returned.
        ASSERT_NE(dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa")), nullptr);
        m_pDock = m_Window->findChild<CSolverDataDock *>();
        ASSERT_NE(m_pDock, nullptr);
        QAction *solver = ShownMenuPath(*m_Window, {"Simulation", "Solver..."});
        ASSERT_NE(solver, nullptr);
        solver->trigger();
        ASSERT_TRUE(WaitUntil([&] { return m_pDock->isVisible(); }));
    }

    QTemporaryDir m_Folder;
    CSolverDataDock *m_pDock = nullptr;
};

// Keeps the order of the file and repeated lines, so comparing with a whole list also catches a
// line written twice.
QStringList Matching(const QStringList &lines, const QString &prefix)
{
    QStringList found;
    for (const QString &line : lines) {
        if (line.startsWith(prefix))
            found.append(line);
    }
    return found;
}

TEST_F(FrisaSolverSchemeWindowTest, AMeanFlowCFLSegmentReachesTheInputFileAndUndoTakesItBack)
{
    ShowSolverDock();
    // The trailing space in the prefix keeps out longer keywords that merely begin with cfl.
    // Without a segment the schedule is just its starting value, 1.
    ASSERT_EQ(Matching(ExportSolverLines("before"), "-solve cfl "), (QStringList{"-solve cfl 1"}));
    // Set up before the click: the dialog runs modally, so click() returns only after this
    // callback has filled it in and pressed OK.
    TModalDialogDriver<CCFLDialog> driver([](CCFLDialog *dialog) {
        dialog->findChild<QSpinBox *>("m_pIterationsE")->setValue(100);
        dialog->findChild<QLineEdit *>("m_pCFLE")->setText("5");
        dialog->findChild<QPushButton *>("m_pOKB")->click();
    });
    auto *add = m_pDock->findChild<QPushButton *>("m_pAddMFCFLB");
    ASSERT_TRUE(add && add->isEnabled());
    add->click();
    ASSERT_TRUE(driver.Driven());
    // The starting 1 stays and the new segment follows it: 100 iterations, linear, to 5.
    EXPECT_EQ(Matching(ExportSolverLines("case"), "-solve cfl "), (QStringList{"-solve cfl 1 100 linear 5"}));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_pDock->findChild<QTableWidget *>("m_pMFCFLTable")->rowCount(), 0);
    EXPECT_EQ(Matching(ExportSolverLines("after"), "-solve cfl "), (QStringList{"-solve cfl 1"}));
}

TEST_F(FrisaSolverSchemeWindowTest, TheElevenSpeciesPresetWritesItsGasSection)
{
    ShowSolverDock();
    ASSERT_TRUE(Choose("m_pPhysicalModelCB", "MCG"));
    ASSERT_TRUE(Choose("m_pChemicalKineticsCB", "Non-Equillibrium"));
    ASSERT_TRUE(Choose("m_pMCGPresetCB", "Park90 11sp"));
    EXPECT_EQ(m_pDock->findChild<QTableWidget *>("m_pComponentsTable")->rowCount(), 11);
    const QStringList lines = ExportSolverLines("gas");
    QStringList gas = Matching(lines, "-mcg ");
    // Appended after the -mcg lines, so its last place in the expected list comes from here and
    // not from its place in the file.
    gas += Matching(lines, "-solve limiter.neq");
    // The composition names eleven species, O2 first and N2 last, matching the eleven rows of the
    // table.
    EXPECT_EQ(gas, (QStringList{"-mcg reactions.db = Park90_11sp.dat", "-mcg chem.neq", "-mcg thrm.eq",
                                "-mcg trns.wilke", "-mcg vis.nasa", "-mcg eqconst.arrhenius",
                                "-mcg composition = {O2 = 22, NO, N, O, N2+, O2+, NO+, N+, O+, e, N2 = 0} "
                                "composition.end",
                                "-solve limiter.neq vanalbada"}))
        << lines.join('\n').toStdString();
    // The preset was one step; undo brings back the five species.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Chosen("m_pMCGPresetCB"), "Dunn Kang 5sp");
    EXPECT_EQ(m_pDock->findChild<QTableWidget *>("m_pComponentsTable")->rowCount(), 5);
}

TEST_F(FrisaSolverSchemeWindowTest, ChoicesReachTheInputFileAndUndoWalksThemBack)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    m_pDock = m_Window->findChild<CSolverDataDock *>();
    ASSERT_NE(m_pDock, nullptr);
    QAction *solver = ShownMenuPath(*m_Window, {"Simulation", "Solver..."});
    ASSERT_NE(solver, nullptr);
    solver->trigger();
    ASSERT_TRUE(WaitUntil([&] { return m_pDock->isVisible(); }));
    // Read from the dock rather than spelled out, to be compared once the method has gone to
    // Explicit and back.
    const QString implicitScheme = Chosen("m_pNumericalSchemeCB");
    ASSERT_EQ(Chosen("m_pMethodCB"), "Implicit");
    EXPECT_TRUE(ExportSolverLines("before").contains("-solve equationset turbulent"));

    ASSERT_TRUE(Choose("m_pEquationSetCB", "Laminar"));
    ASSERT_TRUE(Choose("m_pMethodCB", "Explicit"));
    // Choosing Explicit has already moved the scheme to EXP, so RK3 is a further step with an undo
    // of its own.
    ASSERT_TRUE(Choose("m_pNumericalSchemeCB", "RK3"));
    const QStringList lines = ExportSolverLines("case");
    EXPECT_TRUE(lines.contains("-solve equationset laminar")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("-solve scheme rk3")) << lines.join('\n').toStdString();

    // Each undo takes back one choice: the scheme, the method, the equation set.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Chosen("m_pNumericalSchemeCB"), "EXP");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Chosen("m_pMethodCB"), "Implicit");
    // The scheme returns together with the method in this one undo, since choosing Explicit had
    // changed both.
    EXPECT_EQ(Chosen("m_pNumericalSchemeCB"), implicitScheme);
    EXPECT_EQ(Chosen("m_pEquationSetCB"), "Laminar");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Chosen("m_pEquationSetCB"), "Turbulent");
    EXPECT_EQ(Chosen("m_pMethodCB"), "Implicit");
    EXPECT_EQ(Chosen("m_pNumericalSchemeCB"), implicitScheme);
    // Restoring the caption is not enough: the turbulence model must also be open to choice again
    // under Turbulent.
    EXPECT_TRUE(m_pDock->findChild<QWidget *>("m_pTurbModelCB")->isEnabled());
    EXPECT_TRUE(ExportSolverLines("after").contains("-solve equationset turbulent"));
}
} // namespace
