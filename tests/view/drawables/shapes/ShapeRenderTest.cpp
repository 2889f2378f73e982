// Regions, phantoms and STL geometry drawn by a real view, with display
// lists and with raw models.
#include "view/drawables/shapes/CCylinderDrawable.h"
#include "view/drawables/shapes/CFanDrawable.h"
#include "view/drawables/shapes/CRegionDrawable.h"
#include "view/drawables/shapes/CStlGeometryDrawable.h"

#include "core/simulation/CSimulationManager.h"
#include "io/stl/CStlGeometryItem.h"
#include "support/core/CStlTestSimulation.h"
#include "support/view/CDrawableSelectable.h"
#include "support/view/CGLViewFixture.h"

#include <memory>

namespace
{
const QColor kWire(0, 0, 255);
const QColor kShade(200, 100, 0);

// Owns the drawables and selectables that its tests render, and holds the pixel counting they
// share. Tests work with raw pointers into these lists, which stay valid until TearDown.
class ShapeRenderTest : public CGLViewFixture
{
protected:
    void TearDown() override
    {
        // Drawables can hold display lists, and OpenGL objects can be deleted only while a context
        // is current. The drawables must therefore go while the views still exist, before the base
        // class tears down.
        if (!m_Views.empty())
            m_Views.front()->makeCurrent();
        // Selectables point at drawables by raw pointer, so they are destroyed first.
        m_Selectables.clear();
        m_Owned.clear();
        CGLViewFixture::TearDown();
    }
    template <typename T> T *Keep(std::unique_ptr<T> drawable)
    {
        // Taken before the move, which leaves the unique_ptr empty. Later growth of the list moves
        // the owning pointers and not the drawables, so the returned address holds.
        T *kept = drawable.get();
        kept->SetWireframeColor(kWire);
        kept->SetShadeColor(kShade);
        m_Owned.push_back(std::move(drawable));
        return kept;
    }
    static void UseDisplayLists(bool on)
    {
        CPreferences::Instance().Set(PreferenceKey::UseDisplayLists, on);
        // Drawing settings are also held in a cached copy, which has to be refreshed after the
        // stored preference changes.
        CPreferences::Instance().UpdateCachedValues();
    }
    // All four limits are inclusive and a pixel counts when its colour matches exactly, so a
    // blended line pixel is not counted as its line's colour.
    static int Count(const QImage &image, const QColor &color, int x0, int x1, int y0, int y1)
    {
        int count = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                count += image.pixelColor(x, y) == color;
        return count;
    }
    // Pixels of row y from x0 to x1 that are not background (smoothed lines
    // blend into it).
    static int Drawn(const QImage &image, int x0, int x1, int y)
    {
        // Inclusive width less the background pixels: columns 23 to 27 are five pixels, and a
        // result above 0 means a line passes there.
        return x1 - x0 + 1 - Count(image, kBackground, x0, x1, y, y);
    }
    // Compares the whole image, so a single stray pixel makes it false.
    static bool AllBackground(const QImage &image)
    {
        return Count(image, kBackground, 0, image.width() - 1, 0, image.height() - 1) ==
               image.width() * image.height();
    }

