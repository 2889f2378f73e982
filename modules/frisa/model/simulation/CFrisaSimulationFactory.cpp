/*
 * Makes items from a type number and hands them to the simulation. CreateItem asks MakeItem for a
 * bare object, sets its auxiliary value and passes it to AdoptItem with its position and id.
 * Phantoms differ from the other types in that their auxiliary value selects the class to build.
 */
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/chimera/CForcing.h"
#include "modules/frisa/model/chimera/CFormation.h"
#include "modules/frisa/model/chimera/CIntegrator.h"
#include "modules/frisa/model/log/CLogItem.h"
#include "modules/frisa/model/phantoms/CCylinderPhantom.h"
#include "modules/frisa/model/phantoms/CEllipsePhantom.h"
#include "modules/frisa/model/phantoms/CEllipsoidPhantom.h"
#include "modules/frisa/model/phantoms/CFanPhantom.h"
#include "modules/frisa/model/phantoms/CRegionPhantom.h"
#include "modules/frisa/model/phantoms/CVertex.h"
#include "modules/frisa/model/zones/CZone.h"

#include <iterator>

namespace
{
using Maker = CItem *(*)();

// Gives each item class a plain function of one signature, so the tables below can hold them side
// by side.
template <typename Item> CItem *Make()
{
    return new Item();
}

// The item of the type (a phantom by its shape), or null for a type or
// shape the module has none of.
CItem *MakeItem(qint64 itemType, qint64 shape)
{
    // The position is the shape number, so the order has to follow the shape values. Raising
    // ShapeCount without a new entry would leave a null maker that the range check lets through.
    static const Maker phantoms[CPhantom::ShapeCount] = {
        &Make<CRegionPhantom>,   &Make<CEllipsePhantom>, &Make<CEllipsoidPhantom>,
        &Make<CCylinderPhantom>, &Make<CFanPhantom>,
    };
    static const struct {
        qint64 itemType;
        Maker make;
    } items[] = {
        {CZone::kItemType, &Make<CZone>},
        {CBody::kItemType, &Make<CBody>},
        {CFormation::kItemType, &Make<CFormation>},
        {CForcing::kItemType, &Make<CForcing>},
        {CIntegrator::kItemType, &Make<CIntegrator>},
        {CLogItem::kItemType, &Make<CLogItem>},
        {CVertex::kItemType, &Make<CVertex>},
    };
    if (itemType == CPhantom::kItemType)
        return shape >= 0 && shape < CPhantom::ShapeCount ? phantoms[shape]() : nullptr;
    for (const auto &entry : items) {
        if (entry.itemType == itemType)
            return entry.make();
    }
    return nullptr;
}
} // namespace

qint64 CFrisaSimulation::CreateItem(qint64 itemType, qint64 auxValue, bool createSelectables, int index, qint64 itemId,
                                    qint64 subId)
{
    CItem *item = MakeItem(itemType, auxValue);
    if (!item)
        return -1;
    // For a phantom the value has already served as the shape and is not stored again.
    if (itemType != CPhantom::kItemType)
        item->SetAuxValue(auxValue);
    // The simulation takes over the item here. An index of -1 appends, and an item id of -1 takes
    // the next free one.
    return AdoptItem(item, index == -1 ? GetItemCount() : index, itemId == -1 ? NextItemId() : itemId, subId,
                     createSelectables);
}
