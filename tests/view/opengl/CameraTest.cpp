// Camera operations of a shown view: wheel zoom, camera records, fitting to
// content, operations from linked views, turns by key and image capture.
#include "core/preferences/CPreferences.h"
#include "support/TSignalLog.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/view/CDrawableSelectable.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/ViewInput.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace
{
class CameraTest : public CGLViewFixture
{
protected:
    // The signal spies keep arguments as QVariant, and the tests read these two types back with
    // value<>().
    static void SetUpTestSuite()
    {
        qRegisterMetaType<CameraOperator_e>();
        qRegisterMetaType<SCameraOperator>();
    }

    // The window point under a pixel at the current zoom. Taken before and after an operation, it
    // shows whether the scene moved under the pointer.
    static QPointF WindowPointAt(const COpenGLDrawer *view, const QPoint &pixel)
    {
        return view->GetWindow().PixelToWindow(pixel.x(), pixel.y(), double(view->GetViewportWidth()),
                                               double(view->GetViewportHeight()));
    }
    // Builds a camera record for a widget of the given pixel size. The 30 degree turn makes the
    // matrix differ from the identity, so a test can tell whether it was taken over.
    static SViewCamera Record(double cx, double cy, double w, double h, int pixelsWide, int pixelsHigh)
    {
        SViewCamera camera;
        camera.viewCenter = QPointF(cx, cy);
        camera.viewSize = QSizeF(w, h);
        camera.widgetRect = QRect(0, 0, pixelsWide, pixelsHigh);
        camera.viewMatrix.rotate(30.0f, 0.0f, 1.0f, 0.0f);
        return camera;
    }
};

// Compares exactly, for operations that must not touch the window at all; ExpectWindow allows 1e-9
// for computed edges.
bool SameWindow(const SViewWindow &a, const SViewWindow &b)
{
    return a.left == b.left && a.right == b.right && a.bottom == b.bottom && a.top == b.top;
}

void ExpectWindow(const COpenGLDrawer *view, double left, double right, double bottom, double top)
{
    EXPECT_NEAR(view->m_dLeft, left, 1e-9);
    EXPECT_NEAR(view->m_dRight, right, 1e-9);
    EXPECT_NEAR(view->m_dBottom, bottom, 1e-9);
    EXPECT_NEAR(view->m_dTop, top, 1e-9);
}
} // namespace

TEST_F(CameraTest, AWheelStepKeepsTheScenePointUnderThePointerAndIsSentToLinkedViews)
{
    COpenGLDrawer *view = MakeView(200, 100);
    QSignalSpy changes(view, &COpenGLDrawer::SignalCameraChange);
    // Well away from the centre of the 200 by 100 view, so a zoom about the centre would shift the
    // point and fail the test.
    const QPoint pointer(30, 80);
    const QPointF before = WindowPointAt(view, pointer);
    SendWheel(view, pointer, +1);
    // One step in multiplies the width by 0.9: 4 becomes 3.6. The step back multiplies by 1.1 and
    // gives 3.96, so the two do not cancel out.
    EXPECT_NEAR(view->m_dRight - view->m_dLeft, 3.6, 1e-9);
    const QPointF after = WindowPointAt(view, pointer);
    EXPECT_NEAR(after.x(), before.x(), 1e-9);
    EXPECT_NEAR(after.y(), before.y(), 1e-9);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<CameraOperator_e>(), CameraOperatorZoom);
    const SCameraOperator sent = changes.at(0).at(1).value<SCameraOperator>();
    EXPECT_EQ(sent.zoomSteps, 1.0);
    // The anchor is sent in window coordinates, not pixels, so it does not depend on the size of
    // the receiving view.
    EXPECT_NEAR(sent.zoomPointX, before.x(), 1e-9);
    EXPECT_NEAR(sent.zoomPointY, before.y(), 1e-9);
    EXPECT_EQ(view->m_nRedrawKind, 1);

    SendWheel(view, pointer, -1);
    EXPECT_NEAR(view->m_dRight - view->m_dLeft, 3.96, 1e-9);
    EXPECT_GT(view->m_nLastWheelTime, 0);
}

