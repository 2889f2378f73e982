/*
 * Writes a view's display state to a binary stream, reads it back into plain structs and applies
 * those to a simulation. WriteHead and ReadHead go through the same four sections in the same
 * order, so a change of layout on one side has to be made on the other. Reading fills the structs
 * without touching the simulation; ApplyHead is the step that changes it. Applying reuses the
 * selectables the view already has, makes more where they run out, notes the serials it used and
 * lets RemoveUnnoted drop the rest of that mask.
 */
#include "selection/display/CViewDisplayRecord.h"

#include "core/items/CItem.h"
#include "core/simulation/CStateSaveScope.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/display/ViewSelectables.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CExtremePointSelectable.h"
#include "selection/selectables/CISOSurfaceSelectable.h"

#include <QDataStream>
#include <QSet>

#include <algorithm>

namespace
{
using ViewSelectables::BySerial;
using ViewSelectables::OfMask;
using ViewSelectables::RemoveUnnoted;

// A selectable that is no CSelectable gives an empty array, which still takes its length field in
// the stream, so the entry keeps its shape.
QByteArray SettingsOf(const ISelectable *selectable)
{
    const auto *own = dynamic_cast<const CSelectable *>(selectable);
    return own ? own->SaveDisplaySettings() : QByteArray();
}

// A plane for which FindBySavedDisplay returns false is passed over; one without a match gets a
// new surface. On a false return the planes before it stay applied and no surface has been
// removed.
bool ApplyPlanes(ISimulation &simulation, const QVector<CViewDisplayRecord::SPlane> &planes, qint64 viewId,
                 double version, qint64 mask)
{
    const qint64 simulationId = simulation.GetSimulationId();
    const QVector<ISelectable *> existing = OfMask(simulation, viewId, mask);
    QSet<QString> usedIds;
    QSet<qint64> noted;
    for (int i = 0; i < planes.size(); ++i) {
        const CViewDisplayRecord::SPlane &plane = planes[i];
        ISelectable *match = nullptr;
        if (!CCoordinateSurfaceSelectable::FindBySavedDisplay(existing, i, plane.settings, usedIds, match))
            continue;
        if (!match)
            match = new CCoordinateSurfaceSelectable(mask, simulationId, viewId, -1, true);
        // Matched or just made, the surface is taken from the manager by its serial, so one the
        // manager does not hold ends the call here.
        auto *surface = dynamic_cast<CCoordinateSurfaceSelectable *>(BySerial(viewId, match->GetSerial()));
        if (!surface)
            return false;
        noted.insert(surface->GetSerial());
        CPlaneIntersector *intersector = surface->GetIntersector();
        intersector->SetPlane(plane.normal, intersector->GetValue());
        intersector->SetPlane(intersector->GetNormal(), plane.value);
        intersector->SetPlaneRange(plane.range);
        // Brings the value into the saved range: with 2 to 8, a value of 9 becomes min(8, 9) = 8
        // and a value of 1 becomes max(2, 1) = 2. Should the range run backwards, its first bound
        // wins.
        const double clamped = std::max(plane.range.first, std::min(plane.range.second, plane.value));
        intersector->SetPlane(intersector->GetNormal(), clamped);
        surface->LoadDisplaySettings(plane.settings, version);
    }
    RemoveUnnoted(simulation, viewId, mask, noted);
    return true;
}

// Pairs entries with existing ISO surfaces by position, counting just the entries that still have
// a subject in this simulation. On false, earlier entries stay applied and nothing is removed.
bool ApplyIsoSurfaces(ISimulation &simulation, const QVector<CViewDisplayRecord::SIsoEntry> &entries, qint64 viewId,
                      double version, const SViewDisplayKinds &kinds)
{
    const QVector<ISelectable *> existing = OfMask(simulation, viewId, kinds.isoSurfaceMask);
    QSet<qint64> noted;
    int next = 0;
    for (const CViewDisplayRecord::SIsoEntry &entry : entries) {
        QVector<qint64> ids;
        for (const QByteArray &identity : entry.subjects) {
            const qint64 id = simulation.FindItemByIdentity(identity);
            if (id != -1)
                ids.append(id);
        }
        if (ids.isEmpty())
            continue;
        // next moves on only for entries that are used. If the second of three entries has no
        // subject left, the first and third take existing[0] and existing[1], and an existing[2]
        // is removed at the end. createISOSurface must be set once the entries outnumber the
        // existing surfaces, since calling an empty std::function throws.
        const qint64 serial = next < existing.size() ? existing[next]->GetSerial() : kinds.createISOSurface();
        ++next;
        auto *iso = dynamic_cast<CISOSurfaceSelectable *>(BySerial(viewId, serial));
        if (!iso)
            return false;
        noted.insert(serial);
        iso->SetSubjectItems(ids);
        iso->LoadDisplaySettings(entry.settings, version);
    }
    RemoveUnnoted(simulation, viewId, kinds.isoSurfaceMask, noted);
    return true;
}
} // namespace

