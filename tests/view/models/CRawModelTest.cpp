/*
 * Checks how a raw model keeps its buffer slots, its list of enabled attributes and its vertex
 * array in step through upload, bind, release and deletion. The fixture makes a 32 x 32 view's
 * context current before each test body, and the tests then query OpenGL directly as well as the
 * model's own lists. No pixels are compared: the draw calls only have to run without uploaded data
 * and leave no vertex array bound.
 */
#include "view/models/CSurfaceRawModel.h"

#include "support/view/CGLViewFixture.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <type_traits>

namespace
{
class RawModelTest : public CGLViewFixture
{
protected:
    void SetUp() override
    {
        CGLViewFixture::SetUp();
        // A skip in the base set-up returns only from that function, so it has to be tested here
        // before a context is asked for.
        if (IsSkipped())
            return;
        MakeView(32, 32)->makeCurrent();
        m_pGl = QOpenGLContext::currentContext()->extraFunctions();
    }
    // Reads the state of whichever vertex array is bound at the time, so after Release() it
    // describes array 0 and not the model's.
    GLint EnabledArrays()
    {
        GLint count = 0;
        for (GLuint location = 0; location < 8; ++location) {
            GLint enabled = 0;
            m_pGl->glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
            count += enabled ? 1 : 0;
        }
        return count;
    }
    GLint BoundVertexArray()
    {
        GLint bound = 0;
        m_pGl->glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
        return bound;
    }

    QOpenGLExtraFunctions *m_pGl = nullptr;
    const float m_Values[3] = {0.0f, 0.5f, 1.0f};
};

// Copies would share the buffer names and delete them twice.
static_assert(!std::is_copy_constructible<CRawModel>::value && !std::is_copy_assignable<CRawModel>::value,
              "raw models are not copyable");
} // namespace

TEST_F(RawModelTest, AFirstUploadIntoSlotSevenGrowsBothSlotListsToEight)
{
    CSurfaceRawModel model;
    EXPECT_TRUE(model.NeedsVertexArray());
    // Location 2 with 1 as second argument lands in slot 7, so eight entries are the fewest that
    // hold it, and slots 0 to 6 stay marked absent.
    model.SetAttributeBuffer(2, 1, 4, 3, m_Values, GL_FLOAT, GL_STATIC_DRAW);
    ASSERT_EQ(model.GetBufferNames().size(), 8);
    ASSERT_EQ(model.GetBufferPresent().size(), 8);
    for (int slot = 0; slot < 7; ++slot)
        EXPECT_FALSE(model.GetBufferPresent().at(slot)) << slot;
    EXPECT_TRUE(model.GetBufferPresent().at(7));
    const GLuint name = model.GetBufferNames().at(7);
    EXPECT_TRUE(m_pGl->glIsBuffer(name));

    // The same location again reuses its buffer and is listed once.
    model.SetAttributeBuffer(2, 1, 4, 3, m_Values, GL_FLOAT, GL_STATIC_DRAW);
    EXPECT_EQ(model.GetBufferNames().at(7), name);
    EXPECT_EQ(model.GetEnabledAttributes(), QVector<int>{2});
    // glGetAttribLocation returns -1 for an attribute the program lacks; uploading to it must not
    // add a slot.
    model.SetAttributeBuffer(-1, 1, 4, 3, m_Values, GL_FLOAT, GL_STATIC_DRAW);
    EXPECT_EQ(model.GetBufferNames().size(), 8);

    model.DeleteBuffers();
    EXPECT_FALSE(m_pGl->glIsBuffer(name));
    EXPECT_TRUE(model.GetBufferNames().isEmpty());
    EXPECT_TRUE(model.GetEnabledAttributes().isEmpty());
    EXPECT_EQ(model.m_nVertexCount, 0);
}

TEST_F(RawModelTest, ReleaseAfterBindLeavesNoAttributeArrayOnAndNoVertexArrayBound)
{
    CSurfaceRawModel model;
    model.SetAttributeBuffer(0, 1, 4, 3, m_Values, GL_FLOAT, GL_STATIC_DRAW);
    model.SetAttributeBuffer(2, 1, 4, 3, m_Values, GL_FLOAT, GL_STATIC_DRAW);
    model.SetIndexBuffer({0, 1, 2}, CSurfaceRawModel::kTriangleSlot);
    model.Bind();
    EXPECT_FALSE(model.NeedsVertexArray());
    EXPECT_NE(BoundVertexArray(), 0);
    EXPECT_EQ(EnabledArrays(), 2);
    model.Release();
    EXPECT_EQ(BoundVertexArray(), 0);
    EXPECT_EQ(EnabledArrays(), 0);
    model.Bind(); // the model's own arrays were switched off as well
    model.Release();
    EXPECT_EQ(EnabledArrays(), 0);
}

TEST_F(RawModelTest, AModelThatNeverUploadedResolvesItsFunctionsToBindAndDraw)
{
    CSurfaceRawModel model;
    model.Bind();
    model.DrawArrays(GL_TRIANGLES);
    model.DrawTriangles();
    model.Release();
    EXPECT_EQ(BoundVertexArray(), 0);
}
