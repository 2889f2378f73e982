// A Kelvo run on a server in the real window: the run dialog set to
// "Remote", the server chosen in its server dialog, Start pressed; the
// solver's lines stream into the terminal until the server (the test's own
// sshd) goes down. The terminal then shows why the run ended, a "Connection
// Failed" box says so, "Stop Run" is off; a start while the server is down
// is refused with the connection message, and once it is back "Start
// Run..." runs the solver again.
#include "support/gui/CModuleWindowFixture.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/ISimulation.h"
#include "gui/docks/CTerminalDockWidget.h"
#include "modules/kelvo/dialogs/CKelvoRunDialog.h"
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

TEST_F(KelvoRemoteRunWindowTest, TheServerGoesDownMidRunTheRunEndsWithTheReasonAndRunsAgainOnceItIsBack)
{
    Steps({"pid:pid.txt", "out:iteration 1\\niteration 2\\n", "wait:never"});
    CScriptedPromptService prompts;
    ISimulation *simulation = NewSimulation("Kelvo");
    ASSERT_NE(simulation, nullptr);
    QAction *start = ShownMenuAction("Start Run...");
    QAction *stop = ShownMenuAction("Stop Run");
    ASSERT_NE(start, nullptr);
    ASSERT_NE(stop, nullptr);

    start->trigger();
    ASSERT_TRUE(WaitUntil([&] { return Terminal().endsWith("iteration 2"); }))
        << Terminal().toStdString() << prompts.Titles().join('|').toStdString();
    EXPECT_TRUE(prompts.Prompts().isEmpty()) << prompts.Titles().join('|').toStdString();
    EXPECT_EQ(CTextTestDir::Read(m_Run + "/machinefile"), "loopback slots=2\n");
    EXPECT_TRUE(stop->isEnabled());
    ASSERT_TRUE(WaitUntil([&] { return !CTextTestDir::Read(m_Run + "/pid.txt").trimmed().isEmpty(); }));
    const QString pid = QString::fromUtf8(CTextTestDir::Read(m_Run + "/pid.txt")).trimmed();
    EXPECT_EQ(Terminal(), "pid " + pid + "\niteration 1\niteration 2");

    m_Server.Stop();
    ASSERT_TRUE(WaitUntil([&] { return !simulation->HasProcess(); }));
    const QString lost =
        QString("The connection to %1 (port %2) was lost: ").arg(CTestSshServer::Host()).arg(m_Server.Port());
    const QStringList lines = Terminal().split('\n');
    ASSERT_EQ(lines.size(), 4) << Terminal().toStdString();
    EXPECT_TRUE(lines.last().startsWith(lost)) << lines.last().toStdString();
    ASSERT_EQ(prompts.Titles(), QStringList{"Connection Failed"});
    EXPECT_EQ(prompts.Prompts().last().text, lines.last());
    EXPECT_FALSE(stop->isEnabled());
    // The solver is left to the server; the test ends it.
    EXPECT_EQ(::kill(pid_t(pid.toLongLong()), SIGKILL), 0);

    // Down: the run dialog refuses the start with the connection message.
    start->trigger();
    EXPECT_EQ(prompts.Titles().mid(1), (QStringList{"Connection Failed", "Connection"}));
    EXPECT_EQ(prompts.Prompts().last().text, "Failed to connect to remote server");
    EXPECT_FALSE(simulation->HasProcess());

    ASSERT_TRUE(m_Server.Restart());
    Steps({"out:next run\\n"});
    start->trigger();
    ASSERT_TRUE(WaitUntil([&] { return Terminal().endsWith("next run"); })) << Terminal().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return !simulation->HasProcess(); }));
    EXPECT_EQ(Terminal().split('\n').size(), 2) << Terminal().toStdString();
    EXPECT_EQ(prompts.Prompts().size(), 3) << prompts.Titles().join('|').toStdString();
    EXPECT_FALSE(stop->isEnabled());
}
