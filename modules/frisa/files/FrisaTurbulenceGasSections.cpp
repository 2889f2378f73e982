/*
 * Turns the turbulence and component-gas settings of a solver pack into command lines on the
 * context's stream. Each section writer reads a stored option, passes it through FrisaOptionValue
 * with the list of values for that option, and uses the result both to pick the keyword and to
 * decide which dependent lines follow. Lines for unset numbers and for several default choices are
 * left out. The helpers above the two writers build the longer texts: the model words, the
 * composition, the table command and the mass diffusion lines. Only the gas section can refuse, by
 * returning false.
 */
#include "modules/frisa/files/FrisaSectionWriters.h"

#include "foundation/IPromptService.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/vocabulary/FrisaGasVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaTurbulenceVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaVocabulary.h"

#include <QTextStream>

// The turbulence and multi-component gas sections of the solver part.

namespace {

const char *const kRule = "#----------------------#\n";

// These numbers belong to separate option lists and overlap: kRSM and kPANS are both 4, while
// kTNT, kConstantFk, kEquilibrium and kCustomPreset are all 0. Compare a constant only with a
// value from its own list.
constexpr qint64 kTNT = 0;
constexpr qint64 kSST = 2;
constexpr qint64 kSA = 3;
constexpr qint64 kRSM = 4;
constexpr qint64 kPANS = 4;
constexpr qint64 kConstantFk = 0;
constexpr qint64 kDDADII = 4;
constexpr qint64 kSecondOrder = 1;
constexpr qint64 kDefaultJacobian = 1;
constexpr qint64 kNonEquilibrium = 1;
constexpr qint64 kEquilibrium = 0;
constexpr qint64 kCustomPreset = 0;
constexpr qint64 kWilke = 1;
constexpr qint64 kNoMassDiffusion = 3;

// The stored hybrid model when the turbulence model allows it, else the
// first allowed one.
qint64 HybridModel(const CSolver &solver, qint64 turbModel)
{
    // The list must hold at least one value for each turbulence model, since first() may not be
    // called on an empty vector.
    const QVector<int> allowed = FrisaHybridModelValues(turbModel);
    const qint64 hybrid = solver.GetHybridModel();
    return allowed.contains(int(hybrid)) ? hybrid : allowed.first();
}

// The model, its hybrid model, order and corrections, and the length scale
// and resolution control of the hybrid model, as one word list.
QString TurbulenceModelText(const CSolver &solver, qint64 model, qint64 hybrid, qint64 order)
{
    // The text grows in the order the words are written, so the steps below cannot be swapped. The
    // hybrid keyword is joined to the model with a dot, and the order keyword is appended with no
    // separator, so any space has to be part of that keyword.
    QString text = FrisaTurbModelKeywords().value(int(model));
    if (hybrid != 0)
        text += QStringLiteral(".%1").arg(FrisaHybridModelKeywords().value(int(hybrid)));
    text += FrisaTurbOrderKeywords().value(int(order));
    // Both corrections require that no hybrid model is chosen, and they belong to different
    // models, so at most one of them appears, and never together with a length scale.
    if (model == kSA && hybrid == 0 && SectionBool(solver, "Turb.MixLayerCorrection", false))
        text += QStringLiteral(" mlc");
    if ((model == kTNT || model == kSST) && hybrid == 0 && SectionBool(solver, "Turb.CompressCorrection", false))
        text += QStringLiteral(" compression.correction");
    if (hybrid != 0) {
        text += QStringLiteral(" %1").arg(
            FrisaOptionKeyword(FrisaSGSLengthKeywords(), FrisaSGSLengthValues(), solver.GetSGSLength()));
    }
    // Only this pair of model and hybrid model has a resolution control. The constant method is
    // followed by its number, and an unset number is written as 0.0 so that the word is not left
    // without a value.
    if (model == kSST && hybrid == kPANS) {
        const qint64 method = FrisaOptionValue(FrisaFkMethodValues(), solver.GetFkMethod());
        text += QStringLiteral(" %1").arg(FrisaFkMethodKeywords().value(int(method)));
        if (method == kConstantFk) {
            const double value = solver.GetFkValue();
            text += value != kFrisaNotSet ? QStringLiteral(" %1").arg(FrisaNumber(value, 10)) : QStringLiteral(" 0.0");
        }
    }
    return text;
}

// The file of reactions of the preset; empty for an unknown preset.
QString ReactionsText(const CSolver &solver, qint64 preset)
{
    // The preset number is the index. Entry 0 is null because the custom preset returns before the
    // table is read, and the range test below must follow the table when a file is added.
    static const char *const presetFiles[] = {nullptr,           "Park90_5sp.dat",  "Park93_5sp.dat",
                                              "Dunn_Kang_5sp.dat", "Park90_11sp.dat", "Park93_11sp.dat"};
    if (preset == kCustomPreset)
        return SectionString(solver, "Vrek.ReactionFile");
    if (preset >= 1 && preset <= 5)
        return QLatin1String(presetFiles[preset]);
    if (preset == 6 || preset == 7)
        return SectionString(solver, "Vrek.CanteraDBFile");
    return QString();
}

// "composition = {...} composition.end": each active component other than
// the dominant one, with its fraction when above 1e-5, then the dominant
// one at 0. Indexes that name no component are passed over.
QString CompositionText(const CSolver &solver)
{
    // With names A, B and C, C dominant, A at 0.2 and B at 0.000001, the result is "composition =
    // {A = 0.2, B, C = 0} composition.end".
    const QStringList &names = FrisaComponentNames();
    // The range is tested on the 64-bit index before it is cut to int for names.at(), which must
    // not be given an index outside the list.
    const auto named = [&names](qint64 component) { return component >= 0 && component < names.size(); };
    const qint64 dominant = solver.GetDominantComponent();
    QStringList entries;
    for (qint64 component : solver.GetActiveComponents()) {
        if (component == dominant || !named(component))
            continue;
        const double fraction = solver.GetComponentFraction(component);
        QString entry = names.at(int(component));
        if (fraction > 1e-5)
            entry += QStringLiteral(" = %1").arg(FrisaNumber(fraction));
        entries.append(entry);
    }
    // The dominant component is added from its own setting, so it is listed last even when the
    // active components do not include it.
    if (named(dominant))
        entries.append(QStringLiteral("%1 = 0").arg(names.at(int(dominant))));
    return QStringLiteral("composition = {%1} composition.end").arg(entries.join(QStringLiteral(", ")));
}

// Without a path nothing is written. Otherwise the creation switch chooses between reading
// existing tables and tabulating new ones. A slash is added to the path in both cases, so "db" is
// written as "db/".
void WriteTovan(QTextStream &out, const CSolver &solver)
{
    const QString path = SectionString(solver, "Vrek.TovanDBPath");
    if (path.isEmpty())
        return;
    if (!SectionBool(solver, "Vrek.CreateTovan", false)) {
        out << SectionLine("-tovan read %1/\n", path);
        return;
    }
    const qint64 resolution = SectionInt(solver, "Vrek.TabulationResolution", 500);
    // One resolution fills both count places, so the default gives 500 500, followed by the lower
    // and upper pressure and then the lower and upper temperature.
    out << QStringLiteral("-tovan tabulate %1/ %2 %3 %4 %5 %6 %7\n")
               .arg(path)
               .arg(resolution)
               .arg(resolution)
               .arg(FrisaNumber(SectionDouble(solver, "Vrek.TabulationPressureMin", 5000.0)),
                    FrisaNumber(SectionDouble(solver, "Vrek.TabulationPressureMax", 5000000.0)),
                    FrisaNumber(SectionDouble(solver, "Vrek.TabulationTemperatureMin", 50.0)),
                    FrisaNumber(SectionDouble(solver, "Vrek.TabulationTemperatureMax", 10000.0)));
}

// Writes up to two lines: the keyword of the chosen kind, and for kinds 0 and 1 a second line with
// the number when one is set. The kind kNoMassDiffusion writes neither, even if a number is still
// stored.
void WriteMassDiffusion(QTextStream &out, const CSolver &solver)
{
    const qint64 diffusion = FrisaOptionValue(FrisaMassDiffusionValues(), solver.GetMassDiffusion());
    if (diffusion == kNoMassDiffusion)
        return;
    out << SectionLine("-mcg %1\n", FrisaMassDiffusionKeywords().value(int(diffusion)));
    const double value = SectionDouble(solver, "Vrek.MassDiffusionValue", kFrisaNotSet);
    if ((diffusion == 0 || diffusion == 1) && value != kFrisaNotSet) {
        out << QStringLiteral("-mcg %1 %2\n")
                   .arg(FrisaMassDiffusionNumberKeywords().value(int(diffusion)), FrisaNumber(value));
    }
}

} // namespace

