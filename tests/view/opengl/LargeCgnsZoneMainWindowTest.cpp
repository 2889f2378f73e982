// A tetrahedral CGNS zone large enough for its arrays to be read straight
// from the file, under an iso-surface in the running main window: read
// first, then read again after its memory was given back, from the places
// the first read found.
#include "gui/mainwindow/CMainWindow.h"
#include "core/items/CItem.h"
#include "core/modules/CModuleRegistry.h"
#include "data/memory/CMemoryManager.h"
#include "foundation/SFileStamp.h"
#include "io/detection/CGridFileCaches.h"
#include "selection/selectables/CISOSurfaceSelectable.h"
#include "support/WaitUntil.h"
#include "support/core/CTestModule.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"
#include "support/data/GridBuilders.h"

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
};

TEST_F(LargeCgnsZoneMainWindowTest, AnIsoSurfaceOfAZoneReadAgainFromItsRunsIsTheSame)
{
    auto window = std::make_unique<CMainWindow>();
    window->resize(420, 420);
    window->show();
    ASSERT_TRUE(WaitUntil([&window] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    CDerivedDataScene scene;
    const qint64 field = scene.AddVariable("F", [](const DVector3D &x) { return x.x + 0.25 * x.y - 0.5 * x.z; });
    // 51^3 nodes, 750000 tetrahedra.
    scene.AddZone(kZoneItem, MakeTetrahedralLattice(IVector3D{50, 50, 50}, Lattice(0.1)));
    scene.Simulation()->Add(TestModule::kBlockType, kZoneItem)->SetGridType(2);
    const QString path = scene.LastFile();
    CISOSurfaceSelectable iso(3, scene.SimulationId(), CMainWindow::kFirstViewId, -1, false);
    iso.SetSubjectItems({kZoneItem});
    iso.SetIsoVariable(field);
    iso.SetIsoValue(2.0);
    ASSERT_EQ(iso.GetGridSubjectCount(), 1);
    iso.ExtractSubject(0);
    const SIsoSurfaceResult first = iso.GetSubjectResult(0);
    ASSERT_GT(first.vertices.size(), 1000u);
    const std::optional<SCgnsZoneCounts> counts = CGridFileCaches::Instance().ZoneCounts().Find(
        CGridFileCaches::ZoneCountKey(path, 1, 1), SFileStamp::Of(path));
    ASSERT_TRUE(counts.has_value());
    EXPECT_TRUE(counts->KnowsRuns());
    // The zone's memory is given back; the next extraction reads it again.
    const qint64 held = CMemoryManager::Instance().GetBytesHeld();
    ASSERT_TRUE(CMemoryManager::Instance().FreeMemory(held));
    EXPECT_LT(CMemoryManager::Instance().GetBytesHeld(), held);
    iso.ExtractSubject(0);
    const SIsoSurfaceResult &again = iso.GetSubjectResult(0);
    EXPECT_EQ(again.vertices, first.vertices);
    EXPECT_EQ(again.firstNodes, first.firstNodes);
    EXPECT_EQ(again.secondNodes, first.secondNodes);
    EXPECT_EQ(again.weights, first.weights);
}

} // namespace
