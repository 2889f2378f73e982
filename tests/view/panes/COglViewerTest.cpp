// The viewer pane: split requests, expand and link buttons, the Time History
// entry, linked camera changes through the main window's relay, and the
// saved view state and camera JSON with the records it refuses.
#include "view/panes/COglViewer.h"

#include "core/simulation/CSimulationManager.h"
#include "support/WaitUntil.h"
#include "support/core/OpenTestSimulation.h"
#include "support/view/CCameraRelay.h"
#include "support/view/CGLViewFixture.h"
#include "view/opengl/COpenGLDrawer.h"

#include <QAction>
#include <QDataStream>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
// Holds every pane a test makes until TearDown, so the raw pointers handed out by MakePane stay
// valid for the whole test body.
class COglViewerTest : public CGLViewFixture
{
protected:
    static void SetUpTestSuite()
    {
        // QSignalSpy stores signal arguments as QVariant, which works only for types the meta-type
        // system knows. These four are registered before any test creates a spy or reads such an
        // argument back.
        qRegisterMetaType<CameraOperator_e>();
        qRegisterMetaType<SCameraOperator>();
        qRegisterMetaType<ViewSplit_e>();
        qRegisterMetaType<Qt::Orientation>();
    }
    void TearDown() override
    {
        // A GL object released by a destructor needs a current context, so one pane's context is
        // made current before the panes go. A test that made no pane has no front element, hence
        // the check.
        if (!m_Panes.empty())
            m_Panes.front()->m_pDrawer->makeCurrent();
        // The panes are destroyed before the base fixture takes down what it set up for them.
        m_Panes.clear();
        CGLViewFixture::TearDown();
    }

    // Creates a pane, shows it and waits until its drawer has a valid context and a viewport wider
    // than 0, since the tests read pixel and camera state right away. The index also serves as the
    // third argument, and only index 1 passes true as the last one. A timeout is recorded as a
    // failure, but the pane is still returned.
    COglViewer *MakePane(qint64 viewId, qint64 viewIndex, int width = 200, int height = 100)
    {
        auto pane = std::make_unique<COglViewer>(viewId, viewIndex, viewIndex, viewIndex == 1);
        pane->resize(width, height);
        pane->show();
        // Taken before the move, which leaves the unique_ptr empty.
        COglViewer *shown = pane.get();
        m_Panes.push_back(std::move(pane));
        COpenGLDrawer *drawer = shown->m_pDrawer;
        EXPECT_TRUE(WaitUntil([drawer] { return drawer->isValid() && drawer->GetViewportWidth() > 0; }));
        return shown;
    }

    std::vector<std::unique_ptr<COglViewer>> m_Panes;
};

// Starts from the pane's own camera, so the view size and the other fields stay usable. The moved
// centre and the 20 degree turn about x make the result differ from the camera the pane had.
SViewCamera ShiftedCamera(const COglViewer *pane)
{
    SViewCamera camera = pane->GetCamera();
    camera.viewCenter = QPointF(3.0, -1.0);
    camera.viewMatrix.rotate(20.0f, 1.0f, 0.0f, 0.0f);
    return camera;
}
} // namespace

