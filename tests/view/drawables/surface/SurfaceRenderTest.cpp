// Block surfaces drawn by a real view under Xvfb and read back as pixels,
// with display lists and with raw models.
#include "core/preferences/CPreferences.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/CSurfaceBlockScene.h"
#include "view/colormaps/ColormapPresetStore.h"
#include "view/drawables/surface/CSurfaceDrawable.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSurfaceShaderProgram.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <algorithm>
#include <cstdlib>

namespace
{
// Shared steps of the render tests. A test picks the drawing mode, builds a scene, a view and then
// faces, renders, and compares pixels at projected grid positions. An image must be read with the
// camera it was rendered with, since At and Drawn project through the view's present state.
class SurfaceRenderTest : public CGLViewFixture
{
protected:
    void UseDisplayLists(bool lists)
    {
        // The preferences are one shared instance, so the mode chosen here stays in force for
        // later scenes until it is set again.
        CPreferences &preferences = CPreferences::Instance();
        preferences.Set(PreferenceKey::UseDisplayLists, lists);
        preferences.UpdateCachedValues();
    }

    // A view looking down z onto the box.
    COpenGLDrawer *ViewOf(const DVector3D &lo, const DVector3D &hi)
    {
        COpenGLDrawer *view = MakeView(120, 120);
        view->FitToBox(lo, hi);
        return view;
    }

    // The K = 1 face (x along m, y along n), shaded.
    std::unique_ptr<CSurfaceSelectable> Face(const CSurfaceBlockScene &scene, const IVector3D &start = {1, 1, 1},
                                             const IVector3D &end = {5, 5, 5})
    {
        auto face = std::make_unique<CSurfaceSelectable>(1, scene.SimulationId(), 1, scene.ItemId(), 2, 1, start,
                                                         end, true);
        // The type set last is the one drawn. In these tests 0 gives the outline, 1 the wireframe,
        // 2 shaded quads, 4 contour lines, 5 nodes and 6 vector glyphs.
        face->SetDisplayType(1, false);
        face->SetDisplayType(2, false);
        return face;
    }

    QColor At(COpenGLDrawer *view, const QImage &image, double x, double y, double z = 1.0) const
    {
        return image.pixelColor(view->ProjectToWidget(DVector3D{x, y, z}));
    }

    // Whether any pixel within one of the point differs from the background.
    bool Drawn(COpenGLDrawer *view, const QImage &image, double x, double y, double z = 1.0) const
    {
        // Thin lines and points may land a pixel beside their projected position, hence the 3 by 3
        // search. The point must lie at least one pixel inside the image, because QImage returns
        // an invalid colour outside it, which would differ from the background.
        const QPoint p = view->ProjectToWidget(DVector3D{x, y, z});
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (image.pixelColor(p + QPoint(dx, dy)) != kBackground)
                    return true;
        return false;
    }

    // Compares channel by channel: with the default tolerance, 100 against 106 matches and 100
    // against 107 does not. Interpolated colours are compared with a wider 12.
    static bool Near(const QColor &a, const QColor &b, int tolerance = 6)
    {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
               std::abs(a.blue() - b.blue()) <= tolerance;
    }

    // Reads a float uniform back from program 2. The view's context must be current, so callers
    // use makeCurrent first. The value starts at -1 because GL leaves it untouched when the name
    // has no location, and -1 cannot pass for a flag of 0.
    static float Uniform(const char *name)
    {
        auto *program = CShaderManager::Instance()->FindProgram(2);
        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        GLfloat value = -1.0f;
        gl->glGetUniformfv(program->programId(), program->uniformLocation(name), &value);
        return value;
    }
};

// Gives the colour expected at a position from 0 to 1 in the colormap's table of 1024 RGB triples.
// The position is rounded to the nearest entry, so 0.5 becomes 512 and reads bytes 1536 to 1538,
// and positions outside the range take the first or last entry.
QColor TableColour(const SColormapSettings &settings, double coordinate)
{
    const unsigned char *table = ColormapTableBytes(settings);
    const int index = std::clamp(int(coordinate * 1023.0 + 0.5), 0, 1023);
    return QColor(table[3 * index], table[3 * index + 1], table[3 * index + 2]);
}
} // namespace

