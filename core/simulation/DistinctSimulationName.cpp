/*
 * Gathers the names the other simulations bear and returns the first candidate not among them,
 * which NameApart then stores as the simulation's own name.
 */
#include "core/simulation/DistinctSimulationName.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"

#include <QFileInfo>
#include <QSet>

QString DistinctSimulationName(const QString &name, const QString &fileName, qint64 simulationId)
{
    const CSimulationManager *simulations = CSimulationManager::Instance();
    QSet<QString> taken;
    for (const qint64 id : simulations->GetSimulationIds()) {
        // Its own id and ids the manager finds no simulation for add nothing to the set.
        const ISimulation *other = id == simulationId ? nullptr : simulations->FindSimulation(id);
        if (other)
            taken.insert(other->GetName());
    }
    if (!taken.contains(name))
        return name;
    const QString file = QFileInfo(fileName).fileName();
    const QString base = file.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, file);
    if (!taken.contains(base))
        return base;
    // Without a file name base is the name itself: if others hold "FRISA" and "FRISA 2", n = 2 is
    // refused and n = 3 gives "FRISA 3".
    for (int n = 2;; ++n) {
        const QString numbered = QStringLiteral("%1 %2").arg(base).arg(n);
        if (!taken.contains(numbered))
            return numbered;
    }
}

void NameApart(ISimulation &simulation)
{
    simulation.SetName(DistinctSimulationName(simulation.GetName(), QString(), simulation.GetSimulationId()));
}
