/*
 * Turns the settings of a CSolver pack into the "-solve" and "-sim" command lines of five
 * sections, written to the stream of the shared context. A section starts with its banner, then
 * reads settings by key or getter and writes lines for those that apply. Optional numbers use
 * kFrisaNotSet as the mark for no value, while optional switches and choices are left out when off
 * or at their first entry. The small helpers hold these rules, so the section writers mostly fix
 * the order and the conditions of the lines.
 */
#include "modules/frisa/files/FrisaSectionWriters.h"
#include "modules/frisa/files/FrisaWrittenValues.h"

#include "foundation/geometry/DVector3D.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/vocabulary/FrisaChimeraVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaNumericsVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaVocabulary.h"

#include <QPointF>
#include <QTextStream>

// The steps, CFL, cutoff, reference-value and chimera sections of the
// solver part.

namespace {

const char *const kRule = "#----------------------#\n";

constexpr qint64 kSteady = 0;
constexpr qint64 kDualTime = 1;
// Position of the variable in FrisaDeltaQVariableKeywords; it must move with that list.
constexpr int kMassFractions = 5;
// This and the enclave values are compared with positions in the vocabulary's name lists, so
// reordering those lists changes which lines are written.
constexpr qint64 kFrontTree = 2;
constexpr qint64 kEnclaveMatch = 1;
constexpr qint64 kEnclaveDiffer = 2;
constexpr qint64 kEnclaveAll = 3;

// The folder with a closing "/" and "?" for every blank, which the solver
// reads as one word.
QString FolderWord(QString folder)
{
    // "/data/my case" becomes "/data/my?case/". An empty folder would become "/", so callers test
    // for that first.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder.replace(QLatin1Char(' '), QLatin1Char('?'));
}

// The command followed by the initial CFL and each segment of the schedule:
// its iteration, its growth word and the CFL it reaches.
QString CFLLine(const char *command, double initial, const QVector<CFLSegment> &schedule)
{
    // An initial CFL of 1 with one segment (iteration 100, growth 0, CFL 5) gives "-solve cfl 1
    // 100 linear 5"; an empty schedule leaves just the command and the initial value.
    QString line = QStringLiteral("%1 %2").arg(QLatin1String(command), FrisaNumber(initial));
    for (const CFLSegment &segment : schedule) {
        // Growth values other than 0 and 1 all read as tangential.
        const char *growth = segment.Growth == 0 ? "linear" : segment.Growth == 1 ? "exponential" : "tangential";
        // The line so far is filled in first and the later arg calls scan it again, so the command
        // must hold no place marker such as %1.
        line = QStringLiteral("%1 %2 %3 %4")
                   .arg(line)
                   .arg(segment.Iteration)
                   .arg(QLatin1String(growth), FrisaNumber(segment.CFL));
    }
    return line + QLatin1Char('\n');
}

// "infinite" for 0, "finite" for 1, else the schedule from its initial CFL.
QString SecondaryCFLLine(const char *command, qint64 mode, double initial, const QVector<CFLSegment> &schedule)
{
    if (mode == 0)
        return QStringLiteral("%1 infinite\n").arg(QLatin1String(command));
    if (mode == 1)
        return QStringLiteral("%1 finite\n").arg(QLatin1String(command));
    return CFLLine(command, initial, schedule);
}

void WriteVectorWhenSet(QTextStream &out, const CSolver &solver, const char *key, const char *format)
{
    // The mark is passed as the default, so a missing key and a stored 999999 are treated alike.
    // The exact comparison works because a double holds that number exactly.
    const DVector3D value =
        solver.GetDVector3D(QLatin1String(key), DVector3D::Set(kFrisaNotSet, kFrisaNotSet, kFrisaNotSet));
    // x alone decides whether the vector is written.
    if (value.x != kFrisaNotSet) {
        out << QString::fromLatin1(format).arg(FrisaNumber(value.x), FrisaNumber(value.y), FrisaNumber(value.z));
    }
}

void WriteDoubleWhenSet(QTextStream &out, const CSolver &solver, const char *key, const char *format)
{
    const double value = SectionDouble(solver, key, kFrisaNotSet);
    if (value != kFrisaNotSet)
        out << SectionLine(format, FrisaNumber(value));
}

void WriteSwitch(QTextStream &out, const CSolver &solver, const char *key, const char *line)
{
    // A missing key counts as off, and off writes no line at all rather than a negated one.
    if (SectionBool(solver, key, false))
        out << line;
}

void WriteAutoOverlap(QTextStream &out, const CSolver &solver)
{
    out << "-sim chimera auto.overlap.minimization\n";
    const qint64 algorithm = FrisaIndexValue(FrisaCuttingAlgorithmNames(), solver.GetChimeraCuttingAlgorithm());
    out << SectionLine("-sim chimera %1\n", FrisaCuttingAlgorithmKeywords().value(int(algorithm)));
    // The leaf size goes only with the algorithm at position 2; for the others the stored value is
    // ignored.
    if (algorithm == kFrontTree)
        out << QStringLiteral("-sim chimera auto.leaf.size %1\n").arg(SectionInt(solver, "Chimera.LeafSize", 3));
    // The choice for both kinds has no line of its own: position 3 writes the keyword at 2 and
    // then the one at 1, while position 0 writes neither.
    const qint64 enclave = FrisaIndexValue(FrisaAutoEnclaveNames(), solver.GetChimeraAutoEnclave());
    if (enclave == kEnclaveDiffer || enclave == kEnclaveAll)
        out << SectionLine("-sim chimera %1\n", FrisaAutoEnclaveKeywords().value(int(kEnclaveDiffer)));
    if (enclave == kEnclaveMatch || enclave == kEnclaveAll)
        out << SectionLine("-sim chimera %1\n", FrisaAutoEnclaveKeywords().value(int(kEnclaveMatch)));
    const QStringList &criteria = FrisaSuitabilityKeywords();
    // The criterion is the position in the keyword list and also the argument of
    // GetSuitabilityValue, so both must keep the same order. These values are written without a
    // test for kFrisaNotSet.
    for (int criterion = 0; criterion < criteria.size(); ++criterion) {
        out << QStringLiteral("-sim chimera %1 %2\n")
                   .arg(criteria.at(criterion), FrisaNumber(solver.GetSuitabilityValue(criterion)));
    }
}

} // namespace

