// The outputs and logs a run wrote, as the global log echoes them under
// "###### Out ######": rebuilt into the solver's Output and Log lists and,
// for the logs, into log items of the simulation.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "core/simulation/SolverPackEntries.h"
#include "modules/frisa/model/log/CLogItem.h"
#include "modules/frisa/model/log/CLogItemNames.h"
#include "modules/frisa/model/log/SafeRunFileName.h"
#include "modules/frisa/model/vocabulary/FrisaRunVocabulary.h"
#include "modules/frisa/model/zones/CZone.h"

#include <QDir>

namespace
{
// Parses one section of the global log twice, once for output files and once for logs, and
// replaces the matching lists in m_Solver. Outputs are matched to the zones of the current import,
// and their ranges are compared with the zone sizes to tell whole zones from parts. Logs are first
// built as free-standing items by ReadLogDefinitions; ReadLogSection then hands them to the
// simulation and writes a solver entry for each. The zones and other items must exist beforehand,
// because names without a match are dropped.
const QString kOutHeader = QStringLiteral("###### Out ######");
const QString kEndMarker = QStringLiteral("#############");
constexpr int kParameterSet = 2;

// A zone of the current import with its size counted both ways, since a record's ranges are in
// nodes or in cells depending on its location.
struct SOutputZone {
    qint64 id;
    QString name;
    IVector3D nodes;
    IVector3D cells;
};

int FindZone(const QVector<SOutputZone> &zones, const QString &name)
{
    for (int n = 0; n < zones.size(); ++n) {
        if (zones[n].name == name)
            return n;
    }
    return -1;
}

void RemoveEntries(CDataPack &pack, const QString &list)
{
    // The ids are fetched again after each removal, so the loop never works from an outdated list;
    // it ends only once RemoveChild has emptied it.
    for (QVector<qint64> ids = pack.GetChildIds(list); !ids.isEmpty(); ids = pack.GetChildIds(list))
        pack.RemoveChild(QStringLiteral("%1.%2").arg(list).arg(ids.first()));
}

// A nonzero interval wins over both flags: every = 50 gives 2 even with untilEnd set. Without an
// interval either flag gives 1, and neither gives 0.
qint64 WriteEvery(const SOutputFileRecord &record)
{
    if (record.every != 0)
        return 2;
    return record.untilEnd || record.fromStart ? 1 : 0;
}

// The id a log column's scope word names: a scope keyword, else an item of
// the table by its analyze name; false when it names nothing.
bool FindScope(const QString &scope, const CLogItemNames &items, qint64 &id)
{
    // Keywords use the ids -1 to -5 and are tried first, so an item that carries a keyword's name
    // cannot be reached as a scope.
    for (qint64 keywordId = -1; keywordId >= -5; --keywordId) {
        if (FrisaScopeKeyword(keywordId) == scope) {
            id = keywordId;
            return true;
        }
    }
    const CItem *item = items.Find(scope);
    if (item)
        id = item->GetId();
    return item != nullptr;
}

// The position in the list is the stored value: "per.iter" is 0, "per.step" 1 and "per.cycle" 2.
// An unknown word gives -1, which makes the caller skip the log.
qint64 LogFrequency(const QString &keyword)
{
    static const QStringList keywords = {QStringLiteral("per.iter"), QStringLiteral("per.step"),
                                         QStringLiteral("per.cycle")};
    return keywords.indexOf(keyword);
}
} // namespace

QVector<SOutputFileRecord> CFrisaSimulation::ReadOutputRecords() const
{
    return ParseOutputRecords(GetGlobalLogSection(kOutHeader, kEndMarker, QString()));
}

