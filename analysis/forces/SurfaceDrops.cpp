/*
 * Turns a drag of selectable rows into the serials that a target item can take. The drag record
 * supplies view, simulation and serials, each serial is resolved to a shown selectable, and the
 * caller's predicate decides on it.
 */
#include "analysis/forces/SurfaceDrops.h"

#include "gui/docks/SSelectableDragRecord.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"

const CSelectable *FindShownSelectable(qint64 viewId, qint64 simulationId, qint64 serial)
{
    return dynamic_cast<const CSelectable *>(CSelectableManager::Instance()->FindSelectable(viewId, simulationId,
                                                                                           serial));
}

QVector<qint64> AcceptedDroppedSurfaces(const QMimeData *data, const std::function<bool(const CSelectable &)> &accepts)
{
    // Whichever list the rows come from (the item panel, the zone dock or a
    // phantom dock), the selectables decide.
    SSelectableDragRecord record;
    if (!SSelectableDragRecord::Read(data, record) || record.itemIds.isEmpty())
        return {};
    QVector<qint64> accepted;
    // A serial that no longer resolves to a CSelectable is skipped without rejecting the rest of
    // the drag.
    for (qint64 serial : qAsConst(record.serials)) {
        const CSelectable *selectable = FindShownSelectable(record.viewId, record.simulationId, serial);
        if (selectable && accepts(*selectable))
            accepted.append(serial);
    }
    return accepted;
}
