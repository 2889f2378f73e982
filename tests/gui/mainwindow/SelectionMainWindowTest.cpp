// Selection commands, coordinate-surface subjects and plane-cut integrals
// under the running main window, on a block written to PLOT3D files.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "support/core/CTestModule.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CTemporarySettings.h"
#include "support/selection/CTestSelectable.h"
#include "support/view/CSurfaceBlockScene.h"

#include <QStatusBar>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The selectables below are made for the window's own first view, so that what they report reaches
// this window.
constexpr qint64 kView = CMainWindow::kFirstViewId;

class SelectionMainWindowTest : public ::testing::Test
{
protected:
    // The module is registered once for the suite and before a window exists, since the fixture
    // makes its window as a member.
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    // The module outlives the single test, so its checked mask is set back for the next one. The
    // window goes before the simulations it shows are reset.
    void TearDown() override
    {
        Module()->m_nCheckedMask = 0;
        m_Window.reset();
        ResetSimulationManager();
    }
    // The cast is unchecked and relies on the suite's set-up having registered a CTestModule under
    // this name.
    static CTestModule *Module()
    {
        return static_cast<CTestModule *>(FindModuleByName(GetModuleRegistry(), CTestModule::kName));
    }

    CTemporarySettings m_Settings;
    // Declared after the settings, so it is built once they are in place and destroyed while they
    // still hold.
    std::unique_ptr<CMainWindow> m_Window = std::make_unique<CMainWindow>();
};

// A field with the same value at every point, which makes the integrals below easy to work out by
// hand.
CDerivedDataScene::Field Constant(double value)
{
    return [value](const DVector3D &) { return value; };
}
} // namespace

TEST_F(SelectionMainWindowTest, ACoordinateSurfaceThroughABlockRefusesItselfIntegratesAndIsSelectedByCategory)
{
    m_Window->show();
    // A unit cube block with S = 1 and V = (1, 0, 0).
    CSurfaceBlockScene scene(IVector3D{2, 2, 2}, {}, {{"S", Constant(1.0)}, {"vx", Constant(1.0)},
                                                      {"zero", Constant(0.0)}});
    const qint64 simulationId = scene.SimulationId();
    // The block is of category 1 and the surface of category 2, which is what tells them apart
    // once the checked mask is set.
    CTestSelectable block(1, simulationId, kView, scene.ItemId());
    block.SetMainSelectable(true);
    block.SetCanCalculatePlaneIntersection(true);
    CCoordinateSurfaceSelectable surface(2, simulationId, kView, -1, true);
    CPlaneIntersector &cuts = *surface.GetIntersector();

    // A surface that cut itself would need its own result as input. The refusal shows in the
    // window's status bar, and the subject list stays empty.
    cuts.AddSubject(surface.GetSerial());
    EXPECT_EQ(m_Window->statusBar()->currentMessage(),
              "Cannot add this subject: it would create a coordinate-surface cycle.");
    EXPECT_TRUE(cuts.GetSubjects().isEmpty());
    cuts.AddSubject(block.GetSerial());
    ASSERT_EQ(cuts.GetSubjects(), QVector<qint64>{block.GetSerial()});

    // The normal is deliberately not of length 1. The cut across the unit cube has area 1, and
    // with S = 1 and V = (1, 0, 0) the flux is 1 * 1 * 1 = 1; a result scaled by the normal's
    // length would give 2.
    cuts.SetPlane(DVector3D{2, 0, 0}, 1.5);
    const SFluxResult flux =
        surface.IntegrateFlux(scene.Variable("S"), scene.Variable("vx"), scene.Variable("zero"), -1, 0.0);
    EXPECT_NEAR(flux.area, 1.0, 1e-12);
    EXPECT_NEAR(flux.flux, 1.0, 1e-12);

    // Select All takes what the view shows of the checked categories only.
    Module()->m_nCheckedMask = 2;
    // With mask 2 the surface is checked and the block, of category 1, is not, so the lookups and
    // Select All have to agree on the surface alone.
    CSelectableManager *manager = CSelectableManager::Instance();
    EXPECT_EQ(manager->GetSelectablesByMask(kView, simulationId, -2, false), QVector<ISelectable *>{&surface});
    EXPECT_EQ(manager->GetItemSelectables(kView, simulationId, -1, -2), QVector<ISelectable *>{&surface});
    manager->SelectAll(kView, simulationId);
    EXPECT_EQ(manager->GetSelectedSelectables(kView, simulationId, -2), QVector<ISelectable *>{&surface});
    EXPECT_FALSE(block.IsSelected());
    manager->DeselectAll(kView, simulationId);
    EXPECT_FALSE(surface.IsSelected());
}
