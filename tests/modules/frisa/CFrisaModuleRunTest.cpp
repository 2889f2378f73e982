// A Frisa run through the module's run commands: the run directory, the
// solver's command line (the stand-in solver records it), the instruction
// file and the actions that follow the run.
#include "support/modules/frisa/CFrisaRunFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/runs/ISolverProcess.h"
#include "modules/frisa/dialogs/CInstructionDialog.h"
#include "modules/frisa/dialogs/CStartRunDialog.h"
#include "support/WaitUntil.h"
#include "support/core/ManagerReset.h"
#include "support/remote/StandinSolver.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>

namespace
{
// A file that cannot be opened gives a null QString, which compares equal to an empty one. A
// missing file and an empty file therefore look the same here, and tests that care add an exists
// check.
QString ReadText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

// WriteOnly creates the file or empties an existing one. The byte count is compared so that a
// short write counts as a failure. Empty text writes 0 of 0 bytes and succeeds, which is how the
// empty release files are made.
bool WriteText(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toLocal8Bit()) == text.toLocal8Bit().size();
}

// QIcon has no equality operator, so both icons are rendered at 16 by 16 and compared pixel by
// pixel.
bool SameImage(const QIcon &icon, const QString &path)
{
    return icon.pixmap(16, 16).toImage() == QIcon(path).pixmap(16, 16).toImage();
}

// Installs the opener of a dialog class for the lifetime of the guard.
template <class Dialog> class COpenerGuard
{
public:
    // SetOpener returns the opener that was installed before. It is kept so that the destructor
    // can put it back, even when an ASSERT leaves the test early.
    explicit COpenerGuard(typename Dialog::Opener opener) : m_Before(Dialog::SetOpener(std::move(opener))) {}
    ~COpenerGuard() { Dialog::SetOpener(m_Before); }
    // A copy would restore the same opener a second time when it is destroyed, possibly over one
    // installed since then.
    COpenerGuard(const COpenerGuard &) = delete;
    COpenerGuard &operator=(const COpenerGuard &) = delete;

private:
    typename Dialog::Opener m_Before;
};

class CFrisaModuleRunTest : public CFrisaRunFixture
{
protected:
    // A saved set-up in the folder whose solver is the stand-in, which
    // takes the steps; null on failure.
    CFrisaSimulation *SavedSetUp(const QStringList &steps)
    {
        CFrisaSimulation *simulation = NewSimulation();
        if (!simulation)
            return nullptr;
        // The solver path is set before the save below, so the saved case already carries it.
        simulation->SetString("Run.SolverPath", StandinSolver::Script(), QString());
        // One step per line with a closing newline; an empty list leaves a file with a single
        // newline. EXPECT is used because the ASSERT macros cannot return from a function that has
        // a return value.
        EXPECT_TRUE(WriteText(Path("standin_steps"), steps.join('\n') + '\n'));
        EXPECT_TRUE(m_Module.SaveSimulation(Path("case.morva"), simulation->GetSimulationId()));
        return simulation;
    }

    // A run counts as over once the simulation no longer holds a process. Tests poll this through
    // WaitUntil.
    static bool Ended(const CFrisaSimulation &simulation) { return !simulation.HasProcess(); }

    // Looks at the direct entries of each menu and not into submenus, which is enough for the run
    // commands. Returns null when no text matches, and callers use the result unchecked.
    QAction *RunAction(const QString &text) const
    {
        for (QMenu *menu : m_Module.GetMenus()) {
            for (QAction *action : menu->actions()) {
                if (action->text() == text)
                    return action;
            }
        }
        return nullptr;
    }

    QStringList Output(qint64 simulationId) const
    {
        return CSimulationManager::Instance()->GetProcessOutput(simulationId);
    }
};