TEST_F(SurfaceRenderTest, AShadedFaceIsColouredThresholdedAndHoledAlike)
{
    for (bool lists : {true, false}) {
        SCOPED_TRACE(lists ? "display lists" : "raw models");
        UseDisplayLists(lists);
        CSurfaceBlockScene scene;
        // The nodes span 1 to 5, so the box leaves a margin of half a unit in which x = 5.3 must
        // show the background.
        COpenGLDrawer *view = ViewOf(DVector3D{0.5, 0.5, 0.0}, DVector3D{5.5, 5.5, 2.0});
        auto face = Face(scene);
        CSurfaceDrawable *surface = face->GetSurfaceDrawable();
        QImage image = Render(view);
        EXPECT_TRUE(Near(At(view, image, 3.5, 3.5), surface->GetShadeColor()));
        EXPECT_EQ(At(view, image, 5.3, 3.0), kBackground);
        // Every quad around the hole at (1, 1) shows the background.
        EXPECT_EQ(At(view, image, 1.3, 1.2), kBackground);
        // The quad is split along its diagonal from (1, 1) to (2, 2). The points (1.3, 1.2) and
        // (1.2, 1.3) lie on either side of it, so both triangles are checked.
        EXPECT_EQ(At(view, image, 1.2, 1.3), kBackground);
        EXPECT_TRUE(Near(At(view, image, 2.5, 1.5), surface->GetShadeColor()));

        // f = x + 2 y over the colormap range 3 to 15 grows along J.
        face->SetScalarVariable(scene.m_nF, false);
        face->SetGeometricColor(false, false);
        face->SetColormapRange({3.0, 15.0}, false);
        image = Render(view);
        const SColormapSettings colormap = surface->GetColormapSettings();
        for (double y : {1.5, 2.5, 3.5, 4.5}) {
            // At x = 3, y = 1.5 gives f = 6 and position 0.25, while y = 4.5 gives f = 12 and
            // position 0.75.
            const double f = 3.0 + 2.0 * y;
            EXPECT_TRUE(Near(At(view, image, 3.0, y), TableColour(colormap, (f - 3.0) / 12.0), 12))
                << y << " " << qPrintable(At(view, image, 3.0, y).name());
        }
        EXPECT_NE(At(view, image, 3.0, 1.5), At(view, image, 3.0, 4.5));

        // A threshold on f up to 9 keeps the lower half at x = 3.
        face->SetThresholdVariable(scene.m_nF, false);
        face->SetThresholdRange({3.0, 9.0}, false);
        face->SetThresholdEnable(true, false);
        image = Render(view);
        // At (3, 2) f is 7 and stays, while at (3, 4.5) it is 12 and is cut away. The cut along x
        // = 3 lies at y = 3, where f reaches 9. The hole must stay open with the threshold on.
        EXPECT_NE(At(view, image, 3.0, 2.0), kBackground);
        EXPECT_EQ(At(view, image, 3.0, 4.5), kBackground);
        EXPECT_EQ(At(view, image, 1.3, 1.2), kBackground);
    }
}

