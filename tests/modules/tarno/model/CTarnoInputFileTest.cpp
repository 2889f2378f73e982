// The Tarno input file compared line by line with files written by hand,
// its sections' edge cases and its export.
#include "modules/tarno/model/CTarnoSimulation.h"

#include "core/simulation/SolverPackEntries.h"
#include "modules/tarno/model/CTarnoUnsBlock.h"
#include "support/modules/tarno/CTarnoScene.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>

namespace
{
// A constant time lets a test check the date line exactly. Day and month differ and are both below
// ten, so swapped fields or lost leading zeros would show.
QDateTime FixedClock()
{
    return QDateTime(QDate(2026, 3, 5), QTime(14, 7));
}

class CTarnoInputFileTest : public CTarnoScene
{
protected:
    void SetUp() override
    {
        CTarnoScene::SetUp();
        // The clock is set on the class and not on one simulation, so it also holds for
        // simulations that a test makes itself.
        CTarnoSimulation::SetInputFileClock(&FixedClock);
    }

    // Block B1 over "<folder>/my case/b1.cgns" (a file that is there),
    // listed by material 1, with the wall Wall_top at 300 K.
    CTarnoUnsBlock *AddCaseBlock()
    {
        // The space in the folder name is deliberate input for the path lines, where a space is
        // written as a question mark. The checks here do not abort because a fatal one needs a
        // function returning void; callers test the result for null.
        EXPECT_TRUE(QDir().mkpath(Path("my case")));
        // Opening for writing creates the file, which stays empty; the temporary closes it at
        // once.
        EXPECT_TRUE(QFile(Path("my case/b1.cgns")).open(QIODevice::WriteOnly));
        CTarnoUnsBlock *block = AddBlock("B1", Path("my case/b1.cgns"));
        if (!block)
            return nullptr;
        // The cases below address this condition as BC.1, so it has to be the first one added to
        // the block.
        const qint64 bc = block->AddBoundaryCondition("Wall_top", 0, true);
        block->SetDouble(QStringLiteral("BC.%1.Parameter.Temperature").arg(bc), 300, 999999);
        // Index 0 is the material that the file calls Material 1. Without this list the block gets
        // no material line.
        SetMaterialBlockList(m_pSimulation->GetTarnoSolver(), 0, {block->GetId()});
        return block;
    }

    // Writes into a string, so the text can be checked without a file. A refused write is reported
    // here, and the text so far is still returned.
    QString Written() const
    {
        QString text;
        QTextStream out(&text);
        EXPECT_TRUE(m_pSimulation->WriteInputFile(out));
        return text;
    }