TEST_F(CFrisaModuleRunTest, TheSolverStartsInTheRunDirectoryWithItsCommandLine)
{
    // A continued run differs in two ways: "-sim load ./restart/" goes in before "-parallel", and
    // the output of the earlier run is kept. The closing 2 and 8 are the board count and the cores
    // per board set in the loop.
    const struct {
        bool continueRun;
        QStringList arguments;
        QStringList outputAtStart;
    } cases[] = {
        {false, {"-f", "input_file", "-parallel", "2", "8"}, {}},
        {true, {"-f", "input_file", "-sim", "load", "./restart/", "-parallel", "2", "8"}, {"earlier run"}},
    };
    for (const auto &c : cases) {
        // The doubled backslash puts the two characters \n into the step, because a real line
        // break would split it into two steps.
        CFrisaSimulation *simulation = SavedSetUp({"out:solver line\\n"});
        ASSERT_NE(simulation, nullptr);
        const qint64 id = simulation->GetSimulationId();
        simulation->SetBoardCount(2);
        simulation->SetCorePerBoardCount(8);
        simulation->SetContinueRun(c.continueRun);
        // The cases share one folder. Without this, a solver that never ran could pass on the
        // arguments recorded by the case before.
        QFile::remove(Path("standin_args"));
        // Seeds a line before the start: a fresh run must drop it and a continued run must keep
        // it.
        CSimulationManager::Instance()->AppendProcessOutputLine(id, "earlier run");

        ASSERT_TRUE(simulation->StartSolver()) << c.continueRun;
        EXPECT_EQ(Output(id), c.outputAtStart);
        // Both conditions are awaited, so the checks below do not depend on whether the last
        // output or the end of the process is noticed first.
        ASSERT_TRUE(WaitUntil([&] { return Ended(*simulation) && Output(id).contains("solver line"); }));
        // The record starts with the working directory, followed by one argument per line. The
        // first case reads: folder, -f, input_file, -parallel, 2, 8.
        EXPECT_EQ(ReadText(Path("standin_args")), (QStringList{m_Folder.path()} + c.arguments).join('\n') + '\n');
        EXPECT_EQ(Output(id), c.outputAtStart + QStringList({"solver line", "Solver ended with exit code 0"}));
        for (const char *name : {"restart", "backup"})
            EXPECT_TRUE(QFileInfo(Path(name)).isDir()) << name;
        EXPECT_TRUE(ReadText(Path("input_file")).startsWith('#'));
        EXPECT_EQ(simulation->GetProcess()->GetServerId(), -1);
        EXPECT_EQ(simulation->GetProcess()->GetWorkingDirectory(), m_Folder.path());
        // The next case makes its own simulation, so the one from this case is cleared away and
        // its pointer must not be used after this.
        ResetSimulationManager();
    }
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
}

TEST_F(CFrisaModuleRunTest, ASolverThatCannotRunIsNamedAndNothingIsPrepared)
{
    QDir().mkpath(Path("my solvers"));
    ASSERT_TRUE(QFile::copy(StandinSolver::Script(), Path("my solvers/frisa")));
    const struct {
        QString solver;
        QString text;
    } cases[] = {
        {Path("my solvers/frisa"), "The entered FRISA solver path should not contain any spaces"},
        {Path("none/frisa"), QStringLiteral("The FRISA solver %1 does not exist").arg(Path("none/frisa"))},
        {QString(), "Please enter the FRISA solver path"},
    };
    for (const auto &c : cases) {
        CFrisaSimulation *simulation = SavedSetUp({});
        ASSERT_NE(simulation, nullptr);
        simulation->SetString("Run.SolverPath", c.solver, QString());
        // Created after the set-up is saved and anew for each case, so the count of one covers
        // just the prompts raised by this StartSolver call.
        CScriptedPromptService prompts;
        EXPECT_FALSE(simulation->StartSolver());
        ASSERT_EQ(prompts.Prompts().size(), 1);
        EXPECT_EQ(prompts.Prompts().first().title, "Invalid Path");
        EXPECT_EQ(prompts.Prompts().first().text, c.text);
        // Neither the restart folder nor the input file exists, which shows that the path is
        // checked before the run directory is touched.
        EXPECT_FALSE(QFileInfo::exists(Path("restart")));
        EXPECT_FALSE(QFileInfo::exists(Path("input_file")));
    }
}

TEST_F(CFrisaModuleRunTest, ARunDirectoryThatCannotBePreparedIsNamedAndNothingStarts)
{
    // Each obstacle has the wrong type for its name: a plain file called restart blocks the making
    // of the folder, and a folder called input_file cannot be opened for writing.
    const struct {
        QString inTheWay; // a file, or a folder for the input file
        QString text;
    } cases[] = {
        {"restart", "Failed to create the folder " + Path("restart")},
        {"input_file", "Failed to open input file " + Path("input_file") + " for writing"},
    };
    for (const auto &c : cases) {
        CFrisaSimulation *simulation = SavedSetUp({});
        ASSERT_NE(simulation, nullptr);
        if (c.inTheWay == "input_file")
            ASSERT_TRUE(QDir().mkpath(Path(c.inTheWay)));
        else
            ASSERT_TRUE(WriteText(Path(c.inTheWay), "a file in the way"));
        CScriptedPromptService prompts;
        EXPECT_FALSE(simulation->StartSolver());
        ASSERT_EQ(prompts.Prompts().size(), 1) << c.inTheWay.toStdString();
        EXPECT_EQ(prompts.Prompts().first().text, c.text);
        EXPECT_FALSE(simulation->HasProcess());
        EXPECT_FALSE(QFileInfo::exists(Path("standin_args")));
        // One of these two calls does the work: the first removes the plain file, the second the
        // folder. Clearing it lets the next case fail for its own reason.
        QFile::remove(Path(c.inTheWay));
        QDir(Path(c.inTheWay)).removeRecursively();
    }
}

