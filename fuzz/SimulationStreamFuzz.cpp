// The simulation stream: Load into a simulation that already holds items
// (which the stream updates, replaces or deletes), and MergeStream into
// another. A stream that loads must save to a stream that loads back, and
// a refused one leaves the simulation as it was.
#include "CFuzzSimulation.h"
#include "FuzzEnvironment.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "support/core/ManagerReset.h"

namespace {

constexpr double kVersion = 1.0;
constexpr qint64 kViewId = 1;

// A simulation of the manager with items 1 (type 1) and 2 (type 2).
CFuzzSimulation *OpenSimulation()
{
    auto *simulation = new CFuzzSimulation();
    CSimulationManager::Instance()->AddSimulation(simulation, kViewId);
    simulation->CreateItem(1, -1, false, -1, 1, 0);
    simulation->CreateItem(2, -1, false, -1, 2, 0);
    return simulation;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    InitializeFuzzEnvironment(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    CFuzzSimulation *loaded = OpenSimulation();
    const QByteArray before = loaded->Save();
    if (loaded->Load(bytes, kVersion)) {
        // Items save their simulation's id: read back into the same one.
        const QByteArray saved = loaded->Save();
        FuzzCheck(loaded->Load(saved, kVersion), "a saved simulation stream loads back");
        FuzzCheck(loaded->Save() == saved, "a saved simulation stream loads back unchanged");
    } else {
        FuzzCheck(loaded->Save() == before, "a refused stream leaves the simulation as it was");
    }

    CFuzzSimulation *merged = OpenSimulation();
    const QByteArray unmerged = merged->Save();
    if (!merged->MergeStream(bytes, kVersion))
        FuzzCheck(merged->Save() == unmerged, "a refused merge leaves the simulation as it was");
    ResetSimulationManager();
    return 0;
}
