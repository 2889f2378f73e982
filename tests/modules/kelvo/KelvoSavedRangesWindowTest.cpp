// A Kelvo or Tarno case saved with reference values that the solver dock
// no longer takes (an area of -1 and a velocity of -20, as the previous
// release stored them) opens through "Open..." in the real main window as
// saved; the Reference Values page shows them marked, "Input File..."
// refuses them in one box naming the field, and the values corrected there
// reach the file.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/kelvo/docks/CKelvoSolverDataDock.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/tarno/docks/CTarnoSolverDataDock.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/InputExportSteps.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>

namespace
{
// The second argument of the GetDouble reads below. It equals none of the values the test expects
// (-1, -20, 2 and 30), so a read that merely handed it back would fail its check.
constexpr double kUnset = 999999.0;

// Gives the solver settings of either module as one CDataPack, so that the test body reads and
// writes "Ref.Area" and "Ref.Velocity" the same way for both. The reference leads into the
// simulation and must not outlive it, which is why each use below asks for it again.
CDataPack &SolverOf(ISimulation &simulation)
{
    if (auto *tarno = dynamic_cast<CTarnoSimulation *>(&simulation))
        return tarno->GetTarnoSolver();
    // A reference cast throws std::bad_cast when the simulation is of neither type, so a wrong one
    // ends the test here and no null pointer is passed on.
    return dynamic_cast<CKelvoSimulation &>(simulation).GetSolverSettings();
}

// The parameter is the module's name: it picks the simulation that is created and, later, the type
// of dock that is looked for.
class KelvoSavedRangesWindowTest : public CModuleWindowFixture, public ::testing::WithParamInterface<const char *>
{
protected:
    QString Path(const QString &name) const { return QDir(m_Root.path()).filePath(name); }

    QTemporaryDir m_Root;
};

TEST_P(KelvoSavedRangesWindowTest, ValuesOutOfRangeOpenAsSavedAndAreRefusedUntilCorrected)
{
    ASSERT_TRUE(m_Root.isValid());
    const QString module = QLatin1String(GetParam());
    const QString grid = Path("wing.cgns");
    ASSERT_TRUE(CUnstructuredCgnsWriter::WriteZones(grid, {CUnstructuredCgnsWriter::FlowZone("wing", {"body"})}));
    ISimulation *simulation = NewSimulation(module);
    ASSERT_NE(simulation, nullptr);
    ASSERT_TRUE(ImportCgns(grid));
    // What the previous release stored for these fields.
    SolverOf(*simulation).SetDouble("Ref.Area", -1.0, kUnset);
    // Both values go straight into the data pack, past the dock's fields, which would not take
    // them.
    SolverOf(*simulation).SetDouble("Ref.Velocity", -20.0, kUnset);
    {
        CScriptedPromptService saving;
        // The answer has no suffix, while the file looked for afterwards is "case.morva": the save
        // adds the ending.
        saving.Answer(QStringList{Path("case")});
        QAction *saveAs = ShownMenuAction("Save As...");
        ASSERT_NE(saveAs, nullptr);
        saveAs->trigger();
        QCoreApplication::processEvents();
        ASSERT_TRUE(QFileInfo::exists(Path("case.morva"))) << saving.Titles().join(", ").toStdString();
    }
    {
        CScriptedPromptService closing;
        closing.AnswerYesWithoutDisplayFile();
        // With the tab closed, the values read further down have to come out of the saved file.
        // From here on the test works with `opened`, no longer with `simulation`.
        ASSERT_TRUE(CloseTab(simulation->GetSimulationId()));
    }

    CScriptedPromptService opening;
    ISimulation *opened = OpenThroughMenu(opening, Path("case.morva"));
    ASSERT_NE(opened, nullptr) << opening.Titles().join(", ").toStdString();
    // Exact comparison is right here: -1 and -20 are whole numbers that a double holds without
    // rounding.
    EXPECT_EQ(SolverOf(*opened).GetDouble("Ref.Area", kUnset), -1.0);
    EXPECT_EQ(SolverOf(*opened).GetDouble("Ref.Velocity", kUnset), -20.0);

    // Refused while no dock is open, by the stored value.
    const QString path = Path("input");
    // "no save dialog" at the start shows that the refusal comes before a file name is asked for.
    // The area is named first although the velocity is out of range too.
    const QString exported = ExportInputThroughMenu(*m_Window, path).join('\n');
    EXPECT_TRUE(exported.startsWith("no save dialog\ncritical: Input File: The input file was not written: the "
                                    "reference area of the solver is -1, which must be above 0"))
        << exported.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));

    QAction *solver = ShownMenuAction("Solver...");
    ASSERT_NE(solver, nullptr);
    solver->trigger();
    QCoreApplication::processEvents();
    // The cast gives both branches of the conditional a common type, since two different dock
    // pointers have none of their own.
    QWidget *dock = module == "Tarno" ? static_cast<QWidget *>(m_Window->findChild<CTarnoSolverDataDock *>())
                                      : m_Window->findChild<CKelvoSolverDataDock *>();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(dock->isVisible());
    OpenToolBoxPage(*dock, "Reference Values");
    auto *area = dock->findChild<QLineEdit *>("m_pRefAreaE");
    auto *velocity = dock->findChild<QLineEdit *>("m_pRefVelocityE");
    ASSERT_NE(area, nullptr);
    ASSERT_NE(velocity, nullptr);
    EXPECT_EQ(area->text(), "-1");
    EXPECT_TRUE(IsMarkedRed(*area));
    EXPECT_EQ(velocity->text(), "-20");
    EXPECT_TRUE(IsMarkedRed(*velocity));

    // The order of the two edits matters. After the area becomes 2 the velocity still holds -20,
    // so the export is refused with the velocity's message; once that is 30 nothing is left to
    // refuse and its line is expected in the file. Each entry therefore has either a file line or
    // a refusal, and nullptr for the other.
    const SNumberFieldEdit edits[] = {
        {0, nullptr, "m_pRefAreaE", "2", false, 2.0, nullptr,
         "the field \"Reference Velocity\" holds \"-20\", which must be above 0"},
        {0, nullptr, "m_pRefVelocityE", "30", false, 30.0, "\t-reference.velocity 30\n", nullptr},
    };
    for (const SNumberFieldEdit &edit : edits) {
        SCOPED_TRACE(std::string(edit.field) + " = " + edit.text);
        auto *field = dock->findChild<QLineEdit *>(edit.field);
        ASSERT_NE(field, nullptr);
        const QString key = field == area ? "Ref.Area" : "Ref.Velocity";
        // The lambda reads the data pack when it is called, so the helper can see the value as it
        // stands after the edit.
        ExpectFieldEditReachesTheInputFile(
            *m_Window, *field, edit, [&] { return SolverOf(*opened).GetDouble(key, kUnset); }, path);
    }
    // The area's own step ended in a refusal, so its corrected value can only be checked in the
    // file written by the velocity's step.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains("\t-reference.area 2\n"));
}

// The generator ends the test names in "Kelvo" and "Tarno" where GoogleTest would otherwise put an
// index.
INSTANTIATE_TEST_SUITE_P(Modules, KelvoSavedRangesWindowTest, ::testing::Values("Kelvo", "Tarno"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });
} // namespace