TEST_F(CFrisaModuleRunTest, StartRunAsksForASavedSimulationThenTheDialogAndFollowsTheRunInTheTerminal)
{
    CFrisaSimulation *unsaved = NewSimulation();
    ASSERT_NE(unsaved, nullptr);
    int opened = 0;
    // Takes the place of showing the dialog: it counts the call, enters 3 boards and 4 cores, and
    // accepts. The counter shows whether the command got as far as the dialog.
    COpenerGuard<CStartRunDialog> guard([&opened](CStartRunDialog &dialog) {
        ++opened;
        dialog.m_pBoardCountE->setValue(3);
        dialog.m_pCoresPerBoardE->setValue(4);
        dialog.accept();
        return dialog.result() == QDialog::Accepted;
    });
    RunAction("Start Run...")->trigger();
    EXPECT_EQ(m_Prompts.Titles(), QStringList{"Simulation Not Saved"});
    EXPECT_EQ(m_Prompts.Prompts().value(0).text, "Please save the simulation before starting a run");
    EXPECT_EQ(opened, 0);

    // The wait step holds the solver until the file release appears, so the checks on the running
    // state cannot race with the end of the run.
    CFrisaSimulation *simulation = SavedSetUp({"wait:" + Path("release")});
    ASSERT_NE(simulation, nullptr);
    RunAction("Start Run...")->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(m_Window.m_Calls.contains("SlotTerminalRun"));
    EXPECT_EQ(simulation->GetBoardCount(), 3);
    EXPECT_EQ(simulation->GetCorePerBoardCount(), 4);
    ASSERT_TRUE(simulation->HasProcess());
    EXPECT_TRUE(SameImage(RunAction("Start Run...")->icon(), ":/Icons/running.png"));
    EXPECT_TRUE(RunAction("Stop Run")->isEnabled());
    EXPECT_TRUE(RunAction("Run Instructions...")->isEnabled());

    // A second start while it runs changes nothing.
    QFile::remove(Path("input_file"));
    // The input file was removed just before, so a start that prepared the directory again would
    // be noticed by the file coming back. The call still returns true, since a run is under way.
    EXPECT_TRUE(simulation->StartSolver());
    EXPECT_FALSE(QFileInfo::exists(Path("input_file")));

    ASSERT_TRUE(WriteText(Path("release"), ""));
    ASSERT_TRUE(WaitUntil([&] { return Ended(*simulation); }));
    EXPECT_TRUE(SameImage(RunAction("Start Run...")->icon(), ":/Icons/start.ico"));
    EXPECT_FALSE(RunAction("Stop Run")->isEnabled());
    EXPECT_FALSE(RunAction("Run Instructions...")->isEnabled());
}

