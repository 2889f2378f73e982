/*
 * Empties the process-wide simulation and variable managers through their own removal calls, since
 * both outlive a single test.
 */
#include "ManagerReset.h"

#include "core/simulation/CSimulationManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"

#include <QCoreApplication>
#include <QEvent>

void ResetSimulationManager()
{
    CSimulationManager *manager = CSimulationManager::Instance();
    // The ids are copied first because removing views changes the manager's list.
    const QVector<qint64> views = manager->GetViewIdList();
    for (qint64 viewId : views)
        manager->RemoveView(viewId);
    // Without a running event loop, objects released with deleteLater would otherwise linger into
    // the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ResetVariableManager()
{
    CVariableManager *manager = CVariableManager::Instance();
    while (!manager->GetVariables().isEmpty())
        manager->Remove(manager->GetVariables().last()->GetId());
}
