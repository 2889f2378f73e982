/*
 * Forwards what core asks about the variables of a simulation to the variable manager, to free
 * functions or to a CDerivedVariableBuilder made for the one call, and keeps no state of its own.
 * The object at the end, at namespace scope, runs the constructor, which passes itself to Install.
 */
#include "data/variables/CSimulationVariables.h"

#include "data/variables/CDerivedVariableBuilder.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/DisplayFileVariables.h"
#include "data/variables/ConservativeFlowVariables.h"
#include "data/variables/PrimitiveFlowVariables.h"

CSimulationVariables::CSimulationVariables()
{
    Install(this);
}

void CSimulationVariables::RemoveSimulationVariables(qint64 simulationId)
{
    CVariableManager::Instance()->RemoveSimulationVariables(simulationId);
}

void CSimulationVariables::BuildConservativeFlowVariables(ISimulation &simulation, const QString &prefix)
{
    ::BuildConservativeFlowVariables(simulation, prefix);
}

void CSimulationVariables::BuildPrimitiveFlowVariables(ISimulation &simulation)
{
    ::BuildPrimitiveFlowVariables(simulation);
}

void CSimulationVariables::SeedGasConstants(ISimulation &simulation)
{
    CDerivedVariableBuilder(simulation).SeedGasConstants();
}

void CSimulationVariables::SeedFreeStreamConstants(ISimulation &simulation)
{
    CDerivedVariableBuilder(simulation).SeedFreeStreamConstants();
}

void CSimulationVariables::CreateGradientVariables(ISimulation &simulation, const QString &prefix,
                                                   qint32 dataLocation, const IVector3D &componentIds)
{
    CDerivedVariableBuilder(simulation).CreateGradientVariables(prefix, dataLocation, componentIds);
}

QJsonArray CSimulationVariables::DisplayFileVariables(qint64 simulationId)
{
    // The leading :: picks the free function; without it the name would find this method, which
    // would call itself without end.
    return ::DisplayFileVariables(simulationId);
}

QStringList CSimulationVariables::MakeDisplayFileVariables(const QJsonArray &kept, const QStringList &used,
                                                           qint64 simulationId)
{
    return ::MakeDisplayFileVariables(kept, used, simulationId);
}

namespace
{
// Nothing refers to this object by name; its construction is what counts, so it must stay although
// it looks unused.
CSimulationVariables g_Variables;
} // namespace