TEST_F(CameraTest, ACameraSetBeforeTheFirstResizeAppliesAtIt)
{
    // Built by hand instead of with MakeView, because the camera has to be set before the view is
    // resized and shown. The fixture's lists take it over, with -1 as its simulation entry.
    auto fresh = std::make_unique<COpenGLDrawer>();
    COpenGLDrawer *view = fresh.get();
    m_Views.push_back(std::move(fresh));
    m_Simulations.push_back(-1);
    const SViewCamera camera = Record(1.0, 1.0, 4.0, 4.0, 400, 400);
    view->SetCamera(camera, -1);
    // Until the first resize the window keeps its initial edges and the record waits.
    ExpectWindow(view, -2.0, 2.0, -2.0, 2.0);
    view->resize(800, 400);
    view->show();
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() == 800; }));
    // The 4 by 4 record meets an 800 by 400 view. The width of 4 is kept about x = 1, giving -1 to
    // 3, and the aspect ratio of 2 leaves a height of 2 about y = 1, giving 0 to 2.
    ExpectWindow(view, -1.0, 3.0, 0.0, 2.0);
    EXPECT_EQ(view->m_ViewMatrix, camera.viewMatrix);
    // Later resizes keep the size per pixel again.
    view->resize(400, 400);
    ASSERT_TRUE(WaitUntil([view] { return view->GetViewportWidth() == 400; }));
    // At 4 / 800 = 0.005 units per pixel, 400 pixels cover 2 units about the same centre. The
    // waiting record is not applied a second time, which would have restored the width of 4.
    ExpectWindow(view, -0.0, 2.0, 0.0, 2.0);
}

TEST_F(CameraTest, ACameraFittedByAspectKeepsTheWidthIntoAWiderViewAndTheProjectionIsTheViewsOwn)
{
    COpenGLDrawer *view = MakeView(800, 400);
    SViewCamera camera = Record(0.0, 0.0, 4.0, 4.0, 400, 400);
    // A projection that must not be taken over: the view builds its own from the fitted window, as
    // the expected matrix below does.
    camera.projectionMatrix.scale(7.0f);
    view->SetCamera(camera, -1);
    ExpectWindow(view, -2.0, 2.0, -1.0, 1.0);
    QMatrix4x4 expected;
    expected.ortho(-2.0f, 2.0f, -1.0f, 1.0f, -2000.0f, 2000.0f);
    EXPECT_EQ(view->m_ProjectionMatrix, expected);
    const SViewCamera taken = view->GetCamera();
    // The record handed out describes this view, with its 800 by 400 pixels and fitted 4 by 2
    // window, and not the square record it was given.
    EXPECT_EQ(taken.widgetRect, QRect(0, 0, 800, 400));
    EXPECT_EQ(taken.viewSize, QSizeF(4.0, 2.0));
    EXPECT_EQ(taken.viewMatrix, camera.viewMatrix);

    // A record without a positive size leaves the camera.
    camera.viewSize = QSizeF(0.0, 0.0);
    view->SetCamera(camera, -1);
    ExpectWindow(view, -2.0, 2.0, -1.0, 1.0);
}

TEST_F(CameraTest, ZoomToFitLeavesAMarginAndAFlatSurfaceSeenEdgeOnLeavesTheWindow)
{
    COpenGLDrawer *view = MakeView(200, 100);
    CTestDrawable *drawable = AddDrawable(view);
    drawable->SetBoundingBox(DVector3D{0.0, 0.0, -1.0}, DVector3D{1.0, 2.0, 1.0});
    auto selectable = std::make_unique<CDrawableSelectable>(SimulationOf(view), view->m_nViewId,
                                                            QVector<IDrawable *>{drawable});
    // The box's height takes nine tenths of the view's, the rest shared
    // above and below.
    view->ZoomToFit();
    // The box is 2 high, so the window is 2 / 0.9, about 2.22, high. The view is twice as wide as
    // high, so half its width equals that height, measured from the box's centre at x = 0.5.
    const double height = 2.0 / 0.9;
    ExpectWindow(view, 0.5 - height, 0.5 + height, 1.0 - height / 2.0, 1.0 + height / 2.0);

    // The box now has no extent in x, which is how a flat surface looks from its edge. The fit is
    // refused and the previous window stays.
    drawable->SetBoundingBox(DVector3D{0.5, -1.0, -1.0}, DVector3D{0.5, 1.0, 1.0});
    view->ZoomToFit();
    ExpectWindow(view, 0.5 - height, 0.5 + height, 1.0 - height / 2.0, 1.0 + height / 2.0);
    // Hidden drawables do not count.
    drawable->SetBoundingBox(DVector3D{0.0, 0.0, 0.0}, DVector3D{8.0, 8.0, 0.0});
    // If the hidden 8 by 8 box counted, the window would grow well beyond the previous fit.
    drawable->m_bVisible = false;
    view->ZoomToFit();
    ExpectWindow(view, 0.5 - height, 0.5 + height, 1.0 - height / 2.0, 1.0 + height / 2.0);
    drawable->m_bVisible = true;
    // Visible again, the box gives its centre as the rotation point: half of 8 in x and y.
    view->FocusRotationPoint();
    EXPECT_EQ(view->m_RotationPoint, (DVector3D{4.0, 4.0, 0.0}));

    // Under 20 covered pixels the box keeps its margin below them.
    view->SetCoveredTop(20);
    drawable->SetBoundingBox(DVector3D{0.0, 0.0, -1.0}, DVector3D{1.0, 2.0, 1.0});
    view->ZoomToFit();
    // Turns a scene height into a pixel row counted from the top of the 100 pixel view.
    const auto row = [view](double y) { return (view->m_dTop - y) / (view->m_dTop - view->m_dBottom) * 100.0; };
    // Rows 0 to 20 are covered. A margin of 5 rows above and below leaves the box rows 25 to 95,
    // so it takes 70 rows instead of the 90 it has in an uncovered view.
    EXPECT_NEAR(row(2.0), 25.0, 1e-9);
    EXPECT_NEAR(row(0.0), 95.0, 1e-9);
    EXPECT_NEAR((view->m_dRight - view->m_dLeft) / (view->m_dTop - view->m_dBottom), 2.0, 1e-9);
}

