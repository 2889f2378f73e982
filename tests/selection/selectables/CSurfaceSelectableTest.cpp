/*
 * Checks selectables that stand for a layer of constant index in a structured block: their texts,
 * ranges and clones, the animated section, and the extent, plane cut and scalar extreme computed
 * from grid data. The first tests work from an item's dimensions and build on SBlock, which opens
 * a simulation holding one block. The later ones use scenes that register grids with CGridManager,
 * from which the selectables must fetch fronts and to which they must give them back. Face numbers
 * pair up by direction: 2 and 3 are the low and high J faces, 4 and 5 the low and high K faces.
 */
#include "selection/selectables/CFaceSelectable.h"

#include "core/items/CItem.h"
#include "data/grid/cuts/SGridCutOutput.h"
#include "data/managers/CGridManager.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/ItemTexts.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/data/CDerivedDataScene.h"
#include "support/data/CTestGridFront.h"
#include "support/selection/CTestSelectable.h"
#include "support/view/CSurfaceBlockScene.h"
#include "view/drawables/surface/CSurfaceDrawable.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

namespace
{
constexpr qint64 kView = 1;

// Opens a simulation in kView with one block item and resets it when the test body ends. Declare
// it before the selectables: locals are destroyed in reverse order, so they go while the
// simulation still exists.
struct SBlock
{
    CTestSimulation *simulation = nullptr;
    qint64 simulationId = -1;
    CItem *item = nullptr;

    explicit SBlock(const IVector3D &dims)
    {
        // OpenTestSimulation fills in the simulation pointer as well as returning the id, so it
        // has to run before Add.
        simulationId = OpenTestSimulation(kView, &simulation);
        item = simulation->Add(TestModule::kBlockType);
        item->SetDimensions(dims);
    }
    // The simulation manager is shared by the tests of a process, so the block must not leave its
    // simulation to the next one.
    ~SBlock() { ResetSimulationManager(); }
};
} // namespace

TEST(SurfaceSelectableTest, AFaceCoversTheWholeBlockFace)
{
    SBlock block(IVector3D{10, 20, 30});
    // Face 3 is the high J side: 3 / 2 = 1 gives the direction and the odd number picks the far
    // end, so the constant index is the J dimension, 20. The directions that are not constant
    // report 1.
    CFaceSelectable face(1, block.simulationId, kView, block.item->GetId(), 3, true);
    EXPECT_EQ(face.GetConstDirection(), 1);
    EXPECT_EQ(face.GetConstIndex(1), 20);
    EXPECT_EQ(face.GetConstIndices(), (IVector3D{1, 20, 1}));
    // The range stays that of the whole block, J included; the constant index is what narrows it
    // to one layer.
    EXPECT_EQ(face.GetRangeStart(), (IVector3D{1, 1, 1}));
    EXPECT_EQ(face.GetRangeEnd(), (IVector3D{10, 20, 30}));
    EXPECT_EQ(face.GetBlockFace(), 3);
    EXPECT_EQ(face.GetStatusbarString(),
              QStringLiteral("Face Jmax [%1]").arg(ItemStatusText(block.simulationId, block.item->GetId())));
    EXPECT_EQ(face.GetColumnCount(), 2);
    EXPECT_EQ(face.GetColumnText(1), "Jmax");
    EXPECT_EQ(face.GetBaseDataDockMask(), 0);
    EXPECT_TRUE(face.GetCanCalculatePlaneIntersection());
    EXPECT_EQ(face.GetAnalyzeDataFilterList(), QVector<qint64>{0});

    // The caller owns the raw pointer that Clone returns. The copy goes into view 2 and is found
    // there by its own serial, which shows that cloning also registers it.
    std::unique_ptr<ISelectable> clone(face.Clone(2, block.item->GetId()));
    auto *copy = dynamic_cast<CFaceSelectable *>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetViewId(), 2);
    EXPECT_EQ(copy->GetBlockFace(), 3);
    EXPECT_EQ(CSelectableManager::Instance()->FindSelectable(2, block.simulationId, copy->GetSerial()), copy);
}

