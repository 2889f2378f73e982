/*
 * Binds the force integration filter to the shared surface table, with the ability to integrate
 * forces as the condition for a drop.
 */
#include "analysis/forces/CForceIntegrationItem.h"

#include "analysis/forces/CForceIntegrationDataFilter.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "selection/selectables/CSelectable.h"

namespace
{
const bool kCreatorInstalled = [] {
    CAnalyzeItemManager::SetCreator(CForceIntegrationItem::kType, [] { return new CForceIntegrationItem; });
    return true;
}();
} // namespace

CForceIntegrationItem::CForceIntegrationItem()
{
    (void)kCreatorInstalled;
    Type = kType;
    Register();
}

bool CForceIntegrationItem::Accepts(const CSelectable &selectable) const
{
    return selectable.GetCanIntegrateForce();
}

CDataFilter *CForceIntegrationItem::MakeFilter(qint64 simulationId, qint64 viewId) const
{
    // The last argument makes the filter's constructor add it to CDataFilterManager, where the
    // base table later looks it up by id.
    return new CForceIntegrationDataFilter(simulationId, viewId, true);
}
