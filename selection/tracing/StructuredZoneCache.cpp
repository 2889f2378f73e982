/*
 * Collects, once per zone, what structured traces read, and answers point-in-box questions from
 * it. While the context is not frozen, GetZoneData adds missing entries to the context's hash;
 * afterwards it only looks them up, so tasks can read the hash without changing it. An entry holds
 * its grid and solutions until the context is destroyed. Node values come from the copies when
 * these were loaded and from the solutions otherwise.
 */
#include "selection/tracing/StructuredZoneCache.h"

#include "core/items/CItem.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/solution/ISolution.h"

#include <algorithm>
#include <atomic>
#include <cmath>

SStructuredTraceContext::SStructuredTraceContext()
    : serial([] {
          // Atomic, so contexts made on different threads still get different numbers; the first
          // one gets 1.
          static std::atomic<quint64> next{0};
          return ++next;
      }())
{
}

SStructuredTraceContext::~SStructuredTraceContext()
{
    // The coordinate pointers were handed out by the grid, so nothing frees them separately.
    for (StructuredZoneData *data : qAsConst(zones)) {
        for (ISolution *solution : {data->velocity[0], data->velocity[1], data->velocity[2], data->mask}) {
            if (solution)
                solution->Dispose();
        }
        if (data->grid)
            data->grid->Dispose();
        delete data;
    }
}

double StructuredZoneData::Velocity(int axis, qint64 node) const
{
    if (!velocityValues[axis].IsEmpty())
        return velocityValues[axis].At(node);
    return velocity[axis] ? velocity[axis]->GetValue(node) : 0.0;
}

double StructuredZoneData::Mask(qint64 node) const
{
    // Unlike Velocity there is no default value: without copied values, the caller must know that
    // the zone has a mask solution.
    return maskValues.IsEmpty() ? mask->GetValue(node) : maskValues.At(node);
}

bool StructuredZoneData::BoxHolds(const DVector3D &point, bool narrow) const
{
    const double p[3] = {point.x, point.y, point.z};
    // The stored box is already widened, so subtracting the margin gives back the nodes' own box.
    // Both limits count as inside.
    const double inset = narrow ? boxMargin : 0.0;
    for (int axis = 0; axis < 3; ++axis)
        if (p[axis] < boxMin[axis] + inset || p[axis] > boxMax[axis] - inset)
            return false;
    return true;
}

bool IsOutsideEveryZone(const SStructuredTraceContext &context, const DVector3D &point)
{
    // Until the cache is frozen a zone may still be added, so being outside the present boxes
    // proves nothing.
    if (!context.frozen || context.zones.isEmpty())
        return false;
    for (const StructuredZoneData *data : context.zones)
        if (data->BoxHolds(point))
            return false;
    return true;
}

const StructuredZoneData *GetZoneData(SStructuredTraceContext &context, const CItem *zone)
{
    if (!zone)
        return nullptr;
    const qint64 zoneId = zone->GetId();
    // Looked up before the frozen test, so that known zones are still served after freezing.
    if (StructuredZoneData *found = context.zones.value(zoneId))
        return found;
    if (context.frozen)
        return nullptr;
    IGrid *grid = CGridManager::Instance().getGrid(context.simulationId, zoneId, -1, context.time);
    if (!grid)
        return nullptr;
    const IVector3D dims = zone->GetDimensions();
    const qint64 nodeCount = grid->GetNodeCount();
    // Item dimensions beyond the grid would index past its arrays.
    if (dims.i < 1 || dims.j < 1 || dims.k < 1 || nodeCount < 1 || dims.i * dims.j * dims.k > nodeCount) {
        // From getGrid on the grid is held here, so every early return disposes it; once the entry
        // is in the hash, the context's destructor does.
        grid->Dispose();
        return nullptr;
    }
    DVector3D first;
    grid->GetNodeInto(0, first); // loads the coordinates
    auto *data = new StructuredZoneData;
    data->grid = grid;
    for (int axis = 0; axis < 3; ++axis) {
        data->coordinates[axis] = grid->GetCoordinateArray(axis);
        if (!data->coordinates[axis]) {
            grid->Dispose();
            delete data;
            return nullptr;
        }
    }
    data->ni = dims.i;
    data->nj = dims.j;
    data->nk = dims.k;
    const qint64 ids[4] = {context.velocityIds[0], context.velocityIds[1], context.velocityIds[2], context.maskId};
    ISolution **targets[4] = {&data->velocity[0], &data->velocity[1], &data->velocity[2], &data->mask};
    for (int s = 0; s < 4; ++s) {
        if (ids[s] == -1)
            continue;
        *targets[s] = CSolutionManager::Instance().GetSolution(ids[s], context.simulationId, zoneId, context.time,
                                                            IVector3D::Set(1, 1, 1),
                                                            IVector3D::Set(32000, 32000, 32000));
    }
    for (int axis = 0; axis < 3; ++axis)
        data->velocityValues[axis].Load(data->velocity[axis], dims.i * dims.j * dims.k);
    data->maskValues.Load(data->mask, dims.i * dims.j * dims.k);
    const qint64 nodes = dims.i * dims.j * dims.k;
    double diagonal2 = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double *values = data->coordinates[axis];
        const auto range = std::minmax_element(values, values + nodes);
        data->boxMin[axis] = *range.first;
        data->boxMax[axis] = *range.second;
        diagonal2 += (*range.second - *range.first) * (*range.second - *range.first);
    }
    // For a flat zone of extents 3, 4 and 0 the diagonal is 5 and the margin 5e-5, which gives the
    // box some thickness along its flat axis too.
    const double margin = 1e-5 * std::sqrt(diagonal2);
    data->boxMargin = margin;
    for (int axis = 0; axis < 3; ++axis) {
        data->boxMin[axis] -= margin;
        data->boxMax[axis] += margin;
    }
    // Inserted last, so the hash never holds a half-filled entry.
    context.zones.insert(zoneId, data);
    return data;
}
