// A coordinate surface through the cells of a tetrahedral zone read from the
// CGNS file the test writes, shown in the running main window.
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
#include "support/data/FirstCrossings.h"
#include "support/data/SameCountedCut.h"
#include "support/data/TetrahedralLattice.h"
#include "support/selection/CTestSelectable.h"
#include "support/selection/PlaneIntersectorSubjects.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/ShownMainWindow.h"


#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr qint64 kView = CMainWindow::kFirstViewId;
// One id names the lattice in the scene, the block in the simulation and the selectable in the
// view, so all three speak of the same zone.
constexpr qint64 kZoneItem = 3;

class TetrahedralZoneCutViewTest : public CGLViewFixture
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    // The window is a member and would outlive this call, so it is reset here, before the base
    // fixture tears down.
    void TearDown() override
    {
        m_window.reset();
        CGLViewFixture::TearDown();
    }

    // Shows a main window; its view once ready and the window exposed, else
    // null.
    COpenGLDrawer *ShowMainWindow() { return ::ShowMainWindow(m_window); }

    std::unique_ptr<CMainWindow> m_window;
};

// The lattice written as the zone of a simulation with p = x on its nodes,
// and a coordinate surface of the view through it, coloured by p, cut.
class CZoneCutScene
{
public:
    // Builds the data first, then the zone's selectable, then the cut that takes the zone as its
    // subject. The intersection runs last, once subject and plane are set, so a built scene
    // already holds its result.
    CZoneCutScene(const STetrahedralLattice &lattice, const DVector3D &normal, double offset)
    {
        // The value on each node is its own x, so colour on the cut changes from left to right.
        const qint64 p = m_scene.AddVariable("p", [](const DVector3D &x) { return x.x; });
        m_scene.AddZone(kZoneItem, lattice);
        m_scene.Simulation()->Add(TestModule::kBlockType, kZoneItem)->SetGridType(2);
        m_zone = std::make_unique<CTestSelectable>(1, m_scene.SimulationId(), kView, kZoneItem);
        m_zone->SetMainSelectable(true);
        m_zone->SetCanCalculatePlaneIntersection(true);
        m_cut = std::make_unique<CCoordinateSurfaceSelectable>(2, m_scene.SimulationId(), kView, -1, true);
        // The subject is named by the serial of the zone's selectable, which therefore has to
        // exist before this call.
        CPlaneIntersectorSubjects::Add(*m_cut->GetIntersector(), m_zone->GetSerial());
        m_cut->GetIntersector()->SetPlane(normal, offset);
        m_cut->SetDisplayType(1, false);
        m_cut->SetScalarVariable(p, false);
        // Spans the box the lattices lie in. On a linear scale x = -0.35 falls at 15 % of the
        // range and x = 0.35 at 85 %, far enough apart to tell their colours.
        m_cut->SetColormapRange({-0.5, 0.5}, false);
        m_cut->GetIntersector()->IntersectAllSubjects();
    }

    CCoordinateSurfaceSelectable &Cut() { return *m_cut; }

private:
    // Members are destroyed in reverse order: the cut goes first, then the zone it intersects, and
    // the simulation data last.
    CDerivedDataScene m_scene;
    std::unique_ptr<CTestSelectable> m_zone;
    std::unique_ptr<CCoordinateSurfaceSelectable> m_cut;
};
} // namespace