void WriteStepsSection(const SFrisaSectionContext &context)
{
    const CSolver &solver = context.solver;
    QTextStream &out = context.out;
    WriteSectionBanner(out, kRule, "#  Steps & Iterations  #\n");

    const qint64 iterations = SectionInt(solver, "Steps.Iterations", 500);
    const qint64 steps = SectionInt(solver, "Steps.Steps", 500);
    const QString timeStep = FrisaNumber(SectionDouble(solver, "Steps.TimeStep", 0.001));
    // Steady runs write only the iterations, dual time writes time step, steps and iterations, and
    // any other mode writes time step and steps without an iterations line.
    if (context.timeMarching == kSteady) {
        out << QStringLiteral("-solve iters %1\n").arg(iterations);
    } else if (context.timeMarching == kDualTime) {
        const qint64 order = FrisaOptionValue(FrisaTemporalOrderValues(), solver.GetTemporalOrder());
        // The order keyword joins "dualtime" without a blank. The first arg call fills %1 and %2
        // together, which leaves %3 for the step count.
        out << QStringLiteral("-sim dualtime%1 %2 %3\n")
                   .arg(FrisaTemporalOrderKeywords().value(int(order)), timeStep)
                   .arg(steps);
        out << QStringLiteral("-solve iters %1\n").arg(iterations);
    } else {
        out << QStringLiteral("-sim unsteady %1 %2\n").arg(timeStep).arg(steps);
    }

    // Zero or a negative amount turns the backup line off; a pack without the key gets 1.
    const qint64 backups = SectionInt(solver, "Steps.BackupAmount", 1);
    if (backups > 0)
        out << QStringLiteral("-sim backup %1 ./backup/\n").arg(backups);
    const qint64 saveEvery = SectionInt(solver, "Steps.SaveEvery", 100);
    // A save line is written either way; the switch only picks the overwriting form.
    if (SectionBool(solver, "Steps.SaveOverwrite", true))
        out << QStringLiteral("-sim save.overwrite %1 ./restart/\n").arg(saveEvery);
    else
        out << QStringLiteral("-sim save %1 ./restart/\n").arg(saveEvery);
    // The format supplies the minus sign, so the drop is stored as a positive number: 6 gives
    // "LOG(NS) < -6".
    if (SectionBool(solver, "Steps.UseNSResDrop", false))
        out << SectionLine("-solve convstop LOG(NS) < -%1\n",
                           FrisaNumber(SectionDouble(solver, "Steps.NSResDrop", 6.0)));

    // These folders have Chimera keys but are written with the steps. Each format needs one %1 for
    // the folder word.
    static const struct
    {
        const char *key;
        const char *format;
    } folders[] = {
        {"Chimera.WallDistanceSave", "-sim wall.distance save %1\n"},
        {"Chimera.WallDistanceLoad", "-sim wall.distance load %1\n"},
        {"Chimera.ChimeraSave", "-sim chimera save %1\n"},
        {"Chimera.ChimeraLoad", "-sim chimera load %1\n"},
    };
    for (const auto &folder : folders) {
        // The empty test comes before FolderWord, which would otherwise turn an unset path into
        // the root folder "/".
        const QString path = SectionString(solver, folder.key);
        if (!path.isEmpty())
            out << SectionLine(folder.format, FolderWord(path));
    }
}

