/*
 * Presents a list of structured cells as one selectable with a count and a detail text. The
 * constructor cuts the list and gives it to a CCellPackDrawable, which from then on is the only
 * holder of the cells here: the count, both texts and Clone read them back from it.
 */
#include "selection/selectables/sets/CCellPackSelectable.h"

#include "core/items/CItem.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "selection/selectables/ItemTexts.h"
#include "view/drawables/packs/CCellPackDrawable.h"

CCellPackSelectable::CCellPackSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                                         const QVector<IVector3D> &cells, qint64 count, const QString &detail)
    : CSelectable(mask, simulationId, viewId, itemId, false)
{
    SetColumnCount(2);
    // With 100 cells, a count of 20 keeps the first 20, 0 keeps none, and -1 or 100 keeps them
    // all.
    const QVector<IVector3D> shown = count < 0 || count >= cells.size() ? cells : cells.mid(0, int(count));
    m_pPack = new CCellPackDrawable(shown, simulationId, viewId, itemId);
    AddOwnDrawable(m_pPack);
    SetStatusbarDetail(detail);
    Register();
}

QString CCellPackSelectable::GetColumnText(qint64 column) const
{
    if (column == 0)
        return ItemColumnText(GetSimulationId(), GetItemId(), 0, GetColumnCount());
    // The detail goes in last, so a percent sign followed by a digit in it is not taken for a
    // place marker.
    if (column == 1)
        return QStringLiteral("%1 %2").arg(GetCellCount()).arg(GetStatusbarDetail());
    return QStringLiteral(" ");
}

QString CCellPackSelectable::GetStatusbarString() const
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(GetSimulationId());
    const CItem *item = simulation ? simulation->FindItem(GetItemId(), -1) : nullptr;
    if (!item)
        return QString();
    // Without a module there are no category or type names, so the text falls back to the bare
    // item name; without an item it is empty.
    const IModuleInterface *module = FindModuleByType(GetModuleRegistry(), simulation->GetModuleType());
    if (!module)
        return item->GetDisplayName();
    return QStringLiteral("%1: %2 %3 %4[%5]")
        .arg(module->GetCategoryName(GetMask()), module->GetItemTypeName(item->GetItemType()),
             item->GetDisplayName(), GetStatusbarDetail())
        .arg(GetCellCount());
}

ISelectable *CCellPackSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    // The pack already holds the cut list, so -1 takes all of it.
    auto *clone = new CCellPackSelectable(GetMask(), GetSimulationId(), viewId, itemId, m_pPack->GetCells(), -1,
                                          QString());
    clone->SetStatusbarDetail(GetStatusbarDetail());
    clone->LoadDisplaySettings(SaveDisplaySettings(), 1.7);
    return clone;
}

// Virtual, and used by both texts, so an override changes the count shown in each.
qint64 CCellPackSelectable::GetCellCount() const
{
    return m_pPack->GetCellCount();
}
