/*
 * Turns one view's display into a byte record and back: a head, then the geometry as one byte
 * array. The order written by Save is the order Parse expects, and both sides take their masks and
 * kinds from the Kelvo display state, so a change to one side needs the same change to the other.
 */
#include "modules/tarno/model/CTarnoDisplayState.h"

#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "io/stl/StlGeometryEntries.h"
#include "modules/kelvo/shared/model/CKelvoDisplayState.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "selection/display/CViewDisplayRecord.h"

#include <QDataStream>

#include <optional>

namespace
{
struct SRecord {
    CViewDisplayRecord::SHead head;
    // Unset when the record ends after the head; an array of length zero still counts as present
    // and is restored.
    std::optional<QByteArray> geometry;
};

bool Parse(const QByteArray &bytes, SRecord &record)
{
    CByteArrayReadStream streamReader(bytes);
    CCheckedStreamReader in(streamReader.Stream());
    if (!CViewDisplayRecord::ReadHead(in, record.head))
        return false;
    // Ending exactly here is valid, but further bytes must start with a readable array.
    if (in.BytesLeft() == 0)
        return true;
    QByteArray geometry;
    if (!in.ReadByteArray(geometry))
        return false;
    record.geometry = geometry;
    return true;
}
} // namespace

QByteArray CTarnoDisplayState::Save(const CTarnoSimulation &simulation, qint64 viewId)
{
    if (viewId == -1)
        return simulation.GetSavedDisplay();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    CViewDisplayRecord::WriteHead(out, simulation, viewId, CKelvoDisplayState::Masks());
    out << SaveStlGeometryBytes(&simulation, CKelvoDisplayState::kGeometryItemType, viewId);
    return bytes;
}

bool CTarnoDisplayState::Apply(CTarnoSimulation &simulation, const QByteArray &bytes, qint64 viewId, double version)
{
    // No stored state counts as success and leaves the view as it is.
    if (bytes.isEmpty())
        return true;
    SRecord record;
    if (!Parse(bytes, record))
        return false;
    // When the head cannot be applied, the geometry is not restored either.
    if (!CViewDisplayRecord::ApplyHead(simulation, record.head, viewId, version,
                                       CKelvoDisplayState::Kinds(simulation, viewId)))
        return false;
    if (record.geometry)
        simulation.RestoreStlGeometry(CKelvoDisplayState::kGeometryItemType, *record.geometry, viewId, version, 0);
    return true;
}
