#include "gui/dialogs/CLegendHost.h"

#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/IAnnotation.h"
#include "core/simulation/ISimulation.h"
#include "gui/dialogs/CColormapDialog.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/LegendSubtitle.h"

namespace
{
CLegendHost s_Host;
const struct SInstallation
{
    SInstallation() { ILegendHost::Install(&s_Host); }
} kInstallation;
} // namespace

QString CLegendHost::SubtitleOf(ISelectable *selectable)
{
    return LegendSubtitle(selectable);
}

bool CLegendHost::OpenEditor(CAnnotationColormap *legend, ISelectable *selectable)
{
    const qint64 viewId = selectable->GetViewId(), simulationId = selectable->GetSimulationId();
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    if (!simulation)
        return false;
    CSelectableManager *manager = CSelectableManager::Instance();
    if (simulation->GetColormapAnnotation(viewId, false) == static_cast<IAnnotation *>(legend)) {
        for (ISelectable *shown : manager->CollectViewSelectables(viewId, simulationId, -2))
            shown->SetSelected(true);
    } else {
        manager->SetSelection(viewId, simulationId, {selectable});
    }
    CColormapDialog dialog;
    dialog.LoadState(viewId, simulationId, false);
    dialog.ShowLegendTab();
    return dialog.exec() != 0;
}
