/*
 * Checks how a boundary patch of an unstructured grid becomes drawable buffers, and how these
 * behave when built on worker threads, when a stage throws and when a node is picked. Scenes
 * supply small in-memory zones; a drawable finds its patch by item id and name and fills its
 * buffers in Prepare. Each face gets its own run of node slots, and triangle, edge and outline
 * indices refer to slots, not to grid nodes. The staged tests hand several drawables to one
 * CDrawablePreparer and compare or draw the outcome. Preferences are global state, so the main
 * fixture saves and restores them.
 */
#include "view/drawables/CUnsBCDrawable.h"

#include "core/preferences/CPreferences.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CBoundaryZoneScene.h"
#include "support/data/CDerivedDataScene.h"
#include "support/view/CGLViewFixture.h"
#include "view/drawables/pick/CGLPoint.h"
#include "view/opengl/CDrawablePreparer.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace
{
constexpr qint64 kView = 61;

// Nodes 0 to 6 in the plane z = 0 and node 7 off it.
CInMemoryGridReaders::SZone PatchZone()
{
    CInMemoryGridReaders::SZone zone;
    // Faces below refer to these nodes by position, counted from 0. Node 7 lies far from the rest,
    // so a bounding box over all grid nodes instead of the patch's own would be noticed.
    zone.nodes = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}, {5, 5, 5}};
    zone.boundaryNames = QStringList{"wall", "thrice", "folded", "stray"};
    // Face lists belong to the names above by position: the first list is "wall", the last
    // "stray".
    zone.boundaryFaces = {
        // Two quads and a triangle, with a two-node face between them.
        {{0, 1, 2, 3}, {0, 1}, {1, 4, 5, 2}, {2, 5, 6}},
        // Edge 1-2 in three faces.
        {{0, 1, 2}, {1, 2, 3}, {2, 1, 7}},
        // Edges 3-7 and 3-6 each twice in one face.
        {{3, 7, 3, 6}},
        // A node before the grid and one past it.
        {{4, 5, -1}, {5, 6, 99}},
    };
    return zone;
}

QVector<quint32> U32(std::initializer_list<quint32> values)
{
    return QVector<quint32>(values);
}

// Builds a patch on the calling thread, with the display type set before Prepare. The staged test
// uses its result as the reference.
std::unique_ptr<CUnsBCDrawable> Prepared(const CBoundaryZoneScene &scene, const QString &name, int type = 3)
{
    auto drawable = std::make_unique<CUnsBCDrawable>(scene.SimulationId(), kView, CBoundaryZoneScene::kItem, name);
    drawable->SetDisplayType(type);
    drawable->Prepare();
    return drawable;
}

// Tests here change the shared preferences, which would otherwise leak into later tests.
class UnsBCDrawableTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Saved.CopyFrom(CPreferences::Instance()); }
    void TearDown() override
    {
        CPreferences::Instance().CopyFrom(m_Saved);
        // Copying the saved settings back comes first, so that the cached values are derived from
        // the restored ones.
        CPreferences::Instance().UpdateCachedValues();
    }
    CPreferences m_Saved;
};
} // namespace

