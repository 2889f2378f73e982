// The gas and free-stream answers of both CGNS simulations, from the
// reference state first and their bases' settings after.
#include "modules/kelvo/model/sources/CCgnsUnstructSimulation.h"
#include "modules/structured/model/CCgnsStructSimulation.h"

#include "io/cgns/zones/CgnsMetadataCache.h"
#include "support/io/CCgnsTestDir.h"
#include "support/io/CCgnsWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using State = SCgnsReferenceState;

// The answers of one simulation, used both for what it gives and for what a case expects. The
// cases fill it by position, so reordering the members would silently change the meaning of their
// numbers.
struct SAnswers
{
    double gamma;
    double gasConstant;
    bool defaultGas;
    double pressure;
    double density;
    double velocity;
    bool assumedFreeStream;
};

// Asks through the interface, so both kinds of simulation go through the same calls.
SAnswers Ask(const ISimulation &simulation)
{
    return SAnswers{simulation.GetGamma(),
                    simulation.GetGasConstant(),
                    simulation.UsesDefaultGasProperties(),
                    simulation.GetFreeStreamPressure(),
                    simulation.GetFreeStreamDensity(),
                    simulation.GetFreeStreamVelocity(),
                    simulation.UsesAssumedFreeStream()};
}

// Numbers are compared within 1e-9 because many of the expected ones come from divisions and
// square roots; the two flags must match exactly.
void ExpectAnswers(const SAnswers &got, const SAnswers &expected)
{
    EXPECT_NEAR(got.gamma, expected.gamma, 1e-9);
    EXPECT_NEAR(got.gasConstant, expected.gasConstant, 1e-9);
    EXPECT_EQ(got.defaultGas, expected.defaultGas);
    EXPECT_NEAR(got.pressure, expected.pressure, 1e-9);
    EXPECT_NEAR(got.density, expected.density, 1e-9);
    EXPECT_NEAR(got.velocity, expected.velocity, 1e-9);
    EXPECT_EQ(got.assumedFreeStream, expected.assumedFreeStream);
}

// Sets only the values listed and leaves the others unset, which is what lets a case test a
// missing value.
State MakeState(std::initializer_list<std::pair<State::Value_e, double>> values)
{
    State state;
    for (const auto &value : values)
        state.Set(value.first, value.second);
    return state;
}

// Density as pressure / (gas constant * temperature): 101325 / (287.22 * 288) is about 1.2249.
const double kSeaLevelDensity = 101325.0 / (287.22 * 288.0);
// Sound speed as the root of gas constant * ratio * temperature, about 340.3, so the assumed Mach
// number of 0.4 gives a velocity of about 136.1.
const double kSeaLevelSound = std::sqrt(287.22 * 1.4 * 288.0);