TEST_F(CFrisaModuleRunTest, TheInstructionDialogsLinesAreTheInstructionFileAndARefusedOneWritesNothing)
{
    CFrisaSimulation *simulation = SavedSetUp({"wait:" + Path("release")});
    ASSERT_NE(simulation, nullptr);
    // The instruction command is enabled only during a run, so the solver is started first and
    // held by its wait step through all the cases.
    ASSERT_TRUE(simulation->StartSolver());
    const struct {
        std::function<void(CInstructionDialog &)> fill;
        QString file; // empty: none written
        QStringList titles;
    } cases[] = {
        {[](CInstructionDialog &dialog) {
             dialog.m_pIterationsCB->setChecked(true);
             dialog.m_pIterationsE->setValue(500);
             dialog.m_pP3DCB->setChecked(true);
         },
         "iters 500\np3d\n",
         {}},
        {[](CInstructionDialog &dialog) {
             // The boxes are ticked in the order CFL, steps, time step, yet the file lists cfl,
             // dt, steps: the order of the lines does not follow the order of entry. The numbers
             // are written as typed, so "2.50" keeps its zero.
             dialog.m_pCFLCB->setChecked(true);
             dialog.m_pCFLE->setText("2.50");
             dialog.m_pStepsCB->setChecked(true);
             dialog.m_pStepsE->setValue(7);
             dialog.m_pTimeStepCB->setChecked(true);
             dialog.m_pTimeStepE->setText("1e-3");
         },
         "cfl 2.50\ndt 1e-3\nsteps 7\n",
         {}},
        {[](CInstructionDialog &dialog) {
             dialog.m_pCFLCB->setChecked(true);
             dialog.m_pCFLE->setText("-1");
         },
         QString(),
         {"Invalid Data"}},
        {[](CInstructionDialog &dialog) {
             // Text that is no number is refused like the negative CFL above and the zero time
             // step below.
             dialog.m_pTurbCFLCB->setChecked(true);
             dialog.m_pTurbCFLE->setText("fast");
         },
         QString(),
         {"Invalid Data"}},
        {[](CInstructionDialog &dialog) {
             dialog.m_pTimeStepCB->setChecked(true);
             dialog.m_pTimeStepE->setText("0");
         },
         QString(),
         {"Invalid Data"}},
        // Nothing checked: no file.
        {[](CInstructionDialog &) {}, QString(), {}},
    };
    for (const auto &c : cases) {
        // The file left by the case before must go, or a case that writes nothing would find it.
        QFile::remove(Path("frisa.ins"));
        CScriptedPromptService prompts;
        COpenerGuard<CInstructionDialog> guard([&c](CInstructionDialog &dialog) {
            c.fill(dialog);
            dialog.accept();
            // The dialog's own result is passed on instead of a fixed true, so an accept() that
            // does not go through is reported as not accepted.
            return dialog.result() == QDialog::Accepted;
        });
        RunAction("Run Instructions...")->trigger();
        EXPECT_EQ(ReadText(Path("frisa.ins")), c.file);
        // ReadText gives an empty string for a missing file and for an empty one, so this check is
        // what proves that no file was written.
        EXPECT_EQ(QFileInfo::exists(Path("frisa.ins")), !c.file.isEmpty());
        EXPECT_EQ(prompts.Titles(), c.titles);
    }
    // Lets the held solver finish, so that no process is left running when the fixture is taken
    // down.
    ASSERT_TRUE(WriteText(Path("release"), ""));
    ASSERT_TRUE(WaitUntil([&] { return Ended(*simulation); }));
}

TEST_F(CFrisaModuleRunTest, StopRunSavesTheRestartThroughTheInstructionFileOrKillsTheRun)
{
    // The choice is the position in the option list checked below: 0 kills the run, 1 stops it
    // with a restart.
    const struct {
        QVariant choice;
        bool saved;
        QString file;
    } cases[] = {
        {1, true, "stop\n"},
        {0, false, QString()},
    };
    for (const auto &c : cases) {
        CFrisaSimulation *simulation = SavedSetUp({"out:running\\n", "stop:frisa.ins"});
        ASSERT_NE(simulation, nullptr);
        const qint64 id = simulation->GetSimulationId();
        // An older instruction file lies in the folder. Stopping must replace it, so it reads
        // "stop" and no longer "iters 9", while killing must leave it untouched.
        ASSERT_TRUE(WriteText(Path("frisa.ins"), "iters 9\n"));
        ASSERT_TRUE(simulation->StartSolver());
        // Waits for the first output, so that the command meets a solver that is already at work.
        ASSERT_TRUE(WaitUntil([&] { return Output(id).contains("running"); }));
        CScriptedPromptService prompts;
        // The answer is queued before the trigger because the menu prompt is answered while the
        // command runs.
        prompts.Answer(c.choice);
        RunAction("Stop Run")->trigger();
        ASSERT_EQ(prompts.Kinds(), QStringList{"menu"});
        EXPECT_EQ(prompts.Prompts().first().options,
                  (QStringList{"Kill Run (without saving data)", "Stop Run (save restart)"}));
        ASSERT_TRUE(WaitUntil([&] { return Ended(*simulation); }));
        EXPECT_EQ(Output(id).contains("saved data"), c.saved);
        EXPECT_EQ(ReadText(Path("frisa.ins")), c.file.isEmpty() ? QString("iters 9\n") : c.file);
        ResetSimulationManager();
    }
}
} // namespace