TEST_F(UnsBCDrawableTest, QuadsAndATriangleGiveFanTrianglesFaceEdgesAndTheirBoundaryAsOutline)
{
    CBoundaryZoneScene scene(kView, PatchZone());
    const auto drawable = Prepared(scene, "wall");
    // The two-node face takes no slots, so the second quad starts at slot 4 and the triangle at
    // slot 8. Nodes 1, 2 and 5 appear again for every face that uses them.
    EXPECT_EQ(drawable->GetNodeIndices(), (QVector<qint64>{0, 1, 2, 3, 1, 4, 5, 2, 2, 5, 6}));
    // Each face is a fan from its first slot: the quad in slots 4 to 7 gives 4, 5, 6 and 4, 6, 7.
    EXPECT_EQ(drawable->GetTriangleIndices(), U32({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10}));
    // Every face closes its own loop, so the shared edge 1-2 is listed as slots 1, 2 and again as
    // 7, 4. For the outline, edges are matched by grid node rather than by slot. The skipped
    // two-node face must not count there, or edge 0-1 would be lost from the outline.
    EXPECT_EQ(drawable->GetEdgeIndices(),
              U32({0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6, 6, 7, 7, 4, 8, 9, 9, 10, 10, 8}));
    // 1-2 and 2-5 are shared.
    EXPECT_EQ(drawable->GetOutlineIndices(), U32({0, 1, 2, 3, 3, 0, 4, 5, 5, 6, 9, 10, 10, 8}));
    ASSERT_EQ(drawable->GetPositions().size(), 11);
    // Slot 5 is the second corner of the second quad, which is node 4.
    EXPECT_EQ(drawable->GetPositions()[5], (DVector3D{2, 0, 0}));
    // Shaded faces carry their flat normal on every slot.
    for (const DVector3D &normal : drawable->GetNormals())
        EXPECT_EQ(normal, (DVector3D{0, 0, 1}));
    EXPECT_EQ(*drawable->GetBoundingBoxMin(), (DVector3D{0, 0, 0}));
    EXPECT_EQ(*drawable->GetBoundingBoxMax(), (DVector3D{2, 2, 0}));
    EXPECT_EQ(drawable->GetCopyCount(), 0);
}

