#include "remote/CProcess.h"

#include "support/TSignalLog.h"
#include "support/WaitUntil.h"
#include "support/remote/StandinSolver.h"

#include <gtest/gtest.h>

namespace
{
class ProcessTest : public ::testing::Test
{
protected:
    bool RunToEnd(const QStringList &steps)
    {
        m_Process.Start(StandinSolver::Program(), StandinSolver::Arguments(steps));
        return WaitUntil([this] { return m_Process.GetState() == QProcess::NotRunning; });
    }

    CProcess m_Process;
};
} // namespace

TEST_F(ProcessTest, ARunPassesThroughStartingOnceAndEndsNotRunning)
{
    TSignalLog<qint64, QProcess::ProcessState> states(&m_Process, &CProcess::SignalStateChanged);
    ASSERT_TRUE(RunToEnd({"exit:4"}));
    ASSERT_EQ(states.Count(), 3);
    EXPECT_EQ(std::get<1>(states.At(0)), QProcess::Starting);
    EXPECT_EQ(std::get<1>(states.At(1)), QProcess::Running);
    EXPECT_EQ(std::get<1>(states.At(2)), QProcess::NotRunning);
}

TEST_F(ProcessTest, BufferedOutputIsTakenOnce)
{
    TSignalLog<qint64> output(&m_Process, &CProcess::SignalReadyReadStandardOutput);
    TSignalLog<qint64> errors(&m_Process, &CProcess::SignalReadyReadStandardError);
    ASSERT_TRUE(RunToEnd({"out:one\\n", "err:two\\n", "out:three"}));
    EXPECT_GE(output.Count(), 1);
    EXPECT_GE(errors.Count(), 1);
    EXPECT_EQ(m_Process.TakeStandardOutput(), "one\nthree");
    EXPECT_EQ(m_Process.TakeStandardOutput(), QByteArray());
    EXPECT_EQ(m_Process.TakeStandardError(), "two\n");
    EXPECT_EQ(m_Process.TakeStandardError(), QByteArray());
}

TEST_F(ProcessTest, ANewRunStartsWithEmptyBuffers)
{
    ASSERT_TRUE(RunToEnd({"out:old\\n", "err:old\\n"}));
    ASSERT_TRUE(RunToEnd({"out:new\\n"}));
    EXPECT_EQ(m_Process.TakeStandardOutput(), "new\n");
    EXPECT_EQ(m_Process.TakeStandardError(), QByteArray());
}

TEST_F(ProcessTest, AProgramThatCannotStartReportsWhyOnTheErrorOutput)
{
    TSignalLog<qint64, QProcess::ProcessState> states(&m_Process, &CProcess::SignalStateChanged);
    m_Process.Start(QStringLiteral(MORVA_TEST_SOURCE_DIR "/no-such-solver"), {});
    ASSERT_TRUE(WaitUntil([this] { return m_Process.GetState() == QProcess::NotRunning; }));
    EXPECT_FALSE(m_Process.TakeStandardError().isEmpty());
    ASSERT_EQ(states.Count(), 2);
    EXPECT_EQ(std::get<1>(states.At(0)), QProcess::Starting);
    EXPECT_EQ(std::get<1>(states.At(1)), QProcess::NotRunning);
}

TEST_F(ProcessTest, TheWorkingDirectoryIsTheRunsDirectory)
{
    m_Process.SetWorkingDirectory(QStringLiteral(MORVA_TEST_SOURCE_DIR "/support"));
    m_Process.Start(QStringLiteral("/bin/sh"), {"-c", "pwd"});
    ASSERT_TRUE(WaitUntil([this] { return m_Process.GetState() == QProcess::NotRunning; }));
    EXPECT_EQ(m_Process.TakeStandardOutput().trimmed(),
              QByteArray(MORVA_TEST_SOURCE_DIR "/support"));
}
