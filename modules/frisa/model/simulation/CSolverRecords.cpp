/*
 * Reads and edits the numbered records of a solver pack: CFL segments, output files with their
 * data entries, and log files. Callers pass positions; the methods turn a position into a record
 * id, build a dotted key from it and go straight to the pack, so no record is cached here. The
 * methods that follow an item across the outputs share two walkers, which hand an entry's key
 * prefix to a callback. Clamping and mirroring also need CSimulationManager to find the owning
 * simulation, because the item's dimensions come from there.
 */
#include "modules/frisa/model/simulation/CSolver.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/simulation/SolverPackEntries.h"

#include <functional>

namespace {

const QString kOutput = QStringLiteral("Output");
constexpr double kUnset = 999999.0;
const IVector3D kFirstNode = IVector3D::Set(1, 1, 1);

QString OutputKey(qint64 outputId, const char *name)
{
    return QStringLiteral("Output.%1.%2").arg(outputId).arg(QLatin1String(name));
}

QString DataList(qint64 outputId) { return QStringLiteral("Output.%1.Data").arg(outputId); }

QString CFLList(int kind) { return QStringLiteral("CFL.List%1").arg(kind); }

// Calls the function with the key prefix of every output data entry, from the
// last entry to the first of each output, and its scope id.
void ForEachOutputData(const CSolver &solver, const std::function<void(const QString &, qint64)> &visit)
{
    for (qint64 output = 0; output < GetOutputCount(solver); ++output) {
        const QString list = DataList(GetOutputId(solver, output));
        // Counting down keeps the positions still to come valid if a visitor removes the current
        // entry.
        for (qint64 entry = GetEntryCount(solver, list) - 1; entry >= 0; --entry) {
            const QString prefix = QStringLiteral("%1.%2").arg(list).arg(GetEntryId(solver, list, entry));
            // An entry without a stored scope reports -1, which stands for no item.
            visit(prefix, solver.GetInt(prefix + QStringLiteral(".ScopeId"), -1));
        }
    }
}

// The same over the entries scoped to an existing item of the owning
// simulation (itemId -1: to any item), with that item.
void ForEachItemRange(const CSolver &solver, qint64 itemId,
                      const std::function<void(const QString &, const CItem &)> &visit)
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(solver.GetSimulationId());
    // Without the owning simulation no item can be looked up, so nothing is visited and the ranges
    // stay as they are.
    if (!simulation)
        return;
    ForEachOutputData(solver, [&](const QString &prefix, qint64 scope) {
        if (scope < 0 || (itemId != -1 && itemId != scope))
            return;
        // An entry whose item is not found is passed over and keeps its range.
        if (const CItem *item = simulation->FindItem(scope, -1))
            visit(prefix, *item);
    });
}

} // namespace

QVector<CFLSegment> CSolver::GetCFLSchedule(int kind) const
{
    QVector<CFLSegment> segments;
    const QString list = CFLList(kind);
    for (const QString &name : GetChildNames(list)) {
        const QString prefix = QStringLiteral("%1.%2").arg(list, name);
        CFLSegment segment;
        // The fallbacks equal the defaults of CFLSegment, so a segment with a missing key reads
        // like a fresh one.
        segment.Growth = qint32(GetInt(prefix + QStringLiteral(".Growth"), 0));
        segment.Iteration = GetInt(prefix + QStringLiteral(".Iteration"), 100);
        segment.CFL = GetDouble(prefix + QStringLiteral(".CFL"), 1.0);
        segments.append(segment);
    }
    return segments;
}

void CSolver::SetCFLSchedule(int kind, const QVector<CFLSegment> &segments)
{
    const QString list = CFLList(kind);
    // Dropping the whole list first keeps a shorter schedule from leaving old segments behind:
    // going from three segments to two would otherwise keep number 2. An empty vector therefore
    // clears the schedule.
    RemoveChild(list);
    for (int n = 0; n < segments.size(); ++n) {
        const QString prefix = QStringLiteral("%1.%2").arg(list).arg(n);
        // The setters drop a value equal to the default they are given. With the read defaults 0,
        // 100 and 1.0 here, a segment of just those values would leave no keys and be missing from
        // GetChildNames; kUnset keeps them stored.
        SetInt(prefix + QStringLiteral(".Growth"), segments.at(n).Growth, qint64(kUnset));
        SetInt(prefix + QStringLiteral(".Iteration"), segments.at(n).Iteration, qint64(kUnset));
        SetDouble(prefix + QStringLiteral(".CFL"), segments.at(n).CFL, kUnset);
    }
}

qint64 CSolver::AddOutputFile(bool withData)
{
    const qint64 position = AddEntry(*this, kOutput);
    // AddOutputData expects a position and looks up the id itself, so the result of AddEntry goes
    // in unchanged.
    if (withData)
        AddOutputData(position);
    return position;
}

qint64 CSolver::AddOutputData(qint64 outputPosition)
{
    const qint64 outputId = GetOutputId(*this, outputPosition);
    return outputId < 0 ? -1 : AddEntry(*this, DataList(outputId));
}

void CSolver::SetOutputName(qint64 outputPosition, const QString &name)
{
    const qint64 outputId = GetOutputId(*this, outputPosition);
    if (outputId >= 0)
        SetString(OutputKey(outputId, "Name"), name, QString());
}