// Triggers one action per case and reads the four arguments of the split signal. The orientation
// is 1 for horizontal and 2 for vertical; the kind is 0 for a copy, 1 for an instance, 2 for an
// empty pane and 3 for an analysis. Only the analysis kind carries a type other than 0.
TEST_F(COglViewerTest, SplitActionsAskForTheirOrientationKindAndAnalysisType)
{
    COglViewer *pane = MakePane(1, 4);
    QSignalSpy splits(pane, &COglViewer::SignalSplit);
    struct SCase
    {
        QAction *action;
        int orientation, kind;
        qint64 type;
    } cases[] = {{pane->GetAnalysisAction(Qt::Horizontal, 7), 1, 3, 7},
                 {pane->FindAction("actionVCopy"), 2, 0, 0},
                 {pane->FindAction("actionHInstance"), 1, 1, 0},
                 {pane->FindAction("actionVEmpty"), 2, 2, 0},
                 {pane->GetAnalysisAction(Qt::Vertical, 0), 2, 3, 0}};
    for (const SCase &c : cases) {
        // A missing action ends the test here, before it would be dereferenced by trigger().
        ASSERT_NE(c.action, nullptr);
        // The spy accumulates signals, so it is emptied for each case and entry 0 is that case's
        // signal.
        splits.clear();
        c.action->trigger();
        ASSERT_EQ(splits.count(), 1) << qPrintable(c.action->text());
        // The signal names the pane by its index 4, not by its view id 1.
        EXPECT_EQ(splits.at(0).at(0).toLongLong(), 4);
        EXPECT_EQ(int(splits.at(0).at(1).value<Qt::Orientation>()), c.orientation) << qPrintable(c.action->text());
        EXPECT_EQ(int(splits.at(0).at(2).value<ViewSplit_e>()), c.kind) << qPrintable(c.action->text());
        EXPECT_EQ(splits.at(0).at(3).toLongLong(), c.type) << qPrintable(c.action->text());
    }
    EXPECT_EQ(pane->GetAnalysisAction(Qt::Horizontal, 7)->text(), "Work Table");
    auto *split = pane->findChild<QToolButton *>("m_pSplitHB");
    ASSERT_NE(split, nullptr);
    // A submenu appears in this list as an action whose menu() is set, and a separator would count
    // as an entry too, so the size 5 covers the whole menu.
    const QList<QAction *> entries = split->menu()->actions();
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries.at(0)->text(), "Empty");
    EXPECT_EQ(entries.at(2)->text(), "Copy");
    EXPECT_EQ(entries.at(3)->menu()->title(), "Table");
    EXPECT_EQ(entries.at(4)->menu()->actions().size(), 3);
}

// The second argument of the expand signal is the wanted state, true after the first click and
// false after the second. The button's picture must change with the first click and come back with
// the second.
TEST_F(COglViewerTest, TwoExpandClicksAskForExpandedThenBackAndLinkTogglesSilently)
{
    COglViewer *pane = MakePane(1, 2);
    QSignalSpy expands(pane, &COglViewer::SignalExpand);
    auto *expand = pane->findChild<QPushButton *>("m_pExpandViewB");
    ASSERT_NE(expand, nullptr);
    // The face, not the icon object: a theme hands out the same one again.
    const auto face = [expand] { return expand->icon().pixmap(16, 16).toImage(); };
    const QImage before = face();
    QTest::mouseClick(expand, Qt::LeftButton);
    const QImage expanded = face();
    QTest::mouseClick(expand, Qt::LeftButton);
    ASSERT_EQ(expands.count(), 2);
    EXPECT_TRUE(expands.at(0).at(1).toBool());
    EXPECT_FALSE(expands.at(1).at(1).toBool());
    EXPECT_FALSE(pane->m_bExpanded);
    EXPECT_NE(expanded, before);
    EXPECT_EQ(face(), before);

    // Installed before the link button is clicked, so the single signal counted below also shows
    // that linking did not ask for a close.
    QSignalSpy closes(pane, &COglViewer::SignalClose);
    QTest::mouseClick(pane->findChild<QPushButton *>("m_pLinkViewB"), Qt::LeftButton);
    EXPECT_FALSE(pane->m_bLinked);
    QTest::mouseClick(pane->findChild<QPushButton *>("m_pCloseViewB"), Qt::LeftButton);
    ASSERT_EQ(closes.count(), 1);
    EXPECT_EQ(closes.at(0).at(0).toLongLong(), 2);

    pane->SetPaneNumber(12);
    EXPECT_EQ(pane->findChild<QLabel *>("m_pViewName")->text(), "12");
    pane->SetActive(false);
    EXPECT_FALSE(pane->m_pDrawer->m_bActive);
    // isVisible() is true only when the parents are shown as well, which holds because MakePane
    // shows the pane.
    EXPECT_FALSE(pane->findChild<QLabel *>("m_pActiveWindowMarker")->isVisible());
    pane->SetActive(true);
    EXPECT_TRUE(pane->findChild<QLabel *>("m_pActiveWindowMarker")->isVisible());
}

