/*
 * Saves one view's display state as a byte record and applies such a record to a simulation. Save
 * writes the head, the geometry, the zones and the items' own selectables in the order in which
 * Parse reads them, so the two must change together. Apply has Parse fill an SRecord first and
 * only then hands its parts to the simulation.
 */
#include "modules/kelvo/shared/model/CKelvoDisplayState.h"

#include "core/items/CItem.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "io/stl/StlGeometryEntries.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "selection/display/CViewDisplayRecord.h"
#include "selection/selectables/CSelectable.h"

#include <QDataStream>
#include <QJsonDocument>
#include <QMap>

#include <optional>

namespace
{
// A zone name's length and a boolean.
constexpr qint64 kZoneEntryBytes = 5;

// The defaults stand for parts that a shorter record lacks.
struct SRecord {
    CViewDisplayRecord::SHead head;
    // Unset means that the record has no geometry part, and Apply then leaves the geometry alone.
    // An empty JSON array is a part and is restored.
    std::optional<QByteArray> geometry;
    QMap<QString, bool> zones;
    // Identity and display settings of each block's and structural points
    // item's own selectable.
    QVector<QPair<QByteArray, QByteArray>> mains;
};

// The items whose own selectable the record keeps, in item order.
QVector<CItem *> MainSelectableItems(const CKelvoSimulation &simulation)
{
    return simulation.GetItemList(0) + simulation.GetItemList(CKelvoSimulation::StructuralPointsItemType);
}

CSelectable *MainSelectable(const CItem &item, qint64 viewId)
{
    // Null when the item has no main selectable in this view or one of another class; both callers
    // skip such items.
    return dynamic_cast<CSelectable *>(item.GetMainSelectable(viewId));
}

void WriteMains(QDataStream &out, const CKelvoSimulation &simulation, qint64 viewId)
{
    // Collected before writing, because the count comes first in the stream and items without a
    // selectable are not counted.
    QVector<QPair<QByteArray, QByteArray>> mains;
    for (const CItem *item : MainSelectableItems(simulation)) {
        if (const CSelectable *main = MainSelectable(*item, viewId))
            mains.append({item->SaveIdentity(), main->SaveDisplaySettings()});
    }
    out << qint64(mains.size());
    for (const auto &entry : mains)
        out << entry.first << entry.second;
}

bool ReadMains(CCheckedStreamReader &in, QVector<QPair<QByteArray, QByteArray>> &mains)
{
    qint64 count = 0;
    // The count has 64 bits here and 32 bits for the zones, as WriteMains and Save write them.
    return in.ReadCount64(count, CViewDisplayRecord::kMinItemBytes) && CViewDisplayRecord::ReadItems(in, count, mains);
}

void ApplyMains(CKelvoSimulation &simulation, const QVector<QPair<QByteArray, QByteArray>> &mains, qint64 viewId,
                double version)
{
    for (const auto &entry : mains) {
        // An identity that matches no item of this simulation is passed over, and the other
        // entries still apply.
        const CItem *item = simulation.FindItem(simulation.FindItemByIdentity(entry.first), -1);
        if (CSelectable *main = item ? MainSelectable(*item, viewId) : nullptr)
            main->LoadDisplaySettings(entry.second, version);
    }
}

bool ReadZones(CCheckedStreamReader &in, QMap<QString, bool> &zones)
{
    qint64 count = 0;
    if (!in.ReadCount(count, kZoneEntryBytes))
        return false;
    for (qint64 n = 0; n < count; ++n) {
        QString zone;
        bool visible = true;
        if (!in.Read(zone) || !in.Read(visible))
            return false;
        // If a zone name occurs twice, the later entry wins. On a failed read the entries so far
        // stay in the map, but Parse then refuses the whole record.
        zones.insert(zone, visible);
    }
    return true;
}

bool IsJsonArray(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    return error.error == QJsonParseError::NoError && document.isArray();
}

bool Parse(const QByteArray &bytes, SRecord &record)
{
    CByteArrayReadStream streamReader(bytes);
    QDataStream &stream = streamReader.Stream();
    CCheckedStreamReader in(stream);
    if (!CViewDisplayRecord::ReadHead(in, record.head))
        return false;
    if (in.BytesLeft() == 0)
        return true;
    // The next part may be geometry or already the zones, and nothing in the stream says which. It
    // is tried as geometry first, and this is the place to return to if that fails.
    const qint64 position = stream.device()->pos();
    QByteArray geometry;
    if (in.ReadByteArray(geometry) && IsJsonArray(geometry)) {
        record.geometry = geometry;
        if (in.BytesLeft() == 0)
            return true;
    } else {
        // A failed read leaves its error status in the stream until it is reset, so moving back
        // alone would not be enough. The same bytes are then read again as a zone count with its
        // entries.
        stream.resetStatus();
        stream.device()->seek(position);
    }
    if (!ReadZones(in, record.zones))
        return false;
    // Records written before the items' own selectables were kept end here.
    return (in.BytesLeft() == 0 || ReadMains(in, record.mains)) && in.IsOk();
}
} // namespace

SViewDisplayKinds CKelvoDisplayState::Masks()
{
    return ViewDisplayMasks(kCoordinateSurfaceMask, kISOSurfaceMask, kExtremePointMask, kStreamlineMask,
                            kGeometryItemType);
}

SViewDisplayKinds CKelvoDisplayState::Kinds(CKelvoSimulation &simulation, qint64 viewId)
{
    // Needs the view, since creators are added to the fixed masks; Save writes its head with the
    // fixed masks alone.
    return WithViewCreators(Masks(), simulation, viewId);
}

QByteArray CKelvoDisplayState::Save(const CKelvoSimulation &simulation, qint64 viewId)
{
    // No view is read here: the snapshot held by the simulation is returned as it is.
    if (viewId == -1)
        return simulation.GetSavedDisplay();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    CViewDisplayRecord::WriteHead(out, simulation, viewId, Masks());
    out << SaveStlGeometryBytes(&simulation, kGeometryItemType, viewId);
    const QMap<QString, bool> zones = simulation.CollectStructuralVisibility(viewId);
    out << qint32(zones.size());
    // Walks the sorted map backwards, so zones "A" and "B" are written as "B", "A". Stepping back
    // before reading is needed because end() is no entry, and it lets an empty map write nothing.
    for (auto zone = zones.end(); zone != zones.begin();) {
        --zone;
        out << zone.key() << zone.value();
    }
    WriteMains(out, simulation, viewId);
    return bytes;
}

bool CKelvoDisplayState::Apply(CKelvoSimulation &simulation, const QByteArray &bytes, qint64 viewId, double version)
{
    // No record is no error: the display stays as it is.
    if (bytes.isEmpty())
        return true;
    SRecord record;
    if (!Parse(bytes, record))
        return false;
    // Before the blocks' records, so that the faces' own settings stay theirs.
    ApplyMains(simulation, record.mains, viewId, version);
    if (!CViewDisplayRecord::ApplyHead(simulation, record.head, viewId, version, Kinds(simulation, viewId)))
        return false;
    if (record.geometry)
        simulation.RestoreStlGeometry(kGeometryItemType, *record.geometry, viewId, version, 0);
    // Also runs for a record that ended before its zones, then with an empty map.
    simulation.ApplyStructuralVisibility(record.zones, viewId);
    return true;
}
