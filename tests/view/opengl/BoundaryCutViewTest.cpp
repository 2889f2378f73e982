// A boundary patch of an unstructured block and a coordinate surface through
// it and a structured block's K face, shown in the running main window.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/preferences/CPreferences.h"
#include "core/startup/CWidgetManager.h"
#include "data/grid/IGrid.h"
#include "data/grid/cuts/SGridCutOutput.h"
#include "data/managers/CGridManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CFaceSelectable.h"
#include "selection/selectables/CKelvoBCSelectable.h"
#include "support/WaitUntil.h"
#include "support/core/CTestModule.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"
#include "support/selection/PlaneIntersectorSubjects.h"
#include "support/view/CGLViewFixture.h"
#include "view/drawables/CCoordinateSurfaceDrawable.h"
#include "view/drawables/CUnsBCDrawable.h"

#include <cgnslib.h>

#include <QWindow>

#include <cmath>
#include <memory>

namespace
{
constexpr qint64 kView = CMainWindow::kFirstViewId;
constexpr qint64 kBlockItem = 1;
constexpr qint64 kZoneItem = 2;
const QColor kShade(200, 40, 40);
const QColor kSelect(255, 0, 255);
const QColor kPreview(255, 153, 51);

// Compares red, green and blue separately and ignores alpha. With the default tolerance (203, 40,
// 40) still counts as kShade, while (204, 40, 40) does not.
bool Near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

class BoundaryCutViewTest : public CGLViewFixture
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    QImage Frame(COpenGLDrawer *view)
    {
        CWidgetManager::Instance()->UpdateViews(kView, true, false);
        return view->grabFramebuffer();
    }
    // Whether a pixel within two of the point has the colour.
    static bool ColourAround(const QImage &image, const QPoint &point, const QColor &colour)
    {
        // Up to 25 pixels are tried, since a thin line may be drawn a pixel or two beside the
        // computed point. Positions outside the image are skipped before their colour is read.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (image.rect().contains(point + QPoint(dx, dy)) &&
                    Near(image.pixelColor(point + QPoint(dx, dy)), colour, 8))
                    return true;
        return false;
    }
};
} // namespace