TEST(SurfaceSelectableTest, EachNewSurfaceStartsWithItsClassSettingsWhateverOthersChanged)
{
    // Surfaces of a class share their first settings until one changes its
    // own: a change must stay with that surface, and faces and plain
    // surfaces keep their different starts.
    SBlock block(IVector3D{4, 5, 6});
    const qint64 item = block.item->GetId();
    // Changed before the others are built: if a setter wrote into the settings shared by the
    // class, the face made next would start with 5 columns and mask 7.
    CFaceSelectable changed(1, block.simulationId, kView, item, 0, true);
    changed.SetColumnCount(5);
    changed.SetBaseDataDockMask(7);
    changed.SetCanCalculatePlaneIntersection(false);
    // The surfaces are created while the array is initialised, so after the setters above. A face
    // must start with 2 columns and mask 0, a plain surface with 3 and 1; mixing up the two
    // classes' settings fails too.
    struct SCase
    {
        const char *name;
        std::unique_ptr<CSurfaceSelectable> surface;
        qint64 columns;
        qint64 dockMask;
    } cases[] = {
        {"a face made after", std::make_unique<CFaceSelectable>(1, block.simulationId, kView, item, 1, true), 2, 0},
        {"a plain surface made after",
         std::make_unique<CSurfaceSelectable>(1, block.simulationId, kView, item, 2, 1, IVector3D{1, 1, 1},
                                              IVector3D{4, 5, 6}, true),
         3, 1},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.surface->GetColumnCount(), c.columns);
        EXPECT_EQ(c.surface->GetBaseDataDockMask(), c.dockMask);
        EXPECT_TRUE(c.surface->GetCanCalculatePlaneIntersection());
    }
    // Read at the end, since building the later surfaces must not put the changed one back to the
    // class settings.
    EXPECT_EQ(changed.GetColumnCount(), 5);
    EXPECT_EQ(changed.GetBaseDataDockMask(), 7);
    EXPECT_FALSE(changed.GetCanCalculatePlaneIntersection());
}

TEST(SurfaceSelectableTest, ASurfaceKnowsTheBlockFaceItLiesOn)
{
    SBlock block(IVector3D{10, 20, 30});
    // J = 5 lies inside the block, so the texts give the direction and index instead of a face
    // name.
    CSurfaceSelectable surface(1, block.simulationId, kView, block.item->GetId(), 1, 5, IVector3D{1, 1, 1},
                               IVector3D{10, 20, 30}, true);
    EXPECT_EQ(surface.GetConstIndices(), (IVector3D{1, 5, 1}));
    EXPECT_EQ(surface.GetStatusbarString(),
              QStringLiteral("Surface J = 5 [%1]").arg(ItemStatusText(block.simulationId, block.item->GetId())));
    EXPECT_EQ(surface.GetColumnText(1), "J");
    EXPECT_EQ(surface.GetColumnText(2), "5");
    // Pairs of J index and expected face. With 20 nodes along J, index 20 is face 3 and index 1 is
    // face 2; 7 touches neither end and gives -1. The face must follow each SetConstIndex.
    for (const auto &c : {std::make_pair(20, 3), std::make_pair(1, 2), std::make_pair(7, -1)}) {
        surface.SetConstIndex(1, c.first);
        EXPECT_EQ(surface.GetBlockFace(), c.second) << c.first;
    }
    // The reverse way: face 5 turns the constant direction to K and moves the index to the end of
    // that dimension, 30.
    surface.SetBlockFace(5);
    EXPECT_EQ(surface.GetConstDirection(), 2);
    EXPECT_EQ(surface.GetConstIndex(2), 30);

    std::unique_ptr<ISelectable> clone(surface.Clone(2, block.item->GetId()));
    auto *copy = dynamic_cast<CSurfaceSelectable *>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetConstDirection(), 2);
    // The loop left J at 7, yet the copy has 1 there: only the constant direction carries an
    // index.
    EXPECT_EQ(copy->GetConstIndices(), (IVector3D{1, 1, 30}));
    EXPECT_EQ(copy->GetSurfaceDrawable()->GetDisplayType(), surface.GetSurfaceDrawable()->GetDisplayType());
}

