/*
 * Checks whether a simulation can be written as solver input, then writes it as text to a stream
 * or exports it to a file. InputRefusal looks for a reason against writing, with an empty string
 * meaning there is none, and RefusesInputFile turns that reason into a dialog. ExportInputFile
 * asks for this verdict before it picks a target, then lets WriteInputFile fill a QSaveFile and
 * commits it once the text is complete. WriteInputFile asks again itself, so a caller that brings
 * its own stream gets the same check.
 */
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "core/simulation/FieldMarks.h"
#include "core/simulation/runs/InputFileWriteFailure.h"
#include "foundation/IPromptService.h"
#include "foundation/ShortenedList.h"
#include "gui/mainwindow/ProductVersion.h"
#include "modules/kelvo/model/solver/CKelvoScopeOutputs.h"
#include "modules/kelvo/model/solver/KelvoInputText.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "modules/kelvo/shared/model/InputExported.h"
#include "modules/kelvo/shared/model/StoredValueRanges.h"

#include <QDir>
#include <QSaveFile>
#include <QTextStream>

namespace
{
// Shared by all simulations in the process. While it is null, WriteInputFile stamps the file with
// the system time.
QDateTime (*s_InputFileClock)() = nullptr;

// The solver's scope lines read once while one file is written.
class CHeldScopeOutputs
{
public:
    explicit CHeldScopeOutputs(const CKelvoSolver &solver) : m_Solver(solver), m_Outputs(solver)
    {
        // The solver keeps a bare pointer to m_Outputs, so this object has to outlive the solver's
        // use of it.
        m_Solver.HoldScopeOutputs(&m_Outputs);
    }
    // The destructor body runs before m_Outputs is destroyed, so the solver has let go of the
    // pointer by the time the object behind it disappears.
    ~CHeldScopeOutputs() { m_Solver.HoldScopeOutputs(nullptr); }
    // A copy would reset the solver's pointer when it died, while the first holder was still in
    // use.
    CHeldScopeOutputs(const CHeldScopeOutputs &) = delete;
    CHeldScopeOutputs &operator=(const CHeldScopeOutputs &) = delete;

private:
    const CKelvoSolver &m_Solver;
    const CKelvoScopeOutputs m_Outputs;
};

// The stored numbers that the file writes and that have a range.
QVector<SStoredValue> StoredValues(const CKelvoSimulation &simulation)
{
    // Values are listed only under the settings that make them count, so a bad number left in an
    // inactive field does not block the file. With Flow.Entry 1, for example, the velocity and
    // both angles are listed but the Mach number is not.
    const CKelvoSolver &solver = simulation.GetSolverSettings();
    const QString solverItem = QStringLiteral("the solver");
    const qint64 entry = solver.GetInt("Flow.Entry", 0);
    QVector<SStoredValue> values;
    // An unset Mach number is judged as 0.4, the default given here.
    if (entry == 0)
        values.append({solverItem, QStringLiteral("Mach number"), solver.GetDouble("Flow.Mach", 0.4),
                       EStoredRange::NotNegative});
    if (entry == 1 || entry == 2)
        values.append({solverItem, QStringLiteral("velocity"), solver.GetDouble("Flow.Velocity", 0.0),
                       EStoredRange::NotNegative});
    // Any other entry adds neither speed nor angles from the solver; the block values further down
    // are collected regardless.
    if (entry >= 0 && entry <= 2) {
        values.append({solverItem, QStringLiteral("angle of attack"), solver.GetAlpha(), EStoredRange::Finite});
        values.append({solverItem, QStringLiteral("side-slip angle"), solver.GetBeta(), EStoredRange::Finite});
    }
    if (solver.GetTimeMarching() != 0)
        values.append({solverItem, QStringLiteral("time step"), solver.GetTimeStep(), EStoredRange::NotNegative});
    values += {
        {solverItem, QStringLiteral("initial mean-flow CFL"), solver.GetMFInitialCFL(), EStoredRange::Positive},
        {solverItem, QStringLiteral("final mean-flow CFL"), solver.GetFinalMeanFlowCfl(), EStoredRange::Positive},
        {solverItem, QStringLiteral("reference length"), solver.GetRefLength(), EStoredRange::Positive},
        {solverItem, QStringLiteral("reference area"), solver.GetRefArea(), EStoredRange::Positive},
        {solverItem, QStringLiteral("reference velocity"), solver.GetRefVelocity(), EStoredRange::Positive}};
    AppendVectorValues(solverItem, QStringLiteral("moments reference length"), solver.GetRefMomentLength(),
                       EStoredRange::Positive, values);
    AppendVectorValues(solverItem, QStringLiteral("moments reference point"), solver.GetRefMomentPoint(),
                       EStoredRange::Finite, values);
    if (solver.WritesTurbulence())
        values += {
            {solverItem, QStringLiteral("initial turbulence CFL"), solver.GetTurbInitialCFL(), EStoredRange::Positive},
            {solverItem, QStringLiteral("final turbulence CFL"), solver.GetFinalTurbulenceCfl(), EStoredRange::Positive},
            {solverItem, QStringLiteral("turbulence viscosity ratio"),
             solver.GetDouble("Turb.ViscosityRatio", CUnsBlock::kNotSet), EStoredRange::NotNegative}};
    const qint64 eos = solver.GetEos();
    if (eos == 1 || eos == 2)
        values += {{solverItem, QStringLiteral("Schmidt number"), solver.GetSchmidtValue(), EStoredRange::NotNegative},
                   {solverItem, QStringLiteral("turbulent Schmidt number"), solver.GetTurbSchmidtValue(),
                    EStoredRange::NotNegative}};
    // Each row gives the stored key, the wording for the message and the permitted range. Velocity
    // components and mass flow may be negative and so need only be finite, while pressure has to
    // be above zero.
    AppendBlockValues(simulation.GetItemList(CKelvoSimulation::BlockItemType),
                      {{"Mach", "Mach number", EStoredRange::NotNegative},
                       {"Velocity", "velocity", EStoredRange::NotNegative},
                       {"Alpha", "angle of attack", EStoredRange::Finite},
                       {"Beta", "side-slip angle", EStoredRange::Finite},
                       {"Vx", "velocity x", EStoredRange::Finite},
                       {"Vy", "velocity y", EStoredRange::Finite},
                       {"Vz", "velocity z", EStoredRange::Finite},
                       {"Pressure", "pressure", EStoredRange::Positive},
                       {"MassFlowRate", "mass flow", EStoredRange::Finite}},
                      values);
    return values;
}
} // namespace

