// Tricks, free stream and gas chemistry of a run read back from
// "### Tricks", "## Far Field Conditions " and "### Multi-Component Gas (MCG)".
#include "modules/frisa/model/vocabulary/FrisaGasVocabulary.h"
#include "support/modules/frisa/CSolverSectionFixture.h"

namespace
{
// Holds a bool, while the other switches of the gas section are expected as the ints 0 and 1.
const QVariant kTrue(true);
// Stands for the open side of a one-sided cutoff: "# p > 0.5" is expected as (0.5, kUnset) and "#
// T < 3000" as (kUnset, 3000).
constexpr double kUnset = 999999.0;

// A row holds the section's lines, the values expected, the keys that must be absent and the
// values set beforehand. The relaxation factors need a free-standing colon, so "# sor.mf: 1.2"
// stores nothing, while the dq factors also take a joined one. A dq factor of 1 removes its key:
// the preset 0.3 is gone after "# dq.mss.factor: 1". Cutoffs are numbered by variable, p 0, T 1, r
// 2 and pg 3, and need blanks around the sign. A new one-sided cutoff replaces both bounds, so
// (0.1, 0.9) becomes (0.2, kUnset).
INSTANTIATE_TEST_SUITE_P(
    Tricks, CSolverSectionTest,
    ::testing::ValuesIn(SolverSectionCases(
        "### Tricks", &CFrisaSimulation::ReadTricksSection,
        {SSolverSectionCase{"RelaxationIsTheThirdWord", {"# sor.mf : 1.2"}, {{"Numerical.MFSOR", 1.2}}},
         SSolverSectionCase{"ColonJoinedToTheKey", {"# sor.mf: 1.2"}, {}, {"Numerical.MFSOR"}},
         SSolverSectionCase{"NoColon", {"# sor.tu 1.2"}, {}, {"Numerical.TurbSOR"}},
         SSolverSectionCase{"FactorOfOneGoes",
                            {"# dq.mss.factor: 1", "# dq.nrg.factor : 0.5"},
                            {{"Numerical.DeltaQEnergy", 0.5}},
                            {"Numerical.DeltaQMass"},
                            {{"Numerical.DeltaQMass", 0.3}}},
         SSolverSectionCase{"LowerCutoff", {"# p > 0.5"}, {{"Cutoff.0", QPointF(0.5, kUnset)}}},
         SSolverSectionCase{"UpperCutoff", {"# T < 3000"}, {{"Cutoff.1", QPointF(kUnset, 3000.0)}}},
         SSolverSectionCase{"TwoSidedCutoff", {"# 0.1 < r < 10"}, {{"Cutoff.2", QPointF(0.1, 10.0)}}},
         SSolverSectionCase{"OneSidedReplacesBoth",
                            {"# pg > 0.2"},
                            {{"Cutoff.3", QPointF(0.2, kUnset)}},
                            {},
                            {{"Cutoff.3", QPointF(0.1, 0.9)}}},
         SSolverSectionCase{"SignWithoutBlanks", {"# p>0.5"}, {}, {"Cutoff.0"}},
         SSolverSectionCase{"MixedSigns", {"# 0.1 < p > 10", "# p > > 1", "# 1 < p < 2 < 3"}, {}, {"Cutoff.0"}},
         SSolverSectionCase{"TwoSidedLowerNotANumber", {"# x < p < 10"}, {}, {"Cutoff.0"}},
         SSolverSectionCase{"OneSidedWithoutBound", {"# p >"}, {}, {"Cutoff.0"}},
         SSolverSectionCase{"UnknownVariable", {"# q > 1"}, {}, {"Cutoff.0", "Cutoff.5"}}})),
    SolverSectionCaseName);

// Not parameterised: its tests query the solver's active set and dominant component directly,
// which the table of keys and values does not cover.
class CFrisaSimulationFarFieldTest : public CSolverSectionFixture
{
};

// A pressure of 101325 counts as the default, so the stored 90000 is removed instead of being
// overwritten. Flow.Entry is preset to 1 in two rows: it goes once a line is read and stays when
// there are no lines. An unreadable value such as "warm" leaves the earlier temperature of 300 in
// place.
INSTANTIATE_TEST_SUITE_P(
    FarField, CSolverSectionTest,
    ::testing::ValuesIn(SolverSectionCases(
        "## Far Field Conditions ", &CFrisaSimulation::ReadFarFieldSection,
        {SSolverSectionCase{"PressureAtDefaultGoes",
                            {"# p: 101325 Pa"},
                            {},
                            {"Flow.Pressure", "Flow.Entry"},
                            {{"Flow.Pressure", 90000.0}, {"Flow.Entry", 1}}},
         SSolverSectionCase{"PressureStored", {"# p: 95000 Pa"}, {{"Flow.Pressure", 95000.0}}},
         SSolverSectionCase{"LabelsAreCaseSensitive", {"# MACH: 0.8", "# mach: 0.7"}, {{"Flow.Mach", 0.7}}},
         SSolverSectionCase{"ValueNotANumber",
                            {"# T: warm", "# u:"},
                            {{"Flow.Temperature", 300.0}},
                            {},
                            {{"Flow.Temperature", 300.0}}},
         SSolverSectionCase{"NoSectionKeepsTheEntry", {}, {{"Flow.Entry", 1}}, {}, {{"Flow.Entry", 1}}}})),
    SolverSectionCaseName);

// The composition's active set and dominant component, through the solver.
TEST_F(CFrisaSimulationFarFieldTest, CompositionActivatesExactlyItsComponents)
{
    // Components are identified by their position in this list. Looking the positions up keeps the
    // test independent of the order of the vocabulary.
    const QStringList components = FrisaComponentNames();
    const qint64 n2 = components.indexOf("N2");
    const qint64 o2 = components.indexOf("O2");
    // indexOf gives -1 for a missing name, which would then be passed to the solver as a
    // component.
    ASSERT_GE(n2, 0);
    ASSERT_GE(o2, 0);
    CSolver &solver = m_pSimulation->GetSolver();
    // The star after a name marks the dominant component. Without it N2 is expected, which is both
    // the first name and the larger share.
    for (const bool marked : {true, false}) {
        // Drops the composition of the previous pass, so that the unmarked line cannot inherit O2
        // as dominant.
        solver.SetDefaults();
        // Names and percentages stand on two successive lines and are paired by position: N2 with
        // 76.7, O2 with 23.3.
        const SSolverSectionCase c{"", {marked ? "# cY: N2 O2*" : "# cY: N2 O2", "# 76.7% 23.3%"}, {}, {}};
        ASSERT_TRUE(RunSection("## Far Field Conditions ", c, &CFrisaSimulation::ReadFarFieldSection));
        // The active set is expected in ascending order of index, not in the order of the log,
        // hence min and max.
        EXPECT_EQ(solver.GetActiveComponents(), (QVector<qint64>{std::min(n2, o2), std::max(n2, o2)}));
        EXPECT_EQ(solver.GetDominantComponent(), marked ? o2 : n2);
        // The fraction is kept in percent as written, 76.7 and not 0.767.
        EXPECT_DOUBLE_EQ(solver.GetComponentFraction(n2), 76.7);
    }
}

// A composition that does not read leaves the gas as it was.
TEST_F(CFrisaSimulationFarFieldTest, BrokenCompositionChangesNothing)
{
    CSolver &solver = m_pSimulation->GetSolver();
    // Three ways to fail: fewer numbers than names, a name outside the vocabulary, and a
    // percentage that is not a number.
    const char *const brokenLines[][2] = {
        {"# cY: N2 O2*", "# 76.7%"}, {"# cY: N2 Xe", "# 50 50"}, {"# cY: N2 O2", "# 50 x"}};
    for (const auto &lines : brokenLines) {
        solver.SetDefaults();
        // The state to be preserved is taken after the reset, separately for each pair of lines.
        const QVector<qint64> active = solver.GetActiveComponents();
        const qint64 dominant = solver.GetDominantComponent();
        const SSolverSectionCase c{"", {lines[0], lines[1]}, {}, {}};
        // An unreadable composition does not fail the section; the reader still has to report
        // success.
        ASSERT_TRUE(RunSection("## Far Field Conditions ", c, &CFrisaSimulation::ReadFarFieldSection));
        EXPECT_EQ(solver.GetActiveComponents(), active) << lines[0];
        EXPECT_EQ(solver.GetDominantComponent(), dominant);
        // Catches a half-applied composition. In "# 50 x" the value for N2 is readable before the
        // x is met, so storing numbers as they are parsed would leave 50 here.
        EXPECT_DOUBLE_EQ(solver.GetComponentFraction(FrisaComponentNames().indexOf("N2")), 1e-5);
    }
}

// Unlike the broken pairs, a name line without names and a number line without numbers agree with
// each other, so this is a valid composition of no components.
TEST_F(CFrisaSimulationFarFieldTest, EmptyCompositionClearsTheActiveSet)
{
    CSolver &solver = m_pSimulation->GetSolver();
    solver.SetDefaults();
    // Without an active component to begin with, the check after the read would prove nothing.
    ASSERT_FALSE(solver.GetActiveComponents().isEmpty());
    const SSolverSectionCase c{"", {"# cY:", "#"}, {}, {}};
    ASSERT_TRUE(RunSection("## Far Field Conditions ", c, &CFrisaSimulation::ReadFarFieldSection));
    EXPECT_TRUE(solver.GetActiveComponents().isEmpty());
    // Index 0 is a valid component, so -1 stands for no dominant one.
    EXPECT_EQ(solver.GetDominantComponent(), -1);
}

// Any line sets the preset to 0, even one that is not understood; no lines leave it at 2. The
// chemistry mode is matched regardless of case, but with the double L of the log. The database is
// the text in brackets: "air.reac" is stored as reaction file, "cantera" is not. "Park 90" counts
// only with its apostrophe. An equilibrium mode is expressed by removing keys, which is why the
// old database path and the thermal relaxation are preset. The diffusion number is read even if
// the model is unknown: "other (0.9)" stores 0.9 and keeps model 1.
INSTANTIATE_TEST_SUITE_P(
    MultiComponentGas, CSolverSectionTest,
    ::testing::ValuesIn(SolverSectionCases(
        "### Multi-Component Gas (MCG)", &CFrisaSimulation::ReadMultiComponentGasSection,
        {SSolverSectionCase{"EmptySectionKeepsThePreset", {}, {{"Vrek.MCGPreset", 2}}, {}, {{"Vrek.MCGPreset", 2}}},
         SSolverSectionCase{
             "AnyLineMakesItCustom", {"# nothing known"}, {{"Vrek.MCGPreset", 0}}, {}, {{"Vrek.MCGPreset", 2}}},
         SSolverSectionCase{"NonEquilibriumWithReactions",
                            {"# Chem. mode (db): NON-EQUILLIBRIUM (air.reac)"},
                            {{"Vrek.ChemicalKinetics", 1}, {"Vrek.ReactionFile", QString("air.reac")}}},
         SSolverSectionCase{"NonEquilibriumFromCantera",
                            {"# Chem. mode (db): Non-Equillibrium (cantera)"},
                            {{"Vrek.ChemicalKinetics", 1}},
                            {"Vrek.ReactionFile"}},
         SSolverSectionCase{"EquilibriumWithoutDatabase",
                            {"# Chem. mode (db): equillibrium"},
                            {},
                            {"Vrek.TovanDBPath", "Vrek.ChemicalKinetics"},
                            {{"Vrek.TovanDBPath", QString("old.db")}}},
         SSolverSectionCase{"UnknownMode", {"# Chem. mode (db): neq"}, {}, {"Vrek.ChemicalKinetics"}},
         SSolverSectionCase{"ParkWithApostrophe", {"# Eq. constants: Park 90'"}, {{"Vrek.ChemicalEquillibrium", 1}}},
         SSolverSectionCase{"ParkWithout", {"# Eq. constants: Park 90"}, {}, {"Vrek.ChemicalEquillibrium"}},
         SSolverSectionCase{"ThermalEquilibriumGoes",
                            {"# Thermal mode: equilibrium"},
                            {},
                            {"Vrek.ThermalRelaxation"},
                            {{"Vrek.ThermalRelaxation", 1}}},
         SSolverSectionCase{"ThermalOther", {"# Thermal mode: two-temperature"}, {{"Vrek.ThermalRelaxation", 1}}},
         SSolverSectionCase{"WilkeWithBlottner",
                            {"# Transport (db): trns.wilke (vis.blottner)"},
                            {{"Vrek.ViscousModel", 1}},
                            {"Vrek.TransportModel"},
                            {{"Vrek.TransportModel", 3}}},
         SSolverSectionCase{"LewisWithValue",
                            {"# Mass diffusion: constant Lewis (0.7)"},
                            {{"Vrek.MassDiffusion", 0}, {"Vrek.MassDiffusionValue", 0.7}}},
         SSolverSectionCase{"OnlyTheDiffusionValue",
                            {"# Mass diffusion: other (0.9)"},
                            {{"Vrek.MassDiffusionValue", 0.9}, {"Vrek.MassDiffusion", 1}},
                            {},
                            {{"Vrek.MassDiffusion", 1}}},
         SSolverSectionCase{"NoKinetics", {"# No chemical kinetics"}, {{"Vrek.DisableChemicalKinetics", kTrue}}}})),
    SolverSectionCaseName);
} // namespace
