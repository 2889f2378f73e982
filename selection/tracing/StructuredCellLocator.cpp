#include "selection/tracing/StructuredCellLocator.h"

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"
#include "data/solution/ISolution.h"
#include "selection/tracing/StreamlineTraceMutex.h"
#include "selection/tracing/StructuredZoneCache.h"

#include <QMutexLocker>

#include <cmath>

namespace
{
// Cells a walk moves through at most before it gives up.
constexpr int kWalkMoves = 8;
// How far, in tolerance distances, a walk's point must lie from every face
// of its cell.
constexpr double kClearance = 4.0;
// The least local distance from a face (Newton's convergence is finer).
constexpr double kLocalClearance = 1e-6;

bool HasCells(const SStructuredTraceState &state)
{
    const StructuredZoneData *d = state.data;
    return d && state.stridesValid && state.cell >= 0 && state.cell < SStreamlinePoint::kNoCell && d->ni > 1 &&
           d->nj > 1 && d->nk > 1;
}

// The hexahedron of the cell whose lowest node is base; false past the
// nodes or, with a mask, at a corner whose value is not exactly 1.
bool BuildCell(const StructuredZoneData &d, const qint64 strides[3], qint64 base, CHexahedralCell &hexahedron)
{
    const qint64 s1 = strides[0];
    const qint64 s2 = strides[1];
    const qint64 s3 = strides[2];
    const qint64 nodes[8] = {base,      base + s1,      base + s1 + s2,      base + s2,
                             base + s3, base + s1 + s3, base + s1 + s2 + s3, base + s2 + s3};
    const qint64 nodeCount = d.ni * d.nj * d.nk;
    for (qint64 node : nodes) {
        if (node < 0 || node >= nodeCount)
            return false;
        if (d.mask && d.Mask(node) != 1.0)
            return false;
    }
    DVector3D corners[8];
    for (int k = 0; k < 8; ++k)
        corners[k] = DVector3D{d.coordinates[0][nodes[k]], d.coordinates[1][nodes[k]], d.coordinates[2][nodes[k]]};
    hexahedron.SetCorners(corners);
    return true;
}

// The (i, j, k) of cell n of the zone.
void CellIndices(const StructuredZoneData &d, qint64 n, qint64 ijk[3])
{
    ijk[0] = n % d.ni;
    ijk[1] = (n / d.ni) % d.nj;
    ijk[2] = n / (d.ni * d.nj);
}

// Moves (i, j, k) one cell along each axis whose local coordinate lies
// beyond +-1, towards it; whether it moved.
bool StepTowards(const double local[3], qint64 ijk[3])
{
    bool moved = false;
    for (int axis = 0; axis < 3; ++axis) {
        const qint64 offset = local[axis] > 1.0 ? 1 : local[axis] < -1.0 ? -1 : 0;
        moved = moved || offset != 0;
        ijk[axis] += offset;
    }
    return moved;
}

// Whether the point at local (u, v, w) of the cell lies farther than the
// distance from each of its faces, the distance to a face u = +-1 taken as
// (1 - |u|) / |grad u| with grad u from the inverse Jacobian there.
bool IsClearOfFaces(const CHexahedralCell &hexahedron, const double local[3], double distance)
{
    const DVector3D at = hexahedron.Map(local[0], local[1], local[2]);
    // Column c of the inverse Jacobian: the update towards at + e_c.
    DVector3D columns[3];
    const DVector3D units[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int c = 0; c < 3; ++c) {
        if (!hexahedron.NewtonUpdate(at + units[c], local[0], local[1], local[2], columns[c]))
            return false;
    }
    const double rows[3][3] = {{columns[0].x, columns[1].x, columns[2].x},
                               {columns[0].y, columns[1].y, columns[2].y},
                               {columns[0].z, columns[1].z, columns[2].z}};
    for (int axis = 0; axis < 3; ++axis) {
        const double gap = 1.0 - std::fabs(local[axis]);
        const double gradient =
            std::sqrt(rows[axis][0] * rows[axis][0] + rows[axis][1] * rows[axis][1] + rows[axis][2] * rows[axis][2]);
        if (!(gap > kLocalClearance) || !(gap > distance * gradient))
            return false;
    }
    return true;
}
} // namespace

bool StructuredCellTest(SStructuredTraceState &state, const DVector3D &point)
{
    if (!HasCells(state))
        return false;
    if (state.cell != state.builtCell) {
        if (!BuildCell(*state.data, state.strides, state.cell, state.hexahedron))
            return false;
        state.builtCell = state.cell;
        state.local[0] = state.local[1] = state.local[2] = 0.0;
    }
    return state.hexahedron.Locate(state.context.tolerance, point, state.weights, state.local[0], state.local[1],
                                   state.local[2]);
}

bool WalkToClearCell(const SStructuredTraceState &state, const DVector3D &point, qint64 &cell)
{
    if (!HasCells(state))
        return false;
    const StructuredZoneData &d = *state.data;
    qint64 ijk[3];
    CellIndices(d, state.cell, ijk);
    const qint64 limits[3] = {d.ni - 2, d.nj - 2, d.nk - 2};
    const double distance = kClearance * std::sqrt(state.context.tolerance);
    CHexahedralCell hexahedron;
    SShapeWeights weights;
    for (int move = 0; move <= kWalkMoves; ++move) {
        for (int axis = 0; axis < 3; ++axis) {
            if (ijk[axis] < 0 || ijk[axis] > limits[axis])
                return false;
        }
        const qint64 n = ijk[0] + d.ni * (ijk[1] + d.nj * ijk[2]);
        if (!BuildCell(d, state.strides, n, hexahedron))
            return false;
        double local[3] = {0, 0, 0};
        const bool held = hexahedron.Locate(state.context.tolerance, point, weights, local[0], local[1], local[2]);
        // Without convergence Locate leaves the start; converged there, the point is held.
        if (!held && local[0] == 0.0 && local[1] == 0.0 && local[2] == 0.0)
            return false;
        if (!StepTowards(local, ijk)) {
            if (!IsClearOfFaces(hexahedron, local, distance))
                return false;
            cell = n;
            return true;
        }
    }
    return false;
}

void StructuredRelocator(SStructuredTraceState &state, const DVector3D &point)
{
    if (!state.degenerate && !state.retrying) {
        if (StructuredCellTest(state, point))
            return;
        if (HasCells(state)) {
            const StructuredZoneData *d = state.data;
            qint64 ijk[3];
            CellIndices(*d, state.cell, ijk);
            const qint64 limits[3] = {d->ni - 2, d->nj - 2, d->nk - 2};
            const bool moved = StepTowards(state.local, ijk);
            bool inside = true;
            for (int axis = 0; axis < 3; ++axis)
                inside = inside && ijk[axis] >= 0 && ijk[axis] <= limits[axis];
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
    // Clear inside a cell of the zone searched first, the point is in no
    // other cell of it: the search would answer that cell.
    qint64 walked = SStreamlinePoint::kNoCell;
    if (!state.degenerate && hint == state.zone && WalkToClearCell(state, point, walked)) {
        state.cell = walked;
        return;
    }
    CItem *left = state.zone;
    const qint64 leftCell = state.cell;
    {
        QMutexLocker lock(ZoneSearchMutex(state.context.simulation));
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
