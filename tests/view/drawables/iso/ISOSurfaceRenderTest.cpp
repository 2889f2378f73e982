// Iso-surfaces drawn by a real view under Xvfb and read back as pixels, with
// display lists and with raw models, from canned triangles of a sphere.
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/items/CItem.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"
#include "support/selection/CCannedISOSurface.h"
#include "support/view/CFakeIsoSource.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/CSurfaceBlockScene.h"
#include "support/view/IsoSphere.h"
#include "view/colormaps/ColormapPresetStore.h"
#include "view/drawables/iso/CISOSurface.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// Draws canned sphere triangles through iso-surface selectables and reads the pixels back. A test
// builds a block scene and a view, files a result for the block in the selectable, and renders.
// The list of extracted subjects then tells a new extraction from a mere repaint. Four of the
// tests run once with display lists and once with raw models, and choose the mode before they
// create anything that draws.
const DVector3D kCentre = IsoSphereCentre();
constexpr double kRadius = kIsoSphereRadius;

class ISOSurfaceRenderTest : public CGLViewFixture
{
protected:
    static void UseDisplayLists(bool lists)
    {
        CPreferences &preferences = CPreferences::Instance();
        preferences.Set(PreferenceKey::UseDisplayLists, lists);
        // Storing the preference is one step and refreshing the cached values another. Without the
        // second, code that reads the cache would keep the mode of the previous pass.
        preferences.UpdateCachedValues();
    }

    // A view looking down z onto the block.
    COpenGLDrawer *ViewOf(qint64 viewId = 1)
    {
        COpenGLDrawer *view = MakeView(120, 120, viewId);
        view->FitToBox(DVector3D{1.0, 1.0, 1.0}, DVector3D{5.0, 5.0, 5.0});
        return view;
    }

    static SIsoSurfaceResult Sphere() { return IsoSphere(); }

    // The selectable is bound to view 1, the default of ViewOf. A test that draws in another view
    // has to bring the simulation there itself, as the clone test does.
    std::unique_ptr<CCannedISOSurface> Iso(const CSurfaceBlockScene &scene, const SIsoSurfaceResult &result)
    {
        auto iso = std::make_unique<CCannedISOSurface>(scene.SimulationId(), 1);
        // Results are filed under the item's id, so the key must be the id of the subject added
        // next.
        iso->canned[scene.ItemId()] = result;
        iso->AddSubjectItem(scene.ItemId());
        return iso;
    }

    // The pixel of the sphere's front at (x, y).
    static QColor Front(COpenGLDrawer *view, const QImage &image, double x, double y)
    {
        // Solves the sphere's equation for the z that faces the viewer. Outside the disc dz is
        // negative and is clamped to 0, so a point such as (4.7, 3.0) is projected from the plane
        // through the centre instead of giving a NaN.
        const double dz = kRadius * kRadius - (x - kCentre.x) * (x - kCentre.x) - (y - kCentre.y) * (y - kCentre.y);
        return image.pixelColor(view->ProjectToWidget(DVector3D{x, y, kCentre.z + std::sqrt(std::max(0.0, dz))}));
    }

    // Lighting scales a colour: compare the channels relative to the largest.
    static bool SameHue(const QColor &a, const QColor &b, double tolerance = 0.08)
    {
        // Example: (100, 50, 0) and (200, 100, 0) both reduce to (1, 0.5, 0) and match. The small
        // floor guards against a black pixel.
        const double ma = std::max({a.redF(), a.greenF(), a.blueF(), 1e-6});
        const double mb = std::max({b.redF(), b.greenF(), b.blueF(), 1e-6});
        return std::abs(a.redF() / ma - b.redF() / mb) <= tolerance &&
               std::abs(a.greenF() / ma - b.greenF() / mb) <= tolerance &&
               std::abs(a.blueF() / ma - b.blueF() / mb) <= tolerance;
    }
};

