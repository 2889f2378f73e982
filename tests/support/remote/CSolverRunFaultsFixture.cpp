#include "support/remote/CSolverRunFaultsFixture.h"

#include "core/simulation/ISimulation.h"
#include "gui/docks/CTerminalDockWidget.h"
#include "gui/mainwindow/CMainWindow.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/remote/SolverProcessTree.h"

#include <QAction>
#include <QDir>
#include <QPlainTextEdit>

void CSolverRunFaultsFixture::SetUp()
{
    CModuleWindowFixture::SetUp();
    m_WorkingFolder = QDir::currentPath();
    m_Run = m_Dir.MakeFolder("run");
}

void CSolverRunFaultsFixture::TearDown()
{
    QDir::setCurrent(m_WorkingFolder);
    CModuleWindowFixture::TearDown();
}

QString CSolverRunFaultsFixture::Terminal() const
{
    return m_Window->findChild<CTerminalDockWidget *>()->m_pTextBox->toPlainText();
}

void CSolverRunFaultsFixture::ExpectRunDiesAndIsAnalysed(const SSolverRunFault &fault)
{
    WriteSolverOutput(fault.halfLine);
    CScriptedPromptService prompts;
    ISimulation *setup = StartRun(prompts, QStringList{"fill:" + m_Dir.Path("written")} + fault.steps);
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !setup->HasProcess(); }));

    EXPECT_FALSE(ShownMenuAction("Stop Run")->isEnabled());
    ASSERT_TRUE(WaitUntil([&] { return Terminal().endsWith(fault.exit); })) << Terminal().toStdString();
    const QStringList lines = Terminal().split('\n');
    EXPECT_EQ(lines.first(), "step 1");
    if (fault.halfLine) {
        EXPECT_TRUE(lines.contains(SolverRunFaultHalfLine())) << Terminal().toStdString();
    }

    ISimulation *analysed = AnalyzeRun(prompts);
    ASSERT_NE(analysed, nullptr) << prompts.Titles().join(", ").toStdString();
    ASSERT_NE(analysed, setup);
    EXPECT_FALSE(prompts.Titles().contains("Analyze Error")) << prompts.Titles().join(", ").toStdString();
    ExpectWhatWasWritten(*analysed);
}

void CSolverRunFaultsFixture::ExpectKillEndsTheProcessTree()
{
    CScriptedPromptService prompts;
    ISimulation *setup =
        StartRun(prompts, {"child:child.pid", "pid:solver.pid", "out:step 1\\n", "wait:" + m_Dir.Path("never")});
    ASSERT_NE(setup, nullptr);
    qint64 child = -1;
    qint64 solver = -1;
    ASSERT_TRUE(WaitUntil([&] {
        child = SolverProcessTree::ReadPid(m_Run + "/child.pid");
        solver = SolverProcessTree::ReadPid(m_Run + "/solver.pid");
        return child != -1 && solver != -1 && Terminal().contains("step 1");
    })) << Terminal().toStdString();

    QAction *stop = ShownMenuAction("Stop Run");
    ASSERT_TRUE(stop->isEnabled());
    prompts.Answer(0);
    stop->trigger();
    EXPECT_EQ(prompts.Prompts().last().options.value(0), "Kill Run (without saving data)");
    ASSERT_TRUE(WaitUntil([&] { return !setup->HasProcess(); }));
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_TRUE(WaitUntil([&] { return SolverProcessTree::IsGone(solver); }));
    EXPECT_TRUE(WaitUntil([&] { return SolverProcessTree::IsGone(child); }));
    EXPECT_TRUE(Terminal().endsWith("Solver ended by signal 9 (Killed)")) << Terminal().toStdString();
    SolverProcessTree::EndLeftover(child);
    SolverProcessTree::EndLeftover(solver);
}
