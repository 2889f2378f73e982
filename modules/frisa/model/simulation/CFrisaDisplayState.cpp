/*
 * Saves and restores how a Frisa simulation is displayed in one view. The record is five counted
 * sections in a fixed order: items, coordinate surfaces, streamlines, isosurfaces and extreme
 * points. Save writes them and Parse reads them, so the two must change together. Apply parses the
 * whole record before it touches the simulation, then restores the items, the streamlines and
 * finally the rest through CViewDisplayRecord.
 */
#include "modules/frisa/model/simulation/CFrisaDisplayState.h"

#include "core/items/CItem.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/simulation/ReadDisplaySectionCount.h"
#include "selection/CDerivedObjectCreator.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/display/CViewDisplayRecord.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"

#include <QDataStream>
#include <QDebug>

namespace
{
constexpr qint64 kBodyItemType = 1;
constexpr qint64 kBodyCategory = 256;

// The head holds the four sections that ApplyHead takes; streamlines are kept beside it because
// Apply handles them in a call of its own.
struct SRecord {
    CViewDisplayRecord::SHead head;
    QVector<QByteArray> streamlines;
};

QVector<CItem *> DisplayedItems(const CFrisaSimulation &simulation)
{
    QVector<CItem *> items;
    // The order of the types fixes the order of the saved entries, and Apply relies on it for its
    // quick match by position.
    for (const qint64 type : CFrisaDisplayState::Masks().displayItemTypes)
        items += simulation.GetItemList(type);
    return items;
}

// The section's count, bounded by the bytes left, then its entries.
template <typename ReadEntries>
bool ReadSection(CCheckedStreamReader &in, QDataStream &stream, const QString &section, qint64 minBytes,
                 const char *damaged, ReadEntries readEntries)
{
    qint64 count = 0;
    if (!ReadDisplaySectionCount(stream, count, section))
        return false;
    // The count is checked against the bytes left before any entry is read, so a damaged count
    // cannot cause a huge read or allocation.
    if (!in.CheckCount(count, minBytes) || !readEntries(count)) {
        qWarning().noquote() << damaged;
        return false;
    }
    return true;
}

bool Parse(const QByteArray &bytes, SRecord &record)
{
    CByteArrayReadStream streamReader(bytes);
    QDataStream &stream = streamReader.Stream();
    // The checked reader wraps the same stream that ReadDisplaySectionCount uses, so counts and
    // entries advance one shared position.
    CCheckedStreamReader in(stream);
    CViewDisplayRecord::SHead &head = record.head;
    // The sections have no offsets, so each starts where the one before ended. The && chain stops
    // at the first failure, since nothing after it could be located.
    return ReadSection(in, stream, "items", CViewDisplayRecord::kMinItemBytes,
                       "Failed to read Frisa item display record",
                       [&](qint64 count) { return CViewDisplayRecord::ReadItems(in, count, head.blocks); }) &&
           ReadSection(in, stream, "coordinate surfaces", CViewDisplayRecord::kMinPlaneBytes,
                       "Failed to read Frisa coordinate-surface display record",
                       [&](qint64 count) { return CViewDisplayRecord::ReadPlanes(in, count, head.planes); }) &&
           ReadSection(in, stream, "streamlines", 4, "Failed to read Frisa streamline display record",
                       [&](qint64 count) { return in.ReadValues(record.streamlines, count); }) &&
           ReadSection(
               in, stream, "isosurfaces", CViewDisplayRecord::kMinIsoBytes,
               "Failed to read Frisa isosurface display record",
               [&](qint64 count) { return CViewDisplayRecord::ReadIsoSurfaces(in, count, head.isoSurfaces); }) &&
           ReadSection(in, stream, "extreme points", 4, "Failed to read Frisa extreme-point display record",
                       [&](qint64 count) { return in.ReadValues(head.extremePoints, count); });
}
} // namespace

SViewDisplayKinds CFrisaDisplayState::Masks()
{
    SViewDisplayKinds kinds =
        ViewDisplayMasks(kCoordinateSurfaceMask, kISOSurfaceMask, kExtremePointMask, kStreamlineMask, -1);
    // Types 3 and 8 are the phantoms and the vertices.
    kinds.displayItemTypes = {0, 3, 5, 8};
    return kinds;
}

