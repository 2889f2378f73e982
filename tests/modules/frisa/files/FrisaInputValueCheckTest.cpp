// What the input-file export refuses before it writes: a stored value that
// the part would write outside its quantity's range, named with the rule it
// breaks; values the part does not write are left alone.
#include "modules/frisa/files/FrisaInputValueCheck.h"

#include "foundation/geometry/DVector3D.h"
#include "modules/frisa/files/FrisaInputFile.h"
#include "modules/frisa/files/FrisaSolverSections.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"
#include "support/modules/frisa/SolverSettingSteps.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr qint64 kViewId = 1;

// Holds a registered simulation with one zone, "wing", that has one boundary condition. The
// members are protected because the test bodies, which GoogleTest derives from this class, use
// them directly.
class FrisaInputValueCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pSimulation = CFrisaTestSimulation::Added(kViewId);
        m_pZone = new CZone;
        m_pSimulation->Add(m_pZone, QStringLiteral("wing"));
        // The index is kept because SetBC builds its setting names from it; the refusals expected
        // below call the same condition BC 1.
        m_nBC = m_pZone->AddBC(0, 1, false);
        // The temperature chosen, as its button in the BC dock does.
        SetBC("UseFlux", 0.0);
    }
    void TearDown() override { ResetSimulationManager(); }

    // Can be const because it changes the zone behind the pointer and not the fixture itself.
    void SetBC(const char *name, double value) const
    {
        m_pZone->SetDouble(QStringLiteral("BC.%1.Parameter.%2").arg(m_nBC).arg(QLatin1String(name)), value, 999999.0);
    }

    CTemporarySettings m_Settings;
    CFrisaTestSimulation *m_pSimulation = nullptr;
    CZone *m_pZone = nullptr;
    qint64 m_nBC = -1;
};