TEST_F(TetrahedralZoneCutViewTest, TheCutOfTheZonesCellsIsTheDirectCutAndIsDrawnColouredByX)
{
    COpenGLDrawer *view = ShowMainWindow();
    ASSERT_NE(view, nullptr);

    // 6 * 9 * 8 * 7 tetrahedra inside [-0.5, 0.5]^3.
    const STetrahedralLattice lattice =
        MakeTetrahedralLattice(IVector3D{9, 8, 7}, [](qint64 i, qint64 j, qint64 k) {
            // Centred for indices from 1: i = 1 to 10 gives x from -0.45 to 0.45 before the shift.
            // The sines move nodes by at most 0.01 against a spacing of 0.1, which makes the cells
            // uneven without folding them.
            return DVector3D{(i - 5.5) / 10 + 0.01 * std::sin(0.7 * j + k), (j - 5.0) / 10 + 0.01 * std::sin(0.5 * i),
                             (k - 4.5) / 10};
        });
    // Almost a plane of constant z. The tilt changes z by less than 0.013 over the lattice, so the
    // cut stays between the node layers at z = -0.05 and 0.05 and meets no node.
    CZoneCutScene scene(lattice, DVector3D{-0.01, -0.02, 1.0}, 0.013);
    CCoordinateSurfaceSelectable &cut = scene.Cut();
    // Read back from the intersector instead of being rebuilt from the normal and offset, so both
    // cuts use identical coefficients.
    const DVector4D plane = cut.GetIntersector()->GetPlaneEquation();
    ASSERT_EQ(cut.GetIntersector()->GetCutCount(), 1);
    const SGridCutOutput &shown = cut.GetIntersector()->GetCut(0);

    SGridCutOutput direct;
    // The same lattice made directly in memory, so a difference between the cuts can also come
    // from writing or reading the zone.
    auto memory = MakeTetrahedralZone(lattice);
    memory->CutWithPlane(plane, direct, IVector3D{}, IVector3D{}, IVector3D{}, nullptr);
    // Two empty cuts would agree as well, so the reference has to hold a real surface.
    ASSERT_GT(direct.pointCount, 100);
    ExpectSameCountedCut(shown, direct);

    cut.InvalidateDrawables();
    CWidgetManager::Instance()->UpdateViews(kView, true, false);
    const QImage image = view->grabFramebuffer();
    const QColor left = image.pixelColor(PixelOf(view, image, -0.35, 0.0));
    const QColor right = image.pixelColor(PixelOf(view, image, 0.35, 0.0));
    // Both points must first differ from the background; otherwise one point on the surface and
    // one beside it would pass the comparison of left and right.
    EXPECT_NE(left, kBackground) << qPrintable(left.name());
    EXPECT_NE(right, kBackground) << qPrintable(right.name());
    EXPECT_NE(left, right) << qPrintable(left.name()) << " " << qPrintable(right.name());
    // The scene is a local and is destroyed when the body ends, before TearDown, so the view's
    // context is made current for that.
    view->makeCurrent();
}

TEST_F(TetrahedralZoneCutViewTest, TheCutOfALargeZoneOnAllCoresListsTheFirstPointOfEachCrossing)
{
    COpenGLDrawer *view = ShowMainWindow();
    ASSERT_NE(view, nullptr);

    // 6 * 36^3 tetrahedra, enough crossings for the search to split them by
    // node ranges over several threads.
    const STetrahedralLattice lattice =
        MakeTetrahedralLattice(IVector3D{36, 36, 36}, [](qint64 i, qint64 j, qint64 k) {
            return DVector3D{(i - 18.5) / 40 + 0.002 * std::sin(0.3 * j), (j - 18.5) / 40 + 0.002 * std::sin(0.3 * k),
                             (k - 18.5) / 40 + 0.002 * std::sin(0.3 * i)};
        });
    // The normal has unit length, 0.36 + 0.2304 + 0.4096 = 1, and no zero component, so the plane
    // runs obliquely to all three lattice directions.
    CZoneCutScene scene(lattice, DVector3D{0.6, 0.48, 0.64}, 0.01);
    CCoordinateSurfaceSelectable &cut = scene.Cut();
    const DVector4D plane = cut.GetIntersector()->GetPlaneEquation();
    ASSERT_EQ(cut.GetIntersector()->GetCutCount(), 1);
    const SGridCutOutput &shown = cut.GetIntersector()->GetCut(0);
    ASSERT_GT(shown.pointCount, 40000);
    // Compares the listed points with the first occurrences worked out again from the same cut, so
    // a wrong choice among duplicates shows.
    EXPECT_EQ(UniquePointsOf(shown), FirstOfEachCrossing(shown, 0));

    // The same as one thread finds.
    SGridCutOutput serial;
    auto memory = MakeTetrahedralZone(lattice);
    // The last argument limits the search to one thread, giving a reference that no split of the
    // nodes can affect.
    CUnstructuredPlaneCut(plane, *memory, serial).CutCells(*memory, 1);
    EXPECT_EQ(shown.pointCount, serial.pointCount);
    EXPECT_EQ(UniquePointsOf(shown), UniquePointsOf(serial));

    cut.InvalidateDrawables();
    CWidgetManager::Instance()->UpdateViews(kView, true, false);
    const QImage image = view->grabFramebuffer();
    EXPECT_NE(image.pixelColor(PixelOf(view, image, 0.0, 0.0)), kBackground);
    view->makeCurrent();
}
