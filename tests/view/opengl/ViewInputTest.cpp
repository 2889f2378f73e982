// Mouse and key input of a shown view: action matching over the held keys,
// continuous panning on the timer, modes, keys that need a lone press, focus
// loss, keyboard panning of linked views and demotion while dragging.
#include "core/preferences/CPreferences.h"
#include "core/preferences/SInputBinding.h"
#include "core/simulation/CSimulationManager.h"
#include "support/core/CTestSimulation.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/ViewInput.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Lets a QVariant hold the enum, because the tests read the recorded SignalMode arguments back
// with value<OglMouseMode_e>().
Q_DECLARE_METATYPE(OglMouseMode_e)

namespace
{
// Stands in as the view's active simulation and notes the view id of each DeleteSelection call, so
// a test can tell how often and for which view it ran. The m_ModifiedViews list read next to it is
// inherited.
class CRecordingSimulation : public CTestSimulation
{
public:
    void DeleteSelection(qint64 viewId) override { m_DeletedViews.append(viewId); }
    QVector<qint64> m_DeletedViews;
};

// The tests send events straight to the view and call SlotTimerUpdate themselves. One call is one
// step of continuous input, so the expected window follows from the number of calls and not from
// elapsed time.
class ViewInputTest : public CGLViewFixture
{
protected:
    // QSignalSpy stores signal arguments as QVariants, so their types have to be known to the
    // meta-type system before the first spy records anything.
    static void SetUpTestSuite()
    {
        qRegisterMetaType<CameraOperator_e>();
        qRegisterMetaType<SCameraOperator>();
        qRegisterMetaType<OglMouseMode_e>();
    }
    // Key preset 1 pans with a left drag and rotates with a middle drag.
    static void UsePreset(int preset)
    {
        CPreferences::Instance().Set(PreferenceKey::KeyPreset, qint64(preset));
        CPreferences::Instance().UpdateCachedValues();
    }
    // Finds the timer by type alone, without a name. Its interval tells whether the view regards
    // input as running: the tests expect 10 ms while a drag pans and 100 ms once nothing is held.
    static QTimer *InputTimer(COpenGLDrawer *view) { return view->findChild<QTimer *>(); }

    // The modifiers the last key event left must not reach the next test.
    void TearDown() override
    {
        // Some view has to receive the release, so it is sent before the fixture's own TearDown
        // and left out when the test made no view. Qt::NoModifier is the state that remains
        // afterwards.
        if (!m_Views.empty())
            QTest::keyRelease(m_Views.front().get(), Qt::Key_Control, Qt::NoModifier);
        CGLViewFixture::TearDown();
    }
};
} // namespace

// The binding is Control+A and one further key is tolerated. With A and B held it still matches;
// with A, B and C there are two extra keys, so it matches only where B and C are listed as
// optional. B alone fails both ways because the required A is missing.
TEST_F(ViewInputTest, ControlAMatchesWithOneMoreKeyHeldNotWithTwoUnlessTheyAreOptional)
{
    COpenGLDrawer *view = MakeView(64, 64);
    SInputBinding binding;
    binding.Keys = {Qt::Key_Control, Qt::Key_A};
    SInputBinding optional = binding;
    optional.OptionalKeys = {Qt::Key_B, Qt::Key_C};
    struct SCase
    {
        QVector<Qt::Key> held;
        bool plain, withOptional;
    } cases[] = {{{Qt::Key_A}, true, true},
                 {{Qt::Key_A, Qt::Key_B}, true, true},
                 {{Qt::Key_A, Qt::Key_B, Qt::Key_C}, false, true},
                 {{Qt::Key_B}, false, false}};
    for (const SCase &c : cases) {
        // The modifier is passed along with the key, since the application's modifier state, read
        // back below, comes from the events sent.
        QTest::keyPress(view, Qt::Key_Control, Qt::ControlModifier);
        for (Qt::Key key : c.held)
            QTest::keyPress(view, key, Qt::ControlModifier);
        // Control is a modifier and never enters the pressed keys.
        EXPECT_EQ(view->m_PressedKeys.size(), c.held.size());
        const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
        EXPECT_TRUE(modifiers.testFlag(Qt::ControlModifier));
        EXPECT_EQ(binding.Matches(false, false, false, 0, view->m_PressedKeys, modifiers), c.plain) << c.held.size();
        EXPECT_EQ(optional.Matches(false, false, false, 0, view->m_PressedKeys, modifiers), c.withOptional)
            << c.held.size();
        // The letters are released with Control still down and Control goes last with no modifier.
        // That leaves both the key list and the modifier state empty, so the next case counts only
        // its own keys.
        for (Qt::Key key : c.held)
            QTest::keyRelease(view, key, Qt::ControlModifier);
        QTest::keyRelease(view, Qt::Key_Control, Qt::NoModifier);
        EXPECT_TRUE(view->m_PressedKeys.isEmpty());
    }
}

