// The physics of a run read back from "## Equation Set".
#include "support/modules/frisa/CSolverSectionFixture.h"

namespace
{
// Runs one reader over many small sections. A case holds its name, the section's lines, the values
// expected afterwards, the keys that must be absent and the values set before the read; trailing
// lists may be left out and are then empty. SteadyRemovesTheMarching, for instance, sets
// Numerical.TimeMarching to 2, reads "# Steady state" and expects the key to be gone.
class CFrisaSimulationEquationSetTest : public CSolverSectionFixture,
                                        public ::testing::WithParamInterface<SSolverSectionCase>
{
};

// A setting equal to its default is removed, not stored: gamma 1.4 clears the 1.3 set before, and
// "turbulent" clears both EquationSet and PhysicalModel. A value that cannot be read changes
// nothing: with gamma "x" the 1.3 stays. A maintainer who changes a default has to change these
// cases as well.
TEST_P(CFrisaSimulationEquationSetTest, StoresTheEchoedSettings)
{
    // The member pointer picks the reader, so the fixture can serve other solver sections too. A
    // failed read ends the test here, before any key is compared. The case without lines must
    // succeed as well, and stores low Mach preconditioning as true.
    ASSERT_TRUE(RunSection("## Equation Set", GetParam(), &CFrisaSimulation::ReadEquationSetSection));
    // Keys that start with "zone:" are looked up on the zone, the others in the solver's settings.
    // A zone keeps only what differs from the simulation: with a shield of 0.25 and central.upwind
    // in both places the zone's keys are absent, while 0.5 with subgrid.scale.filter and no shield
    // for the simulation is stored on the zone.
    ExpectKeys(GetParam());
}

using Key = SExpectedKey;
// Expected value of a flag, held as a bool in a QVariant; numbers are written straight into the
// cases.
const QVariant kTrue(true);

// The time step comes from the line after the stepping line: "# Physical delta time [0.002] s"
// gives 0.002, but a line that itself starts with the bracket gives none. A turbulence token is
// taken apart at its dots, so sst.ddes.mp4 sets four keys, whereas tnt.ddes keeps the model only.
// Whole words count: mlc switches the mixing layer correction on, mlc2 does not. "fk.const 0.5"
// stores 0.5, but followed by sg.delta.max it stores the method and the length without the value.
// A zone's fk value is expected as the text "0.4", the simulation's as a number.
INSTANTIATE_TEST_SUITE_P(
    Lines, CFrisaSimulationEquationSetTest,
    ::testing::Values(
        SSolverSectionCase{"GammaAtDefaultRemovesIt", {"# Gas Gamma = 1.4"}, {}, {"Flow.Gamma"}, {{"Flow.Gamma", 1.3}}},
        SSolverSectionCase{"GammaStored", {"# Gas Gamma = 1.3"}, {{"Flow.Gamma", 1.3}}},
        SSolverSectionCase{"GasConstant", {"# Gas Constant: 300"}, {{"Flow.R", 300.0}}},
        SSolverSectionCase{"GammaNotANumber", {"# Gas Gamma = x"}, {{"Flow.Gamma", 1.3}}, {}, {{"Flow.Gamma", 1.3}}},
        SSolverSectionCase{"DualTimeBlendTakesTheNextLine",
                           {"# dualtime.blend stepping", "# Physical delta time [0.002] s"},
                           {{"Numerical.TimeMarching", 1}, {"Numerical.TemporalOrder", 2}, {"Steps.TimeStep", 0.002}}},
        SSolverSectionCase{"NextLineStartingWithBracketGivesNoStep",
                           {"# dualtime stepping", "[0.002]"},
                           {{"Numerical.TimeMarching", 1}},
                           {"Numerical.TemporalOrder", "Steps.TimeStep"}},
        SSolverSectionCase{"Unsteady",
                           {"# Unsteady physical delta time is", "# dt [0.5]"},
                           {{"Numerical.TimeMarching", 2}, {"Steps.TimeStep", 0.5}},
                           {"Numerical.TemporalOrder"}},
        SSolverSectionCase{"SteadyRemovesTheMarching",
                           {"# Steady state"},
                           {},
                           {"Numerical.TimeMarching"},
                           {{"Numerical.TimeMarching", 2}}},
        SSolverSectionCase{
            "SetMcgLaminar", {"# Set: mcg.laminar"}, {{"Numerical.EquationSet", 1}, {"Numerical.PhysicalModel", 4}}},
        SSolverSectionCase{"SetTurbulentIsTheDefault",
                           {"# Set: turbulent"},
                           {},
                           {"Numerical.EquationSet", "Numerical.PhysicalModel"},
                           {{"Numerical.EquationSet", 0}, {"Numerical.PhysicalModel", 2}}},
        SSolverSectionCase{
            "TurbulenceToken",
            {"# Turbulence Model: sst.ddes.mp4"},
            {{"Turb.TurbModel", 2}, {"Turb.HybridModel", 2}, {"Turb.TurbOrder", 2}, {"Turb.SGSLength", 5}}},
        SSolverSectionCase{"HybridNotOfferedWithTheModel",
                           {"# Turbulence Model: tnt.ddes"},
                           {{"Turb.TurbModel", 3}},
                           {"Turb.HybridModel", "Turb.TurbOrder"},
                           {{"Turb.TurbModel", 3}}},
        SSolverSectionCase{"MixingLayerWordOfItsOwn",
                           {"# Turbulence Model: sst mlc compressibility.correction"},
                           {{"Turb.MixLayerCorrection", kTrue}, {"Turb.CompressCorrection", kTrue}}},
        SSolverSectionCase{"MixingLayerInsideAWord", {"# Turbulence Model: sst mlc2"}, {}, {"Turb.MixLayerCorrection"}},
        SSolverSectionCase{"FkConstantWithValue",
                           {"# Turbulence Model: sst fk.const 0.5"},
                           {{"Turb.FkMethod", 0}, {"Turb.FkValue", 0.5}}},
        SSolverSectionCase{"FkValueJoinedToTheLength",
                           {"# Turbulence Model: sst fk.const 0.5 sg.delta.max"},
                           {{"Turb.FkMethod", 0}, {"Turb.SGSLength", 0}},
                           {"Turb.FkValue"}},
        SSolverSectionCase{
            "Shield",
            {"# Hybrid Shield: 0.25; subgrid.scale.filter"},
            {{"Turb.GISWallDistanceShield", kTrue}, {"Turb.GISWallDistanceValue", 0.25}, {"Turb.GISShield", 2}}},
        SSolverSectionCase{"ShieldWithoutNumber",
                           {"# Hybrid Shield: on; subgrid.scale.filter"},
                           {},
                           {"Turb.GISWallDistanceShield", "Turb.GISShield"}},
        SSolverSectionCase{"Blend",
                           {"# Hybrid Blend: ducros.4th; sigma_0: 0.3 x"},
                           {{"Numerical.HybridBlendFunction", 2},
                            {"Numerical.HybridCentralOrder", 1},
                            {"Numerical.HybridSigma0", 0.3}}},
        SSolverSectionCase{"ZoneBlendBeforeShield",
                           {"# Zone: z1; Hybrid Blend: fsm.2nd; Hybrid Shield: 0.5"},
                           {{"zone:1D.HybridBlendFunction", 5}},
                           {"zone:1D.GISWallDistanceValue"}},
        SSolverSectionCase{"ZoneShieldEqualToTheSimulationsGoes",
                           {"# Hybrid Shield: 0.25; central.upwind", "# Zone: z1; Hybrid Shield: 0.25; central.upwind"},
                           {{"Turb.GISShield", 1}},
                           {"zone:1D.GISWallDistanceValue", "zone:1D.GISShield"}},
        SSolverSectionCase{"ZoneShieldOfItsOwn",
                           {"# Zone: z1; Hybrid Shield: 0.5; subgrid.scale.filter"},
                           {{"zone:1D.GISWallDistanceValue", 0.5}, {"zone:1D.GISShield", 2}}},
        SSolverSectionCase{
            "ZoneTurbulenceDiffersFromTheSimulation",
            {"# Turbulence Model: sst", "# Zone: z1; Turbulence Model: sst gl.delta.max fk.gah 0.4"},
            {{"zone:1D.FkMethod", 1}, {"zone:1D.FkValue", QString("0.4")}, {"zone:1D.GridLengthScale", 1}},
            {"zone:1D.SGSLength", "Turb.FkValue"}},
        SSolverSectionCase{"ZoneLengthLeavesTheSimulationsAlone",
                           {"# Turbulence Model: sst sg.delta.max", "# Zone: z1; Turbulence Model: sst sg.delta.lsq"},
                           {{"Turb.SGSLength", 0}, {"zone:1D.SGSLength", 2}}},
        SSolverSectionCase{
            "UnknownZone", {"# Zone: nowhere; Hybrid Shield: 0.5"}, {}, {"zone:1D.GISWallDistanceValue"}},
        SSolverSectionCase{"NoLowMach", {"# No Low-Mach preconditioning"}, {}, {"Numerical.LowMachPreconditioning"}},
        SSolverSectionCase{
            "NoSectionStoresOnlyLowMach",
            {},
            {{"Numerical.LowMachPreconditioning", kTrue}},
            {"Flow.Gamma", "Numerical.TimeMarching", "Numerical.EquationSet", "Turb.SGSLength", "Turb.FkMethod"}}),
    SolverSectionCaseName);
} // namespace
