// What the surface program draws, read back from a real view.
#include "support/view/CGLViewFixture.h"
#include "view/drawables/ColormapTexture.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_2_0>

#include <cmath>
#include <limits>

namespace
{
// 1024 colours from (0, 255, 128) to (255, 0, 128).
QVector<QRgb> GradientTable()
{
    QVector<QRgb> table;
    for (int i = 0; i < 1024; ++i)
        table.append(qRgb(i / 4, 255 - i / 4, 128));
    // Integer division gives four neighbouring entries the same colour: entry 256 is (64, 191,
    // 128), and entry 1023 reaches (255, 0, 128).
    return table;
}

::testing::AssertionResult Near(const QColor &actual, const QColor &expected, int tolerance = 2)
{
    // Each channel may be off by the tolerance itself, which leaves room for rounding on the way
    // through the frame buffer. Alpha is not compared.
    if (std::abs(actual.red() - expected.red()) <= tolerance &&
        std::abs(actual.green() - expected.green()) <= tolerance &&
        std::abs(actual.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.red() << ", " << actual.green() << ", "
                                         << actual.blue() << "), expected (" << expected.red() << ", "
                                         << expected.green() << ", " << expected.blue() << ")";
}

class SurfaceProgramPixelTest : public CGLViewFixture
{
protected:
    // A 100 × 100 view showing x and y from -2 to 2; the mesh covers -1 to 1.
    CTestDrawable *ShowMesh(const STestMesh &mesh)
    {
        m_pView = MakeView(100, 100);
        return AddDrawable(m_pView, &mesh);
    }
    // Renders afresh on every call, so it shows the drawables as they are now. The view must have
    // been made first.
    QColor Centre() { return Pixel(Render(m_pView), 50, 50); }

    COpenGLDrawer *m_pView = nullptr;
};
} // namespace

// Four units over 100 pixels make 25 pixels per unit, so the mesh covers pixels 25 to 75 in both
// directions. (50, 50) and (30, 70) lie inside, (5, 5) and (95, 50) outside.
TEST_F(SurfaceProgramPixelTest, AShadedMeshShowsItsColourInsideAndTheBackgroundOutside)
{
    CTestDrawable *drawable = ShowMesh(STestMesh::Rectangle(-1, -1, 1, 1));
    const QImage image = Render(m_pView);
    EXPECT_TRUE(Near(Pixel(image, 50, 50), drawable->m_ShadeColor));
    EXPECT_TRUE(Near(Pixel(image, 30, 70), drawable->m_ShadeColor));
    EXPECT_TRUE(Near(Pixel(image, 5, 5), kBackground));
    EXPECT_TRUE(Near(Pixel(image, 95, 50), kBackground));
}

// Magnitudes of 1e30 and more count as no value, while 9.9e29 is still a number and is clamped to
// the end of the map. When minimum and maximum are equal, the value does not matter: 7.0 gets the
// first colour just as 0.5 does.
TEST_F(SurfaceProgramPixelTest, TheColourMapShowsOutOfRangeAndNaNValuesInTheNaNColour)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const QColor nanColour(255, 102, 178);
    const QColor first(0, 255, 128);
    const QColor last(255, 0, 128);
    struct SCase
    {
        float value;
        double minimum, maximum;
        QColor expected;
    } cases[] = {{1e30f, 0.0, 1.0, nanColour}, {-1e30f, 0.0, 1.0, nanColour}, {nan, 0.0, 1.0, nanColour},
                 {9.9e29f, 0.0, 1.0, last},    {-9.9e29f, 0.0, 1.0, first},   {0.0f, 0.0, 1.0, first},
                 // A constant field takes the map's first colour.
                 {0.5f, 0.5, 0.5, first},      {7.0f, 0.5, 0.5, first}};
    m_pView = MakeView(100, 100);
    for (const SCase &c : cases) {
        CTestDrawable *drawable = AddDrawable(m_pView);
        drawable->SetMesh(STestMesh::Rectangle(-1, -1, 1, 1, 0.0, c.value));
        drawable->m_bColorMap = true;
        drawable->m_dColorMin = c.minimum;
        drawable->m_dColorMax = c.maximum;
        drawable->m_ColorTable = GradientTable();
        EXPECT_TRUE(Near(Centre(), c.expected)) << c.value << " in " << c.minimum << ".." << c.maximum;
        // Hidden because the next case draws its rectangle at the same place.
        drawable->SetVisible(false);
    }
}

// With the range 0.2 to 0.6, both limits are drawn while 0.1 and 0.7 are discarded. With the
// threshold disabled, 0.7 is drawn as well.
TEST_F(SurfaceProgramPixelTest, AThresholdChannelDiscardsOutsideItsInclusiveRange)
{
    struct SCase
    {
        double value;
        bool enabled;
        bool drawn;
    } cases[] = {{0.1, true, false}, {0.2, true, true}, {0.4, true, true},
                 {0.6, true, true},  {0.7, true, false}, {0.7, false, true}};
    m_pView = MakeView(100, 100);
    for (const SCase &c : cases) {
        STestMesh mesh = STestMesh::Rectangle(-1, -1, 1, 1);
        // Only the first channel carries the case's value. The 5.0 in the other two lies outside
        // 0.2 to 0.6, so nothing would be drawn if they were held to the same range.
        mesh.SetThreshold(c.value, 5.0, 5.0);
        CTestDrawable *drawable = AddDrawable(m_pView, &mesh);
        drawable->m_bThreshold = c.enabled;
        drawable->m_dThresholdMin = 0.2;
        drawable->m_dThresholdMax = 0.6;
        EXPECT_TRUE(Near(Centre(), c.drawn ? drawable->m_ShadeColor : kBackground)) << c.value << c.enabled;
        drawable->SetVisible(false);
    }
}

TEST_F(SurfaceProgramPixelTest, AZeroNormalIsLitAsIfItFacedTheViewer)
{
    m_pView = MakeView(100, 100);
    QColor lit[2][2]; // [mode 1 or 2][zero normal or facing]
    for (int mode = 1; mode <= 2; ++mode) {
        for (int zero = 0; zero < 2; ++zero) {
            STestMesh mesh = STestMesh::Rectangle(-1, -1, 1, 1);
            // Index 0 gets the zero normal; index 1 keeps the normal the rectangle comes with.
            if (zero == 0)
                mesh.SetNormal(0.0, 0.0, 0.0);
            CTestDrawable *drawable = AddDrawable(m_pView, &mesh);
            drawable->m_nLight = mode;
            lit[mode - 1][zero] = Centre();
            drawable->SetVisible(false);
        }
    }
    // A temporary drawable, made only to read the default shade colour.
    const QColor shade = CTestDrawable(-5, -5).m_ShadeColor;
    EXPECT_TRUE(Near(lit[0][0], shade)); // mode 1: full brightness
    EXPECT_TRUE(Near(lit[1][0], lit[1][1]));
    // Two black results would also match each other, so the lit colour must be clearly away from
    // black.
    EXPECT_FALSE(Near(lit[1][0], QColor(0, 0, 0), 10));
}

namespace
{
// Draws two display lists that both set a_value to 0.25 and then replays
// the second after the current attribute became 0.9.
class CDisplayListDrawable : public CTestDrawable
{
public:
    using CTestDrawable::CTestDrawable;
    void Draw(bool) override
    {
        auto *program =
            dynamic_cast<CSurfaceShaderProgram *>(CShaderManager::Instance()->FindProgram(ShaderId::Surface));
        auto *gl = QOpenGLContext::currentContext()->versionFunctions<QOpenGLFunctions_2_0>();
        // Leaving early draws nothing, so the test then fails on the background colour.
        if (!program || !gl || !program->bind())
            return;
        gl->initializeOpenGLFunctions();
        program->SetModelMatrix(QMatrix4x4());
        program->SetNormalMatrix(program->GetViewNormalMatrix());
        // Light, selection and highlight are off and alpha is full, so the pixel shows the plain
        // colour of the map.
        program->SetFloat(CSurfaceShaderProgram::EnableLight, 0.0f);
        program->SetFloat(CSurfaceShaderProgram::AlphaValue, 1.0f);
        program->SetFloat(CSurfaceShaderProgram::Selected, 0.0f);
        program->SetFloat(CSurfaceShaderProgram::Highlighted, 0.0f);
        program->SetColorMap(QVector3D(1.0f, 0.0f, 1.0f));
        QMatrix3x3 off;
        off.fill(0.0f);
        program->SetThresholdMatrix(off);
        // QRgb lies in little-endian memory as blue, green, red, alpha, which is what GL_BGRA with
        // unsigned bytes reads. GL copies the table during the call, so the temporary may go
        // afterwards.
        gl->glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, 1024, 0, GL_BGRA, GL_UNSIGNED_BYTE, GradientTable().constData());
        ForgetBoundColormapTexture();
        // The lists are compiled on the first draw and reused by later ones; 0 is never the name
        // of a list.
        if (m_nLists == 0) {
            m_nLists = gl->glGenLists(2);
            for (GLuint list = m_nLists; list < m_nLists + 2; ++list) {
                // GL_COMPILE only records, so nothing appears until the list is called.
                gl->glNewList(list, GL_COMPILE);
                program->SetValueAttribute(0.25f);
                gl->glBegin(GL_TRIANGLES);
                gl->glVertex3f(-1.5f, -1.5f, 0.0f);
                gl->glVertex3f(1.5f, -1.5f, 0.0f);
                gl->glVertex3f(0.0f, 1.5f, 0.0f);
                gl->glEnd();
                gl->glEndList();
            }
        }
        // If the list did not carry its own value, the triangle would take this one and show about
        // entry 921, (230, 25, 128), instead of entry 256.
        program->SetValueAttribute(0.9f);
        gl->glCallList(m_nLists + 1);
    }
    GLuint m_nLists = 0;
};
} // namespace

TEST_F(SurfaceProgramPixelTest, AReplayedDisplayListDrawsTheValueItWasCompiledWith)
{
    m_pView = MakeView(100, 100);
    auto drawable = std::make_unique<CDisplayListDrawable>(m_pView->m_nViewId, SimulationOf(m_pView));
    EXPECT_TRUE(Near(Centre(), QColor::fromRgb(GradientTable().at(256)), 3));
    // The lists belong to the view's context, and currentContext() on the next line must not be
    // null.
    m_pView->makeCurrent();
    QOpenGLContext::currentContext()->versionFunctions<QOpenGLFunctions_2_0>()->glDeleteLists(drawable->m_nLists, 2);
}
