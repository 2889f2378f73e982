// A block face shown by the running application's main window, from grid
// and solution files written for the test.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/startup/CWidgetManager.h"
#include "selection/selectables/CFaceSelectable.h"
#include "support/WaitUntil.h"
#include "support/core/CTestModule.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/CSurfaceBlockScene.h"
#include "support/view/ViewInput.h"
#include "view/drawables/surface/CSurfaceDrawable.h"

namespace
{
class SurfaceMainWindowTest : public CGLViewFixture
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
};
} // namespace

TEST_F(SurfaceMainWindowTest, ABlockFaceIsDrawnProbedAndClonedInTheMainWindowsView)
{
    auto window = std::make_unique<CMainWindow>();
    window->resize(320, 240);
    window->show();
    auto *view = window->findChild<COpenGLDrawer *>();
    ASSERT_NE(view, nullptr);
    // The view has no usable context or size until the window is shown, and the projections below
    // need both.
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    UsePlainBackground();

    CSurfaceBlockScene scene;
    // The Kmin face, coloured by f.
    CFaceSelectable face(1, scene.SimulationId(), CMainWindow::kFirstViewId, scene.ItemId(), 4, true);
    face.SetDisplayType(1, false);
    face.SetDisplayType(2, false);
    face.SetScalarVariable(scene.m_nF, false);
    face.SetGeometricColor(false, false);
    face.SetColormapRange({3.0, 15.0}, false);
    view->FitToBox(DVector3D{0.5, 0.5, 0.0}, DVector3D{5.5, 5.5, 2.0});
    CWidgetManager::Instance()->UpdateViews(CMainWindow::kFirstViewId, false, false);
    CSurfaceDrawable *surface = face.GetSurfaceDrawable();
    // Geometry counts as valid once the surface has been drawn, so this wait also covers the
    // window's first paint of the face.
    ASSERT_TRUE(WaitUntil([surface] { return surface->IsGeometryValid(); }));

    const QImage image = view->grabFramebuffer();
    // With f = x + 2 y the two points have f = 6 and f = 12, a quarter and three quarters of the
    // way through the range 3 to 15, so their colours must differ.
    const QColor low = image.pixelColor(view->ProjectToWidget(DVector3D{3.0, 1.5, 1.0}));
    const QColor high = image.pixelColor(view->ProjectToWidget(DVector3D{3.0, 4.5, 1.0}));
    EXPECT_NE(low, kBackground);
    EXPECT_NE(high, kBackground);
    EXPECT_NE(low, high);
    // This point lies in the quad at the hole at (1, 1), which is left undrawn.
    EXPECT_EQ(image.pixelColor(view->ProjectToWidget(DVector3D{1.3, 1.2, 1.0})), kBackground);
    double value = 0.0;
    surface->GetMaximum(value);
    // The largest f is at node (5, 5): 5 + 2 * 5 = 15.
    EXPECT_EQ(value, 15.0);
    EXPECT_EQ(face.GetStatusbarString().left(9), "Face Kmin");

    // The probe under the pointer at node (4, 3) reads its indices and f.
    SendMouse(view, QEvent::MouseMove, view->ProjectToWidget(DVector3D{4.0, 3.0, 1.0}), Qt::NoButton,
              Qt::NoButton);
    // The box is built around the pointer, so the mouse move has to come first. At node (4, 3) the
    // probe reads f = 4 + 2 * 3 = 10.
    view->ProbeRect(view->SelectionBoxAtPointer());
    ASSERT_TRUE(view->IsProbeFound());
    EXPECT_EQ(view->GetProbeIndex(), (IVector3D{4, 3, 1}));
    EXPECT_TRUE(view->ProbeText(true).contains("f: 10")) << qPrintable(view->ProbeText(true));

    // A clone for another view carries the display settings over.
    std::unique_ptr<ISelectable> clone(face.Clone(2, scene.ItemId()));
    auto *copy = dynamic_cast<CFaceSelectable *>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSurfaceDrawable()->GetScalarVariable(), scene.m_nF);
    EXPECT_EQ(copy->GetSurfaceDrawable()->GetColormapRange(), std::make_pair(3.0, 15.0));
    // Locals are destroyed in reverse order, the clone, face and scene before the window, so the
    // view's context is made current while it still exists.
    view->makeCurrent();
}
