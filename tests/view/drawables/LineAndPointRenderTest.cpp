// Line, curve, multi-line and point drawables drawn by a real view.
#include "support/view/CGLViewFixture.h"
#include "view/drawables/CCurveDrawable.h"
#include "view/drawables/CLineDrawable.h"
#include "view/drawables/points/CPointCloudDrawable.h"
#include "view/drawables/points/CPointDrawable.h"
#include "view/drawables/streamlines/CMultiLineDrawable.h"
#include "view/drawables/streamlines/SphereGlyphs.h"

#include <memory>
#include <vector>

namespace
{
const QColor kLineColor(0, 0, 255);
const QColor kOtherColor(255, 255, 0);

// Owns the drawables that a test makes, so that their lifetime can be tied to the OpenGL context.
// A test works with plain pointers, which stay valid until TearDown empties m_Owned.
class LineAndPointRenderTest : public CGLViewFixture
{
protected:
    void TearDown() override
    {
        // OpenGL calls act on the current context, and the drawables hold display lists. The first
        // view's context is therefore made current before they go, and they go before the base
        // class takes the views down. A test without a view skips this step.
        if (!m_Views.empty())
            m_Views.front()->makeCurrent();
        m_Owned.clear();
        CGLViewFixture::TearDown();
    }
    template <typename T, typename... Args> T *Make(Args &&...args)
    {
        auto drawable = std::make_unique<T>(std::forward<Args>(args)...);
        // The pointer is taken before the move, because the unique_ptr is null afterwards. Setting
        // the wireframe colour here gives each made drawable kLineColor, which the pixel checks
        // compare with; a test can still change it, as the cloud in the marker test does.
        T *made = drawable.get();
        made->SetWireframeColor(kLineColor);
        m_Owned.push_back(std::move(drawable));
        return made;
    }
    // Pixels of the colour in column x (or row y when horizontal).
    static int CountInColumn(const QImage &image, int x, const QColor &color)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            count += image.pixelColor(x, y) == color;
        return count;
    }
    // Counts by difference from the background, so shaded and blended pixels are included. That
    // gives the full width of a lit sphere, where comparing with one colour would miss most
    // shades.
    static int CountNotBackgroundInRow(const QImage &image, int y)
    {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) != kBackground;
        return count;
    }

    // The tests keep bare pointers into these objects, so nothing may be removed before TearDown.
    std::vector<std::unique_ptr<CDrawable>> m_Owned;
};

// A line of total length 3 along x. In a view of 100 pixels over 4 units it runs from about column
// 12 to column 87, at row 50 - 25 × y.
StreamlinePolyline Horizontal(double y)
{
    return {SStreamlinePoint{DVector3D::Set(-1.5, y, 0), 1, 0}, SStreamlinePoint{DVector3D::Set(0, y, 0), 1, 0},
            SStreamlinePoint{DVector3D::Set(1.5, y, 0), 1, 0}};
}
} // namespace

// The window spans -2 to 2 over 100 pixels: (0, 0) to (0, 1) covers column
// 50 from row 50 up to row 25.
TEST_F(LineAndPointRenderTest, ANewLineRunsFromTheOriginToOneAlongY)
{
    COpenGLDrawer *view = MakeView(100, 100);
    CLineDrawable *line = Make<CLineDrawable>(SimulationOf(view), view->m_nViewId, -1);
    // The line has points 0 and 1. Index 2 must change nothing, which the pixels and the bounding
    // box maximum of (0, 1, 0) confirm below.
    line->SetPoint(2, DVector3D::Set(5, 5, 5));
    const QImage image = Render(view);
    // x = 0 falls exactly between columns 49 and 50, and either may be filled. Row 37 is y = 0.52,
    // well inside the line, so it tells which column to use from here on.
    const int column = image.pixelColor(50, 37) == kLineColor ? 50 : 49;
    EXPECT_EQ(image.pixelColor(column, 37), kLineColor);
    EXPECT_EQ(image.pixelColor(column, 30), kLineColor);
    // Row 70 is y = -0.8 and row 20 is y = 1.2, one beyond each end of the line.
    EXPECT_EQ(image.pixelColor(column, 70), kBackground);
    EXPECT_EQ(image.pixelColor(column, 20), kBackground);
    EXPECT_EQ(image.pixelColor(60, 37), kBackground);
    EXPECT_EQ(*line->GetBoundingBoxMax(), DVector3D::Set(0, 1, 0));

    // Moved, it draws where it was moved to.
    line->SetPoint(0, DVector3D::Set(-1, -1, 0));
    line->SetPoint(1, DVector3D::Set(1, -1, 0));
    const QImage moved = Render(view);
    // The column still holds the old place of the line, so a display list that was not rebuilt
    // would show here. The moved line lies at y = -1 and crosses columns 40 and 60, which gives at
    // least one pixel in each.
    EXPECT_EQ(moved.pixelColor(column, 37), kBackground);
    EXPECT_GT(CountInColumn(moved, 40, kLineColor) + CountInColumn(moved, 60, kLineColor), 1);
}

