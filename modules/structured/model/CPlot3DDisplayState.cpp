/*
 * Saves and restores a view's display as bytes in a fixed order: head, streamline settings,
 * geometry. Save and Parse must agree on that order, so a change to one needs the same change in
 * the other. Apply parses the whole record before it touches the simulation, so unreadable bytes
 * change nothing.
 */
#include "modules/structured/model/CPlot3DDisplayState.h"

#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "io/stl/StlGeometryEntries.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/display/CViewDisplayRecord.h"

#include <QDataStream>

#include <optional>

namespace
{
// An unset optional means the record ended before that part, which differs from a part that is
// present but empty: Apply leaves the streamlines or geometry alone when the part is absent.
struct SRecord
{
    CViewDisplayRecord::SHead head;
    std::optional<QVector<QByteArray>> streamlines;
    std::optional<QByteArray> geometry;
};

bool Parse(const QByteArray &bytes, SRecord &record)
{
    CByteArrayReadStream streamReader(bytes);
    QDataStream &stream = streamReader.Stream();
    CCheckedStreamReader in(stream);
    if (!CViewDisplayRecord::ReadHead(in, record.head))
        return false;
    // Ending exactly here is accepted, but a part that has begun must be complete.
    if (in.BytesLeft() > 0) {
        record.streamlines.emplace();
        if (!CViewDisplayRecord::ReadSettingsList(in, *record.streamlines))
            return false;
    }
    if (in.BytesLeft() > 0) {
        record.geometry.emplace();
        if (!in.ReadByteArray(*record.geometry))
            return false;
    }
    return in.IsOk();
}
} // namespace

SViewDisplayKinds CPlot3DDisplayState::Masks()
{
    return ViewDisplayMasks(kCoordinateSurfaceMask, kISOSurfaceMask, kExtremePointMask, kStreamlineMask,
                            kGeometryItemType);
}

SViewDisplayKinds CPlot3DDisplayState::Kinds(CPlot3DSimulation &simulation, qint64 viewId)
{
    return WithViewCreators(Masks(), simulation, viewId);
}

QByteArray CPlot3DDisplayState::Save(const CPlot3DSimulation &simulation, qint64 viewId)
{
    // No view is encoded for -1; the display bytes the simulation already holds are returned.
    if (viewId == -1)
        return simulation.GetSavedDisplay();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    CViewDisplayRecord::WriteHead(out, simulation, viewId, Masks());
    CViewDisplayRecord::WriteSettingsList(out, simulation, viewId, kStreamlineMask);
    out << SaveStlGeometryBytes(&simulation, kGeometryItemType, viewId);
    return bytes;
}

bool CPlot3DDisplayState::Apply(CPlot3DSimulation &simulation, const QByteArray &bytes, qint64 viewId,
                                double version, bool deleteUnmatchedGeometry, const QByteArray &now)
{
    if (bytes.isEmpty())
        return true;
    SRecord record;
    if (!Parse(bytes, record))
        return false;
    SRecord current;
    // An empty or unreadable current state is no error; ApplyHead then gets a null pointer instead
    // of a head to compare with.
    const bool known = !now.isEmpty() && Parse(now, current);
    const SViewDisplayKinds kinds = Kinds(simulation, viewId);
    if (!CViewDisplayRecord::ApplyHead(simulation, record.head, viewId, version, kinds,
                                       known ? &current.head : nullptr))
        return false;
    if (record.streamlines)
        CViewDisplayRecord::ApplySettingsList(simulation, *record.streamlines, viewId, kStreamlineMask, version,
                                              kinds.createStreamline, [](CSelectable &) {});
    if (record.geometry)
        simulation.RestoreStlGeometry(kGeometryItemType, *record.geometry, viewId, version,
                                      deleteUnmatchedGeometry ? 1 : 0);
    return true;
}
