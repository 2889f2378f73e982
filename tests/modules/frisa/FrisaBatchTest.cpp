// "morva Frisa <code> ..." run as a process on files the test writes: the
// operations, their output and their exit codes.
#include "support/modules/frisa/CFrisaRunFixture.h"

#include "modules/frisa/docks/solver/CSolverDataDock.h"
#include "modules/frisa/model/zones/CZone.h"

#include <QApplication>
#include <QTimer>

#include <functional>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace
{
// The exit code stays -1 unless the program ends normally, which keeps a crash or a timeout apart
// from the codes 0 and 1 that the tests expect.
struct SBatchRun {
    int exitCode = -1;
    QString output;
    QString errors;
};

// The program run to its end with the arguments after "Frisa".
SBatchRun RunFrisa(const QStringList &arguments, const QString &workingDirectory)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program run on a machine without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingDirectory);
    // The list is passed on unchanged, so callers put "Frisa" itself in front of the operation
    // code.
    process.start(QStringLiteral(MORVA_TEST_BIN_DIR "/morva"), arguments);
    SBatchRun run;
    // The wait is limited to two minutes. It also fails when the program cannot be started, and a
    // process still running is killed when the QProcess object is destroyed.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

class FrisaBatchTest : public CFrisaRunFixture
{
protected:
    // The fixture's folder is the working directory, so a bare name such as "new.morva" means the
    // same file as Path("new.morva") in this process.
    SBatchRun Run(const QStringList &arguments) { return RunFrisa(arguments, m_Folder.path()); }

    // A saved set-up with the wing's zones in the block order given; its path.
    QString SaveZones(const QString &name, const QVector<qint64> &blocks)
    {
        CFrisaSimulation *simulation = NewSimulation();
        // ASSERT macros need a function returning void, so a failure is recorded with EXPECT and
        // the null pointer is handled by the return below.
        EXPECT_TRUE(simulation && AddWingZones(*simulation, blocks));
        if (!simulation)
            return QString();
        const QString path = Path(name);
        EXPECT_TRUE(m_Module.SaveSimulation(path, simulation->GetSimulationId()));
        return path;
    }

    // The simulation file opened in this process, null when it does not open.
    CFrisaSimulation *Open(const QString &path) { return Find(m_Module.OpenSimulationFile(path, -1, 1, QString())); }
};

TEST_F(FrisaBatchTest, TooFewArgumentsAnotherModuleOrAnUnknownCodeExitWithOneAndNothingPrinted)
{
    // The flow operation, code 4, takes four values after the file and gets three here. Joining,
    // code 9, lacks its list file, and 12 is no known operation.
    const QStringList cases[] = {
        {"Frisa", "3"},
        {"Frisa", "4", "a.morva", "0", "0", "0"},
        {"Frisa", "5", "run"},
        {"Frisa", "9", "out.morva"},
        {"Frisa", "12", "a.morva"},
    };
    for (const QStringList &arguments : cases) {
        const SBatchRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
    }
    // Codes 6 and 7 need no further arguments and end with 0.
    for (const char *code : {"6", "7"})
        EXPECT_EQ(Run({"Frisa", code}).exitCode, 0) << code;
}

TEST_F(FrisaBatchTest, ANewSimulationFileOpensAsAnEmptySetUpAndItsInputFilesAreWrittenBesideIt)
{
    const SBatchRun created = Run({"Frisa", "3", "new.morva"});
    ASSERT_EQ(created.exitCode, 0) << created.errors.toStdString();
    // The file was written by the other process and is read back in this one, so the check covers
    // what really reached the disk.
    const CFrisaSimulation *opened = Open(Path("new.morva"));
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->IsSetUp());
    EXPECT_TRUE(opened->GetItemList(-1).isEmpty());

    const SBatchRun written = Run({"Frisa", "2", "new.morva", "0"});
    EXPECT_EQ(written.exitCode, 0) << written.errors.toStdString();
    // An empty set-up still has solver settings to write, so this file must have content; the
    // geometry file only has to exist.
    EXPECT_TRUE(QFileInfo(Path("input_solver")).size() > 0);
    EXPECT_TRUE(QFileInfo::exists(Path("input_geometry")));
    EXPECT_FALSE(QFileInfo::exists(Path("input")));

    // A file that does not open says why on the terminal.
    const SBatchRun missing = Run({"Frisa", "2", "missing.morva", "0"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.errors.contains("Open Simulation: Failed to open the selected file"))
        << missing.errors.toStdString();
}