// The save scope spans all four sections, around the ones the writers open for themselves.
// ReadHead depends on this order, as no section carries a tag.
void CViewDisplayRecord::WriteHead(QDataStream &out, const ISimulation &simulation, qint64 viewId,
                                   const SViewDisplayKinds &kinds)
{
    const CStateSaveScope save;
    WriteItems(out, simulation.GetItemList(0), viewId);
    WritePlanes(out, simulation, viewId, kinds.coordinateSurfaceMask);
    WriteIsoSurfaces(out, simulation, viewId, kinds.isoSurfaceMask);
    WriteSettingsList(out, simulation, viewId, kinds.extremePointMask);
}

// The list must hold no null pointers: the count goes out first and each item is then used
// unchecked.
void CViewDisplayRecord::WriteItems(QDataStream &out, const QVector<CItem *> &items, qint64 viewId)
{
    const CStateSaveScope save;
    out << qint64(items.size());
    for (const CItem *item : items) {
        CStateSaveScope::Look();
        out << item->SaveIdentity() << item->SaveDisplayRecord(viewId);
    }
}

void CViewDisplayRecord::WritePlanes(QDataStream &out, const ISimulation &simulation, qint64 viewId, qint64 mask)
{
    const CStateSaveScope save;
    const QVector<ISelectable *> planes = OfMask(simulation, viewId, mask);
    out << qint64(planes.size());
    for (const ISelectable *selectable : planes) {
        const auto *surface = dynamic_cast<const CCoordinateSurfaceSelectable *>(selectable);
        // Without an intersector, a default normal and zeros are written instead of leaving the
        // entry out, because the count is already in the stream.
        const CPlaneIntersector *intersector = surface ? surface->GetIntersector() : nullptr;
        const DVector3D normal = intersector ? intersector->GetNormal() : DVector3D();
        // Each component is rounded to float precision but still written as an eight-byte double,
        // which is what ReadPlanes reads.
        out << double(float(normal.x)) << double(float(normal.y)) << double(float(normal.z));
        out << (intersector ? intersector->GetValue() : 0.0);
        out << (intersector ? intersector->GetPlaneRange().first : 0.0)
            << (intersector ? intersector->GetPlaneRange().second : 0.0);
        out << SettingsOf(selectable);
    }
}

