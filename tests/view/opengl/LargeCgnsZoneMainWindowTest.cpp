// A tetrahedral CGNS zone large enough for its arrays to be read straight
// from the file, under an iso-surface in the running main window: read
// first, from the places looked up in the file, then read again after its
// memory was given back, from the places the first read found, or by the
// CGNS library where the file no longer keeps them plain.
#include "gui/mainwindow/CMainWindow.h"
#include "core/items/CItem.h"
#include "core/modules/CModuleRegistry.h"
#include "data/memory/CMemoryManager.h"
#include "foundation/SFileStamp.h"
#include "io/cgns/zones/CgnsMetadataCache.h"
#include "io/detection/CGridFileCaches.h"
#include "selection/selectables/CISOSurfaceSelectable.h"
#include "support/WaitUntil.h"
#include "support/core/CTestModule.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"
#include "support/data/GridBuilders.h"
#include "support/io/CCgnsNodeEditor.h"

#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

constexpr qint64 kZoneItem = 4;

class LargeCgnsZoneMainWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    // The running window and an iso-surface of the zone of a file of 51^3
    // nodes and 750000 tetrahedra.
    void SetUp() override
    {
        m_pWindow = std::make_unique<CMainWindow>();
        m_pWindow->resize(420, 420);
        m_pWindow->show();
        ASSERT_TRUE(
            WaitUntil([this] { return m_pWindow->windowHandle() && m_pWindow->windowHandle()->isExposed(); }));
        const qint64 field =
            m_Scene.AddVariable("F", [](const DVector3D &x) { return x.x + 0.25 * x.y - 0.5 * x.z; });
        m_Scene.AddZone(kZoneItem, MakeTetrahedralLattice(IVector3D{50, 50, 50}, Lattice(0.1)));
        m_Scene.Simulation()->Add(TestModule::kBlockType, kZoneItem)->SetGridType(2);
        m_Path = m_Scene.LastFile();
        m_pIso = std::make_unique<CISOSurfaceSelectable>(3, m_Scene.SimulationId(), CMainWindow::kFirstViewId, -1,
                                                         false);
        m_pIso->SetSubjectItems({kZoneItem});
        m_pIso->SetIsoVariable(field);
        m_pIso->SetIsoValue(2.0);
        ASSERT_EQ(m_pIso->GetGridSubjectCount(), 1);
    }

    SIsoSurfaceResult Extract()
    {
        m_pIso->ExtractSubject(0);
        return m_pIso->GetSubjectResult(0);
    }
    std::optional<SCgnsZoneCounts> CachedCounts() const
    {
        return CGridFileCaches::Instance().ZoneCounts().Find(CGridFileCaches::ZoneCountKey(m_Path, 1, 1),
                                                             SFileStamp::Of(m_Path));
    }
    // The surface of a read after which the places of the zone's arrays are
    // known.
    void ExtractFindingRuns(SIsoSurfaceResult &result)
    {
        result = Extract();
        ASSERT_GT(result.vertices.size(), 1000u);
        const std::optional<SCgnsZoneCounts> counts = CachedCounts();
        ASSERT_TRUE(counts.has_value());
        EXPECT_TRUE(counts->KnowsRuns());
    }
    // The zone's memory is given back; the next extraction reads it again.
    static void GiveBackTheZone()
    {
        const qint64 held = CMemoryManager::Instance().GetBytesHeld();
        ASSERT_TRUE(CMemoryManager::Instance().FreeMemory(held));
        EXPECT_LT(CMemoryManager::Instance().GetBytesHeld(), held);
    }
    static void ExpectSame(const SIsoSurfaceResult &again, const SIsoSurfaceResult &first)
    {
        EXPECT_EQ(again.vertices, first.vertices);
        EXPECT_EQ(again.firstNodes, first.firstNodes);
        EXPECT_EQ(again.secondNodes, first.secondNodes);
        EXPECT_EQ(again.weights, first.weights);
    }

    std::unique_ptr<CMainWindow> m_pWindow;
    CDerivedDataScene m_Scene;
    QString m_Path;
    std::unique_ptr<CISOSurfaceSelectable> m_pIso;
};

TEST_F(LargeCgnsZoneMainWindowTest, AnIsoSurfaceOfAZoneReadAgainFromItsRunsIsTheSame)
{
    SIsoSurfaceResult first;
    ASSERT_NO_FATAL_FAILURE(ExtractFindingRuns(first));
    GiveBackTheZone();
    ExpectSame(Extract(), first);
}

TEST_F(LargeCgnsZoneMainWindowTest, AnIsoSurfaceOfAZoneReadFirstFromTheFileItselfIsThatOfTheLibrarysRead)
{
    // Nothing of the zone is known before its first read.
    CGridFileCaches::Instance().ZoneCounts().Clear();
    ClearCgnsMetadataCache();
    SIsoSurfaceResult first;
    ASSERT_NO_FATAL_FAILURE(ExtractFindingRuns(first));
    GiveBackTheZone();
    // With one coordinate compressed the file cannot be looked up: the
    // CGNS library reads that one, and the zone's other arrays are read
    // only once the library has opened the file.
    ASSERT_TRUE(CCgnsNodeEditor::StoreCompressed(m_Path, "/Base/Zone/GridCoordinates/CoordinateZ"));
    ExpectSame(Extract(), first);
    const std::optional<SCgnsZoneCounts> plain = CachedCounts();
    ASSERT_TRUE(plain.has_value());
    EXPECT_FALSE(plain->KnowsRuns());
}

} // namespace