TEST_F(FrisaBatchTest, ANameOutsideAsciiReachesTheFileSystemAsItIs)
{
    // One letter lies inside Latin-1 and the other outside it, so a conversion through Latin-1
    // anywhere on the way would lose the name.
    const QString name = QStringLiteral("r\u00e9sultat-\u6c34.morva");
    const SBatchRun created = Run({"Frisa", "3", name});
    ASSERT_EQ(created.exitCode, 0) << created.errors.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Path(name)));
}

TEST_F(FrisaBatchTest, FlowConditionsChangeOnlyTheValuesGivenAndAreSavedInTheFile)
{
    ASSERT_EQ(Run({"Frisa", "3", "flow.morva"}).exitCode, 0);
    CFrisaSimulation *before = Open(Path("flow.morva"));
    ASSERT_NE(before, nullptr);
    CDataPack expected;
    // The expectation starts as a copy of the pack before the run. Comparing whole packs later
    // shows any value that changed without being asked for.
    ASSERT_TRUE(expected.Load(before->GetSolver().Save(), 1.0));
    expected.SetDouble("Flow.Mach", 1.5, 0.4);
    expected.SetDouble("Flow.Height", 2000.0, 0.0);
    // Giving a height also switches this setting on, although no argument names it.
    expected.SetBool("Flow.UseISA", true, false);

    // The value 999999 leaves a setting as it is. Of the four values the first is Alpha, the third
    // Mach and the fourth the height, so this run sets only the last two.
    const SBatchRun run = Run({"Frisa", "4", "flow.morva", "999999", "999999", "1.5", "2000"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const CFrisaSimulation *after = Open(Path("flow.morva"));
    ASSERT_NE(after, nullptr);
    // The solver pack also holds the id of the simulation that reads it.
    expected.SetInt("#SimulationId", after->GetSimulationId(), -1);
    EXPECT_EQ(after->GetSolver().Save(), expected.Save());

    // A height not given leaves the atmosphere as it was.
    ASSERT_EQ(Run({"Frisa", "4", "flow.morva", "3", "999999", "999999", "999999"}).exitCode, 0);
    const CFrisaSimulation *again = Open(Path("flow.morva"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetSolver().GetDouble("Flow.Alpha", 0.0), 3.0);
    // The fallback is 0.4, so reading 1.5 shows that the first run's Mach number survived the
    // second run.
    EXPECT_EQ(again->GetSolver().GetDouble("Flow.Mach", 0.4), 1.5);
    EXPECT_TRUE(again->GetSolver().GetBool("Flow.UseISA", false));
}

TEST_F(FrisaBatchTest, TheZoneFingerprintIgnoresTheZoneOrderAndFollowsTheZones)
{
    const QString forward = SaveZones("forward.morva", {0, 1});
    const QString backward = SaveZones("backward.morva", {1, 0});
    // This file holds only one of the two blocks, so its fingerprint must differ, whereas swapping
    // the blocks must not matter.
    const QString single = SaveZones("single.morva", {1});
    const SBatchRun first = Run({"Frisa", "8", forward});
    const SBatchRun second = Run({"Frisa", "8", backward});
    const SBatchRun third = Run({"Frisa", "8", single});
    ASSERT_EQ(first.exitCode, 0) << first.errors.toStdString();
    // The output is exactly one line of 32 lowercase hexadecimal digits, with nothing before or
    // after it.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}\n$").match(first.output).hasMatch()) << first.output.toStdString();
    EXPECT_EQ(second.output, first.output);
    EXPECT_NE(third.output, first.output);
    EXPECT_EQ(Run({"Frisa", "8", Path("missing.morva")}).exitCode, 1);
}

TEST_F(FrisaBatchTest, JoiningSkipsAFileWithoutSixteenNumbersAndSavesTheRest)
{
    const QString moved = SaveZones("moved.morva", {0, 1});
    const QString skipped = SaveZones("skipped.morva", {1});
    QFile list(Path("join.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // Each file name is followed by a line with its matrix, row by row. The first has 16 numbers
    // with 5 in fourth place, which is row 0, column 3. The second has only 15, so its file is
    // skipped.
    list.write(QStringLiteral("%1\n1 0 0 5 0 1 0 0 0 0 1 0 0 0 0 1\n%2\n1 0 0 0 0 1 0 0 0 0 1 0 0 0 0\n")
                   .arg(moved, skipped)
                   .toLocal8Bit());
    // Closing writes out what is still buffered; the other process could otherwise read an
    // incomplete list.
    list.close();
    const SBatchRun run = Run({"Frisa", "9", "joined.morva", list.fileName()});
    // A skipped file does not fail the run: the rest is joined and saved, and the exit code is
    // still 0.
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.output, QStringLiteral("Invalid matrix for simulation %1. Skipping file\n"
                                         "MORVA finished joining simulations\n")
                              .arg(skipped));
    const CFrisaSimulation *joined = Open(Path("joined.morva"));
    ASSERT_NE(joined, nullptr);
    const QVector<CItem *> zones = joined->GetItemList(CZone::kItemType);
    // Both zones come from the first file; the skipped one would have added a third.
    ASSERT_EQ(zones.size(), 2);
    for (const CItem *zone : zones)
        EXPECT_EQ(zone->GetTransform().At(0, 3), 5.0);

    const SBatchRun missing = Run({"Frisa", "9", "none.morva", Path("no-list.txt")});
    EXPECT_EQ(missing.exitCode, 1);
    // This message goes to standard output, not to the error stream.
    EXPECT_EQ(missing.output, QStringLiteral("Failed to open file %1\n").arg(Path("no-list.txt")));
}

TEST_F(FrisaBatchTest, TheSolverSettingsEditorShowsTheDockAloneForTheFileUntilTheLoopEnds)
{
    ASSERT_EQ(Run({"Frisa", "3", "solver.morva"}).exitCode, 0);
    // The argv pointers below point into these arrays, which must therefore live until RunBatch
    // returns. The operation runs in this process so that the test can look at the dock.
    QByteArray arguments[] = {"morva", "Frisa", "1", QFile::encodeName(Path("solver.morva")), "staff"};
    char *argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(), arguments[3].data(),
                    arguments[4].data()};
    CSolverDataDock *dock = m_Module.GetSolverDock();
    ASSERT_NE(dock, nullptr);
    const CFrisaSimulation *shown = nullptr;
    bool standingAlone = false;
    // The load processes events too: only the loop that runs once the dock
    // shows is ended.
    std::function<void()> endOnceShown = [&] {
        // Until the dock is visible the function schedules itself again every 10 milliseconds.
        if (!dock->isVisible()) {
            QTimer::singleShot(10, endOnceShown);
            return;
        }
        // The state is recorded while the loop is still running, before exit lets RunBatch return.
        shown = Find(dock->GetSimulationId());
        standingAlone = dock->GetUserFlag();
        // The loop's exit code becomes the result of RunBatch; 7 cannot be mistaken for the usual
        // 0 or 1.
        QApplication::exit(7);
    };
    // The timer has to be set first, because RunBatch does not return until its event loop has
    // ended.
    QTimer::singleShot(0, endOnceShown);
    EXPECT_EQ(m_Module.RunBatch(qobject_cast<QApplication *>(qApp), 5, argv), 7);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetFilePath(), Path("solver.morva"));
    EXPECT_EQ(shown->GetOSGroup(), "staff");
    EXPECT_EQ(shown->GetBatchFlag(), 1);
    EXPECT_TRUE(standingAlone);
    dock->hide();

    arguments[3] = QFile::encodeName(Path("missing.morva"));
    // The assignment above replaced the array's buffer, so the pointer must be fetched again.
    argv[3] = arguments[3].data();
    // The count of 4 leaves out the group. No timer is pending now, so this call returns only
    // because a file that does not open ends the operation before the loop starts.
    EXPECT_EQ(m_Module.RunBatch(qobject_cast<QApplication *>(qApp), 4, argv), 1);
}
} // namespace
