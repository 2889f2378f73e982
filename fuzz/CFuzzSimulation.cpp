/*
 * Makes an item of type 1 or 2 and hands it to AdoptItem; an itemId of -1 takes NextItemId(), and
 * any other value is passed on.
 */
#include "CFuzzSimulation.h"

#include "core/items/CItem.h"

qint64 CFuzzSimulation::CreateItem(qint64 itemType, qint64 auxValue, bool createSelectables, int index,
                                   qint64 itemId, qint64 subId)
{
    if (itemType != 1 && itemType != 2)
        return -1;
    auto *item = new CItem();
    item->SetItemType(itemType);
    item->SetAuxValue(auxValue);
    return AdoptItem(item, index, itemId == -1 ? NextItemId() : itemId, subId, createSelectables);
}
