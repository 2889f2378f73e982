/*
 * Checks selectables for one boundary patch of an unstructured zone: which patch they find, the
 * plane cut and extent computed from it, and the texts and clones of the Kelvo variant. Each test
 * gets a fresh scene holding SquareZone, whose few nodes let the expected values be worked out by
 * hand. A selectable looks for its patch by name, among boundaries and face sections, and falls
 * back to its index, which counts from 1. Cut and extent take the grid from CGridManager and must
 * release it even when they find no patch.
 */
#include "selection/selectables/CKelvoBCSelectable.h"

#include "data/grid/cuts/SGridCutOutput.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/KelvoBCTypeNames.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CBoundaryZoneScene.h"
#include "support/data/CTestGridFront.h"
#include "view/drawables/CUnsBCDrawable.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr qint64 kView = 62;
constexpr qint64 kMask = 2;
// Item id under which AddStructuredBlock registers its grid; a boundary selectable on it must find
// no patch.
constexpr qint64 kStructuredItem = 5;

// Six nodes and two patches. The wall is a flat unit square, nodes 0 to 3, joined along edge 1-2
// to a quad that climbs to z = 3 at node 5, so it spans x from 0 to 2. The stray patch also refers
// to nodes -1 and 99, which are not among the six.
CInMemoryGridReaders::SZone SquareZone()
{
    CInMemoryGridReaders::SZone zone;
    zone.nodes = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 3}};
    zone.boundaryNames = QStringList{"wall", "stray"};
    // Faces are grouped by patch in the order of boundaryNames and hold node numbers counted from
    // 0. Patch index 1 is therefore the wall and 2 the stray patch.
    zone.boundaryFaces = {{{0, 1, 2, 3}, {1, 4, 5, 2}}, {{4, 5, -1}, {5, 4, 99}}};
    // The section "Outer" gave the wall its second face.
    zone.sectionFaces = {SGridSectionFaces{"Outer", {{0, 1, 1}}}};
    return zone;
}

// The base with the clone its derived classes give.
class CPlainBCSelectable : public CUnstructuredBCSelectable
{
public:
    using CUnstructuredBCSelectable::CUnstructuredBCSelectable;
    // No test clones through this class, so null is enough; cloning is tested on
    // CKelvoBCSelectable.
    ISelectable *Clone(qint64, qint64) const override { return nullptr; }
};

// The scene is a member, so each test starts with a newly registered zone. Selectables made in a
// test body are destroyed before the fixture, and so before the scene.
class UnstructuredBCSelectableTest : public ::testing::Test
{
protected:
    // The default name matches the patch at index 1. A test that is about the index alone must
    // pass a name that matches nothing, or the name decides.
    std::unique_ptr<CUnstructuredBCSelectable> Make(qint64 itemId, qint64 index,
                                                    const QString &name = QStringLiteral("wall"))
    {
        return std::make_unique<CPlainBCSelectable>(kMask, m_Scene.SimulationId(), kView, itemId, index, name);
    }
    void AddStructuredBlock()
    {
        // The reader is given block.x before the grid is registered under that name.
        m_Scene.Readers().AddBlock("block.x", MakeBlock(IVector3D{2, 2, 2}, [](qint64 i, qint64 j, qint64 k) {
                                       return DVector3D{double(i), double(j), double(k)};
                                   }));
        auto &grids = CGridManager::Instance();
        // The factory is swapped for this one registration and then put back, so that fronts made
        // later are again those of the scene.
        const auto zoneFronts = grids.SetGridFrontFactory([] { return new CTestGridFront; });
        grids.AddStructuredGrid(m_Scene.SimulationId(), kStructuredItem, 0, "block.x", 0, -1.0,
                                IVector3D{2, 2, 2}, IVector3D{1, 1, 1});
        grids.SetGridFrontFactory(zoneFronts);
    }

    CBoundaryZoneScene m_Scene{kView, SquareZone()};
};
} // namespace

