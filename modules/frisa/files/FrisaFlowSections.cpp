/*
 * Turns solver settings into "-sim" and "-solve" command lines. The three public writers at the
 * end each log their section, write its banner and stream lines to context.out; the
 * numerical-scheme writer leaves its larger parts to the helpers in the anonymous namespace.
 * Settings are mostly read by key with a default, and many commands are left out when the value is
 * that default or kFrisaNotSet. The order of the calls is the order of the lines in the text.
 */
#include "modules/frisa/files/FrisaSectionWriters.h"
#include "modules/frisa/files/FrisaWrittenValues.h"

#include "foundation/FreeStreamRelations.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/vocabulary/FrisaNumericsVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaTurbulenceVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaVocabulary.h"

#include <QTextStream>

#include <cmath>

// The execution, flow-condition and numerical-scheme sections of the
// solver part.

namespace {

constexpr double kSeaLevelPressure = 101325.0;
// Base of the reference temperature T0 only. A missing Flow.Temperature falls back to 288.0 and
// not to this value.
constexpr double kSeaLevelTemperature = 288.15;
// Serves as the default and also as the test for leaving the line out: gas.gamma is written only
// when the value differs from it. The gas constant below works the same way.
constexpr double kDefaultGamma = 1.4;
constexpr double kDefaultGasConstant = 287.22;
// Compared with context.equationSet, where 0 is also the "inviscid" entry of the equationSets
// table. The two constants after it are compared with context.method.
constexpr qint64 kInviscid = 0;
constexpr qint64 kExplicit = 0;
constexpr qint64 kImplicitWithB2 = 2;

// The no-slip wall command with its wall function.
QString NoSlipLine(const CSolver &solver)
{
    // The wall-function keyword follows "noslip" without a space, so any separator has to be part
    // of the keyword.
    return QStringLiteral("-sim bc noslip%1\n")
        .arg(FrisaOptionKeyword(FrisaWallFunctionKeywords(), FrisaWallFunctionValues(),
                                SectionInt(solver, "Exec.WallFunction", 0)));
}

// "i", "j" or "k" per decimal digit, from the last digit to the first; a
// point in front for a negative order.
QString SweepWord(qint64 order)
{
    // 123 becomes "kji", because the last digit is read first; -213 loses its sign, becomes "kij"
    // and is returned as ".kij". Every digit other than 1 and 2 counts as k.
    QString digits = QString::number(order);
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    QString word;
    for (int n = digits.size() - 1; n >= 0; --n) {
        const QChar digit = digits.at(n);
        word += digit == QLatin1Char('1') ? QLatin1Char('i') : digit == QLatin1Char('2') ? QLatin1Char('j')
                                                                                        : QLatin1Char('k');
    }
    return negative ? QStringLiteral(".%1").arg(word) : word;
}

// " delta=%1" for the one scheme of a family that takes a positive delta.
QString DeltaSuffix(const CSolver &solver, const char *key, qint64 scheme, qint64 deltaScheme)
{
    // The suffix brings its own leading space, so the caller can append it straight to the
    // keyword. It is empty for another scheme, for an unset delta and for one that is not above
    // zero; the negated comparison also turns away NaN.
    const double delta = SectionDouble(solver, key, kFrisaNotSet);
    if (scheme != deltaScheme || delta == kFrisaNotSet || !(delta > 0.0))
        return QString();
    return QStringLiteral(" delta=%1").arg(FrisaNumber(delta));
}

void WriteRelaxation(QTextStream &out, const CSolver &solver, const char *key, const char *format)
{
    const double factor = SectionDouble(solver, key, kFrisaNotSet);
    if (factor != kFrisaNotSet && factor >= 0.0 && factor <= 2.0)
        out << SectionLine(format, FrisaNumber(factor));
}

// A factor of 1.0 is both the default and the value that needs no line. The comparison is exact,
// so 0.5 is written and so is 1.0001.
void WriteUpdateFactor(QTextStream &out, const CSolver &solver, const char *key, const char *format)
{
    const double factor = SectionDouble(solver, key, 1.0);
    if (factor != 1.0)
        out << SectionLine(format, FrisaNumber(factor));
}

void WriteTimeScheme(const SFrisaSectionContext &context)
{
    const CSolver &solver = context.solver;
    const qint64 implicitScheme = FrisaOptionValue(FrisaImplicitSchemeValues(), solver.GetImplicitScheme());
    const qint64 explicitScheme = FrisaOptionValue(FrisaExplicitSchemeValues(), solver.GetExplicitScheme());
    // Every method other than 0 counts as implicit. Method 2 therefore writes an implicit scheme
    // name and, further down, the b2 line as well.
    const bool implicit = context.method != kExplicit;
    const QString word = implicit ? FrisaImplicitSchemeNames().value(int(implicitScheme)).toLower()
                                  : FrisaExplicitSchemeNames().value(int(explicitScheme)).toLower();
    // Implicit scheme 4 alone carries a sub-iteration count, 1 unless stored otherwise. The test
    // on implicit matters, because an explicit scheme may have the same number.
    if (implicit && implicitScheme == 4)
        context.out
            << QStringLiteral("-solve scheme %1 %2\n").arg(word).arg(SectionInt(solver, "Numerical.SubIterAmount", 1));
    else
        context.out << SectionLine("-solve scheme %1\n", word);
    if (context.method == kImplicitWithB2)
        context.out << "-solve b2\n";
}

void WriteSpatialOrder(const SFrisaSectionContext &context)
{
    const CSolver &solver = context.solver;
    const qint64 order = context.spatialOrder;
    // Orders 4 to 6 take a sub type, joined to the order keyword with a point; the other orders
    // are written as the bare keyword.
    const bool high = order >= 4 && order <= 6;
    QString word = FrisaSpatialOrderKeywords().value(int(order));
    if (high) {
        word = QStringLiteral("%1.%2").arg(word, FrisaOptionKeyword(FrisaSpatialOrderSubTypeKeywords(),
                                                                   FrisaSpatialOrderSubTypeValues(),
                                                                   solver.GetSpatialOrderSubType()));
    }
    context.out << SectionLine("-solve order %1\n", word);
    // Needs both a stored epsilon and the go-ahead of FrisaWritesSpatialOrderEpsilon. Order 4
    // names the command mp4.epsilon, and any other order that gets this far names it
    // weno5.epsilon.
    const double epsilon = SectionDouble(solver, "Numerical.SpatialOrderEpsilon", kFrisaNotSet);
    if (FrisaWritesSpatialOrderEpsilon(solver) && epsilon != kFrisaNotSet) {
        context.out << QStringLiteral("-solve %1.epsilon %2\n")
                           .arg(order == 4 ? QStringLiteral("mp4") : QStringLiteral("weno5"), FrisaNumber(epsilon, 15));
    }

    const qint64 limiter = FrisaOptionValue(FrisaLimiterValues(), solver.GetLimiter());
    // Order 0 gets no limiter line, with or without a parameter.
    if (order == 0)
        return;
    const QString name = FrisaLimiterNames().value(int(limiter)).toLower();
    const double parameter = SectionDouble(solver, "Numerical.LimiterParameter", kFrisaNotSet);
    // The parameter is added only if it is set and the limiter takes one; otherwise the limiter
    // name stands alone.
    if (FrisaWritesLimiterParameter(solver) && parameter != kFrisaNotSet)
        context.out << QStringLiteral("-solve limiter %1 %2\n").arg(name, FrisaNumber(parameter));
    else
        context.out << SectionLine("-solve limiter %1\n", name);
}

void WriteHybridBlending(const SFrisaSectionContext &context)
{
    const CSolver &solver = context.solver;
    const qint64 blend =
        FrisaOptionValue(FrisaHybridBlendFunctionValues(), SectionInt(solver, "Numerical.HybridBlendFunction", 0));
    // Blend function 0 stands for no hybrid line, so the central order and sigma are not read
    // either.
    if (blend == 0)
        return;
    const QString central = QStringLiteral("%1.%2").arg(
        FrisaHybridBlendFunctionKeywords().value(int(blend)),
        FrisaOptionKeyword(FrisaHybridCentralOrderNames(), FrisaHybridCentralOrderValues(),
                           SectionInt(solver, "Numerical.HybridCentralOrder", 0)));
    const double sigma = SectionDouble(solver, "Numerical.HybridSigma0", kFrisaNotSet);
    // Holds its own leading space, so an unset sigma leaves nothing behind the central scheme.
    const QString sigmaPart = sigma != kFrisaNotSet ? QStringLiteral(" %1").arg(FrisaNumber(sigma, 10)) : QString();
    context.out << QStringLiteral("-solve hybrid.central.upwind %1%2\n").arg(central, sigmaPart);
}

void WriteMultigrid(const SFrisaSectionContext &context)
{
    const CSolver &solver = context.solver;
    const qint64 level = SectionInt(solver, "Numerical.MultigridLevel", 1);
    // A level of 1 or less writes nothing, and that includes the multigrid.init line at the end.
    if (level <= 1)
        return;
    const QString damp = SectionBool(solver, "Numerical.MultigridDamp", false) ? QStringLiteral(" damp") : QString();
    const qint64 defect = SectionInt(solver, "Numerical.MultigridDefectIterations", 0);
    // The defect count slips in directly after the fine-to-coarse count. Level 3 with the other
    // defaults gives the numbers 3 2 6 3; a defect count of 1 makes them 3 2 1 6 3.
    const QString defectPart = defect != 0 ? QStringLiteral(" %1").arg(defect) : QString();
    context.out << QStringLiteral("-solve multigrid %1 %2%3 %4 %5 %6\n")
                       .arg(level)
                       .arg(SectionInt(solver, "Numerical.MultigridFineToCoarseIterations", 2))
                       .arg(defectPart)
                       .arg(SectionInt(solver, "Numerical.MultigridCoarsestIterations", 6))
                       .arg(SectionInt(solver, "Numerical.MultigridCoarseToFineIterations", 3))
                       .arg(damp);
    // The init line repeats the level and is written only for a positive count.
    const qint64 init = SectionInt(solver, "Numerical.MultigridInitIterations", 0);
    if (init > 0)
        context.out << QStringLiteral("-solve multigrid.init %1 %2\n").arg(level).arg(init);
}

} // namespace

