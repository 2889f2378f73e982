// A Kelvo run on a server in the real window: the run dialog set to
// "Remote", the server chosen in its server dialog, Start pressed; the
// solver's lines stream into the terminal until the connection to the
// server (the test's own sshd) breaks. The solver goes on on the server: the
// terminal and a "Connection Lost" box say so with its process id, and
// "Stop Run" stays on. While the server is down the stop is refused with its
// reason; once it serves again the run reconnects by itself, the solver's
// lines go on where they stopped, and "Stop Run" kills it on the server.
#include "support/gui/CModuleWindowFixture.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/ISimulation.h"
#include "gui/docks/CTerminalDockWidget.h"
#include "modules/kelvo/dialogs/CKelvoRunDialog.h"
#include "remote/CProcess.h"
#include "remote/ssh/CSshConnection.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CTextTestDir.h"
#include "support/modules/kelvo/shared/RunDialogGestures.h"
#include "support/remote/CTestSshServer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

#include <signal.h>

namespace
{
const QString kStandin = QStringLiteral(MORVA_TEST_SOURCE_DIR "/support/remote/standin_solver.sh");

class KelvoRemoteRunWindowTest : public CModuleWindowFixture
{
protected:
    void SetUp() override
    {
        CModuleWindowFixture::SetUp();
        if (!m_Server.IsRunning())
            GTEST_SKIP() << m_Server.SkipReason().toStdString();
        CProcess::SetReconnectMilliseconds(300);
        CSshConnection::SetKnownHostsFile(m_Dir.Write("known_hosts", m_Server.KnownHostsLine()));
        CPreferences::Instance().AddRemoteServer("loopback", CTestSshServer::Host(), m_Server.Port(),
                                                 CTestSshServer::User(), RemoteAuthenticationKeyFile, QString(),
                                                 m_Server.UserKeyFile());
        m_Run = m_Dir.MakeFolder("run");
        // The user picks "Remote", gives the server 2 processes in the
        // server dialog, fills the folders and presses Start.
        m_PreviousOpener = CKelvoRunDialog::SetOpener([this](CKelvoRunDialog &dialog) {
            dialog.findChild<QComboBox *>("m_pServerCB")->setCurrentIndex(1);
            QTimer::singleShot(0, [] {
                QWidget *servers = QApplication::activeModalWidget();
                ASSERT_NE(servers, nullptr);
                auto *table = servers->findChild<QTableWidget *>("m_pServerTable");
                ASSERT_NE(table, nullptr);
                qobject_cast<QSpinBox *>(table->cellWidget(0, 1))->setValue(2);
                servers->findChild<QPushButton *>("m_pOKB")->click();
            });
            dialog.findChild<QPushButton *>("m_pServerB")->click();
            return FillFoldersAndStart(dialog, m_Run, kStandin);
        });
    }
    void TearDown() override
    {
        CKelvoRunDialog::SetOpener(m_PreviousOpener);
        CSshConnection::SetKnownHostsFile(QString());
        CProcess::SetReconnectMilliseconds(0);
        CModuleWindowFixture::TearDown();
    }

    QString Terminal() const { return m_Window->findChild<CTerminalDockWidget *>()->m_pTextBox->toPlainText(); }
    void Steps(const QStringList &steps)
    {
        ASSERT_FALSE(
            m_Dir.Write("run/standin.steps", (QStringList{"need:inputfile"} + steps).join('\n').toUtf8() + "\n")
                .isEmpty());
    }

    CTestSshServer m_Server;
    CTextTestDir m_Dir;
    QString m_Run;
    CKelvoRunDialog::Opener m_PreviousOpener;
};
} // namespace