void WriteTurbulenceSection(const SFrisaSectionContext &context)
{
    const CSolver &solver = context.solver;
    QTextStream &out = context.out;
    WriteSectionBanner(out, kRule, "#      Turbulence      #\n");

    // The model is settled first because the hybrid models allowed depend on it, and the hybrid
    // model in turn controls the shield line further down.
    const qint64 model = FrisaOptionValue(FrisaTurbModelValues(), solver.GetTurbModel());
    const qint64 hybrid = HybridModel(solver, model);
    const qint64 order = FrisaOptionValue(FrisaTurbOrderValues(), solver.GetTurbOrder());
    const qint64 jacobian =
        FrisaOptionValue(FrisaTurbConvectionJacobianValues(), solver.GetTurbConvectionJacobian());
    if (jacobian != kDefaultJacobian)
        out << SectionLine("-solve convjacs.tu %1\n", FrisaTurbConvectionJacobianKeywords().value(int(jacobian)));
    out << SectionLine("-solve model.tu %1\n", TurbulenceModelText(solver, model, hybrid, order));

    const qint64 shield = FrisaOptionValue(FrisaGISShieldValues(), solver.GetGISShield());
    const double distance = SectionDouble(solver, "Turb.GISWallDistanceValue", kFrisaNotSet);
    // The distance is compared with the unset mark before its sign is tested, so an unset value
    // never reaches the file. Zero is accepted, and a negative distance drops the whole line.
    if (hybrid != 0 && shield != 0 && solver.GetGISWallDistanceShield() && distance != kFrisaNotSet &&
        distance >= 0.0) {
        out << QStringLiteral("-solve hybrid.shield %1 %2\n")
                   .arg(FrisaNumber(distance, 10), FrisaGISShieldKeywords().value(int(shield)));
    }
    // Realize values other than 0 and 1 write no line.
    if (model == kRSM) {
        const qint64 realize = FrisaOptionValue(FrisaRealizeRSMValues(), solver.GetRealizeRSM());
        if (realize == 0)
            out << "-solve realize.rsm.omin\n";
        else if (realize == 1)
            out << "-solve realize.rsm.simple\n";
    }

    const qint64 scheme = FrisaOptionValue(FrisaTurbSchemeValues(), solver.GetTurbScheme());
    const QString schemeWord = FrisaTurbSchemeNames().value(int(scheme)).toLower();
    // This scheme alone takes a sub-iteration count, 1 by default. Scheme 0 is expressed by
    // leaving the line out.
    if (scheme == kDDADII) {
        out << QStringLiteral("-solve scheme.tu %1 %2\n")
                   .arg(schemeWord)
                   .arg(SectionInt(solver, "Turb.TurbSubIterAmount", 1));
    } else if (scheme != 0) {
        out << SectionLine("-solve scheme.tu %1\n", schemeWord);
    }
    const qint64 limiter = FrisaOptionValue(FrisaTurbLimiterValues(), solver.GetTurbLimiter());
    // A stored limiter is ignored unless the turbulence order is second order.
    if (order == kSecondOrder && limiter != 0)
        out << SectionLine("-solve limiter.tu %1\n", FrisaTurbLimiterNames().value(int(limiter)).toLower());

    const bool rhsMetrics = SectionInt(solver, "Turb.TurbRHS", 1) == 1;
    const bool lhsMetrics = SectionInt(solver, "Turb.TurbLHS", 0) == 1;
    // The right-hand switch decides first: when it is off the result is thin.layer, whatever the
    // left-hand one says. With the defaults, 1 and 0, the line reads "-solve visgrad
    // thin.metrics".
    const char *gradients = !rhsMetrics ? "thin.layer" : lhsMetrics ? "metrics" : "thin.metrics";
    out << SectionLine("-solve visgrad %1\n", QLatin1String(gradients));

    const double viscosity = SectionDouble(solver, "Turb.TurbViscousity", kFrisaNotSet);
    if (viscosity != kFrisaNotSet) {
        // The same stored number is written under a different word for the kSA model, so changing
        // the model changes what the number is given for.
        out << QStringLiteral("-solve %1 %2\n")
                   .arg(model == kSA ? QStringLiteral("dnu") : QStringLiteral("mt"), FrisaNumber(viscosity));
    }
    const double intensity = SectionDouble(solver, "Turb.TurbIntensity", kFrisaNotSet);
    if (intensity != kFrisaNotSet)
        out << SectionLine("-solve ti %1\n", FrisaNumber(intensity));
}

