/*
 * Carries an item's coordinate surfaces between the view, a binary record and display-file JSON.
 * Both readers produce the same SSurfaceEntry list, in which apply hides where the settings came
 * from, so Apply serves either source. Reading leaves the item alone; the caller checks
 * DirectionsValid and then calls Apply, which changes the surfaces. Indices are kept as saved and
 * moved onto the item's current dimensions only in Apply.
 */
#include "selection/display/SurfaceDisplayEntries.h"

#include "core/items/CItem.h"
#include "foundation/geometry/IVector3DJson.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSurfaceSelectable.h"

#include <QDataStream>
#include <QJsonObject>

namespace SurfaceDisplayEntries
{
// The equality test drops whatever the manager returns under another mask, so Apply neither reuses
// nor removes a selectable of a different kind.
QVector<ISelectable *> OwnSelectables(const CItem &item, qint64 viewId, qint64 mask)
{
    QVector<ISelectable *> own;
    for (ISelectable *selectable :
         CSelectableManager::Instance()->GetItemSelectables(viewId, item.GetSimulationId(), item.GetId(), mask)) {
        if (selectable->GetMask() == mask)
            own.append(selectable);
    }
    return own;
}

// Settings and version are captured by value, since the entry outlives the local array ReadRecord
// passes in.
ApplySettings FromRecord(const QByteArray &settings, double version)
{
    return [settings, version](CSelectable &selectable) { return selectable.LoadDisplaySettings(settings, version); };
}

ApplySettings FromJson(const QJsonArray &drawables, double version)
{
    return [drawables, version](CSelectable &selectable) { return selectable.ReadDrawablesJson(drawables, version); };
}

// A null pointer also gives an empty array, which WriteRecord relies on for selectables that are
// no surface.
QByteArray SettingsOf(const ISelectable *selectable)
{
    const auto *own = dynamic_cast<const CSelectable *>(selectable);
    return own ? own->SaveDisplaySettings() : QByteArray();
}

void WriteTriple(QDataStream &out, const IVector3D &v)
{
    out << v.i << v.j << v.k;
}

// Reads in the i, j, k order of WriteTriple; on false, v may be partly overwritten.
bool ReadTriple(CCheckedStreamReader &in, IVector3D &v)
{
    return in.Read(v.i) && in.Read(v.j) && in.Read(v.k);
}

// Writes an entry for each selectable counted, with stand-by values where it is no surface, so
// that the count and the fixed layout hold for ReadRecord.
void WriteRecord(QDataStream &out, const CItem &item, qint64 viewId, qint64 mask)
{
    const QVector<ISelectable *> surfaces = OwnSelectables(item, viewId, mask);
    out << qint64(surfaces.size());
    for (const ISelectable *selectable : surfaces) {
        const auto *surface = dynamic_cast<const CSurfaceSelectable *>(selectable);
        out << qint64(surface ? surface->GetConstDirection() : 0);
        WriteTriple(out, surface ? surface->GetConstIndices() : IVector3D{1, 1, 1});
        WriteTriple(out, surface ? surface->GetRangeStart() : IVector3D{1, 1, 1});
        WriteTriple(out, surface ? surface->GetRangeEnd() : IVector3D{1, 1, 1});
        out << SettingsOf(surface);
    }
}

bool ReadRecord(CCheckedStreamReader &in, QVector<SSurfaceEntry> &entries, double version)
{
    qint64 count = 0;
    // The smallest entry is 84 bytes: 8 for the direction, 3 triples of 3 * 8 = 72, and 4 for the
    // length of the settings. A count of 3 thus needs 252 bytes left.
    if (!in.ReadCount64(count, 84))
        return false;
    for (qint64 n = 0; n < count; ++n) {
        SSurfaceEntry entry;
        QByteArray settings;
        if (!in.Read(entry.direction) || !ReadTriple(in, entry.constIndices) || !ReadTriple(in, entry.start) ||
            !ReadTriple(in, entry.end) || !in.ReadByteArray(settings))
            return false;
        entry.apply = FromRecord(settings, version);
        entries.append(entry);
    }
    return true;
}

// The array can be shorter than the count WriteRecord gives for the same item, as it needs no
// count to agree with.
QJsonArray ToJson(const CItem &item, qint64 viewId, qint64 mask)
{
    QJsonArray surfaces;
    for (const ISelectable *selectable : OwnSelectables(item, viewId, mask)) {
        const auto *surface = dynamic_cast<const CSurfaceSelectable *>(selectable);
        if (!surface)
            continue;
        surfaces.append(QJsonObject{{"constantDirection", double(surface->GetConstDirection())},
                                    {"constantValue", IVector3DToJson(surface->GetConstIndices())},
                                    {"ijkMin", IVector3DToJson(surface->GetRangeStart())},
                                    {"ijkMax", IVector3DToJson(surface->GetRangeEnd())},
                                    {"drawables", surface->WriteDrawablesJson()}});
    }
    return surfaces;
}

// A value that is no array gives no entries. A missing direction reads as 0 and a fraction is cut
// off, so 2.7 becomes 2; the range is left to DirectionsValid.
QVector<SSurfaceEntry> EntriesFromJson(const QJsonValue &value, double version)
{
    QVector<SSurfaceEntry> entries;
    for (const QJsonValue &element : value.toArray()) {
        const QJsonObject surface = element.toObject();
        SSurfaceEntry entry;
        entry.direction = qint64(surface.value("constantDirection").toDouble());
        entry.constIndices = IVector3DFromJson(surface.value("constantValue").toArray());
        entry.start = IVector3DFromJson(surface.value("ijkMin").toArray());
        entry.end = IVector3DFromJson(surface.value("ijkMax").toArray());
        entry.apply = FromJson(surface.value("drawables").toArray(), version);
        entries.append(entry);
    }
    return entries;
}

// Tests the 64-bit value before Apply narrows it to 32 bits, where a number such as 4294967296
// would turn into 0 and pass for a direction.
bool DirectionsValid(const QVector<SSurfaceEntry> &entries)
{
    for (const SSurfaceEntry &entry : entries) {
        if (entry.direction < 0 || entry.direction > 2)
            return false;
    }
    return true;
}

// Directions must already lie within 0-2. When an entry's settings fail to load, the entries
// before it stay applied and the surplus surfaces stay in place.
bool Apply(CItem &item, const QVector<SSurfaceEntry> &entries, const IVector3D &saved, qint64 viewId, qint64 mask,
           IndexRetarget retarget)
{
    const IVector3D current = item.GetDimensions();
    const QVector<ISelectable *> surfaces = OwnSelectables(item, viewId, mask);
    for (int n = 0; n < entries.size(); ++n) {
        const SSurfaceEntry &entry = entries[n];
        const auto direction = qint32(entry.direction);
        // The constant indices and both range ends go through the same retarget with the same two
        // sizes, so the plane and its range stay in one index space.
        const IVector3D constIndices = retarget(entry.constIndices, saved, current);
        const IVector3D start = retarget(entry.start, saved, current);
        const IVector3D end = retarget(entry.end, saved, current);
        auto *surface = n < surfaces.size() ? dynamic_cast<CSurfaceSelectable *>(surfaces[n]) : nullptr;
        if (surface) {
            surface->SetConstDirection(direction);
            surface->SetRangeStart(start);
            surface->SetRangeEnd(end);
        } else {
            surface = new CSurfaceSelectable(mask, item.GetSimulationId(), viewId, item.GetId(), direction,
                                             constIndices.At(direction), start, end, true);
            if (ISelectable *main = item.GetMainSelectable(viewId))
                surface->SetParent(main, true);
        }
        // Needed for new surfaces too: the constructor is given just the index along the constant
        // direction, for direction 1 constIndices.At(1), while this sets all three.
        surface->SetConstIndices(constIndices);
        if (!entry.apply(*surface))
            return false;
    }
    // Walks the list taken before the loop, so surfaces made above are not in it. With 5 surfaces
    // and 3 entries it removes number 4, then number 3.
    for (int n = int(surfaces.size()) - 1; n >= entries.size(); --n)
        CSelectableManager::Instance()->RemoveSelectable(surfaces[n], true);
    return true;
}
} // namespace SurfaceDisplayEntries
