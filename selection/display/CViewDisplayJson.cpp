/*
 * Writes the display of a simulation in one view to JSON and applies such JSON to a view again.
 * Export collects the block settings and the selectables of each kind, found by the masks in
 * SViewDisplayKinds. ApplySelectables restores the blocks first and then coordinate surfaces,
 * streamlines, ISO surfaces and extreme points. Each selectable kind follows one pattern: reuse
 * what the view has, create what is lacking, read the settings, note the serials used, and pass
 * them to RemoveUnnoted so that leftovers go. The position in an array matters, because several
 * kinds are paired with existing objects by order.
 */
#include "selection/display/CViewDisplayJson.h"

#include "core/items/CItem.h"
#include "core/simulation/CStateSaveScope.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "io/stl/StlGeometryEntries.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/display/ViewSelectables.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CExtremePointSelectable.h"
#include "selection/selectables/CISOSurfaceSelectable.h"
#include "selection/selectables/CStreamlineSelectable.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>

#include <algorithm>

namespace
{
using ViewSelectables::BySerial;
using ViewSelectables::OfMask;
using ViewSelectables::RemoveUnnoted;

// The items of any type by their shown name, the first of a name kept:
// one walk of the items for all the names a display file gives.
class CItemNames
{
public:
    explicit CItemNames(const ISimulation &simulation)
    {
        for (const CItem *item : simulation.GetItemList(-1)) {
            const QString name = item->GetName(0);
            // An insert would replace the id stored under the same name, so the check is what
            // keeps the first item.
            if (!m_Ids.contains(name))
                m_Ids.insert(name, item->GetId());
        }
    }

