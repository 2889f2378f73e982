#include "remote/CProcess.h"

#include "remote/DetachedRunCommand.h"
#include "remote/ssh/CSshConnection.h"
#include "support/TSignalLog.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CTextTestDir.h"
#include "support/remote/CSshTestFixture.h"
#include "support/remote/ServerDrops.h"
#include "support/remote/StandinSolver.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include <signal.h>
#include <unistd.h>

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

    // The states announced, from the one of the index on.
    QVector<QProcess::ProcessState> States(int from = 0) const
    {
        QVector<QProcess::ProcessState> states;
        for (int i = from; i < m_States.Count(); ++i)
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

// The server goes down mid-run, stops answering while the connection stays
// open (found by the keep-alive requests), or has its connections cut: the
// solver goes on on the server and the run stays running; its error output
// and a "Connection Lost" box say so with the solver's process id. While the
// server is down a Kill fails with its reason and leaves the run as it is.
// Once the server serves again the run reconnects by itself, its output goes
// on where it stopped (a line cut in two comes whole), Kill ends the solver
// on the server, and the next run starts.
TEST_F(ProcessRemoteRunTest, ARunWhoseConnectionBreaksGoesOnAndIsReachedAgain)
{
    CSshConnection::SetKeepAliveSeconds(1);
    CProcess::SetReconnectMilliseconds(300);
    m_Process.SetServerId(AddKeyFileServer("loopback"));
    QByteArray errors;
    QObject::connect(&m_Process, &CProcess::SignalReadyReadStandardError,
                     [&] { errors += m_Process.TakeStandardError(); });
    int n = 0;
    for (const SServerDrop &c : ServerDrops()) {
        SCOPED_TRACE(c.name);
        CScriptedPromptService prompts;
        const QString pidFile = m_Files.Path(QString("pid%1").arg(n));
        const QString go = QString("go%1").arg(n++);
        m_Output.clear();
        errors.clear();
        const int announced = m_States.Count();
        m_Process.Start(StandinSolver::Program(),
                        StandinSolver::Arguments({"pid:" + pidFile, "out:iteration 1\\npartial", "wait:" + m_Files.Path(go),
                                                  "out: line\\niteration 2\\n", "wait:" + m_Files.Path("never")}));
        ASSERT_TRUE(WaitUntil([&] { return m_Output == "iteration 1\n"; }));
        ASSERT_TRUE(WaitUntil([&] { return !CTextTestDir::Read(pidFile).trimmed().isEmpty(); }));
        const pid_t pid = pid_t(CTextTestDir::Read(pidFile).trimmed().toLongLong());
        // The run's process id is that of the group the solver runs in.
        const pid_t group = ::getpgid(pid);

        c.drop(Server());
        ASSERT_TRUE(WaitUntil([&] { return m_Process.IsConnectionLost(); }));
        EXPECT_EQ(m_Process.GetState(), QProcess::Running);
        const QString lost = LostConnectionText(Server());
        EXPECT_TRUE(errors.startsWith(lost.toUtf8() + c.reason.toUtf8())) << errors.toStdString();
        const QString goesOn = QString("The solver goes on on the server (process %1)").arg(group);
        EXPECT_TRUE(errors.contains(goesOn.toUtf8())) << errors.toStdString();
        ASSERT_EQ(prompts.Titles(), QStringList{"Connection Lost"});
        EXPECT_TRUE(prompts.Prompts().first().text.contains(goesOn));
        EXPECT_EQ(::kill(pid, 0), 0);

        if (c.refusedMeanwhile) {
            m_Process.Kill();
            EXPECT_EQ(m_Process.GetState(), QProcess::Running);
            EXPECT_EQ(prompts.Titles(), (QStringList{"Connection Lost", "Stop Run"}));
            EXPECT_TRUE(errors.contains(QString("The run on the server (process %1) could not be stopped: ").arg(group).toUtf8()))
                << errors.toStdString();
            EXPECT_EQ(::kill(pid, 0), 0);
        }
        ASSERT_TRUE(c.recover(Server()));
        ASSERT_TRUE(WaitUntil([&] { return !m_Process.IsConnectionLost(); })) << errors.toStdString();
        EXPECT_TRUE(errors.endsWith(QString("Reconnected to the run on the server (process %1)\n").arg(group).toUtf8()))
            << errors.toStdString();
        ASSERT_FALSE(m_Files.Write(go, "go").isEmpty());
        ASSERT_TRUE(WaitUntil([&] { return m_Output.endsWith("iteration 2\n"); }))
            << m_Output.toStdString() << errors.toStdString();
        EXPECT_EQ(m_Output, "iteration 1\npartial line\niteration 2\n");

        m_Process.Kill();
        EXPECT_EQ(m_Process.GetState(), QProcess::NotRunning);
        EXPECT_TRUE(WaitUntil([&] { return ::kill(pid, 0) != 0; }));
        EXPECT_EQ(States(announced),
                  (QVector<QProcess::ProcessState>{QProcess::Starting, QProcess::Running, QProcess::NotRunning}));

        const int boxes = prompts.Prompts().size();
        m_Output.clear();
        m_Process.Start(StandinSolver::Program(), StandinSolver::Arguments({"out:next run\\n"}));
        EXPECT_TRUE(WaitUntil([&] { return m_Process.GetState() == QProcess::NotRunning; }));
        EXPECT_EQ(m_Output, "next run\n");
        EXPECT_EQ(prompts.Prompts().size(), boxes);
    }
}

// A run ended on the server while its connection was down is found ended
// when the run reconnects: the output it wrote meanwhile arrives, then the
// run ends.
TEST_F(ProcessRemoteRunTest, ARunThatEndsWhileItsConnectionIsDownEndsOnceReconnected)
{
    CProcess::SetReconnectMilliseconds(300);
    CScriptedPromptService prompts;
    m_Process.SetServerId(AddKeyFileServer("loopback"));
    const QString go = m_Files.Path("go");
    m_Process.Start(StandinSolver::Program(),
                    StandinSolver::Arguments({"out:first\\n", "wait:" + go, "out:meanwhile\\nlast"}));
    ASSERT_TRUE(WaitUntil([&] { return m_Output == "first\n"; }));
    Server().Stop();
    ASSERT_TRUE(WaitUntil([&] { return m_Process.IsConnectionLost(); }));
    ASSERT_FALSE(m_Files.Write("go", "go").isEmpty());
    ASSERT_TRUE(Server().Restart());
    ASSERT_TRUE(WaitUntil([&] { return m_Process.GetState() == QProcess::NotRunning; }));
    EXPECT_EQ(m_Output, "first\nmeanwhile\nlast");
    EXPECT_EQ(prompts.Titles(), QStringList{"Connection Lost"});
}

// Before the run reconnects by itself, Kill reaches the server over a new
// connection: the solver and the run's folder there are gone.
TEST_F(ProcessRemoteRunTest, KillOfARunWhoseConnectionIsLostEndsTheSolverOverANewConnection)
{
    CProcess::SetReconnectMilliseconds(600000);
    CScriptedPromptService prompts;
    m_Process.SetServerId(AddKeyFileServer("loopback"));
    const QString pidFile = m_Files.Path("pid");
    m_Process.Start(StandinSolver::Program(),
                    StandinSolver::Arguments({"pid:" + pidFile, "out:running\\n", "wait:" + m_Files.Path("never")}));
    ASSERT_TRUE(WaitUntil([&] { return m_Output == "running\n"; }));
    ASSERT_TRUE(WaitUntil([&] { return !CTextTestDir::Read(pidFile).trimmed().isEmpty(); }));
    const pid_t pid = pid_t(CTextTestDir::Read(pidFile).trimmed().toLongLong());
    // The folder the run's output goes to on the server.
    const QString folder = QFileInfo(QString("/proc/%1/fd/1").arg(pid)).symLinkTarget().section('/', 0, -2);
    ASSERT_TRUE(folder.contains("morva-run.")) << folder.toStdString();

    Server().Stop();
    ASSERT_TRUE(WaitUntil([&] { return m_Process.IsConnectionLost(); }));
    ASSERT_TRUE(Server().Restart());
    EXPECT_TRUE(m_Process.IsConnectionLost());
    m_Process.Kill();
    EXPECT_EQ(m_Process.GetState(), QProcess::NotRunning);
    EXPECT_TRUE(WaitUntil([&] { return ::kill(pid, 0) != 0; }));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(prompts.Titles(), QStringList{"Connection Lost"});
}

// A client that quits just as its run ends never reads the end nor removes
// the run's folder: the server removes it once no follower has been on the
// ended run for the keep time. A client that stays removes it itself.
TEST_F(ProcessRemoteRunTest, TheFolderOfARunWhoseClientQuitAsItEndedGoesFromTheServer)
{
    DetachedRunCommand::SetEndedRunKeepSeconds(1);
    const qint64 serverId = AddKeyFileServer("loopback");
    for (const bool quits : {true, false}) {
        SCOPED_TRACE(quits ? "the client quits" : "the client stays");
        const QString pidFile = m_Files.Path(QString("pid-%1").arg(quits));
        const QString go = m_Files.Path(QString("go-%1").arg(quits));
        auto client = std::make_unique<CProcess>();
        QByteArray output;
        QObject::connect(client.get(), &CProcess::SignalReadyReadStandardOutput,
                         [&] { output += client->TakeStandardOutput(); });
        client->SetServerId(serverId);
        client->Start(StandinSolver::Program(),
                      StandinSolver::Arguments({"pid:" + pidFile, "out:running\\n", "wait:" + go, "out:done\\n"}));
        ASSERT_TRUE(WaitUntil([&] { return output == "running\n"; }));
        ASSERT_TRUE(WaitUntil([&] { return !CTextTestDir::Read(pidFile).trimmed().isEmpty(); }));
        const pid_t pid = pid_t(CTextTestDir::Read(pidFile).trimmed().toLongLong());
        const QString folder = QFileInfo(QString("/proc/%1/fd/1").arg(pid)).symLinkTarget().section('/', 0, -2);
        ASSERT_TRUE(folder.contains("morva-run.")) << folder.toStdString();
        ASSERT_FALSE(m_Files.Write(QFileInfo(go).fileName(), "go").isEmpty());
        if (quits) {
            client.reset();
        } else {
            ASSERT_TRUE(WaitUntil([&] { return client->GetState() == QProcess::NotRunning; }));
            EXPECT_EQ(output, "running\ndone\n");
        }
        EXPECT_TRUE(WaitUntil([&] { return ::kill(pid, 0) != 0; }));
        EXPECT_TRUE(WaitUntil([&] { return !QFileInfo::exists(folder); })) << folder.toStdString();
    }
    DetachedRunCommand::SetEndedRunKeepSeconds(0);
}

TEST_F(ProcessRemoteRunTest, ASilentRunOnAServerThatAnswersKeepsRunning)
{
    CSshConnection::SetKeepAliveSeconds(1);
    CScriptedPromptService prompts;
    m_Process.SetServerId(AddKeyFileServer("loopback"));
    const QString go = m_Files.Path("go");
    m_Process.Start(StandinSolver::Program(), StandinSolver::Arguments({"out:a\\n", "wait:" + go, "out:b\\n"}));
    ASSERT_TRUE(WaitUntil([&] { return m_Output == "a\n"; }));
    // Several keep-alive rounds go by in silence.
    QTest::qWait(3500);
    EXPECT_EQ(m_Process.GetState(), QProcess::Running);
    ASSERT_FALSE(m_Files.Write("go", "go").isEmpty());
    EXPECT_TRUE(WaitUntil([&] { return m_Process.GetState() == QProcess::NotRunning; }));
    EXPECT_EQ(m_Output, "a\nb\n");
    EXPECT_TRUE(prompts.Prompts().isEmpty());
}
