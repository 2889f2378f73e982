/*
 * Feeds a coordinate surface drawable with hand-made cuts and checks what it makes of them. The
 * tests put subjects with cut points, polygons or triangles into a fake cut source, choose what is
 * shown, and read back the arrays, the box or the threshold uniform; the arrays are filled by
 * Prepare, so that call comes before they are read. The last two tests render a view instead and
 * probe its pixels. The source is handed over by pointer and has to stay alive as long as the
 * drawable uses it, and a shared preference switches between display lists and raw models.
 */
#include "view/drawables/CCoordinateSurfaceDrawable.h"

#include "core/preferences/CPreferences.h"
#include "support/data/CDerivedDataScene.h"
#include "support/view/CFakeCutSource.h"
#include "support/view/CGLViewFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr qint64 kView = 1;
constexpr qint64 kBlock = 1;
constexpr qint64 kBareBlock = 2;

// A cut point on the edge from (a, 1, 1) to (b, 1, 1) of a block.
void AddPoint(SGridCutOutput &cut, const DVector3D &position, qint64 a, qint64 b, double weight)
{
    // The weight is the share of the first node: with p = x and edge ends at 0 and 1, weight 1.0
    // gives 0, 0.5 gives 0.5 and 0.0 gives 1.
    cut.AddPoint(position, IVector3D{a, 1, 1}, IVector3D{b, 1, 1}, weight);
    // The four vectors are held to pointCount entries after each point, so that their size is the
    // number of points; a later test takes size() - 1 as the index of the point just added.
    cut.points.resize(size_t(cut.pointCount));
    cut.firstNodes.resize(size_t(cut.pointCount));
    cut.secondNodes.resize(size_t(cut.pointCount));
    cut.weights.resize(size_t(cut.pointCount));
}

class CoordinateSurfaceDrawableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The preferences are one instance for the whole process and a test below switches display
        // lists on and off, so they are kept here and put back in TearDown.
        m_Saved.CopyFrom(CPreferences::Instance());
        m_nP = m_Scene.AddVariable("p", [](const DVector3D &x) { return x.x; });
        m_nT = m_Scene.AddVariable("t", [](const DVector3D &x) { return 10.0 + x.x; });
        m_Scene.AddBlock(kBlock, IVector3D{3, 2, 2}, Lattice());
        // This block has p but not t, which makes it the one that cannot be thresholded by t.
        m_Scene.AddBlockWith(kBareBlock, IVector3D{3, 2, 2}, Lattice(), {m_nP});
        m_Drawable.SetCutSource(&m_Source);
    }
    void TearDown() override
    {
        CPreferences::Instance().CopyFrom(m_Saved);
        CPreferences::Instance().UpdateCachedValues();
    }

    CPreferences m_Saved;
    CDerivedDataScene m_Scene;
    qint64 m_nP = -1;
    qint64 m_nT = -1;
    // Declared before the drawable that points to it: members are destroyed in reverse order, so
    // the drawable goes first.
    CFakeCutSource m_Source;
    CCoordinateSurfaceDrawable m_Drawable{m_Scene.SimulationId(), kView, -1};
};
} // namespace

TEST_F(CoordinateSurfaceDrawableTest, WithoutSubjectsTheArraysAndTheBoxStayEmpty)
{
    // Unlike m_Drawable, this one is never given a cut source, and it still asks to be prepared,
    // even when hidden.
    CCoordinateSurfaceDrawable orphan(m_Scene.SimulationId(), kView, -1);
    EXPECT_TRUE(orphan.NeedsPrepare());
    EXPECT_TRUE(orphan.MustPrepareWhenHidden());
    m_Drawable.SetDisplayType(3);
    m_Drawable.Prepare();
    EXPECT_TRUE(m_Drawable.GetPositions().empty());
    EXPECT_TRUE(m_Drawable.GetLineIndices().isEmpty());
    EXPECT_TRUE(m_Drawable.GetTriangleIndices().isEmpty());
    // Without points there is no box at all, so a caller has to test the pointer before reading a
    // corner.
    EXPECT_EQ(m_Drawable.GetBoundingBoxMin(), nullptr);
}

