// The bodies that may cut holes into each zone, from the "do.not.cut.me.with"
// and "entity cut by" lines of the global log's chimera section, with a
// warning in the terminal when a zone's two lists disagree.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/log/GlobalLogFields.h"
#include "modules/frisa/model/zones/CZone.h"

#include <QMap>

namespace
{
// Either word is accepted in both kinds of rule line, through IsAll.
const QString kAllBodies = QStringLiteral("all.bodies");
const QString kAllZones = QStringLiteral("all.zones");

// The fields of a line without its "#" signs and the blanks around it.
SLogEntry SplitCutRuleLine(QString line)
{
    line.remove(QLatin1Char('#'));
    return SplitLogEntry(line.trimmed());
}

// The zones and bodies the import made (all of them during an analysis),
// zones first, by analysis name.
struct SCutRuleEntities {
    // names and ids run in parallel, zones first and then bodies. With two zones and three bodies,
    // positions 0 and 1 are zones and the first body is at position 2. The rule sets in
    // ReadChimeraCutRules hold these positions, not item ids.
    QVector<qint64> zoneIds;
    QVector<qint64> bodyIds;
    QStringList names;
    QVector<qint64> ids;

    explicit SCutRuleEntities(const CFrisaSimulation &simulation)
    {
        // Body names are collected apart and appended after the loop, because the item list may
        // mix zones and bodies while names has to match the order of ids.
        QStringList bodyNames;
        for (const CItem *item : simulation.GetItemList(-1)) {
            const auto *frisa = dynamic_cast<const CFrisaItem *>(item);
            if (!frisa || item->GetId() <= simulation.GetIdOffset())
                continue;
            if (item->GetItemType() == CZone::kItemType) {
                zoneIds.append(item->GetId());
                names.append(frisa->GetAnalyzeName());
            } else if (item->GetItemType() == CBody::kItemType) {
                bodyIds.append(item->GetId());
                bodyNames.append(frisa->GetAnalyzeName());
            }
        }
        ids = zoneIds + bodyIds;
        names += bodyNames;
    }
    int ZoneCount() const { return zoneIds.size(); }
};

// Runs the handler for the rule lines of the label inside the blocks of
// the zones the log names, with the zone's position.
template <typename Handler>
void ForEachRuleLine(const QStringList &lines, const SCutRuleEntities &entities, const QString &label, Handler handler)
{
    // -1 means that no known zone is open, and rule lines are then ignored.
    int zone = -1;
    for (const QString &line : lines) {
        const SLogEntry fields = SplitCutRuleLine(line);
        if (fields.label == QLatin1String("zone")) {
            const QString name = fields.value.split(QLatin1Char(';'), Qt::SkipEmptyParts)
                                     .value(0)
                                     .split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                     .value(0)
                                     .trimmed();
            const int found = entities.names.indexOf(name);
            // A name found beyond the zones belongs to a body and counts as unknown. Resetting to
            // -1 keeps the rules of such a block from going to the zone before it.
            zone = found >= 0 && found < entities.ZoneCount() ? found : -1;
        } else if (zone >= 0 && fields.label.trimmed() == label) {
            handler(zone, fields.value.split(QLatin1Char(';'), Qt::SkipEmptyParts));
        }
    }
}

void SetExclusive(CItem *zone, qint64 bodyId)
{
    if (zone)
        zone->SetGroupBool(QStringLiteral("2D.ExclusiveBodies.%1").arg(bodyId), QStringLiteral("Data"), true, false);
}

bool IsAll(const QString &piece)
{
    return piece == kAllBodies || piece == kAllZones;
}
} // namespace