TEST(SurfaceSelectableTest, TheSectionAnimationWrapsOrReflects)
{
    // One sweep: its settings and start index, the index expected after each advance, and the
    // direction flag at the end.
    struct SCase
    {
        qint32 mode;
        qint64 steps;
        qint64 minimum;
        qint64 maximum;
        qint64 index;
        std::vector<qint64> indices; // after each call
        bool forward;
    };
    using A = SSurfaceSectionAnimation;
    // One step moves the section by 4 in this block of 101 nodes. PingPong from 99 reaches 103, 2
    // past the maximum, and reflects to 99, then goes down to 95. Loop wraps over a length of 100:
    // 103 becomes 3, and backwards 3 - 4 = -1 becomes 99. Zero steps leave the index alone, and a
    // range of one index stays put.
    const SCase cases[] = {
        {A::PingPong, 1, 1, 101, 99, {99, 95}, false},
        {A::Loop, 1, 1, 101, 99, {3}, true},
        {A::Loop, -1, 1, 101, 3, {99}, false},
        {A::Loop, 0, 1, 101, 50, {50}, true},
        {A::PingPong, 1, 40, 40, 40, {40}, true},
    };
    SBlock block(IVector3D{101, 101, 101});
    for (const SCase &c : cases) {
        CSurfaceSelectable surface(1, block.simulationId, kView, block.item->GetId(), 0, c.index,
                                   IVector3D{1, 1, 1}, IVector3D{101, 101, 101}, false);
        // A reference, so the writes below change the surface's own sweep before its first
        // advance.
        A &animation = surface.Animation();
        animation.mode = c.mode;
        animation.minimum = c.minimum;
        animation.maximum = c.maximum;
        for (qint64 expected : c.indices) {
            surface.AdvanceAnimation(c.steps);
            EXPECT_EQ(surface.GetConstIndex(0), expected) << c.mode << " " << c.steps;
        }
        EXPECT_EQ(animation.forward, c.forward) << c.mode << " " << c.steps;
    }
    // Moved by hand far from the position, the sweep restarts from the new index.
    CSurfaceSelectable surface(1, block.simulationId, kView, block.item->GetId(), 0, 10, IVector3D{1, 1, 1},
                               IVector3D{101, 101, 101}, false);
    surface.Animation().maximum = 101;
    // With a step of 4 this takes 10 to 14. Going on from there after the move to 60 would give
    // 18; the expected 64 is 60 plus one step.
    surface.AdvanceAnimation(1);
    surface.SetConstIndex(0, 60);
    surface.AdvanceAnimation(1);
    EXPECT_EQ(surface.GetConstIndex(0), 64);
}

