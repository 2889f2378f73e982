// Tarno runs prepared and started on this machine and, through the test's
// own sshd, on a server, with the stand-in solver recording its arguments.
#include "modules/tarno/model/CTarnoSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/runs/ISolverProcess.h"
#include "support/WaitUntil.h"
#include "support/gui/InputExportSteps.h"
#include "support/io/CTextTestDir.h"
#include "support/modules/tarno/CTarnoSourceScene.h"
#include "support/modules/kelvo/shared/TRemoteRunScene.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace
{
// The macro has to expand to a plain string literal, since it is joined with the rest of the path
// at compile time.
const QString kStandin = QStringLiteral(MORVA_TEST_SOURCE_DIR "/support/remote/standin_solver.sh");

// A run directory whose stand-in records its arguments, needs the input
// file, then takes the given steps.
QString MakeRunDirectory(const QString &path, const QStringList &steps)
{
    // EXPECT rather than ASSERT, because an ASSERT returns without a value and compiles only in a
    // void function. After a failure the helper goes on and still returns the path.
    EXPECT_TRUE(QDir().mkpath(path));
    QFile file(path + "/standin.steps");
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // One step per line, the two fixed ones first: with {"exit:0"} the file reads args:args.txt,
    // need:inputfile, exit:0. As need:inputfile comes before the caller's steps, a start that
    // wrote no input file cannot get to them.
    file.write((QStringList{"args:args.txt", "need:inputfile"} + steps).join('\n').toUtf8() + "\n");
    return path;
}

// Takes the interface so that the local and the remote fixture can share it. Call it before
// StartRun, which works with both settings.
void SetRun(ISimulation &simulation, const QString &directory)
{
    simulation.SetString("Run.WorkingDirectory", directory, QString());
    simulation.SetString("Run.SolverPath", kStandin, QString());
}

// Gives the same moment at each call, so the input file written by a run and the one InputText
// writes afterwards can be compared byte for byte. It is a plain function because the simulation
// takes the clock as a function pointer.
QDateTime FixedClock()
{
    return QDateTime(QDate(2026, 3, 5), QTime(14, 7));
}

// The Tarno input file as the simulation writes it now.
QByteArray InputText(const CTarnoSimulation &simulation)
{
    QByteArray text;
    QTextStream out(&text);
    EXPECT_TRUE(simulation.WriteInputFile(out));
    // The stream buffers what it is given; the flush moves the rest into the byte array before
    // that is returned.
    out.flush();
    return text;
}

// Waits until the simulation has let go of its process. Callers assert the result before they read
// the files and output of the run, which are complete only then.
bool RunEnds(const ISimulation &simulation)
{
    return WaitUntil([&] { return !simulation.HasProcess(); });
}

QStringList Output(qint64 simulationId)
{
    return CSimulationManager::Instance()->GetProcessOutput(simulationId);
}

class CTarnoSimulationRunTest : public CTarnoSourceScene
{
protected:
    void SetUp() override
    {
        CTarnoSourceScene::SetUp();
        // The clock is set on the class, not on one simulation, so it holds for every
        // CTarnoSimulation until TearDown resets it.
        CTarnoSimulation::SetInputFileClock(&FixedClock);
    }
    void TearDown() override
    {
        // Without this reset the fixed clock would outlive the fixture and reach later tests in
        // the same program.
        CTarnoSimulation::SetInputFileClock(nullptr);
        CTarnoSourceScene::TearDown();
    }
};
} // namespace

TEST_F(CTarnoSimulationRunTest, ALocalRunLaysOutItsFolderAndPassesTheCountAndTheInputFile)
{
    // The doubled backslash puts a backslash and an n into the steps file, not a line break, so
    // the step stays on one line.
    const QString run = MakeRunDirectory(Path("run"), {"out:step 1\\n", "exit:0"});
    SetRun(*m_pSimulation, run);
    // A local run writes no machine file, whatever the method.
    m_pSimulation->SetInt("Run.ParallelMethod", 0, 0);
    // A line from before the first start. The first row does not expect it, which shows that a
    // fresh start clears the output.
    CSimulationManager::Instance()->AppendProcessOutputLine(m_nSimulationId, "earlier run");
    // The rows run in order on one simulation, and the output of each depends on the one before.
    // The fresh first run shows its own two lines, the continued one adds two more to make four,
    // and the last fresh one is back at two.
    const struct {
        bool continued;
        QByteArray arguments;
        QStringList output;
    } runs[] = {
        {false, "1\n--f inputfile\n", {"step 1", "Solver ended with exit code 0"}},
        {true,
         "1\n--f inputfile --solve -load.path ./save/\n",
         {"step 1", "Solver ended with exit code 0", "step 1", "Solver ended with exit code 0"}},
        {false, "1\n--f inputfile\n", {"step 1", "Solver ended with exit code 0"}},
    };
    for (const auto &r : runs) {
        SCOPED_TRACE(r.continued);
        Tarno().SetContinueRun(r.continued);
        QFile::remove(run + "/inputfile");
        ASSERT_TRUE(Tarno().StartRun());
        ASSERT_TRUE(RunEnds(*m_pSimulation));
        EXPECT_EQ(CTextTestDir::Read(run + "/args.txt"), r.arguments);
        EXPECT_EQ(Output(m_nSimulationId), r.output);
        EXPECT_EQ(m_pSimulation->GetProcess()->GetWorkingDirectory(), run);
    }
    // MakeRunDirectory made only the run folder itself, so these three come from the start.
    for (const char *folder : {"save", "plot", "log"})
        EXPECT_TRUE(QFileInfo(run + "/" + folder).isDir()) << folder;
    // The Tarno input file, not the Kelvo one.
    EXPECT_EQ(CTextTestDir::Read(run + "/inputfile"), InputText(Tarno()));
    EXPECT_FALSE(QFileInfo::exists(run + "/machinefile"));
    // The simulation has no block: each start says so, nothing else.
    const QString note = "Start Run: " + NoBlockRunNote(run);
    EXPECT_EQ(Boxes(), (QStringList{note, note, note}));
}

