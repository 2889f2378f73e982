// What the paint driver draws, in which order and state.
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/DisplayTransforms.h"
#include "support/view/CGLViewFixture.h"
#include "view/opengl/ViewGeometry.h"

#include <cmath>
#include <limits>

namespace
{
// The drawables of a test all write into the one log of the fixture, so order and state can be
// compared as strings; where colour matters, a test reads pixels of the rendered image instead.
class RenderPassTest : public CGLViewFixture
{
protected:
    // m_pView must already hold a view from MakeView, because the drawable is added to it.
    CTestDrawable *Add(const QString &name, int type, const STestMesh *mesh = nullptr)
    {
        CTestDrawable *drawable = AddDrawable(m_pView, mesh);
        drawable->m_Name = name;
        drawable->m_nDisplayType = type;
        drawable->m_pLog = &m_Log;
        return drawable;
    }
    // Keeps the entries containing ":draw", which drops the ":prepare" ones and leaves endings
    // such as ":overlay:nodepth" to be compared.
    QStringList Draws() const { return m_Log.filter(":draw"); }

    COpenGLDrawer *m_pView = nullptr;
    QStringList m_Log;
};
} // namespace

TEST_F(RenderPassTest, DisplayTypesAreDrawnInTheViewsOrderAndTranslucentOnesAfterEveryOpaqueOne)
{
    m_pView = MakeView(64, 64);
    // Type 5 is otherwise drawn first and this one is also added first, so its last place can come
    // from the alpha of 0.99 alone.
    Add("glass", 5)->m_dAlpha = 0.99;
    for (int type : {2, 3, 4, 1, 0, 6, 5})
        Add(QString::number(type), type);
    Render(m_pView);
    EXPECT_EQ(Draws(), (QStringList{"5:draw", "6:draw", "0:draw", "1:draw", "4:draw", "3:draw", "2:draw",
                                    "glass:draw"}));
}

TEST_F(RenderPassTest, ASelectedWireframeIsDrawnOverEverythingWithTheDepthTestOff)
{
    m_pView = MakeView(64, 64);
    Add("wire", 1)->m_bSelected = true;
    Add("shaded", 2)->m_bSelected = true;
    Add("hover", 1)->m_bHighlighted = true;
    Add("plain", 1);
    Render(m_pView);
    // A selected or highlighted wireframe is missing from the normal pass, while the selected
    // shaded one is drawn in both. In the overlay the selected drawables precede the highlighted
    // one, although "hover" has a lower type than "shaded".
    EXPECT_EQ(Draws(), (QStringList{"plain:draw", "shaded:draw", "wire:draw:overlay:nodepth",
                                    "shaded:draw:overlay:nodepth", "hover:draw:overlay:nodepth"}));

    // With outlines the selection is drawn in place and outlined instead.
    m_Log.clear();
    CPreferences::Instance().Set(PreferenceKey::HighlightSelectOutline, true);
    CPreferences::Instance().UpdateCachedValues();
    Render(m_pView);
    // Type 1 comes before type 2 and equal types keep the order of adding. Entries after the
    // fourth are left out of the comparison.
    EXPECT_EQ(Draws().mid(0, 4), (QStringList{"wire:draw", "hover:draw", "plain:draw", "shaded:draw"}));
}

TEST_F(RenderPassTest, ACameraOnlyRedrawPreparesNothing)
{
    m_pView = MakeView(64, 64);
    CTestDrawable *dirty = Add("a", 2);
    dirty->m_bDirty = true;
    Render(m_pView, 1);
    EXPECT_FALSE(m_Log.contains("a:prepare"));
    EXPECT_TRUE(m_Log.contains("a:draw"));
    // The kind passed to Render does not stick: it is back at 0 after the redraw, so the drawable
    // left dirty is prepared by the next full one.
    EXPECT_EQ(m_pView->m_nRedrawKind, 0);
    Render(m_pView, 0);
    EXPECT_TRUE(m_Log.contains("a:prepare"));
}

