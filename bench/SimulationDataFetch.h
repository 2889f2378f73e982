#pragma once

// What the views ask of a simulation the module has just loaded when they
// draw and colour it: its grid through the grid manager and each primary
// variable's values through the solution manager, every one loaded from
// its file.
#include "core/simulation/CSimulationManager.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/memory/TDisposeHandle.h"
#include "data/solution/ISolution.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"

#include <QStringList>

// Loads the simulation's grid and the values of its primary variables of
// the names (those its solution files hold); false when one is missing or
// not loaded.
inline bool FetchSimulationData(qint64 simulationId, const QStringList &variableNames = {})
{
    TDisposeHandle<IGrid> grid(CGridManager::Instance().getGrid(simulationId, -1, -1, -1.0));
    if (!grid || grid->GetNodeCount() <= 0)
        return false;
    DVector3D first;
    grid->GetNodeInto(0, first); // loads the coordinates
    if (grid->GetCoordinateArray(0) == nullptr)
        return false;
    const IVector3D low{1, 1, 1};
    const IVector3D high{32000, 32000, 32000};
    int fetched = 0;
    for (const IVariable *variable : CVariableManager::Instance()->GetVariables()) {
        if (!variable->IsPrimary() || variable->GetSimulationId() != simulationId ||
            !variableNames.contains(variable->GetName()))
            continue;
        TDisposeHandle<ISolution> values(
            CSolutionManager::Instance().GetSolution(variable->GetId(), simulationId, -1, -1.0, low, high));
        if (!values)
            return false;
        values->GetValue(0); // loads the values
        if (values->GetValueArray() == nullptr)
            return false;
        ++fetched;
    }
    return fetched == variableNames.size();
}

// Closes the simulation the module made.
inline void DiscardSimulation(qint64 simulationId)
{
    if (CSimulationManager::Instance()->FindSimulation(simulationId))
        CSimulationManager::Instance()->DiscardSimulation(simulationId);
}
