// The solution directory read again and the results reloaded in place. A
// reload keeps every view's display, the data filters and analysis items.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "data/variables/CVariableManager.h"

#include <cmath>

bool CFrisaSimulation::ReadSolutionDirectory(const QString &path, double time)
{
    // Files from the given time on: the last step again, and those after it.
    return ImportSolutionDirectory(path, std::isfinite(time) ? qint64(time) : 0);
}

bool CFrisaSimulation::ReloadResults()
{
    constexpr double kStateVersion = 1.7;
    CSimulationManager *simulations = CSimulationManager::Instance();
    QVector<qint64> views = simulations->GetViewIds(GetSimulationId());
    views.removeAll(-1);
    QVector<QByteArray> displays;
    for (const qint64 viewId : views)
        displays.append(SaveDisplayState(viewId));
    const QByteArray filters = CDataFilterManager::Instance()->SaveState();
    const QByteArray analysis = CAnalyzeItemManager::Instance()->SaveState();

    DeleteItemsOfType(-1);
    ClearTimes();
    CWidgetManager::Instance()->SetSimulationViewsUpdatesEnabled(GetSimulationId(), true);
    const bool ok = AnalyzeRunDirectory(true);
    CWidgetManager::Instance()->SetSimulationViewsUpdatesEnabled(GetSimulationId(), false);
    const QVector<qint64> allViews = simulations->GetViewIdList();
    CVariableManager::Instance()->PruneUnusedPrimary(GetSimulationId());
    CDataFilterManager::Instance()->RestoreState(filters, allViews, allViews, kStateVersion);
    CAnalyzeItemManager::Instance()->RestoreState(analysis, kStateVersion);
    if (!ok)
        return false;
    for (int n = 0; n < views.size(); ++n) {
        if (!RestoreDisplayState(displays[n], views[n], kStateVersion))
            return false;
    }
    return true;
}