// Goes through three states: no simulation registered by the test, one with a single time, and one
// with two times. The slot is called after each change, before the actions are read, and only the
// last state enables them.
TEST_F(COglViewerTest, TimeHistoryIsOfferedOnlyForASimulationWithSeveralTimes)
{
    COglViewer *pane = MakePane(7, 1);
    QAction *horizontal = pane->GetAnalysisAction(Qt::Horizontal, 6);
    QAction *vertical = pane->GetAnalysisAction(Qt::Vertical, 6);
    ASSERT_EQ(horizontal->text(), "Time History");
    pane->SlotUpdateTimeHistoryEnabled();
    EXPECT_FALSE(horizontal->isEnabled());

    CTestSimulation *simulation = nullptr;
    // The simulation goes in under 7, the pane's view id. The out pointer lets the test add times
    // after the simulation has been handed over.
    CSimulationManager::Instance()->SetActiveSimulation(7, OpenTestSimulation(7, &simulation));
    simulation->AddTime(0.0, 0);
    pane->SlotUpdateTimeHistoryEnabled();
    EXPECT_FALSE(horizontal->isEnabled());
    EXPECT_FALSE(vertical->isEnabled());
    simulation->AddTime(1.0, 1);
    pane->SlotUpdateTimeHistoryEnabled();
    EXPECT_TRUE(horizontal->isEnabled());
    EXPECT_TRUE(vertical->isEnabled());
}

// All panes start 4.0 wide. Plus multiplies the width by 0.9 and minus by 1.1, so plus followed by
// minus gives 4.0 * 0.9 * 1.1 = 3.96 and not the starting width.
TEST_F(COglViewerTest, LinkedPanesFollowEachOtherOnceWithoutEchoAndAnUnlinkedOneNeitherSendsNorReceives)
{
    COglViewer *first = MakePane(1, 1);
    COglViewer *second = MakePane(2, 2);
    COglViewer *third = MakePane(3, 3);
    CCameraRelay relay;
    for (COglViewer *pane : {first, second, third})
        relay.Add(pane);
    // Panes start linked, so one click takes the third out of the group although it stays attached
    // to the relay.
    third->findChild<QPushButton *>("m_pLinkViewB")->click();

    QTest::keyClick(first->m_pDrawer, Qt::Key_Plus);
    EXPECT_NEAR(second->m_pDrawer->m_dRight - second->m_pDrawer->m_dLeft, 3.6, 1e-9);
    EXPECT_NEAR(third->m_pDrawer->m_dRight - third->m_pDrawer->m_dLeft, 4.0, 1e-9);
    // One key press gives one relayed change. If the receiving pane sent the camera on again, the
    // count would be higher.
    EXPECT_EQ(relay.m_nRelayed, 1);

    QTest::keyClick(second->m_pDrawer, Qt::Key_Minus);
    EXPECT_NEAR(first->m_pDrawer->m_dRight - first->m_pDrawer->m_dLeft, 3.96, 1e-9);
    EXPECT_EQ(relay.m_nRelayed, 2);

    // The unlinked pane still zooms its own view from 4.0 to 3.6, while the first pane stays at
    // 3.96 and the count stays at 2.
    QTest::keyClick(third->m_pDrawer, Qt::Key_Plus);
    EXPECT_NEAR(third->m_pDrawer->m_dRight - third->m_pDrawer->m_dLeft, 3.6, 1e-9);
    EXPECT_NEAR(first->m_pDrawer->m_dRight - first->m_pDrawer->m_dLeft, 3.96, 1e-9);
    EXPECT_EQ(relay.m_nRelayed, 2);
}

