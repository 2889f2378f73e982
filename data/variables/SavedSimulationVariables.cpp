/*
 * Carries a simulation's custom variables through a saved file in two stages: reading only fills
 * the lists, and restoring later makes the variables and reports those that failed.
 */
#include "data/variables/SavedSimulationVariables.h"

#include "core/simulation/ISimulation.h"
#include "foundation/IPromptService.h"
#include "foundation/ShortenedList.h"
#include "foundation/pack/CCheckedStreamReader.h"

#include <QSet>
#include <QStringList>

void WriteSimulationVariables(QDataStream &out, qint64 simulationId)
{
    WriteCustomVariables(out, SimulationCustomVariables(simulationId));
}

bool ReadSimulationVariables(CCheckedStreamReader &in, SCustomVariableLists &lists)
{
    // Clears what the caller's lists held, so an absent record really yields empty lists.
    lists = SCustomVariableLists();
    return in.BytesLeft() == 0 || ReadCustomVariables(in, lists);
}

void RestoreSimulationVariables(const SCustomVariableLists &lists, const ISimulation &simulation, double version)
{
    if (version < 0 || simulation.GetMode() != 0)
        return;
    const qint64 simulationId = simulation.GetSimulationId();
    QStringList circular;
    RestoreCustomVariables(lists, simulationId, &circular);
    // Has to follow the restore, which fills circular and settles which variables exist by now.
    const QStringList missing =
        MissingCustomVariables(lists, simulationId, QSet<QString>(circular.begin(), circular.end()));
    QStringList parts;
    // The two-argument arg fills both places in one pass, so a simulation name containing "%2" is
    // not itself expanded.
    if (!circular.isEmpty())
        parts.append(QStringLiteral("These variables of %1 were not made, as their formulas use each other in a "
                                    "circle:\n%2")
                         .arg(simulation.GetName(), ShortenedList(circular, QStringLiteral("\n"))));
    if (!missing.isEmpty())
        parts.append(QStringLiteral("These variables of %1 could not be made again, as a variable their formula uses "
                                    "is not in the data set or the name is taken:\n%2")
                         .arg(simulation.GetName(), ShortenedList(missing, QStringLiteral("\n"))));
    // Both parts share one box, set apart by a blank line; nothing is shown when both are empty.
    if (!parts.isEmpty())
        IPromptService::Instance().Warning(nullptr, QStringLiteral("Variables"), parts.join(QStringLiteral("\n\n")));
}
