// An iso-surface and the extreme points over it in the running
// application's main window, on grid and solution files written for the test.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "selection/selectables/CExtremePointSelectable.h"
#include "support/WaitUntil.h"
#include "support/core/CTestModule.h"
#include "support/selection/CCannedISOSurface.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/CSurfaceBlockScene.h"
#include "support/view/IsoSphere.h"
#include "view/drawables/iso/CISOSurface.h"
#include "view/drawables/points/CPointDrawable.h"

#include <algorithm>
#include <cmath>

namespace
{
// Runs an iso-surface, and the extreme points taken from it, through the view of a real main
// window. One test takes the same canned surface through three stages: it is painted, an
// extreme-point selectable is attached to it by serial, and an empty result is swapped in and
// painted. The fixture registers the test module once for the suite and compares colours by hue,
// since lighting changes their brightness.
class ISOSurfaceMainWindowTest : public CGLViewFixture
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    // Whether the colour's channels keep the ratios of the reference.
    static bool SameHue(const QColor &a, const QColor &b)
    {
        // Dividing by the largest channel removes the brightness: (128, 0, 128) becomes (1, 0, 1),
        // as does (255, 0, 255). The floor of 1e-6 keeps black from dividing by zero.
        const double ma = std::max({a.redF(), a.greenF(), a.blueF(), 1e-6});
        const double mb = std::max({b.redF(), b.greenF(), b.blueF(), 1e-6});
        return std::abs(a.redF() / ma - b.redF() / mb) <= 0.1 && std::abs(a.greenF() / ma - b.greenF() / mb) <= 0.1 &&
               std::abs(a.blueF() / ma - b.blueF() / mb) <= 0.1;
    }
};
} // namespace

TEST_F(ISOSurfaceMainWindowTest, AnIsoSurfaceIsShadedAndItsExtremesMarkedInTheMainWindowsView)
{
    auto window = std::make_unique<CMainWindow>();
    window->resize(320, 240);
    window->show();
    auto *view = window->findChild<COpenGLDrawer *>();
    ASSERT_NE(view, nullptr);
    // The projections below need a valid context and a viewport with a size, which a shown window
    // gets only while events are processed.
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));

    CSurfaceBlockScene scene;
    CCannedISOSurface iso(scene.SimulationId(), CMainWindow::kFirstViewId);
    iso.canned[scene.ItemId()] = IsoSphere();
    iso.AddSubjectItem(scene.ItemId());
    iso.SetIsoVariable(scene.m_nF);
    iso.SetIsoValue(6.5);
    EXPECT_EQ(iso.GetStatusbarString(), "ISO Surface: f = 6.5");
    view->FitToBox(DVector3D{1.0, 1.0, 1.0}, DVector3D{5.0, 5.0, 5.0});
    CWidgetManager::Instance()->UpdateViews(CMainWindow::kFirstViewId, false, false);
    CISOSurface *drawable = iso.GetDrawable();
    ASSERT_TRUE(WaitUntil([drawable] { return drawable->IsGeometryValid(); }));
    EXPECT_EQ(iso.extracted, QVector<qint64>{scene.ItemId()});

    QImage image = view->grabFramebuffer();
    // The offset has length 1.5, as 1 + 1.25 = 2.25, and it points to the right half and towards
    // larger z, clear of the pole.
    const DVector3D front = IsoSphereCentre() + DVector3D{1.0, 0.0, std::sqrt(1.25)};
    EXPECT_TRUE(SameHue(image.pixelColor(view->ProjectToWidget(front)), QColor(255, 0, 255)));
    // The point is still inside the fitted box, which ends at 5, so the background here shows that
    // the surface stops before it.
    EXPECT_EQ(image.pixelColor(view->ProjectToWidget(DVector3D{4.8, 3.0, 3.0})), kBackground);

    // f over the vertices: 6 on the left half, 7 on the right; the poles lie on the hole.
    CExtremePointSelectable extreme(32, scene.SimulationId(), CMainWindow::kFirstViewId, -1, true);
    extreme.SetExtremeVariable(scene.m_nF);
    extreme.AddSubject(iso.GetSerial());
    EXPECT_EQ(extreme.GetColumnText(0), "MIN+MAX(f)");
    EXPECT_EQ(extreme.GetColumnText(1), "6 / 7");
    EXPECT_EQ(extreme.GetSubjectExtremes().at(0).minOwner, scene.ItemId());
    // Index 0 is the minimum and 1 the maximum. Many vertices share the values 6 and 7, so the
    // test fixes only the half on which each point lies.
    const DVector3D low = extreme.GetExtremePoint(0);
    const DVector3D high = extreme.GetExtremePoint(1);
    EXPECT_LT(low.x, 3.0);
    EXPECT_GT(high.x, 3.0);
    EXPECT_EQ(extreme.GetMinimumMarker()->GetPoint(), low);
    CWidgetManager::Instance()->UpdateViews(CMainWindow::kFirstViewId, false, false);
    image = view->grabFramebuffer();
    EXPECT_TRUE(SameHue(image.pixelColor(view->ProjectToWidget(low)), QColor(Qt::red)))
        << qPrintable(image.pixelColor(view->ProjectToWidget(low)).name());
    EXPECT_TRUE(SameHue(image.pixelColor(view->ProjectToWidget(high)), QColor(Qt::blue)))
        << qPrintable(image.pixelColor(view->ProjectToWidget(high)).name());

    // A new iso value makes the surface stale; the extremes follow the
    // triangles extracted at the next paint.
    iso.canned[scene.ItemId()] = SIsoSurfaceResult();
    // The empty result is in place before the value changes, so the extraction that follows picks
    // it up. Until then the text still shows the old numbers.
    iso.SetIsoValue(9.0);
    EXPECT_EQ(extreme.GetColumnText(1), "6 / 7");
    CWidgetManager::Instance()->UpdateViews(CMainWindow::kFirstViewId, false, false);
    ASSERT_TRUE(WaitUntil([&iso] { return iso.extracted.size() == 2; }));
    EXPECT_EQ(extreme.GetColumnText(1), "- / -");
    EXPECT_TRUE(extreme.GetMinimumMarker()->GetForceInvisible());
    // Locals are destroyed in reverse order, so the selectables go before the window. The context
    // is made current for any GL objects they release.
    view->makeCurrent();
}