TEST_F(LineAndPointRenderTest, ACurveClosesItsPolygonAndOnePointDrawsNothing)
{
    COpenGLDrawer *view = MakeView(100, 100);
    CCurveDrawable *curve = Make<CCurveDrawable>(
        QVector<DVector3D>{DVector3D::Set(-1, -1, 0), DVector3D::Set(1, -1, 0), DVector3D::Set(1, 1, 0)},
        SimulationOf(view), view->m_nViewId, -1);
    QImage image = Render(view);
    // The closing side runs along the diagonal from (1, 1) back to (-1, -1).
    EXPECT_GT(CountInColumn(image, 50, kLineColor), 1);
    // This pixel is x = -0.4, y = 0.4, on the outer side of the diagonal. Column 50 above meets
    // two sides, the bottom one at row 75 and the closing one near row 50.
    EXPECT_EQ(image.pixelColor(40, 40), kBackground);
    // A single point has no segment to draw, and closing it would only lead back to itself.
    curve->SetPoints({DVector3D::Set(0, 0, 0)});
    image = Render(view);
    EXPECT_EQ(CountInColumn(image, 50, kLineColor), 0);
}

// The marker is drawn without the depth test; a cloud point at the same
// places is hidden behind the surface on one side of it. Markers are shaded
// drawables, drawn after the surface made before them.
TEST_F(LineAndPointRenderTest, AMarkerPointStaysVisibleBehindAShadedSurface)
{
    COpenGLDrawer *view = MakeView(100, 100);
    const STestMesh mesh = STestMesh::Rectangle(-1.8, -1.8, 1.8, 1.8, 0.0);
    // The surface lies at z = 0 and reaches 1.8 in both directions, so it covers the pixels of
    // both markers and both cloud points.
    AddDrawable(view, &mesh)->m_nDisplayType = 2;
    const qint64 simulation = SimulationOf(view);
    CPointDrawable *front = Make<CPointDrawable>(simulation, view->m_nViewId, -1);
    CPointDrawable *back = Make<CPointDrawable>(simulation, view->m_nViewId, -1);
    // One marker lies on each side of the surface, at pixels (25, 25) and (75, 25). Both must
    // show, whichever side faces the viewer.
    front->SetPoint(DVector3D::Set(-1, 1, 1));
    back->SetPoint(DVector3D::Set(1, 1, -1));
    CPointCloudDrawable *cloud = Make<CPointCloudDrawable>(
        QVector<DVector3D>{DVector3D::Set(-1, -1, 1), DVector3D::Set(1, -1, -1)}, simulation, view->m_nViewId, -1);
    cloud->SetWireframeColor(kOtherColor);
    EXPECT_EQ(front->GetDisplayType(), 2);
    const QImage image = Render(view);
    EXPECT_EQ(image.pixelColor(25, 25), kLineColor);
    EXPECT_EQ(image.pixelColor(75, 25), kLineColor);
    // The cloud points at z = 1 and z = -1 land on pixels (25, 75) and (75, 75). Expecting exactly
    // one of them proves the depth test without fixing which sign of z is nearer. Their own colour
    // keeps them apart from the markers.
    const int cloudSeen = int(image.pixelColor(25, 75) == kOtherColor) + int(image.pixelColor(75, 75) == kOtherColor);
    EXPECT_EQ(cloudSeen, 1);
}