TEST_F(SurfaceRenderTest, FacesOfOtherColormapsDrawnInOneFrameEachShowTheirOwn)
{
    for (bool lists : {true, false}) {
        SCOPED_TRACE(lists ? "display lists" : "raw models");
        UseDisplayLists(lists);
        CSurfaceBlockScene scene;
        COpenGLDrawer *view = ViewOf(DVector3D{0.5, 0.5, 0.0}, DVector3D{5.5, 5.5, 2.0});
        // Two faces and a third of the first one's colormap, all coloured by f.
        auto left = Face(scene, IVector3D{1, 1, 1}, IVector3D{3, 5, 5});
        auto right = Face(scene, IVector3D{3, 1, 1}, IVector3D{4, 5, 5});
        auto last = Face(scene, IVector3D{4, 1, 1}, IVector3D{5, 5, 5});
        const auto colour = [&](CSurfaceSelectable &face, qint32 preset) {
            face.SetScalarVariable(scene.m_nF, false);
            face.SetGeometricColor(false, false);
            // Starting from the face's own settings keeps the fields that are not changed here.
            // The range is the same for the three faces, so they differ by preset alone.
            SColormapSettings settings = face.GetSurfaceDrawable()->GetColormapSettings();
            settings.preset = preset;
            settings.SetRange(3.0, 15.0);
            face.SetColormapSettings(settings, false);
        };
        const auto expect = [&](const QImage &image, double x, CSurfaceSelectable &face) {
            const double y = 3.5;
            const QColor expected = TableColour(face.GetSurfaceDrawable()->GetColormapSettings(), (x + 2.0 * y - 3.0) / 12.0);
            EXPECT_TRUE(Near(At(view, image, x, y), expected, 12))
                << x << " " << qPrintable(At(view, image, x, y).name()) << " " << qPrintable(expected.name());
        };
        // The outer faces share one preset and the middle one has the other, so the frame has to
        // change colormap and change back. Running the pair in both orders shows that neither
        // preset is merely left over from before.
        for (const auto &[first, second] : {std::pair{0, 5}, std::pair{5, 0}}) {
            SCOPED_TRACE(first);
            colour(*left, first);
            colour(*right, second);
            colour(*last, first);
            // If both presets gave the same colour at the middle of the table, the comparisons
            // below could not tell one face's colormap from another's.
            ASSERT_NE(TableColour(left->GetSurfaceDrawable()->GetColormapSettings(), 0.5),
                      TableColour(right->GetSurfaceDrawable()->GetColormapSettings(), 0.5));
            const QImage image = Render(view);
            expect(image, 2.0, *left);
            expect(image, 3.5, *right);
            expect(image, 4.5, *last);
        }
    }
}

TEST_F(SurfaceRenderTest, TheDrawingProtocol)
{
    for (bool lists : {true, false}) {
        SCOPED_TRACE(lists ? "display lists" : "raw models");
        UseDisplayLists(lists);
        CSurfaceBlockScene scene;
        COpenGLDrawer *view = ViewOf(DVector3D{0.5, 0.5, 0.0}, DVector3D{5.5, 5.5, 2.0});
        auto face = Face(scene, IVector3D{1, 2, 1}, IVector3D{2, 5, 5});
        CSurfaceDrawable *surface = face->GetSurfaceDrawable();

        // A moved preview is drawn in the preview colour, and the flag is off afterwards.
        STransformMatrix shift;
        // The face covers x from 1 to 2, so its preview covers 3 to 4. The sample at 1.5 sees the
        // face itself and the one at 3.5 sees the preview alone.
        shift.PreTranslate(DVector3D{2.0, 0.0, 0.0});
        face->SetExtraTransform(shift, false);
        face->SetExtraTransformEnabled(true, false);
        QImage image = Render(view);
        EXPECT_TRUE(Near(At(view, image, 1.5, 3.5), surface->GetShadeColor()));
        EXPECT_TRUE(Near(At(view, image, 3.5, 3.5), CPreferences::Instance().Cached.PreviewColor));
        view->makeCurrent();
        EXPECT_EQ(Uniform("u_isPreview"), 0.0f);
        face->SetExtraTransformEnabled(false, false);

        // Switching the type for a moving camera rebuilds nothing.
        image = Render(view);
        // The counter is taken after a frame without the preview, when the surface is up to date,
        // so an increase from here on could only come from the type switch.
        const qint64 changes = surface->GetChangeCounter();
        surface->ApplyDisplayType(1);
        EXPECT_FALSE(surface->NeedsPrepare());
        image = Render(view);
        EXPECT_EQ(surface->GetChangeCounter(), changes);
        // As a wireframe the middle of the quad is empty and the grid line at x = 1 is drawn, so
        // the frame did follow the new type although nothing was rebuilt.
        EXPECT_EQ(At(view, image, 1.5, 3.5), kBackground);
        EXPECT_TRUE(Drawn(view, image, 1.0, 3.5));
        surface->ApplyDisplayType(2);

        // Selected, the overlay adds the lines in the selection colour over the shaded quads.
        face->SetSelected(true);
        image = Render(view);
        EXPECT_TRUE(Near(At(view, image, 1.5, 3.5), surface->GetShadeColor()));
        // The sample sits on the grid line x = 1, where the overlay must cover the shading. The
        // sample at 1.5 lies between lines and keeps the shade colour.
        EXPECT_TRUE(Near(At(view, image, 1.0, 3.5), CPreferences::Instance().Cached.SelectColor));
        face->SetSelected(false);
    }
}