TEST(CgnsSimulationGasTest, TheReferenceStateAnswersBeforeTheBase)
{
    struct SCase
    {
        const char *name;
        State state;
        // Takes both simulations because they keep their settings differently: the structured one
        // has a free-stream Mach number, the unstructured one a pack of named values.
        std::function<void(CCgnsStructSimulation &, CCgnsUnstructSimulation &)> settings;
        SAnswers structured;
        SAnswers unstructured;
    };
    const auto none = [](CCgnsStructSimulation &, CCgnsUnstructSimulation &) {};
    // Without a reference state the structured simulation answers in scaled numbers (pressure 1 /
    // 1.4, density 1, velocity 1) and the unstructured one in sea-level values. A Mach number
    // becomes a velocity only with a sound speed, 0.5 * 340 = 170; alone it is given as it is,
    // 0.5. A missing density follows from pressure, gas constant and temperature: 1000 / (250 *
    // 200) = 0.02.
    const SCase cases[] = {
        {"no reference state",
         State(),
         none,
         {1.4, 287.22, true, 1 / 1.4, 1.0, 1.0, true},
         {1.4, 287.22, true, 101325.0, kSeaLevelDensity, 0.4 * kSeaLevelSound, true}},
        {"SpecificHeatRatio 1 is no ratio",
         MakeState({{State::SpecificHeatRatio, 1.0}}),
         none,
         {1.4, 287.22, true, 1 / 1.4, 1.0, 1.0, true},
         {1.4, 287.22, true, 101325.0, kSeaLevelDensity, 0.4 * kSeaLevelSound, true}},
        {"SpecificHeatRatio 100 is no ratio",
         MakeState({{State::SpecificHeatRatio, 100.0}}),
         none,
         {1.4, 287.22, true, 1 / 1.4, 1.0, 1.0, true},
         {1.4, 287.22, true, 101325.0, kSeaLevelDensity, 0.4 * kSeaLevelSound, true}},
        {"a gas constant alone still assumes the gas",
         MakeState({{State::GasConstant, 300.0}}),
         none,
         {1.4, 300.0, true, 1 / 1.4, 1.0, 1.0, true},
         {1.4, 300.0, true, 101325.0, 101325.0 / (300.0 * 288.0), 0.4 * std::sqrt(300.0 * 1.4 * 288.0), true}},
        {"Mach 0.5 alone is the velocity",
         MakeState({{State::Mach, 0.5}}),
         none,
         {1.4, 287.22, true, 1 / 1.4, 1.0, 0.5, true},
         {1.4, 287.22, true, 101325.0, kSeaLevelDensity, 0.5, true}},
        {"Mach with a sound speed",
         MakeState({{State::Mach, 0.5}, {State::SoundSpeed, 340.0}, {State::Pressure, 2.0}, {State::Density, 3.0}}),
         none,
         {1.4, 287.22, true, 2.0, 3.0, 170.0, false},
         {1.4, 287.22, true, 2.0, 3.0, 170.0, false}},
        {"a derived density",
         MakeState({{State::SpecificHeatRatio, 1.3},
                    {State::GasConstant, 250.0},
                    {State::Pressure, 1000.0},
                    {State::Temperature, 200.0},
                    {State::Velocity, 30.0}}),
         none,
         {1.3, 250.0, false, 1000.0, 0.02, 30.0, false},
         {1.3, 250.0, false, 1000.0, 0.02, 30.0, false}},
        {"the bases' settings",
         State(),
         [](CCgnsStructSimulation &s, CCgnsUnstructSimulation &u) {
             // Gives a velocity of 0.8, yet the free stream still counts as assumed: here the
             // settings change the values but not the flags.
             s.SetFreeStreamMach(0.8);
             CDataPack &flow = u.GetSolverSettings();
             flow.SetDouble("Flow.Gamma", 1.3, 999999);
             flow.SetDouble("Flow.R", 250.0, 999999);
             flow.SetDouble("Flow.Pressure", 5000.0, 101325);
             // A temperature of 0 and a negative Mach number are not used. The expected values
             // fall back to 288 and 0.4, so the density is 5000 / (250 * 288), about 0.069, and
             // the velocity about 122.4.
             flow.SetDouble("Flow.Temperature", 0.0, 288);
             flow.SetDouble("Flow.Mach", -1.0, 0.4);
         },
         {1.4, 287.22, true, 1 / 1.4, 1.0, 0.8, true},
         {1.3, 250.0, true, 5000.0, 5000.0 / (250.0 * 288.0), 0.4 * std::sqrt(250.0 * 1.3 * 288.0), true}},
        {"a set velocity",
         MakeState({{State::Pressure, 7.0}}),
         [](CCgnsStructSimulation &s, CCgnsUnstructSimulation &u) {
             // A Mach number of 100 is not taken, so the structured velocity stays 1.
             s.SetFreeStreamMach(100.0);
             // A velocity set directly is the answer itself, with no Mach number or sound speed
             // involved.
             u.GetSolverSettings().SetDouble("Flow.Velocity", 12.0, 0);
         },
         {1.4, 287.22, true, 7.0, 1.0, 1.0, true},
         {1.4, 287.22, true, 7.0, 7.0 / (287.22 * 288.0), 12.0, true}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        // New simulations for every case, so no setting carries over to the next.
        CCgnsStructSimulation structured;
        CCgnsUnstructSimulation unstructured;
        structured.SetReferenceState(c.state);
        unstructured.SetReferenceState(c.state);
        c.settings(structured, unstructured);
        {
            SCOPED_TRACE("structured");
            ExpectAnswers(Ask(structured), c.structured);
        }
        {
            SCOPED_TRACE("unstructured");
            ExpectAnswers(Ask(unstructured), c.unstructured);
        }
    }
}

TEST(CgnsSimulationGasTest, TheBasesAnswerFromTheirOwnSettings)
{
    CPlot3DSimulation plot3d;
    EXPECT_EQ(plot3d.GetModuleType(), 1);
    EXPECT_EQ(plot3d.GetName(), "Plot3D");
    EXPECT_TRUE(plot3d.UsesAssumedFreeStream());
    plot3d.SetFreeStreamMach(2.0);
    // Unlike the structured CGNS simulation above, a plain Plot3D one no longer counts its free
    // stream as assumed once a Mach number is set.
    EXPECT_FALSE(plot3d.UsesAssumedFreeStream());
    EXPECT_DOUBLE_EQ(plot3d.GetFreeStreamVelocity(), 2.0);

    CKelvoSimulation kelvo;
    EXPECT_TRUE(kelvo.UsesDefaultGasProperties());
    EXPECT_FALSE(kelvo.UsesAssumedFreeStream());
    kelvo.GetSolverSettings().SetDouble("Flow.Gamma", 1.3, 999999);
    kelvo.GetSolverSettings().SetDouble("Flow.R", 250.0, 999999);
    // With both the ratio and the gas constant set, the gas is no longer the default one, whereas
    // the unstructured CGNS simulation still reports it as such.
    EXPECT_FALSE(kelvo.UsesDefaultGasProperties());
    // A Mach number of 0 gives no free stream to work with, so the answer turns to assumed.
    kelvo.GetSolverSettings().SetDouble("Flow.Mach", 0.0, 0.4);
    EXPECT_TRUE(kelvo.UsesAssumedFreeStream());
    kelvo.SetSimulationId(4);
    // Setting the id also writes it into the solver settings.
    EXPECT_EQ(kelvo.GetSolverSettings().GetInt("#SimulationId", -1), 4);

    CCgnsStructSimulation structured;
    EXPECT_EQ(structured.GetModuleType(), 7);
    EXPECT_EQ(structured.GetName(), "CGNS");
    // Nothing was loaded into this simulation, so there is nothing to reload.
    EXPECT_FALSE(structured.ReloadData());
    CCgnsUnstructSimulation unstructured;
    EXPECT_EQ(unstructured.GetModuleType(), 8);
    EXPECT_EQ(unstructured.GetName(), "CGNS");
}

TEST(CgnsSimulationGasTest, EachInstanceReadsItsOwnKindOfSource)
{
    ClearCgnsMetadataCache();
    CCgnsTestDir files;
    CCgnsWriter::SBase base = CCgnsWriter::MakeBase({CCgnsWriter::Lattice({2, 2, 2})});
    base.flow.referenceState = {CCgnsWriter::Array("Pressure", {3.0})};
    base.flow.historyArrays = {CCgnsWriter::Array("CL", {0.1, 0.2})};
    // A file without flow data beside the one that has it: reading the folder must still find the
    // pressure and the history in flow.cgns.
    files.Write("empty.cgns", {CCgnsWriter::MakeBase({CCgnsWriter::Lattice({2, 2, 2})})});
    const QString path = files.Write("flow.cgns", {base});

    const CCgnsStructSimulation structured;
    EXPECT_DOUBLE_EQ(structured.ReadReferenceState(path).Get(State::Pressure), 3.0);
    // The two CL values are rows of one history, so the count is 1.
    EXPECT_EQ(structured.ReadConvergenceHistories(path, nullptr).size(), 1);
    const CCgnsUnstructSimulation unstructured;
    const QString folder = files.Path(QString());
    EXPECT_DOUBLE_EQ(unstructured.ReadReferenceState(folder).Get(State::Pressure), 3.0);
    EXPECT_EQ(unstructured.ReadConvergenceHistories(folder, nullptr).size(), 1);
    // The structured simulation reads a single file, so the folder that served the unstructured
    // one gives it no values.
    EXPECT_FALSE(structured.ReadReferenceState(folder).HasAnyValue());
    ClearCgnsMetadataCache();
}

} // namespace