void CViewDisplayRecord::WriteIsoSurfaces(QDataStream &out, const ISimulation &simulation, qint64 viewId, qint64 mask)
{
    const CStateSaveScope save;
    const QVector<ISelectable *> isoSurfaces = OfMask(simulation, viewId, mask);
    out << qint64(isoSurfaces.size());
    for (const ISelectable *selectable : isoSurfaces) {
        // Identities are gathered before anything is written because their count comes first and
        // items no longer found are dropped: three subject ids with one missing write a count of
        // 2.
        QVector<QByteArray> identities;
        if (const auto *iso = dynamic_cast<const CISOSurfaceSelectable *>(selectable)) {
            for (const qint64 id : iso->GetSubjectItems()) {
                if (const CItem *item = simulation.FindItem(id, -1))
                    identities.append(item->SaveIdentity());
            }
        }
        // This count is 32-bit, unlike the 64-bit section counts, and ReadIsoSurfaces reads it
        // with ReadCount to match.
        out << qint32(identities.size());
        for (const QByteArray &identity : identities)
            out << identity;
        out << SettingsOf(selectable);
    }
}

// The order written matters: ApplySettingsList gives the i-th settings to the i-th selectable of
// the mask.
void CViewDisplayRecord::WriteSettingsList(QDataStream &out, const ISimulation &simulation, qint64 viewId, qint64 mask)
{
    const CStateSaveScope save;
    const QVector<ISelectable *> list = OfMask(simulation, viewId, mask);
    out << qint64(list.size());
    for (const ISelectable *selectable : list)
        out << SettingsOf(selectable);
}

// Entries are appended, so the caller passes an empty list; after a false return it holds those
// read before the cut.
bool CViewDisplayRecord::ReadSettingsList(CCheckedStreamReader &in, QVector<QByteArray> &settings)
{
    qint64 count = 0;
    // An entry takes at least the 4 bytes of its length field, so a count of 10 needs 40 bytes
    // left in the stream.
    if (!in.ReadCount64(count, 4))
        return false;
    for (qint64 n = 0; n < count; ++n) {
        QByteArray bytes;
        if (!in.ReadByteArray(bytes))
            return false;
        settings.append(bytes);
    }
    return true;
}

// The chain stops at the first section that fails, leaving head partly filled, so a head from a
// false return must not be applied. count is reused: each ReadItems, ReadPlanes or ReadIsoSurfaces
// call uses the value read just before it.
bool CViewDisplayRecord::ReadHead(CCheckedStreamReader &in, SHead &head)
{
    qint64 count = 0;
    return in.ReadCount64(count, kMinItemBytes) && ReadItems(in, count, head.blocks) &&
           in.ReadCount64(count, kMinPlaneBytes) && ReadPlanes(in, count, head.planes) &&
           in.ReadCount64(count, kMinIsoBytes) && ReadIsoSurfaces(in, count, head.isoSurfaces) &&
           ReadSettingsList(in, head.extremePoints);
}

bool CViewDisplayRecord::ReadItems(CCheckedStreamReader &in, qint64 count,
                                   QVector<QPair<QByteArray, QByteArray>> &items)
{
    for (qint64 n = 0; n < count; ++n) {
        QByteArray identity, display;
        if (!in.ReadByteArray(identity) || !in.ReadByteArray(display))
            return false;
        items.append({identity, display});
    }
    return true;
}

// The field order mirrors WritePlanes. Six doubles and an empty settings array make 6 * 8 + 4 = 52
// bytes, the value of kMinPlaneBytes.
bool CViewDisplayRecord::ReadPlanes(CCheckedStreamReader &in, qint64 count, QVector<SPlane> &planes)
{
    for (qint64 n = 0; n < count; ++n) {
        SPlane plane;
        double x = 0, y = 0, z = 0;
        if (!in.Read(x) || !in.Read(y) || !in.Read(z) || !in.Read(plane.value) || !in.Read(plane.range.first) ||
            !in.Read(plane.range.second) || !in.ReadByteArray(plane.settings))
            return false;
        plane.normal = DVector3D{x, y, z};
        planes.append(plane);
    }
    return true;
}