void WriteExecutionSection(const SFrisaSectionContext &context)
{
    const CSolver &solver = context.solver;
    QTextStream &out = context.out;
    LogSolverSection(QStringLiteral("EXECUTION"));
    WriteSectionBanner(out, "#---------------#\n", "#   Execution   #\n");
    // The default is a real number, so this line appears even when nothing was stored; only
    // kFrisaNotSet leaves it out. The chimera tolerance defaults to kFrisaNotSet and so appears
    // only once it has been given.
    const double detectTolerance = SectionDouble(solver, "Exec.DetectTolerance", 1e-8);
    if (detectTolerance != kFrisaNotSet)
        out << SectionLine("-sim detect.tolerance %1\n", FrisaNumber(detectTolerance, 20));
    const double chimeraTolerance = SectionDouble(solver, "Exec.ChimeraTolerance", kFrisaNotSet);
    if (chimeraTolerance != kFrisaNotSet)
        out << SectionLine("-sim chimera.tolerance %1\n", FrisaNumber(chimeraTolerance, 20));
    // Mode 0 picks the wall from the equation set: impermeable for inviscid flow, no-slip for the
    // others. Modes 1 and 2 fix the wall whatever the equation set, mode 3 turns detection off and
    // names no wall, and any other value writes no line here.
    switch (SectionInt(solver, "Exec.BCDetect", 0)) {
    case 0:
        out << "-sim detect yes\n";
        out << (context.equationSet != kInviscid ? NoSlipLine(solver) : QStringLiteral("-sim bc impermeable\n"));
        break;
    case 1:
        out << "-sim detect yes\n" << NoSlipLine(solver);
        break;
    case 2:
        out << "-sim detect yes\n-sim bc impermeable\n";
        break;
    case 3:
        out << "-sim detect no\n";
        break;
    default:
        break;
    }
    const qint64 threads = SectionInt(solver, "Exec.ThreadLimit", 0);
    // Zero means no limit line.
    if (threads != 0)
        out << QStringLiteral("-sim load.threads %1\n").arg(threads);
}

