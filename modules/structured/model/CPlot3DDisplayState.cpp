#include "modules/structured/model/CPlot3DDisplayState.h"

#include "core/items/CItem.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "io/stl/StlGeometryEntries.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "modules/structured/model/Plot3DViewSelectables.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CExtremePointSelectable.h"
#include "selection/selectables/CISOSurfaceSelectable.h"

#include <QDataStream>
#include <QSet>

#include <algorithm>
#include <optional>

namespace
{
using Plot3DViewSelectables::BySerial;
using Plot3DViewSelectables::OfMask;
using Plot3DViewSelectables::RemoveUnnoted;

struct SPlane
{
    DVector3D normal;
    double value = 0.0;
    std::pair<double, double> range;
    QByteArray settings;
};

struct SIsoEntry
{
    QVector<QByteArray> subjects;
    QByteArray settings;
};

struct SRecord
{
    QVector<QPair<QByteArray, QByteArray>> blocks;
    QVector<SPlane> planes;
    QVector<SIsoEntry> isoSurfaces;
    QVector<QByteArray> extremePoints;
    std::optional<QVector<QByteArray>> streamlines;
    std::optional<QByteArray> geometry;
};

QByteArray SettingsOf(const ISelectable *selectable)
{
    const auto *own = dynamic_cast<const CSelectable *>(selectable);
    return own ? own->SaveDisplaySettings() : QByteArray();
}

bool ReadByteArrays(CCheckedStreamReader &in, QVector<QByteArray> &arrays)
{
    qint64 count = 0;
    if (!in.ReadCount64(count, 4))
        return false;
    for (qint64 n = 0; n < count; ++n) {
        QByteArray bytes;
        if (!in.ReadByteArray(bytes))
            return false;
        arrays.append(bytes);
    }
    return true;
}

bool Parse(const QByteArray &bytes, SRecord &record)
{
    CByteArrayReadStream streamReader(bytes);
    QDataStream &stream = streamReader.Stream();
    CCheckedStreamReader in(stream);
    qint64 count = 0;
    if (!in.ReadCount64(count, 8))
        return false;
    for (qint64 n = 0; n < count; ++n) {
        QByteArray identity, display;
        if (!in.ReadByteArray(identity) || !in.ReadByteArray(display))
            return false;
        record.blocks.append({identity, display});
    }
    if (!in.ReadCount64(count, 52))
        return false;
    for (qint64 n = 0; n < count; ++n) {
        SPlane plane;
        double x = 0, y = 0, z = 0;
        if (!in.Read(x) || !in.Read(y) || !in.Read(z) || !in.Read(plane.value) || !in.Read(plane.range.first) ||
            !in.Read(plane.range.second) || !in.ReadByteArray(plane.settings))
            return false;
        plane.normal = DVector3D{x, y, z};
        record.planes.append(plane);
    }
    if (!in.ReadCount64(count, 8))
        return false;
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
        record.isoSurfaces.append(entry);
    }
    if (!ReadByteArrays(in, record.extremePoints))
        return false;
    if (in.BytesLeft() > 0) {
        record.streamlines.emplace();
        if (!ReadByteArrays(in, *record.streamlines))
            return false;
    }
    if (in.BytesLeft() > 0) {
        record.geometry.emplace();
        if (!in.ReadByteArray(*record.geometry))
            return false;
    }
    return in.IsOk();
}

bool ApplyPlanes(CPlot3DSimulation &simulation, const QVector<SPlane> &planes, qint64 viewId, double version)
{
    const qint64 simulationId = simulation.GetSimulationId();
    const QVector<ISelectable *> existing = OfMask(simulation, viewId, CPlot3DDisplayState::kCoordinateSurfaceMask);
    QSet<QString> usedIds;
    QSet<qint64> noted;
    for (int i = 0; i < planes.size(); ++i) {
        const SPlane &plane = planes[i];
        ISelectable *match = nullptr;
        if (!CCoordinateSurfaceSelectable::FindBySavedDisplay(existing, i, plane.settings, usedIds, match))
            continue;
        if (!match)
            match = new CCoordinateSurfaceSelectable(CPlot3DDisplayState::kCoordinateSurfaceMask, simulationId,
                                                     viewId, -1, true);
        auto *surface = dynamic_cast<CCoordinateSurfaceSelectable *>(BySerial(viewId, match->GetSerial()));
        if (!surface)
            return false;
        noted.insert(surface->GetSerial());
        CPlaneIntersector *intersector = surface->GetIntersector();
        intersector->SetPlane(plane.normal, intersector->GetValue());
        intersector->SetPlane(intersector->GetNormal(), plane.value);
        intersector->SetPlaneRange(plane.range);
        const double clamped = std::max(plane.range.first, std::min(plane.range.second, plane.value));
        intersector->SetPlane(intersector->GetNormal(), clamped);
        surface->LoadDisplaySettings(plane.settings, version);
    }
    RemoveUnnoted(simulation, viewId, CPlot3DDisplayState::kCoordinateSurfaceMask, noted);
    return true;
}