bool CFrisaSimulation::ReadOutputSection()
{
    const QVector<SOutputFileRecord> records = ReadOutputRecords();
    RemoveEntries(m_Solver, QStringLiteral("Output"));
    QVector<SOutputZone> zones;
    for (const CItem *item : GetItemList(CZone::kItemType)) {
        // Zones from before this import are left out, so a name in the log cannot match an older
        // zone.
        if (item->GetId() <= GetIdOffset())
            continue;
        const IVector3D nodes = item->GetDimensions();
        // One cell fewer than nodes along each axis, but at least one: 33 x 17 x 1 nodes make 32 x
        // 16 x 1 cells, so a flat zone keeps a layer.
        const IVector3D cells{qMax<qint64>(1, nodes.i - 1), qMax<qint64>(1, nodes.j - 1), qMax<qint64>(1, nodes.k - 1)};
        zones.append({item->GetId(), static_cast<const CFrisaItem *>(item)->GetAnalyzeName(), nodes, cells});
    }
    const IVector3D first{1, 1, 1};
    for (const SOutputFileRecord &record : records) {
        QVector<int> rangeZones;
        QVector<bool> whole;
        QVector<bool> covered(zones.size(), false);
        for (int r = 0; r < record.zoneNames.size(); ++r) {
            const int zone = FindZone(zones, record.zoneNames[r]);
            // For a zone of 33 x 17 x 9 nodes, a cell range from 1,1,1 to 32,16,8 is whole; in a
            // node output the same range is only a part.
            const bool all = zone >= 0 && record.rangeStarts[r] == first &&
                             record.rangeEnds[r] == (record.location == 1 ? zones[zone].nodes : zones[zone].cells);
            // Unknown zones are kept as -1 so that rangeZones and whole stay in step with the
            // record's ranges.
            rangeZones.append(zone);
            whole.append(all);
            if (all)
                covered[zone] = true;
        }
        // Complete means that each zone has a range covering it whole. Two ranges that only
        // together fill a zone do not count, and with no zones at all the result is true.
        const bool complete = !covered.contains(false);
        const qint64 position = m_Solver.AddOutputFile(complete);
        const QString output = QStringLiteral("Output.%1.").arg(GetOutputId(m_Solver, position));
        m_Solver.SetString(output + QStringLiteral("Name"), record.name, QString());
        m_Solver.SetBool(output + QStringLiteral("WriteOnNodes"), record.location == 1, true);
        m_Solver.SetInt(output + QStringLiteral("Type"), record.type, 0);
        const qint64 every = WriteEvery(record);
        m_Solver.SetInt(output + QStringLiteral("WriteEvery"), every, 1);
        if (every == 2)
            m_Solver.SetInt(output + QStringLiteral("WriteEveryAmount"), record.every, 1);
        m_Solver.SetInt(output + QStringLiteral("Overwrite"), record.saveMode, 0);
        for (int r = 0; r < rangeZones.size(); ++r) {
            // In a complete output the whole ranges need no entry of their own, while partial ones
            // are still written.
            if (rangeZones[r] < 0 || (whole[r] && complete))
                continue;
            const qint64 entry = m_Solver.AddOutputData(position);
            const QString data = output + QStringLiteral("Data.%1.").arg(m_Solver.GetOutputDataId(position, entry));
            m_Solver.SetInt(data + QStringLiteral("ScopeId"), zones[rangeZones[r]].id, -1);
            m_Solver.SetIVector3D(data + QStringLiteral("IJKMin"), record.rangeStarts[r], first);
            m_Solver.SetIVector3D(data + QStringLiteral("IJKMax"), record.rangeEnds[r], first);
            m_Solver.SetInt(data + QStringLiteral("Type"), whole[r] ? 0 : 2, 0);
        }
        QStringList parameters;
        for (const QString &name : record.contentNames) {
            // Tags and keywords are matched by position; the size test guards against a tag list
            // longer than the keyword list.
            const int n = FrisaOutputParameterTags(kParameterSet).indexOf(name);
            if (n >= 0 && n < FrisaOutputParameterKeywords(kParameterSet).size())
                parameters.append(FrisaOutputParameterKeywords(kParameterSet)[n]);
        }
        SetOutputParameterList(m_Solver, position, parameters);
        m_Solver.SetBool(output + QStringLiteral("IsCombined"), record.isCombined, true);
    }
    return true;
}

