// The application's window runs a solver on a server added through the
// server editor, over a real SSH connection to the test's own sshd.
#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/preferences/CPreferences.h"
#include "core/remote/RemoteServerEditor.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/simulation/runs/ISolverProcess.h"
#include "gui/mainwindow/CMainWindow.h"
#include "remote/dialogs/CRemoteComputerDialog.h"

#include "support/ClearApplicationExit.h"
#include "support/WaitUntil.h"
#include "support/core/CTestSolverModule.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CTextTestDir.h"
#include "support/remote/CSshTestFixture.h"
#include "support/remote/StandinSolver.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <signal.h>

namespace
{
class RemoteRunEndToEndTest : public CSshTestFixture
{
protected:
    // The solver module is registered once for the suite, after the base fixture's own setup;
    // TearDownTestSuite undoes the two in reverse order.
    static void SetUpTestSuite()
    {
        CSshTestFixture::SetUpTestSuite();
        RegisterModules(GetModuleRegistry(), {[]() -> IModuleInterface * { return new CTestSolverModule(); }});
    }
    static void TearDownTestSuite()
    {
        UnregisterModules(GetModuleRegistry());
        CSshTestFixture::TearDownTestSuite();
    }
    void TearDown() override
    {
        // The window tells the application to exit when it goes.
        m_Window.reset();
        // The exit request outlives the window, so it is cleared here before another test runs an
        // event loop.
        ClearApplicationExit();
        ResetSimulationManager();
        // The id is still -1 when the test stopped before it added a server; then there is no
        // entry to remove.
        if (m_nServerId != -1)
            CPreferences::Instance().RemoveRemoteServer(m_nServerId);
        CSshTestFixture::TearDown();
    }

    // The action of the module's "Simulation" menu.
    static QAction *Action(IModuleInterface *module, const QString &text)
    {
        // Goes through the menus in order and returns the first action whose text matches exactly,
        // including the dots of "Start Run...". The result is null if there is none, so callers
        // check it before use.
        for (QMenu *menu : module->GetMenus()) {
            for (QAction *action : menu->actions()) {
                if (action->text() == text)
                    return action;
            }
        }
        return nullptr;
    }

    std::unique_ptr<CMainWindow> m_Window;
    CTextTestDir m_Files;
    // Set in the same statement that adds the server, so TearDown removes the entry even if a
    // later assertion ends the test.
    qint64 m_nServerId = -1;
};

// Fills the server editor as a user would once it is open, then presses OK.
void FillServerEditor(const QString &keyFile, qint64 port)
{
    // This runs from a timer inside the dialog's own event loop, when the editor is the active
    // modal widget.
    auto *dialog = qobject_cast<CRemoteComputerDialog *>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // The widgets are looked up by object name, so a renamed widget in the dialog has to be
    // renamed here too. findChild returns null for a name it does not find.
    dialog->findChild<QLineEdit *>("m_pComputerNameE")->setText("loopback");
    dialog->findChild<QLineEdit *>("m_pHostE")->setText(CTestSshServer::Host());
    dialog->findChild<QSpinBox *>("m_pPortE")->setValue(int(port));
    dialog->findChild<QLineEdit *>("m_pUserE")->setText(CTestSshServer::User());
    dialog->findChild<QComboBox *>("m_pConnectionTypeCB")->setCurrentText("Key File");
    dialog->findChild<QLineEdit *>("m_pKeyFileE")->setText(keyFile);
    // The click ends the dialog and lets the waiting EditRemoteServer call return with the entry.
    dialog->findChild<QPushButton *>("m_pOKB")->click();
}
} // namespace

