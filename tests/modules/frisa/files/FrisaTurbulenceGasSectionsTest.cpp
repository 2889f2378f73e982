// The turbulence and multi-component gas sections of the solver part: the
// model line with its hybrid parts, the turbulence numerics, the reactions,
// the transport and the composition of the gas, and the refusal of a custom
// gas without reactions.
#include "modules/frisa/files/FrisaSolverSections.h"

#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/vocabulary/FrisaGasVocabulary.h"
#include "support/modules/frisa/CFrisaSectionsFixture.h"
#include "support/modules/frisa/SolverSettingSteps.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Arrange = SolverStep;
// Short names for the step makers, to keep the table readable. A call through such a pointer must
// pass every argument, since default arguments do not carry over to function pointers.
const auto SetInt = &SetSolverInt;
const auto SetDouble = &SetSolverDouble;
const auto SetBool = &SetSolverBool;
const auto SetString = &SetSolverString;
// Joins a list of steps into one. With an empty list it changes nothing, so the cases that use
// All({}) check the defaults.
const auto All = &SolverSteps;

// The multi-component gas with the default 5-species air set.
Arrange Gas(std::initializer_list<Arrange> steps = {})
{
    // The list is joined before the lambda is made, as the array behind an initializer list lives
    // only as long as the call that passes it. The lambda keeps the joined step and not the list.
    const Arrange rest = All(steps);
    return [rest](CSolver &s) {
        s.SetInt(QStringLiteral("Numerical.PhysicalModel"), 4, 0);
        // The preset comes before the steps of the case, so that a case can set single values over
        // it: the custom gas cases put Vrek.MCGPreset to 0 afterwards. In the other order the
        // preset would have the last word.
        s.SetMCGPreset(3);
        rest(s);
    };
}

// The setting keys use the place of a component in the list of names. An unknown name gives -1 and
// so a key that belongs to no component, which makes a misspelt name here easy to miss.
qint64 Component(const char *name) { return FrisaComponentNames().indexOf(QLatin1String(name)); }

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class FrisaTurbulenceGasSectionsTest : public CFrisaSectionsFixture
{
};