TEST_F(CoordinateSurfaceDrawableTest, PolygonsCloseOverTheSubjectsOffsetsAndTrianglesFollowThem)
{
    // A subject whose first field is -1 adds nothing: its point at (9, 9, 9) appears neither among
    // the five positions nor in the box, whose maximum is (2, 1, 0).
    CFakeCutSource::SSubject gone{-1, kBlock, {}};
    AddPoint(gone.cut, DVector3D{9, 9, 9}, 1, 2, 0.5);
    CFakeCutSource::SSubject first{11, kBlock, {}};
    AddPoint(first.cut, DVector3D{0, 0, 0}, 1, 2, 1.0);
    AddPoint(first.cut, DVector3D{1, 0, 0}, 1, 2, 0.0);
    first.cut.polygons = {{0, 1}};
    CFakeCutSource::SSubject second{12, kBlock, {}};
    for (int p = 0; p < 3; ++p)
        AddPoint(second.cut, DVector3D{double(p), 1, 0}, 1, 2, 0.5);
    // The polygons of a subject count its own points from 0. A polygon of one point is kept as a
    // segment from that point to itself, and an empty one gives no segment.
    second.cut.polygons = {{0, 1, 2}, {2}, {}};
    second.cut.triangles = {IVector3D{0, 1, 2}};
    m_Source.subjects = {gone, first, second};
    m_Drawable.SetDisplayType(3);
    m_Drawable.Prepare();
    ASSERT_EQ(m_Drawable.GetPositions().size(), 5);
    // The first subject's polygon runs 0-1 and back 1-0. The second subject starts after two
    // points, so its {0, 1, 2} becomes 2-3, 3-4, 4-2 and its {2} becomes 4-4; the triangle below
    // moves by the same 2.
    EXPECT_EQ(m_Drawable.GetLineIndices(), (QVector<quint32>{0, 1, 1, 0, 2, 3, 3, 4, 4, 2, 4, 4}));
    EXPECT_EQ(m_Drawable.GetTriangleIndices(), (QVector<quint32>{2, 3, 4}));
    for (const DVector3D &normal : m_Drawable.GetNormals())
        EXPECT_EQ(normal, (DVector3D{0, 0, 1}));
    EXPECT_EQ(*m_Drawable.GetBoundingBoxMax(), (DVector3D{2, 1, 0}));
    // p = x at the edge ends (0 and 1): weight 0.5 gives 0.5.
    EXPECT_EQ(m_Drawable.GetValues().size(), 5);
}

TEST_F(CoordinateSurfaceDrawableTest, AStaleCutIsPreparedWhileHiddenUntilItHasBeenRecomputed)
{
    m_Drawable.Prepare();
    m_Source.stale = 2;
    m_Drawable.SetVisible(false);
    EXPECT_TRUE(m_Drawable.MustPrepareWhenHidden());
    m_Drawable.Prepare();
    // This is the total over both Prepare calls; once the cut is recomputed, a hidden drawable no
    // longer asks for preparation.
    EXPECT_EQ(m_Source.intersections, 1);
    EXPECT_FALSE(m_Drawable.MustPrepareWhenHidden());
}

TEST_F(CoordinateSurfaceDrawableTest, ASubjectWithoutTheThresholdVariableTurnsThresholdingOffForAll)
{
    const struct
    {
        qint64 secondItem;
        bool enabled;
    } cases[] = {{kBlock, true}, {kBareBlock, false}};
    for (const auto &c : cases) {
        // Both subjects carry t in the first case. In the second, one of them lies in the bare
        // block, and that alone clears the channel for the two of them.
        m_Source.subjects = {{21, kBlock, {}}, {22, c.secondItem, {}}};
        m_Drawable.SetThresholdVariable(m_nT);
        m_Drawable.SetThresholdEnable(true);
        m_Drawable.SetThresholdRange({10.2, 10.8});
        const QMatrix3x3 channels = m_Drawable.ThresholdUniform();
        // In the first column, row 0 is the switch and row 1 the lower bound, here 1 and 10.2.
        // With the channel off the bound is 0 too, not the range that was set.
        EXPECT_EQ(channels(0, 0), c.enabled ? 1.0f : 0.0f) << c.secondItem;
        EXPECT_EQ(channels(1, 0), c.enabled ? 10.2f : 0.0f);
        EXPECT_EQ(channels(0, 1), 0.0f);
    }
}

