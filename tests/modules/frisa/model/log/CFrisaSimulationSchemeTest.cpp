// The numerical scheme of a run read back from "## Scheme".
#include "support/modules/frisa/CSolverSectionFixture.h"

namespace
{
// A case's lines form the "## Scheme" section, and the settings they leave are compared with the
// case's lists. Numerical.Method depends on more than one line: with an empty section it still
// ends at 2, an explicit scheme such as rk4 makes it 0, and "Not using b2 scheme" leaves it unset
// even when that line stands before the scheme.
class CFrisaSimulationSchemeTest : public CSolverSectionFixture,
                                   public ::testing::WithParamInterface<SSolverSectionCase>
{
};

TEST_P(CFrisaSimulationSchemeTest, StoresTheEchoedSettings)
{
    // A line that cannot be used does not fail the read. The case with the repeated sweep letter
    // passes this assertion too, and shows its effect only in the keys checked next.
    ASSERT_TRUE(RunSection("## Scheme", GetParam(), &CFrisaSimulation::ReadSchemeSection));
    // Keys with the "zone:" prefix concern the zone, so one case can check zone and simulation
    // together. The order in a line for z1 goes to the zone, but its epsilon of 0.5 goes to
    // Numerical.SpatialOrderEpsilon. A zone order equal to the simulation's leaves no entry on the
    // zone.
    ExpectKeys(GetParam());
}

const QVariant kTrue(true);
const QVariant kFalse(false);

// Sweeps become digits, i = 1, j = 2 and k = 3, so "k; j; i" gives 321; a repeated or fourth
// letter voids the line. "delta" has to be a word of its own: "delta=0.25" still sets the flux to
// 3 but loses the delta. Scheme names are matched with their case, so DDADII sets neither the
// scheme nor the sub-iterations. A setting equal to its default is left without an entry, as with
// HLLC, whose delta is stored all the same. The turbulence scheme writes its "with 4" to the same
// Numerical.SubIterAmount as the mean flow scheme.
INSTANTIATE_TEST_SUITE_P(
    Lines, CFrisaSimulationSchemeTest,
    ::testing::Values(
        SSolverSectionCase{"EmptySectionRunsTheClosingSteps",
                           {},
                           {{"Numerical.UniformDT", kFalse}, {"Numerical.Method", 2}},
                           {"Numerical.AxisymmetricMode", "Numerical.AxisymmetricAngleDeg"},
                           {{"Numerical.AxisymmetricAngleDeg", 10.0}}},
        SSolverSectionCase{
            "DdadiiWithSubIterations",
            {"# MF/NS Scheme: ddadii with 3"},
            {{"Numerical.ImplicitNumericalScheme", 4}, {"Numerical.SubIterAmount", 3}, {"Numerical.Method", 2}}},
        SSolverSectionCase{"NotB2AnywhereKeepsImplicit",
                           {"# Not using b2 scheme", "# MF/NS Scheme: ddadii with 3"},
                           {{"Numerical.ImplicitNumericalScheme", 4}},
                           {"Numerical.Method"}},
        SSolverSectionCase{"CapitalsAreNotLowerCased",
                           {"# MF/NS Scheme: DDADII with 3"},
                           {},
                           {"Numerical.ImplicitNumericalScheme", "Numerical.SubIterAmount"}},
        SSolverSectionCase{"ExplicitScheme",
                           {"# MF/NS Scheme: rk4"},
                           {{"Numerical.ExplicitNumericalScheme", 2}, {"Numerical.Method", 0}}},
        SSolverSectionCase{"FluxWithDelta",
                           {"# Convection RHS: maps delta = 0.25"},
                           {{"Numerical.ConvectionFlux", 3}, {"Numerical.ConvectionFluxDelta", 0.25}}},
        SSolverSectionCase{"DeltaJoinedToItsNumber",
                           {"# Convection RHS: maps delta=0.25"},
                           {{"Numerical.ConvectionFlux", 3}},
                           {"Numerical.ConvectionFluxDelta"}},
        SSolverSectionCase{"JacobianDefaultWithDelta",
                           {"# Convection Jacs: HLLC delta = 0.5"},
                           {{"Numerical.ConvectionJacobianDelta", 0.5}},
                           {"Numerical.ConvectionJacobian"},
                           {{"Numerical.ConvectionJacobian", 3}}},
        SSolverSectionCase{"OrderWithEpsilon",
                           {"# Order: uw3.char epsilon = 1e-3"},
                           {{"Numerical.SpatialOrderEpsilon", 0.001}},
                           {"Numerical.SpatialOrder", "Numerical.SpatialOrderSubType"},
                           {{"Numerical.SpatialOrder", 5}, {"Numerical.SpatialOrderSubType", 0}}},
        SSolverSectionCase{"OrderOfItsOwn",
                           {"# Order: weno5.prim"},
                           {{"Numerical.SpatialOrder", 6}, {"Numerical.SpatialOrderSubType", 1}}},
        SSolverSectionCase{"ZoneOrderEqualToTheSimulationsGoes",
                           {"# Order: mp5.cons", "# Zone: z1; Order: mp5.cons"},
                           {{"Numerical.SpatialOrder", 5}},
                           {"zone:1D.SpatialOrder", "zone:1D.SpatialOrderSubType"}},
        SSolverSectionCase{
            "ZoneOrderOfItsOwn",
            {"# Zone: z1; Order: 1st.prim epsilon = 0.5"},
            {{"zone:1D.SpatialOrder", 0}, {"zone:1D.SpatialOrderSubType", 1}, {"Numerical.SpatialOrderEpsilon", 0.5}}},
        SSolverSectionCase{"SweepsInReverse", {"# Sweeps: k; j; i"}, {{"Numerical.SweepOrder", 321}}},
        SSolverSectionCase{"SweepsRepeatedLetter", {"# Sweeps: i i k"}, {}, {"Numerical.SweepOrder"}},
        SSolverSectionCase{"SweepsFourLetters", {"# Sweeps: i j k i"}, {}, {"Numerical.SweepOrder"}},
        SSolverSectionCase{"NoVirtualTimeStep",
                           {"# No virtual time step calculation in: j"},
                           {{"Numerical.ExcludedTimeStepCalculation1", kTrue}}},
        SSolverSectionCase{"Axisymmetric",
                           {"# Dimensions: 2D axisymmetric uniform.dt angle.deg = 5, x"},
                           {{"Numerical.AxisymmetricMode", kTrue}, {"Numerical.AxisymmetricAngleDeg", 5.0}},
                           {"Numerical.UniformDT"}},
        SSolverSectionCase{"TurbulenceFollowsTheMeanFlow",
                           {"# Turbulence Scheme: follows MF/NS scheme"},
                           {},
                           {"Turb.TurbScheme"},
                           {{"Turb.TurbScheme", 2}}},
        SSolverSectionCase{"TurbulenceDdadii",
                           {"# Turbulence Scheme: ddadii with 4"},
                           {{"Turb.TurbScheme", 4}, {"Numerical.SubIterAmount", 4}}},
        SSolverSectionCase{"TurbulentJacobiansAlsoDifferencing",
                           {"# Turbulent Jacs: 2021 Diffusion Central-Differencing thin.layer"},
                           {{"Turb.ConvectionJacobian", 0}, {"Turb.TurbLHS", 1}, {"Turb.TurbRHS", 0}}},
        SSolverSectionCase{"LimiterWithParameter",
                           {"# Limiter: minmod eps= 0.2"},
                           {{"Numerical.Limiter", 3}, {"Numerical.LimiterParameter", 0.2}}},
        SSolverSectionCase{"TurbulenceLimiter", {"# Limiter for turbulence: koren"}, {{"Turb.TurbLimiter", 2}}},
        SSolverSectionCase{"Realizability", {"# Realizability: eig"}, {{"Turb.RealizeRSM", 2}}}),
    SolverSectionCaseName);
} // namespace