void WriteFlowConditionSection(const SFrisaSectionContext &context)
{
    const CSolver &solver = context.solver;
    QTextStream &out = context.out;
    LogSolverSection(QStringLiteral("FLOW CONDITION"));
    WriteSectionBanner(out, "#--------------------#\n", "#   Flow Condition   #\n");

    const bool useIsa = SectionBool(solver, "Flow.UseISA", false);
    const double height = SectionDouble(solver, "Flow.Height", 0.0);
    // With UseISA on, pressure and temperature follow from the offset and the height, and the
    // stored Flow.Pressure and Flow.Temperature are not read. With it off, the offset is 0 and the
    // height has no effect on the output.
    const qint64 offset = useIsa ? SectionInt(solver, "Flow.ISA", 0) : 0;
    const double p = useIsa ? IsaPressure(offset, height) : SectionDouble(solver, "Flow.Pressure", kSeaLevelPressure);
    const double T = useIsa ? IsaTemperature(offset, height) : SectionDouble(solver, "Flow.Temperature", 288.0);
    // An ISA offset of 10 gives 298.15; without ISA this is 288.15.
    const double T0 = double(offset) + kSeaLevelTemperature;
    const double R = SectionDouble(solver, "Flow.R", kDefaultGasConstant);
    const double gamma = SectionDouble(solver, "Flow.Gamma", kDefaultGamma);
    // rho belongs to the actual p and T, rho0 to sea-level pressure and T0. Both serve only the
    // velocity conversion for entry 2.
    const double rho = RatioOfProduct(p, T, R);
    const double rho0 = RatioOfProduct(kSeaLevelPressure, T0, R);

    const qint64 entry = SectionInt(solver, "Flow.Entry", 0);
    double velocity = SectionDouble(solver, "Flow.Velocity", 0.0);
    // For entry 2 the stored velocity is an input to the conversion and not yet the speed to
    // write. The result replaces it, so that entries 1 and 2 can share the vel line below.
    if (entry == 2)
        velocity = SolveFreeStreamCubic(velocity, gamma, R, p, kSeaLevelPressure, T, T0, rho, rho0);
    // Built ahead of the switch because entries 0, 1 and 2 all end with these two lines. Entry 3
    // leaves them out, as its three components already give the direction.
    const QString alpha = SectionLine("-solve alpha %1\n", FrisaNumber(SectionDouble(solver, "Flow.Alpha", 0.0)));
    const QString beta = SectionLine("-solve beta %1\n", FrisaNumber(SectionDouble(solver, "Flow.Beta", 0.0)));
    switch (entry) {
    case 0:
        out << SectionLine("-solve mach %1\n", FrisaNumber(SectionDouble(solver, "Flow.Mach", 0.4))) << alpha << beta;
        break;
    case 1:
    case 2:
        out << SectionLine("-solve vel %1\n", FrisaNumber(velocity)) << alpha << beta;
        break;
    case 3:
        out << SectionLine("-solve u %1\n", FrisaNumber(solver.GetFlowUVW(0)))
            << SectionLine("-solve v %1\n", FrisaNumber(solver.GetFlowUVW(1)))
            << SectionLine("-solve w %1\n", FrisaNumber(solver.GetFlowUVW(2)));
        break;
    default:
        break;
    }
    if (gamma != kDefaultGamma)
        out << SectionLine("-solve gas.gamma %1\n", FrisaNumber(gamma));
    if (R != kDefaultGasConstant)
        out << SectionLine("-solve gas.constant %1\n", FrisaNumber(R));
    // Only a remark for the reader of the text; the values themselves go out in the p and T lines
    // that follow, which are written for every entry mode.
    if (useIsa)
        out << QStringLiteral("# Calculation for ISA%1 , Height %2 [m]\n").arg(offset).arg(FrisaNumber(height));
    out << SectionLine("-solve p %1\n", FrisaNumber(p)) << SectionLine("-solve T %1\n", FrisaNumber(T));

    // The gas and vapor commands below belong to pelta runs; other runs end the section here.
    if (!context.pelta)
        return;
    if (SectionBool(solver, "Flow.SolveGas", false)) {
        out << "-solve gas\n";
        const double fraction = SectionDouble(solver, "Flow.GasFraction", 0.0);
        // A fraction of 0 is left out, while the "-solve gas" line above stays. Vapor is handled
        // the same way.
        if (fraction != 0.0)
            out << SectionLine("-solve pg %1\n", FrisaNumber(fraction));
    }
    if (SectionBool(solver, "Flow.SolveVapor", false)) {
        out << "-solve vapor\n";
        const double fraction = SectionDouble(solver, "Flow.VaporFraction", 0.0);
        if (fraction != 0.0)
            out << SectionLine("-solve pv %1\n", FrisaNumber(fraction));
    }
}

