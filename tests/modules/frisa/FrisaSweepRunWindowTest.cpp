// A Frisa run continued from its restart data and a Mach sweep, in the real
// main window as a user makes them: the start dialog's restart menu, the
// instruction dialog and the sweep dialog, each run modally and filled in.
#include "support/gui/CModuleWindowFixture.h"

#include "gui/docks/CTerminalDockWidget.h"
#include "modules/frisa/dialogs/CInstructionDialog.h"
#include "modules/frisa/dialogs/CStartRunDialog.h"
#include "modules/frisa/dialogs/CSweepSimulationDialog.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/remote/StandinSolver.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace
{
QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The lines of a file but the one with the minute it was written.
QList<QByteArray> Lines(const QString &path)
{
    QList<QByteArray> lines;
    for (const QByteArray &line : ReadBytes(path).split('\n')) {
        // Files written on either side of a minute change would differ in this line alone, so it
        // is left out of comparisons.
        if (!line.startsWith("#\t Created on "))
            lines.append(line);
    }
    return lines;
}

class FrisaSweepRunWindowTest : public CModuleWindowFixture
{
protected:
    QString Path(const QString &name) const { return QDir(m_Folder.path()).filePath(name); }

    QStringList TerminalLines() const
    {
        // Without a terminal dock the list is empty, so a wait for a line runs out and fails
        // instead of using a null pointer.
        auto *terminal = dynamic_cast<CTerminalDockWidget *>(m_Window->GetCommonDock(CommonDock_e::Terminal));
        return terminal ? terminal->m_pTextBox->toPlainText().split('\n', Qt::SkipEmptyParts) : QStringList();
    }

    QTemporaryDir m_Folder;
};

TEST_F(FrisaSweepRunWindowTest, ARunContinuesFromItsRestartTakesInstructionsAndASweepWritesItsCases)
{
    ASSERT_TRUE(m_Folder.isValid());
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{Path("case")});
    ShownMenuAction("Save As...")->trigger();
    ASSERT_EQ(simulation->GetFilePath(), Path("case.morva"));
    ASSERT_TRUE(QDir(m_Folder.path()).mkpath("restart"));
    ASSERT_TRUE(WriteBytes(Path("restart/x.load"), "restart data"));
    // The doubled backslash leaves the two characters \n in the text of the first step; the single
    // one after it ends the line.
    ASSERT_TRUE(WriteBytes(Path("standin_steps"), "out:iteration 41\\n\nstop:frisa.ins\n"));

    // Start Run...: the stand-in as the solver, Start, "Continue Simulation".
    prompts.Answer(0);
    // The reply 0 queued above picks the first option, "Continue Simulation", once Start brings up
    // the menu.
    TModalDialogDriver<CStartRunDialog> start([](CStartRunDialog *dialog) {
        dialog->findChild<QLineEdit *>("m_pSolverPathE")->setText(StandinSolver::Script());
        dialog->findChild<QPushButton *>("m_pStartB")->click();
    });
    ShownMenuAction("Start Run...")->trigger();
    ASSERT_TRUE(start.Driven());
    EXPECT_EQ(prompts.Prompts().last().kind, "menu");
    EXPECT_EQ(prompts.Prompts().last().options, (QStringList{"Continue Simulation", "Restart Simulation"}));
    // The solver is a separate process, so its argument file is read only after its output shows
    // that it is running.
    ASSERT_TRUE(WaitUntil([this] { return TerminalLines().contains("iteration 41"); }))
        << TerminalLines().join('|').toStdString();
    const QList<QByteArray> arguments = ReadBytes(Path("standin_args")).split('\n');
    EXPECT_TRUE(arguments.contains("load")) << ReadBytes(Path("standin_args")).toStdString();
    EXPECT_EQ(arguments.mid(1, 5), (QList<QByteArray>{"-f", "input_file", "-sim", "load", "./restart/"}));

    // Run Instructions...: CFL 1e-3 and the Plot3D results.
    TModalDialogDriver<CInstructionDialog> instruct([](CInstructionDialog *dialog) {
        dialog->findChild<QCheckBox *>("m_pCFLCB")->click();
        dialog->findChild<QLineEdit *>("m_pCFLE")->setText("1e-3");
        dialog->findChild<QCheckBox *>("m_pP3DCB")->click();
        dialog->findChild<QPushButton *>("m_pOKB")->click();
    });
    ShownMenuAction("Run Instructions...")->trigger();
    ASSERT_TRUE(instruct.Driven());
    EXPECT_EQ(ReadBytes(Path("frisa.ins")), "cfl 1e-3\np3d\n");

    // Create Sweep Simulations...: Mach 0.5 to 0.9 in 3 cases.
    ASSERT_TRUE(QDir(m_Folder.path()).mkpath("sweep"));
    // Taken before the sweep, to show afterwards that making the cases left the open simulation as
    // it was.
    const QByteArray saved = simulation->GetSavedData();
    prompts.Answer(QStringList{Path("sweep")});
    TModalDialogDriver<CSweepSimulationDialog> sweep([](CSweepSimulationDialog *dialog) {
        auto *parameter = dialog->findChild<QComboBox *>("m_pParameterCB");
        parameter->setCurrentIndex(parameter->findText("Mach"));
        dialog->findChild<QLineEdit *>("m_pMinimumE")->setText("0.5");
        dialog->findChild<QLineEdit *>("m_pMaximumE")->setText("0.9");
        dialog->findChild<QSpinBox *>("m_pValuesE")->setValue(3);
        dialog->findChild<QPushButton *>("m_pCreateB_2")->click();
    });
    ShownMenuAction("Create Sweep Simulations...")->trigger();
    ASSERT_TRUE(sweep.Driven());
    EXPECT_EQ(prompts.Prompts().last().title, "Select Base Directory");
    // The cases' input files are the first case's but for the Mach line.
    const QList<QByteArray> first = Lines(Path("sweep/case1/input_file"));
    // Must stop the test on failure: indexOf below would give -1, and replace needs a valid index.
    ASSERT_TRUE(first.contains("-solve mach 0.5")) << ReadBytes(Path("sweep/case1/input_file")).toStdString();
    // Three values from 0.5 to 0.9 include both ends, so the step is 0.4 / 2 = 0.2 and the middle
    // one is 0.7.
    const char *const machs[] = {"-solve mach 0.5", "-solve mach 0.7", "-solve mach 0.9"};
    for (int k = 0; k < 3; ++k) {
        QList<QByteArray> expected = first;
        // For k = 0 the line is replaced by itself; for k = 2 it becomes Mach 0.9 and is expected
        // in case3.
        expected.replace(first.indexOf("-solve mach 0.5"), machs[k]);
        EXPECT_EQ(Lines(Path(QStringLiteral("sweep/case%1/input_file").arg(k + 1))), expected) << k;
        EXPECT_TRUE(QFileInfo(Path(QStringLiteral("sweep/case%1/simulation.morva").arg(k + 1))).isFile());
    }
    EXPECT_EQ(simulation->GetFilePath(), Path("case.morva"));
    EXPECT_EQ(simulation->GetSavedData(), saved);
    // 0.4 lies outside the swept range, so none of the sweep's Mach numbers has stayed behind in
    // the open simulation.
    EXPECT_EQ(simulation->GetSolver().GetDouble("Flow.Mach", 0.4), 0.4);

    // Stop Run (save restart) ends the run.
    prompts.Answer(1);
    ShownMenuAction("Stop Run")->trigger();
    // The file holds the stop alone, with none of the cfl and p3d lines written before.
    EXPECT_EQ(ReadBytes(Path("frisa.ins")), "stop\n");
    // The process ends in its own time after the instruction is written, so its end is awaited.
    ASSERT_TRUE(WaitUntil([simulation] { return !simulation->HasProcess(); }));
}
} // namespace