TEST(SurfaceSelectableTest, ExtentPlaneCutAndExtremeFollowTheSurfaceAndGiveTheirGridsBack)
{
    CGridManager &grids = CGridManager::Instance();
    // The test fronts count their live instances. The factory is swapped before the scene
    // registers its grid, and the count is taken before this test has made one.
    const auto previous = grids.SetGridFrontFactory([] { return new CTestGridFront; });
    const int live = CTestGridFront::Live();
    {
        // The hole nodes have mask 0.999999, which is no less a hole than 0.
        CSurfaceBlockScene scene(IVector3D{5, 5, 5}, {IVector3D{1, 1, 1}, IVector3D{2, 1, 1}}, {}, 0.999999);
        // Layer k = 1, limited to i from 2 to 4. Node (2, 1, 1) is a hole, but the other nodes
        // with i = 2 still bring the low end of the X extent to 2.
        CSurfaceSelectable surface(1, scene.SimulationId(), kView, scene.ItemId(), 2, 1, IVector3D{2, 1, 1},
                                   IVector3D{4, 5, 5}, true);
        EXPECT_EQ(surface.GetExtentAlongDirection(DVector3D{1, 0, 0}, -1.0), std::make_pair(2.0, 4.0));
        EXPECT_EQ(surface.GetExtentAlongDirection(DVector3D{0, 0, 1}, -1.0), std::make_pair(1.0, 1.0));

        SGridCutOutput cut;
        // The vector holds the plane's normal and then its offset: x - 2.5 = 0 runs halfway
        // between the nodes with i = 2 and i = 3, as nodes sit at their own indices.
        surface.IntersectWithPlane(-1.0, DVector4D{1, 0, 0, -2.5}, cut);
        ASSERT_GT(cut.pointCount, 0);
        EXPECT_EQ(qint64(cut.points.size()), cut.pointCount);
        EXPECT_EQ(cut.weights.size(), cut.points.size());
        EXPECT_EQ(qint64(cut.uniquePoints.size()), cut.uniqueCount);
        for (const DVector3D &p : cut.points) {
            EXPECT_DOUBLE_EQ(p.x, 2.5);
            EXPECT_DOUBLE_EQ(p.z, 1.0);
        }

        // f = x + 2 y: 5 at (3, 1) and (1, 2); with i outermost the lower i is kept.
        CSurfaceSelectable face(1, scene.SimulationId(), kView, scene.ItemId(), 4, true);
        // The two holes have f = 3 and 4, so skipping them is what makes 5 the minimum. The
        // maximum is 5 + 2 * 5 = 15 at the far corner.
        SScalarExtreme extreme = face.ComputeScalarExtreme(scene.m_nF);
        EXPECT_EQ(extreme.minValue, 5.0);
        EXPECT_EQ(extreme.minIJK, (IVector3D{1, 2, 1}));
        EXPECT_EQ(extreme.minPoint, (DVector3D{1, 2, 1}));
        EXPECT_EQ(extreme.maxValue, 15.0);
        // A node of a structured grid is named by its IJK, so the node number stays -1.
        EXPECT_EQ(extreme.minNode, -1);
        EXPECT_EQ(extreme.maxOwner, face.GetSerial());
        // A scalar number that matches nothing gives an invalid extreme rather than a value.
        EXPECT_FALSE(face.ComputeScalarExtreme(-1).IsValid());
        EXPECT_FALSE(face.ComputeScalarExtreme(987654).IsValid());

        // The item's own selectable walks the whole block, only when asked to.
        CTestSelectable whole(1, scene.SimulationId(), kView, scene.ItemId());
        // (1, 0), with the minimum above the maximum, stands for an empty extent. The selectable
        // gives it until it is made the main one.
        EXPECT_EQ(whole.GetExtentAlongDirection(DVector3D{0, 1, 0}, -1.0), std::make_pair(1.0, 0.0));
        EXPECT_FALSE(whole.ComputeScalarExtreme(scene.m_nF).IsValid());
        whole.SetMainSelectable(true);
        whole.SetCanCalculateScalarExtreme(true);
        EXPECT_EQ(whole.GetExtentAlongDirection(DVector3D{0, 1, 0}, -1.0), std::make_pair(1.0, 5.0));
        // The holes lie in the layer k = 1 only; f = 3 below them comes first.
        extreme = whole.ComputeScalarExtreme(scene.m_nF);
        EXPECT_EQ(extreme.minValue, 3.0);
        EXPECT_EQ(extreme.minIJK, (IVector3D{1, 1, 2}));
        // f does not depend on k, so 15 occurs at (5, 5) in each layer and the lowest k is kept.
        EXPECT_EQ(extreme.maxIJK, (IVector3D{5, 5, 1}));
        SGridCutOutput wholeCut;
        whole.IntersectWithPlane(-1.0, DVector4D{0, 0, 1, -2.5}, wholeCut);
        EXPECT_EQ(qint64(wholeCut.points.size()), wholeCut.pointCount);
        EXPECT_GT(wholeCut.pointCount, 0);
        // Done while the scene is still alive, so the count below tells about this removal and not
        // about the scene's destructor.
        grids.RemoveGrids(scene.SimulationId(), -1, -1);
        // Every grid handed out went back, so the removed grids are gone.
        EXPECT_EQ(CTestGridFront::Live(), live);
    }
    // Put back after the inner block, when the scene and its selectables are gone.
    grids.SetGridFrontFactory(previous);
}

TEST(SurfaceSelectableTest, AnUnloadedZoneIsLoadedForItsExtent)
{
    CDerivedDataScene scene;
    CItem *zone = scene.Simulation()->Add(TestModule::kBlockType);
    zone->SetGridType(2);
    // Two cells of 1.5 along each axis reach from 0 to 3, the extent expected below.
    const STetrahedralLattice lattice = MakeTetrahedralLattice(IVector3D{2, 2, 2}, Lattice(1.5));
    scene.AddZone(zone->GetId(), lattice);
    // The same zone registered before its size is known: one node until read.
    CItem *unread = scene.Simulation()->Add(TestModule::kBlockType);
    unread->SetGridType(2);
    // Points to the file AddZone used last, with sizes of one as placeholders. Since both items
    // must give 0 to 3, the extent has to come from the loaded nodes and not from the registered
    // size.
    CGridManager::Instance().AddUnstructuredGridZone(scene.SimulationId(), unread->GetId(), 0, scene.LastFile(), 1,
                                                     IVector3D{1, 1, 1}, IVector3D{1, 1, 1}, -1.0);
    for (CItem *item : {zone, unread}) {
        CTestSelectable selectable(1, scene.SimulationId(), kView, item->GetId());
        // Without the main flag the extent would be empty, whether or not the zone was loaded.
        selectable.SetMainSelectable(true);
        EXPECT_EQ(selectable.GetExtentAlongDirection(DVector3D{1, 0, 0}, -1.0), std::make_pair(0.0, 3.0))
            << item->GetId();
    }
}