TEST_F(COglViewerTest, ASavedViewStateHoldsTheWholeRectangleAndRestoresIntoAnotherPaneRefitted)
{
    COglViewer *saved = MakePane(1, 1, 800, 600);
    saved->SetCamera(ShiftedCamera(saved), -1);
    saved->m_pDrawer->SetRotationPoint(DVector3D{1.0, 2.0, 3.0});
    const QByteArray state = saved->SaveViewState();

    QDataStream in(state);
    QByteArray record;
    in >> record;
    // The state wraps the camera in a byte array of its own: 256 bytes skipped below, 16 for the
    // four rectangle integers and 32 more, which is room for four doubles.
    ASSERT_EQ(record.size(), 304);
    QDataStream fields(record);
    // Passes over two sets of sixteen 8-byte numbers to reach the rectangle.
    fields.skipRawData(2 * 16 * 8);
    qint32 rect[4] = {};
    fields >> rect[0] >> rect[1] >> rect[2] >> rect[3];
    // A QRect is streamed as its corners, and its right edge is left + width - 1, so 800 by 600
    // gives 799 and 599. The JSON form stores width and height instead and therefore holds 800 and
    // 600.
    EXPECT_EQ(QVector<qint32>(rect, rect + 4), (QVector<qint32>{0, 0, 799, 599}));
    const QJsonArray json = saved->CameraToJson().value("camera").toObject().value("rect").toArray();
    EXPECT_EQ(json, (QJsonArray{0, 0, 800, 600}));

    COglViewer *restored = MakePane(2, 2, 400, 600);
    ASSERT_TRUE(restored->RestoreViewState(state));
    const SViewCamera camera = restored->GetCamera();
    EXPECT_EQ(camera.viewMatrix, saved->GetCamera().viewMatrix);
    EXPECT_EQ(camera.viewCenter, QPointF(3.0, -1.0));
    // Narrower than the saved rectangle: the saved height stays.
    EXPECT_NEAR(camera.viewSize.height(), saved->GetCamera().viewSize.height(), 1e-12);
    // The width follows the new pane's shape: at 400 by 600 it is two thirds of the height, so a
    // height of 3 would give a width of 2.
    EXPECT_NEAR(camera.viewSize.width(), camera.viewSize.height() * 400.0 / 600.0, 1e-12);
    EXPECT_EQ(restored->m_pDrawer->m_RotationPoint, (DVector3D{1.0, 2.0, 3.0}));

    // Has the size of the saved pane, so the JSON path is checked without a change of shape.
    COglViewer *fromJson = MakePane(3, 3, 800, 600);
    ASSERT_TRUE(fromJson->CameraFromJson(saved->CameraToJson()));
    EXPECT_EQ(fromJson->GetCamera().viewCenter, QPointF(3.0, -1.0));
    EXPECT_EQ(fromJson->m_pDrawer->m_RotationPoint, (DVector3D{1.0, 2.0, 3.0}));
}