// Many rows come in pairs: the same bad value is refused where it is written and accepted where it
// is not. Gamma 0.5 stops the whole input but not the geometry part, and the wall temperature -5
// stops the whole input but not the solver part.
TEST_F(FrisaInputValueCheckTest, StoredValuesOutsideTheirRangeRefuseThePartThatWritesThem)
{
    // Infinity passes a plain comparison with a lower bound, so the Mach row fails unless
    // finiteness is checked as well.
    const double inf = std::numeric_limits<double>::infinity();
    // The other settings decide which values count. The turbulence CFL matters only with its
    // schedule set to 2, and the NEQ CFL needs physical model 4 in addition. The time step counts
    // with time marching 2. With entry 1 a Mach of -1 is ignored, while a velocity of -3 is
    // refused. ISA-300 at height 0 takes 300 from the standard 288.15 K, which gives -11.85 K.
    const struct {
        // Changes the solver settings of a new simulation; SolverSteps with an empty list leaves
        // them as they start.
        SolverStep solver;
        const char *bcName; // nullptr: no BC value
        double bcValue;
        // The part matters as much as the value, because a value is checked only for a part that
        // would write it.
        int part;
        const char *refusal; // "" for none
    } cases[] = {
        {SolverSteps({}), nullptr, 0.0, kFrisaWholeInput, ""},
        {SetSolverDouble("Flow.Gamma", 0.5), nullptr, 0.0, kFrisaWholeInput,
         "The Heat Capacity Ratio 0.5 must be finite and above 1."},
        {SetSolverDouble("Flow.Gamma", 0.5), nullptr, 0.0, kFrisaGeometryInput, ""},
        {SetSolverDouble("Flow.Temperature", -50.0), nullptr, 0.0, kFrisaSolverInput,
         "The free-stream Temperature [K] -50 must be finite and above 0."},
        {SolverSteps({SetSolverDouble("Flow.Temperature", -50.0), SetSolverBool("Flow.UseISA", true)}), nullptr, 0.0,
         kFrisaWholeInput, ""},
        {SolverSteps({SetSolverBool("Flow.UseISA", true), SetSolverInt("Flow.ISA", -300)}), nullptr, 0.0,
         kFrisaWholeInput,
         "The standard atmosphere ISA-300 at Height 0 m gives the temperature -11.85 K and the pressure 101325 Pa, "
         "which must be finite and above 0."},
        {SetSolverDouble("Flow.Pressure", 0.0), nullptr, 0.0, kFrisaWholeInput,
         "The free-stream Pressure [Pa] 0 must be finite and above 0."},
        {SetSolverDouble("Flow.R", -287.0), nullptr, 0.0, kFrisaWholeInput,
         "The Gas Constant -287 must be finite and above 0."},
        {SetSolverDouble("Exec.DetectTolerance", -1.0), nullptr, 0.0, kFrisaWholeInput,
         "The Detect Tolerance -1 must be finite and not below 0."},
        {SetSolverDouble("CFL.InitialMFCFL", 0.0), nullptr, 0.0, kFrisaWholeInput,
         "The Initial Mean Flow CFL 0 must be finite and above 0."},
        // The secondary CFLs count where a schedule of their own is written.
        {SolverSteps({SetSolverDouble("CFL.InitialTurbCFL", -1.0), SetSolverInt("CFL.TurbCFL", 2)}), nullptr, 0.0,
         kFrisaWholeInput, "The Initial Turbulence CFL -1 must be finite and above 0."},
        {SetSolverDouble("CFL.InitialTurbCFL", -1.0), nullptr, 0.0, kFrisaWholeInput, ""},
        {SolverSteps({SetSolverDouble("CFL.InitialNeqCFL", 0.0), SetSolverInt("CFL.NeqCFL", 2)}), nullptr, 0.0,
         kFrisaWholeInput, ""},
        {SolverSteps({SetSolverDouble("CFL.InitialNeqCFL", 0.0), SetSolverInt("CFL.NeqCFL", 2),
                      SetSolverInt("Numerical.PhysicalModel", 4)}),
         nullptr, 0.0, kFrisaWholeInput, "The Initial NEQ CFL 0 must be finite and above 0."},
        {SetSolverDouble("Reference.RefArea", -1.0), nullptr, 0.0, kFrisaWholeInput,
         "The Reference Area -1 must be finite and above 0."},
        {SetSolverDouble("Reference.ForceSummationPressure", 0.0), nullptr, 0.0, kFrisaWholeInput,
         "The Force Summation Pressure 0 must be finite and above 0."},
        {SetSolverDouble("Reference.TurbVelocity", -5.0), nullptr, 0.0, kFrisaWholeInput,
         "The Turbulence Velocity -5 must be finite and above 0."},
        {SolverSteps({SetSolverDouble("Reference.TurbVelocity", -5.0), SetSolverInt("Numerical.EquationSet", 1)}),
         nullptr, 0.0, kFrisaWholeInput, ""},
        {SetSolverDouble("Reference.TurbVelocity", -5.0), nullptr, 0.0, kFrisaGeometryInput, ""},
        {[](CSolver &s) {
             // Only the middle component is wrong, so a check of the first one alone would let the
             // vector through. The refusal shows the three numbers together.
             s.SetDVector3D(QStringLiteral("Reference.MomentsLength"), DVector3D::Set(1, -1, 2),
                            DVector3D::Set(999999, 999999, 999999));
         },
         nullptr, 0.0, kFrisaWholeInput, "The Moments Length 1 -1 2 must be three numbers that are finite and above 0."},
        {SolverSteps({SetSolverDouble("Flow.Velocity", -3.0), SetSolverInt("Flow.Entry", 1)}), nullptr, 0.0,
         kFrisaWholeInput, "The free-stream Velocity [m/sec] -3 must be finite and not below 0."},
        {SetSolverDouble("Reference.ReynoldsLength", 0.0), nullptr, 0.0, kFrisaWholeInput,
         "The Reynolds Length 0 must be finite and above 0."},
        {SetSolverDouble("Reference.ReynoldsLength", 2.0), nullptr, 0.0, kFrisaWholeInput, ""},
        {SetSolverDouble("Flow.Mach", inf), nullptr, 0.0, kFrisaWholeInput,
         "The free-stream Mach inf must be finite and not below 0."},
        {SolverSteps({SetSolverDouble("Flow.Mach", -1.0), SetSolverInt("Flow.Entry", 1)}), nullptr, 0.0,
         kFrisaWholeInput, ""},
        {SetSolverDouble("Steps.TimeStep", 0.0), nullptr, 0.0, kFrisaWholeInput, ""},
        {SolverSteps({SetSolverDouble("Steps.TimeStep", 0.0), SetSolverInt("Numerical.TimeMarching", 2)}), nullptr,
         0.0, kFrisaWholeInput, "The Time Step [sec] 0 must be finite and above 0."},
        {SolverSteps({}), "Temperature", -5.0, kFrisaWholeInput,
         "The Temperature [K] of BC 1 of zone 'wing' -5 must be finite and above 0."},
        {SolverSteps({}), "Temperature", -5.0, kFrisaSolverInput, ""},
        {SolverSteps({}), "Pressure", 0.0, kFrisaGeometryInput,
         "The Pressure [Pa] of BC 1 of zone 'wing' 0 must be finite and above 0."},
        {SolverSteps({}), "Pressure", 90000.0, kFrisaGeometryInput, ""},
    };
    for (const auto &c : cases) {
        // Rebuilds the simulation by hand, since GoogleTest calls the two functions once per test
        // and not once per row. Otherwise a bad value from one row would still be stored in the
        // next.
        TearDown();
        SetUp();
        c.solver(m_pSimulation->GetSolver());
        if (c.bcName)
            SetBC(c.bcName, c.bcValue);
        // The conversion to std::string makes this a comparison of the characters with the
        // expected text and lets a failure print them readably.
        EXPECT_EQ(FrisaInputValueRefusal(*m_pSimulation, c.part).toStdString(), c.refusal)
            << c.refusal << " part " << c.part;
    }
}