TEST_F(BoundaryCutViewTest, APatchAndACutThroughItAndAKFaceRenderColouredSelectedAndPreviewed)
{
    auto window = std::make_unique<CMainWindow>();
    window->resize(420, 420);
    window->show();
    auto *view = window->findChild<COpenGLDrawer *>();
    ASSERT_NE(view, nullptr);
    // Frames and pixel positions mean something only once the view has a context and a size, and
    // the window is exposed some time after show(), so both are waited for.
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    ASSERT_TRUE(WaitUntil([&window] { return window->windowHandle() && window->windowHandle()->isExposed(); }));

    CDerivedDataScene scene;
    // The variable equals x, so the colour along a cut that runs in x has to change from one end
    // to the other.
    const qint64 p = scene.AddVariable("p", [](const DVector3D &x) { return x.x; });
    const auto blockNode = [](qint64 i, qint64 j, qint64 k) {
        // Grid indices start at 1: node (1, 1, 1) lies at (-0.5, -0.5, 0) and node (2, 2, 2) at
        // (0.5, 0.5, 0.2).
        return DVector3D{-0.5 + double(i - 1), -0.5 + double(j - 1), 0.2 * double(k - 1)};
    };
    scene.AddBlock(kBlockItem, IVector3D{2, 2, 2}, blockNode);
    CUnstructuredCgnsWriter::SZone zone = CUnstructuredCgnsWriter::Hexahedron();
    // The shift puts the quad of nodes 5 to 8 at z = 0, the height expected of the patch's cut,
    // with an edge at x = 0.5 where the selection colour is looked for.
    for (DVector3D &node : zone.nodes)
        node = node + DVector3D{-0.5, -0.5, -1.0};
    // The boundary section before the mixed cell section, as the solvers write them.
    CUnstructuredCgnsWriter::SSection top{"top", CGNS_ENUMV(QUAD_4), 1, {5, 6, 7, 8}};
    // In a mixed section each element's type stands in front of its nodes, so the hexahedron takes
    // nine entries; the quad section above lists nodes only.
    CUnstructuredCgnsWriter::SSection cells{"Cells", CGNS_ENUMV(MIXED), 1,
                                            {CGNS_ENUMV(HEXA_8), 1, 2, 3, 4, 5, 6, 7, 8}};
    zone.sections = {top, cells};
    scene.AddCgnsZone(kZoneItem, zone);
    scene.Simulation()->Add(TestModule::kBlockType, kBlockItem)->SetDimensions(IVector3D{2, 2, 2});
    CItem *zoneItem = scene.Simulation()->Add(TestModule::kBlockType, kZoneItem);
    zoneItem->SetString("BC.1.Name", "top", "");

    CKelvoBCSelectable patch(2, scene.SimulationId(), kView, kZoneItem, 1, true);
    patch.SetDisplayType(2, false);
    patch.SetShadeColor(kShade, false);
    // The block's K max face, cut but not drawn.
    CFaceSelectable face(1, scene.SimulationId(), kView, kBlockItem, 5, true);
    face.SetVisible(false, false);
    CCoordinateSurfaceSelectable cut(2, scene.SimulationId(), kView, -1, true);
    // The order of adding fixes the order of the cuts: the face becomes cut 0 and the patch cut 1,
    // and the checks below rely on these indices.
    CPlaneIntersectorSubjects::Add(*cut.GetIntersector(), face.GetSerial());
    CPlaneIntersectorSubjects::Add(*cut.GetIntersector(), patch.GetSerial());
    cut.GetIntersector()->SetPlane(DVector3D{0, 1, 0}, 0.0);
    cut.SetDisplayType(1, false);
    cut.SetScalarVariable(p, false);
    // The range matches the values of p over the cut, so the probes at x = -0.3 and 0.3 fall at 20
    // and 80 percent of the colormap.
    cut.SetColormapRange({-0.5, 0.5}, false);
    cut.SetLineThickness(6.0, false);

    // Both subjects are cut: the face along z = 0.2, the patch along z = 0.
    cut.GetIntersector()->IntersectAllSubjects();
    ASSERT_EQ(cut.GetIntersector()->GetCutCount(), 2);
    for (int s = 0; s < 2; ++s) {
        const SGridCutOutput &subjectCut = cut.GetIntersector()->GetCut(s);
        ASSERT_GE(subjectCut.points.size(), 2u) << s;
        for (const DVector3D &point : subjectCut.points) {
            EXPECT_NEAR(point.z, s == 0 ? 0.2 : 0.0, 1e-12);
            EXPECT_NEAR(point.y, 0.0, 1e-12);
        }
    }
    // Edge ends and weights rebuild every cut point: grid points of the block, nodes of the zone.
    const SGridCutOutput &faceCut = cut.GetIntersector()->GetCut(0);
    // The weight belongs to the first node and the rest to the second. On an edge from y = -0.5 to
    // y = 0.5 the plane y = 0 gives 0.5 for both.
    for (size_t k = 0; k < faceCut.points.size(); ++k) {
        const IVector3D &a = faceCut.firstNodes[k];
        const IVector3D &b = faceCut.secondNodes[k];
        const DVector3D rebuilt =
            blockNode(a.i, a.j, a.k) * faceCut.weights[k] + blockNode(b.i, b.j, b.k) * (1.0 - faceCut.weights[k]);
        EXPECT_NEAR((rebuilt - faceCut.points[k]).Length(), 0.0, 1e-12);
    }
    const std::vector<DVector3D> &zoneNodes = zone.nodes;
    const SGridCutOutput &patchCut = cut.GetIntersector()->GetCut(1);
    for (size_t k = 0; k < patchCut.points.size(); ++k) {
        // For the unstructured zone only i is used, as an index into the node list that starts at
        // 0, unlike the block's indices, which start at 1.
        const DVector3D rebuilt = zoneNodes[size_t(patchCut.firstNodes[k].i)] * patchCut.weights[k] +
                                  zoneNodes[size_t(patchCut.secondNodes[k].i)] * (1.0 - patchCut.weights[k]);
        EXPECT_NEAR((rebuilt - patchCut.points[k]).Length(), 0.0, 1e-12);
    }
    // Setting the same plane again must not mark any subject for a new cut.
    cut.GetIntersector()->SetPlane(DVector3D{0, 1, 0}, 0.0);
    EXPECT_EQ(cut.GetIntersector()->CountStaleSubjects(), 0);

    STransformMatrix shift;
    // The matrix is written directly, so its copies and the identity flag have to be brought in
    // line by hand before the transform is passed on.
    shift.matrix.Translation(DVector3D{0.0, 0.75, 0.0});
    shift.SyncCopies();
    shift.bIdentity = false;
    patch.SetExtraTransform(shift, false);
    for (const bool lists : {true, false}) {
        SCOPED_TRACE(lists ? "display lists" : "raw models");
        CPreferences::Instance().Set(PreferenceKey::UseDisplayLists, lists);
        CPreferences::Instance().UpdateCachedValues();
        // The first pass leaves the preview switched on, so it is turned off before the second.
        // Both drawables are then invalidated so that what was built for the other drawing mode is
        // not used again.
        patch.SetExtraTransformEnabled(false, false);
        patch.InvalidateDrawables();
        cut.InvalidateDrawables();
        QImage image = Frame(view);
        // The shaded patch faces the viewer in its shade colour.
        EXPECT_TRUE(Near(image.pixelColor(PixelOf(view, image, 0.25, 0.3)), kShade))
            << qPrintable(image.pixelColor(PixelOf(view, image, 0.25, 0.3)).name());
        // The cut is coloured by x along its length.
        const QColor left = image.pixelColor(PixelOf(view, image, -0.3, 0.0));
        const QColor right = image.pixelColor(PixelOf(view, image, 0.3, 0.0));
        EXPECT_FALSE(Near(left, kShade)) << qPrintable(left.name());
        EXPECT_FALSE(Near(left, kBackground));
        EXPECT_FALSE(Near(left, right)) << qPrintable(left.name()) << " " << qPrintable(right.name());
        // The same spot on the patch's edge is probed before and after selecting, so the colour
        // found later can only come from the selection.
        EXPECT_FALSE(ColourAround(image, PixelOf(view, image, 0.5, 0.3), kSelect));

        // Selected, the patch is drawn again as an overlay of its wireframe.
        patch.SetSelected(true);
        image = Frame(view);
        EXPECT_TRUE(ColourAround(image, PixelOf(view, image, 0.5, 0.3), kSelect));
        EXPECT_TRUE(Near(image.pixelColor(PixelOf(view, image, 0.25, 0.3)), kShade));
        patch.SetSelected(false);

        // An extra transform previews the patch where it would go.
        patch.SetExtraTransformEnabled(true, false);
        image = Frame(view);
        // The patch ends at y = 0.5, so y = 1.0 lies outside it. Moved by 0.75, its point at y =
        // 0.25 arrives there, and it must show the preview colour and not the shade.
        EXPECT_TRUE(ColourAround(image, PixelOf(view, image, 0.25, 1.0), kPreview));
        EXPECT_FALSE(ColourAround(image, PixelOf(view, image, 0.25, 1.0), kShade));
    }
    // Locals are destroyed in reverse order, so the selectables go before the window does; the
    // context is made current for OpenGL objects released on the way.
    view->makeCurrent();
}
