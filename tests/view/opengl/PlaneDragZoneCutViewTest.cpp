// A coordinate surface dragged through the cells of a tetrahedral zone read
// from the CGNS file the test writes, in the running main window: cuts back to
// back, after pauses and beside a cut on a pool thread, each the cut of one
// thread.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/startup/CWidgetManager.h"
#include "data/grid/CGridCGNS.h"
#include "data/grid/cuts/CUnstructuredPlaneCut.h"
#include "data/grid/cuts/SGridCutOutput.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "support/core/CTestModule.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"
#include "support/data/SameCountedCut.h"
#include "support/data/TetrahedralLattice.h"
#include "support/selection/CTestSelectable.h"
#include "support/selection/PlaneIntersectorSubjects.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/ShownMainWindow.h"

#include <QThreadPool>
#include <QtConcurrent>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace
{
constexpr qint64 kView = CMainWindow::kFirstViewId;
constexpr qint64 kZoneItem = 3;

class PlaneDragZoneCutViewTest : public CGLViewFixture
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
};

// The zone's cut on the calling thread alone.
SGridCutOutput CutOnOneThread(CGridCGNS &zone, const DVector4D &plane)
{
    SGridCutOutput out;
    CUnstructuredPlaneCut cut(plane, zone, out);
    cut.UseCoordinateArrays(zone.GetCoordinateArray(0), zone.GetCoordinateArray(1), zone.GetCoordinateArray(2),
                            zone.GetNodeCount());
    cut.CutCells(zone, 1);
    return out;
}
} // namespace

TEST_F(PlaneDragZoneCutViewTest, EveryStepOfADragIsTheCutOfOneThread)
{
    std::unique_ptr<CMainWindow> window;
    COpenGLDrawer *view = ShowMainWindow(window);
    ASSERT_NE(view, nullptr);

    // 6 * 24^3 tetrahedra inside [-0.5, 0.5]^3, enough for the cut to deal
    // its cells to many threads.
    const STetrahedralLattice lattice =
        MakeTetrahedralLattice(IVector3D{24, 24, 24}, [](qint64 i, qint64 j, qint64 k) {
            return DVector3D{(i - 12.0) / 25 + 0.004 * std::sin(0.7 * j + k),
                             (j - 12.0) / 25 + 0.004 * std::sin(0.5 * i), (k - 12.0) / 25};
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
    cut.SetDisplayType(1, false);
    cut.SetScalarVariable(p, false);
    cut.SetColormapRange({-0.5, 0.5}, false);

    const auto reference = MakeTetrahedralZone(lattice);
    const auto beside = MakeTetrahedralZone(lattice);
    const struct
    {
        const char *name;
        int pauseMs;
        bool cutBeside;
    } steps[] = {
        {"first", 0, false},
        {"back to back", 0, false},
        {"back to back again", 0, false},
        {"after a pause", 40, false},
        {"beside a pool cut", 0, true},
        {"after a pause, beside a pool cut", 40, true},
        {"back to back after", 0, false},
    };
    for (size_t s = 0; s < std::size(steps); ++s) {
        SCOPED_TRACE(steps[s].name);
        std::this_thread::sleep_for(std::chrono::milliseconds(steps[s].pauseMs));
        cut.GetIntersector()->SetPlane(DVector3D{-0.01, -0.02, 1.0}, -0.3 + 0.1 * static_cast<double>(s));
        const DVector4D plane = cut.GetIntersector()->GetPlaneEquation();
        QFuture<SGridCutOutput> pooled;
        if (steps[s].cutBeside)
            pooled = QtConcurrent::run(QThreadPool::globalInstance(), [&beside, plane] {
                SGridCutOutput out;
                beside->CutWithPlane(plane, out, IVector3D{}, IVector3D{}, IVector3D{}, nullptr);
                return out;
            });
        cut.GetIntersector()->IntersectAllSubjects();
        ASSERT_EQ(cut.GetIntersector()->GetCutCount(), 1);
        const SGridCutOutput expected = CutOnOneThread(*reference, plane);
        ASSERT_GT(expected.pointCount, 1000);
        ExpectSameCountedCut(cut.GetIntersector()->GetCut(0), expected);
        if (steps[s].cutBeside)
            ExpectSameCountedCut(pooled.result(), expected);
    }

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