// Works on a snapshot of zones and bodies, so both must have been created before the call; names
// outside the snapshot have no effect. The two passes store the rules on the zones and also
// collect them for the comparison at the end.
bool CFrisaSimulation::ReadChimeraCutRules()
{
    const QStringList lines =
        GetGlobalLogSection(QStringLiteral("## Chimera"), QStringLiteral("#############"), QString());
    const SCutRuleEntities entities(*this);
    // Both maps go from a zone's position to the positions of the bodies its lines name, with -1
    // standing for "all".
    QMap<int, QVector<int>> doNotCut;
    QMap<int, QVector<int>> cutBy;

    ForEachRuleLine(lines, entities, QStringLiteral("do.not.cut.me.with"), [&](int zone, const QStringList &pieces) {
        CItem *item = FindItem(entities.zoneIds[zone], -1);
        QVector<int> &set = doNotCut[zone];
        for (const QString &raw : pieces) {
            const QString piece = RemoveBlanks(raw);
            if (IsAll(piece)) {
                if (item)
                    item->SetGroupBool(QStringLiteral("1D"), QStringLiteral("CutByBodies"), false, true);
                set.append(-1);
                continue;
            }
            const int found = entities.names.indexOf(piece);
            // The id test lets only bodies through; a name that leads to a zone is ignored.
            if (found >= 0 && entities.bodyIds.contains(entities.ids[found])) {
                SetExclusive(item, entities.ids[found]);
                set.append(found);
            }
        }
    });

    ForEachRuleLine(lines, entities, QStringLiteral("entity cut by"), [&](int zone, const QStringList &raw) {
        CItem *item = FindItem(entities.zoneIds[zone], -1);
        QVector<int> &set = cutBy[zone];
        QStringList pieces;
        for (const QString &piece : raw)
            pieces.append(RemoveBlanks(piece.trimmed()));
        bool all = false;
        for (const QString &piece : pieces) {
            if (IsAll(piece)) {
                set.append(-1);
                all = true;
            }
        }
        // When everything may cut the zone, no body has to be marked as excluded.
        if (all)
            return;
        // This list names the bodies that may cut, so it is stored the other way round: with
        // bodies a, b and c and the line "a; c", only b is marked as exclusive, while a and c go
        // into the set for the comparison.
        for (int b = 0; b < entities.bodyIds.size(); ++b) {
            if (pieces.contains(RemoveBlanks(entities.names[entities.ZoneCount() + b])))
                set.append(entities.ZoneCount() + b);
            else
                SetExclusive(item, entities.bodyIds[b]);
        }
    });

    CWidgetManager *widgets = CWidgetManager::Instance();
    // The rules are already stored at this point; without a main window only the comparison and
    // its warning are left out.
    if (!widgets->Find(CWidgetManager::MainWindowType))
        return true;
    for (auto rules = doNotCut.cbegin(); rules != doNotCut.cend(); ++rules) {
        const QVector<int> &d = rules.value();
        // value() gives an empty list for a zone without "entity cut by" lines, so such a zone
        // raises no conflict.
        const QVector<int> c = cutBy.value(rules.key());
        const QString &zoneName = entities.names[rules.key()];
        QString warning;
        // "All" on one side conflicts with any entry on the other, even another "all". This also
        // protects the name lookup below: a -1 present in both sets ends up here, so it never
        // serves as an index into names.
        if ((d.contains(-1) && !c.isEmpty()) || (c.contains(-1) && !d.isEmpty())) {
            warning = QStringLiteral("WARNING: Conflict detected in Zone %1: one rule uses 'all.bodies' or "
                                     "'all.zones', while the other contains also values.")
                          .arg(zoneName);
        } else {
            // With {2, 3} on one side and {3} on the other, the warning names the entity at
            // position 3. The first shared entry is enough.
            for (const int entry : d) {
                if (c.contains(entry)) {
                    warning = QStringLiteral("WARNING:Conflict detected in Zone %1: '%2' appear in both "
                                             "'do.not.cut.me.with' and 'entity cut by'.")
                                  .arg(zoneName, entities.names[entry]);
                    break;
                }
            }
        }
        if (!warning.isEmpty()) {
            widgets->TerminalRun();
            CSimulationManager::Instance()->AppendProcessOutputLine(GetSimulationId(), warning);
            // At most one warning is written per call. The map is ordered by key, so it concerns
            // the conflicting zone with the lowest position.
            break;
        }
    }
    return true;
}
