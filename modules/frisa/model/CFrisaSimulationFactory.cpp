/*
 * Creates the module's items from a type number and adds them to the simulation. CreateItem asks
 * MakeItem for a new object, which is looked up in one of two tables of maker functions, fills in
 * the defaults and hands the object to AdoptItem. An unknown type or shape gives -1 and adds
 * nothing.
 */
#include "modules/frisa/model/CFrisaSimulation.h"

#include "modules/frisa/model/CBody.h"
#include "modules/frisa/model/CCylinderPhantom.h"
#include "modules/frisa/model/CEllipsePhantom.h"
#include "modules/frisa/model/CEllipsoidPhantom.h"
#include "modules/frisa/model/CFanPhantom.h"
#include "modules/frisa/model/CForcing.h"
#include "modules/frisa/model/CFormation.h"
#include "modules/frisa/model/CIntegrator.h"
#include "modules/frisa/model/CLogItem.h"
#include "modules/frisa/model/CRegionPhantom.h"
#include "modules/frisa/model/CVertex.h"
#include "modules/frisa/model/CZone.h"

#include <iterator>

namespace
{
using Maker = CItem *(*)();

// Gives the constructors one common signature, so that the tables can hold plain function
// pointers.
template <typename Item> CItem *Make()
{
    return new Item();
}

// The item of the type (a phantom by its shape), or null for a type or
// shape the module has none of.
CItem *MakeItem(qint64 itemType, qint64 shape)
{
    // The position is the shape number, so the order must match the shapes of CPhantom. A new
    // shape needs an entry here, or its slot stays null and is called all the same.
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
    // For a phantom the auxiliary value was the shape and has already chosen the class, so it is
    // not stored.
    if (itemType != CPhantom::kItemType)
        item->SetAuxValue(auxValue);
    // An index of -1 appends: with 3 items it becomes 3. A new id is drawn only when none is
    // given.
    return AdoptItem(item, index == -1 ? GetItemCount() : index, itemId == -1 ? NextItemId() : itemId, subId,
                     createSelectables);
}