QColor TableColour(const SColormapSettings &settings, double coordinate)
{
    const unsigned char *table = ColormapTableBytes(settings);
    // Rounds to the nearest of 1024 entries of three bytes each: 0.0 gives entry 0, 0.5 gives 512
    // and 1.0 gives 1023. The clamp keeps coordinates outside 0 to 1 within the table.
    const int index = std::clamp(int(coordinate * 1023.0 + 0.5), 0, 1023);
    return QColor(table[3 * index], table[3 * index + 1], table[3 * index + 2]);
}
} // namespace

TEST_F(ISOSurfaceRenderTest, TheSphereCoversItsDiscInMagentaOrInTheColoursOfAnotherVariable)
{
    for (bool lists : {true, false}) {
        SCOPED_TRACE(lists ? "display lists" : "raw models");
        UseDisplayLists(lists);
        CSurfaceBlockScene scene;
        COpenGLDrawer *view = ViewOf();
        auto iso = Iso(scene, Sphere());
        QImage image = Render(view);
        // One subject and one paint make one extraction. The same count is checked again after the
        // recolouring.
        EXPECT_EQ(iso->extracted.size(), 1);
        for (const auto &inside : {std::pair{4.0, 3.0}, std::pair{2.0, 3.0}, std::pair{3.0, 4.1}}) {
            const QColor pixel = Front(view, image, inside.first, inside.second);
            EXPECT_NE(pixel, kBackground) << inside.first << ", " << inside.second;
            EXPECT_TRUE(SameHue(pixel, QColor(255, 0, 255))) << qPrintable(pixel.name());
        }
        // The point (4.4, 4.4) is only 1.4 from the centre along each axis but about 1.98 in a
        // straight line, so it tells a disc from a square.
        for (const auto &outside : {std::pair{4.7, 3.0}, std::pair{3.0, 1.3}, std::pair{4.4, 4.4}})
            EXPECT_EQ(Front(view, image, outside.first, outside.second), kBackground);
        // The poles lie on the hole: the fans around them are blanked, on both sides.
        EXPECT_EQ(Front(view, image, 3.0, 3.0), kBackground);
        // This pixel is beside the pole, within a fan triangle and not on its tip. Background here
        // also means that the far side does not show through the hole.
        EXPECT_EQ(Front(view, image, 3.1, 3.05), kBackground);

        // Coloured by f through the weights: 6 on the left, 7 on the right,
        // the ends of the range that the scalars set.
        iso->SetScalarVariable(scene.m_nF, false);
        // The geometric colour has to be off for the scalar to decide the colour. Otherwise the
        // surface would stay magenta.
        iso->SetGeometricColor(false, false);
        image = Render(view);
        CISOSurface *drawable = iso->GetDrawable();
        EXPECT_EQ(drawable->GetColormapRange(), (std::pair<double, double>{6.0, 7.0}));
        const SColormapSettings colormap = drawable->GetColormapSettings();
        const QColor left = Front(view, image, 2.0, 3.0);
        const QColor right = Front(view, image, 4.0, 3.0);
        // With the range 6 to 7, a value of 6 maps to (6 - 6) / (7 - 6) = 0, the first table
        // entry, and 7 maps to 1, the last.
        EXPECT_TRUE(SameHue(left, TableColour(colormap, 0.0))) << qPrintable(left.name());
        EXPECT_TRUE(SameHue(right, TableColour(colormap, 1.0))) << qPrintable(right.name());
        // Without this check, a colormap whose two ends share a hue would let the comparisons
        // above pass with the sides swapped.
        EXPECT_FALSE(SameHue(left, right));
        // Colouring by a variable reuses the triangles at hand, so no second extraction has run.
        EXPECT_EQ(iso->extracted.size(), 1);
    }
}

