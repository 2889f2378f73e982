/*
 * Writes the entries that tell the solver which output files and log files to produce. An output
 * entry is a command line, one line per scope it covers, and a closing line with the save word and
 * the timing; a log entry is a "-log" line followed by its columns. Both turn scope ids into the
 * solver names of items, drop excluded items, and list a cropped zone piece by piece. For outputs,
 * index ranges are also converted into each piece's own numbering. Settings are read partly by
 * position and partly by id, so the id is looked up from the position first.
 */
#include "modules/frisa/files/FrisaSectionWriters.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/simulation/SolverPackEntries.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/vocabulary/FrisaBCVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaRunVocabulary.h"
#include "modules/frisa/model/zones/CZone.h"

#include <QTextStream>

#include <algorithm>

// The output-file and log-file entries of the input file.

namespace {

// The default for both ends of a range, so an entry without stored indexes covers the single node
// 1, 1, 1. Indexes count from 1 and both ends belong to the range.
const IVector3D kFirstNode = IVector3D::Set(1, 1, 1);
// Data entries over a whole scope, over the BCs of a type, over an index range.
constexpr qint64 kScopeEntry = 0;
constexpr qint64 kBCTypeEntry = 1;
constexpr qint64 kRangeEntry = 2;

QString OutputKey(qint64 outputId, const char *name)
{
    // Takes the output's id, not its position in the list: id 3 and "Type" give "Output.3.Type".
    return QStringLiteral("Output.%1.%2").arg(outputId).arg(QLatin1String(name));
}

QString DataKey(qint64 outputId, qint64 entryId, const char *name)
{
    // For output 3 and entry 7, "ScopeId" is read from "Output.3.Data.7.ScopeId".
    return QStringLiteral("Output.%1.Data.%2.%3").arg(outputId).arg(entryId).arg(QLatin1String(name));
}

// A scope and the index range it covers.
struct SScopeRange
{
    QString name;
    IVector3D lo;
    IVector3D hi;
};

// The help set whose keywords the solver of the run reads.
int HelpSet(const CSolver &solver) { return SectionInt(solver, "Numerical.IsRunningPelta", 0) != 0 ? 2 : 1; }

// The Frisa item of the scope in the pack's simulation, or null.
CFrisaItem *ScopeItem(const ISimulation *simulation, qint64 scope)
{
    return simulation ? dynamic_cast<CFrisaItem *>(simulation->FindItem(scope, -1)) : nullptr;
}

// The zone's pieces that the range meets (every piece when the range does
// not apply), each with the range clipped to it in the piece's own indexes;
// a whole item (or the flow field) with the range as it is. A left-handed
// zone counts I from the other end.
QVector<SScopeRange> ScopeRanges(const CFrisaItem *item, const IVector3D &lo, const IVector3D &hi,
                                 bool rangeApplies)
{
    // Null for the flow field and for items that are no zones; these have no pieces and are never
    // mirrored.
    const auto *zone = item && item->GetItemType() == CZone::kItemType ? dynamic_cast<const CZone *>(item) : nullptr;
    const bool leftHanded = zone && !zone->GetBool(QStringLiteral("Grid.IsRHS"), true);
    const qint64 pieces = zone ? zone->GetCropCount() : 0;
    QVector<SScopeRange> ranges;
    if (pieces <= 0) {
        SScopeRange range{item ? item->GetSolverName(-1) : QStringLiteral("global"), lo, hi};
        if (leftHanded) {
            const qint64 n = zone->GetDimensions().i;
            range.lo.i = n - hi.i + 1;
            range.hi.i = n - lo.i + 1;
        }
        ranges.append(range);
        return ranges;
    }
    const QVector<IVector3D> &starts = zone->GetCropStarts();
    const QVector<IVector3D> &ends = zone->GetCropEnds();
    // Bounded by both lists as well as by the count, so that a shorter list is not read past its
    // end.
    for (qint64 piece = 0; piece < pieces && piece < starts.size() && piece < ends.size(); ++piece) {
        const IVector3D &a = starts.at(int(piece));
        const IVector3D &b = ends.at(int(piece));
        SScopeRange range{zone->GetSolverName(piece), {}, {}};
        bool meets = true;
        for (int axis = 0; axis < 3; ++axis) {
            // The piece is met only when the two ranges overlap on all three axes. Clipping then
            // moves the start of the piece to 1: the range 5 to 20 on a piece from 11 to 30
            // becomes 1 to 10.
            meets = meets && lo.At(axis) <= b.At(axis) && hi.At(axis) >= a.At(axis);
            range.lo.At(axis) = std::max(lo.At(axis), a.At(axis)) - a.At(axis) + 1;
            range.hi.At(axis) = std::min(hi.At(axis), b.At(axis)) - a.At(axis) + 1;
        }
        // Without this, a missed piece would carry a range whose low end lies above its high end.
        // Entries that do not use the range keep the piece, as they need only its name.
        if (rangeApplies && !meets)
            continue;
        if (leftHanded) {
            // Here n is the length of the piece, not of the zone. On the piece from 11 to 30, n is
            // 20 and the clipped range 1 to 10 becomes 11 to 20. The low end is kept aside because
            // it is overwritten before the high end is computed.
            const qint64 n = b.i - a.i + 1;
            const qint64 low = range.lo.i;
            range.lo.i = n - range.hi.i + 1;
            range.hi.i = n - low + 1;
        }
        ranges.append(range);
    }
    return ranges;
}

QString RangeText(const SScopeRange &range)
{
    return QStringLiteral("i = %1,%2 j = %3,%4 k = %5,%6")
        .arg(range.lo.i)
        .arg(range.hi.i)
        .arg(range.lo.j)
        .arg(range.hi.j)
        .arg(range.lo.k)
        .arg(range.hi.k);
}

// "-p3d" or "-table", the name, the value location, the table orientation
// and the parameters the solver knows.
QString OutputCommand(const CSolver &solver, qint64 position, qint64 outputId)
{
    const qint64 type = solver.GetInt(OutputKey(outputId, "Type"), 0);
    const char *orientation = type == 1 ? "horizontal" : type == 2 ? "vertical" : "";
    // The four texts are filled in by a single arg call, so a percent sign with a digit in the
    // output's name is not taken for a placeholder.
    QString line =
        QStringLiteral("%1 %2 %3 %4")
            .arg(type == 0 ? QStringLiteral("-p3d") : QStringLiteral("-table"), GetOutputName(solver, position),
                 solver.GetOutputWriteOnNodes(position) ? QStringLiteral("node") : QStringLiteral("cell"),
                 QLatin1String(orientation));
    // Parameters outside the keyword set of this solver are left out, and the rest keep the order
    // of the list.
    const QStringList &known = FrisaOutputParameterKeywords(HelpSet(solver));
    for (const QString &parameter : GetOutputParameterList(solver, position)) {
        if (known.contains(parameter))
            line = QStringLiteral("%1 %2").arg(line, parameter);
    }
    // Applies to "-p3d" outputs only, and is on when nothing is stored.
    if (type == 0 && solver.GetBool(OutputKey(outputId, "IsCombined"), true))
        line = QStringLiteral("%1 combined.fn").arg(line);
    return line;
}

// The save word and when the output is written.
QString OutputClosing(const CSolver &solver, qint64 position, qint64 outputId)
{
    const QStringList &saves = FrisaOutputSaveKeywords();
    const qint64 save = solver.GetInt(OutputKey(outputId, "Overwrite"), 0);
    // An index outside the list falls back to the first save word.
    const QString saveWord = saves.value(save >= 0 && save < saves.size() ? int(save) : 0);
    // 0 writes at the start and 1 at the end. Any other value gives the amount as an interval too,
    // so an amount of 50 reads "0, end, 50".
    const qint64 every = solver.GetOutputWriteEvery(position);
    const QString timing = every == 0   ? QStringLiteral("start")
                           : every == 1 ? QStringLiteral("end")
                                        : QStringLiteral("0, end, %1").arg(solver.GetOutputWriteEveryAmount(position));
    return QStringLiteral("%1 %2").arg(saveWord, timing);
}

} // namespace

