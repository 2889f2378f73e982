#pragma once

#include "foundation/TInstalledRegistry.h"
#include "foundation/geometry/IVector3D.h"

#include <QJsonArray>
#include <QString>
#include <QStringList>

class ISimulation;

// What the simulations ask of the variables: the derived flow-variable
// catalogues and constants of a simulation, and the removal of a closing
// simulation's variables. The variables layer installs the one
// implementation when the library loads.
class ISimulationVariables : public TInstalledRegistry<ISimulationVariables>
{
public:
    virtual ~ISimulationVariables() { Forget(this); }

    // While the simulation is still listed, so that its variables find it.
    virtual void RemoveSimulationVariables(qint64 simulationId) = 0;
    virtual void BuildConservativeFlowVariables(ISimulation &simulation, const QString &prefix) = 0;
    virtual void BuildPrimitiveFlowVariables(ISimulation &simulation) = 0;
    virtual void SeedGasConstants(ISimulation &simulation) = 0;
    virtual void SeedFreeStreamConstants(ISimulation &simulation) = 0;
    virtual void CreateGradientVariables(ISimulation &simulation, const QString &prefix, qint32 dataLocation,
                                         const IVector3D &componentIds) = 0;
    // The user's formula variables of the simulation as a display file
    // keeps them, and the making of those it lacks; a line for each kept
    // or used variable it still has no variable of, with why
    // (DisplayFileVariables.h).
    virtual QJsonArray DisplayFileVariables(qint64 simulationId) = 0;
    virtual QStringList MakeDisplayFileVariables(const QJsonArray &kept, const QStringList &used,
                                                 qint64 simulationId) = 0;
};

extern template class TInstalledRegistry<ISimulationVariables>;
