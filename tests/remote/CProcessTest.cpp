#include "remote/CProcess.h"

#include "support/TSignalLog.h"
#include "support/WaitUntil.h"
#include "support/remote/SolverProcessTree.h"
#include "support/remote/StandinSolver.h"

#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <memory>

#include <gtest/gtest.h>

namespace
{
class ProcessTest : public ::testing::Test
{
protected:
    // False means that the wait gave up, so callers assert on it. The wait relies on Start having
    // left NotRunning before it returns; otherwise it would succeed at once on a process that has
    // not begun.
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
    // An exit code other than 0 still gives the three changes of a normal run. Each log entry is a
    // tuple of the signal's arguments, the state being the second.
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
    // Only a lower bound holds here, as the pipe may deliver the pieces together or one by one.
    EXPECT_GE(output.Count(), 1);
    EXPECT_GE(errors.Count(), 1);
    // The two output pieces are joined although an error line was written between them: the
    // streams are buffered apart.
    EXPECT_EQ(m_Process.TakeStandardOutput(), "one\nthree");
    EXPECT_EQ(m_Process.TakeStandardOutput(), QByteArray());
    // The end of the run, told also when it ended as it should.
    EXPECT_EQ(m_Process.TakeStandardError(), "two\nSolver ended with exit code 0\n");
    EXPECT_EQ(m_Process.TakeStandardError(), QByteArray());
}

TEST_F(ProcessTest, ANewRunStartsWithEmptyBuffers)
{
    ASSERT_TRUE(RunToEnd({"out:old\\n", "err:old\\n"}));
    // Nothing was taken after the first run, so its text and its exit line would still be there if
    // the start did not empty both buffers.
    ASSERT_TRUE(RunToEnd({"out:new\\n"}));
    EXPECT_EQ(m_Process.TakeStandardOutput(), "new\n");
    EXPECT_EQ(m_Process.TakeStandardError(), "Solver ended with exit code 0\n");
}

TEST_F(ProcessTest, AProgramThatCannotStartReportsWhyOnTheErrorOutput)
{
    TSignalLog<qint64, QProcess::ProcessState> states(&m_Process, &CProcess::SignalStateChanged);
    m_Process.Start(QStringLiteral(MORVA_TEST_SOURCE_DIR "/no-such-solver"), {});
    ASSERT_TRUE(WaitUntil([this] { return m_Process.GetState() == QProcess::NotRunning; }));
    EXPECT_FALSE(m_Process.TakeStandardError().isEmpty());
    // A failed start goes from Starting straight to NotRunning, without the Running of a normal
    // run.
    ASSERT_EQ(states.Count(), 2);
    EXPECT_EQ(std::get<1>(states.At(0)), QProcess::Starting);
    EXPECT_EQ(std::get<1>(states.At(1)), QProcess::NotRunning);
}

TEST_F(ProcessTest, TheWorkingDirectoryIsTheRunsDirectory)
{
    m_Process.SetWorkingDirectory(QStringLiteral(MORVA_TEST_SOURCE_DIR "/support"));
    m_Process.Start(QStringLiteral("/bin/sh"), {"-c", "pwd"});
    ASSERT_TRUE(WaitUntil([this] { return m_Process.GetState() == QProcess::NotRunning; }));
    // trimmed() drops the line feed that pwd adds.
    EXPECT_EQ(m_Process.TakeStandardOutput().trimmed(), QByteArray(MORVA_TEST_SOURCE_DIR "/support"));
}

namespace
{
struct SDyingRun {
    const char *name;
    QStringList steps;
    QByteArray output;
    // The last error line: how the run ended, also when it ended as it should.
    QByteArray exit;
};

// GoogleTest finds this through the type's namespace and shows the name of a failing case instead
// of the raw bytes of the struct.
void PrintTo(const SDyingRun &run, std::ostream *out)
{
    *out << run.name;
}

class DyingProcessTest : public ProcessTest, public ::testing::WithParamInterface<SDyingRun>
{
};

// Each run writes before it ends, and that output must survive the way it ends. The half-line
// cases stop without a line feed: "iteration 2  0.12" must come out as it is and not be held back
// for the rest of the line.
const SDyingRun kDyingRuns[] = {
    {"Segfault",
     {"out:iteration 1\\n", "signal:SEGV"},
     "iteration 1\n",
     "Solver ended by signal 11 (Segmentation fault)"},
    {"Abort", {"out:iteration 1\\n", "signal:ABRT"}, "iteration 1\n", "Solver ended by signal 6 (Aborted)"},
    {"ExitCode", {"out:iteration 1\\n", "exit:3"}, "iteration 1\n", "Solver ended with exit code 3"},
    {"HalfLineThenKilled",
     {"out:iteration 1\\niteration 2  0.12", "signal:KILL"},
     "iteration 1\niteration 2  0.12",
     "Solver ended by signal 9 (Killed)"},
    {"HalfLineThenClean", {"out:iteration 1\\niteration 2  0.12", "exit:0"}, "iteration 1\niteration 2  0.12",
     "Solver ended with exit code 0"},
};
} // namespace

TEST_P(DyingProcessTest, TheRunEndsWithWhatItWroteAndHowItEnded)
{
    const SDyingRun &run = GetParam();
    TSignalLog<qint64, QProcess::ProcessState> states(&m_Process, &CProcess::SignalStateChanged);
    ASSERT_TRUE(RunToEnd(run.steps));
    // With no entry at all, the index below would be -1.
    ASSERT_GE(states.Count(), 1);
    EXPECT_EQ(std::get<1>(states.At(states.Count() - 1)), QProcess::NotRunning);
    EXPECT_EQ(m_Process.TakeStandardOutput(), run.output);
    const QByteArray errors = m_Process.TakeStandardError();
    if (run.exit.isEmpty()) {
        EXPECT_EQ(errors, QByteArray());
        return;
    }
    // Each error text is a line of its own, the exit the last one.
    ASSERT_TRUE(errors.endsWith('\n')) << errors.toStdString();
    // Without chopped(1) the last piece would be empty: "a\nb\n" splits into "a", "b" and "".
    EXPECT_EQ(errors.chopped(1).split('\n').last(), run.exit) << errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Runs, DyingProcessTest, ::testing::ValuesIn(kDyingRuns),
                         [](const ::testing::TestParamInfo<SDyingRun> &info) { return std::string(info.param.name); });

namespace
{
struct SRunEnd {
    const char *name;
    // The solver's steps after it has started its helper.
    QString last;
    // Ends the run from outside. It gets the owning pointer by reference so that a case can reset
    // it; it does nothing where the solver ends by itself.
    std::function<void(std::unique_ptr<CProcess> &)> stop;
};

void PrintTo(const SRunEnd &end, std::ostream *out)
{
    *out << end.name;
}

class ProcessTreeTest : public ::testing::TestWithParam<SRunEnd>
{
};

const SRunEnd kRunEnds[] = {
    {"Kill", "wait:never", [](std::unique_ptr<CProcess> &process) { process->Kill(); }},
    {"Destruction", "wait:never", [](std::unique_ptr<CProcess> &process) { process.reset(); }},
    {"SolverCrashes", "signal:SEGV", [](std::unique_ptr<CProcess> &) {}},
    {"SolverEnds", "exit:0", [](std::unique_ptr<CProcess> &) {}},
};
} // namespace

TEST_P(ProcessTreeTest, NoProcessOfTheRunIsLeftWhenItEnds)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString childFile = folder.filePath("child");
    const QString solverFile = folder.filePath("solver");
    auto process = std::make_unique<CProcess>();
    process->SetWorkingDirectory(folder.path());
    process->Start(StandinSolver::Program(),
                   StandinSolver::Arguments({"child:" + childFile, "pid:" + solverFile, GetParam().last}));
    qint64 child = -1;
    qint64 solver = -1;
    // Both ids must be known before the run is ended, or there would be nothing to look for
    // afterwards. The last step follows the two that write the files, so they appear also when the
    // solver crashes or exits at once.
    ASSERT_TRUE(WaitUntil([&] {
        child = SolverProcessTree::ReadPid(childFile);
        solver = SolverProcessTree::ReadPid(solverFile);
        return child != -1 && solver != -1;
    }));
    GetParam().stop(process);
    // The pointer is null after the Destruction case, which leaves no state to ask for.
    if (process) {
        EXPECT_TRUE(WaitUntil([&] { return process->GetState() == QProcess::NotRunning; }));
    }
    EXPECT_TRUE(WaitUntil([&] { return SolverProcessTree::IsGone(solver); }));
    EXPECT_TRUE(WaitUntil([&] { return SolverProcessTree::IsGone(child); }));
    // A failed EXPECT does not leave the test, so these calls are reached also when a process was
    // still there.
    SolverProcessTree::EndLeftover(child);
    SolverProcessTree::EndLeftover(solver);
}

INSTANTIATE_TEST_SUITE_P(Ends, ProcessTreeTest, ::testing::ValuesIn(kRunEnds),
                         [](const ::testing::TestParamInfo<SRunEnd> &info) { return std::string(info.param.name); });
