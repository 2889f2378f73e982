// The Tarno input file of a simulation: its checks, its text and its file.
#include "modules/tarno/model/CTarnoSimulation.h"

#include "core/simulation/FieldMarks.h"
#include "core/simulation/runs/InputFileWriteFailure.h"
#include "core/simulation/SolverPackEntries.h"
#include "foundation/IPromptService.h"
#include "foundation/ShortenedList.h"
#include "gui/mainwindow/ProductVersion.h"
#include "modules/kelvo/shared/model/InputExported.h"
#include "modules/kelvo/shared/model/StoredValueRanges.h"
#include "modules/tarno/files/TarnoInputSections.h"
#include "modules/tarno/model/CTarnoUnsBlock.h"

#include <QDir>
#include <QSaveFile>
#include <QTextStream>

namespace
{
// Null stands for the system clock. The pointer belongs to the whole program, not to one
// simulation, and WriteInputFile reads it for the creation line, so a fixed function here makes
// that line repeatable.
QDateTime (*s_InputFileClock)() = nullptr;

// Names and paths go raw into one line each: a line break or tab would cut
// or shift the solver's options. Blanks stay.
bool IsSingleLine(const QString &text)
{
    // An empty text passes, as there is no character to object to. "a<tab>b" fails at its second
    // character, while "a b" passes because a blank is a separator and not a control character.
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// One text to check together with the words that place it in a refusal: field "name" and item "the
// simulation" give "the name of the simulation holds a line break or tab".
struct SField {
    QString item;
    QString field;
    QString text;
};

// The stored numbers that the file writes and that have a range.
QVector<SStoredValue> StoredValues(const CTarnoSimulation &simulation)
{
    const CTarnoSolver &solver = simulation.GetTarnoSolver();
    const QString solverItem = QStringLiteral("the solver");
    QVector<SStoredValue> values;
    // With the ISA switch on, the stored temperature and pressure are left out of the check, so an
    // old bad number there cannot block the file. With it off, missing entries count as 288 and
    // 101325.
    if (!solver.GetBool("Flow.UseISA", false)) {
        values.append({solverItem, QStringLiteral("temperature"), solver.GetDouble("Flow.Temperature", 288),
                          EStoredRange::Positive});
        values.append({solverItem, QStringLiteral("pressure"), solver.GetDouble("Flow.Pressure", 101325),
                          EStoredRange::Positive});
    }
    // The time step is checked for time marching 1 only; with another value, a negative step left
    // in the pack is no reason to refuse.
    if (solver.GetInt("Numerical.TimeMarching", 0) == 1)
        values.append({solverItem, QStringLiteral("time step"), solver.GetDouble("Steps.TimeStep", 0.1),
                       EStoredRange::NotNegative});
    constexpr double kNotSet = CUnsBlock::kNotSet;
    // Entries that were never stored join the list as the not-set marker. The two heat transfer
    // numbers are read as integers and widened to double, because the list holds one number type.
    values += {{solverItem, QStringLiteral("reference length"), solver.GetDouble("Ref.Length", kNotSet),
                EStoredRange::Positive},
               {solverItem, QStringLiteral("reference area"), solver.GetDouble("Ref.Area", kNotSet),
                EStoredRange::Positive},
               {solverItem, QStringLiteral("reference velocity"), solver.GetDouble("Ref.Velocity", kNotSet),
                EStoredRange::Positive},
               {solverItem, QStringLiteral("relaxation"), solver.GetDouble("Numerical.Relaxation", kNotSet),
                EStoredRange::Positive},
               {solverItem, QStringLiteral("thermal conductivity"), double(solver.GetInt("HeatTransfer.Kappa", 999999)),
                EStoredRange::Count},
               // Written whatever the time marching, as the conductivity is.
               {solverItem, QStringLiteral("volumetric heat capacity"),
                double(solver.GetInt("HeatTransfer.Rcp", 999999)), EStoredRange::Count}};
    const DVector3D unset{kNotSet, kNotSet, kNotSet};
    AppendVectorValues(solverItem, QStringLiteral("moments reference length"),
                       solver.GetDVector3D("Ref.MomentLength", unset), EStoredRange::Positive, values);
    // A point may have zero or negative coordinates, so it only has to be finite, whereas the
    // moments length above must be positive.
    AppendVectorValues(solverItem, QStringLiteral("moments reference point"),
                       solver.GetDVector3D("Ref.MomentPoint", unset), EStoredRange::Finite, values);
    // The Krylov options go with the implicit method only.
    const QStringList krylovSystems = !TarnoWritesKrylov(solver)
                                          ? QStringList()
                                          : QStringList{"Ablation_decomposition", "Ablation_energy_eq",
                                                        "Ablation_gas_typeI", "Ablation_grid_movement"};
    // For a solver without Krylov output the list is empty and no pass runs, so its leftover
    // tolerances and iteration limits are not checked.
    for (const QString &system : krylovSystems) {
        const QString item = QStringLiteral("the %1 system").arg(system);
        values += {{item, QStringLiteral("ksp rtol"), solver.GetRtol(system), EStoredRange::NotNegative},
                   {item, QStringLiteral("ksp max_iter"), solver.GetMaxIter(system), EStoredRange::Count}};
    }
    for (qint64 n = 0; n < GetMaterialCount(solver); ++n) {
        const QString item = QStringLiteral("material \"%1\"").arg(GetMaterialName(solver, n));
        // Builds the key from the list name, the zero-based position and the field name. It
        // captures n by reference and so reads the material of the current pass.
        const auto stored = [&](const char *name) {
            return solver.GetDouble(GetEntryKey(solver, "Material", n, name), kNotSet);
        };
        values += {{item, QStringLiteral("virgin permeability"), stored("PermV"), EStoredRange::NotNegative},
                   {item, QStringLiteral("char permeability"), stored("PermC"), EStoredRange::NotNegative},
                   {item, QStringLiteral("porosity"), stored("Porosity"), EStoredRange::UnitInterval}};
    }
    // Each row ties a stored block value to the wording used for it and to its range. A new block
    // number with a range needs its own row here to be checked.
    AppendBlockValues(simulation.GetItemList(CTarnoSimulation::BlockItemType),
                      {{"Pressure", "pressure", EStoredRange::Positive},
                       {"Temperature", "temperature", EStoredRange::Positive},
                       {"TInf", "tinf", EStoredRange::Positive},
                       {"RadEq", "emissivity", EStoredRange::UnitInterval},
                       {"Conv", "heat transfer coefficient", EStoredRange::NotNegative}},
                      values);
    return values;
}

// The order of the list decides which problem is reported, since the first bad text ends the
// search. An empty result means that every text fits on one line.
QString FirstRefusal(const QVector<SField> &fields)
{
    for (const SField &field : fields) {
        if (!IsSingleLine(field.text))
            return QStringLiteral("the %1 of %2 holds a line break or tab").arg(field.field, field.item);
    }
    return QString();
}

// Entries are called by number because the name is itself the text under test. The pack counts
// from 0 and the message from 1, so n = 0 becomes "output entry 1". Only the "Table" list adds a
// boundary condition name.
void AddEntryNames(const CDataPack &pack, const QString &list, const char *what, QVector<SField> &fields)
{
    const qint64 count = GetEntryCount(pack, list);
    for (qint64 n = 0; n < count; ++n) {
        const QString item = QStringLiteral("%1 entry %2").arg(QLatin1String(what)).arg(n + 1);
        fields.append({item, QStringLiteral("name"), pack.GetString(GetEntryKey(pack, list, n, "Name"), {})});
        if (list == QLatin1String("Table"))
            fields.append(
                {item, QStringLiteral("boundary condition"), pack.GetString(GetEntryKey(pack, list, n, "BCName"), {})});
    }
}
} // namespace

// The clock stays in force for later files of every simulation until the next call; passing null
// brings back the system clock.
void CTarnoSimulation::SetInputFileClock(QDateTime (*clock)())
{
    s_InputFileClock = clock;
}

// Gives the first reason not to write the file, or an empty text when there is none. Marked fields
// come first, then numbers out of range, then texts that would break a line, and last the grid
// files. Each stage runs only if the ones before it found nothing.
QString CTarnoSimulation::InputRefusal() const
{
    const QString marked = FieldMarks::First(GetSimulationId());
    if (!marked.isEmpty())
        return marked;
    const QString outOfRange = StoredValueRefusal(StoredValues(*this));
    if (!outOfRange.isEmpty())
        return outOfRange;

    QVector<SField> fields;
    fields.append({QStringLiteral("the simulation"), QStringLiteral("name"), GetName()});
    for (const CItem *item : GetItemList(BlockItemType)) {
        const auto *block = dynamic_cast<const CTarnoUnsBlock *>(item);
        // An item of the block type that is not a Tarno block is passed over, here and in the
        // other block loops, as it has none of the texts the file needs.
        if (!block)
            continue;
        const QString blockItem = QStringLiteral("block \"%1\"").arg(block->GetName(0));
        fields.append({blockItem, QStringLiteral("name"), block->GetName(0)});
        fields.append({blockItem, QStringLiteral("grid path"), block->GetGridFile()});
        fields.append({blockItem, QStringLiteral("remote grid path"),
                       block->GetString(QStringLiteral("Grid.RemoteFileName"), {})});
        // The id identifies the condition even when its name is empty or broken: id 3 of block
        // "Wing" is reported as block "Wing", boundary condition 3.
        for (const qint64 bcId : block->GetBCIds())
            fields.append({QStringLiteral("%1, boundary condition %2").arg(blockItem).arg(bcId), QStringLiteral("name"),
                           block->GetString(QStringLiteral("BC.%1.Name").arg(bcId), {})});
    }
    AddEntryNames(m_Solver, QStringLiteral("Output"), "output", fields);
    AddEntryNames(m_Solver, QStringLiteral("Log"), "log", fields);
    AddEntryNames(m_Solver, QStringLiteral("Table"), "table", fields);
    const qint64 materials = GetMaterialCount(m_Solver);
    for (qint64 n = 0; n < materials; ++n) {
        const QString item = QStringLiteral("material \"%1\"").arg(GetMaterialName(m_Solver, n));
        fields.append({item, QStringLiteral("name"), GetMaterialName(m_Solver, n)});
        for (const char *table : {"BTable", "VirginTable", "CharTable", "GasTable"})
            fields.append({item, QString::fromLatin1(table),
                           m_Solver.GetString(GetEntryKey(m_Solver, "Material", n, table), {})});
        const QString components = GetMaterialComponentList(m_Solver, n);
        const qint64 count = GetMaterialAblationComponentCount(m_Solver, n);
        for (qint64 c = 0; c < count; ++c) {
            // The key uses the component's stored id, not its position. If the first component has
            // id 4, its key ends in ".4.ParameterList", while the message calls it "ablation
            // component 1".
            const QString key = QStringLiteral("%1.%2.ParameterList")
                                    .arg(components)
                                    .arg(GetMaterialAblationComponentId(m_Solver, n, c));
            // The strings are joined with nothing between them, which keeps any control character
            // findable. Joining with a line break or tab would make each list of two or more
            // strings fail.
            fields.append({item, QStringLiteral("ablation component %1").arg(c + 1),
                           m_Solver.GetStringList(key, {}).join(QString())});
        }
    }
    fields.append({QStringLiteral("the solver"), QStringLiteral("save directory"),
                   m_Solver.GetString(QStringLiteral("Steps.SaveDirectory"), {})});
    // Both options are tested as one text, since only the presence of a control character matters.
    // Unlike the Krylov numbers in StoredValues, these texts are checked whatever the solver
    // method is.
    for (const char *system :
         {"Ablation_decomposition", "Ablation_energy_eq", "Ablation_gas_typeI", "Ablation_grid_movement"})
        fields.append({QStringLiteral("the solver"), QStringLiteral("%1 Krylov options").arg(QLatin1String(system)),
                       m_Solver.GetKspType(QLatin1String(system)) + m_Solver.GetPcType(QLatin1String(system))});
    QString refusal = FirstRefusal(fields);
    // An empty grid path names the current folder.
    for (const CItem *item : GetItemList(BlockItemType)) {
        const auto *block = dynamic_cast<const CTarnoUnsBlock *>(item);
        // A reason found among the texts goes first. Otherwise the first block with a missing grid
        // supplies the refusal, and the later blocks are no longer asked.
        if (block && refusal.isEmpty() && !block->GetGridFile().isEmpty())
            refusal = block->MissingGridRefusal();
    }
    return refusal;
}

QStringList CTarnoSimulation::InputBCsWithoutKeyword() const
{
    QStringList names;
    for (const CItem *item : GetItemList(BlockItemType)) {
        const auto *block = dynamic_cast<const CTarnoUnsBlock *>(item);
        if (!block)
            continue;
        for (const qint64 bcId : block->GetBCIds()) {
            // An empty keyword marks a condition that has no type for the solver. The block name
            // goes in front because two blocks can use the same condition name. Both names are
            // filled in by one call, so a "%2" inside the block name stays as it is.
            if (block->GetTarnoBCKeyword(bcId).isEmpty())
                names.append(QStringLiteral("%1: %2").arg(
                    block->GetName(0), block->GetString(QStringLiteral("BC.%1.Name").arg(bcId), QString())));
        }
    }
    return names;
}

// Writes the header, the parallel options, the solver sections and then the blocks. A false result
// can come after the header is already in the stream, so the caller has to throw away what was
// written.
bool CTarnoSimulation::WriteInputFile(QTextStream &out) const
{
    const QDateTime now = s_InputFileClock ? s_InputFileClock() : QDateTime::currentDateTime();
    out << "!" << kProductName << " Version " << kProductVersion << "\n";
    out << "!Created on " << now.toString(QStringLiteral("dd.MM.yy hh:mm")) << "\n";
    // Dashes start the options in this file, so the name is printed without its own: "Wing-2"
    // becomes "Wing2". The simulation keeps its name.
    out << "!Simulation Name: " << GetName().remove(QLatin1Char('-')) << "\n";
    WriteTarnoBanner(out, 10, "Parallel");
    // Parallel method 0 gives one thread whatever is stored. With 4 threads per rank stored,
    // another method writes 4 both for -threads and for -parts.
    const qint64 threads = GetInt("Run.ParallelMethod", 0) != 0 ? GetInt("Run.ThreadPerRank", 1) : 1;
    out << "--parallel\n\t-all.ranks -threads " << threads << "\n\t-parts " << threads << "\n";
    if (!WriteSolverSections(m_Solver, out))
        return false;
    for (const CItem *item : GetItemList(BlockItemType)) {
        if (const auto *block = dynamic_cast<const CTarnoUnsBlock *>(item))
            block->WriteBlockSection(out);
    }
    // The stream buffers its text. Flushing here hands the rest to the device, so the caller's
    // status check also covers the last part.
    out.flush();
    return true;
}

// Returns true only once the complete file is in place. The refusal check comes before the path is
// settled, so no file dialog opens for a simulation that cannot be written.
bool CTarnoSimulation::ExportInputFile(const QString &path, bool showMessage)
{
    IPromptService &prompts = IPromptService::Instance();
    if (RefusesInputFile())
        return false;
    QString target = path;
    if (target.isEmpty()) {
        const QString directory = DirectoryFolder();
        // Without a given path, the file becomes "tarno_input" in the simulation's directory, and
        // only a simulation without a directory asks the user. An empty answer ends the export
        // without a message.
        target = directory.isEmpty() ? prompts.GetSaveFileName(nullptr, "Export Input File Name", QString(), QString())
                                     : QStringLiteral("%1%2tarno_input").arg(directory, QDir::separator());
        if (target.isEmpty())
            return false;
    }
    // The old file stays until a complete one replaces it.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        prompts.Critical(nullptr, "Write File", QStringLiteral("Failed to open input file %1 for writing").arg(target));
        return false;
    }
    QTextStream out(&file);
    // The order counts: commit comes last and is skipped when the text or the stream has failed,
    // so a partial file cannot replace the old one. The stream status needs its own test because
    // WriteInputFile does not look at it.
    if (!WriteInputFile(out) || out.status() != QTextStream::Ok || !file.commit()) {
        // The reason before the cancel replaces it.
        const QString failure = InputFileWriteFailure(target, file);
        file.cancelWriting();
        prompts.Critical(nullptr, "Write File", failure);
        return false;
    }
    // Left-out conditions are a warning and not a failure: the file has been committed by now, and
    // the call still returns true.
    const QStringList leftOut = InputBCsWithoutKeyword();
    if (!leftOut.isEmpty())
        prompts.Warning(
            nullptr, "Input File",
            QStringLiteral("These boundary conditions have no type the solver knows and were left out of %1:\n%2")
                .arg(target, ShortenedList(leftOut, QStringLiteral("\n"))));
    if (showMessage)
        TellInputExported(target, !GetItemList(BlockItemType).isEmpty());
    return true;
}
