#include "modules/frisa/files/FrisaSectionWriters.h"

#include "foundation/FreeStreamRelations.h"
#include "modules/frisa/model/CSolver.h"
#include "modules/frisa/model/FrisaNumericsVocabulary.h"
#include "modules/frisa/model/FrisaTurbulenceVocabulary.h"
#include "modules/frisa/model/FrisaVocabulary.h"

#include <QTextStream>

#include <cmath>

// The execution, flow-condition and numerical-scheme sections of the
// solver part.

namespace {

constexpr double kNotSet = 999999.0;
constexpr double kSeaLevelPressure = 101325.0;
constexpr double kSeaLevelTemperature = 288.15;
constexpr double kDefaultGamma = 1.4;
constexpr double kDefaultGasConstant = 287.22;
constexpr qint64 kInviscid = 0;
constexpr qint64 kTurbulent = 2;
constexpr qint64 kExplicit = 0;
constexpr qint64 kImplicitWithB2 = 2;
constexpr qint64 kMultiComponentGas = 4;

double Double(const CSolver &solver, const char *key, double defaultValue)
{
    return solver.GetDouble(QLatin1String(key), defaultValue);
}

qint64 Int(const CSolver &solver, const char *key, qint64 defaultValue)
{
    return solver.GetInt(QLatin1String(key), defaultValue);
}

bool Bool(const CSolver &solver, const char *key, bool defaultValue)
{
    return solver.GetBool(QLatin1String(key), defaultValue);
}

QString Line(const char *format, const QString &value) { return QString::fromLatin1(format).arg(value); }

// The no-slip wall command with its wall function.
QString NoSlipLine(const CSolver &solver)
{
    return QStringLiteral("-sim bc noslip%1\n")
        .arg(FrisaOptionKeyword(FrisaWallFunctionKeywords(), FrisaWallFunctionValues(),
                                Int(solver, "Exec.WallFunction", 0)));
}

// "i", "j" or "k" per decimal digit, from the last digit to the first; a
// point in front for a negative order.
QString SweepWord(qint64 order)
{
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
    const double delta = Double(solver, key, kNotSet);
    if (scheme != deltaScheme || delta == kNotSet || !(delta > 0.0))
        return QString();
    return QStringLiteral(" delta=%1").arg(FrisaNumber(delta));
}

void WriteRelaxation(QTextStream &out, const CSolver &solver, const char *key, const char *format)
{
    const double factor = Double(solver, key, kNotSet);
    if (factor != kNotSet && factor >= 0.0 && factor <= 2.0)
        out << Line(format, FrisaNumber(factor));
}

void WriteUpdateFactor(QTextStream &out, const CSolver &solver, const char *key, const char *format)
{
    const double factor = Double(solver, key, 1.0);
    if (factor != 1.0)
        out << Line(format, FrisaNumber(factor));
}

void WriteTimeScheme(const SFrisaSectionContext &context)
{
    const CSolver &solver = context.solver;
    const qint64 implicitScheme = FrisaOptionValue(FrisaImplicitSchemeValues(), solver.GetImplicitScheme());
    const qint64 explicitScheme = FrisaOptionValue(FrisaExplicitSchemeValues(), solver.GetExplicitScheme());
    const bool implicit = context.method != kExplicit;
    const QString word = implicit ? FrisaImplicitSchemeNames().value(int(implicitScheme)).toLower()
                                  : FrisaExplicitSchemeNames().value(int(explicitScheme)).toLower();
    if (implicit && implicitScheme == 4)
        context.out << QStringLiteral("-solve scheme %1 %2\n").arg(word).arg(Int(solver, "Numerical.SubIterAmount", 1));
    else
        context.out << Line("-solve scheme %1\n", word);
    if (context.method == kImplicitWithB2)
        context.out << "-solve b2\n";
}

void WriteSpatialOrder(const SFrisaSectionContext &context)
{
    const CSolver &solver = context.solver;
    const qint64 order = context.spatialOrder;
    const bool high = order >= 4 && order <= 6;
    QString word = FrisaSpatialOrderKeywords().value(int(order));
    if (high) {
        word = QStringLiteral("%1.%2").arg(word, FrisaOptionKeyword(FrisaSpatialOrderSubTypeKeywords(),
                                                                   FrisaSpatialOrderSubTypeValues(),
                                                                   solver.GetSpatialOrderSubType()));
    }
    context.out << Line("-solve order %1\n", word);
    const double epsilon = Double(solver, "Numerical.SpatialOrderEpsilon", kNotSet);
    if (high && order != 5 && epsilon != kNotSet) {
        context.out << QStringLiteral("-solve %1.epsilon %2\n")
                           .arg(order == 4 ? QStringLiteral("mp4") : QStringLiteral("weno5"), FrisaNumber(epsilon, 15));
    }

    const qint64 limiter = FrisaOptionValue(FrisaLimiterValues(), solver.GetLimiter());
    if (order == 0)
        return;
    const QString name = FrisaLimiterNames().value(int(limiter)).toLower();
    const double parameter = Double(solver, "Numerical.LimiterParameter", kNotSet);
    if (limiter > 1 && parameter != kNotSet)
        context.out << QStringLiteral("-solve limiter %1 %2\n").arg(name, FrisaNumber(parameter));
    else
        context.out << Line("-solve limiter %1\n", name);
}

void WriteHybridBlending(const SFrisaSectionContext &context)
{
    const CSolver &solver = context.solver;
    const qint64 blend =
        FrisaOptionValue(FrisaHybridBlendFunctionValues(), Int(solver, "Numerical.HybridBlendFunction", 0));
    if (blend == 0)
        return;
    const QString central = QStringLiteral("%1.%2").arg(
        FrisaHybridBlendFunctionKeywords().value(int(blend)),
        FrisaOptionKeyword(FrisaHybridCentralOrderNames(), FrisaHybridCentralOrderValues(),
                           Int(solver, "Numerical.HybridCentralOrder", 0)));
    const double sigma = Double(solver, "Numerical.HybridSigma0", kNotSet);
    const QString sigmaPart = sigma != kNotSet ? QStringLiteral(" %1").arg(FrisaNumber(sigma, 10)) : QString();
    context.out << QStringLiteral("-solve hybrid.central.upwind %1%2\n").arg(central, sigmaPart);
}

void WriteMultigrid(const SFrisaSectionContext &context)
{
    const CSolver &solver = context.solver;
    const qint64 level = Int(solver, "Numerical.MultigridLevel", 1);
    if (level <= 1)
        return;
    const QString damp = Bool(solver, "Numerical.MultigridDamp", false) ? QStringLiteral(" damp") : QString();
    const qint64 defect = Int(solver, "Numerical.MultigridDefectIterations", 0);
    const QString defectPart = defect != 0 ? QStringLiteral(" %1").arg(defect) : QString();
    context.out << QStringLiteral("-solve multigrid %1 %2%3 %4 %5 %6\n")
                       .arg(level)
                       .arg(Int(solver, "Numerical.MultigridFineToCoarseIterations", 2))
                       .arg(defectPart)
                       .arg(Int(solver, "Numerical.MultigridCoarsestIterations", 6))
                       .arg(Int(solver, "Numerical.MultigridCoarseToFineIterations", 3))
                       .arg(damp);
    const qint64 init = Int(solver, "Numerical.MultigridInitIterations", 0);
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
    const double detectTolerance = Double(solver, "Exec.DetectTolerance", 1e-8);
    if (detectTolerance != kNotSet)
        out << Line("-sim detect.tolerance %1\n", FrisaNumber(detectTolerance, 20));
    const double chimeraTolerance = Double(solver, "Exec.ChimeraTolerance", kNotSet);
    if (chimeraTolerance != kNotSet)
        out << Line("-sim chimera.tolerance %1\n", FrisaNumber(chimeraTolerance, 20));
    switch (Int(solver, "Exec.BCDetect", 0)) {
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
    const qint64 threads = Int(solver, "Exec.ThreadLimit", 0);
    if (threads != 0)
        out << QStringLiteral("-sim load.threads %1\n").arg(threads);
}

void WriteFlowConditionSection(const SFrisaSectionContext &context)
{
    const CSolver &solver = context.solver;
    QTextStream &out = context.out;
    LogSolverSection(QStringLiteral("FLOW CONDITION"));
    WriteSectionBanner(out, "#--------------------#\n", "#   Flow Condition   #\n");

    const bool useIsa = Bool(solver, "Flow.UseISA", false);
    const double height = Double(solver, "Flow.Height", 0.0);
    const qint64 offset = useIsa ? Int(solver, "Flow.ISA", 0) : 0;
    const double p = useIsa ? IsaPressure(offset, height) : Double(solver, "Flow.Pressure", kSeaLevelPressure);
    const double T = useIsa ? IsaTemperature(offset, height) : Double(solver, "Flow.Temperature", 288.0);
    const double T0 = double(offset) + kSeaLevelTemperature;
    const double R = Double(solver, "Flow.R", kDefaultGasConstant);
    const double gamma = Double(solver, "Flow.Gamma", kDefaultGamma);
    const double rho = RatioOfProduct(p, T, R);
    const double rho0 = RatioOfProduct(kSeaLevelPressure, T0, R);

    const qint64 entry = Int(solver, "Flow.Entry", 0);
    double velocity = Double(solver, "Flow.Velocity", 0.0);
    if (entry == 2)
        velocity = SolveFreeStreamCubic(velocity, gamma, R, p, kSeaLevelPressure, T, T0, rho, rho0);
    const QString alpha = Line("-solve alpha %1\n", FrisaNumber(Double(solver, "Flow.Alpha", 0.0)));
    const QString beta = Line("-solve beta %1\n", FrisaNumber(Double(solver, "Flow.Beta", 0.0)));
    switch (entry) {
    case 0:
        out << Line("-solve mach %1\n", FrisaNumber(Double(solver, "Flow.Mach", 0.4))) << alpha << beta;
        break;
    case 1:
    case 2:
        out << Line("-solve vel %1\n", FrisaNumber(velocity)) << alpha << beta;
        break;
    case 3:
        out << Line("-solve u %1\n", FrisaNumber(solver.GetFlowUVW(0)))
            << Line("-solve v %1\n", FrisaNumber(solver.GetFlowUVW(1)))
            << Line("-solve w %1\n", FrisaNumber(solver.GetFlowUVW(2)));
        break;
    default:
        break;
    }
    if (gamma != kDefaultGamma)
        out << Line("-solve gas.gamma %1\n", FrisaNumber(gamma));
    if (R != kDefaultGasConstant)
        out << Line("-solve gas.constant %1\n", FrisaNumber(R));
    if (useIsa)
        out << QStringLiteral("# Calculation for ISA%1 , Height %2 [m]\n").arg(offset).arg(FrisaNumber(height));
    out << Line("-solve p %1\n", FrisaNumber(p)) << Line("-solve T %1\n", FrisaNumber(T));

    if (!context.pelta)
        return;
    if (Bool(solver, "Flow.SolveGas", false)) {
        out << "-solve gas\n";
        const double fraction = Double(solver, "Flow.GasFraction", 0.0);
        if (fraction != 0.0)
            out << Line("-solve pg %1\n", FrisaNumber(fraction));
    }
    if (Bool(solver, "Flow.SolveVapor", false)) {
        out << "-solve vapor\n";
        const double fraction = Double(solver, "Flow.VaporFraction", 0.0);
        if (fraction != 0.0)
            out << Line("-solve pv %1\n", FrisaNumber(fraction));
    }
}

void WriteNumericalSchemeSection(const SFrisaSectionContext &context)
{
    const CSolver &solver = context.solver;
    QTextStream &out = context.out;
    LogSolverSection(QStringLiteral("Numerical Scheme"));
    WriteSectionBanner(out, "#----------------------#\n", "#   Numerical Scheme   #\n");

    const QString prefix = context.physicalModel != 0 || context.pelta
                               ? FrisaPhysicalModelKeywords().value(int(context.physicalModel))
                               : QString();
    static const char *const equationSets[] = {"inviscid", "laminar", "turbulent"};
    out << QStringLiteral("-solve equationset %1%2\n").arg(prefix, QLatin1String(equationSets[context.equationSet]));
    WriteTimeScheme(context);
    WriteSpatialOrder(context);

    const qint64 flux = FrisaOptionValue(FrisaConvectionFluxValues(), solver.GetConvectionFlux());
    out << QStringLiteral("-solve convrhs %1%2\n")
               .arg(FrisaConvectionFluxKeywords().value(int(flux)).toLower(),
                    DeltaSuffix(solver, "Numerical.ConvectionFluxDelta", flux, 3));
    const qint64 jacobian = FrisaOptionValue(FrisaConvectionJacobianValues(), solver.GetConvectionJacobian());
    out << QStringLiteral("-solve convjacs %1%2\n")
               .arg(FrisaConvectionJacobianKeywords().value(int(jacobian)),
                    DeltaSuffix(solver, "Numerical.ConvectionJacobianDelta", jacobian, 4));

    if (context.method != kExplicit) {
        WriteRelaxation(out, solver, "Numerical.MFSOR", "-solve sor.mf %1\n");
        if (context.equationSet == kTurbulent)
            WriteRelaxation(out, solver, "Numerical.TurbSOR", "-solve sor.tu %1\n");
        if (context.physicalModel == kMultiComponentGas)
            WriteRelaxation(out, solver, "Numerical.NEQSOR", "-solve sor.neq %1\n");
    }
    WriteHybridBlending(context);

    if (Bool(solver, "Numerical.AxisymmetricMode", false)) {
        const double angle = Double(solver, "Numerical.AxisymmetricAngleDeg", kNotSet);
        const QString anglePart = angle != kNotSet ? QStringLiteral(" angle.deg %1").arg(FrisaNumber(angle)) : QString();
        out << (Bool(solver, "Numerical.UniformDT", true) ? Line("-solve axisymmetric uniform.dt%1\n", anglePart)
                                                          : Line("-solve axisymmetric%1\n", anglePart));
    }
    if (Bool(solver, "Numerical.LowMachPreconditioning", false) && context.physicalModel != kMultiComponentGas)
        out << "-solve precondition\n";

    WriteUpdateFactor(out, solver, "Numerical.DeltaQMass", "-solve dq.mss.factor %1\n");
    WriteUpdateFactor(out, solver, "Numerical.DeltaQMom", "-solve dq.mom.factor %1\n");
    WriteUpdateFactor(out, solver, "Numerical.DeltaQEnergy", "-solve dq.nrg.factor %1\n");
    WriteUpdateFactor(out, solver, "Numerical.DeltaQTurb", "-solve dq.trb.factor %1\n");
    if (context.pelta)
        WriteUpdateFactor(out, solver, "Numerical.DeltaQPhi", "-solve dq.phi.factor %1\n");

    const qint64 sweep = Int(solver, "Numerical.SweepOrder", 123);
    if (sweep != 123)
        out << Line("-solve sweep %1\n", SweepWord(sweep));
    WriteMultigrid(context);

    static const char *const directions[] = {"i", "j", "k"};
    for (int direction = 0; direction < 3; ++direction) {
        if (solver.GetBool(QStringLiteral("Numerical.ExcludedTimeStepCalculation%1").arg(direction), false))
            out << Line("-solve no.dt.sweep %1\n", QLatin1String(directions[direction]));
    }
}
