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

// 6 * n^3 tetrahedra inside [-0.5, 0.5]^3, slightly bent.
STetrahedralLattice CenteredLattice(qint64 n)
{
    const double half = 0.5 * double(n);
    const double step = double(n + 1);
    return MakeTetrahedralLattice(IVector3D{n, n, n}, [half, step](qint64 i, qint64 j, qint64 k) {
        return DVector3D{(i - half) / step + 0.004 * std::sin(0.7 * j + k),
                         (j - half) / step + 0.004 * std::sin(0.5 * i), (k - half) / step};
    });
}

// The running main window, the zone of a centred lattice of n^3 cubes as a
// cuttable selectable of its view, and a coordinate surface cutting it, shaded.
struct SZoneCutScene
{
    explicit SZoneCutScene(qint64 n) : view(ShowMainWindow(window)), lattice(CenteredLattice(n))
    {
        p = scene.AddVariable("p", [](const DVector3D &x) { return x.x; });
        scene.AddZone(kZoneItem, lattice);
        scene.Simulation()->Add(TestModule::kBlockType, kZoneItem)->SetGridType(2);
        zone.SetMainSelectable(true);
        zone.SetCanCalculatePlaneIntersection(true);
        CPlaneIntersectorSubjects::Add(*cut.GetIntersector(), zone.GetSerial());
        cut.SetDisplayType(1, false);
    }

    std::unique_ptr<CMainWindow> window;
    COpenGLDrawer *view;
    const STetrahedralLattice lattice;
    CDerivedDataScene scene;
    qint64 p = -1;
    CTestSelectable zone{1, scene.SimulationId(), kView, kZoneItem};
    CCoordinateSurfaceSelectable cut{2, scene.SimulationId(), kView, -1, true};
};
} // namespace

TEST_F(PlaneDragZoneCutViewTest, EveryStepOfADragIsTheCutOfOneThread)
{
    // 6 * 24^3 tetrahedra, enough for the cut to deal its cells to many threads.
    SZoneCutScene zoneCut(24);
    ASSERT_NE(zoneCut.view, nullptr);
    COpenGLDrawer *view = zoneCut.view;
    const STetrahedralLattice &lattice = zoneCut.lattice;
    CCoordinateSurfaceSelectable &cut = zoneCut.cut;
    cut.SetScalarVariable(zoneCut.p, false);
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

// The intersector keeps a subject's lists from one cut to the next: a cut
// smaller than the one before and then a larger one must each be what a
// fresh output gets, with nothing of the earlier cut left past its counts.
TEST_F(PlaneDragZoneCutViewTest, ReCutsToSmallerAndLargerCutsAreFreshCuts)
{
    SZoneCutScene zoneCut(16);
    ASSERT_NE(zoneCut.view, nullptr);
    COpenGLDrawer *view = zoneCut.view;
    CCoordinateSurfaceSelectable &cut = zoneCut.cut;

    const auto reference = MakeTetrahedralZone(zoneCut.lattice);
    // Along the diagonal the cut shrinks towards the corners: large, small,
    // large, an empty one beyond the zone, small, large.
    const double values[] = {0.0, 0.75, 0.05, 2.0, -0.7, 0.1};
    qint64 largest = 0;
    for (const double value : values) {
        SCOPED_TRACE(value);
        cut.GetIntersector()->SetPlane(DVector3D{1.0, 1.0, 1.0}, value);
        cut.GetIntersector()->IntersectAllSubjects();
        ASSERT_EQ(cut.GetIntersector()->GetCutCount(), 1);
        const SGridCutOutput &kept = cut.GetIntersector()->GetCut(0);
        const SGridCutOutput expected = CutOnOneThread(*reference, cut.GetIntersector()->GetPlaneEquation());
        ExpectSameCountedCut(kept, expected);
        // The drawable reads the lists to their ends.
        EXPECT_EQ(qint64(kept.points.size()), kept.pointCount);
        EXPECT_EQ(qint64(kept.firstNodes.size()), kept.pointCount);
        EXPECT_EQ(qint64(kept.weights.size()), kept.pointCount);
        EXPECT_EQ(qint64(kept.uniquePoints.size()), kept.uniqueCount);
        largest = std::max(largest, expected.pointCount);
    }
    EXPECT_GT(largest, 1000);

    cut.InvalidateDrawables();
    CWidgetManager::Instance()->UpdateViews(kView, true, false);
    const QImage image = view->grabFramebuffer();
    EXPECT_NE(image.pixelColor(PixelOf(view, image, 0.0, 0.0)), kBackground);
    view->makeCurrent();
}
