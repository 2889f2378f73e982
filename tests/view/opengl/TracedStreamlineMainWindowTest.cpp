// Streamlines traced through the velocity read from PLOT3D files the test
// writes, drawn in the running main window's view.
#include "gui/mainwindow/CMainWindow.h"

#include "core/items/CItem.h"
#include "core/modules/CModuleRegistry.h"
#include "core/startup/CWidgetManager.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "support/WaitUntil.h"
#include "support/core/CTestModule.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"
#include "core/preferences/CPreferences.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/ShownMainWindow.h"
#include "support/view/ViewInput.h"
#include "view/drawables/points/CPointCloudDrawable.h"
#include "view/drawables/streamlines/CMultiLineDrawable.h"

#include <QTest>
#include <QWindow>

#include <memory>

namespace
{
// The window, scene and streamlines are locals of each test, so the order of their declarations
// and scopes decides what is destroyed first.
class TracedStreamlineMainWindowTest : public CGLViewFixture
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
};

// Any difference in a pixel counts, however small. Both images must have the same size, because
// the loops take their bounds from the first.
int CountChanged(const QImage &before, const QImage &after)
{
    int count = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            count += before.pixel(x, y) != after.pixel(x, y);
    return count;
}

// A block of 4 x 3 x 3 nodes across [-1.5, 1.5] x [-1, 1] x [-1, 1] in a
// flow of unit speed along x.
void AddFlowAlongX(CDerivedDataScene &scene)
{
    scene.AddVariable("U", [](const DVector3D &) { return 1.0; });
    scene.AddVariable("V", [](const DVector3D &) { return 0.0; });
    scene.AddVariable("W", [](const DVector3D &) { return 0.0; });
    // Four nodes spaced 1.0 apart from -1.5 end at 1.5, and three from -1 end at 1, so the block
    // is centred on the origin.
    scene.AddBlock(1, {4, 3, 3}, Lattice(1.0, DVector3D::Set(-1.5, -1, -1)));
    CItem *zone = scene.Simulation()->Add(TestModule::kBlockType, 1);
    zone->SetItemType(0);
    // Must repeat the node counts given to AddBlock, as the item stands for the same block.
    zone->SetDimensions({4, 3, 3});
}
} // namespace