TEST_F(ISOSurfaceRenderTest, ASubjectWithoutTrianglesAndAnOverlayDrawNothing)
{
    for (bool lists : {true, false}) {
        SCOPED_TRACE(lists ? "display lists" : "raw models");
        UseDisplayLists(lists);
        CSurfaceBlockScene scene;
        COpenGLDrawer *view = ViewOf();
        auto iso = Iso(scene, SIsoSurfaceResult());
        CISOSurface *drawable = iso->GetDrawable();
        const QImage image = Render(view);
        // The subject was extracted, so the empty picture comes from its empty result and not from
        // a skipped subject.
        EXPECT_EQ(iso->extracted.size(), 1);
        for (double x : {2.0, 3.0, 4.0})
            EXPECT_EQ(Front(view, image, x, 3.0), kBackground);
        // Nothing to draw means that no slot gets a list, and -1 stands for a slot without one.
        for (int slot = 0; slot < CDrawable::DisplayListCount; ++slot)
            EXPECT_EQ(drawable->GetDisplayListId(slot), -1) << slot;

        auto full = Iso(scene, Sphere());
        // Prepare and Draw are called directly here and not from the view's own paint, so the test
        // has to make the context current.
        view->makeCurrent();
        full->GetDrawable()->Prepare();
        const qint64 changes = full->GetDrawable()->GetChangeCounter();
        // The overlay pass must leave the drawable as it was: same change counter, geometry still
        // not built, no shaded list. The sphere has triangles, so an empty result cannot be the
        // cause.
        full->GetDrawable()->Draw(true);
        EXPECT_EQ(full->GetDrawable()->GetChangeCounter(), changes);
        EXPECT_FALSE(full->GetDrawable()->IsGeometryValid());
        EXPECT_EQ(full->GetDrawable()->GetDisplayListId(CDrawable::ShadedList), -1);
    }
}

TEST_F(ISOSurfaceRenderTest, OnlyANewGriddedSubjectInvalidatesADrawnSurface)
{
    CSurfaceBlockScene scene;
    auto *simulation = static_cast<CTestSimulation *>(CSimulationManager::Instance()->FindSimulation(
        scene.SimulationId()));
    COpenGLDrawer *view = ViewOf();
    auto iso = Iso(scene, Sphere());
    CISOSurface *drawable = iso->GetDrawable();
    Render(view);
    ASSERT_TRUE(drawable->IsGeometryValid());
    // This item gets neither a grid type nor a block, so it can be a subject without counting as a
    // grid subject.
    const qint64 bare = simulation->Add(TestModule::kBlockType)->GetId();
    iso->AddSubjectItem(bare);
    // The block is already a subject. Adding it again, and then setting both items in another
    // order, leaves one grid subject and nothing stale.
    iso->AddSubjectItem(scene.ItemId());
    iso->SetSubjectItems({bare, scene.ItemId()});
    EXPECT_TRUE(drawable->IsGeometryValid());
    EXPECT_EQ(iso->GetGridSubjects().size(), 1u);
    EXPECT_EQ(iso->CountStaleSubjects(), 0);
    // Dropping the block takes the grid subjects from one to none, so the drawn geometry no longer
    // holds.
    iso->SetSubjectItems({bare});
    EXPECT_FALSE(drawable->IsGeometryValid());
    EXPECT_TRUE(iso->GetGridSubjects().empty());
}

