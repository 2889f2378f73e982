/*
 * Checks surface selectables on small blocks whose results can be worked out by hand. The first
 * tests switch between nodes and cells, select block faces and animate an index; the others
 * integrate flux and wall forces over constant fields. Unit-spaced nodes make an area equal to the
 * number of faces counted. The animating surfaces are kept in a list shared by the whole class, so
 * a test must leave it empty. In every test the block or scene is declared before its surfaces and
 * so outlives them.
 */
#include "selection/selectables/CSurfaceSelectable.h"

#include "core/items/CItem.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "selection/CSelectableManager.h"
#include "support/TSignalLog.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/data/CDerivedDataScene.h"
#include "support/view/CSurfaceBlockScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
constexpr qint64 kView = 1;

// Opens a simulation with a single block and resets the simulation manager at the end of its
// scope. Both pointers are borrowed from the simulation and are not to be used after that.
struct SBlock
{
    CTestSimulation *simulation = nullptr;
    qint64 simulationId = -1;
    CItem *item = nullptr;

    explicit SBlock(const IVector3D &dims)
    {
        simulationId = OpenTestSimulation(kView, &simulation);
        item = simulation->Add(TestModule::kBlockType);
        item->SetDimensions(dims);
    }
    ~SBlock() { ResetSimulationManager(); }
};

using Field = CDerivedDataScene::Field;

// The value is captured by copy, so the returned field may outlive the call. The position is
// ignored.
Field Constant(double value)
{
    return [value](const DVector3D &) { return value; };
}

// A block of 3 x 3 x 2 unit-spaced nodes (4 x 4 x 2 with the bigger flag)
// with S = 2, V = (0, 0, 1), pressure 1 and factor 1 at every node.
struct SFlowBlock
{
    // Nodes listed in holes are blanked. The fields are the same at every node, so an integral
    // depends on geometry alone.
    explicit SFlowBlock(const std::vector<IVector3D> &holes = {}, bool bigger = false)
        : scene(bigger ? IVector3D{4, 4, 2} : IVector3D{3, 3, 2}, holes,
                {{"S", Constant(2.0)},
                 {"vx", Constant(0.0)},
                 {"vy", Constant(0.0)},
                 {"vz", Constant(1.0)},
                 {"p", Constant(1.0)},
                 {"one", Constant(1.0)}})
    {
    }
    // The K surface at k over the whole I-J range.
    std::unique_ptr<CSurfaceSelectable> Surface(qint64 k) const
    {
        // Read from the item and not written out, so the range follows the bigger flag.
        const IVector3D dims = scene.Item()->GetDimensions();
        return std::make_unique<CSurfaceSelectable>(1, scene.SimulationId(), kView, scene.ItemId(), 2, k,
                                                    IVector3D{1, 1, 1}, dims, true);
    }
    // The count is the number of segment borders, one more than the segments: 2 gives one result,
    // 4 gives three and 1 gives none. With the zero direction the surface is not cut along the
    // range; its whole area goes into one result.
    SForceRequest Force(qint64 count, const DVector3D &direction = DVector3D{}) const
    {
        SForceRequest request;
        request.direction = direction;
        request.range = {1.0, 3.0};
        request.count = count;
        request.pressureId = scene.Variable("p");
        request.factorId = scene.Variable("one");
        return request;
    }
    SFluxResult Flux(CSurfaceSelectable &surface, double time = -1.0) const
    {
        return surface.IntegrateFlux(scene.Variable("S"), scene.Variable("vx"), scene.Variable("vy"),
                                     scene.Variable("vz"), time);
    }

    CSurfaceBlockScene scene;
};

// Compares component by component, since sums over faces may differ from the exact value in the
// last digits.
void ExpectVector(const DVector3D &actual, const DVector3D &expected, const char *what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-12) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-12) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-12) << what;
}
} // namespace

TEST(SurfaceOperationsTest, NodesAndCellsKeepASurfaceOnTheLastNodeOrCell)
{
    SBlock block(IVector3D{10, 20, 30});
    struct Case
    {
        qint64 k;
        IVector3D start;
        IVector3D end;
        qint64 cellK;
        IVector3D cellStart;
        IVector3D cellEnd;
    };
    // Cells number one less than nodes in each direction, so 10, 20, 30 becomes 9, 19, 29. K = 30
    // has to drop to 29 and must come back as 30, while 15 is valid in both and stays.
    const Case cases[] = {
        {30, {1, 1, 1}, {10, 20, 30}, 29, {1, 1, 1}, {9, 19, 29}},
        {15, {1, 1, 1}, {10, 20, 30}, 15, {1, 1, 1}, {9, 19, 29}},
        // A strip on the last I node: growing back must move the end first.
        {15, {10, 1, 1}, {10, 20, 30}, 15, {9, 1, 1}, {9, 19, 29}},
    };
    for (const Case &c : cases) {
        CSurfaceSelectable surface(1, block.simulationId, kView, block.item->GetId(), 2, c.k, c.start, c.end, true);
        TSignalLog<ISelectable *> switched(CSelectableManager::Instance(),
                                           &CSelectableManager::SignalSelectableDisplayOnNodes);
        // The surface already shows on nodes, so this call must send no signal. The two real
        // switches that follow account for the count of 2 at the end.
        surface.SetDisplayOnNodes(true, false);
        EXPECT_EQ(switched.Count(), 0);
        surface.SetDisplayOnNodes(false, false);
        EXPECT_FALSE(surface.GetDisplayOnNodes());
        EXPECT_EQ(surface.GetConstIndex(2), c.cellK) << c.k;
        EXPECT_EQ(surface.GetRangeStart(), c.cellStart) << c.k;
        EXPECT_EQ(surface.GetRangeEnd(), c.cellEnd) << c.k;
        surface.SetDisplayOnNodes(true, false);
        EXPECT_EQ(surface.GetConstIndex(2), c.k);
        EXPECT_EQ(surface.GetRangeStart(), c.start) << c.k;
        EXPECT_EQ(surface.GetRangeEnd(), c.end) << c.k;
        EXPECT_EQ(switched.Count(), 2);
    }
}