TEST_F(SurfaceRenderTest, WithoutItsProgramNothingIsDrawnAndNothingMarkedValid)
{
    // A surface asking for a program that no view has.
    class CProgramlessSurface : public CSurfaceDrawable
    {
    public:
        using CSurfaceDrawable::CSurfaceDrawable;
        // No program is found under this id, so Draw has nothing to draw with.
        int GetShaderProgramId() const override { return 99; }
    };
    for (bool lists : {true, false}) {
        UseDisplayLists(lists);
        CSurfaceBlockScene scene;
        COpenGLDrawer *view = ViewOf(DVector3D{0.5, 0.5, 0.0}, DVector3D{5.5, 5.5, 2.0});
        CProgramlessSurface surface(scene.SimulationId(), 1, scene.ItemId(), 2, IVector3D{1, 1, 1},
                                    IVector3D{1, 1, 1}, IVector3D{5, 5, 5});
        surface.SetDisplayType(1);
        // Prepare and Draw are called directly here rather than through a rendered frame, so the
        // context has to be made current by hand.
        view->makeCurrent();
        surface.Prepare();
        const qint64 changes = surface.GetChangeCounter();
        surface.Draw(false);
        EXPECT_FALSE(surface.IsGeometryValid());
        EXPECT_FALSE(surface.AreScalarsValid());
        EXPECT_EQ(surface.GetChangeCounter(), changes);
        EXPECT_EQ(surface.GetDisplayListId(CDrawable::WireframeList), -1);
        // The surface still asks to be prepared, so a failed draw is not taken for a finished one.
        // The list id of -1 likewise shows that no wireframe list was kept.
        EXPECT_TRUE(surface.NeedsPrepare());
    }
}

TEST_F(SurfaceRenderTest, GlyphsStandAtEverySkipPlusFirstPoint)
{
    for (bool lists : {true, false}) {
        SCOPED_TRACE(lists ? "display lists" : "raw models");
        UseDisplayLists(lists);
        CSurfaceBlockScene scene(IVector3D{10, 2, 2}, {}, {{"u", [](const DVector3D &) { return 600.0; }}});
        COpenGLDrawer *view = ViewOf(DVector3D{0.5, 0.0, 0.0}, DVector3D{11.0, 2.0, 2.0});
        auto row = Face(scene, IVector3D{1, 1, 1}, IVector3D{10, 1, 1});
        // The vector (600, 600, 600) in the XZ plane: a glyph along x of length 0.6.
        row->SetVectorVariable(scene.Variable("u"), false);
        row->SetVectorPlane(2, false);
        // A skip of 2 leaves out two points after each glyph, so glyphs stand at m = 1, 4, 7 and
        // 10.
        row->SetVectorSkip(2, false);
        row->SetDisplayType(6, false);
        const QImage image = Render(view);
        // The sample at m + 0.3 is the middle of a glyph of length 0.6. The glyph from 1 ends at
        // 1.6 and so cannot reach the sample at 2.3, which must be empty.
        for (int m = 1; m <= 9; ++m)
            EXPECT_EQ(Drawn(view, image, m + 0.3, 1.0), (m - 1) % 3 == 0) << m;
        view->makeCurrent();
        auto *vectors = CShaderManager::Instance()->FindProgram(1);
        ASSERT_NE(vectors, nullptr);
        // Starting from -1 keeps a failed read from passing for plane 2.
        GLfloat plane = -1.0f;
        QOpenGLContext::currentContext()->functions()->glGetUniformfv(
            vectors->programId(), vectors->uniformLocation("u_vecPlane"), &plane);
        EXPECT_EQ(plane, 2.0f);
    }
}