// The smallest entry has no subjects and empty settings: 4 bytes of count and 4 of length, which
// is kMinIsoBytes.
bool CViewDisplayRecord::ReadIsoSurfaces(CCheckedStreamReader &in, qint64 count, QVector<SIsoEntry> &entries)
{
    for (qint64 n = 0; n < count; ++n) {
        SIsoEntry entry;
        qint64 subjects = 0;
        if (!in.ReadCount(subjects, 4))
            return false;
        for (qint64 s = 0; s < subjects; ++s) {
            QByteArray identity;
            if (!in.ReadByteArray(identity))
                return false;
            entry.subjects.append(identity);
        }
        if (!in.ReadByteArray(entry.settings))
            return false;
        entries.append(entry);
    }
    return true;
}

bool CViewDisplayRecord::ApplyHead(ISimulation &simulation, const SHead &head, qint64 viewId, double version,
                                   const SViewDisplayKinds &kinds, const SHead *now)
{
    // Each object made or read redraws the views; they are drawn once, after.
    const CViewUpdateHold hold;
    // The records compared are saves: one save works out the variables'
    // signatures for every block (they hold the simulation's restart digest).
    const CStateSaveScope save;
    for (int n = 0; n < head.blocks.size(); ++n) {
        CStateSaveScope::Look();
        const auto &block = head.blocks.at(n);
        // A block records only its own display, so one restored before
        // leaves the others' records as they were saved.
        const bool placed = now && n < now->blocks.size() && now->blocks.at(n).first == block.first;
        // Equal records at the same place need neither a lookup of the item nor a new save, which
        // makes this the cheapest way through the loop.
        if (placed && now->blocks.at(n).second == block.second)
            continue;
        CItem *item = simulation.FindItem(simulation.FindItemByIdentity(block.first), -1);
        // A placed block hands its known current record to the restore. Any other is saved here
        // first and restored only if that differs, and a block whose item is not found matches
        // neither branch.
        if (item && placed)
            item->RestoreDisplayRecordOver(block.second, viewId, version, now->blocks.at(n).second);
        else if (item && block.second != item->SaveDisplayRecord(viewId))
            item->RestoreDisplayRecord(block.second, viewId, version);
    }
    // A failure here leaves the blocks already restored and the extreme points untouched; nothing
    // is rolled back.
    if (!ApplyPlanes(simulation, head.planes, viewId, version, kinds.coordinateSurfaceMask) ||
        !ApplyIsoSurfaces(simulation, head.isoSurfaces, viewId, version, kinds))
        return false;
    ApplySettingsList(simulation, head.extremePoints, viewId, kinds.extremePointMask, version, kinds.createExtremePoint,
                      [](CSelectable &selectable) {
                          // Runs after the settings are loaded, and computes the extremes before
                          // the points are updated.
                          if (auto *extreme = dynamic_cast<CExtremePointSelectable *>(&selectable)) {
                              extreme->ComputeSubjectExtremes();
                              extreme->UpdateExtremePoints();
                          }
                      });
    return true;
}

// Pairs settings and selectables by position. A selectable that cannot be found is passed over, so
// unlike the surfaces this step cannot fail the whole apply.
void CViewDisplayRecord::ApplySettingsList(ISimulation &simulation, const QVector<QByteArray> &settings, qint64 viewId,
                                           qint64 mask, double version, const std::function<qint64()> &create,
                                           const std::function<void(CSelectable &)> &loaded)
{
    const CViewUpdateHold hold;
    const QVector<ISelectable *> existing = OfMask(simulation, viewId, mask);
    QSet<qint64> noted;
    for (int i = 0; i < settings.size(); ++i) {
        // existing is a list taken before the loop, so creating does not shift it. With 2 existing
        // and 3 settings, create runs once, for i = 2; with 3 existing and 1 setting, the last two
        // are removed below.
        const qint64 serial = i < existing.size() ? existing[i]->GetSerial() : create();
        auto *selectable = dynamic_cast<CSelectable *>(BySerial(viewId, serial));
        if (!selectable)
            continue;
        noted.insert(serial);
        selectable->LoadDisplaySettings(settings[i], version);
        loaded(*selectable);
    }
    RemoveUnnoted(simulation, viewId, mask, noted);
}