TEST_F(COglViewerTest, AShortOrDamagedViewStateLeavesTheCameraAndRotationPoint)
{
    COglViewer *saved = MakePane(1, 1, 800, 600);
    saved->SetCamera(ShiftedCamera(saved), -1);
    const QByteArray good = saved->SaveViewState();
    // Spoils one field of a default camera and writes it with the regular writer. The record keeps
    // its full length, so these cases are about values and not about missing bytes.
    const auto withCamera = [](const std::function<void(SViewCamera &)> &damage) {
        SViewCamera camera;
        damage(camera);
        return SViewCamera::WriteViewState(camera, DVector3D{1.0, 1.0, 1.0});
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first three states are too short: 100 bytes end inside the 304-byte camera record, and
    // dropping the last 4 bytes cuts into the rotation point behind it. The others are complete
    // but hold a value that must be refused.
    struct SCase
    {
        const char *what;
        QByteArray state;
    } cases[] = {
        {"empty", QByteArray()},
        {"cut inside the camera", good.left(100)},
        {"cut inside the rotation point", good.left(good.size() - 4)},
        {"size 0", withCamera([](SViewCamera &c) { c.viewSize = QSizeF(0.0, 0.0); })},
        {"size -1", withCamera([](SViewCamera &c) { c.viewSize = QSizeF(-1.0, -1.0); })},
        {"zero view matrix", withCamera([](SViewCamera &c) { c.viewMatrix.fill(0.0f); })},
        {"centre not a number", withCamera([nan](SViewCamera &c) { c.viewCenter = QPointF(nan, 0.0); })},
        {"rotation point not a number", SViewCamera::WriteViewState(SViewCamera(), DVector3D{nan, 0.0, 0.0})},
    };
    COglViewer *pane = MakePane(2, 2, 400, 300);
    // Differs from the (1, 1, 1) written into the spoiled records, so a restore that took over the
    // rotation point before refusing the camera would show.
    pane->m_pDrawer->SetRotationPoint(DVector3D{5.0, 6.0, 7.0});
    // One snapshot serves all cases, because each refusal must leave the camera exactly as it was.
    const SViewCamera before = pane->GetCamera();
    for (const SCase &c : cases) {
        EXPECT_FALSE(pane->RestoreViewState(c.state)) << c.what;
        EXPECT_EQ(pane->GetCamera(), before) << c.what;
        EXPECT_EQ(pane->m_pDrawer->m_RotationPoint, (DVector3D{5.0, 6.0, 7.0})) << c.what;
    }
}

TEST_F(COglViewerTest, ACameraJsonWithAMissingOrMalformedFieldIsRefusedAndARotationPointAloneMovesOnlyIt)
{
    COglViewer *pane = MakePane(1, 1, 400, 300);
    const QJsonObject good = pane->CameraToJson().value("camera").toObject();
    // Both helpers change a copy of the good camera, so each case built with them differs from it
    // in one field and the original stays usable for the next.
    const auto without = [&good](const char *key) {
        QJsonObject json = good;
        json.remove(key);
        return json;
    };
    const auto with = [&good](const char *key, const QJsonValue &value) {
        QJsonObject json = good;
        json.insert(key, value);
        return json;
    };
    // toArray() returns a separate array, so shortening it leaves the good camera intact.
    QJsonArray fifteen = good.value("viewMatrix").toArray();
    fifteen.removeLast();
    QJsonArray zeros;
    for (int n = 0; n < 16; ++n)
        zeros.append(0.0);
    struct SCase
    {
        const char *what;
        QJsonObject camera;
    } cases[] = {{"no view size", without("viewSize")},
                 {"only the view matrix", QJsonObject{{"viewMatrix", good.value("viewMatrix")}}},
                 {"view size of one element", with("viewSize", QJsonArray{2.0})},
                 {"view size 0", with("viewSize", QJsonArray{0.0, 0.0})},
                 {"view size -1", with("viewSize", QJsonArray{-1.0, -1.0})},
                 {"15 matrix elements", with("viewMatrix", fifteen)},
                 {"zero view matrix", with("viewMatrix", zeros)},
                 {"text in the centre", with("viewCenter", QJsonArray{"a", 1.0})},
                 {"rectangle not integral", with("rect", QJsonArray{0, 0, 10.5, 3})}};
    // Moves the pane away from the good camera. Without this, a case that was refused but partly
    // applied could write back the values already there and go unnoticed.
    pane->m_pDrawer->Zoom(2, 0.3, 0.1);
    const SViewCamera before = pane->GetCamera();
    for (const SCase &c : cases) {
        EXPECT_FALSE(pane->CameraFromJson(QJsonObject{{"camera", c.camera}})) << c.what;
        EXPECT_EQ(pane->GetCamera(), before) << c.what;
    }
    // Without a camera entry the rotation point is applied by itself, and the view stays where the
    // zoom left it.
    EXPECT_TRUE(pane->CameraFromJson(QJsonObject{{"rotationPoint", QJsonArray{1.0, 2.0, 3.0}}}));
    EXPECT_EQ(pane->m_pDrawer->m_RotationPoint, (DVector3D{1.0, 2.0, 3.0}));
    EXPECT_EQ(pane->GetCamera(), before);
    // Two coordinates are refused, and the point set just before remains.
    EXPECT_FALSE(pane->CameraFromJson(QJsonObject{{"rotationPoint", QJsonArray{1.0, 2.0}}}));
    EXPECT_EQ(pane->m_pDrawer->m_RotationPoint, (DVector3D{1.0, 2.0, 3.0}));
    // 17 elements use the first 16.
    QJsonArray seventeen = good.value("viewMatrix").toArray();
    seventeen.append(9.0);
    EXPECT_TRUE(pane->CameraFromJson(QJsonObject{{"camera", with("viewMatrix", seventeen)}}));
}
