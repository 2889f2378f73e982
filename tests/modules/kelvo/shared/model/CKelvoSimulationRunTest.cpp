// Kelvo runs prepared and started on this machine and, through the test's
// own sshd, on a server, with the stand-in solver recording what it got.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/runs/ISolverProcess.h"
#include "core/startup/CWidgetManager.h"
#include "remote/RemoteShellCommand.h"
#include "support/WaitUntil.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CRecordingMainWindow.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/InputExportSteps.h"
#include "support/io/CTextTestDir.h"
#include "support/modules/kelvo/shared/CKelvoSourceScene.h"
#include "support/modules/kelvo/shared/TRemoteRunScene.h"
#include "support/remote/CSshTestFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
// The path comes from a build definition, so the script is found whatever directory the test is
// started in.
const QString kStandin = QStringLiteral(MORVA_TEST_SOURCE_DIR "/support/remote/standin_solver.sh");

// A run directory with the stand-in's steps: record the arguments, need the
// input file, then the given steps.
QString MakeRunDirectory(const QString &path, const QStringList &steps)
{
    // EXPECT is used because GoogleTest's ASSERT macros return without a value and cannot stand in
    // a function that returns a string.
    EXPECT_TRUE(QDir().mkpath(path));
    QFile file(path + "/standin.steps");
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // With the step "exit:0" the file reads args:args.txt, need:inputfile, exit:0, one per line;
    // the arguments are recorded before the input file is asked for.
    file.write((QStringList{"args:args.txt", "need:inputfile"} + steps).join('\n').toUtf8() + "\n");
    return path;
}

void SetRun(CKelvoSimulation &simulation, const QString &directory, const QString &solver = kStandin)
{
    simulation.SetString("Run.WorkingDirectory", directory, QString());
    simulation.SetString("Run.SolverPath", solver, QString());
}

bool RunEnds(const ISimulation &simulation)
{
    // This also holds at once for a run that was refused, since no process exists then; the
    // machine file cases rely on it.
    return WaitUntil([&] { return !simulation.HasProcess(); });
}

QStringList Output(qint64 simulationId)
{
    return CSimulationManager::Instance()->GetProcessOutput(simulationId);
}

class CKelvoSimulationRunTest : public CKelvoSourceScene
{
};
} // namespace

TEST_F(CKelvoSimulationRunTest, AMissingRunDirectoryFailsAtItsSaveFolder)
{
    // MakeRunDirectory is left out on purpose, so the working directory does not exist.
    SetRun(*m_pSimulation, Path("absent"));
    EXPECT_FALSE(m_pSimulation->StartRun());
    EXPECT_EQ(Boxes(), QStringList{"Create Directory: Failed to create directory " + Path("absent") + "/save"});
    // The start does not create the run directory itself, which is why the save folder inside it
    // cannot be made either.
    EXPECT_FALSE(QFileInfo::exists(Path("absent")));
}