void WriteNumericalSchemeSection(const SFrisaSectionContext &context)
{
    const CSolver &solver = context.solver;
    QTextStream &out = context.out;
    LogSolverSection(QStringLiteral("Numerical Scheme"));
    WriteSectionBanner(out, "#----------------------#\n", "#   Numerical Scheme   #\n");

    // Physical model 0 normally has no prefix. In a pelta run the keyword of model 0 is written
    // too.
    const QString prefix = context.physicalModel != 0 || context.pelta
                               ? FrisaPhysicalModelKeywords().value(int(context.physicalModel))
                               : QString();
    // context.equationSet indexes this table directly, so it must be 0, 1 or 2, and the order of
    // the words must match those values.
    static const char *const equationSets[] = {"inviscid", "laminar", "turbulent"};
    out << QStringLiteral("-solve equationset %1%2\n").arg(prefix, QLatin1String(equationSets[context.equationSet]));
    WriteTimeScheme(context);
    WriteSpatialOrder(context);

    // A delta can follow flux 3 only, and for the Jacobian below scheme 4 only. The flux keyword
    // is put in lower case, the Jacobian keyword is written as it stands in its list.
    const qint64 flux = FrisaOptionValue(FrisaConvectionFluxValues(), solver.GetConvectionFlux());
    out << QStringLiteral("-solve convrhs %1%2\n")
               .arg(FrisaConvectionFluxKeywords().value(int(flux)).toLower(),
                    DeltaSuffix(solver, "Numerical.ConvectionFluxDelta", flux, 3));
    const qint64 jacobian = FrisaOptionValue(FrisaConvectionJacobianValues(), solver.GetConvectionJacobian());
    out << QStringLiteral("-solve convjacs %1%2\n")
               .arg(FrisaConvectionJacobianKeywords().value(int(jacobian)),
                    DeltaSuffix(solver, "Numerical.ConvectionJacobianDelta", jacobian, 4));

    // This test covers all three factors; the turbulence and component-gas ones each need their
    // own condition on top. WriteRelaxation then still drops values that are unset or out of
    // range.
    if (FrisaWritesRelaxation(solver)) {
        WriteRelaxation(out, solver, "Numerical.MFSOR", "-solve sor.mf %1\n");
        if (FrisaWritesTurbulence(solver))
            WriteRelaxation(out, solver, "Numerical.TurbSOR", "-solve sor.tu %1\n");
        if (FrisaWritesComponentGas(solver))
            WriteRelaxation(out, solver, "Numerical.NEQSOR", "-solve sor.neq %1\n");
    }
    WriteHybridBlending(context);

    if (SectionBool(solver, "Numerical.AxisymmetricMode", false)) {
        const double angle = SectionDouble(solver, "Numerical.AxisymmetricAngleDeg", kFrisaNotSet);
        // The angle part starts with a space, so it fits behind both "axisymmetric" and
        // "uniform.dt" and leaves no gap when the angle is unset. UniformDT counts as on unless it
        // was stored as off.
        const QString anglePart =
            angle != kFrisaNotSet ? QStringLiteral(" angle.deg %1").arg(FrisaNumber(angle)) : QString();
        out << (SectionBool(solver, "Numerical.UniformDT", true)
                    ? SectionLine("-solve axisymmetric uniform.dt%1\n", anglePart)
                    : SectionLine("-solve axisymmetric%1\n", anglePart));
    }
    // Preconditioning is not written together with component gas, even if the switch is stored as
    // on.
    if (SectionBool(solver, "Numerical.LowMachPreconditioning", false) && !FrisaWritesComponentGas(solver))
        out << "-solve precondition\n";

    // Each of these lines appears only for a factor other than 1, and the phi factor only in pelta
    // runs.
    WriteUpdateFactor(out, solver, "Numerical.DeltaQMass", "-solve dq.mss.factor %1\n");
    WriteUpdateFactor(out, solver, "Numerical.DeltaQMom", "-solve dq.mom.factor %1\n");
    WriteUpdateFactor(out, solver, "Numerical.DeltaQEnergy", "-solve dq.nrg.factor %1\n");
    WriteUpdateFactor(out, solver, "Numerical.DeltaQTurb", "-solve dq.trb.factor %1\n");
    if (context.pelta)
        WriteUpdateFactor(out, solver, "Numerical.DeltaQPhi", "-solve dq.phi.factor %1\n");

    // 123 is the default order and writes no line. A stored 321 writes "ijk", since SweepWord
    // reads from the last digit.
    const qint64 sweep = SectionInt(solver, "Numerical.SweepOrder", 123);
    if (sweep != 123)
        out << SectionLine("-solve sweep %1\n", SweepWord(sweep));
    WriteMultigrid(context);

    static const char *const directions[] = {"i", "j", "k"};
    // Writes one line for each excluded direction, so several can appear. The number that ends the
    // key is also the index into directions: key 2 set to true writes "k".
    for (int direction = 0; direction < 3; ++direction) {
        if (solver.GetBool(QStringLiteral("Numerical.ExcludedTimeStepCalculation%1").arg(direction), false))
            out << SectionLine("-solve no.dt.sweep %1\n", QLatin1String(directions[direction]));
    }
}