TEST_F(SurfaceRenderTest, AReplayedShadedListBeginsWithItsOwnValue)
{
    // On a 3 x 4 face the wireframe strip ends at (3, 1) and the triangles
    // begin at (1, 2), both with f = 5, and the triangles end with f = 8: a
    // list that left out its first value would start the next frame with 8.
    UseDisplayLists(true);
    CSurfaceBlockScene scene(IVector3D{3, 4, 2}, {});
    COpenGLDrawer *view = ViewOf(DVector3D{0.5, 0.5, 0.0}, DVector3D{4.5, 4.5, 2.0});
    auto face = Face(scene, IVector3D{1, 1, 1}, IVector3D{3, 4, 2});
    face->SetScalarVariable(scene.m_nF, false);
    face->SetGeometricColor(false, false);
    face->SetColormapRange({3.0, 11.0}, false);
    const SColormapSettings colormap = face->GetSurfaceDrawable()->GetColormapSettings();
    // The first frame builds the lists and the second replays them, after the first has left f = 8
    // as the current value. Only the second can therefore show a missing first value.
    for (int frame = 0; frame < 2; ++frame) {
        // The sample lies in the first triangle, with weight 0.8 on the corner (1, 2) and 0.1 on
        // each of the others. With 8 in place of 5 at that corner, f would be 7.3 instead of 4.9,
        // and the table position 0.54 instead of 0.24.
        const QImage image = Render(view);
        // f = x + 2 y = 4.9 near the corner (1, 2).
        EXPECT_TRUE(Near(At(view, image, 1.1, 1.9), TableColour(colormap, (4.9 - 3.0) / 8.0), 12))
            << frame << " " << qPrintable(At(view, image, 1.1, 1.9).name());
    }
}

TEST_F(SurfaceRenderTest, TheXYVectorPlaneDropsTheZComponent)
{
    CSurfaceBlockScene scene(IVector3D{4, 2, 2}, {}, {{"u", [](const DVector3D &) { return 600.0; }}});
    COpenGLDrawer *view = ViewOf(DVector3D{0.5, 0.0, 0.0}, DVector3D{5.0, 2.0, 2.5});
    // Seen from -y: x to the right, z up.
    view->RotateAboutPoint(DVector3D{2.5, 1.0, 1.0}, DVector3D{1.0, 0.0, 0.0}, -90.0);
    // The box is fitted again because the rotation has changed which of its sides face the camera.
    view->FitToBox(DVector3D{0.5, 0.0, 0.0}, DVector3D{5.0, 2.0, 2.5});
    auto row = Face(scene, IVector3D{1, 1, 1}, IVector3D{4, 1, 1});
    row->SetVectorVariable(scene.Variable("u"), false);
    row->SetDisplayType(6, false);
    struct SCase
    {
        qint64 plane;
        bool rises;
    };
    for (const SCase c : {SCase{0, true}, SCase{1, false}}) {
        row->SetVectorPlane(c.plane, false);
        const QImage image = Render(view);
        // The glyph of (600, 600, 600) from (2, 1, 1): up to (2.6, 1.6, 1.6), or level without z.
        EXPECT_EQ(Drawn(view, image, 2.3, 1.3, 1.3), c.rises) << c.plane;
        // Both places are checked for both planes, so a glyph that is missing altogether fails as
        // surely as one drawn at the wrong height.
        EXPECT_EQ(Drawn(view, image, 2.3, 1.3, 1.0), !c.rises) << c.plane;
    }
}