// The window starts 4 wide and 2 high on a view of 200 x 100 pixels. The pointer moves 40 pixels
// right and 20 down, which is a share of 0.2 on both axes; each share is scaled by the sensitivity
// and the window's size to give the step.
TEST_F(ViewInputTest, AHeldPanDragMovesTheWindowByTheSameStepEveryTickUntilRelease)
{
    UsePreset(1);
    COpenGLDrawer *view = MakeView(200, 100);
    // Created before the press, so the count of 3 further down also shows that press and move send
    // no camera change themselves; only the ticks do.
    QSignalSpy changes(view, &COpenGLDrawer::SignalCameraChange);
    SendMouse(view, QEvent::MouseButtonPress, QPoint(100, 50), Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, QPoint(140, 70), Qt::NoButton, Qt::LeftButton);
    const double mouse = CPreferences::Instance().Cached.MouseSensitivity * 0.1;
    const double stepX = 0.2 * mouse * 4.0;
    const double stepY = 0.2 * mouse * 2.0;
    EXPECT_DOUBLE_EQ(view->m_PanStep[0], stepX);
    EXPECT_DOUBLE_EQ(view->m_PanStep[1], stepY);
    ASSERT_TRUE(view->IsActionActive(3));
    for (int tick = 1; tick <= 3; ++tick) {
        // No mouse event arrives between the ticks, yet each one pans again. Left falls and bottom
        // rises, so the scene follows the pointer to the right and down. After tick 3, left is -2
        // - 3 * stepX.
        view->SlotTimerUpdate();
        EXPECT_NEAR(view->m_dLeft, -2.0 - tick * stepX, 1e-12) << tick;
        EXPECT_NEAR(view->m_dBottom, -1.0 + tick * stepY, 1e-12) << tick;
    }
    EXPECT_EQ(InputTimer(view)->interval(), 10);
    ASSERT_EQ(changes.count(), 3);
    // The signal carries the operation first and its record second. The record holds the bare
    // share, 40 / 200 = 20 / 100 = 0.2, without the sensitivity that went into the step.
    const SCameraOperator sent = changes.at(2).at(1).value<SCameraOperator>();
    EXPECT_EQ(changes.at(2).at(0).value<CameraOperator_e>(), CameraOperatorPan);
    EXPECT_DOUBLE_EQ(sent.horizontalDrag, 0.2);
    EXPECT_DOUBLE_EQ(sent.verticalDrag, 0.2);

    SendMouse(view, QEvent::MouseButtonRelease, QPoint(140, 70), Qt::LeftButton, Qt::NoButton);
    // Compared exactly, not within a tolerance, because a tick after the release must not write to
    // the window at all. The timer goes back to its slow interval and no fourth change is sent.
    const double left = view->m_dLeft;
    view->SlotTimerUpdate();
    EXPECT_EQ(view->m_dLeft, left);
    EXPECT_EQ(InputTimer(view)->interval(), 100);
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(ViewInputTest, AControlRightDragTurnsTheViewWhicheverWayThePointerGoes)
{
    // Preset 0 rotates with Control and a right-button drag, and turns about
    // the screen axis with Control and a middle-button drag.
    UsePreset(0);
    COpenGLDrawer *view = MakeView(200, 200);
    const struct
    {
        const char *name;
        QPoint to;
        Qt::MouseButton button;
        // The screen axis the drag turns about keeps its row of the view
        // matrix; -1: the screen's z axis.
        int fixedRow;
        CameraOperator_e kind;
    } drags[] = {
        {"right", QPoint(150, 100), Qt::RightButton, 1, CameraOperatorRotateByDrag},
        {"left", QPoint(40, 100), Qt::RightButton, 1, CameraOperatorRotateByDrag},
        {"up", QPoint(100, 40), Qt::RightButton, 0, CameraOperatorRotateByDrag},
        {"down", QPoint(100, 170), Qt::RightButton, 0, CameraOperatorRotateByDrag},
        {"around the screen, sideways", QPoint(160, 100), Qt::MiddleButton, 2, CameraOperatorRotateAroundScreenAxis},
    };
    for (const auto &d : drags) {
        // Every drag starts from the identity, which the comparison of the rows below takes as the
        // state before the turn.
        view->m_ViewMatrix.setToIdentity();
        QSignalSpy changes(view, &COpenGLDrawer::SignalCameraChange);
        QTest::keyPress(view, Qt::Key_Control, Qt::ControlModifier);
        SendMouse(view, QEvent::MouseButtonPress, QPoint(100, 100), d.button, d.button, Qt::ControlModifier);
        SendMouse(view, QEvent::MouseMove, d.to, Qt::NoButton, d.button, Qt::ControlModifier);
        // A single tick gives a single camera change, and the spy is new for each drag, so the
        // expected count is 1 whatever ran before. The tick has to come before the release, which
        // ends the action.
        view->SlotTimerUpdate();
        SendMouse(view, QEvent::MouseButtonRelease, d.to, d.button, Qt::NoButton, Qt::ControlModifier);
        QTest::keyRelease(view, Qt::Key_Control, Qt::NoModifier);

        ASSERT_EQ(changes.count(), 1) << d.name;
        EXPECT_EQ(changes.at(0).at(0).value<CameraOperator_e>(), d.kind) << d.name;
        const QMatrix4x4 turned = view->m_ViewMatrix;
        // Rows 0, 1 and 2 of the view matrix are the screen's x, y and z axes in scene
        // coordinates. A turn about one of them leaves that row as it was and moves the other two:
        // the drag to the right turns about y, so row 1 stays while rows 0 and 2 change.
        for (int row = 0; row < 3; ++row) {
            const QVector3D before = QMatrix4x4().row(row).toVector3D();
            // The length of the difference between the two rows. The limit of 1e-5 leaves room for
            // float rounding in the row that stays, and 1e-4 is the least that counts as a turn in
            // the others.
            const float moved = (turned.row(row).toVector3D() - before).length();
            if (row == d.fixedRow)
                EXPECT_LT(moved, 1e-5f) << d.name << " row " << row;
            else
                EXPECT_GT(moved, 1e-4f) << d.name << " row " << row;
        }
    }
}

TEST_F(ViewInputTest, EscapeLeavesZoomBoxModeAndAZoomBoxUnderFourPixelsStillEndsTheDrag)
{
    COpenGLDrawer *view = MakeView(100, 100);
    QSignalSpy modes(view, &COpenGLDrawer::SignalMode);
    view->SlotMode(OglMouseModeZoomBox);
    // Setting the mode through the slot does not send SignalMode; only a change the view makes
    // itself, as with Escape below, is reported.
    EXPECT_EQ(modes.count(), 0);
    SendMouse(view, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, QPoint(60, 12), Qt::NoButton, Qt::LeftButton);
    // QRect counts both corner pixels: from 10 to 60 is 51 wide and from 10 to 12 is 3 high. The
    // height is under four pixels, so the release ends the drag but neither zooms nor leaves the
    // mode.
    EXPECT_EQ(view->m_RubberBand, QRect(10, 10, 51, 3));
    SendMouse(view, QEvent::MouseButtonRelease, QPoint(60, 12), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(view->m_eMouseMode, OglMouseModeZoomBox);
    EXPECT_FALSE(view->m_bLeftDown);
    EXPECT_EQ(view->m_dLeft, -2.0);

    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(view->m_eMouseMode, OglMouseModeNone);
    ASSERT_EQ(modes.count(), 1);
    EXPECT_EQ(modes.at(0).at(0).value<OglMouseMode_e>(), OglMouseModeNone);

    // A full band zooms, leaves the mode and is sent as a rectangle.
    QSignalSpy changes(view, &COpenGLDrawer::SignalCameraChange);
    // The window spans -2 to 2 over 100 pixels, or 0.04 per pixel. The band from pixel 0 to 49
    // covers 50 pixels, thus 2 units, on each axis. Pixel rows count downwards, so it is the upper
    // left quarter: x from -2 to 0 and y from 0 to 2.
    view->SlotMode(OglMouseModeZoomBox);
    SendMouse(view, QEvent::MouseButtonPress, QPoint(0, 0), Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, QPoint(49, 49), Qt::NoButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, QPoint(49, 49), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(view->m_eMouseMode, OglMouseModeNone);
    EXPECT_NEAR(view->m_dLeft, -2.0, 1e-12);
    EXPECT_NEAR(view->m_dRight, 0.0, 1e-12);
    EXPECT_NEAR(view->m_dBottom, 0.0, 1e-12);
    EXPECT_NEAR(view->m_dTop, 2.0, 1e-12);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<CameraOperator_e>(), CameraOperatorZoomToRect);
    // The spy still holds the change from Escape, so the last entry is read, not the first.
    EXPECT_EQ(modes.last().at(0).value<OglMouseMode_e>(), OglMouseModeNone);
}

TEST_F(ViewInputTest, ReturnOrDeleteActOnlyWhenPressedAlone)
{
    COpenGLDrawer *view = MakeView(64, 64);
    auto *simulation = new CRecordingSimulation();
    // The simulation must be the active one of this very view, as the key presses are expected to
    // reach it through the view's id.
    const qint64 id = CSimulationManager::Instance()->AddSimulation(simulation, view->m_nViewId);
    CSimulationManager::Instance()->SetActiveSimulation(view->m_nViewId, id);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Delete}) {
        // Q goes down first and stays down, so Return or Delete is the second key in the list when
        // it arrives and must do nothing.
        QTest::keyPress(view, Qt::Key_Q);
        QTest::keyPress(view, key);
        QTest::keyRelease(view, key);
        QTest::keyRelease(view, Qt::Key_Q);
    }
    EXPECT_TRUE(simulation->m_ModifiedViews.isEmpty());
    EXPECT_TRUE(simulation->m_DeletedViews.isEmpty());
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_Delete);
    // Exactly one entry in each list: the click alone acts once, and neither the earlier presses
    // beside Q nor the key releases add another.
    EXPECT_EQ(simulation->m_ModifiedViews, QVector<qint64>{view->m_nViewId});
    EXPECT_EQ(simulation->m_DeletedViews, QVector<qint64>{view->m_nViewId});
    EXPECT_TRUE(view->m_PressedKeys.isEmpty());
}