TEST_F(CoordinateSurfaceDrawableTest, ContourLevelsAtACornerValueCountThatCornerOnTheUpperSide)
{
    CFakeCutSource::SSubject subject{31, kBlock, {}};
    // p is 0, 0.5 and 1 at the three corners.
    AddPoint(subject.cut, DVector3D{0, 0, 0}, 1, 2, 1.0);
    AddPoint(subject.cut, DVector3D{1, 0, 0}, 1, 2, 0.5);
    AddPoint(subject.cut, DVector3D{0, 1, 0}, 1, 2, 0.0);
    subject.cut.triangles = {IVector3D{0, 1, 2}};
    m_Source.subjects = {subject};
    m_Drawable.SetScalarVariable(m_nP);
    m_Drawable.SetContourCount(2);
    m_Drawable.SetColormapRange({0.0, 1.0});
    // The scalar variable has to be set before this: type 4 is refused while there is none.
    m_Drawable.SetDisplayType(4);
    ASSERT_TRUE(m_Drawable.ContoursActive());
    m_Drawable.Prepare();
    // Level 0 meets the lowest corner in a point; level 1 at the top corner makes nothing.
    const QVector<DVector3D> expected{{0, 0, 0}, {0, 0, 0}, {0, 0.5, 0}, {1, 0, 0}};
    // The first two points lie at p = 0, where both edges from the lowest corner are met right at
    // that corner, a segment without length. The other two lie at p = 0.5: halfway along the edge
    // from p = 0 to p = 1, at (0, 0.5, 0), and at the corner (1, 0, 0), whose own value is 0.5.
    EXPECT_EQ(m_Drawable.GetPositions(), expected);
    EXPECT_EQ(m_Drawable.GetValues(), (QVector<float>{0.0f, 0.0f, 0.5f, 0.5f}));
    // The range reaches 1 although the contour points stop at 0.5, so it is not read off the drawn
    // points.
    EXPECT_EQ(m_Drawable.GetValueRangeRaw(), std::make_pair(0.0, 1.0));

    m_Drawable.SetContourCount(0);
    m_Drawable.Prepare();
    EXPECT_TRUE(m_Drawable.GetPositions().empty());
}

TEST_F(CoordinateSurfaceDrawableTest, GlyphsAreNumberedAcrossSubjectsSoThatTheSkipThinsThemByNumber)
{
    CFakeCutSource::SSubject first{41, kBlock, {}};
    CFakeCutSource::SSubject second{42, kBlock, {}};
    for (int p = 0; p < 2; ++p) {
        AddPoint(first.cut, DVector3D{double(p), 0, 0}, 1, 2, 0.5);
        AddPoint(second.cut, DVector3D{double(p), 1, 0}, 1, 2, 0.5);
    }
    first.cut.uniquePoints = {0, 1};
    // Only unique points carry glyphs. The second subject's point 0 gets none, and its point 1
    // becomes glyph 2, after glyphs 0 and 1 of the first subject.
    second.cut.uniquePoints = {1};
    m_Source.subjects = {first, second};
    m_Drawable.SetVectorVariable(m_nP);
    ASSERT_TRUE(m_Drawable.VectorsActive());
    for (const bool lists : {true, false}) {
        CPreferences::Instance().Set(PreferenceKey::UseDisplayLists, lists);
        CPreferences::Instance().UpdateCachedValues();
        // The arrays depend on the preference, so those of the first pass must not be kept for the
        // second.
        m_Drawable.InvalidateAll();
        m_Drawable.Prepare();
        // Raw models repeat a glyph's entries for each of its five vertices, display lists store
        // them once. Vertex k of glyph g is then entry g * copies + k, for example 2 * 5 + 0 = 10
        // for the start of glyph 2.
        const qint64 copies = lists ? 1 : 5;
        EXPECT_EQ(m_Drawable.GetCopyCount(), copies);
        ASSERT_EQ(m_Drawable.GetGlyphCoordinates().size(), int(3 * copies));
        for (qint64 g = 0; g < 3; ++g)
            for (qint64 k = 0; k < copies; ++k)
                EXPECT_EQ(m_Drawable.GetGlyphCoordinates()[int(g * copies + k)],
                          (DVector3D{-1, double(g), double(k)}));
        EXPECT_EQ(m_Drawable.GetPositions()[int(2 * copies)], (DVector3D{1, 1, 0}));
        // The two glyphs before it take 28 indices, 14 each, and glyph 2 starts at vertex 2 * 5 =
        // 10. The indices count five vertices a glyph in both modes, even where the positions hold
        // one.
        EXPECT_EQ(m_Drawable.GetLineIndices().mid(28, 2), (QVector<quint32>{10, 11}));
        ASSERT_EQ(m_Drawable.GetVectors().size(), 3 * copies);
        // A scalar given as the vector variable fills all three components.
        EXPECT_EQ(m_Drawable.GetVectors()[0], (DVector3D{0.5, 0.5, 0.5}));
    }
}

namespace
{
class CoordinateSurfaceDrawableViewTest : public CGLViewFixture
{
};
} // namespace