bool ApplyIsoSurfaces(CPlot3DSimulation &simulation, const QVector<SIsoEntry> &entries, qint64 viewId,
                      double version)
{
    const QVector<ISelectable *> existing = OfMask(simulation, viewId, CPlot3DDisplayState::kISOSurfaceMask);
    QSet<qint64> noted;
    int next = 0;
    for (const SIsoEntry &entry : entries) {
        QVector<qint64> ids;
        for (const QByteArray &identity : entry.subjects) {
            const qint64 id = simulation.FindItemByIdentity(identity);
            if (id != -1)
                ids.append(id);
        }
        if (ids.isEmpty())
            continue;
        const qint64 serial = next < existing.size() ? existing[next]->GetSerial()
                                                     : simulation.CreateISOSurface(viewId, false);
        ++next;
        auto *iso = dynamic_cast<CISOSurfaceSelectable *>(BySerial(viewId, serial));
        if (!iso)
            return false;
        noted.insert(serial);
        iso->SetSubjectItems(ids);
        iso->LoadDisplaySettings(entry.settings, version);
    }
    RemoveUnnoted(simulation, viewId, CPlot3DDisplayState::kISOSurfaceMask, noted);
    return true;
}

// The i-th existing selectable of the mask, else a new one from create; the
// settings applied to each that is found.
template <typename Create, typename Loaded>
void ApplyList(CPlot3DSimulation &simulation, const QVector<QByteArray> &settings, qint64 viewId, qint64 mask,
               double version, Create create, Loaded loaded)
{
    const QVector<ISelectable *> existing = OfMask(simulation, viewId, mask);
    QSet<qint64> noted;
    for (int i = 0; i < settings.size(); ++i) {
        const qint64 serial = i < existing.size() ? existing[i]->GetSerial() : create();
        auto *selectable = dynamic_cast<CSelectable *>(BySerial(viewId, serial));
        if (!selectable)
            continue;
        noted.insert(serial);
        selectable->LoadDisplaySettings(settings[i], version);
        loaded(selectable);
    }
    RemoveUnnoted(simulation, viewId, mask, noted);
}
} // namespace

QByteArray CPlot3DDisplayState::Save(const CPlot3DSimulation &simulation, qint64 viewId)
{
    if (viewId == -1)
        return simulation.GetSavedDisplay();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    const QVector<CItem *> blocks = simulation.GetItemList(0);
    out << qint64(blocks.size());
    for (const CItem *block : blocks)
        out << block->SaveIdentity() << block->SaveDisplayRecord(viewId);

    const QVector<ISelectable *> planes = OfMask(simulation, viewId, kCoordinateSurfaceMask);
    out << qint64(planes.size());
    for (const ISelectable *selectable : planes) {
        const auto *surface = dynamic_cast<const CCoordinateSurfaceSelectable *>(selectable);
        const CPlaneIntersector *intersector = surface ? surface->GetIntersector() : nullptr;
        const DVector3D normal = intersector ? intersector->GetNormal() : DVector3D();
        out << double(float(normal.x)) << double(float(normal.y)) << double(float(normal.z));
        out << (intersector ? intersector->GetValue() : 0.0);
        out << (intersector ? intersector->GetPlaneRange().first : 0.0)
            << (intersector ? intersector->GetPlaneRange().second : 0.0);
        out << SettingsOf(selectable);
    }

    const QVector<ISelectable *> isoSurfaces = OfMask(simulation, viewId, kISOSurfaceMask);
    out << qint64(isoSurfaces.size());
    for (const ISelectable *selectable : isoSurfaces) {
        QVector<QByteArray> identities;
        if (const auto *iso = dynamic_cast<const CISOSurfaceSelectable *>(selectable)) {
            for (const qint64 id : iso->GetSubjectItems()) {
                if (const CItem *item = simulation.FindItem(id, -1))
                    identities.append(item->SaveIdentity());
            }
        }
        out << qint32(identities.size());
        for (const QByteArray &identity : identities)
            out << identity;
        out << SettingsOf(selectable);
    }

    for (const qint64 mask : {kExtremePointMask, kStreamlineMask}) {
        const QVector<ISelectable *> list = OfMask(simulation, viewId, mask);
        out << qint64(list.size());
        for (const ISelectable *selectable : list)
            out << SettingsOf(selectable);
    }
    out << SaveStlGeometryBytes(&simulation, kGeometryItemType, viewId);
    return bytes;
}

bool CPlot3DDisplayState::Apply(CPlot3DSimulation &simulation, const QByteArray &bytes, qint64 viewId,
                                double version, bool deleteUnmatchedGeometry)
{
    if (bytes.isEmpty())
        return true;
    SRecord record;
    if (!Parse(bytes, record))
        return false;
    for (const auto &block : record.blocks) {
        CItem *item = simulation.FindItem(simulation.FindItemByIdentity(block.first), -1);
        if (item && block.second != item->SaveDisplayRecord(viewId))
            item->RestoreDisplayRecord(block.second, viewId, version);
    }
    if (!ApplyPlanes(simulation, record.planes, viewId, version) ||
        !ApplyIsoSurfaces(simulation, record.isoSurfaces, viewId, version))
        return false;
    ApplyList(
        simulation, record.extremePoints, viewId, kExtremePointMask, version,
        [&] { return simulation.CreateExtremePoint(viewId, false); },
        [](CSelectable *selectable) {
            if (auto *extreme = dynamic_cast<CExtremePointSelectable *>(selectable)) {
                extreme->ComputeSubjectExtremes();
                extreme->UpdateExtremePoints();
            }
        });
    if (record.streamlines)
        ApplyList(
            simulation, *record.streamlines, viewId, kStreamlineMask, version,
            [&] { return simulation.CreateStreamline(viewId, false); }, [](CSelectable *) {});
    if (record.geometry)
        simulation.RestoreStlGeometry(kGeometryItemType, *record.geometry, viewId, version,
                                      deleteUnmatchedGeometry ? 1 : 0);
    return true;
}
