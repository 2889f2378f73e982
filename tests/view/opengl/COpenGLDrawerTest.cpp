#include "view/opengl/COpenGLDrawer.h"

#include "support/WaitUntil.h"
#include "support/view/CGLViewFixture.h"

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