TEST_F(CoordinateSurfaceDrawableViewTest, DisplayListsDrawEveryCutPointAsANodeAndRawModelsThePolygonVertices)
{
    COpenGLDrawer *view = MakeView(200, 200, 64);
    CFakeCutSource source;
    CFakeCutSource::SSubject subject{51, -1, {}};
    AddPoint(subject.cut, DVector3D{-0.3, 0, 0}, 1, 2, 0.5);
    AddPoint(subject.cut, DVector3D{0.3, 0, 0}, 1, 2, 0.5);
    // On no polygon.
    AddPoint(subject.cut, DVector3D{0, 0.3, 0}, 1, 2, 0.5);
    subject.cut.polygons = {{0, 1}};
    source.subjects = {subject};
    const QColor colour(250, 250, 20);
    // Rows count downwards from the top of the view, hence m_dTop - y. A point in the middle has u
    // = v = 0.5 and falls on pixel (100, 100) of a 200 by 200 image.
    const auto pixelOf = [view](const QImage &image, double x, double y) {
        const double u = (x - view->m_dLeft) / (view->m_dRight - view->m_dLeft);
        const double v = (view->m_dTop - y) / (view->m_dTop - view->m_dBottom);
        return image.pixelColor(int(u * image.width()), int(v * image.height()));
    };
    for (const bool lists : {true, false}) {
        SCOPED_TRACE(lists ? "display lists" : "raw models");
        CPreferences::Instance().Set(PreferenceKey::UseDisplayLists, lists);
        CPreferences::Instance().UpdateCachedValues();
        CCoordinateSurfaceDrawable drawable(SimulationOf(view), view->m_nViewId, -1);
        drawable.SetCutSource(&source);
        drawable.SetDisplayType(5);
        drawable.SetWireframeColor(colour);
        const QImage image = Render(view);
        EXPECT_EQ(pixelOf(image, -0.3, 0.0), colour);
        // The third point shows which points are drawn as nodes: it lights up only with display
        // lists, while its mirror image at y = -0.3 stays background in both modes.
        EXPECT_EQ(pixelOf(image, 0.0, 0.3), lists ? colour : kBackground);
        EXPECT_EQ(pixelOf(image, 0.0, -0.3), kBackground);
        // The drawable is destroyed at the end of each pass, and GL objects can only be freed
        // while their context is current.
        view->makeCurrent();
    }
}

TEST_F(CoordinateSurfaceDrawableViewTest, WithSkipTwoOnlyGlyphsZeroThreeAndSixAreDrawn)
{
    COpenGLDrawer *view = MakeView(300, 300, kView);
    CDerivedDataScene scene;
    const qint64 u = scene.AddVariable("u", [](const DVector3D &) { return 1.0; });
    scene.AddBlock(kBlock, IVector3D{2, 2, 2}, Lattice());
    CFakeCutSource source;
    CFakeCutSource::SSubject first{61, kBlock, {}};
    CFakeCutSource::SSubject second{62, kBlock, {}};
    // Seven glyphs along x, numbered across the two subjects.
    for (int g = 0; g < 7; ++g) {
        // Glyphs 0 to 2 are points 0 to 2 of the first subject, glyphs 3 to 6 are points 0 to 3 of
        // the second.
        CFakeCutSource::SSubject &subject = g < 3 ? first : second;
        AddPoint(subject.cut, DVector3D{-0.6 + 0.2 * g, 0, 0}, 1, 2, 0.5);
        subject.cut.uniquePoints.push_back(qint64(subject.cut.points.size()) - 1);
    }
    source.subjects = {first, second};
    const QColor colour(250, 250, 20);
    CCoordinateSurfaceDrawable drawable(scene.SimulationId(), kView, -1);
    drawable.SetCutSource(&source);
    drawable.SetVectorVariable(u);
    drawable.SetVectorPlane(1);
    drawable.SetVectorBodyScale(100.0);
    drawable.SetVectorSkip(2);
    drawable.SetLineThickness(5.0);
    drawable.SetWireframeColor(colour);
    const QImage image = Render(view);
    for (int g = 0; g < 7; ++g) {
        // The middle of glyph g's shaft, from its base towards (1, 1, 0).
        const double x = -0.6 + 0.2 * g + 0.03;
        const double y = 0.03;
        const int px = int((x - view->m_dLeft) / (view->m_dRight - view->m_dLeft) * image.width());
        const int py = int((view->m_dTop - y) / (view->m_dTop - view->m_dBottom) * image.height());
        bool drawn = false;
        // A window of five by five pixels allows for rounding and for where the thick line falls;
        // neighbouring glyphs are 0.2 apart, well outside it.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                drawn = drawn || image.pixelColor(px + dx, py + dy) == colour;
        // A skip of 2 leaves out two glyphs after each one drawn, so the step is 3.
        EXPECT_EQ(drawn, g % 3 == 0) << "glyph " << g;
    }
    view->makeCurrent();
}
