/*
 * Writes the solver part of a Frisa input file to a text stream in a fixed order of sections, and
 * supplies the small helpers that the section writers share. WriteSolverSections first checks the
 * simulation and the one-word settings. It then either writes the output and log entries alone,
 * for the geometry part, or builds one SFrisaSectionContext and hands it to the section writers in
 * turn. The context carries the pack, the stream and option values worked out once, so sections
 * that use them decide from the same values.
 */
#include "modules/frisa/files/FrisaSolverSections.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/SolverPackEntries.h"
#include "foundation/CDebugLog.h"
#include "foundation/IPromptService.h"
#include "modules/frisa/files/FrisaInputFile.h"
#include "modules/frisa/files/FrisaSectionWriters.h"
#include "modules/frisa/files/FrisaWrittenValues.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/vocabulary/FrisaNumericsVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaVocabulary.h"

#include <QTextStream>

namespace {

// The time marching value under which WriteSolverSections leaves out the CFL section.
constexpr qint64 kUnsteady = 2;

const char *const kListRule = "#----------------------#\n";
const char *const kSectionRule = "############################################\n";

// The banners and entries of the output and log files.
void WriteOutputAndLogFiles(const CSolver &solver, QTextStream &out, const QVector<qint64> &excludedIds,
                            bool logged)
{
    // The whole-file export has already logged its own "Output Files" line and passes false here,
    // so the two lines are logged for the geometry part only.
    if (logged)
        LogSolverSection(QStringLiteral("OUTPUT FILES"));
    WriteSectionBanner(out, kListRule, "#     Output Files     #\n");
    const qint64 outputs = GetOutputCount(solver);
    for (qint64 position = 0; position < outputs; ++position)
        WriteOutputEntry(solver, position, out, excludedIds);
    out << "\n";
    if (logged)
        LogSolverSection(QStringLiteral("LOG FILES"));
    // The banner is spelled out because the line break that WriteSectionBanner puts in front was
    // already written after the last output entry; calling the helper here would add a second
    // blank line.
    out << kListRule << "#      Log Files       #\n" << kListRule << "\n";
    const qint64 logs = GetLogCount(solver);
    for (qint64 position = 0; position < logs; ++position)
        WriteLogEntry(solver, position, out, excludedIds);
}

// The first setting of the part that the solver reads as one word but that
// holds a line break or control character; empty when there is none.
QString MultiLineSetting(const CSolver &solver, int part)
{
    // Keys are gathered only for what the part writes: the geometry part skips the gas and chimera
    // paths, the solver part skips the output and log names, and the whole file checks both
    // groups.
    QStringList keys;
    if (part != kFrisaGeometryInput) {
        // These paths are checked whatever the preset or kinetics, so a broken reactions file name
        // stops the export even when a preset supplies its own file.
        if (FrisaWritesComponentGas(solver))
            keys << QStringLiteral("Vrek.ReactionFile") << QStringLiteral("Vrek.CanteraDBFile")
                 << QStringLiteral("Vrek.TovanDBPath");
        keys << QStringLiteral("Chimera.WallDistanceSave") << QStringLiteral("Chimera.WallDistanceLoad")
             << QStringLiteral("Chimera.ChimeraSave") << QStringLiteral("Chimera.ChimeraLoad");
    }
    if (part != kFrisaSolverInput) {
        // The key is built from the entry's id, not its position: an output with id 7 in position
        // 0 is looked up as "Output.7.Name". Excluded ids are not considered here, so their names
        // are checked too.
        for (qint64 position = 0; position < GetOutputCount(solver); ++position)
            keys << QStringLiteral("Output.%1.Name").arg(GetOutputId(solver, position));
        for (qint64 position = 0; position < GetLogCount(solver); ++position)
            keys << QStringLiteral("Log.%1.Name").arg(GetLogId(solver, position));
    }
    for (const QString &key : keys) {
        if (!IsOneLineText(solver.GetString(key, QString())))
            return key;
    }
    return QString();
}

} // namespace

