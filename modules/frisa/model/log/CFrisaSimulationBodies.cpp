// The bodies with their zones and the named points of the global log's
// chimera entity section.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/log/CLogItemNames.h"
#include "modules/frisa/model/log/GlobalLogFields.h"
#include "modules/frisa/model/phantoms/CVertex.h"
#include "modules/frisa/model/zones/CZone.h"

namespace
{
const QString kChimeraHeader = QStringLiteral("### Chimera #####");
const QString kEndMarker = QStringLiteral("#############");

// A true result ends the body being read. "body" itself is in the list, so a new body line also
// drops the previous body before the next one is created.
bool IsItemKeyword(const QString &keyword)
{
    static const QStringList keywords{"phantom", "body", "formation", "vertex", "shape"};
    return keywords.contains(keyword);
}

// Name before the first "@" and position after the last one, as items
// made from the log are named.
void SetLogNames(CItem &item, const QString &logName)
{
    // "wing@a@3" gives "wing" and "3"; a name without "@" gets an empty second name.
    const QStringList parts = logName.split(QLatin1Char('@'));
    item.SetName(parts.first(), 0);
    item.SetName(parts.size() > 1 ? parts.last() : QString(), 1);
}
} // namespace

bool CFrisaSimulation::ReadChimeraBodies()
{
    const CLogItemNames zones(*this, CZone::kItemType);
    CBody *body = nullptr;
    for (QString line : GetGlobalLogSection(kChimeraHeader, kEndMarker, QString())) {
        line.remove(QLatin1Char('#'));
        const SLogEntry entry = SplitLogEntry(line);
        const QString keyword = RemoveBlanks(entry.label);
        // Clearing the body here keeps "zone" lines that follow, say, a "vertex" or "shape" entry
        // from being attached to the body read before it.
        if (IsItemKeyword(keyword))
            body = nullptr;
        if (keyword == QLatin1String("body")) {
            // The cast relies on the item having been created with CBody::kItemType. If no body
            // comes back, the rest of the section stays unread and the result is still true.
            body = static_cast<CBody *>(FindItem(CreateItem(CBody::kItemType, -1, false, -1, -1, 0), -1));
            if (!body)
                return true;
            QString value = entry.value.trimmed();
            value.remove(QLatin1Char(' '));
            value.remove(QLatin1Char('\t'));
            // With the blanks gone, the name is what stands before the first semicolon: "wing @ 1;
            // multiblock" gives "wing@1".
            const QString logName = value.split(QLatin1Char(';')).first();
            body->SetBool(QStringLiteral("1D.Multiblock"), line.contains(QLatin1String("multiblock")), false);
            body->SetBool(QStringLiteral("1D.External"), line.contains(QLatin1String("external")), true);
            // The analysis name keeps the whole log name with its "@" parts, while SetLogNames
            // splits it. ReadChimeraCutRules later finds bodies by this analysis name.
            body->SetAnalyzeName(logName);
            SetLogNames(*body, logName);
        } else if (body && keyword == QLatin1String("zone")) {
            // Only the first word is the zone's name; text after the first blank is ignored. A
            // name that matches no zone adds no child.
            const QString name = entry.value.trimmed().split(QLatin1Char(' ')).first().trimmed();
            if (const CItem *zone = zones.Find(name))
                body->AddChild(zone->GetId(), false);
        } else if (body && keyword == QLatin1String("do.not.cut.holes.in")) {
            // Only an "all" in the last piece switches the cutting off; a semicolon directly after
            // it does no harm, because empty parts are skipped.
            const QStringList pieces = line.split(QLatin1Char(';'), Qt::SkipEmptyParts);
            if (!pieces.isEmpty() && RemoveBlanks(pieces.last()) == QLatin1String("all"))
                body->SetBool(QStringLiteral("1D.CutZones"), false, true);
        }
    }
    return true;
}

// Goes through the same section as ReadChimeraBodies, but takes each "vertex" line by itself, with
// no state carried from line to line.
bool CFrisaSimulation::ReadChimeraVertices()
{
    const CLogItemNames owners(*this, -1, CLogItemNames::Kind::SolverName);
    for (QString line : GetGlobalLogSection(kChimeraHeader, kEndMarker, QString())) {
        line.remove(QLatin1Char('#'));
        const SLogEntry entry = SplitLogEntry(line.trimmed());
        if (RemoveBlanks(entry.label) != QLatin1String("vertex"))
            continue;
        const QStringList fields = entry.value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // The fields are name, owner and coordinates, as in "p1; wing; [0.5, 1, 2]". Empty parts
        // are dropped before the count, so "p1;;[0.5, 1, 2]" has two fields and is passed over.
        if (fields.size() != 3)
            continue;
        QString coordinates = fields[2];
        coordinates.remove(QLatin1Char('['));
        coordinates.remove(QLatin1Char(']'));
        QVector<double> xyz;
        const QStringList words = coordinates.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (words.size() != 3 || !ReadLogNumbers(words, 3, xyz))
            continue;
        // The item is created only after the field count and all three numbers have been checked,
        // so a malformed line leaves no half-filled vertex behind.
        auto *vertex = static_cast<CVertex *>(FindItem(CreateItem(CVertex::kItemType, -1, false, -1, -1, 0), -1));
        if (!vertex)
            continue;
        const QString name = RemoveBlanks(fields[0]);
        vertex->SetName(name, 0);
        vertex->SetAnalyzeName(name);
        vertex->SetDVector3D(QStringLiteral("1D.XYZ"), DVector3D{xyz[0], xyz[1], xyz[2]}, DVector3D{0.0, 0.0, 0.0});
        vertex->UpdateSelectables();
        // A vertex whose owner is not found stays in the simulation without being added to a
        // parent.
        if (CItem *owner = owners.Find(RemoveBlanks(fields[1])))
            owner->AddChild(vertex->GetId(), false);
    }
    return true;
}
