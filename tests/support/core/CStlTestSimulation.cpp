/*
 * Extends the base factory by one item type, and hands requests for other types to the base class
 * unchanged.
 */
#include "support/core/CStlTestSimulation.h"

#include "io/stl/CStlGeometryItem.h"

qint64 CStlTestSimulation::CreateItem(qint64 itemType, qint64 auxValue, bool createSelectables,
                                      int index, qint64 itemId, qint64 subId)
{
    if (itemType != TestModule::kStlType)
        return CTestSimulation::CreateItem(itemType, auxValue, createSelectables, index, itemId, subId);
    CItem *item = refuseStl ? static_cast<CItem *>(new CTestLogItem())
                            : static_cast<CItem *>(new CStlGeometryItem());
    // A log item arrives here with type 2 and category 32 from its constructor; both are
    // overwritten, so its class alone shows the refusal.
    item->SetItemType(TestModule::kStlType);
    item->SetCategory(TestModule::kStlCategory);
    item->SetAuxValue(auxValue);
    return AdoptItem(item, index, itemId == -1 ? NextItemId() : itemId, subId, createSelectables);
}