TEST_F(KelvoRemoteRunWindowTest, TheServerGoesDownMidRunTheSolverGoesOnAndIsStoppedOnceItIsBack)
{
    Steps({"pid:pid.txt", "out:iteration 1\\niteration 2\\n", "wait:go", "out:iteration 3\\n", "wait:never"});
    CScriptedPromptService prompts;
    ISimulation *simulation = NewSimulation("Kelvo");
    ASSERT_NE(simulation, nullptr);
    QAction *start = ShownMenuAction("Start Run...");
    QAction *stop = ShownMenuAction("Stop Run");
    ASSERT_NE(start, nullptr);
    ASSERT_NE(stop, nullptr);

    {
        // The simulation has no block, as the start says.
        CScriptedPromptService starting;
        start->trigger();
        ASSERT_TRUE(WaitUntil([&] { return Terminal().endsWith("iteration 2"); }))
            << Terminal().toStdString() << starting.Titles().join('|').toStdString();
        EXPECT_EQ(starting.Titles(), QStringList{"Start Run"});
    }
    EXPECT_TRUE(prompts.Prompts().isEmpty()) << prompts.Titles().join('|').toStdString();
    EXPECT_EQ(CTextTestDir::Read(m_Run + "/machinefile"), "loopback slots=2\n");
    EXPECT_TRUE(stop->isEnabled());
    ASSERT_TRUE(WaitUntil([&] { return !CTextTestDir::Read(m_Run + "/pid.txt").trimmed().isEmpty(); }));
    const QString pid = QString::fromUtf8(CTextTestDir::Read(m_Run + "/pid.txt")).trimmed();
    const pid_t solver = pid_t(pid.toLongLong());
    EXPECT_EQ(Terminal(), "pid " + pid + "\niteration 1\niteration 2");

    m_Server.Stop();
    const QString goesOn = "The solver goes on on the server (process " + pid + ")";
    ASSERT_TRUE(WaitUntil([&] { return Terminal().contains(goesOn); })) << Terminal().toStdString();
    const QString lost =
        QString("The connection to %1 (port %2) was lost: ").arg(CTestSshServer::Host()).arg(m_Server.Port());
    QStringList lines = Terminal().split('\n');
    ASSERT_EQ(lines.size(), 5) << Terminal().toStdString();
    EXPECT_TRUE(lines.at(3).startsWith(lost)) << lines.at(3).toStdString();
    EXPECT_TRUE(lines.at(4).startsWith(goesOn));
    ASSERT_EQ(prompts.Titles(), QStringList{"Connection Lost"});
    EXPECT_EQ(prompts.Prompts().last().text, "The connection to the server of the run was lost. " + lines.at(4));
    EXPECT_TRUE(simulation->HasProcess());
    EXPECT_EQ(simulation->GetProcess()->GetServerId(), CPreferences::Instance().GetRemoteServerIds().value(0));
    EXPECT_TRUE(stop->isEnabled());
    EXPECT_EQ(::kill(solver, 0), 0);

    // Down: "Kill Run" is refused with the reason, and the run stays.
    prompts.Answer(0);
    stop->trigger();
    ASSERT_EQ(prompts.Prompts().size(), 3) << prompts.Titles().join('|').toStdString();
    EXPECT_EQ(prompts.Prompts().at(1).kind, "menu");
    EXPECT_EQ(prompts.Prompts().at(2).title, "Stop Run");
    EXPECT_TRUE(prompts.Prompts().last().text.startsWith("The run could not be stopped"));
    EXPECT_TRUE(Terminal().contains("The run on the server (process " + pid + ") could not be stopped: "));
    EXPECT_TRUE(simulation->HasProcess());
    EXPECT_TRUE(stop->isEnabled());
    EXPECT_EQ(::kill(solver, 0), 0);

    // Back: the run reconnects by itself and the solver's lines go on.
    ASSERT_TRUE(m_Server.Restart());
    const QString reconnected = "Reconnected to the run on the server (process " + pid + ")";
    ASSERT_TRUE(WaitUntil([&] { return Terminal().endsWith(reconnected); })) << Terminal().toStdString();
    ASSERT_FALSE(m_Dir.Write("run/go", "go").isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return Terminal().endsWith("iteration 3"); })) << Terminal().toStdString();
    EXPECT_EQ(Terminal().count("iteration"), 3) << Terminal().toStdString();

    const int shown = prompts.Prompts().size();
    prompts.Answer(0);
    stop->trigger();
    EXPECT_EQ(prompts.Prompts().last().options.value(0), "Kill Run (without saving data)");
    EXPECT_EQ(prompts.Prompts().size(), shown + 1) << prompts.Titles().join('|').toStdString();
    EXPECT_FALSE(simulation->HasProcess());
    EXPECT_FALSE(stop->isEnabled());
    // On the server the solver is gone.
    EXPECT_TRUE(WaitUntil([&] { return ::kill(solver, 0) != 0; }));
}

// The connections are cut while the server goes on listening: the run
// reconnects by itself, and the solver, left to go on, ends its run in the
// window with every line once.
TEST_F(KelvoRemoteRunWindowTest, TheConnectionIsCutMidRunAndTheRunEndsInTheWindowWithEveryLine)
{
    Steps({"out:iteration 1\\nhalf", "wait:go", "out: line\\niteration 2\\n"});
    CScriptedPromptService prompts;
    ISimulation *simulation = NewSimulation("Kelvo");
    ASSERT_NE(simulation, nullptr);
    QAction *start = ShownMenuAction("Start Run...");
    ASSERT_NE(start, nullptr);
    {
        CScriptedPromptService starting;
        start->trigger();
        ASSERT_TRUE(WaitUntil([&] { return Terminal().endsWith("iteration 1"); })) << Terminal().toStdString();
        EXPECT_EQ(starting.Titles(), QStringList{"Start Run"});
    }

    m_Server.Cut();
    ASSERT_TRUE(WaitUntil([&] { return Terminal().contains("Reconnected to the run on the server"); }))
        << Terminal().toStdString();
    EXPECT_EQ(prompts.Titles(), QStringList{"Connection Lost"});
    ASSERT_FALSE(m_Dir.Write("run/go", "go").isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return !simulation->HasProcess(); }));
    const QStringList lines = Terminal().split('\n');
    ASSERT_EQ(lines.size(), 7) << Terminal().toStdString();
    EXPECT_TRUE(lines.at(0).startsWith("pid "));
    EXPECT_EQ(lines.at(1), "iteration 1");
    EXPECT_EQ(lines.mid(5), (QStringList{"half line", "iteration 2"}));
}
