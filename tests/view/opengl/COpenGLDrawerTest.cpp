/*
 * Checks how a COpenGLDrawer derives its scene window from its pixel size, and how it behaves when
 * it has no OpenGL context. The resize tests use views made by the fixture and compare the window
 * edges and the projection matrix. The test without a context builds its own views outside the
 * fixture, asks them to draw several times and expects a single warning, an empty capture and
 * unchanged state.
 */
#include "view/opengl/COpenGLDrawer.h"

#include "core/preferences/CPreferences.h"
#include "support/CapturedMessages.h"
#include "support/WaitUntil.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/RefusedContext.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QWindow>

namespace
{
class OpenGLDrawerTest : public CGLViewFixture
{
};
} // namespace

TEST_F(OpenGLDrawerTest, TheFirstResizeKeepsTheWindowCentredWithSquarePixels)
{
    struct SCase
    {
        int width, height;
        double left, right, bottom, top;
    };
    // The width is 4 units in both cases and the height follows the aspect ratio: 4 * 600 / 800 =
    // 3 gives -1.5 to 1.5, and 4 * 500 / 1000 = 2 gives -1 to 1.
    const SCase cases[] = {{800, 600, -2.0, 2.0, -1.5, 1.5}, {1000, 500, -2.0, 2.0, -1.0, 1.0}};
    for (const SCase &c : cases) {
        COpenGLDrawer *view = MakeView(c.width, c.height, 10 + c.width);
        EXPECT_DOUBLE_EQ(view->m_dLeft, c.left) << c.width;
        EXPECT_DOUBLE_EQ(view->m_dRight, c.right) << c.width;
        EXPECT_DOUBLE_EQ(view->m_dBottom, c.bottom) << c.width;
        EXPECT_DOUBLE_EQ(view->m_dTop, c.top) << c.width;
    }
}

TEST_F(OpenGLDrawerTest, ALaterResizeKeepsTheSizePerPixelAboutTheCentre)
{
    COpenGLDrawer *view = MakeView(1000, 500);
    // Moves the window to -1 to 3 at 4 / 1000 = 0.004 units per pixel. At 2000 pixels the width
    // becomes 8 about centre 1, so -3 to 5; the height in pixels does not change, nor does its
    // range.
    view->m_dLeft += 1.0;
    view->m_dRight += 1.0; // centre x = 1
    view->resize(2000, 500);
    ASSERT_TRUE(WaitUntil([view] { return view->GetViewportWidth() == 2000; }));
    EXPECT_DOUBLE_EQ(view->m_dLeft, -3.0);
    EXPECT_DOUBLE_EQ(view->m_dRight, 5.0);
    EXPECT_DOUBLE_EQ(view->m_dBottom, -1.0);
    EXPECT_DOUBLE_EQ(view->m_dTop, 1.0);
    QMatrix4x4 expected;
    expected.ortho(-3.0f, 5.0f, -1.0f, 1.0f, -2000.0f, 2000.0f);
    EXPECT_EQ(view->m_ProjectionMatrix, expected);
}

TEST(OpenGLDrawerWithoutContextTest, AViewWithoutAContextDrawsNothingSaysSoOnceAndReadsNoOpenGL)
{
    struct SCase
    {
        const char *name;
        bool shown; // shown with a context that cannot be made, else never shown
    };
    const SCase cases[] = {{"context refused", true}, {"never shown", false}};
    for (const SCase &c : cases) {
        CCapturedMessages messages;
        COpenGLDrawer view;
        view.m_nViewId = 7;
        view.resize(64, 48);
        if (c.shown) {
            // Comes before show(), so that the refusal is in place when the widget tries to create
            // its context.
            RefuseContext(view);
            view.show();
            ASSERT_TRUE(WaitUntil([&view] { return view.windowHandle() && view.windowHandle()->isExposed(); }))
                << c.name;
        }
        // Sent directly, so that a view that was never shown is asked to paint as well. Together
        // with the two refreshes this gives several occasions for the warning, of which one may be
        // written.
        QPaintEvent paint(view.rect());
        QCoreApplication::sendEvent(&view, &paint);
        view.RefreshView(true);
        view.RefreshView(false);
        QCoreApplication::processEvents();
        EXPECT_FALSE(view.isValid()) << c.name;
        EXPECT_EQ(messages.Warnings().filter("view 7 has no usable OpenGL context").size(), 1) << c.name;

        EXPECT_TRUE(view.GrabImage(1.0, 0, true, true, true).isNull()) << c.name;
        // A capture that yields no image must still leave the render scale and the widget size as
        // they were.
        EXPECT_EQ(CPreferences::Instance().RenderScale(), 1.0) << c.name;
        EXPECT_EQ(view.size(), QSize(64, 48)) << c.name;
        // The vendor and renderer fields stay empty because reading them needs a context.
        EXPECT_TRUE(view.GetSystemInfo().startsWith("System Info:\nOpenGL Vendor: \nOpenGL Renderer: \n")) << c.name;
    }
}