TEST_F(UnsBCDrawableTest, EdgesUsedThriceOrTwiceInOneFaceAreNoOutline)
{
    CBoundaryZoneScene scene(kView, PatchZone());
    // An edge is outline only if it is used exactly once, in either direction. In "thrice" the
    // face {2, 1, 7} runs 2-1 backwards and still counts with the other two uses of 1-2. In
    // "folded" the loop 3-7-3-6 walks both of its edges there and back, so nothing remains.
    const struct
    {
        const char *patch;
        QVector<quint32> outline;
    } cases[] = {
        {"thrice", U32({0, 1, 2, 0, 4, 5, 5, 3, 7, 8, 8, 6})},
        {"folded", U32({})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Prepared(scene, c.patch)->GetOutlineIndices(), c.outline) << c.patch;
}

TEST_F(UnsBCDrawableTest, NodesOutsideTheGridSitAtTheOriginInTheBoxAndTakeTheNanColour)
{
    CBoundaryZoneScene scene(kView, PatchZone());
    const auto drawable = Prepared(scene, "stray");
    // The strays are the third corner of each triangle, slots 2 and 5. They keep their slots, so
    // the indices of the other nodes do not shift.
    ASSERT_EQ(drawable->GetPositions().size(), 6);
    EXPECT_EQ(drawable->GetPositions()[2], DVector3D());
    EXPECT_EQ(drawable->GetPositions()[5], DVector3D());
    // The real nodes of this patch all have x = 2, so a minimum of 0 in x comes from the strays at
    // the origin.
    EXPECT_EQ(*drawable->GetBoundingBoxMin(), (DVector3D{0, 0, 0}));
    // Without a solution the others take the top of the colormap range; the
    // strays are read from nowhere and left out of the value range.
    const QVector<float> &values = drawable->GetValues();
    ASSERT_EQ(values.size(), 6);
    // The marker is the largest float, not a real NaN, so it can be compared for equality.
    EXPECT_EQ(values[2], std::numeric_limits<float>::max());
    EXPECT_EQ(values[5], std::numeric_limits<float>::max());
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_EQ(drawable->GetValueRangeRaw(), std::make_pair(1.0, 1.0));
}

TEST_F(UnsBCDrawableTest, AnUnknownPatchOrItemBuildsNothing)
{
    CBoundaryZoneScene scene(kView, PatchZone());
    EXPECT_TRUE(Prepared(scene, "inlet")->GetPositions().isEmpty());
    // The patch name exists but item 77 does not, so the lookup fails on the item. Prepare must
    // cope with that and leave the box pointer null.
    CUnsBCDrawable orphan(scene.SimulationId(), kView, 77, "wall");
    orphan.SetDisplayType(1);
    orphan.Prepare();
    EXPECT_TRUE(orphan.GetPositions().isEmpty());
    EXPECT_EQ(orphan.GetBoundingBoxMin(), nullptr);
}

TEST_F(UnsBCDrawableTest, TheGlyphLimitIsTheLargestListOfPointsAndAFifthOfItWithFiveCopies)
{
    // Nodes times copies is what counts: 5 x 17895697 = 89478485 just fits, and one node more
    // gives 89478490, past the limit.
    const struct
    {
        qint64 nodes;
        qint64 copies;
        bool fits;
    } cases[] = {
        {89478485, 1, true},
        {89478486, 1, false},
        {17895697, 5, true},
        {17895698, 5, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CUnsBCDrawable::GlyphVerticesFit(c.nodes, c.copies), c.fits) << c.nodes << " x " << c.copies;
}

TEST_F(UnsBCDrawableTest, TheBoundaryTrianglesAreTheFanOverTheNodeSlots)
{
    CBoundaryZoneScene scene(kView, PatchZone());
    CUnsBCDrawable drawable(scene.SimulationId(), kView, CBoundaryZoneScene::kItem, "wall");
    QVector<DVector3D> positions;
    QVector<qint64> nodes;
    QVector<quint32> triangles;
    // No Prepare has run on this drawable; the call fills the three output arrays itself.
    ASSERT_TRUE(drawable.GetBoundaryTriangles(positions, nodes, triangles, -DBL_MAX));
    EXPECT_EQ(triangles, U32({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10}));
    EXPECT_EQ(nodes, (QVector<qint64>{0, 1, 2, 3, 1, 4, 5, 2, 2, 5, 6}));
    EXPECT_EQ(positions[9], (DVector3D{2, 1, 0}));
    CUnsBCDrawable unknown(scene.SimulationId(), kView, CBoundaryZoneScene::kItem, "none");
    // The same arrays go in still filled from the call above, so a failed lookup has to clear the
    // positions and not just return false.
    EXPECT_FALSE(unknown.GetBoundaryTriangles(positions, nodes, triangles, -DBL_MAX));
    EXPECT_TRUE(positions.isEmpty());
}

namespace
{
// A strip of n x 1 quads per patch, eight patches of one zone.
CInMemoryGridReaders::SZone StripZone(int patches, int quads)
{
    CInMemoryGridReaders::SZone zone;
    // Neighbouring patches share a column of nodes, hence one column more than there are quads in
    // total.
    const int columns = patches * quads + 1;
    // Row 0 takes indices 0 to columns - 1 and row 1 follows. Since z grows with the square of the
    // column, the slope changes from quad to quad, and so do the normals; a flat strip could not
    // reveal normals mixed up between patches.
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < columns; ++c)
            zone.nodes.push_back(DVector3D{double(c), double(row), 0.1 * c * c});
    for (int p = 0; p < patches; ++p) {
        zone.boundaryNames << QStringLiteral("patch%1").arg(p);
        GridBoundaryFaces faces;
        for (int q = 0; q < quads; ++q) {
            // Column where the quad starts, counted over all patches. With 2 patches of 3 quads
            // there are 7 columns, and the first quad of patch 1 is {3, 4, 11, 10}.
            const qint64 c = p * quads + q;
            faces.push_back({c, c + 1, columns + c + 1, columns + c});
        }
        zone.boundaryFaces.push_back(faces);
    }
    return zone;
}

// Fails its first worker stages.
class CThrowingBCDrawable : public CUnsBCDrawable
{
public:
    using CUnsBCDrawable::CUnsBCDrawable;
    void PrepareParallel() override
    {
        // The throw comes before the base stage, so a failed attempt leaves no positions from it.
        // The counter falls each time, which lets a later attempt succeed.
        if (m_nThrows > 0) {
            --m_nThrows;
            throw std::runtime_error("worker stage failed");
        }
        CUnsBCDrawable::PrepareParallel();
    }
    int m_nThrows = 0;
};
} // namespace

TEST_F(UnsBCDrawableTest, SiblingPatchesPreparedInStagesOnThePoolEqualTheSerialBuildOverManyFrames)
{
    constexpr int kPatches = 8;
    CBoundaryZoneScene scene(kView, StripZone(kPatches, 40));
    // The pool has to be enabled explicitly here; the fixture puts the previous settings back.
    CPreferences::Instance().Set(PreferenceKey::UseParallelSurfacePrep, true);
    CPreferences::Instance().Set(PreferenceKey::ParallelSurfacePrepThreads, 4);
    std::vector<std::unique_ptr<CUnsBCDrawable>> serial;
    std::vector<std::unique_ptr<CUnsBCDrawable>> staged;
    QVector<IDrawable *> list;
    for (int p = 0; p < kPatches; ++p) {
        const QString name = QStringLiteral("patch%1").arg(p);
        serial.push_back(Prepared(scene, name));
        staged.push_back(std::make_unique<CUnsBCDrawable>(scene.SimulationId(), kView, CBoundaryZoneScene::kItem,
                                                          name));
        // Even patches pass through type 0 and odd ones are set to 3 twice. All end at 3, the type
        // the serial copies were built with, so the buffers can be compared.
        staged.back()->SetDisplayType(p % 2 ? 3 : 0);
        staged.back()->SetDisplayType(3);
        // The list borrows plain pointers; the vector above keeps ownership and must outlive the
        // preparer's use of them.
        list.append(staged.back().get());
    }
    CDrawablePreparer preparer;
    for (int frame = 0; frame < 25; ++frame) {
        // Without this, drawables that are still valid after the first frame would have nothing to
        // rebuild, and the later frames would test nothing.
        for (auto &drawable : staged)
            drawable->InvalidateAll();
        preparer.Prepare(list);
        for (int p = 0; p < kPatches; ++p) {
            SCOPED_TRACE(QStringLiteral("frame %1 patch %2").arg(frame).arg(p).toStdString());
            // The comparison is exact, so a staged build has to give the same numbers in the same
            // order as the serial one. The first mismatch ends the test, with frame and patch
            // named by the trace.
            ASSERT_EQ(staged[size_t(p)]->GetPositions(), serial[size_t(p)]->GetPositions());
            ASSERT_EQ(staged[size_t(p)]->GetNormals(), serial[size_t(p)]->GetNormals());
            ASSERT_EQ(staged[size_t(p)]->GetEdgeIndices(), serial[size_t(p)]->GetEdgeIndices());
            ASSERT_EQ(staged[size_t(p)]->GetOutlineIndices(), serial[size_t(p)]->GetOutlineIndices());
            ASSERT_EQ(staged[size_t(p)]->GetTriangleIndices(), serial[size_t(p)]->GetTriangleIndices());
            ASSERT_EQ(*staged[size_t(p)]->GetBoundingBoxMax(), *serial[size_t(p)]->GetBoundingBoxMax());
        }
    }
    // Sixteen drawables and 25 rebuilds must share one load of the grid.
    EXPECT_EQ(scene.LoadCount(), 1);
}

class UnsBCDrawableViewTest : public CGLViewFixture
{
};

TEST_F(UnsBCDrawableViewTest, AThrowingWorkerIsAbortedDrawsNothingAndIsRetried)
{
    COpenGLDrawer *view = MakeView(64, 48, kView);
    CBoundaryZoneScene scene(kView, StripZone(2, 3));
    CPreferences::Instance().Set(PreferenceKey::UseParallelSurfacePrep, true);
    CPreferences::Instance().Set(PreferenceKey::ParallelSurfacePrepThreads, 2);
    CThrowingBCDrawable failing(scene.SimulationId(), kView, CBoundaryZoneScene::kItem, "patch0");
    CUnsBCDrawable sound(scene.SimulationId(), kView, CBoundaryZoneScene::kItem, "patch1");
    // Exactly one failure: the first Prepare hits it, the second gets through.
    failing.m_nThrows = 1;
    CDrawablePreparer preparer;
    // The exception must not leave this call, nor spoil the sibling prepared alongside it.
    preparer.Prepare({&failing, &sound});
    EXPECT_TRUE(preparer.IsFailureReported());
    EXPECT_TRUE(failing.IsAborted());
    EXPECT_TRUE(failing.GetPositions().isEmpty());
    EXPECT_FALSE(sound.IsAborted());
    EXPECT_FALSE(sound.GetPositions().isEmpty());

    // Draw issues OpenGL calls, so the view's context has to be current first.
    view->makeCurrent();
    const qint64 counter = failing.GetChangeCounter();
    failing.Draw(false);
    sound.Draw(false);
    // Drawing the aborted drawable must neither count as a change nor mark it valid; otherwise the
    // next Prepare would pass it over.
    EXPECT_EQ(failing.GetChangeCounter(), counter);
    EXPECT_FALSE(failing.IsGeometryValid());
    EXPECT_TRUE(failing.NeedsPrepare());
    EXPECT_TRUE(sound.IsGeometryValid());

    // Nothing is invalidated by hand here: the pending state left by the abort is enough to
    // trigger the retry.
    preparer.Prepare({&failing, &sound});
    EXPECT_FALSE(failing.IsAborted());
    // Three quads of four slots each.
    EXPECT_EQ(failing.GetPositions().size(), 12);
    failing.Draw(false);
    EXPECT_TRUE(failing.IsGeometryValid());
    // The lists are released by hand before the drawables and the view go out of scope.
    failing.ReleaseDisplayLists();
    sound.ReleaseDisplayLists();
}

TEST_F(UnsBCDrawableTest, APickedNodeReadsItsValueAndNamesTheItemAnItemIdVariableHolds)
{
    CDerivedDataScene scene;
    constexpr qint64 kZone = 2;
    // Nodes with x < 0 hold the zone's own item id, the others an id no item has.
    const qint64 owner = scene.AddVariable("owner", [](const DVector3D &p) { return p.x < 0.0 ? 2.0 : 7.0; });
    CUnstructuredCgnsWriter::SZone zone = CUnstructuredCgnsWriter::Hexahedron();
    // The shift gives node 4 a negative x and node 5 a positive one, so the variable holds 2 at
    // the first and 7 at the second.
    for (DVector3D &node : zone.nodes)
        node = node + DVector3D{-0.5, -0.5, 0.0};
    // CGNS counts nodes from 1, so the patch corners 5 to 8 are nodes 4 to 7 in the picks below.
    zone.sections = {{"top", 7, 1, {5, 6, 7, 8}}, {"Cells", 20, 1, {17, 1, 2, 3, 4, 5, 6, 7, 8}}};
    scene.AddCgnsZone(kZone, zone);
    CItem *item = scene.Simulation()->Add(TestModule::kBlockType, kZone);
    // With this flag the value is read as an item id, and the pick text names that item or says
    // None.
    CVariableManager::Instance()->FindVariable(owner)->SetExtraFlag(true);
    CUnsBCDrawable drawable(scene.SimulationId(), 1, kZone, "top");
    drawable.SetDisplayType(3);
    drawable.Prepare();
    ASSERT_EQ(drawable.GetPositions().size(), 4);

    // A node past the grid yields DBL_MAX as its value but keeps the variable's name. Without a
    // variable, name and text both become empty.
    const struct
    {
        const char *name;
        qint64 variable;
        qint64 node;
        QString variableName;
        double value;
        QString text;
    } cases[] = {
        {"own item", owner, 4, "owner", 2.0, QString(": %1 [2]").arg(item->GetDisplayName())},
        {"no such item", owner, 5, "owner", 7.0, ": None"},
        {"node outside the grid", owner, 99, "owner", DBL_MAX, ": None"},
        {"no variable", -1, 4, "", DBL_MAX, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        drawable.SetScalarVariable(c.variable);
        // Geometric colouring is not switched off again, so the row without a variable has to stay
        // last.
        if (c.variable == -1)
            drawable.SetGeometricColor(true);
        const DVector3D at{0.5, 0.5, 0.0};
        // The picked node travels in the first component of the index. The point's position is
        // free and matches no node, which shows that it is passed through rather than looked up.
        const CGLPoint point(drawable.GetId(), false, at, IVector3D{c.node, 0, 0}, 999999.0);
        DVector3D position;
        IVector3D index{3, 3, 3};
        // Stale texts show that name and text are overwritten even when the answer is empty. The
        // index, in contrast, must come back as it went in.
        QString variable = "stale";
        double value = 0.0;
        QString text = "stale";
        drawable.DescribePick(&point, position, index, variable, value, text);
        EXPECT_EQ(position, at);
        EXPECT_EQ(index, (IVector3D{3, 3, 3}));
        EXPECT_EQ(variable, c.variableName);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(text, c.text);
    }
}