// Changes nothing in the simulation: the returned vector owns the new items until ReadLogSection
// takes them over.
std::vector<std::unique_ptr<CLogItem>> CFrisaSimulation::ReadLogDefinitions() const
{
    const CLogItemNames items(*this, -1);
    const QString folder = m_GlobalLog.Folder().isEmpty() ? QDir::currentPath() : m_GlobalLog.Folder();
    std::vector<std::unique_ptr<CLogItem>> logs;
    CLogItem *current = nullptr;
    for (QString line : GetGlobalLogSection(kOutHeader, kEndMarker, QString())) {
        // "# log: forces; per.step" shrinks to "log:forces;per.step", which gives the kind "log"
        // and the values "forces" and "per.step". Blanks inside names are lost as well.
        line.remove(QLatin1Char('#'));
        line.remove(QLatin1Char(' '));
        line.remove(QLatin1Char('\t'));
        const QStringList parts = line.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        const QString kind = parts.value(0);
        const QStringList values = parts.value(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (kind == QLatin1String("log")) {
            // Closed before the checks, so the columns of a log skipped for its frequency are not
            // added to the log before it.
            current = nullptr;
            const QString name = values.value(0).trimmed();
            const qint64 frequency = LogFrequency(values.value(1));
            if (frequency < 0)
                continue;
            auto log = std::make_unique<CLogItem>();
            log->SetAnalyzeName(name);
            log->SetName(name, 0);
            log->SetLogName(name);
            log->SetFileName(RunFilePath(folder, name, QStringLiteral(".log")));
            log->SetLogEvery(frequency);
            // The raw pointer stays valid after the move, because only ownership goes to the
            // vector and the item itself stays where it is.
            current = log.get();
            logs.push_back(std::move(log));
        } else if (kind == QLatin1String("items") && current) {
            for (const QString &column : values) {
                // A column reads "keyword@scope". It is added only if the keyword is known and the
                // scope names a keyword or an item; otherwise just this column is dropped.
                const QStringList pieces = column.split(QLatin1Char('@'), Qt::SkipEmptyParts);
                qint64 scope = -1;
                if (FrisaLogParameterKeywords(kParameterSet).contains(pieces.value(0)) &&
                    FindScope(pieces.value(1), items, scope))
                    current->AddColumn(scope, pieces.value(0));
            }
        } else {
            // Any other line closes the log, so its "items" lines must follow it directly; several
            // in a row all add to it.
            current = nullptr;
        }
    }
    return logs;
}

bool CFrisaSimulation::ReadLogSection()
{
    RemoveEntries(m_Solver, QStringLiteral("Log"));
    // The definitions are complete before the first item is adopted, so a log of this section
    // cannot be the scope of another one.
    for (std::unique_ptr<CLogItem> &log : ReadLogDefinitions()) {
        // Ownership leaves the unique_ptr here and passes to the simulation through AdoptItem, so
        // nothing may return between the two.
        CLogItem *item = log.release();
        item->SetSimulationId(GetSimulationId());
        AdoptItem(item, -1, NextItemId(), 0, false);
        const qint64 position = AddLogEntry(m_Solver);
        const QString entry = QStringLiteral("Log.%1.").arg(GetLogId(m_Solver, position));
        m_Solver.SetString(entry + QStringLiteral("Name"), item->GetLogName(), QString());
        m_Solver.SetInt(entry + QStringLiteral("WriteEvery"), item->GetLogEvery(), 0);
        m_Solver.SetIntList(entry + QStringLiteral("ScopeIdList"), item->GetScopeIds(), {});
        SetLogParameterList(m_Solver, position, item->GetParameterKeywords());
    }
    return true;
}
