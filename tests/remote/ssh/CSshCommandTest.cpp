#include "remote/RemoteShellCommand.h"
#include "remote/ssh/CSshConnection.h"

#include "support/TSignalLog.h"
#include "support/WaitUntil.h"
#include "support/io/CTextTestDir.h"
#include "support/remote/CSshTestFixture.h"
#include "support/remote/StandinSolver.h"

#include <QFile>

#include <gtest/gtest.h>

#include <signal.h>

namespace
{
class SshCommandTest : public CSshTestFixture
{
protected:
    void SetUp() override
    {
        CSshTestFixture::SetUp();
        MORVA_REQUIRE_SSHD();
        ASSERT_TRUE(m_Connection.ConnectWithKeyFile(CTestSshServer::Host(), Server().Port(),
                                                    CTestSshServer::User(), Server().UserKeyFile()));
        // Output is taken as soon as it is announced, and each take is kept apart so that a test
        // can see how the output was cut. A take made later by a test therefore finds nothing
        // left.
        QObject::connect(&m_Connection, &IRemoteConnection::SignalRunnerReadyReadStandardOutput,
                         [this](qint64 runId) { m_Takes[runId].append(m_Connection.TakeStandardOutput(runId)); });
        QObject::connect(&m_Connection, &IRemoteConnection::SignalRunnerProcessClosed,
                         [this](qint64 runId, int) { m_Closed.append(runId); });
    }

    // Returns the number of the run. Build turns the program and its steps into one quoted command
    // line, and the false asks for no terminal.
    qint64 RunStandin(const QStringList &steps)
    {
        QByteArray command;
        EXPECT_TRUE(RemoteShellCommand::Build(StandinSolver::Program(), StandinSolver::Arguments(steps), command));
        return m_Connection.RunCommand(command, false);
    }

    // Looks at the record of closed runs, so it also succeeds when the run ended before the wait
    // began.
    bool WaitClosed(qint64 runId)
    {
        return WaitUntil([&] { return m_Closed.contains(runId); });
    }

    QByteArray Joined(qint64 runId) const
    {
        QByteArray bytes;
        for (const QByteArray &take : m_Takes.value(runId))
            bytes += take;
        return bytes;
    }

    CTextTestDir m_Files;
    CSshConnection m_Connection;
    QMap<qint64, QVector<QByteArray>> m_Takes;
    QVector<qint64> m_Closed;
};

// Signal 0 delivers nothing and only tells whether the process can be signalled. It works here
// because the server's processes run on this machine.
bool IsAlive(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == 0;
}
} // namespace

TEST_F(SshCommandTest, RunsAreNumberedFromOnePerConnection)
{
    const qint64 first = RunStandin({"exit:0"});
    ASSERT_TRUE(WaitClosed(first));
    // The second run starts after the first has closed and the third without waiting for the
    // second; the numbers go on counting in both cases.
    const qint64 second = RunStandin({"exit:0"});
    const qint64 third = RunStandin({"exit:0"});
    EXPECT_EQ((QVector<qint64>{first, second, third}), (QVector<qint64>{1, 2, 3}));
    EXPECT_TRUE(WaitClosed(2));
    EXPECT_TRUE(WaitClosed(3));
}

TEST_F(SshCommandTest, OutputComesInWholeLinesWithTheirLineFeeds)
{
    const QString go = m_Files.Path("go");
    TSignalLog<qint64> started(&m_Connection, &IRemoteConnection::SignalRunnerProcessStarted);
    const qint64 run = RunStandin({"out:a\\nb", "wait:" + go, "out:\\nc\\n", "err:e1", "exit:0"});
    ASSERT_TRUE(WaitUntil([&] { return !m_Takes.value(run).isEmpty(); }));
    // The partial "b" is held back until its line feed arrives.
    EXPECT_EQ(m_Takes.value(run).first(), "a\n");
    // Asking for the output directly does not give out the partial line either.
    EXPECT_EQ(m_Connection.TakeStandardOutput(run), QByteArray());
    // The run waits only for the file to exist, so creating it empty is enough.
    QFile(go).open(QIODevice::WriteOnly);
    ASSERT_TRUE(WaitClosed(run));
    EXPECT_EQ(Joined(run), "a\nb\nc\n");
    EXPECT_EQ(Joined(run).split('\n'), (QList<QByteArray>{"a", "b", "c", ""}));
    // "e1" has no line feed and still arrives once the run is closed. Taking it empties the
    // buffer, so the next take is empty.
    EXPECT_EQ(m_Connection.TakeStandardError(run), "e1");
    EXPECT_EQ(m_Connection.TakeStandardError(run), QByteArray());
    ASSERT_EQ(started.Count(), 1);
    EXPECT_EQ(std::get<0>(started.At(0)), run);
}

TEST_F(SshCommandTest, APartialLastLineArrivesWhenTheRunCloses)
{
    const qint64 run = RunStandin({"out:x\\ny", "exit:3"});
    ASSERT_TRUE(WaitClosed(run));
    EXPECT_EQ(Joined(run), "x\ny");
    EXPECT_EQ(m_Connection.TakeStandardOutput(run), QByteArray());
    // A run number that was never given out yields empty output.
    EXPECT_EQ(m_Connection.TakeStandardOutput(99), QByteArray());
}

TEST_F(SshCommandTest, TerminateEndsTheRemoteProcessBeforeReportingTheRunClosed)
{
    const QString pidFile = m_Files.Path("pid");
    const qint64 run = RunStandin({"pid:" + pidFile, "wait:" + m_Files.Path("never")});
    ASSERT_TRUE(WaitUntil([&] { return !CTextTestDir::Read(pidFile).trimmed().isEmpty(); }));
    const qint64 pid = CTextTestDir::Read(pidFile).trimmed().toLongLong();
    ASSERT_TRUE(IsAlive(pid));
    TSignalLog<qint64, int> closed(&m_Connection, &IRemoteConnection::SignalRunnerProcessClosed);
    m_Connection.TerminateRun(run);
    // Checked without waiting: the closed signal has to come from within TerminateRun.
    ASSERT_EQ(closed.Count(), 1);
    EXPECT_EQ(closed.At(0), std::make_tuple(run, 0));
    // A process that has ended but is not yet reaped still answers signal 0, hence the wait.
    EXPECT_TRUE(WaitUntil([&] { return !IsAlive(pid); }));
    // Nothing of the ended run is reported afterwards.
    QCoreApplication::processEvents();
    EXPECT_EQ(closed.Count(), 1);
}

TEST_F(SshCommandTest, WordsWithShellCharactersArriveAsOneArgument)
{
    QByteArray command;
    // printf repeats its format for each argument left, so three lines in brackets show that three
    // words arrived, with no word split and neither $HOME nor * expanded.
    ASSERT_TRUE(RemoteShellCommand::Build("printf", {"<%s>\\n", "my dir; rm x", "it's $HOME", "*"}, command));
    const qint64 run = m_Connection.RunCommand(command, false);
    ASSERT_TRUE(WaitClosed(run));
    EXPECT_EQ(Joined(run), "<my dir; rm x>\n<it's $HOME>\n<*>\n");
}

TEST_F(SshCommandTest, ARunInATerminalGetsOne)
{
    const qint64 run = m_Connection.RunCommand("test -t 1 && echo tty; echo $TERM", true);
    ASSERT_TRUE(WaitClosed(run));
    // The terminal turns each line feed into a carriage return and a line feed, which the output
    // keeps.
    EXPECT_EQ(Joined(run), "tty\r\nvt100\r\n");
}