TEST_F(ViewInputTest, KeysAndButtonsHeldWhenAnotherWidgetTakesTheFocusAreLetGo)
{
    UsePreset(1);
    COpenGLDrawer *view = MakeView(200, 100);
    QLineEdit other;
    other.show();
    view->activateWindow();
    view->setFocus();
    SendMouse(view, QEvent::MouseButtonPress, QPoint(100, 50), Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, QPoint(140, 70), Qt::NoButton, Qt::LeftButton);
    QTest::keyPress(view, Qt::Key_Left, Qt::ControlModifier);
    // Both a button and a key must really be held here, otherwise the checks after the focus loss
    // would pass without proving anything.
    ASSERT_TRUE(view->m_bLeftDown);
    ASSERT_EQ(view->m_PressedKeys, QVector<qint32>{Qt::Key_Left});
    // The event is built and sent by hand, so the test does not depend on the window system moving
    // the focus to the other widget.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(view, &out);
    EXPECT_FALSE(view->m_bLeftDown);
    EXPECT_TRUE(view->m_PressedKeys.isEmpty());
    const SViewWindow before = view->GetWindow();
    // A button or key still regarded as held would pan on this tick. The window has to stay
    // exactly where it was and the timer has to be back at its slow interval.
    view->SlotTimerUpdate();
    EXPECT_EQ(view->m_dLeft, before.left);
    EXPECT_EQ(view->m_dBottom, before.bottom);
    EXPECT_EQ(InputTimer(view)->interval(), 100);
}

