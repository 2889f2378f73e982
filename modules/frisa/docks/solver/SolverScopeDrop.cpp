/*
 * Turns a drag record from the item panel into lists the solver dock can add. SortSolverScopeDrop
 * first checks target, record and simulation, then sorts the rows by mask: whole items pass by id,
 * while surfaces, boundary conditions and envelopes are looked up as selectables to get their
 * index range. Nothing is changed in the solver; the result is handed back by value.
 */
#include "modules/frisa/docks/solver/SolverScopeDrop.h"

#include "gui/docks/SSelectableDragRecord.h"
#include "modules/frisa/selection/CFrisaEnvelopeSelectable.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSurfaceSelectable.h"

namespace
{
// The record's marker must have this value for the drop to be accepted.
constexpr qint64 kItemPanelRows = -1;
// The masks are compared for equality, not tested as bits, so a row with a combined mask matches
// none of them.
constexpr qint64 kSurfaceMask = 1;
constexpr qint64 kEnvelopeMask = 8;
constexpr qint64 kBCMask = 16;
constexpr qint64 kZoneMask = 128;
constexpr qint64 kBodyMask = 256;
constexpr qint64 kFormationMask = 512;
constexpr qint64 kIntegratorMask = 2048;

// The range of a surface or boundary face: its start and end with the
// constant direction set to the constant index.
bool SurfaceRange(const CSurfaceSelectable &surface, IVector3D &start, IVector3D &end)
{
    // Directions 0 to 2 name the axis on which the face is flat. For direction 2 and constant
    // index 5 the third component of both start and end becomes 5. On failure the outputs are
    // untouched.
    const qint32 direction = surface.GetConstDirection();
    if (direction < 0 || direction > 2)
        return false;
    start = surface.GetRangeStart();
    end = surface.GetRangeEnd();
    const qint64 index = surface.GetConstIndices().At(direction);
    start.At(direction) = index;
    end.At(direction) = index;
    return true;
}

// The mask decides which class is expected, and a selectable of another class gives false rather
// than a wrong range.
bool Range(const ISelectable *selectable, qint64 mask, IVector3D &start, IVector3D &end)
{
    if (mask == kEnvelopeMask) {
        const auto *envelope = dynamic_cast<const CFrisaEnvelopeSelectable *>(selectable);
        if (!envelope)
            return false;
        start = envelope->GetEnvelopeStart();
        end = envelope->GetEnvelopeEnd();
        return true;
    }
    const auto *surface = dynamic_cast<const CSurfaceSelectable *>(selectable);
    return surface && SurfaceRange(*surface, start, end);
}
} // namespace

SSolverScopeDrop SortSolverScopeDrop(qint64 tableId, const QMimeData *data, qint64 simulationId)
{
    SSolverScopeDrop drop;
    if (tableId != kOutputScopeTableId && tableId != kLogParameterTableId)
        return drop;
    SSelectableDragRecord record;
    if (!data || !SSelectableDragRecord::Read(data, record) || record.marker != kItemPanelRows ||
        record.simulationId != simulationId || record.itemIds.isEmpty())
        return drop;
    // Set before the loop, so a drop whose rows are all skipped still counts as accepted.
    drop.handOn = true;
    for (int n = 0; n < record.itemIds.size(); ++n) {
        const qint64 id = record.itemIds.at(n);
        // The masks and serials are read at the position of the id, so the record's lists must run
        // parallel.
        const qint64 mask = record.masks.at(n);
        const bool whole = mask == kZoneMask || mask == kBodyMask || mask == kFormationMask;
        if (tableId == kLogParameterTableId) {
            if (whole || mask == kIntegratorMask)
                drop.logScopes.append(id);
            // Log rows end here, because the log needs ids alone and no ranges.
            continue;
        }
        if (whole) {
            drop.items.append(id);
            continue;
        }
        if (mask != kSurfaceMask && mask != kBCMask && mask != kEnvelopeMask)
            continue;
        const ISelectable *selectable =
            CSelectableManager::Instance()->FindSelectable(record.viewId, record.simulationId, record.serials.at(n));
        IVector3D start;
        IVector3D end;
        if (!selectable || !Range(selectable, mask, start, end))
            continue;
        // The three lists grow together, after the range is known, so position n describes one
        // range in all of them.
        drop.rangedItems.append(id);
        drop.starts.append(start);
        drop.ends.append(end);
    }
    return drop;
}