TEST(SurfaceOperationsTest, BlockFacesAndTheAnimationSwitch)
{
    SBlock block(IVector3D{10, 20, 30});
    CSurfaceSelectable surface(1, block.simulationId, kView, block.item->GetId(), 0, 4, IVector3D{1, 1, 1},
                               IVector3D{10, 20, 30}, true);
    // Faces are numbered in pairs by direction, the near end first: 5 is 2 * 2 + 1, the far K end
    // at 30, and 2 is 2 * 1 + 0, the near J end at 1.
    surface.SetBlockFace(5);
    EXPECT_EQ(surface.GetConstDirection(), 2);
    EXPECT_EQ(surface.GetConstIndex(2), 30);
    surface.SetBlockFace(2);
    EXPECT_EQ(surface.GetConstDirection(), 1);
    EXPECT_EQ(surface.GetConstIndex(1), 1);

    surface.SetConstIndex(1, 7);
    surface.SetAnimating(true);
    // Asking twice must not list the surface twice, nor disturb the index 7 that is put back when
    // the animation stops.
    surface.SetAnimating(true);
    EXPECT_EQ(CSurfaceSelectable::AnimatingSurfaces(), QVector<CSurfaceSelectable *>{&surface});
    surface.SetConstIndex(1, 12);
    surface.SetAnimating(false);
    EXPECT_TRUE(CSurfaceSelectable::AnimatingSurfaces().isEmpty());
    EXPECT_EQ(surface.GetConstIndex(1), 7);
    {
        CSurfaceSelectable gone(1, block.simulationId, kView, block.item->GetId(), 0, 4, IVector3D{1, 1, 1},
                                IVector3D{10, 20, 30}, true);
        // Destroyed while still animating: the destructor has to take it off the shared list,
        // which would otherwise keep a dangling pointer.
        gone.SetAnimating(true);
    }
    EXPECT_TRUE(CSurfaceSelectable::AnimatingSurfaces().isEmpty());
}

TEST(SurfaceOperationsTest, FluxOverAFlatSurfaceAtEitherEndOfTheBlock)
{
    SFlowBlock flow;
    // 3 x 3 nodes make four unit faces. S = 2 gives the normal integral (0, 0, 8), and its product
    // with V = (0, 0, 1) is 8. The normal points along +K at both ends, unlike in the force
    // integrals, where it turns with the wall.
    for (qint64 k : {1, 2}) {
        auto surface = flow.Surface(k);
        const SFluxResult result = flow.Flux(*surface, 0.25);
        EXPECT_DOUBLE_EQ(result.area, 4.0) << k;
        ExpectVector(result.weightedNormal, DVector3D{0, 0, 8}, "normal integral");
        EXPECT_DOUBLE_EQ(result.flux, 8.0) << k;
        EXPECT_EQ(result.time, 0.25) << k;
    }
    // A single index along J integrates nothing but keeps the time.
    auto line = std::make_unique<CSurfaceSelectable>(1, flow.scene.SimulationId(), kView, flow.scene.ItemId(), 2, 1,
                                                     IVector3D{1, 2, 1}, IVector3D{3, 2, 2}, true);
    const SFluxResult empty = flow.Flux(*line, 0.5);
    EXPECT_EQ(empty.area, 0.0);
    EXPECT_EQ(empty.time, 0.5);
    // Unknown variables give a zero flux instead of a failure, and the time is still passed
    // through.
    const SFluxResult unknown = flow.Surface(1)->IntegrateFlux(-1, -1, -1, -1, 0.75);
    EXPECT_EQ(unknown.flux, 0.0);
    EXPECT_EQ(unknown.time, 0.75);
}

