/*
 * Builds a one-item simulation whose zone loads from memory. The constructor gives the zone to the
 * readers, swaps the grid manager's front factory, opens the simulation and registers the grid
 * under the same file name the readers know. The destructor takes this down again, while an atomic
 * counter follows the fronts alive across all scenes.
 */
#include "support/data/CBoundaryZoneScene.h"

#include "data/grid/CGridCGNS.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"

#include <atomic>

namespace
{
std::atomic<int> g_nLiveFronts{0};

// A zone storage that, like a fresh grid mask, has no storage until made.
class CMemoryZoneFront : public CGridCGNS
{
public:
    CMemoryZoneFront() { ++g_nLiveFronts; }
    ~CMemoryZoneFront() override { --g_nLiveFronts; }
    bool HasStorage() override { return m_bStorage; }
    void CreateStorage() override { m_bStorage = true; }

private:
    bool m_bStorage = false;
};
} // namespace

CBoundaryZoneScene::CBoundaryZoneScene(qint64 viewId, const CInMemoryGridReaders::SZone &zone)
{
    static int files = 0;
    m_File = QStringLiteral("boundary-zone-%1.cgns").arg(++files);
    m_Readers.AddZone(m_File, zone);
    m_PreviousFactory = CGridManager::Instance().SetGridFrontFactory([] { return new CMemoryZoneFront; });
    m_nSimulationId = OpenTestSimulation(viewId, &m_pSimulation);
    m_pSimulation->Add(TestModule::kBlockType, kItem);
    const IVector3D dims{qint64(zone.nodes.size()), 1, 1};
    CGridManager::Instance().AddUnstructuredGrid(m_nSimulationId, kItem, 0, m_File, dims, IVector3D{1, 1, 1}, -1.0);
}

int CBoundaryZoneScene::LiveFronts()
{
    return g_nLiveFronts.load();
}

CBoundaryZoneScene::~CBoundaryZoneScene()
{
    // The grids go while the readers are still installed: m_Readers is a member, so it uninstalls
    // itself only after this body ends.
    CGridManager::Instance().RemoveGrids(m_nSimulationId, -1, -1);
    CGridManager::Instance().SetGridFrontFactory(m_PreviousFactory);
    ResetSimulationManager();
}