TEST_F(RemoteRunEndToEndTest, ARunOnTheLoopbackServerStreamsItsLinesAndIsKilled)
{
    MORVA_REQUIRE_SSHD();
    // With no host on file the server is unknown, which brings up the "Unknown Host" question when
    // the run starts.
    WriteKnownHosts(QByteArray());
    m_Window = std::make_unique<CMainWindow>();
    m_Window->show();

    // The preferences' server editor adds the server.
    SRemoteServerEdit entry;
    // Has to be queued before EditRemoteServer, which blocks until its dialog closes. The zero
    // timer fires as soon as the dialog's event loop runs.
    QTimer::singleShot(0, [this] { FillServerEditor(Server().UserKeyFile(), Server().Port()); });
    ASSERT_TRUE(EditRemoteServer(m_Window.get(), entry));
    const SRemoteServer &server = entry.server;
    const qint64 serverId = m_nServerId = CPreferences::Instance().AddRemoteServer(
        server.Name, server.Host, server.Port, server.User, server.AuthenticationType, entry.password, server.KeyFile);
    // Shows that the "Key File" text chosen in the dialog arrived in the preferences as the
    // matching authentication type.
    EXPECT_EQ(CPreferences::Instance().GetRemoteServer(serverId).AuthenticationType, RemoteAuthenticationKeyFile);

    auto *module = static_cast<CTestSolverModule *>(FindModuleByName(GetModuleRegistry(), "TestSolver"));
    ASSERT_NE(module, nullptr);
    const QString pidFile = m_Files.Path("pid");
    module->m_RunDirectory = m_Files.Root();
    module->m_RunProgram = StandinSolver::Program();
    module->m_RunArguments = StandinSolver::Arguments(
        {"pid:" + pidFile, "out:iteration 1\\niteration 2\\n", "out:residual 1e-3\\n",
         "wait:" + m_Files.Path("never")});
    const qint64 simulationId = module->CreateSimulation();
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    ASSERT_NE(simulation, nullptr);
    // Naming the server here is what sends the run to it; GetServerId of the started process
    // confirms it below.
    simulation->SetIntList("Run.RemoteServerIdList", {serverId}, QVector<qint64>());
    // As the window's tab of the new simulation makes it active.
    CSimulationManager::Instance()->SetActiveSimulation(CMainWindow::kFirstViewId, simulationId);
    // The slot is called by hand so that the window takes up the simulation just made active,
    // before its menu actions are used.
    m_Window->SlotActiveSimulationChanged();
    ASSERT_EQ(m_Window->GetSimulationIdOfView(-1), simulationId);

    // First contact: the host key is shown and accepted.
    CScriptedPromptService prompts;
    // Queued before the trigger, because the host key question comes up while trigger() is still
    // running.
    prompts.Answer(int(QMessageBox::Yes));
    QAction *start = Action(module, "Start Run...");
    ASSERT_NE(start, nullptr);
    start->trigger();
    EXPECT_EQ(prompts.Titles(), QStringList{"Unknown Host"});
    // Output arrives over the connection some time after the start. Waiting for the last line
    // means that the full list can then be compared, order included.
    ASSERT_TRUE(WaitUntil([&] {
        return CSimulationManager::Instance()->GetProcessOutput(simulationId).contains("residual 1e-3");
    }));
    EXPECT_EQ(CSimulationManager::Instance()->GetProcessOutput(simulationId),
              (QStringList{"iteration 1", "iteration 2", "residual 1e-3"}));
    EXPECT_TRUE(simulation->HasProcess());
    EXPECT_EQ(simulation->GetProcess()->GetServerId(), serverId);
    // The file can exist before its content does. Empty text would convert to process id 0, and
    // kill(0, 0) addresses the test's own process group, so the wait for the solver's end would
    // not succeed.
    ASSERT_TRUE(WaitUntil([&] { return !CTextTestDir::Read(pidFile).trimmed().isEmpty(); }));
    const pid_t pid = pid_t(CTextTestDir::Read(pidFile).trimmed().toLongLong());

    QAction *stop = Action(module, "Stop Run");
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(stop->isEnabled());
    // The stop dialog is answered by the position of the option; the check after the trigger makes
    // sure that position 0 is the kill entry.
    prompts.Answer(0);
    stop->trigger();
    EXPECT_EQ(prompts.Prompts().last().options.value(0), "Kill Run (without saving data)");
    EXPECT_FALSE(simulation->HasProcess());
    // Signal 0 delivers nothing and only asks whether the process exists, which works because the
    // server runs on this machine. An ended process still counts until its parent has collected
    // it, hence the wait.
    EXPECT_TRUE(WaitUntil([&] { return ::kill(pid, 0) != 0; }));
    EXPECT_FALSE(stop->isEnabled());
}