    qint64 Find(const QString &name) const { return m_Ids.value(name, -1); }

private:
    QHash<QString, qint64> m_Ids;
};

// A JSON value that is not a string gives an empty byte array.
QByteArray FromBase64(const QJsonValue &value)
{
    return QByteArray::fromBase64(value.toString().toLatin1());
}

// Restores the display of each listed item that the simulation still has. Unlike the selectables
// below, items that are not listed are left alone, so an absent list changes nothing.
void ApplyBlocks(ISimulation &simulation, const QJsonObject &display, qint64 viewId, double version)
{
    // The key that Export writes is preferred, and "blocks" is read only when that key is absent.
    const QJsonArray blocks =
        display.contains("meshBlocks") ? display.value("meshBlocks").toArray() : display.value("blocks").toArray();
    const CItemNames names(simulation);
    // One save works out the signatures the blocks' records compare.
    const CStateSaveScope save;
    for (const QJsonValue &value : blocks) {
        const QJsonObject element = value.toObject();
        qint64 id =
            element.contains("blockName") ? names.Find(element.value("blockName").toString()) : -1;
        // The identity is tried when the element has no name and also when its name finds no item.
        if (id == -1 && element.contains("identification"))
            id = simulation.FindItemByIdentity(FromBase64(element.value("identification")));
        CItem *item = simulation.FindItem(id, -1);
        if (!item)
            continue;
        const QJsonValue disp = element.value("disp");
        // Settings come either as a JSON object or as a base64 record. Any other type, including a
        // missing "disp", leaves the item's display as it is.
        if (disp.isObject()) {
            item->RestoreDisplayJson(disp.toObject(), viewId, version);
        } else if (disp.isString()) {
            const QByteArray record = FromBase64(disp);
            // A record equal to the present state is not applied again.
            if (record != item->SaveDisplayRecord(viewId))
                item->RestoreDisplayRecord(record, viewId, version);
        }
    }
}

// Sets normal, range and value in that order. Without a "planeNormal" the range and value in the
// element are not read either.
void SetPlaneFromElement(CPlaneIntersector &intersector, const QJsonObject &element)
{
    if (!element.contains("planeNormal"))
        return;
    const QJsonArray normal = element.value("planeNormal").toArray();
    // The current value is passed along because SetPlane takes normal and value together. A
    // component missing from the array reads as 0.
    intersector.SetPlane(DVector3D{normal[0].toDouble(), normal[1].toDouble(), normal[2].toDouble()},
                         intersector.GetValue());
    if (element.contains("planeRange")) {
        const QJsonArray range = element.value("planeRange").toArray();
        // A range with fewer than two numbers is taken as 0 to 0, which moves the value to 0 in
        // the clamp below.
        const std::pair<double, double> stored =
            range.size() < 2 ? std::make_pair(0.0, 0.0) : std::make_pair(range[0].toDouble(), range[1].toDouble());
        intersector.SetPlaneRange(stored);
        // The present value is brought into the new range: with a range of 0 to 10, a value of 14
        // becomes 10.
        intersector.SetPlane(intersector.GetNormal(),
                             std::max(stored.first, std::min(stored.second, intersector.GetValue())));
    }
    // A value given in the element is passed on after the clamp and without one, so it has the
    // last word.
    if (element.contains("planeValue"))
        intersector.SetPlane(intersector.GetNormal(), element.value("planeValue").toDouble());
}

// Surfaces are matched by their persistent id and not only by position. An element that cannot be
// read is skipped without noting a surface, so the surface it stood for is treated as a leftover.
// A false result leaves before the removal step, with the earlier elements already applied.
bool ApplyCoordinateSurfaces(ISimulation &simulation, const QJsonArray &elements, qint64 viewId, double version,
                             const SViewDisplayKinds &kinds)
{
    const QVector<ISelectable *> existing = OfMask(simulation, viewId, kinds.coordinateSurfaceMask);
    // Shared by all the elements, so FindByPersistentId can see the ids that earlier ones have
    // used.
    QSet<QString> usedIds;
    QSet<qint64> noted;
    for (int i = 0; i < elements.size(); ++i) {
        const QJsonObject element = elements[i].toObject();
        const QJsonObject selectable = element.value("selectable").toObject();
        ISelectable *match = nullptr;
        if (!CCoordinateSurfaceSelectable::HasReadablePlaneNormal(element) ||
            !CCoordinateSurfaceSelectable::HasReadablePlaneNormal(selectable) ||
            !CCoordinateSurfaceSelectable::FindByPersistentId(existing, i, selectable, usedIds, match))
            continue;
        // No match is not an error: the element describes a surface the view does not have yet.
        if (!match)
            match = new CCoordinateSurfaceSelectable(kinds.coordinateSurfaceMask, simulation.GetSimulationId(), viewId,
                                                     -1, true);
        // New and matched surfaces alike are looked up again by serial, so one that the view does
        // not know ends the load here.
        auto *surface = dynamic_cast<CCoordinateSurfaceSelectable *>(BySerial(viewId, match->GetSerial()));
        if (!surface)
            return false;
        noted.insert(surface->GetSerial());
        // The element's own plane is set before the selectable is read, so whatever ReadJson sets
        // comes on top of it.
        SetPlaneFromElement(*surface->GetIntersector(), element);
        const bool read = surface->ReadJson(selectable, version);
        // The callback is optional and is told whether reading worked. A failed read does not stop
        // the loop, and the surface stays noted.
        if (kinds.surfaceRead)
            kinds.surfaceRead(*surface, read);
    }
    RemoveUnnoted(simulation, viewId, kinds.coordinateSurfaceMask, noted);
    return true;
}

// Pairs elements and streamlines by position. With two streamlines in the view, three elements
// reuse both and create one, while a single element leaves the second unnoted for removal.
bool ApplyStreamlines(ISimulation &simulation, const QJsonArray &elements, qint64 viewId, double version,
                      const SViewDisplayKinds &kinds)
{
    const QVector<ISelectable *> existing = OfMask(simulation, viewId, kinds.streamlineMask);
    QSet<qint64> noted;
    for (int i = 0; i < elements.size(); ++i) {
        // createStreamline is called without a check, so it must be set whenever there can be more
        // elements than streamlines.
        const qint64 serial = i < existing.size() ? existing[i]->GetSerial() : kinds.createStreamline();
        auto *streamline = dynamic_cast<CStreamlineSelectable *>(BySerial(viewId, serial));
        if (!streamline)
            return false;
        noted.insert(serial);
        // An element is either a JSON object, as Export writes it, or a base64 string of display
        // settings.
        if (elements[i].isObject())
            streamline->ReadJson(elements[i].toObject(), version);
        else
            streamline->LoadDisplaySettings(FromBase64(elements[i]), version);
    }
    RemoveUnnoted(simulation, viewId, kinds.streamlineMask, noted);
    return true;
}

// Restores ISO surfaces along with the items they are made from. Items are given by name or,
// without "itemNames", by identity; those not found are dropped, and an element left with no items
// is skipped.
bool ApplyIsoSurfaces(ISimulation &simulation, const QJsonArray &elements, qint64 viewId, double version,
                      const SViewDisplayKinds &kinds)
{
    const QVector<ISelectable *> existing = OfMask(simulation, viewId, kinds.isoSurfaceMask);
    QSet<qint64> noted;
    int next = 0;
    const CItemNames names(simulation);
    for (const QJsonValue &value : elements) {
        const QJsonObject element = value.toObject();
        QVector<qint64> ids;
        if (element.contains("itemNames")) {
            for (const QJsonValue &name : element.value("itemNames").toArray()) {
                const qint64 id = names.Find(name.toString());
                if (id != -1)
                    ids.append(id);
            }
        } else {
            for (const QJsonValue &identity : element.value("itemIdentifications").toArray()) {
                const qint64 id = simulation.FindItemByIdentity(FromBase64(identity));
                if (id != -1)
                    ids.append(id);
            }
        }
        if (ids.isEmpty())
            continue;
        const qint64 serial = next < existing.size() ? existing[next]->GetSerial() : kinds.createISOSurface();
        // Counts only the elements that take a surface. If the first element finds no items, the
        // second still gets the first existing surface, which the plain array index would not
        // give.
        ++next;
        auto *iso = dynamic_cast<CISOSurfaceSelectable *>(BySerial(viewId, serial));
        if (!iso)
            return false;
        noted.insert(serial);
        // The subject items are set before the settings of their drawables are read.
        iso->SetSubjectItems(ids);
        iso->ReadDrawablesJson(element.value("drawables").toArray(), version);
    }
    RemoveUnnoted(simulation, viewId, kinds.isoSurfaceMask, noted);
    return true;
}

// Unlike the other kinds, this one cannot fail the load: a serial that does not lead to an extreme
// point is passed over and not noted.
void ApplyExtremePoints(ISimulation &simulation, const QJsonArray &elements, qint64 viewId, double version,
                        const SViewDisplayKinds &kinds)
{
    const QVector<ISelectable *> existing = OfMask(simulation, viewId, kinds.extremePointMask);
    QSet<qint64> noted;
    for (int i = 0; i < elements.size(); ++i) {
        const qint64 serial = i < existing.size() ? existing[i]->GetSerial() : kinds.createExtremePoint();
        auto *extreme = dynamic_cast<CExtremePointSelectable *>(BySerial(viewId, serial));
        if (!extreme)
            continue;
        noted.insert(serial);
        extreme->ReadJson(elements[i].toObject(), version);
        // The extremes are computed after the settings are read, and the points are updated from
        // them last.
        extreme->ComputeSubjectExtremes();
        extreme->UpdateExtremePoints();
    }
    RemoveUnnoted(simulation, viewId, kinds.extremePointMask, noted);
}
} // namespace

