/*
 * Shows a boundary condition whose name and type are read afresh from the block item for each
 * text. The item is reached through the simulation and item ids, so no pointer is kept that could
 * outlive it. When the simulation or the item is missing, both text methods return an empty
 * string.
 */
#include "selection/selectables/CKelvoBCSelectable.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "selection/selectables/KelvoBCTypeNames.h"

namespace
{
const CItem *FindBlockItem(qint64 simulationId, qint64 itemId)
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    return simulation ? simulation->FindItem(itemId, -1) : nullptr;
}

// A free function because its result feeds the base constructor, at a time when no member of this
// class may be used yet.
QString BCNameOf(qint64 simulationId, qint64 itemId, qint64 bcIndex)
{
    const CItem *item = FindBlockItem(simulationId, itemId);
    return item ? GetBCName(*item, bcIndex) : QString();
}
} // namespace

CKelvoBCSelectable::CKelvoBCSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                                       qint64 bcIndex, bool registerNow)
    : CUnstructuredBCSelectable(mask, simulationId, viewId, itemId, bcIndex,
                                BCNameOf(simulationId, itemId, bcIndex))
{
    if (registerNow)
        Register();
    SetAnalyzeDataFilterList({kSolutionDataFilter});
}

const CItem *CKelvoBCSelectable::BlockItem() const
{
    return FindBlockItem(GetSimulationId(), GetItemId());
}

QString CKelvoBCSelectable::GetStatusbarString() const
{
    const CItem *item = BlockItem();
    if (!item)
        return QString();
    return QStringLiteral("Face %1 [%2]")
        .arg(GetBCName(*item, GetBCIndex()), KelvoBCTypeName(GetBCType(*item, GetBCIndex())));
}

QString CKelvoBCSelectable::GetColumnText(qint64 column) const
{
    const CItem *item = BlockItem();
    // The column count limits the result too: with a count of 1, column 1 is empty.
    if (column < 0 || column >= GetColumnCount() || !item)
        return QString();
    if (column == 0)
        return GetBCName(*item, GetBCIndex());
    if (column != 1)
        return QString();
    return TypeAtBlockText(KelvoBCTypeName(GetBCType(*item, GetBCIndex())), *item);
}

ISelectable *CKelvoBCSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    // The index stays while the item may change, so the clone reads its name and type from entry
    // GetBCIndex() of the new item.
    auto *clone = new CKelvoBCSelectable(GetMask(), GetSimulationId(), viewId, itemId, GetBCIndex(), true);
    clone->CopyPropertiesFrom(*this);
    clone->LoadDisplaySettings(SaveDisplaySettings(), 1.7);
    return clone;
}
