/*
 * Supplies the colour legends with subtitles and opens the colormap dialog on a legend, as the
 * ILegendHost that registers itself during static initialisation. Editing first finds out whose
 * legend was meant, sets the selection to match and only then loads the dialog. LegendSubjects
 * works out that selection for a legend that is not the simulation's own.
 */
#include "gui/dialogs/CLegendHost.h"

#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/IAnnotation.h"
#include "core/simulation/ISimulation.h"
#include "gui/dialogs/CColormapDialog.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"
#include "selection/selectables/LegendSubtitle.h"

namespace
{
CLegendHost s_Host;
// Constructing this constant installs the host, so no caller has to; s_Host stands above it and is
// therefore constructed first.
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
    CColormapDialog dialog;
    if (simulation->GetColormapAnnotation(viewId, false) == static_cast<IAnnotation *>(legend)) {
        for (ISelectable *shown : manager->CollectViewSelectables(viewId, simulationId, -2))
            shown->SetSelected(true);
        dialog.LoadState(viewId, simulationId, false);
    } else {
        manager->SetSelection(viewId, simulationId, LegendSubjects(legend, selectable));
        dialog.LoadState(viewId, simulationId, false, true);
    }
    dialog.ShowLegendTab();
    // A rejected dialog makes exec return 0, so cancelling answers false, just as an unknown
    // simulation does.
    return dialog.exec() != 0;
}

QVector<ISelectable *> CLegendHost::LegendSubjects(const CAnnotationColormap *legend, ISelectable *selectable)
{
    const auto legendOf = [](ISelectable *s) {
        auto *own = dynamic_cast<CSelectable *>(s);
        return own ? own->GetAnnotationColormap() : nullptr;
    };
    // A block's faces show their block's legend: the block stands for it.
    ISelectable *owner = selectable;
    // The climb ends at the first parent with another legend or none; legendOf answers null for a
    // parent that is no CSelectable.
    while (owner->GetParent() && legendOf(owner->GetParent()) == legend)
        owner = owner->GetParent();
    // A bar drawn once for several objects whose legends tell the same
    // stands for them all.
    QVector<ISelectable *> subjects{owner};
    const QString told = legend->ToldContent();
    // Without this exit, legends that tell nothing would count as equal and be edited together.
    if (told.isEmpty())
        return subjects;
    for (ISelectable *shown : CSelectableManager::Instance()->CollectViewSelectables(
             selectable->GetViewId(), selectable->GetSimulationId(), -2)) {
        const CAnnotationColormap *own = legendOf(shown);
        if (shown != owner && own && own->IsVisible() && own->IsShown() && own->ToldContent() == told)
            subjects.append(shown);
    }
    return subjects;
}