TEST_F(SurfaceRenderTest, ContourLinesAndNodesAreDrawnWhereTheyLie)
{
    for (bool lists : {true, false}) {
        SCOPED_TRACE(lists ? "display lists" : "raw models");
        UseDisplayLists(lists);
        // g = x - 1, with contour levels 0.5, 1.5, 2.5 and 3.5 over the range 0.5 to 3.5.
        CSurfaceBlockScene scene(IVector3D{5, 5, 2}, {}, {{"g", [](const DVector3D &p) { return p.x - 1.0; }}});
        COpenGLDrawer *view = ViewOf(DVector3D{0.5, 0.5, 0.0}, DVector3D{5.5, 5.5, 2.0});
        auto face = Face(scene, IVector3D{1, 1, 1}, IVector3D{5, 5, 2});
        face->SetScalarVariable(scene.Variable("g"), false);
        face->SetColormapRange({0.5, 3.5}, false);
        // A count of 3 divides the range into three steps of 1, which makes four levels. Level 0.5
        // lies at x = 1.5, since g = x - 1.
        face->SetContourCount(3, false);
        face->SetDisplayType(4, false);
        QImage image = Render(view);
        for (double x : {1.5, 2.5, 3.5, 4.5}) {
            EXPECT_TRUE(Drawn(view, image, x, 3.2)) << x;
            // Half a unit further on, x falls on a grid column between two levels, so this also
            // shows that grid lines are not drawn with the contours.
            EXPECT_FALSE(Drawn(view, image, x + 0.5, 3.2)) << x;
        }
        // Nodes: points at the grid nodes only.
        face->SetDisplayType(5, false);
        image = Render(view);
        EXPECT_TRUE(Drawn(view, image, 3.0, 3.0));
        EXPECT_FALSE(Drawn(view, image, 3.5, 3.5));
    }
}

TEST_F(SurfaceRenderTest, NodesShownOnADrawnSurfaceAreDrawnWithoutItsListsBuiltAgain)
{
    for (bool lists : {true, false}) {
        SCOPED_TRACE(lists ? "display lists" : "raw models");
        UseDisplayLists(lists);
        CSurfaceBlockScene scene;
        COpenGLDrawer *view = ViewOf(DVector3D{0.5, 0.5, 0.0}, DVector3D{5.5, 5.5, 2.0});
        auto face = Face(scene);
        CSurfaceDrawable *surface = face->GetSurfaceDrawable();
        // Beside the lines, within a node's point: (1, 3) on the outline, (3, 3) inside.
        constexpr double kAside = 0.15;
        for (const int type : {0, 1}) {
            SCOPED_TRACE(type);
            face->SetDisplayType(type, false);
            QImage image = Render(view);
            EXPECT_FALSE(Drawn(view, image, 1.0 + kAside, 3.0 + kAside));
            EXPECT_FALSE(Drawn(view, image, 3.0 + kAside, 3.0 + kAside));
            // Taken after the surface has been drawn without nodes. The same value after the next
            // frame means the nodes were added without a rebuild.
            const qint64 changes = surface->GetChangeCounter();
            face->SetNodeVisible(true, false);
            image = Render(view);
            EXPECT_EQ(surface->GetChangeCounter(), changes);
            // The outline shows its own nodes, the wireframe every node.
            EXPECT_TRUE(Drawn(view, image, 1.0 + kAside, 3.0 + kAside));
            EXPECT_EQ(Drawn(view, image, 3.0 + kAside, 3.0 + kAside), type == 1);
            EXPECT_FALSE(Drawn(view, image, 1.0 + kAside, 3.5 + kAside));
            // Nodes are switched off again so that the next type starts from a frame in which
            // these places are empty.
            face->SetNodeVisible(false, false);
        }
    }
}