TEST(SurfaceOperationsTest, ABlankedNodeRemovesTheFacesTouchingIt)
{
    SFlowBlock flow({IVector3D{2, 2, 1}}, true);
    auto surface = flow.Surface(1);
    // 4 x 4 nodes make nine faces. The blanked node (2, 2) is a corner of four of them, which
    // leaves 5.
    EXPECT_DOUBLE_EQ(flow.Flux(*surface).area, 5.0);
    const QVector<SForceIntegral> forces = surface->IntegrateForce(flow.Force(2));
    ASSERT_EQ(forces.size(), 1);
    EXPECT_DOUBLE_EQ(forces.at(0).area, 5.0);
}

TEST(SurfaceOperationsTest, PressureForcePointsFromTheWallIntoTheBlock)
{
    SFlowBlock flow;
    struct Case
    {
        qint64 k;
        double inward; // z of the normal into the block
    };
    for (const Case c : {Case{1, 1.0}, Case{2, -1.0}}) {
        auto surface = flow.Surface(c.k);
        const QVector<SForceIntegral> forces = surface->IntegrateForce(flow.Force(2));
        ASSERT_EQ(forces.size(), 1);
        const SForceIntegral &f = forces.at(0);
        EXPECT_DOUBLE_EQ(f.area, 4.0);
        EXPECT_EQ(f.subject, surface->GetSerial());
        EXPECT_EQ(f.time, 0.0);
        // The projected area is the area times the normal into the block, and with pressure and
        // factor both 1 the pressure force is its exact opposite: at k = 1 they are (0, 0, 4) and
        // (0, 0, -4).
        ExpectVector(f.projectedArea, DVector3D{0, 0, 4 * c.inward}, "projected area");
        ExpectVector(f.pressureForce, -f.projectedArea, "pressure force");
        ExpectVector(f.pressureMoment, -f.projectedMoment, "pressure moment");
        ExpectVector(f.centroid, DVector3D{2, 2, double(c.k)}, "centroid");
        // The request names no velocity or temperature, so there is no shear to add.
        ExpectVector(f.viscousForce, DVector3D{}, "viscous force");
        EXPECT_TRUE(surface->IntegrateForce(flow.Force(1)).isEmpty());
    }
    // Three segments along x: each gets a third of the surface.
    auto surface = flow.Surface(1);
    // Four borders over 1 to 3 make slabs 2/3 wide and 2 long, so 4/3 each. The inner borders fall
    // between nodes, so faces must be divided among slabs; giving whole faces to one slab could
    // not produce equal areas.
    const QVector<SForceIntegral> slabs = surface->IntegrateForce(flow.Force(4, DVector3D{-1, 0, 0}));
    ASSERT_EQ(slabs.size(), 3);
    for (const SForceIntegral &slab : slabs)
        EXPECT_NEAR(slab.area, 4.0 / 3.0, 1e-12);
}

TEST(SurfaceOperationsTest, ACollapsedFirstLayerAddsNoViscousForce)
{
    CDerivedDataScene scene;
    const qint64 t = scene.AddVariable("T", Constant(300.0));
    const qint64 u = scene.AddVariable("u", Constant(10.0));
    const qint64 zero = scene.AddVariable("zero", Constant(0.0));
    CItem *item = scene.Simulation()->Add(TestModule::kBlockType);
    const IVector3D dims{3, 3, 3};
    item->SetDimensions(dims);
    item->SetGridType(1);
    // The second K layer lies on the first; the third is one above.
    scene.AddBlock(item->GetId(), dims, [](qint64 i, qint64 j, qint64 k) {
        return DVector3D{double(i), double(j), k <= 2 ? 0.0 : 1.0};
    });
    // The distance from this wall to its first layer is zero, so a velocity gradient would divide
    // by zero. The faces must add exactly nothing to the viscous sums, yet still count in the
    // area.
    CSurfaceSelectable wall(1, scene.SimulationId(), kView, item->GetId(), 2, 1, IVector3D{1, 1, 1}, dims, true);
    SForceRequest request;
    request.vxId = u;
    request.vyId = zero;
    request.vzId = zero;
    request.temperatureId = t;
    const QVector<SForceIntegral> forces = wall.IntegrateForce(request);
    ASSERT_EQ(forces.size(), 1);
    EXPECT_EQ(forces.at(0).viscousForce, DVector3D{});
    EXPECT_EQ(forces.at(0).viscousMoment, DVector3D{});
    EXPECT_DOUBLE_EQ(forces.at(0).area, 4.0);

    // The top wall sees its first layer one unit below: shear along u.
    CSurfaceSelectable top(1, scene.SimulationId(), kView, item->GetId(), 2, 3, IVector3D{1, 1, 1}, dims, true);
    const QVector<SForceIntegral> shear = top.IntegrateForce(request);
    ASSERT_EQ(shear.size(), 1);
    // Sutherland's law for the viscosity at T = 300, about 1.846e-5. Times the gradient 10 / 1 and
    // the area 4 that is about 7.4e-4, small enough to need the tight tolerance below.
    const double mu = 1.458e-6 * std::pow(300.0, 1.5) / (300.0 + 110.3);
    EXPECT_NEAR(shear.at(0).viscousForce.x, mu * 10.0 * 4.0, 1e-15);
    EXPECT_EQ(shear.at(0).viscousForce.z, 0.0);
}
