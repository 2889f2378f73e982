/*
 * Makes the flux table available to the item manager under its type and supplies the surface test
 * and the filter it works with.
 */
#include "analysis/forces/CFluxItem.h"

#include "analysis/forces/CFluxDataFilter.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "selection/selectables/CSelectable.h"

namespace
{
const bool kCreatorInstalled = [] {
    CAnalyzeItemManager::SetCreator(CFluxItem::kType, [] { return new CFluxItem; });
    return true;
}();
} // namespace

CFluxItem::CFluxItem()
{
    (void)kCreatorInstalled;
    // Set before Register, so that the item already carries its type then.
    Type = kType;
    Register();
}

bool CFluxItem::Accepts(const CSelectable &selectable) const
{
    return selectable.GetCanIntegrateScalar();
}

CDataFilter *CFluxItem::MakeFilter(qint64 simulationId, qint64 viewId) const
{
    return new CFluxDataFilter(simulationId, viewId, true);
}
