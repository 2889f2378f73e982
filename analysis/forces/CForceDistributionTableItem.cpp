/*
 * Binds the force distribution filter to the shared surface table: it lets in selectables that
 * report they can integrate forces and hands the base class a registered filter for a simulation
 * and view.
 */
#include "analysis/forces/CForceDistributionTableItem.h"

#include "analysis/forces/CForceDistributionDataFilter.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "selection/selectables/CSelectable.h"

namespace
{
const bool kCreatorInstalled = [] {
    CAnalyzeItemManager::SetCreator(CForceDistributionTableItem::kType, [] { return new CForceDistributionTableItem; });
    return true;
}();
} // namespace

CForceDistributionTableItem::CForceDistributionTableItem()
{
    (void)kCreatorInstalled;
    // Type is set before Register(), which hands the item to the manager.
    Type = kType;
    Register();
}

bool CForceDistributionTableItem::Accepts(const CSelectable &selectable) const
{
    return selectable.GetCanIntegrateForce();
}

CDataFilter *CForceDistributionTableItem::MakeFilter(qint64 simulationId, qint64 viewId) const
{
    return new CForceDistributionDataFilter(simulationId, viewId, true);
}