void WriteOutputEntry(const CSolver &solver, qint64 outputPosition, QTextStream &out,
                      const QVector<qint64> &excludedIds)
{
    // An output without data entries or without parameters gets no lines at all.
    if (solver.GetOutputDataCount(outputPosition) == 0 || GetOutputParameterList(solver, outputPosition).isEmpty())
        return;
    const qint64 outputId = GetOutputId(solver, outputPosition);
    out << OutputCommand(solver, outputPosition, outputId) << "\n";

    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(solver.GetSimulationId());
    const QStringList &bcWords = FrisaBCTypeKeywords();
    // The entries' ids read once rather than once per entry.
    const QVector<qint64> entryIds = solver.GetChildIds(QStringLiteral("Output.%1.Data").arg(outputId));
    for (const qint64 entryId : entryIds) {
        const qint64 scope = solver.GetInt(DataKey(outputId, entryId, "ScopeId"), -1);
        const qint64 type = solver.GetInt(DataKey(outputId, entryId, "Type"), 0);
        // A scope of -1 stands for the whole flow field: the item stays null and ScopeRanges names
        // it "global".
        const CFrisaItem *item = scope != -1 ? ScopeItem(simulation, scope) : nullptr;
        if (item && excludedIds.contains(scope))
            continue;
        const qint64 bcType = solver.GetInt(DataKey(outputId, entryId, "BCType"), 0);
        // A type outside the keyword list is written as the first keyword.
        const QString bcWord = bcWords.value(bcType >= 0 && bcType < bcWords.size() ? int(bcType) : 0);
        const QVector<SScopeRange> ranges =
            ScopeRanges(item, solver.GetIVector3D(DataKey(outputId, entryId, "IJKMin"), kFirstNode),
                        solver.GetIVector3D(DataKey(outputId, entryId, "IJKMax"), kFirstNode), type == kRangeEntry);
        for (const SScopeRange &range : ranges) {
            // A range entry needs an item, because indexes mean nothing for the whole flow field;
            // such an entry writes no line, nor does one of an unknown type.
            if (type == kScopeEntry)
                out << "\t" << range.name << "\n";
            else if (type == kBCTypeEntry)
                out << "\t" << range.name << " " << bcWord << "\n";
            else if (type == kRangeEntry && item)
                out << "\t" << range.name << " " << RangeText(range) << "\n";
        }
    }
    out << OutputClosing(solver, outputPosition, outputId) << "\n";
}

