/*
 * Removes every listed view from the simulation manager, then carries out pending deleteLater
 * deletions at once instead of leaving them to an event loop.
 */
#include "ManagerReset.h"

#include "core/CSimulationManager.h"

#include <QCoreApplication>
#include <QEvent>

void ResetSimulationManager()
{
    CSimulationManager *manager = CSimulationManager::Instance();
    // Held as a separate list, so removing views can't disturb the loop.
    const QVector<qint64> views = manager->GetViewIdList();
    for (qint64 viewId : views)
        manager->RemoveView(viewId);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
