/*
 * Lets the user choose a display file, loads it into the view within one edit, and reloads the
 * data afterwards if asked.
 */
#include "core/display/ImportAnalyzeDisplay.h"

#include "core/display/CDisplayFile.h"
#include "core/modules/IModuleInterface.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"

void ImportAnalyzeDisplay(IModuleInterface &module, qint64 simulationId, qint64 viewId)
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    if (!simulation)
        return;
    CDisplayFile::SOffer offer;
    offer.title = "Import Analyze Display";
    offer.checkBoxText = "Read Data (Refresh)";
    // The pointer above serves only up to this call; afterwards the simulation is found again by
    // its id.
    if (!CDisplayFile::Offer(*simulation, offer))
        return;
    // The dialog may have outlived the simulation.
    ISimulation *chosenFor = CSimulationManager::Instance()->FindSimulation(simulationId);
    if (!chosenFor)
        return;
    chosenFor->BeginEdit();
    chosenFor->LoadDisplayFile(offer.path, viewId);
    chosenFor->EndEdit(false);
    // Comes after EndEdit, so the reload runs outside that edit.
    if (offer.checked)
        module.Reload(simulationId);
}