TEST_F(CKelvoSimulationRunTest, ALocalRunPassesTheCountAndTheInputFileAndClearsTheTerminalWhenFresh)
{
    const QString run = MakeRunDirectory(Path("run"), {"out:iteration 1\\n", "exit:0"});
    SetRun(*m_pSimulation, run);
    // The last argument is the default; the 4 has to turn up as the first line of args.txt.
    m_pSimulation->SetInt("Run.ProcessCount", 4, 1);
    // A line from before the first run: the expected output of that run lacks it, so a fresh start
    // must have cleared the terminal.
    CSimulationManager::Instance()->AppendProcessOutputLine(m_nSimulationId, "earlier run");
    // The order of the runs matters: the fresh run leaves two lines, the continued one adds its
    // two to make four, and the second fresh run is back at two.
    const struct {
        bool continued;
        QByteArray arguments;
        QStringList output;
    } runs[] = {
        {false, "4\n--f inputfile\n", {"iteration 1", "Solver ended with exit code 0"}},
        {true,
         "4\n--f inputfile --solve -load.path ./save/\n",
         {"iteration 1", "Solver ended with exit code 0", "iteration 1", "Solver ended with exit code 0"}},
        {false, "4\n--f inputfile\n", {"iteration 1", "Solver ended with exit code 0"}},
    };
    for (const auto &r : runs) {
        m_pSimulation->SetContinueRun(r.continued);
        // The input file is removed each time, so a run cannot get by with the one written for the
        // run before it.
        QFile::remove(run + "/inputfile");
        ASSERT_TRUE(m_pSimulation->StartRun());
        // The run has to end before its files are read, and also because a start during a live run
        // does nothing, as the next test shows.
        ASSERT_TRUE(RunEnds(*m_pSimulation));
        EXPECT_EQ(CTextTestDir::Read(run + "/args.txt"), r.arguments);
        EXPECT_EQ(Output(m_nSimulationId), r.output) << r.continued;
        // The process object can still be asked for its directory after HasProcess() has turned
        // false.
        EXPECT_EQ(m_pSimulation->GetProcess()->GetWorkingDirectory(), run);
    }
    // MakeRunDirectory creates none of these folders, so the start must have made them.
    for (const char *folder : {"save", "plot", "log"})
        EXPECT_TRUE(QFileInfo(run + "/" + folder).isDir()) << folder;
    EXPECT_TRUE(CTextTestDir::Read(run + "/inputfile").startsWith("!MORVA Version"));
    // The machine file belongs to runs on servers; a local run leaves none behind.
    EXPECT_FALSE(QFileInfo::exists(run + "/machinefile"));
    // The simulation has no block: each start says so, nothing else.
    const QString note = "Start Run: " + NoBlockRunNote(run);
    EXPECT_EQ(Boxes(), (QStringList{note, note, note}));
}

TEST_F(CKelvoSimulationRunTest, AStartWhileRunningChangesNothing)
{
    const QString run = MakeRunDirectory(Path("run"), {"wait:" + Path("go")});
    SetRun(*m_pSimulation, run);
    ASSERT_TRUE(m_pSimulation->StartRun());
    // args.txt shows that the solver itself is under way, not merely that a start was requested.
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(run + "/args.txt"); }));
    // A real second start would now fail with a "Create Directory" box, as in
    // AMissingRunDirectoryFailsAtItsSaveFolder; a true result and no new box show that the running
    // solver was left alone.
    SetRun(*m_pSimulation, Path("absent"));
    EXPECT_TRUE(m_pSimulation->StartRun());
    EXPECT_EQ(Boxes(), QStringList{"Start Run: " + NoBlockRunNote(run)});
    QFile(Path("go")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(RunEnds(*m_pSimulation));
}

TEST_F(CKelvoSimulationRunTest, AnInputFileThatCannotBeWrittenStopsTheRun)
{
    const QString run = MakeRunDirectory(Path("run"), {"exit:0"});
    SetRun(*m_pSimulation, run);
    CKelvoSolver &solver = m_pSimulation->GetSolverSettings();
    // The blank in "a b" is what makes the name unusable for the input file; the key is built from
    // the id of the first output.
    solver.SetString(QString("Output.%1.Name").arg(solver.GetOutputId(0)), "a b", "NONAME");
    EXPECT_FALSE(m_pSimulation->StartRun());
    // Only the refusal: nothing failed to write, nothing was made.
    ASSERT_EQ(Boxes().size(), 1) << Boxes().join('\n').toStdString();
    EXPECT_TRUE(Boxes().at(0).startsWith("Start Run: The run was not started: the plot name \"a b\""))
        << Boxes().at(0).toStdString();
    // The settings are checked before the folders are made, so neither the input file nor the save
    // folder exists after the refusal.
    EXPECT_FALSE(QFileInfo::exists(run + "/inputfile"));
    EXPECT_FALSE(QFileInfo::exists(run + "/save"));
    EXPECT_FALSE(m_pSimulation->HasProcess());
}

