/*
 * Looks up and prunes the selectables of a view through the shared selectable manager, which is
 * asked anew on each call; no state is kept here.
 */
#include "modules/structured/model/Plot3DViewSelectables.h"

#include "core/items/ISelectable.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/CSelectableManager.h"

namespace Plot3DViewSelectables
{
QVector<ISelectable *> OfMask(const CPlot3DSimulation &simulation, qint64 viewId, qint64 mask)
{
    return CSelectableManager::Instance()->GetSelectablesByMask(viewId, simulation.GetSimulationId(), mask, false);
}

ISelectable *BySerial(qint64 viewId, qint64 serial)
{
    return CSelectableManager::Instance()->FindSelectable(viewId, -1, serial);
}

void RemoveUnnoted(const CPlot3DSimulation &simulation, qint64 viewId, qint64 mask, const QSet<qint64> &noted)
{
    // OfMask returns its vector by value, so removing selectables from the manager does not
    // disturb the loop.
    for (ISelectable *selectable : OfMask(simulation, viewId, mask)) {
        if (!noted.contains(selectable->GetSerial()))
            CSelectableManager::Instance()->RemoveSelectable(selectable, true);
    }
}
} // namespace Plot3DViewSelectables