TEST_F(UnstructuredBCSelectableTest, IsACuttableMainSelectableShownAsWireframe)
{
    const auto selectable = Make(CBoundaryZoneScene::kItem, 1);
    EXPECT_EQ(selectable->GetBCIndex(), 1);
    EXPECT_EQ(selectable->GetColumnCount(), 2);
    EXPECT_TRUE(selectable->GetCanCalculatePlaneIntersection());
    EXPECT_TRUE(selectable->IsMainSelectable());
    EXPECT_EQ(selectable->GetMask(), kMask);
    ASSERT_EQ(selectable->GetOwnDrawables().size(), 1);
    auto *drawable = dynamic_cast<CUnsBCDrawable *>(selectable->GetOwnDrawables().first());
    ASSERT_NE(drawable, nullptr);
    EXPECT_EQ(drawable->GetDisplayType(), 1);
    EXPECT_EQ(drawable->GetBoundaryName(), QStringLiteral("wall"));
    EXPECT_EQ(drawable->GetSelectable(), selectable.get());
    // Constructing the base does not register it with the manager; the Kelvo class, tested below,
    // does register.
    EXPECT_FALSE(CSelectableManager::Instance()->IsRegistered(selectable.get()));
}

TEST_F(UnstructuredBCSelectableTest, WithoutItsPatchThereIsNoCutAndNoExtentAndTheGridIsReleased)
{
    AddStructuredBlock();
    // With two patches the valid indices are 1 and 2, so 0 and 3 lie just outside on either side.
    // Item 5 has a grid of the wrong kind and item 9 has none.
    const struct
    {
        const char *name;
        qint64 item;
        qint64 index;
    } cases[] = {
        {"index 0", CBoundaryZoneScene::kItem, 0},
        {"index past the list", CBoundaryZoneScene::kItem, 3},
        {"structured grid", kStructuredItem, 1},
        {"no grid", 9, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A name that names no patch.
        const auto selectable = Make(c.item, c.index, QStringLiteral("Gone"));
        SGridCutOutput out;
        // The plane x = 0.5 does cross the wall, so an empty cut comes from the missing patch and
        // not from the position of the plane.
        selectable->IntersectWithPlane(-1.0, DVector4D{1, 0, 0, -0.5}, out);
        EXPECT_EQ(out.pointCount, 0);
        EXPECT_TRUE(out.points.empty());
        // The minimum above the maximum marks an extent that met no node.
        EXPECT_EQ(selectable->GetExtentAlongDirection(DVector3D{1, 0, 0}, -1.0), std::make_pair(1.0, 0.0));
    }
    // Every grid handed out went back: removing the zone deletes its front.
    ASSERT_GE(CBoundaryZoneScene::LiveFronts(), 1);
    // A front still held by a selectable would outlive RemoveGrids and leave this count unchanged.
    // The check for at least one live front makes sure there is something to remove.
    const int before = CBoundaryZoneScene::LiveFronts();
    CGridManager::Instance().RemoveGrids(m_Scene.SimulationId(), CBoundaryZoneScene::kItem, -1);
    EXPECT_EQ(CBoundaryZoneScene::LiveFronts(), before - 1);
}

TEST_F(UnstructuredBCSelectableTest, APlaneThroughThePatchGivesCutPointsWhoseEdgeEndsAndWeightsRebuildThem)
{
    const auto selectable = Make(CBoundaryZoneScene::kItem, 1);
    SGridCutOutput out;
    // x = 0.5 crosses the square on edges 0-1 and 2-3, at (0.5, 0, 0) and (0.5, 1, 0). The second
    // face starts at x = 1 and adds no point.
    selectable->IntersectWithPlane(-1.0, DVector4D{1, 0, 0, -0.5}, out);
    ASSERT_EQ(out.pointCount, 2);
    ASSERT_EQ(out.points.size(), 2u);
    ASSERT_EQ(out.weights.size(), 2u);
    ASSERT_EQ(out.firstNodes.size(), 2u);
    ASSERT_EQ(out.uniquePoints.size(), size_t(out.uniqueCount));
    // Binding the reference to a member of the temporary zone keeps the whole zone alive to the
    // end of the scope.
    const std::vector<DVector3D> &nodes = SquareZone().nodes;
    for (size_t p = 0; p < out.points.size(); ++p) {
        // In an unstructured cut the i component holds the node number, counted from 0. The weight
        // belongs to the first node and the rest to the second: between (0, 0, 0) and (1, 0, 0), a
        // weight of 0.5 rebuilds (0.5, 0, 0).
        const DVector3D a = nodes[size_t(out.firstNodes[p].i)];
        const DVector3D b = nodes[size_t(out.secondNodes[p].i)];
        const DVector3D rebuilt = a * out.weights[p] + b * (1.0 - out.weights[p]);
        EXPECT_NEAR((rebuilt - out.points[p]).Length(), 0.0, 1e-12) << p;
        EXPECT_DOUBLE_EQ(out.points[p].x, 0.5);
    }
    // A plane beside the patch cuts nothing.
    SGridCutOutput beside;
    // x = 7 lies beyond the patch, which ends at x = 2.
    selectable->IntersectWithPlane(-1.0, DVector4D{1, 0, 0, -7.0}, beside);
    EXPECT_TRUE(beside.points.empty());
    EXPECT_TRUE(beside.uniquePoints.empty());
}

TEST_F(UnstructuredBCSelectableTest, TheExtentSpansThePatchNodesAndSkipsNodesOutsideTheGrid)
{
    // Along x the wall runs from nodes 0 and 3 at 0 to nodes 4 and 5 at 2. Along z node 5 alone
    // leaves the plane z = 0 and sets the upper end to 3.
    EXPECT_EQ(Make(CBoundaryZoneScene::kItem, 1)->GetExtentAlongDirection(DVector3D{1, 0, 0}, -1.0),
              std::make_pair(0.0, 2.0));
    EXPECT_EQ(Make(CBoundaryZoneScene::kItem, 1)->GetExtentAlongDirection(DVector3D{0, 0, 1}, -1.0),
              std::make_pair(0.0, 3.0));
    // The stray patch's nodes 4 and 5 lie at x = 2; its nodes -1 and 99 are none.
    EXPECT_EQ(Make(CBoundaryZoneScene::kItem, 2, QStringLiteral("stray"))
                  ->GetExtentAlongDirection(DVector3D{1, 0, 0}, -1.0),
              std::make_pair(2.0, 2.0));
}

TEST_F(UnstructuredBCSelectableTest, ThePatchIsThatOfItsNameABoundarysOrAFaceSectionsElseOfItsIndex)
{
    // Named "stray" at index 1: the stray patch, at x = 2.
    EXPECT_EQ(Make(CBoundaryZoneScene::kItem, 1, QStringLiteral("stray"))
                  ->GetExtentAlongDirection(DVector3D{1, 0, 0}, -1.0),
              std::make_pair(2.0, 2.0));
    // "Outer" holds the wall's second face only, at x from 1 to 2.
    const auto outer = Make(CBoundaryZoneScene::kItem, 1, QStringLiteral("Outer"));
    // Index 1 by itself would give the wall's 0 to 2, so 1 to 2 shows that the name goes before
    // the index.
    EXPECT_EQ(outer->GetExtentAlongDirection(DVector3D{1, 0, 0}, -1.0), std::make_pair(1.0, 2.0));
    SGridCutOutput out;
    // x = 0.5 meets just the wall's first face, which Outer lacks. The plane x = 1.5 further down
    // crosses edges 1-4 and 5-2 of the second face, hence two points.
    outer->IntersectWithPlane(-1.0, DVector4D{1, 0, 0, -0.5}, out);
    EXPECT_EQ(out.pointCount, 0);
    SGridCutOutput through;
    outer->IntersectWithPlane(-1.0, DVector4D{1, 0, 0, -1.5}, through);
    EXPECT_EQ(through.pointCount, 2);
    // A name neither has keeps the patch of its index.
    EXPECT_EQ(Make(CBoundaryZoneScene::kItem, 1, QStringLiteral("Gone"))
                  ->GetExtentAlongDirection(DVector3D{1, 0, 0}, -1.0),
              std::make_pair(0.0, 2.0));
}

TEST_F(UnstructuredBCSelectableTest, KelvoTextsComeFromTheBlockItemsKeys)
{
    CItem *block = m_Scene.Simulation()->FindItem(CBoundaryZoneScene::kItem, -1);
    // The keys are numbered by patch index and written before the selectables are built, so
    // constructors and text calls can both find them. Type 1 picks the second entry of
    // KelvoBCTypeNames, Farfield; type 7 lies past its five entries and gets no name.
    block->SetString("BC.1.Name", "wall", "");
    block->SetInt("BC.1.BCType", 1, 0);
    block->SetString("BC.2.Name", "odd", "");
    block->SetInt("BC.2.BCType", 7, 0);
    CKelvoBCSelectable farfield(kMask, m_Scene.SimulationId(), kView, CBoundaryZoneScene::kItem, 1, false);
    CKelvoBCSelectable odd(kMask, m_Scene.SimulationId(), kView, CBoundaryZoneScene::kItem, 2, false);
    // The simulation has no item 99, so there is no key or display name to read and the texts stay
    // empty.
    CKelvoBCSelectable orphan(kMask, m_Scene.SimulationId(), kView, 99, 1, false);
    const struct
    {
        const CKelvoBCSelectable *selectable;
        QString status;
        QString column0;
        // Without a type name this text begins at the @ sign, with no space before it.
        QString column1;
    } cases[] = {
        {&farfield, "Face wall [Farfield]", "wall", "Farfield @ " + block->GetDisplayName()},
        {&odd, "Face odd []", "odd", "@ " + block->GetDisplayName()},
        {&orphan, "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status.toStdString());
        EXPECT_EQ(c.selectable->GetStatusbarString(), c.status);
        EXPECT_EQ(c.selectable->GetColumnText(0), c.column0);
        EXPECT_EQ(c.selectable->GetColumnText(1), c.column1);
        // Columns 5 and -1 lie outside the two that have a text and must give an empty string.
        EXPECT_EQ(c.selectable->GetColumnText(5), QString());
        EXPECT_EQ(c.selectable->GetColumnText(-1), QString());
    }
    EXPECT_EQ(farfield.GetAnalyzeDataFilterList(), QVector<qint64>{7});
    auto *drawable = dynamic_cast<CUnsBCDrawable *>(farfield.GetOwnDrawables().first());
    // The constructor was passed no name, so the selectable itself has to supply the drawable with
    // the one belonging to its index.
    EXPECT_EQ(drawable->GetBoundaryName(), QStringLiteral("wall"));
    EXPECT_EQ(KelvoBCTypeNames(), (QStringList{"Wall", "Farfield", "Symmetry", "2D", ""}));
}

TEST_F(UnstructuredBCSelectableTest, AKelvoCloneKeepsIndexMainFlagAndMaskAndIsRegisteredInTheNewView)
{
    // The last argument makes this a main selectable, unlike those in the test before, so the
    // copy's flag has to come from its source.
    CKelvoBCSelectable original(kMask, m_Scene.SimulationId(), kView, CBoundaryZoneScene::kItem, 2, true);
    EXPECT_TRUE(CSelectableManager::Instance()->IsRegistered(&original));
    // Set before cloning, so that the copy must take over the current display type and not the one
    // a new selectable starts with.
    original.SetDisplayType(2, false);
    std::unique_ptr<ISelectable> clone(original.Clone(kView + 1, CBoundaryZoneScene::kItem));
    auto *copy = dynamic_cast<CKelvoBCSelectable *>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetBCIndex(), 2);
    EXPECT_TRUE(copy->IsMainSelectable());
    EXPECT_EQ(copy->GetMask(), kMask);
    EXPECT_EQ(copy->GetViewId(), kView + 1);
    EXPECT_EQ(copy->GetDisplayType(), 2);
    // The lookup uses the new view and the copy's own serial, so it succeeds only if cloning
    // registered the copy there.
    EXPECT_EQ(CSelectableManager::Instance()->FindSelectable(kView + 1, m_Scene.SimulationId(), copy->GetSerial()),
              copy);
}