TEST_F(RenderPassTest, WithOutlinesOnASelectedMeshGetsAThreePixelOutline)
{
    CPreferences::Instance().Set(PreferenceKey::HighlightSelectOutline, true);
    CPreferences::Instance().UpdateCachedValues();
    m_pView = MakeView(100, 100);
    // x and y from -2 to 2: the mesh covers the pixels 30 to 69.
    const STestMesh mesh = STestMesh::Rectangle(-0.8, -0.8, 0.8, 0.8);
    CTestDrawable *drawable = Add("selected", 2, &mesh);
    drawable->m_bSelected = true;
    const QImage image = Render(m_pView);
    const QColor select = CPreferences::Instance().Cached.SelectColor;
    EXPECT_EQ(Pixel(image, 50, 50), drawable->m_ShadeColor);
    // At 25 pixels a unit the mesh ends 20 pixels from the middle, so its outline takes 27 to 29
    // and 70 to 72; 26 and 73 must be background again.
    for (int x : {27, 28, 29, 70, 71, 72})
        EXPECT_EQ(Pixel(image, x, 50), select) << x;
    for (int x : {25, 26, 73, 74})
        EXPECT_EQ(Pixel(image, x, 50), kBackground) << x;
    EXPECT_EQ(Pixel(image, 50, 27), select);
    EXPECT_EQ(Pixel(image, 50, 26), kBackground);
}

TEST_F(RenderPassTest, AMirrorCopyIsDrawnWhenOnlyTheOriginalLiesOutsideTheWindow)
{
    m_pView = MakeView(100, 100);
    const STestMesh mesh = STestMesh::Rectangle(2.5, -0.5, 3.5, 0.5);
    CTestDrawable *drawable = Add("outside", 2, &mesh);
    EXPECT_TRUE(Draws().isEmpty());
    QImage image = Render(m_pView);
    EXPECT_TRUE(Draws().isEmpty());
    EXPECT_EQ(Pixel(image, 50, 50), kBackground);

    // The reflection across x = 1.5 brings it to -0.5 ... 0.5.
    CSimulationManager::Instance()->SetTransforms(m_pView->m_nViewId, SimulationOf(m_pView),
                                                  {QMatrix4x4(), MirrorTransform(0, 1.5)});
    // Reflected, 2.5 becomes 3 - 2.5 = 0.5 and 3.5 becomes -0.5, which covers the middle pixel.
    image = Render(m_pView);
    EXPECT_EQ(Draws(), QStringList{"outside:draw"});
    EXPECT_EQ(Pixel(image, 50, 50), drawable->m_ShadeColor);
}

TEST(ScaleBarTest, TheUnitIsAPowerOfTenBelowTheHalfWidthAndAnUnboundedWindowHasNoBar)
{
    struct SCase
    {
        double half;
        bool bar;
        double unit;
        int count;
    } cases[] = {{499.5, true, 100.0, 5},
                 {0.25, true, 0.1, 3},
                 {10.0, true, 1.0, 10},
                 {100.0, true, 10.0, 10},
                 {1.0, true, 1.0, 2},
                 {0.0, false, 0.0, 0},
                 {-3.0, false, 0.0, 0},
                 {std::numeric_limits<double>::infinity(), false, 0.0, 0},
                 {std::numeric_limits<double>::quiet_NaN(), false, 0.0, 0}};
    // A half width of 10 steps down to the unit 1 with a count of 10, whereas 1.0 is expected to
    // keep the unit 1 with a count of 2. A partial unit counts: 0.25 holds 2.5 units of 0.1 and
    // gives 3.
    for (const SCase &c : cases) {
        double unit = 0.0;
        int count = 0;
        ASSERT_EQ(ComputeScaleBarUnit(c.half, unit, count), c.bar) << c.half;
        // Without a bar the two outputs are not checked.
        if (!c.bar)
            continue;
        EXPECT_NEAR(unit, c.unit, 1e-12 * c.unit) << c.half;
        EXPECT_EQ(count, c.count) << c.half;
    }
}