TEST_F(LineAndPointRenderTest, SpheresAreLitAndKeepTheirSizeOnTheScreenWhenTheViewZooms)
{
    COpenGLDrawer *view = MakeView(100, 100);
    CPointCloudDrawable *cloud =
        Make<CPointCloudDrawable>(QVector<DVector3D>{DVector3D()}, SimulationOf(view), view->m_nViewId, -1);
    cloud->m_bSpheres = true;
    cloud->m_dSphereScale = 20.0;
    const QImage image = Render(view);
    const int width = CountNotBackgroundInRow(image, 50);
    EXPECT_GE(width, 25);
    EXPECT_LE(width, 35);
    // Lit: the centre and the rim differ in shade.
    EXPECT_NE(image.pixelColor(50, 50), image.pixelColor(50 + width / 2 - 1, 50));
    // One point gives one call of the sphere's display list.
    EXPECT_EQ(LastSphereDraw().listCalls, 1);

    view->Zoom(5, 0.0, 0.0);
    const QImage zoomed = Render(view);
    // The width is compared with the one measured before zooming, as the exact size in pixels may
    // vary. One pixel of slack covers rounding at the rim.
    EXPECT_NEAR(CountNotBackgroundInRow(zoomed, 50), width, 1);
}

TEST_F(LineAndPointRenderTest, UpTo4096SpheresCallTheListAndMoreGoInBatches)
{
    COpenGLDrawer *view = MakeView(64, 64);
    QVector<DVector3D> points;
    // Spreads the points over 64 columns and 65 rows. The last one, i = 4096, starts row 64 at x =
    // -1.5 and y about 1.45, still inside the window.
    for (int i = 0; i < 4097; ++i)
        points << DVector3D::Set(-1.5 + 3.0 * (i % 64) / 64.0, -1.5 + 3.0 * (i / 64) / 65.0, 0);
    // Exactly 4096 points, the largest number still drawn by one list call per sphere.
    CPointCloudDrawable *cloud = Make<CPointCloudDrawable>(points.mid(0, 4096), SimulationOf(view),
                                                           view->m_nViewId, -1);
    cloud->m_bSpheres = true;
    Render(view);
    EXPECT_EQ(LastSphereDraw().listCalls, 4096);
    EXPECT_TRUE(LastSphereDraw().batches.isEmpty());
    cloud->SetPoints(points);
    const QImage image = Render(view);
    EXPECT_EQ(LastSphereDraw().listCalls, 0);
    // One point more switches the whole cloud to batches: a full one of 4096 and one with the
    // remaining sphere. The list calls drop to 0, so the two ways are not mixed within a draw.
    EXPECT_EQ(LastSphereDraw().batches, (QVector<int>{4096, 1}));
    EXPECT_NE(image.pixelColor(32, 32), kBackground);
}

TEST_F(LineAndPointRenderTest, LitTubesRenderAroundTheLines)
{
    COpenGLDrawer *view = MakeView(100, 100);
    CMultiLineDrawable *lines = Make<CMultiLineDrawable>(SimulationOf(view), view->m_nViewId, -1);
    lines->SetLines({Horizontal(0.0)});
    lines->m_bTubeMode = true;
    // Radius thickness × diagonal ÷ divisor: 4000 × 3 ÷ 40000 = 0.3, 7.5 pixels.
    lines->SetLineThickness(4000.0);
    const QImage image = Render(view);
    // This counts background pixels, so 100 minus it is the tube's thickness on the screen. A
    // radius of 7.5 pixels makes 15 across, and the limits leave two pixels either way.
    const int across = CountInColumn(image, 50, kBackground);
    EXPECT_GE(100 - across, 13);
    EXPECT_LE(100 - across, 17);
    // Row 44 is six pixels from the axis and still inside the radius of 7.5, so the difference
    // comes from the lighting and not from the background.
    EXPECT_NE(image.pixelColor(50, 50), image.pixelColor(50, 44));

    // Line thickness 1 draws the plain line instead.
    lines->m_bTubeMode = false;
    lines->SetLineThickness(1.0);
    const QImage plain = Render(view);
    EXPECT_LE(100 - CountInColumn(plain, 50, kBackground), 3);
}