TEST_F(FrisaInputValueCheckTest, ABCWallValueIsCheckedOnlyWhileItIsTheChosenOne)
{
    // Both values are out of range at the same time, so the result depends only on which one is
    // chosen.
    SetBC("Temperature", -5.0);
    SetBC("Emissivity", 1.5);
    // Choice 0 checks the temperature and choice 2 the emissivity. With choice 1 neither of the
    // two bad values counts, so nothing is refused.
    const struct {
        double choice;
        const char *refusal;
    } cases[] = {
        {0.0, "The Temperature [K] of BC 1 of zone 'wing' -5 must be finite and above 0."},
        {1.0, ""},
        {2.0, "The Emissivity of BC 1 of zone 'wing' 1.5 must be from 0 to 1."},
    };
    for (const auto &c : cases) {
        // Only the choice changes between the rows; the stored values stay, which is why the
        // simulation is not rebuilt here.
        SetBC("UseFlux", c.choice);
        EXPECT_EQ(FrisaInputValueRefusal(*m_pSimulation, kFrisaWholeInput).toStdString(), c.refusal) << c.choice;
    }
}

TEST_F(FrisaInputValueCheckTest, ARefusedExportSaysWhyAndWritesNoFile)
{
    QTemporaryDir folder;
    // The same bad value as in the table above, here taken through the whole export to see how the
    // refusal reaches the user.
    m_pSimulation->GetSolver().SetDouble(QStringLiteral("Flow.Gamma"), 0.5, 1.4);
    CScriptedPromptService prompts;
    EXPECT_FALSE(ExportFrisaInputFile(*m_pSimulation, folder.filePath("case"), kFrisaWholeInput, {}, false, true));
    // A refusal for a value is a critical prompt under the title of the export, unlike a file that
    // cannot be opened, whose title is "Write File".
    EXPECT_EQ(prompts.Kinds(), QStringList{"critical"});
    EXPECT_EQ(prompts.Titles(), QStringList{"Export Input File"});
    // The export adds the second sentence to the text of FrisaInputValueRefusal. Reading with
    // value(0) gives an empty prompt when there is none, so the test fails with a message and does
    // not crash.
    EXPECT_EQ(prompts.Prompts().value(0).text.toStdString(),
              "The Heat Capacity Ratio 0.5 must be finite and above 1. The input file was not written.");
    // The folder starts empty, so a file of any name in it would have come from the refused
    // export.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}
} // namespace
