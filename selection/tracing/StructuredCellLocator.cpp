#include "selection/tracing/StructuredCellLocator.h"

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"
#include "data/solution/ISolution.h"
#include "selection/tracing/StreamlineTraceMutex.h"
#include "selection/tracing/StructuredZoneCache.h"

#include <QMutexLocker>

namespace
{
bool HasCells(const SStructuredTraceState &state)
{
    const StructuredZoneData *d = state.data;
    return d && state.stridesValid && state.cell >= 0 && state.cell < SStreamlinePoint::kNoCell && d->ni > 1 &&
           d->nj > 1 && d->nk > 1;
}
} // namespace

bool StructuredCellTest(SStructuredTraceState &state, const DVector3D &point)
{
    if (!HasCells(state))
        return false;
    const StructuredZoneData *d = state.data;
    if (state.cell != state.builtCell) {
        const qint64 s1 = state.strides[0];
        const qint64 s2 = state.strides[1];
        const qint64 s3 = state.strides[2];
        const qint64 base = state.cell;
        const qint64 nodes[8] = {base,      base + s1,      base + s1 + s2,      base + s2,
                                 base + s3, base + s1 + s3, base + s1 + s2 + s3, base + s2 + s3};
        const qint64 nodeCount = d->ni * d->nj * d->nk;
        for (qint64 node : nodes) {
            if (node < 0 || node >= nodeCount)
                return false;
            if (d->mask && d->Mask(node) != 1.0)
                return false;
        }
        DVector3D corners[8];
        for (int k = 0; k < 8; ++k)
            corners[k] = DVector3D{d->coordinates[0][nodes[k]], d->coordinates[1][nodes[k]],
                                   d->coordinates[2][nodes[k]]};
        state.hexahedron.SetCorners(corners);
        state.builtCell = state.cell;
        state.local[0] = state.local[1] = state.local[2] = 0.0;
    }
    return state.hexahedron.Locate(state.context.tolerance, point, state.weights, state.local[0], state.local[1],
                                   state.local[2]);
}

void StructuredRelocator(SStructuredTraceState &state, const DVector3D &point)
{
    if (!state.degenerate) {
        if (StructuredCellTest(state, point))
            return;
        if (HasCells(state)) {
            const StructuredZoneData *d = state.data;
            qint64 ijk[3] = {state.cell % d->ni, (state.cell / d->ni) % d->nj, state.cell / (d->ni * d->nj)};
            const qint64 limits[3] = {d->ni - 2, d->nj - 2, d->nk - 2};
            bool moved = false;
            bool inside = true;
            for (int axis = 0; axis < 3; ++axis) {
                const qint64 offset = state.local[axis] > 1.0 ? 1 : state.local[axis] < -1.0 ? -1 : 0;
                moved = moved || offset != 0;
                ijk[axis] += offset;
                inside = inside && ijk[axis] >= 0 && ijk[axis] <= limits[axis];
            }
            if (moved && inside) {
                state.cell = ijk[0] + d->ni * (ijk[1] + d->nj * ijk[2]);
                state.builtCell = -1;
                if (StructuredCellTest(state, point))
                    return;
            }
        }
    }
    CItem *found = nullptr;
    if (IsOutsideEveryZone(state.context, point)) {
        state.zone = nullptr;
        state.cell = SStreamlinePoint::kNoCell;
        return;
    }
    CItem *hint = state.zone;
    qint64 cell = state.cell;
    if (state.previousZone && state.previousZone != state.zone) {
        const StructuredZoneData *previous = state.context.zones.value(state.previousZone->GetId());
        if (previous && previous->BoxHolds(point) && !(state.data && state.data->BoxHolds(point, true))) {
            hint = state.previousZone;
            cell = state.previousCell;
        }
    }
    CItem *left = state.zone;
    const qint64 leftCell = state.cell;
    {
        QMutexLocker lock(&StreamlineTraceMutex());
        ++state.zoneSearches;
        if (state.context.simulation)
            found = state.context.simulation->LocatePointInZones(5, point.x, point.y, point.z, hint, cell,
                                                                 state.context.time);
        state.zone = found;
        state.cell = found ? cell : SStreamlinePoint::kNoCell;
    }
    if (found && left && found != left) {
        state.previousZone = left;
        state.previousCell = leftCell;
    }
    if (found && (found->GetId() != state.zoneId || !state.data)) {
        state.data = GetZoneData(state.context, found);
        state.zoneId = found->GetId();
        if (state.data) {
            state.strides[0] = 1;
            state.strides[1] = state.data->ni;
            state.strides[2] = state.data->ni * state.data->nj;
            state.stridesValid = true;
        }
        state.builtCell = -1;
    }
}
