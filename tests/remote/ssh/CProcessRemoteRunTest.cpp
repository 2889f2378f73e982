#include "remote/CProcess.h"

#include "support/TSignalLog.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CTextTestDir.h"
#include "support/remote/CSshTestFixture.h"
#include "support/remote/StandinSolver.h"

#include <QFile>

#include <gtest/gtest.h>

#include <signal.h>

namespace
{
class ProcessRemoteRunTest : public CSshTestFixture
{
protected:
    void SetUp() override
    {
        CSshTestFixture::SetUp();
        MORVA_REQUIRE_SSHD();
        QObject::connect(&m_Process, &CProcess::SignalReadyReadStandardOutput,
                         [this] { m_Output += m_Process.TakeStandardOutput(); });
    }

    QVector<QProcess::ProcessState> States() const
    {
        QVector<QProcess::ProcessState> states;
        for (int i = 0; i < m_States.Count(); ++i)
            states.append(std::get<1>(m_States.At(i)));
        return states;
    }

    CTextTestDir m_Files;
    CProcess m_Process;
    TSignalLog<qint64, QProcess::ProcessState> m_States{&m_Process, &CProcess::SignalStateChanged};
    QByteArray m_Output;
};
} // namespace

TEST_F(ProcessRemoteRunTest, ARemoteRunStreamsItsOutputAndEnds)
{
    m_Process.SetServerId(AddKeyFileServer("loopback"));
    m_Process.Start(StandinSolver::Program(), StandinSolver::Arguments({"out:one\\ntwo ", "out:three\\n", "out:tail"}));
    ASSERT_TRUE(WaitUntil([&] { return m_Process.GetState() == QProcess::NotRunning; }));
    EXPECT_EQ(States(), (QVector<QProcess::ProcessState>{QProcess::Starting, QProcess::Running, QProcess::NotRunning}));
    EXPECT_EQ(m_Output, "one\ntwo three\ntail");
}

TEST_F(ProcessRemoteRunTest, KillEndsTheRemoteSolver)
{
    m_Process.SetServerId(AddKeyFileServer("loopback"));
    const QString pidFile = m_Files.Path("pid");
    m_Process.Start(StandinSolver::Program(),
                    StandinSolver::Arguments({"pid:" + pidFile, "wait:" + m_Files.Path("never")}));
    ASSERT_TRUE(WaitUntil([&] { return !CTextTestDir::Read(pidFile).trimmed().isEmpty(); }));
    ASSERT_EQ(m_Process.GetState(), QProcess::Running);
    const pid_t pid = pid_t(CTextTestDir::Read(pidFile).trimmed().toLongLong());
    m_Process.Kill();
    EXPECT_EQ(m_Process.GetState(), QProcess::NotRunning);
    EXPECT_TRUE(WaitUntil([&] { return ::kill(pid, 0) != 0; }));
    // Killing what has ended does nothing.
    m_Process.Kill();
    EXPECT_EQ(States().size(), 3);
}

TEST_F(ProcessRemoteRunTest, AServerThatRefusesShowsTheConnectionMessageAndEndsTheRun)
{
    m_Process.SetServerId(AddKeyFileServer("closed", CTestSshServer::FreePort()));
    CScriptedPromptService prompts;
    m_Process.Start(StandinSolver::Program(), StandinSolver::Arguments({"exit:0"}));
    EXPECT_EQ(prompts.Titles(), (QStringList{"Connection Failed", "Connection"}));
    EXPECT_EQ(prompts.Prompts().last().text, "Failed to connect to remote server");
    EXPECT_EQ(States(), (QVector<QProcess::ProcessState>{QProcess::Starting, QProcess::NotRunning}));
}

TEST_F(ProcessRemoteRunTest, AnArgumentWithALineFeedIsRefusedBeforeConnecting)
{
    m_Process.SetServerId(AddKeyFileServer("loopback"));
    m_Process.Start(StandinSolver::Program(), {"a\nrm -rf x"});
    EXPECT_EQ(States(), (QVector<QProcess::ProcessState>{QProcess::Starting, QProcess::NotRunning}));
    EXPECT_TRUE(m_Process.TakeStandardError().contains("line feed"));
}

TEST_F(ProcessRemoteRunTest, ACommandLineGoesToTheShellAsItIs)
{
    m_Process.SetServerId(AddKeyFileServer("loopback"));
    m_Process.StartCommand("cd " + m_Files.Root() + " && echo here: $(pwd)");
    ASSERT_TRUE(WaitUntil([&] { return m_Process.GetState() == QProcess::NotRunning; }));
    EXPECT_EQ(m_Output, "here: " + m_Files.Root().toUtf8() + "\n");
}