void CKelvoSimulation::SetInputFileClock(QDateTime (*clock)())
{
    // Passing nullptr goes back to the system time.
    s_InputFileClock = clock;
}

QString CKelvoSimulation::InputRefusal() const
{
    // The checks run from marked fields through block texts, solver and stored numbers to grid
    // files, and the first refusal wins. A new check placed earlier therefore changes which
    // message the user sees when several things are wrong.
    const QString marked = FieldMarks::First(GetSimulationId());
    if (!marked.isEmpty())
        return marked;
    for (const CItem *item : GetItemList(BlockItemType)) {
        const auto *block = dynamic_cast<const CUnsBlock *>(item);
        if (!block)
            continue;
        const QString blockName = block->GetName(0);
        QString refusal = KelvoTokenRefusal(block->GetGridPrefix(), KelvoToken_e::Word, QStringLiteral("grid path"));
        // The loop has no break; once a refusal is set, the remaining conditions are passed over
        // by the test inside, which keeps the first message.
        for (const qint64 bcId : block->GetBCIds()) {
            if (refusal.isEmpty())
                refusal = KelvoTokenRefusal(block->GetString(QStringLiteral("BC.%1.Name").arg(bcId), QString()),
                                            KelvoToken_e::Name, QStringLiteral("boundary condition name"));
        }
        // Refusals about a block's contents get its name in front, as in: block "wing", followed
        // by the reason. A refusal of the name itself, below, goes out without that prefix.
        if (!refusal.isEmpty())
            return QStringLiteral("block \"%1\", %2").arg(blockName, refusal);
        refusal = KelvoTokenRefusal(blockName, KelvoToken_e::Name, QStringLiteral("block name"));
        if (!refusal.isEmpty())
            return refusal;
    }
    QString refusal = m_Solver.InputRefusal();
    if (refusal.isEmpty())
        refusal = StoredValueRefusal(StoredValues(*this));
    // Grid files come last, so a missing grid is reported only when the texts, solver settings and
    // numbers have passed.
    for (const CItem *item : GetItemList(BlockItemType)) {
        if (const auto *block = dynamic_cast<const CUnsBlock *>(item); block && refusal.isEmpty())
            refusal = block->MissingGridRefusal();
    }
    return refusal;
}

QStringList CKelvoSimulation::InputBCsWithoutKeyword() const
{
    QStringList names;
    for (const CItem *item : GetItemList(BlockItemType)) {
        const auto *block = dynamic_cast<const CUnsBlock *>(item);
        if (!block)
            continue;
        // Entries read "block: condition", because the condition name alone would not tell the
        // user which block it belongs to.
        for (const qint64 bcId : block->GetBCIds()) {
            if (block->GetBCKeyword(bcId).isEmpty())
                names.append(QStringLiteral("%1: %2").arg(
                    block->GetName(0), block->GetString(QStringLiteral("BC.%1.Name").arg(bcId), QString())));
        }
    }
    return names;
}