TEST_F(CTarnoSimulationRunTest, AMissingRunDirectoryFailsAtItsSaveFolder)
{
    SetRun(*m_pSimulation, Path("absent"));
    EXPECT_FALSE(Tarno().StartRun());
    // The whole list of boxes is compared: the start gives up at its first folder, before it comes
    // to the note about the missing block.
    EXPECT_EQ(Boxes(), QStringList{"Create Directory: Failed to create directory " + Path("absent") + "/save"});
    EXPECT_FALSE(m_pSimulation->HasProcess());
}

TEST_F(CTarnoSimulationRunTest, TheInputFileGoesBesideTheImportedGrid)
{
    const QString grid = WriteCgns("grids/cube.cgns", {CUnstructuredCgnsWriter::FlowZone("cube", {"wall"})});
    // The answer has to be in place before the import, which asks for the grid file.
    m_pPrompts->Answer(grid);
    ASSERT_TRUE(Tarno().ImportCgns());
    // The empty path leaves the place to the simulation: a grid at grids/cube.cgns puts the file
    // at grids/tarno_input.
    ASSERT_TRUE(Tarno().ExportInputFile(QString(), false)) << Boxes().join('\n').toStdString();
    EXPECT_TRUE(QFileInfo(Path("grids/tarno_input")).isFile());
}

namespace
{
// A Tarno simulation set to run on servers of the test's sshd, with the
// input file's clock fixed.
class CTarnoRemoteRunTest : public TRemoteRunScene<CTarnoSimulation>
{
protected:
    void SetUp() override
    {
        // Inside the derived class the template's bare name stands for its base,
        // TRemoteRunScene<CTarnoSimulation>.
        TRemoteRunScene::SetUp();
        CTarnoSimulation::SetInputFileClock(&FixedClock);
    }
    void TearDown() override
    {
        CTarnoSimulation::SetInputFileClock(nullptr);
        TRemoteRunScene::TearDown();
    }
};
} // namespace

TEST_F(CTarnoRemoteRunTest, ARemoteRunUploadsItsFilesAndStartsTheSolverInItsFolder)
{
    MORVA_REQUIRE_SSHD();
    // A ";" and a blank in the folder stay part of its name.
    const QString run = MakeRunDirectory(Path("my run; x"), {"out:step 1\\n"});
    SetRun(*m_pSimulation, run);
    // One server with two processes: the 2 comes back as the slots in the machine file and as the
    // first recorded argument.
    SetServers({"loopback"}, {2});
    ASSERT_TRUE(m_pSimulation->StartRun());
    ASSERT_TRUE(RunEnds(*m_pSimulation));
    EXPECT_EQ(Boxes(), QStringList{"Start Run: " + NoBlockRunNote(run)});
    EXPECT_EQ(CTextTestDir::Read(run + "/machinefile"), "loopback slots=2\n");
    EXPECT_EQ(CTextTestDir::Read(run + "/args.txt"), "2\nmachinefile\n--f inputfile\n");
    EXPECT_EQ(CTextTestDir::Read(run + "/inputfile"), InputText(*m_pSimulation));
    EXPECT_FALSE(QFileInfo::exists(Path("x")));
    // The step's text is the second line of a remote run's output, not the first. With value() a
    // missing line reads as an empty string and fails the check instead of stopping the program.
    EXPECT_EQ(Output(m_nSimulationId).value(1), "step 1");
}

TEST_F(CTarnoRemoteRunTest, ServersWithoutProcessesGiveNoMachineFile)
{
    MORVA_REQUIRE_SSHD();
    const QString run = MakeRunDirectory(Path("run"), {"exit:0"});
    SetRun(*m_pSimulation, run);
    // Two servers but 0 + 0 processes leave nothing to list, so the start fails at the machine
    // file, before the note about the missing block and before any process exists.
    SetServers({"hostA", "hostB"}, {0, 0});
    EXPECT_FALSE(m_pSimulation->StartRun());
    EXPECT_EQ(Boxes(), QStringList{"Machine File: Failed to create machine file " + run + "/machinefile"});
    EXPECT_FALSE(QFileInfo::exists(run + "/machinefile"));
    EXPECT_FALSE(m_pSimulation->HasProcess());
}