// Each case states all the lines that begin with its prefix, not just the first. So "-mcg cantera"
// can demand both the reactions line and the database line, in that order, and an extra line fails
// the case.
TEST_F(FrisaTurbulenceGasSectionsTest, SettingsWriteTheirLines)
{
    using Case = SLinesCase;
    // An empty list, for cases where no line may begin with the prefix.
    const QStringList none;
    // Shared because the hybrid models depend on the turbulence model. The default TNT takes
    // hybrid 1 as tnt.xles but ignores 2, while SST takes 2, 3 and 4 as ddes, iddes and pans.
    const Arrange sst = SetInt("Turb.TurbModel", 2);
    // Many cases come in pairs that differ in one setting, to show what a line depends on. The
    // compression correction is written for plain SST but dropped once a hybrid model is set, and
    // shielding needs both a hybrid model and the wall distance. Reactions and their limiter need
    // chemistry out of equilibrium, whereas the Tovan line needs equilibrium. For PANS, method 0
    // writes fk.const with its value, or 0.0 if none is set, and the default method writes fk.gah
    // with no number.
    const Case cases[] = {
        // Turbulence.
        {"default model", All({}), "-solve model.tu", {"-solve model.tu tnt"}},
        {"default gradients", All({}), "-solve visgrad", {"-solve visgrad thin.metrics"}},
        {"laminar has no turbulence", SetInt("Numerical.EquationSet", 1), "#      Turbulence", none},
        {"turbulent has the banner", All({}), "#      Turbulence", {"#      Turbulence      #"}},
        {"TNT with DDES runs without", SetInt("Turb.HybridModel", 2), "-solve model.tu", {"-solve model.tu tnt"}},
        {"TNT with XLES",
         SetInt("Turb.HybridModel", 1),
         "-solve model.tu",
         {"-solve model.tu tnt.xles sg.delta.volume"}},
        {"SST with DDES",
         All({sst, SetInt("Turb.HybridModel", 2), SetInt("Turb.SGSLength", 1)}),
         "-solve model.tu",
         {"-solve model.tu sst.ddes sg.delta.volume"}},
        {"a length scale beyond the list",
         All({sst, SetInt("Turb.HybridModel", 3), SetInt("Turb.SGSLength", 9)}),
         "-solve model.tu",
         {"-solve model.tu sst.iddes sg.delta.sla"}},
        {"SA with DDES runs without, with its correction",
         All({SetInt("Turb.TurbModel", 3), SetInt("Turb.HybridModel", 2), SetBool("Turb.MixLayerCorrection", true)}),
         "-solve model.tu",
         {"-solve model.tu sa mlc"}},
        {"PANS with fk.const unset",
         All({sst, SetInt("Turb.HybridModel", 4), SetInt("Turb.FkMethod", 0)}),
         "-solve model.tu",
         {"-solve model.tu sst.pans sg.delta.volume fk.const 0.0"}},
        {"PANS with fk.const set",
         All({sst, SetInt("Turb.HybridModel", 4), SetInt("Turb.FkMethod", 0), SetDouble("Turb.FkValue", 0.35)}),
         "-solve model.tu",
         {"-solve model.tu sst.pans sg.delta.volume fk.const 0.35"}},
        {"PANS with its default method",
         All({sst, SetInt("Turb.HybridModel", 4)}),
         "-solve model.tu",
         {"-solve model.tu sst.pans sg.delta.volume fk.gah"}},
        {"compression correction",
         All({sst, SetBool("Turb.CompressCorrection", true), SetInt("Turb.TurbOrder", 2)}),
         "-solve model.tu",
         {"-solve model.tu sst.mp4 compression.correction"}},
        {"no compression correction with a hybrid model",
         All({sst, SetBool("Turb.CompressCorrection", true), SetInt("Turb.HybridModel", 2)}),
         "-solve model.tu",
         {"-solve model.tu sst.ddes sg.delta.volume"}},
        {"an order beyond the list", SetInt("Turb.TurbOrder", 8), "-solve model.tu", {"-solve model.tu tnt"}},
        {"the own jacobian writes nothing", All({}), "-solve convjacs.tu", none},
        {"the 2021 jacobian", SetInt("Turb.ConvectionJacobian", 0), "-solve convjacs.tu", {"-solve convjacs.tu 2021"}},
        {"a jacobian beyond the list", SetInt("Turb.ConvectionJacobian", 5), "-solve convjacs.tu", none},
        {"shielding by wall distance",
         All({sst, SetInt("Turb.HybridModel", 2), SetInt("Turb.GISShield", 2),
              SetBool("Turb.GISWallDistanceShield", true), SetDouble("Turb.GISWallDistanceValue", 0.05)}),
         "-solve hybrid.shield",
         {"-solve hybrid.shield 0.05 subgrid.scale.filter"}},
        {"no shielding without the wall distance",
         All({sst, SetInt("Turb.HybridModel", 2), SetInt("Turb.GISShield", 2)}), "-solve hybrid.shield", none},
        {"no shielding without a hybrid model",
         All({sst, SetInt("Turb.GISShield", 1), SetBool("Turb.GISWallDistanceShield", true),
              SetDouble("Turb.GISWallDistanceValue", 0.05)}),
         "-solve hybrid.shield", none},
        {"RSM realizes by OMIN", SetInt("Turb.TurbModel", 4), "-solve realize", {"-solve realize.rsm.omin"}},
        {"RSM simple",
         All({SetInt("Turb.TurbModel", 4), SetInt("Turb.RealizeRSM", 1)}),
         "-solve realize",
         {"-solve realize.rsm.simple"}},
        {"RSM Eig", All({SetInt("Turb.TurbModel", 4), SetInt("Turb.RealizeRSM", 2)}), "-solve realize", none},
        {"scheme of the mean flow", All({}), "-solve scheme.tu", none},
        {"LGS scheme", SetInt("Turb.TurbScheme", 2), "-solve scheme.tu", {"-solve scheme.tu lgs"}},
        {"DDADII scheme",
         All({SetInt("Turb.TurbScheme", 4), SetInt("Turb.TurbSubIterAmount", 3)}),
         "-solve scheme.tu",
         {"-solve scheme.tu ddadii 3"}},
        {"limiter at second order",
         All({SetInt("Turb.TurbOrder", 1), SetInt("Turb.TurbLimiter", 5)}),
         "-solve limiter.tu",
         {"-solve limiter.tu mlp"}},
        {"no limiter at first order", SetInt("Turb.TurbLimiter", 2), "-solve limiter.tu", none},
        {"metrics", SetInt("Turb.TurbLHS", 1), "-solve visgrad", {"-solve visgrad metrics"}},
        {"thin layer",
         All({SetInt("Turb.TurbLHS", 1), SetInt("Turb.TurbRHS", 0)}),
         "-solve visgrad",
         {"-solve visgrad thin.layer"}},
        {"eddy viscosity", SetDouble("Turb.TurbViscousity", 3), "-solve mt", {"-solve mt 3"}},
        {"SA viscosity",
         All({SetInt("Turb.TurbModel", 3), SetDouble("Turb.TurbViscousity", 3)}),
         "-solve dnu",
         {"-solve dnu 3"}},
        {"turbulence intensity", SetDouble("Turb.TurbIntensity", 0.01), "-solve ti", {"-solve ti 0.01"}},
        // Multi-component gas.
        {"no gas section for ideal air", All({}), "#         MCG", none},
        {"preset reactions in non-equilibrium",
         Gas({SetInt("Vrek.ChemicalKinetics", 1)}),
         "-mcg reactions",
         {"-mcg reactions.db = Dunn_Kang_5sp.dat"}},
        {"no reactions in equilibrium", Gas(), "-mcg reactions", none},
        {"custom reactions in equilibrium", Gas({SetInt("Vrek.MCGPreset", 0), SetString("Vrek.ReactionFile", "r.dat")}),
         "-mcg reactions", none},
        {"cantera split",
         Gas({SetInt("Vrek.MCGPreset", 7), SetInt("Vrek.ChemicalKinetics", 1)}),
         "-mcg cantera",
         {"-mcg cantera.split"}},
        {"cantera reactions and database",
         Gas({SetInt("Vrek.MCGPreset", 6), SetInt("Vrek.ChemicalKinetics", 1),
              SetString("Vrek.CanteraDBFile", "air.yaml")}),
         "-mcg cantera",
         {"-mcg cantera.reac", "-mcg cantera.db air.yaml"}},
        {"no chemical kinetics",
         Gas({SetInt("Vrek.ChemicalKinetics", 1), SetBool("Vrek.DisableChemicalKinetics", true)}),
         "-solve no.chm.kin",
         {"-solve no.chm.kin"}},
        {"vibrational temperature",
         Gas({SetInt("Vrek.ThermalRelaxation", 1), SetDouble("Vrek.VibTemperature", 300)}),
         "-solve Tv",
         {"-solve Tv 300"}},
        {"Lewis without a value", Gas({SetInt("Vrek.MassDiffusion", 0)}), "-mcg massdiff", {"-mcg massdiff.lewis"}},
        {"Lewis without a value has no number", Gas({SetInt("Vrek.MassDiffusion", 0)}), "-mcg Le.num", none},
        {"Lewis with a value",
         Gas({SetInt("Vrek.MassDiffusion", 0), SetDouble("Vrek.MassDiffusionValue", 1.4)}),
         "-mcg Le.num",
         {"-mcg Le.num 1.4"}},
        {"Cantera diffusion takes no number",
         Gas({SetInt("Vrek.MassDiffusion", 2), SetDouble("Vrek.MassDiffusionValue", 1.4)}),
         "-mcg massdiff",
         {"-mcg massdiff.cantera"}},
        {"no diffusion by default", Gas(), "-mcg massdiff", none},
        {"turbulent Schmidt number",
         Gas({SetDouble("Vrek.TurbSchmidtValue", 0.9)}),
         "-mcg sc.turb",
         {"-mcg sc.turb.num 0.9"}},
        {"Tovan read", Gas({SetString("Vrek.TovanDBPath", "/db")}), "-tovan", {"-tovan read /db/"}},
        {"Tovan tabulate",
         Gas({SetString("Vrek.TovanDBPath", "/db"), SetBool("Vrek.CreateTovan", true)}),
         "-tovan",
         {"-tovan tabulate /db/ 500 500 5000 5e+06 50 10000"}},
        {"no Tovan out of equilibrium", Gas({SetString("Vrek.TovanDBPath", "/db"), SetInt("Vrek.ChemicalKinetics", 1)}),
         "-tovan", none},
        {"limiter out of equilibrium",
         Gas({SetInt("Vrek.ChemicalKinetics", 1)}),
         "-solve limiter.neq",
         {"-solve limiter.neq vanalbada"}},
        {"no limiter at first order", Gas({SetInt("Vrek.ChemicalKinetics", 1), SetInt("Numerical.SpatialOrder", 0)}),
         "-solve limiter.neq", none},
        {"gas models by default", Gas(), "-mcg chem", {"-mcg chem.eq"}},
        {"frozen chemistry", Gas({SetInt("Vrek.ChemicalKinetics", 2)}), "-mcg chem", {"-mcg chem.frozen"}},
        {"a chemistry beyond the list", Gas({SetInt("Vrek.ChemicalKinetics", 7)}), "-mcg chem", {"-mcg chem.eq"}},
        {"thermal relaxation", Gas({SetInt("Vrek.ThermalRelaxation", 1)}), "-mcg thrm", {"-mcg thrm.neq"}},
        {"cantera properties",
         Gas({SetInt("Vrek.ThermodynamicalProperties", 1)}),
         "-mcg thrm",
         {"-mcg thrm.eq", "-mcg thrm.properties.cantera"}},
        {"Wilke transport", Gas(), "-mcg trns", {"-mcg trns.wilke"}},
        {"Wilke with its viscosity", Gas({SetInt("Vrek.ViscousModel", 2)}), "-mcg vis", {"-mcg vis.collision"}},
        {"Sutherland takes no viscosity", Gas({SetInt("Vrek.TransportModel", 0)}), "-mcg vis", none},
        {"equilibrium constants out of equilibrium",
         Gas({SetInt("Vrek.ChemicalKinetics", 1), SetInt("Vrek.ChemicalEquillibrium", 2)}),
         "-mcg eqconst",
         {"-mcg eqconst.analytic"}},
        {"no equilibrium constants in equilibrium", Gas(), "-mcg eqconst", none},
        {"the default composition",
         Gas(),
         "-mcg composition",
         {"-mcg composition = {O2 = 22, NO, N, O, N2 = 0} composition.end"}},
        {"a fraction of exactly 1e-5 has no value",
         Gas(
             {[](CSolver &s) {
                 // Pins the edge of the rule: O2 at 1e-5 is listed by name only, while NO at 2e-5
                 // gets its value. A comparison that let the bound itself through would write a
                 // number after O2.
                 s.SetDouble(QStringLiteral("Vrek.ComponentFraction.%1.data").arg(Component("O2")), 1e-5, -1.0);
                 s.SetDouble(QStringLiteral("Vrek.ComponentFraction.%1.data").arg(Component("NO")), 2e-5, -1.0);
             }}),
         "-mcg composition",
         {"-mcg composition = {O2, NO = 2e-05, N, O, N2 = 0} composition.end"}},
        {"only the dominant component",
         Gas(
             {[](CSolver &s) {
                 // Leaves N2 as the one active component. As the dominant one it is still written
                 // with "= 0", and no comma may be left over from those that are gone.
                 for (const char *name : {"O2", "NO", "N", "O"})
                     s.SetComponentActive(Component(name), false);
             }}),
         "-mcg composition",
         {"-mcg composition = {N2 = 0} composition.end"}},
        {"components past the list are passed over",
         Gas(
             {[](CSolver &s) {
                 // The size of the list is the first place with no name behind it, so the test
                 // stays right when names are added.
                 const qint64 past = FrisaComponentNames().size();
                 // An active flag past the end has no name to write and must be skipped without
                 // leaving an empty entry in the list.
                 s.SetBool(QStringLiteral("Vrek.Active.%1.data").arg(past + 3), true, false);
                 // No listed component is dominant now. N2 therefore stays at its own place, the
                 // first, and loses the "= 0" that it gets at the end of the default composition.
                 s.SetInt(QStringLiteral("Vrek.DominantComponent"), past, 0);
             }}),
         "-mcg composition",
         {"-mcg composition = {N2, O2 = 22, NO, N, O} composition.end"}},
    };
    for (const Case &c : cases)
        CheckLines(c);
}