// Builds the object that ApplySelectables reads, so the keys here and there must stay the same.
// Streamlines, ISO surfaces and extreme points are written in the order OfMask gives, which is
// also the order used to pair them on reading.
QJsonObject CViewDisplayJson::Export(const ISimulation &simulation, qint64 viewId, const SViewDisplayKinds &kinds)
{
    QJsonArray blocks;
    for (const qint64 type : kinds.displayItemTypes) {
        for (const CItem *block : simulation.GetItemList(type))
            blocks.append(QJsonObject{{"blockName", block->GetName(0)}, {"disp", block->SaveDisplayJson(viewId)}});
    }
    QJsonArray planes;
    for (const ISelectable *selectable : OfMask(simulation, viewId, kinds.coordinateSurfaceMask)) {
        if (const auto *surface = dynamic_cast<const CCoordinateSurfaceSelectable *>(selectable))
            planes.append(QJsonObject{{"selectable", surface->WriteJson()}});
    }
    QJsonArray streamlines;
    for (const ISelectable *selectable : OfMask(simulation, viewId, kinds.streamlineMask)) {
        if (const auto *streamline = dynamic_cast<const CStreamlineSelectable *>(selectable))
            streamlines.append(streamline->WriteJson());
    }
    QJsonArray isoSurfaces;
    for (const ISelectable *selectable : OfMask(simulation, viewId, kinds.isoSurfaceMask)) {
        QJsonArray names;
        if (const auto *iso = dynamic_cast<const CISOSurfaceSelectable *>(selectable)) {
            for (const qint64 id : iso->GetSubjectItems()) {
                // A subject item that no longer exists is left out, so the list of names can be
                // shorter than the list of subjects, or empty.
                if (const CItem *item = simulation.FindItem(id, -1))
                    names.append(item->GetName(0));
            }
        }
        isoSurfaces.append(QJsonObject{{"itemNames", names}, {"drawables", selectable->WriteDrawablesJson()}});
    }
    QJsonArray extremes;
    for (const ISelectable *selectable : OfMask(simulation, viewId, kinds.extremePointMask)) {
        if (const auto *extreme = dynamic_cast<const CExtremePointSelectable *>(selectable))
            extremes.append(extreme->WriteJson());
    }
    return QJsonObject{{"meshBlocks", blocks},
                       {"coordinateSurfaces", planes},
                       {"streamlines", streamlines},
                       {"isoSurfaces", isoSurfaces},
                       {"extremePoints", extremes},
                       {"geometries", SaveStlGeometryItems(&simulation, kinds.geometryItemType, viewId)}};
}

// Returns false as soon as a coordinate surface, streamline or ISO surface cannot be obtained.
// Nothing is rolled back then: the blocks and the kinds before it stay applied, and the kinds
// after it are not touched.
bool CViewDisplayJson::ApplySelectables(ISimulation &simulation, const QJsonObject &display, qint64 viewId,
                                        double version, const SViewDisplayKinds &kinds)
{
    // Each object made or read redraws the views; they are drawn once, after.
    const CViewUpdateHold hold;
    ApplyBlocks(simulation, display, viewId, version);
    // A missing key reads as an empty array. For a selectable kind that means no serial is noted,
    // so all the existing objects of the kind are leftovers.
    if (!ApplyCoordinateSurfaces(simulation, display.value("coordinateSurfaces").toArray(), viewId, version, kinds) ||
        !ApplyStreamlines(simulation, display.value("streamlines").toArray(), viewId, version, kinds) ||
        !ApplyIsoSurfaces(simulation, display.value("isoSurfaces").toArray(), viewId, version, kinds))
        return false;
    ApplyExtremePoints(simulation, display.value("extremePoints").toArray(), viewId, version, kinds);
    return true;
}
