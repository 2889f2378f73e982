#pragma once

#include "core/simulation/ISimulationVariables.h"

// The variables of the simulations as core asks for them: the variable
// manager's entries and the derived flow-variable builders. The one
// instance installs itself when the library loads.
class CSimulationVariables : public ISimulationVariables
{
public:
    CSimulationVariables();

    void RemoveSimulationVariables(qint64 simulationId) override;
    void BuildConservativeFlowVariables(ISimulation &simulation, const QString &prefix) override;
    void BuildPrimitiveFlowVariables(ISimulation &simulation) override;
    void SeedGasConstants(ISimulation &simulation) override;
    void SeedFreeStreamConstants(ISimulation &simulation) override;
    void CreateGradientVariables(ISimulation &simulation, const QString &prefix, qint32 dataLocation,
                                 const IVector3D &componentIds) override;
    QJsonArray DisplayFileVariables(qint64 simulationId) override;
    QStringList MakeDisplayFileVariables(const QJsonArray &kept, const QStringList &used,
                                         qint64 simulationId) override;
};
