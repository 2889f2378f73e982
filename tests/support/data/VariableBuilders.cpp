/*
 * Puts variables and simulations into the managers for tests and clears both managers afterwards.
 * Tests refer to a simulation by the id OpenTestSimulation returns, which the variable builders
 * take as their first argument.
 */
#include "VariableBuilders.h"

#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"

#include "core/simulation/CSimulationManager.h"
#include "data/variables/CExpressionVariable.h"

IVariable *MakeField(qint64 simulationId, const QString &name, qint32 dataLocation)
{
    auto *variable = new IVariable(simulationId, true);
    variable->SetName(name);
    variable->SetDataLocation(dataLocation);
    variable->SetUserDefined(false);
    return variable;
}

CExpressionVariable *MakeFormula(qint64 simulationId, const QString &name, const QVector<qint64> &used,
                                 const QString &text, bool simulationCompare, bool timeCompare)
{
    auto *variable = new CExpressionVariable(simulationId, true);
    variable->SetName(name);
    variable->SetUsedVariables(used);
    variable->SetFormula(text, simulationCompare, timeCompare);
    return variable;
}

qint64 OpenTestSimulation(qint64 viewId, CTestSimulation **simulation)
{
    auto *created = new CTestSimulation();
    // A caller that needs only the id passes null.
    if (simulation)
        *simulation = created;
    return CSimulationManager::Instance()->AddSimulation(created, viewId);
}

void VariableTest::TearDown()
{
    // Variables are cleared first, while the simulations whose ids they were made with are still
    // registered.
    ResetVariableManager();
    ResetSimulationManager();
}