qint64 CSolver::GetOutputDataCount(qint64 outputPosition) const
{
    const qint64 outputId = GetOutputId(*this, outputPosition);
    return outputId < 0 ? 0 : GetEntryCount(*this, DataList(outputId));
}

qint64 CSolver::GetOutputDataId(qint64 outputPosition, qint64 entryPosition) const
{
    const qint64 outputId = GetOutputId(*this, outputPosition);
    return outputId < 0 ? -1 : GetEntryId(*this, DataList(outputId), entryPosition);
}

qint64 CSolver::GetOutputWriteEvery(qint64 outputPosition) const
{
    // A position without an output gives a negative id, whose key matches no record, so the
    // default comes back without a separate check.
    return GetInt(OutputKey(GetOutputId(*this, outputPosition), "WriteEvery"), 1);
}

qint64 CSolver::GetOutputWriteEveryAmount(qint64 outputPosition) const
{
    return GetInt(OutputKey(GetOutputId(*this, outputPosition), "WriteEveryAmount"), 1);
}

bool CSolver::GetOutputWriteOnNodes(qint64 outputPosition) const
{
    return GetBool(OutputKey(GetOutputId(*this, outputPosition), "WriteOnNodes"), true);
}

QString CSolver::GetLogName(qint64 logPosition) const
{
    return GetString(QStringLiteral("Log.%1.Name").arg(GetLogId(*this, logPosition)), QString());
}

QVector<qint64> CSolver::GetLogScopeIdList(qint64 logPosition) const
{
    return GetIntList(QStringLiteral("Log.%1.ScopeIdList").arg(GetLogId(*this, logPosition)), {});
}

void CSolver::RemoveScopeItem(qint64 itemId)
{
    // -1 is also what unscoped entries report, so letting it through would delete every one of
    // them.
    if (itemId < 0)
        return;
    // Prefixes are gathered first and removed after the walk, so the pack does not change while it
    // is being read.
    QStringList removed;
    ForEachOutputData(*this, [&](const QString &prefix, qint64 scope) {
        if (scope == itemId)
            removed.append(prefix);
    });
    for (const QString &prefix : removed)
        RemoveChild(prefix);

    for (qint64 log = 0; log < GetLogCount(*this); ++log) {
        QVector<qint64> scopes = GetLogScopeIdList(log);
        QStringList keywords = GetLogParameterList(*this, log);
        // Scopes and keywords are parallel lists, so both lose the same index. Going backwards
        // keeps the lower indices valid: scopes 7, 3, 7 with keywords a, b, c become 3 and b when
        // item 7 goes.
        for (int j = scopes.size() - 1; j >= 0; --j) {
            if (scopes.at(j) != itemId)
                continue;
            scopes.remove(j);
            // The keyword list may be shorter than the scope list; a scope without a partner is
            // removed alone.
            if (j < keywords.size())
                keywords.removeAt(j);
        }
        SetIntList(QStringLiteral("Log.%1.ScopeIdList").arg(GetLogId(*this, log)), scopes, {});
        SetLogParameterList(*this, log, keywords);
    }
}

void CSolver::ClampOutputRanges(qint64 itemId)
{
    // The targets are copied out before any write, so the walk is over when the keys start to
    // change.
    QVector<QPair<QString, IVector3D>> ranges;
    ForEachItemRange(*this, itemId, [&](const QString &prefix, const CItem &item) {
        ranges.append({prefix, item.GetDimensions()});
    });
    for (const auto &range : ranges) {
        // Both corners are limited separately on each axis: with 33 nodes along I, a stored 50
        // becomes 33 and a 0 becomes 1.
        ClampIVector3D(range.first + QStringLiteral(".IJKMin"), kFirstNode, range.second, kFirstNode);
        ClampIVector3D(range.first + QStringLiteral(".IJKMax"), kFirstNode, range.second, kFirstNode);
    }
}

void CSolver::MirrorOutputRanges(qint64 itemId, int axis)
{
    if (itemId < 0 || axis < 0 || axis > 2)
        return;
    QVector<QPair<QString, IVector3D>> ranges;
    ForEachItemRange(*this, itemId, [&](const QString &prefix, const CItem &item) {
        ranges.append({prefix, item.GetDimensions()});
    });
    for (const auto &range : ranges) {
        const QString minKey = range.first + QStringLiteral(".IJKMin");
        const QString maxKey = range.first + QStringLiteral(".IJKMax");
        IVector3D min = GetIVector3D(minKey, kFirstNode);
        IVector3D max = GetIVector3D(maxKey, kFirstNode);
        const qint64 d = range.second.At(axis);
        // The old minimum is saved because the next line overwrites it and the new maximum depends
        // on it.
        const qint64 oldMin = min.At(axis);
        // Node n becomes d - n + 1, which swaps the roles of the two ends. With d = 33, the range
        // 5 to 10 becomes 24 to 29, still ordered, and a second mirroring gives 5 to 10 again.
        min.At(axis) = d - max.At(axis) + 1;
        max.At(axis) = d - oldMin + 1;
        SetIVector3D(minKey, min, kFirstNode);
        SetIVector3D(maxKey, max, kFirstNode);
    }
}