TEST_F(ViewInputTest, KeyboardPanningMovesALinkedViewByTheSameShareOfItsOwnWindow)
{
    COpenGLDrawer *view = MakeView(200, 100);
    COpenGLDrawer *linked = MakeView(100, 100, 2);
    // Makes the linked window 20 wide and 4 high against 4 and 2 in the first view. With a share
    // of 0.02 the first view moves by 0.08 and 0.04, the linked one by 0.4 and 0.08, so passing on
    // distances in place of shares would show.
    linked->m_dLeft = -10.0;
    linked->m_dRight = 10.0;
    QObject::connect(view, &COpenGLDrawer::SignalCameraChange, linked, &COpenGLDrawer::SlotCameraChange);
    QTest::keyPress(view, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyPress(view, Qt::Key_Up, Qt::ControlModifier);
    // Both arrow keys are down, and one tick applies the horizontal and the vertical movement
    // together.
    view->SlotTimerUpdate();
    const double share = 0.02 * CPreferences::Instance().Cached.KeyboardSensitivity;
    // Left wins over right, up over down: the scene moves right and up by a share of the window.
    EXPECT_NEAR(view->m_dLeft, -2.0 - share * 4.0, 1e-12);
    EXPECT_NEAR(view->m_dBottom, -1.0 + share * 2.0, 1e-12);
    EXPECT_NEAR(linked->m_dLeft, -10.0 - share * 20.0, 1e-12);
    EXPECT_NEAR(linked->m_dBottom, -2.0 + share * 4.0, 1e-12);
    QTest::keyRelease(view, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyRelease(view, Qt::Key_Left, Qt::ControlModifier);
}

TEST_F(ViewInputTest, ADragDemotesShadedMeshesToWireframesAndTheFirstPaintAfterReleaseRestoresThem)
{
    UsePreset(1);
    COpenGLDrawer *view = MakeView(100, 100);
    view->m_nDemotionMode = 1;
    const STestMesh mesh = STestMesh::Rectangle(-1.0, -1.0, 1.0, 1.0);
    CTestDrawable *shaded = AddDrawable(view, &mesh);
    CTestDrawable *contours = AddDrawable(view);
    // A display type other than shaded, to show that demotion leaves such a drawable as it is.
    contours->m_nDisplayType = 4;
    SendMouse(view, QEvent::MouseButtonPress, QPoint(50, 50), Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, QPoint(60, 60), Qt::NoButton, Qt::LeftButton);
    // The display types are changed by painting during a drag. The shaded mesh goes from 2 to 1,
    // and the release alone does not bring it back: it is still 1 until the next paint finds no
    // drag.
    Render(view, 1);
    EXPECT_TRUE(view->IsDemoted());
    EXPECT_EQ(shaded->m_nDisplayType, 1);
    EXPECT_EQ(contours->m_nDisplayType, 4);
    SendMouse(view, QEvent::MouseButtonRelease, QPoint(60, 60), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(shaded->m_nDisplayType, 1);
    Render(view, 1);
    EXPECT_FALSE(view->IsDemoted());
    EXPECT_EQ(shaded->m_nDisplayType, 2);
}

TEST_F(ViewInputTest, WhileDraggingTheBoundingBoxDemotionDrawsOnlyTheBoxEdges)
{
    UsePreset(1);
    COpenGLDrawer *view = MakeView(100, 100);
    view->m_nDemotionMode = 2;
    // x and y from -2 to 2: the mesh covers pixels 25 to 74.
    const STestMesh mesh = STestMesh::Rectangle(-1.0, -1.0, 1.0, 1.0);
    CTestDrawable *drawable = AddDrawable(view, &mesh);
    QImage image = Render(view);
    EXPECT_EQ(Pixel(image, 50, 50), drawable->m_ShadeColor);
    SendMouse(view, QEvent::MouseButtonPress, QPoint(50, 50), Qt::LeftButton, Qt::LeftButton);
    // The pointer moves by one pixel and only downwards, so a pan caused by the drag cannot shift
    // the box's left edge sideways from where the scan below looks for it.
    SendMouse(view, QEvent::MouseMove, QPoint(50, 51), Qt::NoButton, Qt::LeftButton);
    image = Render(view, 1);
    EXPECT_EQ(Pixel(image, 50, 50), kBackground);
    bool edge = false;
    // The mesh's left edge lies at pixel 25 and three pixels are allowed on either side for line
    // placement. Row 50 runs through the middle of the box, so it crosses the vertical edge and no
    // horizontal one.
    for (int x = 22; x <= 28 && !edge; ++x)
        edge = Pixel(image, x, 50) == drawable->m_WireframeColor;
    EXPECT_TRUE(edge);
    SendMouse(view, QEvent::MouseButtonRelease, QPoint(50, 51), Qt::LeftButton, Qt::NoButton);
    image = Render(view, 1);
    EXPECT_EQ(Pixel(image, 50, 50), drawable->m_ShadeColor);
}