TEST_F(TracedStreamlineMainWindowTest, ASeedTracedThroughTheFilesVelocityIsDrawnAcrossTheView)
{
    auto window = std::make_unique<CMainWindow>();
    window->resize(320, 240);
    window->show();
    auto *view = window->findChild<COpenGLDrawer *>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    {
        // The inner scope ends the scene and the streamlines while the window and its view are
        // still alive.
        CDerivedDataScene scene;
        AddFlowAlongX(scene);

        auto streamlines = std::make_unique<CStreamlineSelectable>(1, scene.SimulationId(),
                                                                   CMainWindow::kFirstViewId, -1, true);
        // With the seed sphere hidden, the pixels that change between the two frames come from the
        // line alone.
        streamlines->SetShowSeeds(false);
        streamlines->AddSeeds({DVector3D::Set(-1.4, 0, 0)});
        CWidgetManager::Instance()->UpdateViews(CMainWindow::kFirstViewId, false, false);
        ASSERT_TRUE(WaitUntil([&window] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
        // The reference frame is taken with the streamline object present but before it has any
        // lines to draw.
        const QImage before = view->grabFramebuffer();

        const QVector<StreamlinePolyline> lines = streamlines->TraceSeeds(1);
        ASSERT_EQ(lines.size(), 1);
        // From the seed to the far face of the block, 0.01 per step.
        ASSERT_GT(lines[0].size(), 250);
        // The seed starts at x = -1.4, so the path is 2.9 long, about 290 steps of 0.01. The bound
        // of 250 points leaves some slack, and the end may miss the face by just over one step.
        EXPECT_NEAR(lines[0].last().position.x, 1.5, 0.011);
        streamlines->SetStreamlines(lines);
        streamlines->GetStreamlineDrawable()->SetLineThickness(3.0);
        CWidgetManager::Instance()->UpdateViews(CMainWindow::kFirstViewId, false, false);
        const QImage after = view->grabFramebuffer();
        // The line runs through the origin, so only eight rows about the middle are compared; in a
        // frame 200 pixels high these are rows 96 to 103. Changes elsewhere in the view cannot
        // satisfy the check.
        EXPECT_GT(CountChanged(before.copy(0, before.height() / 2 - 4, before.width(), 8),
                               after.copy(0, after.height() / 2 - 4, after.width(), 8)),
                  40);
        // The streamline's drawables may own OpenGL objects, so the context is made current before
        // they are destroyed.
        view->makeCurrent();
        streamlines.reset();
    }
}

// Turning the view by a drag redraws the streamline and its seed sphere from
// what they hold: no frame of the drag builds their drawing lists again or
// leaves them to be prepared again.
TEST_F(TracedStreamlineMainWindowTest, ADragTurningTheViewRebuildsNeitherTheStreamlineNorItsSeed)
{
    // Preset 0 rotates with Control and a right-button drag.
    CPreferences::Instance().Set(PreferenceKey::KeyPreset, qint64(0));
    // Done before the window is created, so the preset is in force for all of its input.
    CPreferences::Instance().UpdateCachedValues();
    // Declared before the scene and the streamlines, so it is destroyed after them.
    std::unique_ptr<CMainWindow> window;
    COpenGLDrawer *view = ShowMainWindow(window);
    ASSERT_NE(view, nullptr);
    CDerivedDataScene scene;
    AddFlowAlongX(scene);
    auto streamlines =
        std::make_unique<CStreamlineSelectable>(1, scene.SimulationId(), CMainWindow::kFirstViewId, -1, true);
    streamlines->AddSeeds({DVector3D::Set(-1.4, 0, 0)});
    streamlines->SetStreamlines(streamlines->TraceSeeds(1));
    // Without a line in the drawable, the unchanged counters below would prove nothing.
    ASSERT_EQ(streamlines->GetStreamlineDrawable()->GetLines().size(), 1);
    CWidgetManager::Instance()->UpdateViews(CMainWindow::kFirstViewId, false, false);
    // This frame comes before the counters are read, so the first build of the drawing lists is
    // not counted against the drag.
    const QImage before = view->grabFramebuffer();
    const CDrawable *line = streamlines->GetStreamlineDrawable();
    const CDrawable *seed = streamlines->GetSeedDrawable();
    const qint64 lineBuilds = line->GetChangeCounter();
    const qint64 seedBuilds = seed->GetChangeCounter();

    const QPoint centre(view->width() / 2, view->height() / 2);
    QTest::keyPress(view, Qt::Key_Control, Qt::ControlModifier);
    SendMouse(view, QEvent::MouseButtonPress, centre, Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
    // A move names no button of its own; the held right button is passed in the second argument,
    // as Qt does for a drag.
    SendMouse(view, QEvent::MouseMove, centre + QPoint(60, 20), Qt::NoButton, Qt::RightButton, Qt::ControlModifier);
    QImage turned;
    for (int frame = 0; frame < 5; ++frame) {
        // Calling the timer slot directly advances the view once per frame, without waiting for a
        // real timer.
        view->SlotTimerUpdate();
        turned = view->grabFramebuffer();
        EXPECT_EQ(line->GetChangeCounter(), lineBuilds) << frame;
        EXPECT_EQ(seed->GetChangeCounter(), seedBuilds) << frame;
        EXPECT_FALSE(line->NeedsPrepare()) << frame;
        EXPECT_FALSE(seed->NeedsPrepare()) << frame;
    }
    SendMouse(view, QEvent::MouseButtonRelease, centre + QPoint(60, 20), Qt::RightButton, Qt::NoButton,
              Qt::ControlModifier);
    QTest::keyRelease(view, Qt::Key_Control, Qt::NoModifier);
    // Shows that the drag did turn the view; had nothing moved, the counters would have stayed the
    // same anyway.
    EXPECT_GT(CountChanged(before, turned), 40);
    view->makeCurrent();
    streamlines.reset();
}
