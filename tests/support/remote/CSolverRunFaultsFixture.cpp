/*
 * Brings a module's solver run to an abrupt end in the real window and checks what remains. The
 * module's overrides start the run, write the solver's output and analyse the folder, while the
 * code here waits for the process, the terminal text and the process ids, which change
 * independently of each other. The process tree tests share one start and one final check, and
 * that check also ends any process left over.
 */
#include "support/remote/CSolverRunFaultsFixture.h"

#include "core/simulation/ISimulation.h"
#include "gui/docks/CTerminalDockWidget.h"
#include "gui/mainwindow/CMainWindow.h"
#include "gui/widgets/CTabWidget.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/remote/SolverProcessTree.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QPlainTextEdit>

void CSolverRunFaultsFixture::SetUp()
{
    CModuleWindowFixture::SetUp();
    m_Run = m_Dir.MakeFolder("run");
}

QString CSolverRunFaultsFixture::Terminal() const
{
    return m_Window->findChild<CTerminalDockWidget *>()->m_pTextBox->toPlainText();
}

void CSolverRunFaultsFixture::ExpectRunDiesAndIsAnalysed(const SSolverRunFault &fault)
{
    // The output has to be in place before the run starts, because the first step names its
    // folder.
    WriteSolverOutput(fault.halfLine);
    CScriptedPromptService prompts;
    ISimulation *setup = StartRun(prompts, QStringList{"fill:" + m_Dir.Path("written")} + fault.steps);
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !setup->HasProcess(); }));

    EXPECT_FALSE(ShownMenuAction("Stop Run")->isEnabled());
    // That the process is gone does not prove that its exit text is shown yet, so the text is
    // awaited separately.
    ASSERT_TRUE(WaitUntil([&] { return Terminal().endsWith(fault.exit); })) << Terminal().toStdString();
    const QStringList lines = Terminal().split('\n');
    EXPECT_EQ(lines.first(), "step 1");
    if (fault.halfLine) {
        EXPECT_TRUE(lines.contains(SolverRunFaultHalfLine())) << Terminal().toStdString();
    }

    ISimulation *analysed = AnalyzeRun(prompts);
    ASSERT_NE(analysed, nullptr) << prompts.Titles().join(", ").toStdString();
    // The set-up that ran must not be handed back, or the checks below would look at it instead of
    // at what the analysis read.
    ASSERT_NE(analysed, setup);
    EXPECT_FALSE(prompts.Titles().contains("Analyze Error")) << prompts.Titles().join(", ").toStdString();
    ExpectWhatWasWritten(*analysed);
}

void CSolverRunFaultsFixture::StartProcessTree(CScriptedPromptService &prompts, SProcessTree &tree)
{
    // The last step waits for a path that nothing here creates, which keeps the solver alive until
    // the test ends it.
    tree.setup =
        StartRun(prompts, {"child:child.pid", "pid:solver.pid", "out:step 1\\n", "wait:" + m_Dir.Path("never")});
    ASSERT_NE(tree.setup, nullptr);
    // Both ids are read again at each poll, and -1 counts as not written yet. They go straight
    // into the caller's tree, so after a timeout an id that was found can still be used to clean
    // up.
    ASSERT_TRUE(WaitUntil([&] {
        tree.child = SolverProcessTree::ReadPid(m_Run + "/child.pid");
        tree.solver = SolverProcessTree::ReadPid(m_Run + "/solver.pid");
        return tree.child != -1 && tree.solver != -1 && Terminal().contains("step 1");
    })) << Terminal().toStdString();
}

void CSolverRunFaultsFixture::ExpectProcessTreeGone(const SProcessTree &tree)
{
    // These are expectations, not assertions, so that a failure still reaches the clean-up below
    // and no process outlives the test.
    EXPECT_TRUE(WaitUntil([&] { return SolverProcessTree::IsGone(tree.solver); }));
    EXPECT_TRUE(WaitUntil([&] { return SolverProcessTree::IsGone(tree.child); }));
    SolverProcessTree::EndLeftover(tree.child);
    SolverProcessTree::EndLeftover(tree.solver);
}

void CSolverRunFaultsFixture::ExpectKillEndsTheProcessTree()
{
    CScriptedPromptService prompts;
    SProcessTree tree;
    StartProcessTree(prompts, tree);
    // A failed assertion in StartProcessTree leaves only that function, so it has to be checked
    // for here; what did start is still ended.
    if (HasFatalFailure())
        return ExpectProcessTreeGone(tree);
    QAction *stop = ShownMenuAction("Stop Run");
    ASSERT_TRUE(stop->isEnabled());
    // The answer is queued first because the box opens while the action is being triggered. Index
    // 0 is the option whose text is checked below.
    prompts.Answer(0);
    stop->trigger();
    EXPECT_EQ(prompts.Prompts().last().options.value(0), "Kill Run (without saving data)");
    EXPECT_TRUE(WaitUntil([&] { return !tree.setup->HasProcess(); }));
    EXPECT_FALSE(stop->isEnabled());
    ExpectProcessTreeGone(tree);
    EXPECT_TRUE(Terminal().endsWith("Solver ended by signal 9 (Killed)")) << Terminal().toStdString();
    // A stop the user asked for is no crash.
    EXPECT_FALSE(Terminal().contains("crashed")) << Terminal().toStdString();
}

void CSolverRunFaultsFixture::ExpectClosingEndsTheProcessTree()
{
    CScriptedPromptService prompts;
    SProcessTree tree;
    StartProcessTree(prompts, tree);
    if (HasFatalFailure())
        return ExpectProcessTreeGone(tree);
    auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 1);
    // That the run ends is asked first, then the display file.
    prompts.Answer(int(QMessageBox::Yes));
    prompts.Answer(1);
    // Emitting the signal stands in for a click on the tab's close button; the events handled next
    // let work posted by the close run before the result is checked.
    emit tabs->tabCloseRequested(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(ActiveSimulation(), nullptr) << prompts.Titles().join(", ").toStdString();
    ExpectProcessTreeGone(tree);
}
