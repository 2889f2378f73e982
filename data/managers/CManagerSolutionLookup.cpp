/*
 * Forwards the calls of the solution lookup interface to the solution manager, the gradient field
 * cache and the grid manager. The one lookup object keeps no data of its own, and a static
 * initialiser installs it.
 */
#include "data/managers/CManagerSolutionLookup.h"

#include "data/gradients/CGradientFieldCache.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"

namespace {

// The stored value has no use; it is there so that Install runs during static initialisation.
[[maybe_unused]] const bool g_installed = [] {
    ISolutionLookup::Install(&CManagerSolutionLookup::Instance());
    return true;
}();

} // namespace

CManagerSolutionLookup &CManagerSolutionLookup::Instance()
{
    // Made on the first call, so Install receives a constructed object whatever the order of
    // initialisers.
    static CManagerSolutionLookup lookup;
    return lookup;
}

ISolution *CManagerSolutionLookup::GetSolution(qint64 variableId, qint64 simulationId, qint64 itemId, double time,
                                               const IVector3D &windowMin, const IVector3D &windowMax)
{
    return CSolutionManager::Instance().GetSolution(variableId, simulationId, itemId, time, windowMin, windowMax);
}

bool CManagerSolutionLookup::HasSolution(qint64 variableId, qint64 simulationId)
{
    return CSolutionManager::Instance().HasSolution(variableId, simulationId);
}

void CManagerSolutionLookup::DropGradientFields(const QVector<qint64> &variableIds)
{
    CGradientFieldCache::Instance().DropVariables(variableIds);
}

IGrid *CManagerSolutionLookup::GetGrid(qint64 simulationId, qint64 itemId, qint64 subId, double time)
{
    return CGridManager::Instance().getGrid(simulationId, itemId, subId, time);
}
