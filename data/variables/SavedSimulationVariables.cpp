#include "data/variables/SavedSimulationVariables.h"

#include "core/simulation/ISimulation.h"
#include "foundation/IPromptService.h"
#include "foundation/pack/CCheckedStreamReader.h"

#include <QStringList>

void WriteSimulationVariables(QDataStream &out, qint64 simulationId)
{
    WriteCustomVariables(out, SimulationCustomVariables(simulationId));
}

bool ReadSimulationVariables(CCheckedStreamReader &in, SCustomVariableLists &lists)
{
    lists = SCustomVariableLists();
    return in.BytesLeft() == 0 || ReadCustomVariables(in, lists);
}

void RestoreSimulationVariables(const SCustomVariableLists &lists, const ISimulation &simulation, double version)
{
    if (version < 0 || simulation.GetMode() != 0)
        return;
    const qint64 simulationId = simulation.GetSimulationId();
    RestoreCustomVariables(lists, simulationId);
    const QStringList missing = MissingCustomVariables(lists, simulationId);
    if (missing.isEmpty())
        return;
    IPromptService::Instance().Warning(
        nullptr, QStringLiteral("Variables"),
        QStringLiteral("These variables of %1 could not be made again, as a variable their formula uses is not in "
                       "the data set or the name is taken:\n%2")
            .arg(simulation.GetName(), missing.join(QLatin1Char('\n'))));
}