SViewDisplayKinds CFrisaDisplayState::Kinds(CFrisaSimulation &simulation, qint64 viewId)
{
    SViewDisplayKinds kinds = Masks();
    // The callbacks hold the simulation by reference and the view id by value, so the returned
    // kinds must not outlive the simulation.
    kinds.createISOSurface = [&simulation, viewId] { return simulation.CreateISOSurface(viewId, false); };
    kinds.createExtremePoint = [&simulation, viewId] { return simulation.CreateExtremePoint(viewId, false); };
    kinds.createStreamline = [&simulation, viewId] { return simulation.CreateStreamline(viewId, false); };
    // A coordinate surface of a display file without subjects cuts the bodies.
    kinds.surfaceRead = [&simulation, viewId](CCoordinateSurfaceSelectable &surface, bool read) {
        // Subjects that were read are kept; the bodies are filled in only when the surface was
        // read and its list came out empty.
        if (read && surface.GetIntersector()->GetSubjects().isEmpty())
            surface.GetIntersector()->SetSubjects(
                CDerivedObjectCreator::GetBlockMainSerials(simulation, viewId, kBodyItemType, kBodyCategory));
    };
    return kinds;
}

QByteArray CFrisaDisplayState::Save(const CFrisaSimulation &simulation, qint64 viewId)
{
    // Without a view there is nothing to collect, so the display already stored in the simulation
    // is returned.
    if (viewId == -1)
        return simulation.GetSavedDisplay();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    CViewDisplayRecord::WriteItems(out, DisplayedItems(simulation), viewId);
    CViewDisplayRecord::WritePlanes(out, simulation, viewId, kCoordinateSurfaceMask);
    CViewDisplayRecord::WriteSettingsList(out, simulation, viewId, kStreamlineMask);
    CViewDisplayRecord::WriteIsoSurfaces(out, simulation, viewId, kISOSurfaceMask);
    CViewDisplayRecord::WriteSettingsList(out, simulation, viewId, kExtremePointMask);
    return bytes;
}

bool CFrisaDisplayState::Apply(CFrisaSimulation &simulation, const QByteArray &bytes, qint64 viewId, double version)
{
    // An empty record means that no display was saved: it succeeds and leaves the view as it is.
    if (bytes.isEmpty())
        return true;
    SRecord record;
    // Parsing into a local record means that damaged bytes are rejected before any item has
    // changed.
    if (!Parse(bytes, record))
        return false;
    // The record lists the items in the simulation's order: the item at the
    // entry's position is tried first, so the unchanged set-up of every
    // undo step is matched without a search per item.
    const QVector<CItem *> items = DisplayedItems(simulation);
    for (int n = 0; n < record.head.blocks.size(); ++n) {
        const auto &entry = record.head.blocks[n];
        // If the second of four items has been deleted, the entries after it no longer line up by
        // position, and each is then found by its identity instead.
        CItem *item = n < items.size() && items[n]->MatchesIdentity(entry.first, simulation.GetIdOffset())
                          ? items[n]
                          : simulation.FindItem(simulation.FindItemByIdentity(entry.first), -1);
        // An entry whose item is gone is skipped. So is one equal to what the item would save now,
        // which spares unchanged items a reload.
        if (!item || entry.second == item->SaveDisplayRecord(viewId))
            continue;
        // A failure stops here, with the items handled before this one already restored.
        if (!item->RestoreDisplayRecord(entry.second, viewId, version)) {
            qWarning().noquote() << "Failed to load Frisa item display settings:" << item->GetId();
            return false;
        }
    }
    // The item entries have been dealt with above, so they are dropped before the head goes on to
    // ApplyHead.
    record.head.blocks.clear();
    const SViewDisplayKinds kinds = Kinds(simulation, viewId);
    // Streamlines need no follow-up after loading, hence the empty callback.
    CViewDisplayRecord::ApplySettingsList(simulation, record.streamlines, viewId, kStreamlineMask, version,
                                          kinds.createStreamline, [](CSelectable &) {});
    return CViewDisplayRecord::ApplyHead(simulation, record.head, viewId, version, kinds);
}