// The table above looks at one prefix at a time and cannot see how lines with different prefixes
// are ordered. This test compares the whole gas section, so moving, adding or dropping a line
// shows up.
TEST_F(FrisaTurbulenceGasSectionsTest, TheGasLinesFollowTheirOrder)
{
    ClearSolver();
    // The settings are chosen to fill the section: chemistry out of equilibrium brings the
    // reactions, limiter and eqconst lines, and a diffusion of 1 with a value brings
    // massdiff.schmidt and Sc.num. The step is run on the solver at once.
    Gas({SetInt("Vrek.ChemicalKinetics", 1), SetInt("Vrek.MassDiffusion", 1),
         SetDouble("Vrek.MassDiffusionValue", 0.7)})(Solver());
    const QString text = Written(kFrisaSolverInput);
    // The search text runs from the title to the blank line under the banner, so a stray mention
    // of MCG elsewhere cannot match.
    const int from = text.indexOf(QStringLiteral("#         MCG          #\n#----------------------#\n\n"));
    // Without the banner the index is -1 and the cut below would not start at the gas section, so
    // the test stops here.
    ASSERT_GE(from, 0);
    // Cutting at blank lines gives the rest of the banner as field 0 and the settings as field 1.
    // The newline that ends the last setting is part of the separator, so the expected text ends
    // without one.
    const QString section = text.mid(from).section(QStringLiteral("\n\n"), 1, 1);
    EXPECT_EQ(section.toStdString(), "-mcg reactions.db = Dunn_Kang_5sp.dat\n"
                       "-mcg massdiff.schmidt\n"
                       "-mcg Sc.num 0.7\n"
                       "-solve limiter.neq vanalbada\n"
                       "-mcg chem.neq\n"
                       "-mcg thrm.eq\n"
                       "-mcg trns.wilke\n"
                       "-mcg vis.nasa\n"
                       "-mcg eqconst.arrhenius\n"
                       "-mcg composition = {O2 = 22, NO, N, O, N2 = 0} composition.end");
}

// Preset 0 brings no reactions of its own, so a file must be named. This holds even in
// equilibrium, the state used here, although the table shows that no reactions line is written
// then.
TEST_F(FrisaTurbulenceGasSectionsTest, ACustomGasWithoutReactionsIsRefused)
{
    ClearSolver();
    Gas({SetInt("Vrek.MCGPreset", 0)})(Solver());
    // Set to true beforehand, so that only a call that reports the failure can pass.
    bool written = true;
    const QString text = Written(kFrisaSolverInput, &written);
    EXPECT_FALSE(written);
    // The text is not required to be empty. It is enough that the gas section stops before its
    // chem line, which comes after the reactions in the order checked above.
    EXPECT_FALSE(text.contains(QStringLiteral("-mcg chem")));
    // The size is asserted first, because the checks below read the first entry.
    ASSERT_EQ(m_Prompts.Prompts().size(), 1);
    EXPECT_EQ(m_Prompts.Prompts().first().kind, "critical");
    EXPECT_EQ(m_Prompts.Prompts().first().title, "Input Error");
    // A fixed sentence, unlike the refusal of control characters, which names the key of the
    // setting.
    EXPECT_EQ(m_Prompts.Prompts().first().text, "Please enter the MCG reactions file");
}
} // namespace