TEST_F(SurfaceRenderTest, ASurfacePreparedAndNotDrawnIsBuiltAgainOnlyWhenChanged)
{
    // A surface that counts the grid points its builds read.
    class CCountingSurface : public CSurfaceDrawable
    {
    public:
        using CSurfaceDrawable::CSurfaceDrawable;
        // Counts the call and passes it on unchanged, so the surface is built as usual. The
        // counter is mutable because the overridden method is const.
        void GetSurfacePointInto(DVector3D &out, qint64 m, qint64 n, bool &valid, IGrid *grid,
                                 double tolerance) const override
        {
            ++reads;
            CSurfaceDrawable::GetSurfacePointInto(out, m, n, valid, grid, tolerance);
        }
        mutable qint64 reads = 0;
    };
    UseDisplayLists(true);
    CSurfaceBlockScene scene;
    COpenGLDrawer *view = ViewOf(DVector3D{0.5, 0.5, 0.0}, DVector3D{5.5, 5.5, 2.0});
    CCountingSurface surface(scene.SimulationId(), 1, scene.ItemId(), 2, IVector3D{1, 1, 1}, IVector3D{1, 1, 1},
                             IVector3D{5, 5, 5});
    surface.SetDisplayType(2);
    view->makeCurrent();
    surface.Prepare();
    const qint64 built = surface.reads;
    // Without this check the comparisons below could hold with a counter that never moved.
    ASSERT_GT(built, 0);
    // Not drawn (outside the window), it is compiled from what was built.
    surface.Prepare();
    EXPECT_EQ(surface.reads, built);
    // A change, or an outline whose build leaves the interior out, builds it again.
    surface.InvalidateScalars();
    surface.Prepare();
    EXPECT_GT(surface.reads, built);
    const qint64 rebuilt = surface.reads;
    // The type is applied without marking a change, yet the surface was never drawn. What was
    // built for the shaded type does not serve for the outline, so the grid is read again.
    surface.ApplyDisplayType(0);
    surface.Prepare();
    EXPECT_GT(surface.reads, rebuilt);
}

TEST_F(SurfaceRenderTest, AFaceFirstPreparedOutsideTheWindowIsDrawnAsItStandsWhenShown)
{
    UseDisplayLists(true);
    CSurfaceBlockScene scene;
    // The camera looks at a box 100 units away from the face, so frames are rendered while the
    // face stays out of sight.
    COpenGLDrawer *view = ViewOf(DVector3D{100.5, 100.5, 0.0}, DVector3D{105.5, 105.5, 2.0});
    auto face = Face(scene);
    CSurfaceDrawable *surface = face->GetSurfaceDrawable();
    // Outlined while outside, then shaded by a type applied without a change.
    face->SetDisplayType(0, false);
    Render(view);
    Render(view);
    // Two frames have passed, but the face was not drawn in either, so its geometry must not be
    // marked valid.
    EXPECT_FALSE(surface->IsGeometryValid());
    surface->ApplyDisplayType(2);
    view->FitToBox(DVector3D{0.5, 0.5, 0.0}, DVector3D{5.5, 5.5, 2.0});
    const QImage image = Render(view);
    EXPECT_TRUE(surface->IsGeometryValid());
    // An outline build leaves out the interior, so shading at (3, 3) and (2.5, 3.5) shows that the
    // face was built for its present type and not drawn from the earlier outline.
    EXPECT_TRUE(Near(At(view, image, 3.0, 3.0), surface->GetShadeColor()));
    EXPECT_TRUE(Near(At(view, image, 2.5, 3.5), surface->GetShadeColor()));
}