TEST_F(LineAndPointRenderTest, OnlySelectedLinesInRangeAreWidenedInTheSelectionColour)
{
    const QColor select = CPreferences::Instance().Cached.SelectColor;
    struct SCase
    {
        double thickness;
        // The selected line comes out four pixels wider than its thickness: 1 gives 5 and 2 gives
        // 6.
        int width;
    } cases[] = {{1.0, 5}, {2.0, 6}};
    for (const SCase &c : cases) {
        COpenGLDrawer *view = MakeView(100, 100, 3100 + qint64(c.thickness));
        CMultiLineDrawable *lines = Make<CMultiLineDrawable>(SimulationOf(view), view->m_nViewId, -1);
        lines->SetLines({Horizontal(1.0), Horizontal(0.0), Horizontal(-1.0)});
        lines->SetLineThickness(c.thickness);
        // Index 0 is the top line. Index 5 is past the three lines and must be passed over without
        // an effect on the others.
        lines->m_SelectedLines = {0, 5};
        const QImage image = Render(view);
        // Smoothed edges blend into the background: count every drawn pixel.
        int drawn[3] = {0, 0, 0};
        int inSelectColour[3] = {0, 0, 0};
        for (int y = 0; y < 100; ++y) {
            // The lines lie at rows 25, 50 and 75. The borders at 37 and 62 are halfway between
            // them, so each drawn pixel is counted for its nearest line.
            const int line = y < 37 ? 0 : y < 62 ? 1 : 2;
            drawn[line] += image.pixelColor(50, y) != kBackground;
            inSelectColour[line] += image.pixelColor(50, y) == select;
        }
        EXPECT_GE(drawn[0], c.width - 1) << c.thickness;
        EXPECT_LE(drawn[0], c.width + 2) << c.thickness;
        EXPECT_GT(inSelectColour[0], 0);
        EXPECT_LE(drawn[1], int(c.thickness) + 1);
        EXPECT_EQ(inSelectColour[1], 0);
        EXPECT_EQ(inSelectColour[2], 0);
    }
}

TEST_F(LineAndPointRenderTest, AnimationsDrawInsteadOfOrBesideTheLines)
{
    COpenGLDrawer *view = MakeView(100, 100);
    CMultiLineDrawable *lines = Make<CMultiLineDrawable>(SimulationOf(view), view->m_nViewId, -1);
    lines->SetLines({Horizontal(0.0)});
    lines->m_dSphereScale = 10.0;
    const QImage plain = Render(view);
    const int lineWidth = 100 - CountInColumn(plain, 50, kBackground);
    ASSERT_GT(lineWidth, 0);
    struct SCase
    {
        int type;
        bool linesShown; // the plain line at x = 1
    } cases[] = {{1, false}, {2, true}, {3, false}, {4, false}};
    for (const SCase &c : cases) {
        lines->m_nAnimationType = c.type;
        // One division with a gap of 90 percent leaves a tenth of the length 3, so the streak runs
        // from x = -1.5 to -1.2. Tick 0 holds the animation at its start, which makes the picture
        // repeatable.
        lines->m_nDivisions = 1;
        lines->m_nGapPercent = 90;
        lines->m_nTick = 0;
        const QImage image = Render(view);
        // One streak over arc lengths 0 to 0.3, particles at 0.15: x = 1 lies
        // outside each of them.
        EXPECT_EQ(image.pixelColor(75, 50) == kLineColor, c.linesShown) << c.type;
        // Something must be drawn for each type; otherwise a blank image would pass the check
        // above for types 1, 3 and 4.
        EXPECT_GT(CountNotBackgroundInRow(image, 50), 0) << c.type;
    }
}

TEST_F(LineAndPointRenderTest, OnlyANewLineThicknessRecompilesTheLines)
{
    COpenGLDrawer *view = MakeView(64, 64);
    CMultiLineDrawable *lines = Make<CMultiLineDrawable>(SimulationOf(view), view->m_nViewId, -1);
    lines->SetLines({Horizontal(0.0)});
    Render(view);
    // The counter is read after the first render, so the first compilation is not counted in the
    // comparisons below.
    const qint64 compiled = lines->GetChangeCounter();
    EXPECT_NE(lines->GetDisplayListId(CDrawable::WireframeList), -1);
    // Setting the value it already has must not cause a rebuild, while the real change further
    // down must cause exactly one.
    lines->SetLineThickness(lines->GetLineThickness());
    Render(view);
    EXPECT_EQ(lines->GetChangeCounter(), compiled);
    lines->SetLineThickness(lines->GetLineThickness() + 1.0);
    Render(view);
    EXPECT_EQ(lines->GetChangeCounter(), compiled + 1);
}
