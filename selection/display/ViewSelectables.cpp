/*
 * Looks up and removes a view's selectables through the one shared manager, for code that applies
 * saved displays.
 */
#include "selection/display/ViewSelectables.h"

#include "core/items/ISelectable.h"
#include "core/simulation/ISimulation.h"
#include "selection/CSelectableManager.h"

namespace ViewSelectables
{
QVector<ISelectable *> OfMask(const ISimulation &simulation, qint64 viewId, qint64 mask)
{
    return CSelectableManager::Instance()->GetSelectablesByMask(viewId, simulation.GetSimulationId(), mask, false);
}

ISelectable *BySerial(qint64 viewId, qint64 serial)
{
    return CSelectableManager::Instance()->FindSelectable(viewId, -1, serial);
}

// An empty noted set removes all selectables of the mask. The loop walks its own list, so removing
// does not disturb it.
void RemoveUnnoted(const ISimulation &simulation, qint64 viewId, qint64 mask, const QSet<qint64> &noted)
{
    for (ISelectable *selectable : OfMask(simulation, viewId, mask)) {
        if (!noted.contains(selectable->GetSerial()))
            CSelectableManager::Instance()->RemoveSelectable(selectable, true);
    }
}
} // namespace ViewSelectables