bool CKelvoSimulation::RefusesInputFile(bool run) const
{
    // A true result means the user has already been told, so callers just return. The run flag
    // changes the title and wording of the dialog, not the checks.
    const QString refusal = InputRefusal();
    if (refusal.isEmpty())
        return false;
    if (run)
        IPromptService::Instance().Critical(nullptr, "Start Run",
                                            QStringLiteral("The run was not started: %1").arg(refusal));
    else
        IPromptService::Instance().Critical(nullptr, "Input File",
                                            QStringLiteral("The input file was not written: %1").arg(refusal));
    return true;
}

bool CKelvoSimulation::WriteInputFile(QTextStream &out) const
{
    if (RefusesInputFile())
        return false;
    // The stamp has a two-digit year: 5 March 2024, 14:07 becomes "05.03.24 14:07".
    const QDateTime now = s_InputFileClock ? s_InputFileClock() : QDateTime::currentDateTime();
    const QString stamp = now.toString(QStringLiteral("dd.MM.yy hh:mm"));
    out << "!" << kProductName << " Version " << kProductVersion << "\n";
    out << "!Created on " << stamp << "\n";
    // Hyphens are dropped from the name in the header, so "wing-2" appears as "wing2". The stored
    // name should not be expected to match this line.
    out << "!Simulation Name: " << GetName().remove(QLatin1Char('-')) << "\n\n";
    out << "--def PATH .\n--def PATHPLOT ${PATH}/plot\n--def PATHLOG ${PATH}/log\n"
           "--def PATHTABLE ${PATH}/table\n--def PATHSAVE ${PATH}/save\n";
    WriteKelvoBanner(out, QStringLiteral("Parallel"));
    // Run.ThreadPerRank counts only when Run.ParallelMethod is not 0. A stored 8 with method 0
    // still gives 1, and with method 1 it gives 8 for both -threads and -parts.
    const qint64 threads = GetInt("Run.ParallelMethod", 0) != 0 ? GetInt("Run.ThreadPerRank", 1) : 1;
    out << "--parallel\n\t-all.ranks -threads " << threads << "\n\t-parts " << threads << "\n";
    // Held until the function returns, so solver and block sections are written from one reading
    // of the scope lines, and the early return below releases it too.
    const CHeldScopeOutputs held(m_Solver);
    if (!m_Solver.WriteInputSections(out))
        return false;
    for (const CItem *item : GetItemList(BlockItemType)) {
        if (const auto *block = dynamic_cast<const CUnsBlock *>(item))
            block->WriteBlockSection(out);
    }
    // QTextStream keeps its own buffer. Without the flush, the caller could commit the file while
    // text was still waiting in it, and a failed write would not yet show in the stream's status.
    out.flush();
    return true;
}

bool CKelvoSimulation::ExportInputFile(const QString &path, bool showMessage)
{
    // Refused before a name is asked for or a file opened.
    if (RefusesInputFile())
        return false;
    QString target = path;
    // An explicit path is used as it stands. Without one, a simulation directory such as /runs/a
    // gives /runs/a/kelvo_input, and the user is asked only when there is no directory either.
    if (target.isEmpty()) {
        const QString directory = GetDirectory();
        if (directory.isEmpty())
            target =
                IPromptService::Instance().GetSaveFileName(nullptr, "Export Input File Name", QString(), QString());
        else
            target = QStringLiteral("%1%2kelvo_input").arg(directory, QDir::separator());
        // Still empty here means the user gave no name, so the export ends without a message.
        if (target.isEmpty())
            return false;
    }
    // The old file stays until a complete one replaces it.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        IPromptService::Instance().Critical(nullptr, "Write File",
                                            QStringLiteral("Failed to open input file %1 for writing").arg(target));
        return false;
    }
    QTextStream out(&file);
    // The order matters: commit replaces the target, so it must be reached only after the writer
    // has succeeded and the stream reports no error.
    const bool written = WriteInputFile(out) && out.status() == QTextStream::Ok && file.commit();
    if (!written) {
        // The reason before the cancel replaces it.
        const QString failure = InputFileWriteFailure(target, file);
        file.cancelWriting();
        IPromptService::Instance().Critical(nullptr, "Write File", failure);
        return false;
    }
    // Conditions without a keyword are left out of the file; the user hears which.
    const QStringList leftOut = InputBCsWithoutKeyword();
    if (!leftOut.isEmpty())
        IPromptService::Instance().Warning(
            nullptr, "Input File",
            QStringLiteral("These boundary conditions have no type the solver knows and were left out of %1:\n%2")
                .arg(target, ShortenedList(leftOut, QStringLiteral("\n"))));
    // The second argument tells whether the simulation has any block items.
    if (showMessage)
        TellInputExported(target, !GetItemList(BlockItemType).isEmpty());
    return true;
}
