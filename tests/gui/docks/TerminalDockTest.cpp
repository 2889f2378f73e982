// The terminal dock of the main window follows the buffered solver output of
// the active simulation.
#include "gui/docks/CTerminalDockWidget.h"
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/runs/CProcessOutputLines.h"
#include "core/simulation/CSimulationManager.h"

#include "support/core/CTestModule.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CTemporarySettings.h"

#include <QPlainTextEdit>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Compares the terminal dock's text with the lines that the simulation manager buffers for each
// simulation. Append() writes to the manager and not to the dock, so new lines must reach the text
// box through the dock's own updates. ShowSimulation() or SetViewAndSimulation() chooses the
// simulation and loads what is already buffered. After that, lines for the shown simulation appear
// at once, while those for another one wait until it is chosen.
class TerminalDockTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    void SetUp() override
    {
        m_pTerminal = qobject_cast<CTerminalDockWidget *>(m_Window->GetCommonDock(CommonDock_e::Terminal));
        ASSERT_NE(m_pTerminal, nullptr);
    }
    void TearDown() override
    {
        // The window and its dock go first, while the simulations they show still exist.
        m_Window.reset();
        ResetSimulationManager();
    }

    static void Append(qint64 simulationId, const QString &line)
    {
        CSimulationManager::Instance()->AppendProcessOutputLine(simulationId, line);
    }
    QString Text() const { return m_pTerminal->m_pTextBox->toPlainText(); }

    // Has to stay above the window: members are constructed in order, and the window should start
    // with the temporary settings.
    CTemporarySettings m_Settings;
    std::unique_ptr<CMainWindow> m_Window = std::make_unique<CMainWindow>();
    CTerminalDockWidget *m_pTerminal = nullptr;
};
} // namespace

TEST_F(TerminalDockTest, OpensOnlyWithAnActiveSimulationAndAtTheBottom)
{
    EXPECT_EQ(m_Window->dockWidgetArea(m_pTerminal), Qt::BottomDockWidgetArea);
    // No simulation is active yet, so the command must not open the terminal.
    m_Window->SlotTerminalRun();
    EXPECT_TRUE(m_pTerminal->isHidden());

    const qint64 simulationId = OpenTestSimulation(CMainWindow::kFirstViewId);
    // Written before the terminal opens, so "first" can appear later only by loading the buffer.
    Append(simulationId, "first");
    CSimulationManager::Instance()->SetActiveSimulation(CMainWindow::kFirstViewId, simulationId);
    m_Window->SlotActiveSimulationChanged();
    m_Window->SlotTerminalRun();
    EXPECT_FALSE(m_pTerminal->isHidden());
    EXPECT_EQ(Text(), "first");

    // A data dock that opens closes the others, not the terminal.
    emit m_Window->GetCommonDock(CommonDock_e::Mirror)->SignalCloseExcept(nullptr);
    // Even a direct Close() leaves the terminal open, as does the signal before it.
    m_pTerminal->Close();
    EXPECT_FALSE(m_pTerminal->isHidden());
}

TEST_F(TerminalDockTest, ANewRunEmptiesItAndShowsTheRunFromItsFirstLine)
{
    const qint64 simulationId = OpenTestSimulation(CMainWindow::kFirstViewId);
    // The solver's lines show as they are, markup and entities too.
    for (const char *line : {"a", "<b>b</b>", "c &amp; <img src=/dev/zero>"})
        Append(simulationId, line);
    m_pTerminal->ShowSimulation(simulationId);
    // Had the box read the lines as HTML, the tags would be missing from the plain text and the
    // entity would be a bare ampersand.
    EXPECT_EQ(Text(), "a\n<b>b</b>\nc &amp; <img src=/dev/zero>");

    // Clearing the buffer has to empty the box without another call to ShowSimulation().
    CSimulationManager::Instance()->ClearProcessOutput(simulationId);
    EXPECT_EQ(Text(), "");
    Append(simulationId, "new");
    EXPECT_EQ(Text(), "new");
}

TEST_F(TerminalDockTest, OthersOutputChangesNothingAndSwitchingReloads)
{
    const qint64 shown = OpenTestSimulation(CMainWindow::kFirstViewId);
    const qint64 other = OpenTestSimulation(CMainWindow::kFirstViewId);
    Append(shown, "mine");
    m_pTerminal->ShowSimulation(shown);
    // Both simulations are open in the same view, so the lines have to be told apart by simulation
    // id and not by view.
    Append(other, "theirs 1");
    Append(other, "theirs 2");
    EXPECT_EQ(Text(), "mine");

    m_pTerminal->SetViewAndSimulation(CMainWindow::kFirstViewId, other);
    EXPECT_EQ(Text(), "theirs 1\ntheirs 2");
    // The same simulation again leaves the text as it is.
    m_pTerminal->m_pTextBox->appendPlainText("marker");
    // The marker exists in the text box but not in the buffer, so a reload would erase it. A new
    // view with the same simulation must therefore not reload.
    m_pTerminal->SetViewAndSimulation(CMainWindow::kFirstViewId + 1, other);
    EXPECT_TRUE(Text().endsWith("marker"));
    // No simulation means an empty box, not the last text left standing.
    m_pTerminal->SetViewAndSimulation(CMainWindow::kFirstViewId, -1);
    EXPECT_EQ(Text(), "");
}

TEST_F(TerminalDockTest, LinesPastTheBuffersBudgetStillAppear)
{
    const qint64 simulationId = OpenTestSimulation(CMainWindow::kFirstViewId);
    // Fills the buffer exactly to its limit with the lines "0", "1" and so on, without dropping
    // any yet.
    for (qint64 i = 0; i < CProcessOutputLines::kDefaultMaxLines; ++i)
        Append(simulationId, QString::number(i));
    m_pTerminal->ShowSimulation(simulationId);
    QPlainTextEdit *box = m_pTerminal->m_pTextBox;
    EXPECT_EQ(box->blockCount(), int(CProcessOutputLines::kDefaultMaxLines));

    // The buffer is full: each new line drops its oldest one.
    Append(simulationId, "next");
    // The buffer's line count no longer grows here, so a dock that looked for new lines by that
    // count alone would miss both.
    Append(simulationId, "last");
    EXPECT_EQ(box->document()->lastBlock().text(), "last");
    EXPECT_EQ(box->document()->lastBlock().previous().text(), "next");
    EXPECT_EQ(box->blockCount(), int(CProcessOutputLines::kDefaultMaxLines));
    // Two lines came in and two went out, "0" and "1", so the box now starts at "2" and keeps its
    // length.
    EXPECT_EQ(box->document()->firstBlock().text(), "2");
}