TEST_F(CKelvoSimulationRunTest, TheCloseWarningNamesUnsavedDataAndALiveRun)
{
    m_pSimulation->SetName("wing");
    // The saved data is set to the current record, so nothing counts as unsaved and the warning is
    // empty.
    m_pSimulation->SetSavedData(m_pSimulation->Save());
    EXPECT_EQ(m_pSimulation->GetCloseWarning(), QString());
    const QString run = MakeRunDirectory(Path("run"), {"wait:" + Path("go")});
    // Setting the run directory and the solver changes the record, which alone brings up the
    // warning about unsaved data.
    SetRun(*m_pSimulation, run);
    EXPECT_EQ(m_pSimulation->GetCloseWarning(), "Simulation 'wing' data is not saved. Continue?");
    ASSERT_TRUE(m_pSimulation->StartRun());
    EXPECT_EQ(m_pSimulation->GetCloseWarning(),
              "Simulation 'wing' data is not saved. Closing the simulation will also terminate its run. Continue?");
    // Saving during the run removes the first reason and leaves the second, so the warning now
    // speaks only of the run.
    m_pSimulation->SetSavedData(m_pSimulation->Save());
    EXPECT_EQ(m_pSimulation->GetCloseWarning(), "Closing simulation 'wing' will terminate its run. Continue?");
    // The run is released and waited for, so no solver outlives the test.
    QFile(Path("go")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(RunEnds(*m_pSimulation));
}

// A Kelvo simulation set to run on servers of the test's sshd.
using CKelvoRemoteRunTest = TRemoteRunScene<CKelvoSimulation>;

TEST_F(CKelvoRemoteRunTest, ARemoteRunWritesTheMachineFileAndRunsTheSolverInPlaceOfItsShell)
{
    MORVA_REQUIRE_SSHD();
    // Quotes, blanks and a ";" in the run directory stay part of its name.
    const QString run = MakeRunDirectory(Path("it's a run; touch hacked"), {"pid:pid.txt", "out:iteration 1\\n"});
    SetRun(*m_pSimulation, run);
    // Each server gets 8 processes, so the machine file has one line of 8 slots for each and the
    // solver is given their sum, 16.
    SetServers({"hostA", "hostB"}, {8, 8});
    m_pSimulation->SetContinueRun(true);
    ASSERT_TRUE(m_pSimulation->StartRun());
    ASSERT_TRUE(RunEnds(*m_pSimulation));
    EXPECT_EQ(Boxes(), QStringList{"Start Run: " + NoBlockRunNote(run)});
    EXPECT_EQ(CTextTestDir::Read(run + "/machinefile"), "hostA slots=8\nhostB slots=8\n");
    // Compared with a local run there is one more argument: the machine file's name stands between
    // the count and the solver's options.
    EXPECT_EQ(CTextTestDir::Read(run + "/args.txt"), "16\nmachinefile\n--f inputfile --solve -load.path ./save/\n");
    EXPECT_TRUE(CTextTestDir::Read(run + "/inputfile").startsWith("!MORVA Version"));
    for (const char *folder : {"save", "plot", "log"})
        EXPECT_TRUE(QFileInfo(run + "/" + folder).isDir()) << folder;
    EXPECT_FALSE(QFileInfo::exists(Path("hacked")));
    // The shell's id is the solver's, since the shell became it.
    const QString pid = QString::fromUtf8(CTextTestDir::Read(run + "/pid.txt")).trimmed();
    // The list is compared whole, so the remote run adds no line about an exit code as the local
    // one does.
    EXPECT_EQ(Output(m_nSimulationId), (QStringList{"pid " + pid, "iteration 1"}));
}

// A refused machine file refuses the run, while a method that needs none starts it without writing
// one.
TEST_F(CKelvoRemoteRunTest, TheMachineFileDependsOnTheParallelMethodAndTheCounts)
{
    MORVA_REQUIRE_SSHD();
    const struct {
        const char *name;
        qint64 parallelMethod;
        QVector<qint64> counts;
        QStringList servers;
        bool started;
        QString box; // after "Machine File: Failed to create machine file <dir>/machinefile"
    } cases[] = {
        {"method 1 writes none", 1, {8, 8}, {"hostA", "hostB"}, true, QString()},
        {"all counts 0", 0, {0, 0}, {"hostA", "hostB"}, false, ""},
        {"a server name with a blank", 0, {8, 8}, {"host A", "hostB"}, false, ": the server name \"host A\" must be"},
    };
    int n = 0;
    for (const auto &c : cases) {
        // Each case gets a directory of its own, run0, run1 and run2, so a machine file left by
        // one cannot be taken for another's.
        const QString run = MakeRunDirectory(Path(QString("run%1").arg(n++)), {"exit:0"});
        SetRun(*m_pSimulation, run);
        m_pSimulation->SetInt("Run.ParallelMethod", c.parallelMethod, 0);
        SetServers(c.servers, c.counts);
        // Boxes are kept across the cases, so the count before the start tells which one is new.
        const int boxes = Boxes().size();
        EXPECT_EQ(m_pSimulation->StartRun(), c.started) << c.name;
        // The wait lets a started solver write args.txt; for a refused start it returns at once.
        ASSERT_TRUE(RunEnds(*m_pSimulation));
        EXPECT_FALSE(QFileInfo::exists(run + "/machinefile")) << c.name;
        if (c.started) {
            // The count 16 and the word "machinefile" are passed even though method 1 wrote no
            // such file.
            EXPECT_EQ(CTextTestDir::Read(run + "/args.txt"), "16\nmachinefile\n--f inputfile\n") << c.name;
            continue;
        }
        ASSERT_EQ(Boxes().size(), boxes + 1) << c.name;
        // With all counts 0 the text is only checked up to the file's path; for "host A" the
        // reason that follows is checked as well.
        EXPECT_TRUE(
            Boxes().last().startsWith("Machine File: Failed to create machine file " + run + "/machinefile" + c.box))
            << Boxes().last().toStdString();
    }
}

TEST_F(CKelvoRemoteRunTest, ALineBreakInTheSolverPathRefusesTheRunBeforeAnythingIsMade)
{
    MORVA_REQUIRE_SSHD();
    // The directory is only named and not created, so that its absence at the end means something.
    const QString run = Path("run");
    // The part after the line break would be a command line of its own in a shell.
    SetRun(*m_pSimulation, run, kStandin + "\nrm -rf ~");
    SetServers({"hostA"}, {4});
    EXPECT_FALSE(m_pSimulation->StartRun());
    // The missing directory is not mentioned, so the path is checked before any folder is made.
    EXPECT_EQ(Boxes(), QStringList{"Start Run: " + RemoteShellCommand::RefusalText()});
    EXPECT_FALSE(QFileInfo::exists(run));
}

TEST_F(CKelvoRemoteRunTest, AnUnreachableServerIsReported)
{
    MORVA_REQUIRE_SSHD();
    SetRun(*m_pSimulation, MakeRunDirectory(Path("run"), {"exit:0"}));
    m_pSimulation->SetIntList("Run.RemoteServerIdList", {AddKeyFileServer("closed", 1)}, {});
    // The two lists belong together by position: one server, one count.
    m_pSimulation->SetIntList("Run.RemoteServerProcessCountList", {4}, {});
    EXPECT_FALSE(m_pSimulation->StartRun());
    // After the connection's own report of why.
    ASSERT_FALSE(Boxes().isEmpty());
    EXPECT_EQ(Boxes().last(), "Connection: Failed to connect to remote server");
    // The save folder is missing although the run directory exists, so the connection is tried
    // before the folders are made.
    EXPECT_FALSE(QFileInfo::exists(Path("run/save")));
}