TEST_F(ISOSurfaceRenderTest, ACloneInAnotherViewDrawsAtOnceFromTheCopiedResults)
{
    for (bool lists : {true, false}) {
        SCOPED_TRACE(lists ? "display lists" : "raw models");
        UseDisplayLists(lists);
        CSurfaceBlockScene scene;
        COpenGLDrawer *first = ViewOf(1);
        auto iso = Iso(scene, Sphere());
        // The value is set before the first paint, so the whole test needs a single extraction.
        iso->SetIsoValue(0.5);
        Render(first);
        COpenGLDrawer *second = ViewOf(2);
        // The simulation has to be in the second view too before a clone there can show anything
        // of it.
        CSimulationManager::Instance()->AddSimulationToView(scene.SimulationId(), 2, -1);
        std::unique_ptr<ISelectable> clone(iso->Clone(2, -1));
        const QImage image = Render(second);
        EXPECT_TRUE(SameHue(Front(second, image, 4.0, 3.0), QColor(255, 0, 255)))
            << qPrintable(Front(second, image, 4.0, 3.0).name());
        // The original was not asked to extract again, although its clone has been drawn in the
        // other view.
        EXPECT_EQ(iso->extracted.size(), 1);
        // The clone was drawn in the second view, so it is destroyed while that view's context is
        // current.
        second->makeCurrent();
        clone.reset();
    }
}

TEST_F(ISOSurfaceRenderTest, TheVectorSkipCountsGridSubjectsAndTheirVertices)
{
    for (bool lists : {true, false}) {
        SCOPED_TRACE(lists ? "display lists" : "raw models");
        UseDisplayLists(lists);
        CDerivedDataScene scene;
        // With u the same everywhere, the nodes and the weight given to a vertex below do not
        // change its glyph.
        const qint64 u = scene.AddVariable("u", [](const DVector3D &) { return 600.0; });
        qint64 blocks[2];
        for (qint64 &block : blocks) {
            CItem *item = scene.Simulation()->Add(TestModule::kBlockType);
            item->SetGridType(1);
            block = item->GetId();
            // Both blocks get the same lattice. What sets them apart in the picture is the y of
            // their canned vertices.
            scene.AddBlock(block, IVector3D{3, 3, 3}, Lattice());
        }
        COpenGLDrawer *view = MakeView(160, 120);
        view->FitToBox(DVector3D{0.5, 0.0, 0.0}, DVector3D{7.5, 4.0, 2.0});
        // Two rows of six vertices (two flat triangles each) at y = 1 and
        // y = 3, from the blocks that are grid subjects 0 and 1.
        auto iso = std::make_unique<CCannedISOSurface>(scene.SimulationId(), 1);
        for (int row = 0; row < 2; ++row) {
            for (int m = 1; m <= 6; ++m)
                CFakeIsoSource::AddVertex(iso->canned[blocks[row]], DVector3D{double(m), 1.0 + 2.0 * row, 1.0},
                                          IVector3D{1, 1, 1}, IVector3D{2, 1, 1}, 1.0);
            iso->AddSubjectItem(blocks[row]);
        }
        // (600, 600, 600) in the XZ plane: a glyph along x of length 0.6.
        iso->SetVectorVariable(u, false);
        iso->SetVectorPlane(2, false);
        iso->SetDisplayType(6, false);
        QImage image = Render(view);
        // A glyph runs from x = m to m + 0.6, so m + 0.3 is its middle. Without a skip the second
        // row is complete, which makes its absence below meaningful.
        for (int m = 1; m <= 6; ++m)
            EXPECT_NE(image.pixelColor(view->ProjectToWidget(DVector3D{m + 0.3, 3.0, 1.0})), kBackground) << m;
        iso->SetVectorSkip(1, false);
        image = Render(view);
        for (int m = 1; m <= 6; ++m) {
            const QPoint first = view->ProjectToWidget(DVector3D{m + 0.3, 1.0, 1.0});
            const QPoint second = view->ProjectToWidget(DVector3D{m + 0.3, 3.0, 1.0});
            // A skip of 1 keeps every second vertex. Vertex indices are m - 1, so 0, 2 and 4
            // remain, which are the glyphs at m = 1, 3 and 5.
            EXPECT_EQ(image.pixelColor(first) != kBackground, (m - 1) % 2 == 0) << m;
            // The skip applies to the grid subjects as well: subject 1 is passed over as a whole,
            // so even its first vertex has no glyph.
            EXPECT_EQ(image.pixelColor(second), kBackground) << m;
        }
    }
}