void WriteLogEntry(const CSolver &solver, qint64 logPosition, QTextStream &out, const QVector<qint64> &excludedIds)
{
    const QVector<qint64> scopes = solver.GetLogScopeIdList(logPosition);
    if (scopes.isEmpty())
        return;
    const QStringList columns = GetLogParameterList(solver, logPosition);
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(solver.GetSimulationId());
    // The interval and the multigrid level choose the mode: 1 gives "per.step", another nonzero
    // value gives "per.cycle" with multigrid, and the rest is "per.iter". So 2 with level 3 is per
    // cycle, but 2 with level 1 is per iteration.
    const qint64 every = solver.GetInt(QStringLiteral("Log.%1.WriteEvery").arg(GetLogId(solver, logPosition)), 0);
    const bool multigrid = SectionInt(solver, "Numerical.MultigridLevel", 1) != 1;
    const char *mode = every == 1 ? "per.step" : every != 0 && multigrid ? "per.cycle" : "per.iter";
    const QStringList &known = FrisaLogParameterKeywords(HelpSet(solver));

    // Collected before the "-log" line is written, since that line must not stand alone when no
    // column remains.
    QStringList lines;
    // Scope and column at the same position belong together, and the loop ends with the shorter
    // list.
    for (int j = 0; j < scopes.size() && j < columns.size(); ++j) {
        const qint64 scope = scopes.at(j);
        const QString &column = columns.at(j);
        if (!known.contains(column))
            continue;
        // A scope with a keyword of its own is not looked up as an item, so it cannot be excluded
        // either.
        const QString scopeWord = FrisaScopeKeyword(scope);
        const CFrisaItem *item = scopeWord.isEmpty() ? ScopeItem(simulation, scope) : nullptr;
        if (item && excludedIds.contains(scope))
            continue;
        const auto *zone =
            item && item->GetItemType() == CZone::kItemType ? dynamic_cast<const CZone *>(item) : nullptr;
        const qint64 pieces = zone ? zone->GetCropCount() : 0;
        // This column is written without a scope, whatever scope is stored beside it.
        if (column == QLatin1String("default")) {
            lines.append(QStringLiteral("\t%1").arg(column));
        } else if (pieces > 0) {
            // A zone cut into three pieces gives three lines for the column, each with the solver
            // name of one piece.
            for (qint64 piece = 0; piece < pieces; ++piece)
                lines.append(QStringLiteral("\t%1@%2").arg(column, zone->GetSolverName(piece)));
        } else {
            const QString name = item                 ? item->GetSolverName(-1)
                                 : !scopeWord.isEmpty() ? scopeWord
                                                        : QStringLiteral("global");
            lines.append(QStringLiteral("\t%1@%2").arg(column, name));
        }
    }
    if (lines.isEmpty())
        return;
    out << QStringLiteral("-log %1 %2\n").arg(solver.GetLogName(logPosition), QLatin1String(mode));
    for (const QString &line : lines)
        out << line << "\n";
}
