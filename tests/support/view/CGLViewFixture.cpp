/*
 * Sets up real OpenGL views for a test and takes them down again. SetUp saves the shared
 * preferences before changing them, MakeView and AddDrawable fill the fixture's lists, and Render
 * reads a frame back whose pixels PixelOf finds from world coordinates. TearDown releases
 * everything in reverse dependency order and puts the preferences back.
 */
#include "CGLViewFixture.h"

#include "core/preferences/CPreferences.h"
#include "support/WaitUntil.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "view/shaders/CShaderManager.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

const QColor CGLViewFixture::kBackground(10, 20, 30);

bool OpenGLAvailable()
{
    // The static makes the probe run once per process; later calls reuse its result.
    static const bool available = [] {
        QOffscreenSurface surface;
        surface.create();
        QOpenGLContext context;
        // Major and minor are joined into one number: 2.1 gives 21 and passes, 2.0 gives 20 and
        // fails.
        return context.create() && context.makeCurrent(&surface) &&
               context.format().majorVersion() * 10 + context.format().minorVersion() >= 21;
    }();
    return available;
}

void CGLViewFixture::SetUp()
{
    if (!OpenGLAvailable())
        GTEST_SKIP() << "no OpenGL 2.1 context on this display";
    CPreferences &preferences = CPreferences::Instance();
    // The copy must be taken before UsePlainBackground changes the shared instance, or TearDown
    // would restore the test's own values.
    m_SavedPreferences = std::make_unique<CPreferences>();
    m_SavedPreferences->CopyFrom(preferences);
    UsePlainBackground();
    CShaderManager::Instance()->CreatePrograms();
}

void CGLViewFixture::UsePlainBackground()
{
    CPreferences &preferences = CPreferences::Instance();
    for (int i = 0; i < 4; ++i)
        preferences.SetBackgroundColor(i, kBackground);
    preferences.Set(PreferenceKey::ShowAxes, false);
    preferences.SetRotationAxisVisibility(0);
    preferences.UpdateCachedValues();
}

void CGLViewFixture::TearDown()
{
    // Drawables and views may free OpenGL objects when destroyed, which needs a current context.
    // The drawables go first, while the views still exist.
    if (!m_Views.empty())
        m_Views.front()->makeCurrent();
    m_Drawables.clear();
    m_Views.clear();
    ResetSimulationManager();
    // Null when SetUp skipped the test before saving, as TearDown runs then as well.
    if (m_SavedPreferences) {
        CPreferences::Instance().CopyFrom(*m_SavedPreferences);
        CPreferences::Instance().UpdateCachedValues();
    }
}

COpenGLDrawer *CGLViewFixture::MakeView(int width, int height, qint64 viewId)
{
    auto view = std::make_unique<COpenGLDrawer>();
    view->m_nViewId = viewId;
    // Pushed in step with m_Views, since SimulationOf pairs the two lists by index.
    m_Simulations.push_back(OpenTestSimulation(viewId));
    view->resize(width, height);
    view->show();
    COpenGLDrawer *shown = view.get();
    m_Views.push_back(std::move(view));
    // Showing a window takes effect through the event loop, so this waits until the context exists
    // and the resize has arrived.
    EXPECT_TRUE(WaitUntil([shown, width] { return shown->isValid() && shown->GetViewportWidth() == width; }));
    return shown;
}

qint64 CGLViewFixture::SimulationOf(const COpenGLDrawer *view) const
{
    for (size_t i = 0; i < m_Views.size(); ++i) {
        if (m_Views[i].get() == view)
            return m_Simulations[i];
    }
    return -1;
}

CTestDrawable *CGLViewFixture::AddDrawable(COpenGLDrawer *view, const STestMesh *mesh)
{
    auto drawable = std::make_unique<CTestDrawable>(view->m_nViewId, SimulationOf(view));
    if (mesh)
        drawable->SetMesh(*mesh);
    m_Drawables.push_back(std::move(drawable));
    return m_Drawables.back().get();
}

QPoint CGLViewFixture::PixelOf(const COpenGLDrawer *view, const QImage &image, double x, double y)
{
    // With left -2, right 2 and an image 400 wide, x = 1 gives u = 0.75 and column 300. The
    // vertical share is measured from the top, because image rows count downwards while y grows
    // upwards.
    const double u = (x - view->m_dLeft) / (view->m_dRight - view->m_dLeft);
    const double v = (view->m_dTop - y) / (view->m_dTop - view->m_dBottom);
    return QPoint(int(u * image.width()), int(v * image.height()));
}

QImage CGLViewFixture::Render(COpenGLDrawer *view, int redrawKind)
{
    view->m_nRedrawKind = redrawKind;
    return view->grabFramebuffer();
}