void WriteCFLSection(const SFrisaSectionContext &context)
{
    const CSolver &solver = context.solver;
    QTextStream &out = context.out;
    WriteSectionBanner(out, kRule, "#         CFL          #\n");
    // Schedule 0 is the main one and is always written out, with no infinite or finite form;
    // schedules 1 and 2 belong to the turbulence and component-gas lines.
    out << CFLLine("-solve cfl", solver.GetInitialMFCFL(), solver.GetCFLSchedule(0));
    if (FrisaWritesTurbulence(solver)) {
        // The mode defaults to 1, so a pack without the key writes "finite" and its schedule is
        // ignored.
        out << SecondaryCFLLine("-solve cfl.tu", SectionInt(solver, "CFL.TurbCFL", 1), solver.GetInitialTurbCFL(),
                                solver.GetCFLSchedule(1));
    }
    if (FrisaWritesComponentGas(solver)) {
        out << SecondaryCFLLine("-solve cfl.neq", SectionInt(solver, "CFL.NeqCFL", 1), solver.GetInitialNeqCFL(),
                                solver.GetCFLSchedule(2));
    }
}

void WriteCutoffSection(const SFrisaSectionContext &context)
{
    // With no variables on offer even the banner is left out; otherwise the banner appears
    // although no line may follow.
    const QVector<int> &variables = FrisaDeltaQVariableValues();
    if (variables.isEmpty())
        return;
    QTextStream &out = context.out;
    WriteSectionBanner(out, kRule, "#       Cutoff         #\n");
    const QStringList &keywords = FrisaDeltaQVariableKeywords();
    // Runs in keyword order, whatever the order of the variables list, because the index also
    // selects the cutoff and its keyword.
    for (int variable = 0; variable < keywords.size(); ++variable) {
        if (!variables.contains(variable))
            continue;
        // x is the lower bound and y the upper one. This is a local copy, so the defaults set
        // below do not reach the pack.
        QPointF bounds = context.solver.GetCutoff(variable);
        // Mass fractions fall back to 0 and 100 for a missing bound, so they pass the next test
        // with both bounds and depend on FrisaWritesCutoff alone.
        if (variable == kMassFractions) {
            if (bounds.x() == kFrisaNotSet)
                bounds.setX(0.0);
            if (bounds.y() == kFrisaNotSet)
                bounds.setY(100.0);
        }
        const bool lower = bounds.x() != kFrisaNotSet;
        const bool upper = bounds.y() != kFrisaNotSet;
        if (!(lower || upper) || !FrisaWritesCutoff(context.solver, variable))
            continue;
        // Both bounds share one line: lower 0 and upper 100 give "-solve cutoffs" followed by the
        // keyword with "> 0" and the keyword with "< 100". Ten digits are kept here instead of the
        // usual six.
        QString line = QStringLiteral("-solve cutoffs");
        if (lower)
            line = QStringLiteral("%1 %2 > %3").arg(line, keywords.at(variable), FrisaNumber(bounds.x(), 10));
        if (upper)
            line = QStringLiteral("%1 %2 < %3").arg(line, keywords.at(variable), FrisaNumber(bounds.y(), 10));
        out << line << "\n";
    }
}

void WriteReferenceSection(const SFrisaSectionContext &context)
{
    const CSolver &solver = context.solver;
    QTextStream &out = context.out;
    WriteSectionBanner(out, kRule, "#   Reference Values   #\n");
    WriteVectorWhenSet(out, solver, "Reference.RefPoint", "-solve refpoint %1 %2 %3\n");
    WriteDoubleWhenSet(out, solver, "Reference.ReynoldsLength", "-solve reflong %1\n");
    WriteVectorWhenSet(out, solver, "Reference.MomentsLength", "-solve reflen %1 %2 %3\n");
    WriteVectorWhenSet(out, solver, "Reference.DynamicPressureVelocity", "-solve refvel %1 %2 %3\n");
    // A stored turbulence velocity is left out when the turbulence settings are not written.
    if (FrisaWritesTurbulence(solver))
        WriteDoubleWhenSet(out, solver, "Reference.TurbVelocity", "-solve refvel.trb %1\n");
    WriteDoubleWhenSet(out, solver, "Reference.ForceSummationPressure", "-solve force.freestream.pressure %1\n");
    WriteDoubleWhenSet(out, solver, "Reference.RefArea", "-solve refarea %1\n");
}

