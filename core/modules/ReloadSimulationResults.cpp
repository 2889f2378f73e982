#include "core/modules/ReloadSimulationResults.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CDisplayRevision.h"
#include "core/simulation/CSimulationLoad.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"

bool ReloadSimulationResults(qint64 simulationId, const std::function<ISimulation *(qint64)> &find,
                             const std::function<void(ISimulation &simulation, bool additionalOnly)> &reload)
{
    if (!find(simulationId))
        return false;
    bool additionalOnly = false;
    if (find(simulationId)->GetTimeCount() >= 2) {
        const int choice =
            IPromptService::Instance().PopupMenu({"Load additional transient data", "Reload all simulations' data"});
        if (choice < 0)
            return false;
        additionalOnly = choice == 0;
    }
    // New frames join the grids and solutions already registered; only a
    // whole reload reads everything again.
    if (!additionalOnly)
        ReleaseLoadedData();

    CSimulationLoad load(simulationId);
    // The menu and the events processed may have closed it.
    ISimulation *simulation = find(simulationId);
    if (!simulation)
        return false;
    reload(*simulation, additionalOnly);
    // What was read again may show otherwise: the close writes its display.
    CDisplayRevision::NoteChanged(*simulation);
    load.ResumeViews();
    CWidgetManager *widgets = CWidgetManager::Instance();
    if (simulation->GetTimeCount() > 1 && widgets->Find(CWidgetManager::MainWindowType))
        widgets->ActiveSimulationChanged();
    simulation->RedrawAllViews();
    return true;
}