// Returns false only when the custom preset has no reactions file, after telling the user. The
// banner, and possibly the line on disabled kinetics, are in the stream by then, so the result
// must be checked.
bool WriteGasSection(const SFrisaSectionContext &context)
{
    const CSolver &solver = context.solver;
    QTextStream &out = context.out;
    WriteSectionBanner(out, kRule, "#         MCG          #\n");

    const qint64 preset = solver.GetMCGPreset();
    const QString reactions = ReactionsText(solver, preset);
    const qint64 kinetics = FrisaOptionValue(FrisaChemicalKineticsValues(), solver.GetChemicalKinetics());
    const qint64 relaxation = FrisaOptionValue(FrisaThermalRelaxationValues(), solver.GetThermalRelaxation());
    if (kinetics == kNonEquilibrium && SectionBool(solver, "Vrek.DisableChemicalKinetics", false))
        out << "-solve no.chm.kin\n";
    // The test looks at the preset and not at the kinetics, so preset 0 needs a file name under
    // equilibrium kinetics as well.
    if (preset == kCustomPreset && reactions.isEmpty()) {
        IPromptService::Instance().Critical(nullptr, QStringLiteral("Input Error"),
                                            QStringLiteral("Please enter the MCG reactions file"));
        return false;
    }
    // Presets 7 and 6 name a Cantera mode instead of a reactions file; their database path comes
    // with the separate cantera.db line below.
    if (kinetics == kNonEquilibrium) {
        if (preset == 7)
            out << "-mcg cantera.split\n";
        else if (preset == 6)
            out << "-mcg cantera.reac\n";
        else
            out << SectionLine("-mcg reactions.db = %1\n", reactions);
    }
    const double vibTemperature = SectionDouble(solver, "Vrek.VibTemperature", kFrisaNotSet);
    if (relaxation == 1 && vibTemperature != kFrisaNotSet)
        out << SectionLine("-solve Tv %1\n", FrisaNumber(vibTemperature));
    WriteMassDiffusion(out, solver);
    const double turbSchmidt = SectionDouble(solver, "Vrek.TurbSchmidtValue", kFrisaNotSet);
    if (turbSchmidt != kFrisaNotSet)
        out << SectionLine("-mcg sc.turb.num %1\n", FrisaNumber(turbSchmidt));
    // This depends only on the path being filled in, so the line is written for the other presets
    // too.
    const QString cantera = SectionString(solver, "Vrek.CanteraDBFile");
    if (!cantera.isEmpty())
        out << SectionLine("-mcg cantera.db %1\n", cantera);
    // The tables go with equilibrium kinetics, just as the reactions lines above go with
    // non-equilibrium, so one file never holds both.
    if (kinetics == kEquilibrium)
        WriteTovan(out, solver);

    const qint64 limiter = FrisaOptionValue(FrisaNeqLimiterValues(), solver.GetNeqLimiter());
    // Spatial order 0 has no limiter line. The order comes from the context, so this agrees with
    // other sections that use the context's value.
    if (context.spatialOrder != 0 && kinetics == kNonEquilibrium)
        out << SectionLine("-solve limiter.neq %1\n", FrisaNeqLimiterNames().value(int(limiter)).toLower());
    out << SectionLine("-mcg chem.%1\n", FrisaChemicalKineticsKeywords().value(int(kinetics)));
    out << SectionLine("-mcg thrm.%1\n", FrisaThermalRelaxationKeywords().value(int(relaxation)));
    if (FrisaOptionValue(FrisaThermodynamicalPropertiesValues(), solver.GetThermodynamicalProperties()) == 1)
        out << "-mcg thrm.properties.cantera\n";
    const qint64 transport = FrisaOptionValue(FrisaTransportModelValues(), solver.GetTransportModel());
    out << SectionLine("-mcg trns.%1\n", FrisaTransportModelKeywords().value(int(transport)));
    // The viscous model is a choice within the kWilke transport model, so under another transport
    // model the stored one is not written.
    if (transport == kWilke) {
        const qint64 viscous = FrisaOptionValue(FrisaViscousModelValues(), solver.GetViscousModel());
        out << SectionLine("-mcg vis.%1\n", FrisaViscousModelKeywords().value(int(viscous)));
    }
    const qint64 equilibrium = FrisaOptionValue(FrisaChemicalEquillibriumValues(), solver.GetChemicalEquillibrium());
    if (kinetics == kNonEquilibrium)
        out << SectionLine("-mcg eqconst.%1\n", FrisaChemicalEquillibriumKeywords().value(int(equilibrium)));
    out << SectionLine("-mcg %1\n", CompositionText(solver));
    return true;
}