TEST_F(CameraTest, ALinkedViewAppliesWhatItReceivesWithItsOwnWindowAndAxesAndNeverSendsItOn)
{
    COpenGLDrawer *view = MakeView(200, 100);
    QSignalSpy echoes(view, &COpenGLDrawer::SignalCameraChange);
    // Turns the view a quarter round, so its screen axes differ from the scene axes and using the
    // wrong ones would show.
    view->m_ViewMatrix.rotate(90.0f, 0.0f, 0.0f, 1.0f);
    const QMatrix4x4 turned = view->m_ViewMatrix;
    const double mouse = CPreferences::Instance().Cached.MouseSensitivity * 0.1;

    SCameraOperator pan;
    pan.horizontalDrag = 0.5;
    pan.verticalDrag = -0.25;
    view->SlotCameraChange(CameraOperatorPan, pan);
    // Drags are fractions of the receiving window, 4 wide and 2 high, scaled by the mouse factor.
    // A horizontal drag is subtracted from the edges and a vertical one added, so 0.5 moves the
    // window left by 2 * mouse and -0.25 moves it down by 0.5 * mouse.
    ExpectWindow(view, -2.0 - 0.5 * mouse * 4.0, 2.0 - 0.5 * mouse * 4.0, -1.0 - 0.25 * mouse * 2.0,
                 1.0 - 0.25 * mouse * 2.0);

    SCameraOperator zoom;
    zoom.zoomSteps = 1.9; // truncated to one step
    const double width = view->m_dRight - view->m_dLeft;
    view->SlotCameraChange(CameraOperatorZoom, zoom);
    EXPECT_NEAR(view->m_dRight - view->m_dLeft, width * 0.9, 1e-12);

    // Turning by drag uses this view's own screen axes.
    SCameraOperator drag;
    drag.horizontalDrag = 1.0;
    drag.angle = 10.0;
    drag.centre = DVector3D{1.0, 0.0, 0.0};
    view->SlotCameraChange(CameraOperatorRotateByDrag, drag);
    QMatrix4x4 expected = turned;
    // The second row of the view matrix is the screen's upward axis in scene coordinates, here (1,
    // 0, 0). A horizontal drag turns about that axis through the given centre.
    const QVector4D row1 = turned.row(1);
    expected.translate(1.0f, 0.0f, 0.0f);
    expected.rotate(10.0f, row1.toVector3D());
    expected.translate(-1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(qFuzzyCompare(view->m_ViewMatrix, expected));

    const SViewWindow window = view->GetWindow();
    const QMatrix4x4 matrix = view->m_ViewMatrix;
    // None of these values selects an operation, so the pan data sent with them must have no
    // effect.
    for (int kind : {0, 10, -1}) {
        view->SlotCameraChange(CameraOperator_e(kind), pan);
        EXPECT_TRUE(SameWindow(window, view->GetWindow())) << kind;
    }
    SCameraOperator collapse;
    // So many steps would shrink the window to nothing, and the all-zero matrix below cannot be
    // inverted. Both are refused, leaving window and matrix exactly as before.
    collapse.zoomSteps = 1e300;
    view->SlotCameraChange(CameraOperatorZoom, collapse);
    collapse.viewMatrix = QMatrix4x4(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    view->SlotCameraChange(CameraOperatorSetViewMatrix, collapse);
    EXPECT_TRUE(SameWindow(window, view->GetWindow()));
    EXPECT_EQ(view->m_ViewMatrix, matrix);
    // Received operations are applied without emitting the signal; otherwise two linked views
    // would keep answering each other.
    EXPECT_EQ(echoes.count(), 0);
}

TEST_F(CameraTest, RotateScreenZWithControlAndPageDownTurnsMinusFiveAndACancelledCustomAngleTurnsNothing)
{
    COpenGLDrawer *view = MakeView(100, 100);
    QSignalSpy changes(view, &COpenGLDrawer::SignalCameraChange);
    // The turn is chosen by two keys held together: the page key first, then 9. Control replaces
    // the prompt for an angle with a fixed step of 5 degrees, and Page Down makes it negative.
    QTest::keyPress(view, Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyPress(view, Qt::Key_9, Qt::ControlModifier);
    QMatrix4x4 expected;
    expected.rotate(-5.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(qFuzzyCompare(view->m_ViewMatrix, expected));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<CameraOperator_e>(), CameraOperatorRotateAroundScreenAxis);
    EXPECT_EQ(changes.at(0).at(1).value<SCameraOperator>().screenAngle, -5.0);
    // Both keys go up, so the next combination starts with none held.
    QTest::keyRelease(view, Qt::Key_9, Qt::ControlModifier);
    QTest::keyRelease(view, Qt::Key_PageDown, Qt::ControlModifier);

    CScriptedPromptService prompts;
    // An empty QVariant plays the part of a cancelled prompt.
    prompts.Answer(QVariant());
    QTest::keyPress(view, Qt::Key_PageUp);
    QTest::keyPress(view, Qt::Key_9);
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts().at(0).title, "Custom Rotation");
    EXPECT_EQ(prompts.Prompts().at(0).text, "Angle [deg]");
    EXPECT_TRUE(qFuzzyCompare(view->m_ViewMatrix, expected));
    // The held keys are forgotten although no release was sent, since a dialog that takes the
    // focus can keep the release from reaching the view.
    EXPECT_TRUE(view->m_PressedKeys.isEmpty());
    EXPECT_EQ(changes.count(), 1);

    prompts.Answer(30.0);
    QTest::keyPress(view, Qt::Key_PageUp);
    QTest::keyPress(view, Qt::Key_9);
    // Applied on top of the earlier turn: -5 and then 30 degrees add up to 25 about the same axis.
    expected.rotate(30.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(qFuzzyCompare(view->m_ViewMatrix, expected));
}

TEST_F(CameraTest, ACaptureAtScaleTwoIsTwiceTheSizeTimesThePixelRatioAndLeavesTheView)
{
    COpenGLDrawer *view = MakeView(120, 80);
    // Zooms about a point off the centre, so the camera compared after the capture is not the
    // initial one.
    view->Zoom(3, 0.5, 0.25);
    const SViewCamera before = view->GetCamera();
    const STestMesh mesh = STestMesh::Rectangle(-0.5, -0.5, 0.5, 0.5);
    CTestDrawable *drawable = AddDrawable(view, &mesh);
    const QImage image = view->GrabImage(2.0, 1, false, false, false);
    const int ratio = view->devicePixelRatio();
    // 120 by 80 at scale 2 gives 240 by 160, times the screen's pixel ratio. The image itself
    // reports a ratio of 1, so its size counts plain pixels.
    EXPECT_EQ(image.size(), QSize(240 * ratio, 160 * ratio));
    EXPECT_EQ(image.devicePixelRatio(), 1.0);
    EXPECT_EQ(view->size(), QSize(120, 80));
    EXPECT_EQ(view->GetViewportWidth(), 120);
    EXPECT_EQ(view->GetViewportHeight(), 80);
    EXPECT_EQ(view->GetCamera(), before);
    EXPECT_EQ(CPreferences::Instance().RenderScale(), 1.0);
    // The scene is drawn at the larger size: the mesh about the origin and the background beside it.
    const QPoint origin = view->ProjectToWidget(DVector3D{0.0, 0.0, 0.0}) * (2 * ratio);
    // ProjectToWidget answers in widget pixels, so the point is multiplied by 2 * ratio to find
    // the same spot in the image. Pixel (2, 2) lies in the corner, outside the mesh.
    EXPECT_EQ(image.pixelColor(origin), drawable->m_ShadeColor);
    EXPECT_EQ(image.pixelColor(2, 2), kBackground);
}
