/*
 * Answers questions about a module item's texts and dimensions from its simulation and item ids.
 * Each public function looks the item up afresh through one shared helper and gives a neutral
 * value or the caller's fallback when the lookup fails, so no item pointer is kept after a call.
 */
#include "selection/selectables/ItemTexts.h"

#include "core/items/CItem.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"

namespace
{
// The simulation comes back through the pointer, null when not found. A non-null item therefore
// implies a non-null simulation, which ItemStatusText relies on when it asks for the module type.
const CItem *FindItem(qint64 simulationId, qint64 itemId, const ISimulation **simulation)
{
    *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    return *simulation ? (*simulation)->FindItem(itemId, -1) : nullptr;
}
} // namespace

QString ItemColumnText(qint64 simulationId, qint64 itemId, qint64 column, qint64 columnCount)
{
    const ISimulation *simulation = nullptr;
    const CItem *item = FindItem(simulationId, itemId, &simulation);
    if (!item || column >= columnCount)
        return QStringLiteral(" ");
    if (column == 0)
        return item->GetDisplayName();
    if (column == 1)
        return item->GetDescription();
    return QStringLiteral(" ");
}

QString ItemStatusText(qint64 simulationId, qint64 itemId)
{
    const ISimulation *simulation = nullptr;
    const CItem *item = FindItem(simulationId, itemId, &simulation);
    if (!item)
        return QString();
    const IModuleInterface *module = FindModuleByType(GetModuleRegistry(), simulation->GetModuleType());
    // Without a module for the type the name stays empty, and an item "Inlet" reads ": Inlet".
    const QString typeName = module ? module->GetItemTypeName(item->GetItemType()) : QString();
    return QStringLiteral("%1: %2").arg(typeName, item->GetDisplayName());
}

QString ItemDisplayName(qint64 simulationId, qint64 itemId, const QString &fallback)
{
    const ISimulation *simulation = nullptr;
    const CItem *item = FindItem(simulationId, itemId, &simulation);
    return item ? item->GetDisplayName() : fallback;
}

IVector3D ItemNodeDimensions(qint64 simulationId, qint64 itemId, const IVector3D &fallback)
{
    const ISimulation *simulation = nullptr;
    const CItem *item = FindItem(simulationId, itemId, &simulation);
    return item ? item->GetDimensions() : fallback;
}
