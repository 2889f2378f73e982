// The geometric services of a selectable through its item's grid.
#include "selection/selectables/CSelectable.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/grid/IGrid.h"
#include "data/grid/cuts/SGridCutOutput.h"
#include "data/managers/CGridManager.h"
#include "data/memory/CMemoryItem.h"
#include "data/memory/CMemoryManager.h"
#include "data/memory/TDisposeHandle.h"
#include "selection/selectables/SelectableGeometry.h"

namespace
{
// The grid type of the selectable's item; 0 without simulation or item.
qint64 ItemGridType(qint64 simulationId, qint64 itemId)
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    const CItem *item = simulation ? simulation->FindItem(itemId, -1) : nullptr;
    return item ? item->GetGridType() : 0;
}

} // namespace

// Writes into out only when the whole chain succeeds: this is the main selectable, its item has a
// grid type, and a grid exists at that time. On an early return out keeps what the caller put in
// it.
void CSelectable::IntersectWithPlane(double time, const DVector4D &plane, SGridCutOutput &out) const
{
    if (!IsMainSelectable())
        return;
    const qint64 type = ItemGridType(m_nSimulationId, m_nItemId);
    if (type == 0)
        return;
    TDisposeHandle<IGrid> grid(CGridManager::Instance().GetTransformedGrid(m_nSimulationId, m_nItemId, time));
    if (!grid)
        return;
    if (type == 1) {
        // A structured grid is cut over its full index range, so the bounds come from the grid
        // itself.
        const IVector3D lo = grid->GetIndexMin();
        grid->CutWithPlane(plane, out, lo, lo, grid->GetIndexMax(), nullptr);
    } else if (type == 2 && grid->GetGridKind() == 2) {
        // An unstructured grid has no index range to limit the cut, so zero vectors fill those
        // arguments. The item's type and the grid's own kind must both be 2; a mismatch returns
        // before the trimming.
        const IVector3D origin{0, 0, 0};
        grid->CutWithPlane(plane, out, origin, origin, origin, nullptr);
    } else {
        return;
    }
    TrimCutOutput(out);
}

std::pair<double, double> CSelectable::GetExtentAlongDirection(const DVector3D &direction, double time) const
{
    // The first value exceeds the second, which no real range does, so callers can tell "no
    // extent" by comparing the two.
    const std::pair<double, double> empty{1.0, 0.0};
    if (!IsMainSelectable())
        return empty;
    const qint64 type = ItemGridType(m_nSimulationId, m_nItemId);
    if (type != 1 && type != 2)
        return empty;
    TDisposeHandle<IGrid> grid(CGridManager::Instance().GetTransformedGrid(m_nSimulationId, m_nItemId, time));
    if (!grid)
        return empty;
    // An unstructured grid whose data is not loaded yet reports one node: load it first.
    const IVector3D single{1, 1, 1};
    if (type == 2 && grid->GetNodeDims() == single) {
        CMemoryManager &memory = CMemoryManager::Instance();
        if (const auto *data = dynamic_cast<const CMemoryItem *>(grid->GetDataGrid()))
            if (CMemoryItem *item = memory.FindItem(data->GetMemoryId(), false))
                memory.Load(item);
        // The dimensions are read again after the load. If they are still 1, 1, 1 the extent
        // counts as empty.
        if (grid->GetNodeDims() == single)
            return empty;
    }
    // The index bounds are asked for only here, after a possible load, so that they describe the
    // loaded nodes.
    return grid->GetDistanceRange(direction, grid->GetIndexMin(), grid->GetIndexMax());
}

// Works bottom up: the children's extremes are merged first, recursively, then this item's own
// grid is walked into the same record. Each early return therefore still delivers what the
// children found.
SScalarExtreme CSelectable::ComputeScalarExtreme(qint64 variableId)
{
    SScalarExtreme record = InitScalarExtreme(GetSerial());
    for (ISelectable *child : m_Children.Items(false))
        if (child)
            record.MergeFrom(child->ComputeScalarExtreme(variableId), child->GetSerial());
    if (!GetCanCalculateScalarExtreme())
        return record;
    const qint64 type = ItemGridType(m_nSimulationId, m_nItemId);
    if (type == 0)
        return record;
    // The values are those of the time this view shows, which can differ between views of one
    // simulation.
    const double time = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
    SExtremeSources sources;
    if (!sources.Fetch(m_nSimulationId, m_nItemId, variableId, time, true) || !sources.grid || !sources.values)
        return record;
    if (type == 1) {
        static const int order[3] = {0, 1, 2};
        WalkStructuredExtreme(record, sources, sources.grid->GetIndexMin(), sources.grid->GetIndexMax(), order);
    } else if (type == 2) {
        WalkUnstructuredExtreme(record, sources);
    }
    return record;
}