    std::vector<std::unique_ptr<CDrawable>> m_Owned;
    std::vector<std::unique_ptr<CDrawableSelectable>> m_Selectables;
};

// The window spans -2 to 2 over 100 pixels: x = -1 is column 25, x = 1
// column 75.
TEST_F(ShapeRenderTest, RegionEdgesAreDrawnAndUploadedOncePerChange)
{
    // Both drawing paths have to give the same picture. Each pass uses its own view id, so the
    // second does not inherit the first one's view.
    for (const bool lists : {true, false}) {
        UseDisplayLists(lists);
        COpenGLDrawer *view = MakeView(100, 100, lists ? 1 : 2);
        CRegionDrawable *region = Keep(std::make_unique<CRegionDrawable>(
            SimulationOf(view), view->m_nViewId, -1, DVector3D::Set(-1, -1, 0), DVector3D::Set(1, 1, 0.5)));
        region->SetDisplayType(1);
        QImage image = Render(view);
        // The edge at x = -1 falls on column 25; two columns on either side allow for line width
        // and smoothing.
        EXPECT_GT(Drawn(image, 23, 27, 50), 0) << lists;
        EXPECT_GT(Drawn(image, 73, 77, 50), 0) << lists;
        EXPECT_EQ(image.pixelColor(50, 50), kBackground) << lists;
        // Taken after the first build. Neither a plain redraw nor setting the same box again may
        // move it, and the single check below covers both.
        const qint64 counter = region->GetChangeCounter();
        Render(view);
        region->SetBox(DVector3D::Set(-1, -1, 0), DVector3D::Set(1, 1, 0.5));
        EXPECT_FALSE(region->NeedsPrepare());
        Render(view);
        EXPECT_EQ(region->GetChangeCounter(), counter) << lists;

        region->SetBox(DVector3D::Set(-1, -1, 0), DVector3D::Set(0, 1, 0.5));
        image = Render(view);
        // Exactly one more: the change causes one rebuild. The right edge moves from x = 1 to x =
        // 0, so it leaves column 75 and appears at column 50.
        EXPECT_EQ(region->GetChangeCounter(), counter + 1) << lists;
        EXPECT_EQ(Drawn(image, 73, 77, 50), 0) << lists;
        EXPECT_GT(Drawn(image, 48, 52, 50), 0) << lists;
        if (!lists) {
            // Raw models are drawn without a list, so no list id is ever assigned.
            EXPECT_EQ(region->GetDisplayListId(CDrawable::WireframeList), -1);
        }

        // Shaded, the faces fill the box in the shade colour's hue.
        region->SetDisplayType(2);
        image = Render(view);
        // The box now spans columns 25 to 50: column 37 lies inside it and column 60 outside.
        EXPECT_NE(image.pixelColor(37, 50), kBackground) << lists;
        EXPECT_EQ(image.pixelColor(60, 50), kBackground) << lists;
    }
}

// A selected shaded phantom keeps its face colour and alpha; only its lines
// take the selection colour.
TEST_F(ShapeRenderTest, ASelectedShadedPhantomKeepsItsShade)
{
    const QColor select = CPreferences::Instance().Cached.SelectColor;
    for (const bool lists : {true, false}) {
        UseDisplayLists(lists);
        COpenGLDrawer *view = MakeView(100, 100, lists ? 1 : 2);
        // The cylinder has radius 1 and runs 1.5 along x from the origin, so it covers about
        // columns 50 to 87.
        CCylinderDrawable *cylinder = Keep(std::make_unique<CCylinderDrawable>(
            SimulationOf(view), view->m_nViewId, -1, QPointF(0, 1), QPointF(0, 1), 1.5));
        cylinder->SetDisplayType(3);
        cylinder->SetAlphaValue(0.5);
        m_Selectables.push_back(std::make_unique<CDrawableSelectable>(SimulationOf(view), view->m_nViewId,
                                                                      QVector<IDrawable *>{cylinder}));
        // The link is needed in both directions: the selectable lists the cylinder, and the
        // cylinder asks its selectable whether it is selected.
        cylinder->SetSelectable(m_Selectables.back().get());
        const QImage plain = Render(view);
        // This pixel lies on a face and not on a line; otherwise its colour would change with the
        // selection below.
        const QColor face = plain.pixelColor(68, 52);
        EXPECT_NE(face, kBackground) << lists;
        // The selection colour must be absent at first, or the count after selecting would prove
        // nothing.
        EXPECT_EQ(Count(plain, select, 0, 99, 0, 99), 0) << lists;

        // Radii equal to the stored ones rebuild nothing; new ones do.
        const qint64 counter = cylinder->GetChangeCounter();
        cylinder->SetRadii0(0.0, 1.0);
        cylinder->SetSpan(1.5);
        Render(view);
        EXPECT_EQ(cylinder->GetChangeCounter(), counter) << lists;
        cylinder->SetRadii1(0.0, 1.0 + 1e-3);
        Render(view);
        // A difference of 0.001 in one radius is already a change and costs one rebuild.
        EXPECT_EQ(cylinder->GetChangeCounter(), counter + 1) << lists;

        m_Selectables.back()->SetSelected(true);
        const QImage selected = Render(view);
        EXPECT_EQ(selected.pixelColor(68, 52), face) << lists;
        EXPECT_GT(Count(selected, select, 0, 99, 0, 99), 20) << lists;
        m_Selectables.back()->SetSelected(false);
        // Both objects live on until TearDown, where the selectable is destroyed first. Unlinking
        // keeps the cylinder from holding a pointer to it.
        cylinder->SetSelectable(nullptr);
    }
}

TEST_F(ShapeRenderTest, EveryPartOfAFanIsDrawnAndAnEqualListRebuildsNothing)
{
    // A square from -1 to 1 with a tip at x = 1.5, so that the outline is more than a rectangle.
    const QVector<DVector3D> points{DVector3D::Set(-1, -1, 0), DVector3D::Set(1, -1, 0), DVector3D::Set(1.5, 0, 0),
                                    DVector3D::Set(1, 1, 0), DVector3D::Set(-1, 1, 0)};
    for (const bool lists : {true, false}) {
        UseDisplayLists(lists);
        COpenGLDrawer *view = MakeView(100, 100, lists ? 1 : 2);
        CFanDrawable *fan =
            Keep(std::make_unique<CFanDrawable>(SimulationOf(view), view->m_nViewId, -1, points, 0.25));
        fan->SetDisplayType(2);
        QImage image = Render(view);
        EXPECT_NE(image.pixelColor(50, 50), kBackground) << lists;
        // Column 80 is x = 1.2, past the square and inside the tip. It stays background if the
        // triangles at the third point are missing.
        EXPECT_NE(image.pixelColor(80, 50), kBackground) << lists;
        const qint64 counter = fan->GetChangeCounter();
        fan->SetPoints(points);
        Render(view);
        // The list is compared by content: a caller may set the same points repeatedly without
        // causing a rebuild.
        EXPECT_EQ(fan->GetChangeCounter(), counter) << lists;
    }
}

// With the extra transform on, the phantom is drawn once more where the
// transform takes it.
TEST_F(ShapeRenderTest, ThePreviewOfTheExtraTransformDrawsThePhantomAgain)
{
    // The square is centred on x = -1, column 25. The shift by 2 takes its copy to x = 1, column
    // 75, and the two do not overlap.
    const QVector<DVector3D> square{DVector3D::Set(-1.5, -0.5, 0), DVector3D::Set(-0.5, -0.5, 0),
                                    DVector3D::Set(-0.5, 0.5, 0), DVector3D::Set(-1.5, 0.5, 0)};
    DMatrix4x4 shift;
    shift.Translation(DVector3D::Set(2, 0, 0));
    for (const bool lists : {true, false}) {
        UseDisplayLists(lists);
        COpenGLDrawer *view = MakeView(100, 100, lists ? 1 : 2);
        CFanDrawable *fan =
            Keep(std::make_unique<CFanDrawable>(SimulationOf(view), view->m_nViewId, -1, square, 0.1));
        fan->SetDisplayType(2);
        fan->SetExtraTransform(STransformMatrix::FromMatrix(shift));
        QImage image = Render(view);
        EXPECT_NE(image.pixelColor(25, 50), kBackground) << lists;
        // Setting the transform alone draws nothing extra; the copy waits for the enable call.
        EXPECT_EQ(image.pixelColor(75, 50), kBackground) << lists;
        fan->SetExtraTransformEnabled(true);
        image = Render(view);
        // The original stays where it is: the transform adds a copy and does not move the shape.
        EXPECT_NE(image.pixelColor(25, 50), kBackground) << lists;
        EXPECT_NE(image.pixelColor(75, 50), kBackground) << lists;
    }
}

// A consistent mesh: three indices and one normal for each triangle. The triangles stand around x
// = -1 and x = 1 and leave a gap at x = 0, so a pixel test can tell them apart.
StlMesh TwoTriangles()
{
    StlMesh mesh;
    mesh.Vertices = {DVector3D::Set(-1.5, -1, 0), DVector3D::Set(-0.5, -1, 0), DVector3D::Set(-1, 1, 0),
                     DVector3D::Set(0.5, -1, 0), DVector3D::Set(1.5, -1, 0), DVector3D::Set(1, 1, 0)};
    mesh.Indices = {0, 1, 2, 3, 4, 5};
    mesh.Normals = {DVector3D::Set(0, 0, 1), DVector3D::Set(0, 0, 1)};
    return mesh;
}

TEST_F(ShapeRenderTest, StlGeometryShowsBothTrianglesAndNothingForABrokenRecord)
{
    // Each broken mesh differs from the good one in one respect: seven indices are not a multiple
    // of three, and three normals do not match two triangles.
    StlMesh sevenCorners = TwoTriangles();
    sevenCorners.Indices << 0;
    StlMesh threeNormals = TwoTriangles();
    threeNormals.Normals << DVector3D::Set(0, 0, 1);
    const struct
    {
        StlMesh mesh;
        bool drawn;
    } cases[] = {{TwoTriangles(), true}, {sevenCorners, false}, {threeNormals, false}};
    for (const bool lists : {true, false}) {
        UseDisplayLists(lists);
        const qint64 viewId = lists ? 1 : 2;
        COpenGLDrawer *view = MakeView(100, 100, viewId);
        auto *simulation = new CStlTestSimulation();
        const qint64 simulationId = CSimulationManager::Instance()->AddSimulation(simulation, viewId);
        for (const auto &c : cases) {
            CItem *item = simulation->Add(TestModule::kStlType);
            auto *stl = dynamic_cast<CStlGeometryItem *>(item);
            ASSERT_NE(stl, nullptr);
            stl->SetStlFileAndMesh(QStringLiteral("/nowhere/two.stl"), c.mesh);
            CStlGeometryDrawable *drawable =
                Keep(std::make_unique<CStlGeometryDrawable>(simulationId, viewId, item->GetId()));
            drawable->SetDisplayType(2);
            const QImage image = Render(view);
            EXPECT_EQ(image.pixelColor(25, 60) != kBackground, c.drawn) << lists;
            // Row 60 crosses both triangles. A broken mesh is dropped as a whole, so the intact
            // triangles in it are not drawn either.
            EXPECT_EQ(image.pixelColor(75, 60) != kBackground, c.drawn) << lists;
            // Column 50 is the gap, so a triangle joining corners of both would show here.
            EXPECT_EQ(image.pixelColor(50, 60), kBackground) << lists;
            if (!c.drawn) {
                EXPECT_TRUE(AllBackground(image)) << lists;
            }
            // The drawable stays alive until TearDown. Hidden, it cannot colour the image of the
            // next case, which may have to be entirely background.
            drawable->SetVisible(false);
        }
    }
}
} // namespace