    // The file of the test data with "<dir>" the folder.
    QStringList ExpectedLines(const char *name) const
    {
        // The folder macro must be a string literal, because it is joined to the text next to it
        // when the code is compiled.
        QFile file(QStringLiteral(MORVA_TEST_DATA_DIR "/tarno/") + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << name;
        return QString::fromUtf8(file.readAll()).replace("<dir>", m_Folder.path()).split('\n');
    }

    // Line by line; the date line by its pattern.
    void ExpectFile(const QString &text, const char *name) const
    {
        const QStringList lines = text.split('\n');
        const QStringList expected = ExpectedLines(name);
        // The loop below reads both lists at the same position, so unequal lengths must stop here.
        // Empty lines count as well, because split keeps them.
        ASSERT_EQ(lines.size(), expected.size()) << text.toStdString();
        const QRegularExpression date("^!Created on \\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d$");
        for (int n = 0; n < lines.size(); ++n) {
            // Only the marked date line goes by its pattern. The others must match exactly, and
            // the checks do not abort, so one run reports all the lines that differ.
            if (expected.at(n) == "!Created on <date>")
                EXPECT_TRUE(date.match(lines.at(n)).hasMatch()) << lines.at(n).toStdString();
            else
                EXPECT_EQ(lines.at(n), expected.at(n)) << "line " << n + 1;
        }
    }

    CTarnoSolver &Solver() { return m_pSimulation->GetTarnoSolver(); }
};

TEST_F(CTarnoInputFileTest, AHeatTransferCaseMatchesTheFileByHand)
{
    ASSERT_NE(AddCaseBlock(), nullptr);
    const QString text = Written();
    // ExpectFile only looks at the shape of the date, so the fixed clock's time is checked here.
    EXPECT_TRUE(text.contains("!Created on 05.03.26 14:07\n"));
    ExpectFile(text, "heat_transfer.inp");
}

TEST_F(CTarnoInputFileTest, AnAblationCaseWithRecessionMatchesTheFileByHand)
{
    ASSERT_NE(AddCaseBlock(), nullptr);
    Solver().SetInt("Physical.SimulationType", 1, 0);
    // Surface recession is not set in this test, so the expected file shows what its default of
    // true gives.
    Solver().SetInt("Numerical.TimeMarching", 1, 0);
    ExpectFile(Written(), "ablation.inp");
}

struct SLineCase {
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char *name;
    std::function<void(CTarnoSimulation &)> change;
    // A fragment may run over several lines; the line breaks in it then fix which lines follow
    // each other. The order between separate fragments is not checked.
    QStringList present;
    QStringList absent;
};

class TarnoInputLineTest : public CTarnoInputFileTest, public ::testing::WithParamInterface<SLineCase>
{
};

TEST_P(TarnoInputLineTest, WritesOrLeavesOutTheLines)
{
    ASSERT_NE(AddCaseBlock(), nullptr);
    // Runs after the case block exists, because many of the changes go through FirstBlock.
    GetParam().change(*m_pSimulation);
    const QString text = Written();
    for (const QString &line : GetParam().present)
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
    for (const QString &line : GetParam().absent)
        EXPECT_FALSE(text.contains(line)) << line.toStdString();
}

// Null when the simulation has no block. The cases use the result at once, so the case block must
// have been added before.
CTarnoUnsBlock *FirstBlock(CTarnoSimulation &s)
{
    return dynamic_cast<CTarnoUnsBlock *>(s.GetItemList(0).value(0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TarnoInputLineTest,
    ::testing::Values(
        SLineCase{"ComponentOfOnlyAAndT",
                  [](CTarnoSimulation &s) {
                      // The component must exist before its parameter list is set under index 0.
                      // Of the seven slots only the third and fourth are filled, and they come out
                      // as A 1 and T 2; the empty ones leave no keyword behind.
                      AddMaterialAblationComponent(s.GetTarnoSolver(), 0);
                      s.GetTarnoSolver().SetStringList("Material.0.AblationComponent.0.ParameterList",
                                                       {"", "", "1", "2", "", "", ""}, {});
                  },
                  {"\t-component A 1 T 2 component.end\n"},
                  {}},
        SLineCase{"ShortComponentWritesNothing",
                  [](CTarnoSimulation &s) {
                      AddMaterialAblationComponent(s.GetTarnoSolver(), 0);
                      // Two values instead of seven: the list is too short to be a component, so
                      // the line is left out even though both are filled.
                      s.GetTarnoSolver().SetStringList("Material.0.AblationComponent.0.ParameterList", {"1", "2"}, {});
                  },
                  {},
                  {"-component"}},
        SLineCase{"RobinAAloneWritesNoRobinLine",
                  [](CTarnoSimulation &s) { FirstBlock(s)->SetDouble("BC.1.Parameter.Robin_A", 2, 999999); },
                  {},
                  {"-robin"}},
        SLineCase{"RobinAAndG",
                  [](CTarnoSimulation &s) {
                      FirstBlock(s)->SetDouble("BC.1.Parameter.Robin_A", 2, 999999);
                      // The line needs both values. With A alone, as in the case before, nothing
                      // is written; with 2 and 0.5 it follows the temperature line.
                      FirstBlock(s)->SetDouble("BC.1.Parameter.Robin_G", 0.5, 999999);
                  },
                  {"\t-Ts 300\n\t-robin 2 0.5\n"},
                  {}},
        SLineCase{"ExplicitHasNoKrylovSection",
                  [](CTarnoSimulation &s) { s.GetTarnoSolver().SetInt("Numerical.Method", 1, 0); },
                  {"\t-time.march explicit.euler\n"},
                  {"--petsc"}},
        SLineCase{"NoRecessionDropsTheGridMovementSystem",
                  [](CTarnoSimulation &s) {
                      s.GetTarnoSolver().SetInt("Physical.SimulationType", 1, 0);
                      s.GetTarnoSolver().SetBool("Physical.SurfaceRecession", false, true);
                      // Dropping recession removes the section named grid.movement but not the
                      // settings of its equation system, so the type set here must still appear in
                      // the file.
                      s.GetTarnoSolver().SetString("Numerical.Ablation_grid_movement.KspTyp", "gmres", {});
                  },
                  {"\t-no.recession\n", "\t-sys_ablation_grid_movement_ksp_type gmres\n",
                   "\t-sys_ablation_grid_movement_ksp_atol 1e-100\n"},
                  {"-name grid.movement"}},
        SLineCase{"BigIterationLimitInExponentForm",
                  [](CTarnoSimulation &s) {
                      // Numbers are written with six significant digits. 1000000 needs seven, so
                      // it comes out as 1e+06.
                      s.GetTarnoSolver().SetDouble("Numerical.Ablation_energy_eq.MaxIter", 1000000, 999999);
                  },
                  {"\t-sys_ablation_energy_eq_ksp_max_it 1e+06\n"},
                  {}},
        SLineCase{"ScaleThreeTimes",
                  [](CTarnoSimulation &s) { FirstBlock(s)->SetGridScale(0.001); },
                  {"\t-material Material 1\n\t-scale 0.001 0.001 0.001\n--bc\n"},
                  {}},
        SLineCase{"UnlistedBlockHasNoMaterialLine",
                  [](CTarnoSimulation &s) { SetMaterialBlockList(s.GetTarnoSolver(), 0, {42}); },
                  {"\t-name Material 1\n\n\n"},
                  {"\t-material ", "\t-uns "}},
        SLineCase{
            "BlockParametersAndSolveParameters",
            [](CTarnoSimulation &s) {
                const qint64 id = FirstBlock(s)->GetId();
                SetLogParameterList(s.GetTarnoSolver(), 0, {"cl", "iter", "bcval"});
                // This list runs parallel to the names above. The first entry is tied to the block
                // and lands in its section, the second is open to any item and lands among the
                // solver's lines, and the third, with scope 1, appears in neither.
                SetLogScopeInfoList(s.GetTarnoSolver(), 0, {{0, id, kAnyScope}, {2, kAnyScope, kAnyScope}, {1, id, 1}});
            },
            {"\t-no.recession\n\t-log convergence iter\n\n", "\t-material Material 1\n\t-log convergence cl\n\n"},
            {"bcval"}},
        SLineCase{"RemoteRunUsesTheRemoteGridFolder",
                  [](CTarnoSimulation &s) {
                      s.SetBool("Run.IsRemoteServer", true, false);
                      // The remote path replaces the local one only together with the flag above.
                      // Its folder is joined with the block's name, not the file's, and the space
                      // is written as a question mark.
                      FirstBlock(s)->SetString("Grid.RemoteFileName", "/scratch/run 1/b1.cgns", {});
                  },
                  {"\t-prefix.starcd /scratch/run?1/B1\n"},
                  {}},
        SLineCase{"TwoTablesAreSeparatedByOneEmptyLine",
                  [](CTarnoSimulation &s) {
                      // One table is there already, so this is the second. The call returns an id
                      // and not a position, and GetEntryKey turns that id into the key for each
                      // field.
                      const qint64 table = AddTableEntry(s.GetTarnoSolver());
                      s.GetTarnoSolver().SetString(GetEntryKey(s.GetTarnoSolver(), "Table", table, "Name"), "t2", {});
                      s.GetTarnoSolver().SetInt(GetEntryKey(s.GetTarnoSolver(), "Table", table, "Type"), 2, 0);
                      s.GetTarnoSolver().SetString(GetEntryKey(s.GetTarnoSolver(), "Table", table, "BCName"),
                                                   "Wall_top", {});
                  },
                  {"\t-ray \n\n--table\n\t-name t2\n", "\t-bc Wall_top \n\n\n!"},
                  {}},
        SLineCase{"AnEmptyGridPathMeansTheCurrentDirectory",
                  [](CTarnoSimulation &s) { FirstBlock(s)->SetGridFile(QString()); },
                  {"\t-prefix.starcd " + QDir::currentPath().replace(' ', '?') + "/B1\n"},
                  {}},
        SLineCase{"TheSimulationNameLosesItsDashes",
                  [](CTarnoSimulation &s) { s.SetName("my-case"); },
                  {"!Simulation Name: mycase\n"},
                  {}}),
    [](const ::testing::TestParamInfo<SLineCase> &info) { return std::string(info.param.name); });

TEST_F(CTarnoInputFileTest, AnUnregisteredSimulationWritesNoSolverSections)
{
    // Never added to the simulation manager, so the test keeps ownership and deletes it at the
    // end.
    auto *loose = new CTarnoSimulation();
    QString text;
    QTextStream out(&text);
    EXPECT_FALSE(loose->WriteInputFile(out));
    // The text need not be empty after a refusal; only the solver's sections must be missing.
    EXPECT_FALSE(text.contains("--equation.of.state"));
    delete loose;
}

TEST_F(CTarnoInputFileTest, AFailedWriteKeepsTheOldFileAndSaysSo)
{
    // An unregistered simulation is a simple way to make the writing fail without touching the
    // file's rights or the disk.
    auto *loose = new CTarnoSimulation();
    const QString path = Path("tarno_input");
    {
        // The inner scope closes the file, so its content is on disk before the export tries to
        // replace it.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old\n");
    }
    EXPECT_FALSE(loose->ExportInputFile(path, true));
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The old content must survive in full, so a failing export may not empty the file first.
    EXPECT_EQ(kept.readAll(), QByteArray("old\n"));
    EXPECT_EQ(Boxes(), QStringList{"Write File: Failed to write input file " + path});
    delete loose;
}

TEST_F(CTarnoInputFileTest, AnEmptyNameWritesIntoTheDirectory)
{
    ASSERT_NE(AddCaseBlock(), nullptr);
    m_pSimulation->SetDirectory(m_Folder.path());
    // The false asks for no message after a success, so no box is expected below. With an empty
    // name the file is called tarno_input and goes into the simulation's directory.
    EXPECT_TRUE(m_pSimulation->ExportInputFile(QString(), false));
    EXPECT_TRUE(QFile::exists(m_Folder.path() + QDir::separator() + "tarno_input"));
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join('\n').toStdString();
}

TEST_F(CTarnoInputFileTest, AConditionWithoutKeywordIsNamedInAWarning)
{
    CTarnoUnsBlock *block = AddCaseBlock();
    ASSERT_NE(block, nullptr);
    // Conditions of type 4 have no keyword in the input file.
    block->AddBoundaryCondition("Imported", 4, false);
    const QString path = Path("case.inp");
    EXPECT_TRUE(m_pSimulation->ExportInputFile(path, true));
    // The missing keyword does not stop the export. The warning comes first and names the block
    // and the condition, then the success message follows because it was asked for.
    ASSERT_EQ(Boxes().size(), 2);
    EXPECT_TRUE(Boxes().at(0).startsWith("Input File: ")) << Boxes().at(0).toStdString();
    EXPECT_TRUE(Boxes().at(0).endsWith("B1: Imported"));
    EXPECT_EQ(Boxes().at(1), "Export Input File: The input file was exported successfully " + path);
}

struct SRefusalCase {
    const char *name;
    std::function<void(CTarnoSimulation &)> change;
    // The text after the fixed beginning of the message. It is compared as a whole, so a changed
    // wording in the model has to be changed here too.
    const char *reason;
};

class TarnoInputRefusalTest : public CTarnoInputFileTest, public ::testing::WithParamInterface<SRefusalCase>
{
};

TEST_P(TarnoInputRefusalTest, AControlCharacterOrAValueOutOfRangeRefusesTheExport)
{
    ASSERT_NE(AddCaseBlock(), nullptr);
    GetParam().change(*m_pSimulation);
    const QString path = Path("case.inp");
    // The refusal must come before anything is created: no file is left behind, and one box gives
    // the reason without a second one about a failed write.
    EXPECT_FALSE(m_pSimulation->ExportInputFile(path, true));
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_EQ(Boxes().first(), QString("Input File: The input file was not written: ") + GetParam().reason);
}

// A damaged name is quoted as it is, line break included. A boundary condition with a bad name is
// called by its number instead, while one with a good name is called by that name.
INSTANTIATE_TEST_SUITE_P(
    Fields, TarnoInputRefusalTest,
    ::testing::Values(
        SRefusalCase{"BlockName", [](CTarnoSimulation &s) { FirstBlock(s)->SetName("B\n1", 0); },
                     "the name of block \"B\n1\" holds a line break or tab"},
        SRefusalCase{"BCName", [](CTarnoSimulation &s) { FirstBlock(s)->SetString("BC.1.Name", "W\tall", {}); },
                     "the name of block \"B1\", boundary condition 1 holds a line break or tab"},
        SRefusalCase{"MaterialName",
                     [](CTarnoSimulation &s) { s.GetTarnoSolver().SetString("Material.0.Name", "M\r1", {}); },
                     "the name of material \"M\r1\" holds a line break or tab"},
        SRefusalCase{"LogName",
                     [](CTarnoSimulation &s) { s.GetTarnoSolver().SetString("Log.0.Name", "con\nv", "NONAME"); },
                     "the name of log entry 1 holds a line break or tab"},
        SRefusalCase{
            "TablePath",
            [](CTarnoSimulation &s) { s.GetTarnoSolver().SetString("Material.0.VirginTable", "/a\n--solve", {}); },
            "the VirginTable of material \"Material 1\" holds a line break or tab"},
        SRefusalCase{"SimulationName", [](CTarnoSimulation &s) { s.SetName("a\nb"); },
                     "the name of the simulation holds a line break or tab"},
        SRefusalCase{"ZeroTemperature", [](CTarnoSimulation &s) { s.GetTarnoSolver().SetDouble("Flow.Temperature", 0, 288); },
                     "the temperature of the solver is 0, which must be above 0"},
        SRefusalCase{"NaNPressure",
                     [](CTarnoSimulation &s) { s.GetTarnoSolver().SetDouble("Flow.Pressure", std::nan(""), 101325); },
                     "the pressure of the solver is nan, which must be a finite number"},
        SRefusalCase{"NegativeTimeStepOfAnUnsteadyRun",
                     [](CTarnoSimulation &s) {
                         // The step is checked here for a run with time marching switched on, so
                         // that is set before the negative step.
                         s.GetTarnoSolver().SetInt("Numerical.TimeMarching", 1, 0);
                         s.GetTarnoSolver().SetDouble("Steps.TimeStep", -1, 0.1);
                     },
                     "the time step of the solver is -1, which must not be below 0"},
        SRefusalCase{"NegativeReferenceArea",
                     [](CTarnoSimulation &s) { s.GetTarnoSolver().SetDouble("Ref.Area", -1, 999999); },
                     "the reference area of the solver is -1, which must be above 0"},
        SRefusalCase{"NegativeReferenceVelocity",
                     [](CTarnoSimulation &s) { s.GetTarnoSolver().SetDouble("Ref.Velocity", -20, 999999); },
                     "the reference velocity of the solver is -20, which must be above 0"},
        SRefusalCase{"ZeroMomentsLength",
                     [](CTarnoSimulation &s) {
                         // Only y is out of range; 1 and 2 are fine. The message must therefore
                         // name the component and not just the vector.
                         s.GetTarnoSolver().SetDVector3D("Ref.MomentLength", DVector3D::Set(1, 0, 2),
                                                         DVector3D::Set(999999, 999999, 999999));
                     },
                     "the moments reference length y of the solver is 0, which must be above 0"},
        SRefusalCase{"HalfAMaxIteration",
                     [](CTarnoSimulation &s) {
                         // 2.5 is above the lower limit of 1 and fails only because it is not a
                         // whole number.
                         s.GetTarnoSolver().SetDouble("Numerical.Ablation_energy_eq.MaxIter", 2.5, 999999);
                     },
                     "the ksp max_iter of the Ablation_energy_eq system is 2.5, which must be a whole number from 1"},
        SRefusalCase{"NegativeScale", [](CTarnoSimulation &s) { FirstBlock(s)->SetGridScale(-1); },
                     "the grid scale of block \"B1\" is -1, which must be above 0"},
        SRefusalCase{"ZeroWallTemperature",
                     [](CTarnoSimulation &s) {
                         CTarnoUnsBlock *block = FirstBlock(s);
                         // The id is read from the block, as the key needs the id and the message
                         // gives the name.
                         block->SetDouble(QString("BC.%1.Parameter.Temperature").arg(block->GetBCIds().first()), 0,
                                          999999);
                     },
                     "the temperature of block \"B1\", boundary condition \"Wall_top\" is 0, which must be above 0"}),
    [](const ::testing::TestParamInfo<SRefusalCase> &info) { return std::string(info.param.name); });
} // namespace