void WriteChimeraSection(const SFrisaSectionContext &context)
{
    const CSolver &solver = context.solver;
    QTextStream &out = context.out;
    WriteSectionBanner(out, kRule, "#        Chimera       #\n");

    // Zero, also the default, means no line for the minimum and for the layers below.
    const qint64 minimum = SectionInt(solver, "Chimera.MinInterpPoints", 0);
    if (minimum != 0)
        out << QStringLiteral("-sim chimera minimum %1\n").arg(minimum);
    const qint64 layers = SectionInt(solver, "Chimera.Layers", 0);
    if (layers != 0)
        out << QStringLiteral("-sim chimera layers %1\n").arg(layers);
    // With exactly one layer the first-layer switch is ignored, even when it is on; 0 layers still
    // allows it.
    if (layers != 1)
        WriteSwitch(out, solver, "Chimera.AllowSingleLayer", "-sim chimera allow.1st\n");
    WriteSwitch(out, solver, "Chimera.AllowInnerInterp", "-sim chimera allow.inner.interpolation\n");
    WriteSwitch(out, solver, "Chimera.AllowFSInterp", "-sim chimera allow.freestream.interpolation\n");
    WriteSwitch(out, solver, "Chimera.AllowUnhandledInterpolation", "-sim chimera allow.unhandled.interpolation\n");
    WriteSwitch(out, solver, "Chimera.DisableInterpolation", "-sim chimera disable.interpolation\n");

    const qint64 weighting = FrisaOptionValue(FrisaInterpolationWeightValues(), solver.GetChimeraInterpolation());
    // The keyword is the display name in lower case, so renaming an entry in the vocabulary
    // changes the written file. The forcing line at the end works the same way.
    if (weighting != 0)
        out << SectionLine("-sim chimera %1\n", FrisaInterpolationWeightNames().value(int(weighting)).toLower());
    const qint64 trilinear = FrisaIndexValue(FrisaTrilinearNames(), solver.GetChimeraTrilinear());
    if (trilinear != 0)
        out << SectionLine("-sim chimera %1\n", FrisaTrilinearKeywords().value(int(trilinear)));
    // Unlike the two choices above, this line is written for every value, the first entry
    // included.
    out << SectionLine("-sim chimera surface.cut %1\n",
                       FrisaOptionKeyword(FrisaSurfaceCutKeywords(), FrisaSurfaceCutValues(),
                                          solver.GetChimeraSurfaceCut()));
    WriteSwitch(out, solver, "Chimera.ExactWallDistance", "-solve exact.wall.distance\n");
    if (SectionBool(solver, "Chimera.AutoOverlap", false))
        WriteAutoOverlap(out, solver);

    const bool autoLogical = SectionBool(solver, "Chimera.AutoLogi", false);
    if (autoLogical)
        out << "-sim chimera auto.logical.interpolation\n";
    const bool autoForce = solver.GetChimeraAutoForce();
    if (autoForce) {
        out << "-sim chimera auto.force.overlapping formatted\n";
        // Written out here instead of through WriteDoubleWhenSet, which keeps six digits:
        // 0.00012345678 would become 0.000123457, while 20 digits keep the small tolerance.
        const double distance = SectionDouble(solver, "Chimera.SurfaceDistanceTolerance", kFrisaNotSet);
        if (distance != kFrisaNotSet)
            out << SectionLine("-sim chimera auto.length.tolerance %1\n", FrisaNumber(distance, 20));
        WriteDoubleWhenSet(out, solver, "Chimera.SurfaceAngleTolerance", "-sim chimera auto.angle.tolerance.deg %1\n");
    }
    const qint64 forcing = FrisaOptionValue(FrisaAutoForceValues(), solver.GetChimeraSurfacePriority());
    // The priority needs at least one of the two automatic modes, so a stored choice has no effect
    // while both are off.
    if ((autoLogical || autoForce) && forcing != 0)
        out << SectionLine("-sim chimera auto.force.%1\n", FrisaAutoForceNames().value(int(forcing)).toLower());
}
