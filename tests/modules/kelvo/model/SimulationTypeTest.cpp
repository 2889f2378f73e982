// The type code the simulation manager gives each kind of simulation, by
// which the Kelvo docks decide whom they serve.
#include "core/simulation/CSimulationManager.h"

#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/kelvo/model/sources/CCgnsUnstructSimulation.h"
#include "modules/kelvo/shared/docks/CKelvoUnsBlockDataDock.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/structured/model/CCgnsStructSimulation.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "support/core/ManagerReset.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Adds one simulation of each listed kind to the shared manager and checks the type code it
// reports and whether the block data dock accepts it. The manager is a single instance that
// outlives a test, so the fixture resets it before and after. Once a simulation is closed, its id
// must answer like one that never existed.
class SimulationTypeTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetSimulationManager(); }
    void TearDown() override { ResetSimulationManager(); }
};
} // namespace

TEST_F(SimulationTypeTest, EachSimulationAnswersItsCodeAndTheBlockDocksServeKelvoAndUnstructuredCgns)
{
    const struct {
        const char *name;
        // A factory rather than an object, so that each simulation is created only in its own pass
        // of the loop.
        std::function<ISimulation *()> make;
        qint64 code;
        bool served;
    } cases[] = {
        {"Frisa", [] { return new CFrisaSimulation(); }, 0, false},
        {"PLOT3D", [] { return new CPlot3DSimulation(); }, 1, false},
        {"Kelvo", [] { return new CKelvoSimulation(); }, 2, true},
        {"structured CGNS", [] { return new CCgnsStructSimulation(); }, 7, false},
        {"unstructured CGNS", [] { return new CCgnsUnstructSimulation(); }, 8, true},
    };
    CSimulationManager *manager = CSimulationManager::Instance();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id = manager->AddSimulation(c.make(), 1);
        EXPECT_EQ(manager->GetSimulationType(id), c.code);
        EXPECT_EQ(CKelvoUnsBlockDataDock::AcceptsSimulation(id), c.served);
        // View 1 is the only view the simulation was added to, so closing it there leaves the id
        // without a simulation.
        manager->CloseSimulationInView(id, 1);
        // Code 9 is the answer for an id without a simulation, and the dock refuses it.
        EXPECT_EQ(manager->GetSimulationType(id), 9);
        EXPECT_FALSE(CKelvoUnsBlockDataDock::AcceptsSimulation(id));
    }
    EXPECT_EQ(manager->GetSimulationType(-1), 9);
}
