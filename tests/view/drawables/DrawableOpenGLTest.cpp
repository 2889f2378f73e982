#include "support/view/CGLViewFixture.h"
#include "view/drawables/DrawableUniforms.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_2_0>

namespace
{
class DrawableOpenGLTest : public CGLViewFixture
{
protected:
    static QOpenGLFunctions_2_0 *Legacy()
    {
        return QOpenGLContext::currentContext()->versionFunctions<QOpenGLFunctions_2_0>();
    }
};
} // namespace

// The cache sends a value once per change: a value put behind its back
// stays until a different one is set.
TEST_F(DrawableOpenGLTest, ACachingSetterReachesOpenGLOncePerChange)
{
    COpenGLDrawer *view = MakeView(32, 32);
    view->makeCurrent();
    auto *program = dynamic_cast<CSurfaceShaderProgram *>(CShaderManager::Instance()->FindProgram(ShaderId::Surface));
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(program->bind());
    const int constColor = program->GetLocation(CSurfaceShaderProgram::ConstColor);
    const int selected = program->GetLocation(CSurfaceShaderProgram::Selected);
    ASSERT_NE(constColor, -1);
    ASSERT_NE(selected, -1);
    const auto read = [&](int location) {
        GLfloat v[4] = {-1, -1, -1, -1};
        Legacy()->glGetUniformfv(program->programId(), location, v);
        return QColor::fromRgbF(qBound(0.0f, v[0], 1.0f), qBound(0.0f, v[1], 1.0f), qBound(0.0f, v[2], 1.0f));
    };
    const auto readFloat = [&](int location) {
        GLfloat v[4] = {-1, -1, -1, -1};
        Legacy()->glGetUniformfv(program->programId(), location, v);
        return v[0];
    };

    SetConstColorUniform(program, Qt::red);
    EXPECT_EQ(read(constColor), QColor(Qt::red));
    program->setUniformValue(constColor, QColor(Qt::blue));
    SetConstColorUniform(program, Qt::red);
    EXPECT_EQ(read(constColor), QColor(Qt::blue));
    SetConstColorUniform(program, Qt::green);
    EXPECT_EQ(read(constColor), QColor(Qt::green));

    SetSelectedUniform(program, true);
    EXPECT_EQ(readFloat(selected), 1.0f);
    program->setUniformValue(selected, 0.5f);
    SetSelectedUniform(program, true);
    EXPECT_EQ(readFloat(selected), 0.5f);
    SetSelectedUniform(program, false);
    EXPECT_EQ(readFloat(selected), 0.0f);
}

// Drawables die on the event loop, where no context need be current: their
// lists are deleted in their view's context, or skipped once it is gone.
TEST_F(DrawableOpenGLTest, DestructionDeletesTheListsInTheViewsContext)
{
    COpenGLDrawer *view = MakeView(32, 32, 2840);
    view->makeCurrent();
    auto *drawable = new CBareDrawable(2840, SimulationOf(view));
    drawable->m_bCompileList = true;
    drawable->Draw(false);
    const qint32 list = drawable->GetDisplayListId(CDrawable::OutlineList);
    ASSERT_NE(list, -1);
    ASSERT_TRUE(Legacy()->glIsList(GLuint(list)));
    view->doneCurrent();
    ASSERT_EQ(QOpenGLContext::currentContext(), nullptr);
    delete drawable;
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
    view->makeCurrent();
    EXPECT_FALSE(Legacy()->glIsList(GLuint(list)));

    // A drawable of a view that no longer exists skips its lists.
    auto *orphan = new CBareDrawable(2841, SimulationOf(view));
    orphan->m_bCompileList = true;
    orphan->Draw(false);
    view->doneCurrent();
    delete orphan;
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
}
