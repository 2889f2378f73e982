// A coordinate surface through the cells of a tetrahedral zone read from the
// CGNS file the test writes, shown in the running main window.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/startup/CWidgetManager.h"
#include "data/grid/CGridCGNS.h"
#include "data/grid/cuts/SGridCutOutput.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "support/WaitUntil.h"
#include "support/core/CTestModule.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"
#include "support/data/CountedEntries.h"
#include "support/data/TetrahedralLattice.h"
#include "support/selection/CTestSelectable.h"
#include "support/selection/PlaneIntersectorSubjects.h"
#include "support/view/CGLViewFixture.h"

#include <QWindow>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr qint64 kView = CMainWindow::kFirstViewId;
constexpr qint64 kZoneItem = 3;

class TetrahedralZoneCutViewTest : public CGLViewFixture
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
};
} // namespace

TEST_F(TetrahedralZoneCutViewTest, TheCutOfTheZonesCellsIsTheDirectCutAndIsDrawnColouredByX)
{
    auto window = std::make_unique<CMainWindow>();
    window->resize(420, 420);
    window->show();
    auto *view = window->findChild<COpenGLDrawer *>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    ASSERT_TRUE(WaitUntil([&window] { return window->windowHandle() && window->windowHandle()->isExposed(); }));

    // 6 * 9 * 8 * 7 tetrahedra inside [-0.5, 0.5]^3.
    const STetrahedralLattice lattice =
        MakeTetrahedralLattice(IVector3D{9, 8, 7}, [](qint64 i, qint64 j, qint64 k) {
            return DVector3D{(i - 5.5) / 10 + 0.01 * std::sin(0.7 * j + k), (j - 5.0) / 10 + 0.01 * std::sin(0.5 * i),
                             (k - 4.5) / 10};
        });
    CDerivedDataScene scene;
    const qint64 p = scene.AddVariable("p", [](const DVector3D &x) { return x.x; });
    scene.AddZone(kZoneItem, lattice);
    scene.Simulation()->Add(TestModule::kBlockType, kZoneItem)->SetGridType(2);
    CTestSelectable zone(1, scene.SimulationId(), kView, kZoneItem);
    zone.SetMainSelectable(true);
    zone.SetCanCalculatePlaneIntersection(true);

    CCoordinateSurfaceSelectable cut(2, scene.SimulationId(), kView, -1, true);
    CPlaneIntersectorSubjects::Add(*cut.GetIntersector(), zone.GetSerial());
    cut.GetIntersector()->SetPlane(DVector3D{-0.01, -0.02, 1.0}, 0.013);
    const DVector4D plane = cut.GetIntersector()->GetPlaneEquation();
    cut.SetDisplayType(1, false);
    cut.SetScalarVariable(p, false);
    cut.SetColormapRange({-0.5, 0.5}, false);
    cut.GetIntersector()->IntersectAllSubjects();
    ASSERT_EQ(cut.GetIntersector()->GetCutCount(), 1);
    const SGridCutOutput &shown = cut.GetIntersector()->GetCut(0);

    SGridCutOutput direct;
    auto memory = MakeTetrahedralZone(lattice);
    memory->CutWithPlane(plane, direct, IVector3D{}, IVector3D{}, IVector3D{}, nullptr);
    ASSERT_GT(direct.pointCount, 100);
    EXPECT_EQ(shown.pointCount, direct.pointCount);
    EXPECT_EQ(CountedEntries(shown.points, shown.pointCount), CountedEntries(direct.points, direct.pointCount));
    EXPECT_EQ(CountedEntries(shown.firstNodes, shown.pointCount), CountedEntries(direct.firstNodes, direct.pointCount));
    EXPECT_EQ(CountedEntries(shown.secondNodes, shown.pointCount),
              CountedEntries(direct.secondNodes, direct.pointCount));
    EXPECT_EQ(CountedEntries(shown.weights, shown.pointCount), CountedEntries(direct.weights, direct.pointCount));
    EXPECT_EQ(shown.polygons, direct.polygons);
    EXPECT_EQ(shown.triangles, direct.triangles);
    EXPECT_EQ(shown.uniqueCount, direct.uniqueCount);
    EXPECT_EQ(CountedEntries(shown.uniquePoints, shown.uniqueCount),
              CountedEntries(direct.uniquePoints, direct.uniqueCount));

    cut.InvalidateDrawables();
    CWidgetManager::Instance()->UpdateViews(kView, true, false);
    const QImage image = view->grabFramebuffer();
    const QColor left = image.pixelColor(PixelOf(view, image, -0.35, 0.0));
    const QColor right = image.pixelColor(PixelOf(view, image, 0.35, 0.0));
    EXPECT_NE(left, kBackground) << qPrintable(left.name());
    EXPECT_NE(right, kBackground) << qPrintable(right.name());
    EXPECT_NE(left, right) << qPrintable(left.name()) << " " << qPrintable(right.name());
    view->makeCurrent();
}
