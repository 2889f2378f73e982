// The extraction of one grid subject of an iso-surface selectable.
#include "selection/selectables/CISOSurfaceSelectable.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/memory/TDisposeHandle.h"
#include "data/solution/CSolution.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "selection/extraction/IsoSurfaceExtraction.h"

// Looks up the variable, simulation, values and grid of one subject, then hands them to the
// extraction that suits the item's grid type. The subject's result is refilled in place.
void CISOSurfaceSelectable::ExtractSubject(int index)
{
    if (index < 0 || index >= GetGridSubjectCount() || GetGridSubjectItem(index) == -1)
        return;
    // Set first: a subject that yields nothing is not retried until marked stale.
    SetSubjectCurrent(index, true);
    SIsoSurfaceResult &result = SubjectResultAt(index);
    // Cleared before the lookups, so each early return below leaves an empty result instead of the
    // triangles of an earlier iso value or time.
    result.Clear();
    const qint64 variableId = GetIsoVariable();
    const IVariable *variable = variableId == -1 ? nullptr : CVariableManager::Instance()->FindVariable(variableId);
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(GetSimulationId());
    if (!variable || !simulation)
        return;
    // Only the structured branch uses this flag; the unstructured one reads the values by node
    // index.
    const bool cellCentred = variable->GetDataLocation() == 2;
    const qint64 itemId = GetGridSubjectItem(index);
    const CItem *item = simulation->FindItem(itemId, -1);
    // A missing item does not end the extraction: the tolerance becomes 0 and the structured
    // branch is taken.
    const double tolerance = item ? item->GetCellPointTolerance() : 0.0;
    const double time = CSimulationManager::Instance()->GetSimulationTime(GetViewId(), GetSimulationId(), false);
    TDisposeHandle<ISolution> values(CSolutionManager::Instance().GetSolution(
        variableId, GetSimulationId(), itemId, time, IVector3D::Set(1, 1, 1), IVector3D::Set(32000, 32000, 32000)));
    TDisposeHandle<IGrid> grid(CGridManager::Instance().getGrid(GetSimulationId(), itemId, -1, time));
    if (!values || !grid)
        return;
    const double h = GetIsoValue();
    if (item && item->GetGridType() == 2) {
        // Values that are not a CSolution on this path leave the result empty, as the structured
        // extraction needs their origin and dimensions.
        ExtractUnstructuredIso(*grid.Get(), *values.Get(), h, result);
    } else if (auto *structured = dynamic_cast<CSolution *>(values.Get())) {
        ExtractStructuredIso(*grid.Get(), *structured, h, cellCentred, tolerance, result);
    }
}