SFrisaSectionContext::SFrisaSectionContext(const CSolver &solverPack, QTextStream &stream,
                                           const QVector<qint64> &excluded)
    : solver(solverPack), out(stream), excludedIds(excluded)
{
    // These values are fixed when the context is built, so it has to be made after the last change
    // to the pack and must not outlive the stream it refers to.
    equationSet = FrisaOptionValue(FrisaEquationSetValues(), solver.GetEquationSet());
    physicalModel = FrisaOptionValue(FrisaPhysicalModelValues(), solver.GetPhysicalModel());
    method = FrisaOptionValue(FrisaMethodValues(), solver.GetMethod());
    spatialOrder = FrisaOptionValue(FrisaSpatialOrderValues(), solver.GetSpatialOrder());
    timeMarching = FrisaOptionValue(FrisaTimeMarchingValues(), solver.GetTimeMarching());
    pelta = FrisaRunsPelta(solver);
}

double SectionDouble(const CSolver &solver, const char *key, double defaultValue)
{
    return solver.GetDouble(QLatin1String(key), defaultValue);
}

qint64 SectionInt(const CSolver &solver, const char *key, qint64 defaultValue)
{
    return solver.GetInt(QLatin1String(key), defaultValue);
}

bool SectionBool(const CSolver &solver, const char *key, bool defaultValue)
{
    return solver.GetBool(QLatin1String(key), defaultValue);
}

QString SectionString(const CSolver &solver, const char *key)
{
    return solver.GetString(QLatin1String(key), QString());
}

// The format is expected to hold one %1. The value goes in by a single replacement, so a percent
// sign inside it is kept as it stands.
QString SectionLine(const char *format, const QString &value) { return QString::fromLatin1(format).arg(value); }

// The digits are significant digits, not decimals: 1234567 gives "1.23457e+06" with 6 digits but
// "1234567" with 10.
QString FrisaNumber(double value, int digits) { return QString::number(value, 'g', digits); }

void WriteSectionBanner(QTextStream &out, const char *rule, const char *title)
{
    out << "\n" << rule << title << rule << "\n";
}

void LogSolverSection(const QString &name) { DebugLog(QStringLiteral("Start Exporting Solver Data - ") + name, 2); }

bool WriteSolverSections(const CSolver &solver, QTextStream &out, const QVector<qint64> &excludedIds, int part)
{
    if (!CSimulationManager::Instance()->FindSimulation(solver.GetSimulationId()))
        return false;
    // This has to run before the first write, so that a refused setting leaves the stream
    // untouched.
    const QString multiLine = MultiLineSetting(solver, part);
    if (!multiLine.isEmpty()) {
        IPromptService::Instance().Critical(
            nullptr, QStringLiteral("Input Error"),
            QStringLiteral("The setting %1 must be one line without control characters").arg(multiLine));
        return false;
    }
    // The geometry part ends here, without the solver banner and without a context.
    if (part == kFrisaGeometryInput) {
        WriteOutputAndLogFiles(solver, out, excludedIds, true);
        return true;
    }

    out << "\n\n" << kSectionRule << "#            Solver Section                #\n" << kSectionRule << "\n\n";
    const SFrisaSectionContext context(solver, out, excludedIds);
    WriteExecutionSection(context);
    WriteFlowConditionSection(context);
    WriteNumericalSchemeSection(context);
    LogSolverSection(QStringLiteral("Turbulence"));
    if (FrisaWritesTurbulence(solver))
        WriteTurbulenceSection(context);
    LogSolverSection(QStringLiteral("MCG"));
    // The gas writer runs only for the component-gas model. When it refuses, the banner and the
    // earlier sections are already in the stream, so a caller that gets false must not take the
    // text for a complete file.
    if (FrisaWritesComponentGas(solver) && !WriteGasSection(context))
        return false;
    LogSolverSection(QStringLiteral("Steps & Iterations"));
    WriteStepsSection(context);
    LogSolverSection(QStringLiteral("CFL"));
    // The log line above is written even when the section is left out, as it is for turbulence and
    // gas, so the log shows the steps passed and not the sections written.
    if (context.timeMarching != kUnsteady)
        WriteCFLSection(context);
    LogSolverSection(QStringLiteral("Cutoff"));
    WriteCutoffSection(context);
    LogSolverSection(QStringLiteral("Output Files"));
    if (part == kFrisaWholeInput)
        WriteOutputAndLogFiles(solver, out, excludedIds, false);
    LogSolverSection(QStringLiteral("Reference Values"));
    WriteReferenceSection(context);
    LogSolverSection(QStringLiteral("Chimera"));
    WriteChimeraSection(context);
    LogSolverSection(QStringLiteral("Finished"));
    return true;
}
