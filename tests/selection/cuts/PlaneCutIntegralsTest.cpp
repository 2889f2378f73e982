/*
 * Checks the integrals and extremes that CPlaneIntersector computes over plane cuts of a one-cell
 * cube, whose simple node fields let the expected areas, fluxes and forces be worked out by hand.
 * Tests create a subject, hand its serial to the intersector, set the plane and then ask for a
 * result; none of them requests the cutting as a separate step. Subjects are known by serial, so
 * one has to stay alive for as long as its cut should count.
 */
#include "selection/cuts/CPlaneIntersector.h"

#include "support/selection/CTestSelectable.h"
#include "support/view/CSurfaceBlockScene.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr qint64 kView = 1;

CDerivedDataScene::Field Constant(double value)
{
    return [value](const DVector3D &) { return value; };
}

// A unit cube block, nodes (i, j, k) for i, j, k in 1..2, with S = 1,
// V = (1, 0, 0), pressure 1 and factor 2, cut by one block subject.
struct SCube
{
    CSurfaceBlockScene scene{IVector3D{2, 2, 2},
                             {},
                             {{"S", Constant(1.0)},
                              {"vx", Constant(1.0)},
                              {"zero", Constant(0.0)},
                              {"p", Constant(1.0)},
                              {"two", Constant(2.0)}}};

    // The caller owns the subject. Subjects from repeated calls lie over the same block, so their
    // cuts are equal and only the serial tells them apart.
    std::unique_ptr<CTestSelectable> Subject() const
    {
        auto subject = std::make_unique<CTestSelectable>(1, scene.SimulationId(), kView, scene.ItemId());
        subject->SetMainSelectable(true);
        subject->SetCanCalculatePlaneIntersection(true);
        return subject;
    }
    // The velocity is (vx, 0, 0), so on a cut across x the expected flux is S * (V · n) * area = 1
    // * 1 * 1.
    SFluxResult Flux(CPlaneIntersector &cuts, double time) const
    {
        return cuts.IntegrateFlux(scene.Variable("S"), scene.Variable("vx"), scene.Variable("zero"),
                                  scene.Variable("zero"), time);
    }
};
} // namespace

TEST(PlaneCutIntegralsTest, FluxThroughTheMiddleOfACubeForAnyLengthOfTheNormal)
{
    SCube cube;
    auto subject = cube.Subject();
    for (const DVector3D &normal : {DVector3D{1, 0, 0}, DVector3D{2, 0, 0}}) {
        CPlaneIntersector cuts(cube.scene.SimulationId(), kView, -1);
        cuts.AddSubject(subject->GetSerial());
        // The value is a distance along the unit normal. Compared with the raw dot product, (2, 0,
        // 0) would put the plane at x = 0.75, outside the cube's 1..2, and the area would not be
        // 1.
        cuts.SetPlane(normal, 1.5);
        const SFluxResult flux = cube.Flux(cuts, -1.0);
        EXPECT_NEAR(flux.area, 1.0, 1e-12) << normal.x;
        EXPECT_NEAR(flux.weightedNormal.x, 1.0, 1e-12) << normal.x;
        EXPECT_NEAR(flux.weightedNormal.y, 0.0, 1e-12) << normal.x;
        EXPECT_NEAR(flux.flux, 1.0, 1e-12) << normal.x;
        EXPECT_EQ(flux.time, -1.0);
    }
}

TEST(PlaneCutIntegralsTest, PressureForceOfACutWithAFactor)
{
    SCube cube;
    auto subject = cube.Subject();
    CPlaneIntersector cuts(cube.scene.SimulationId(), kView, 77);
    cuts.AddSubject(subject->GetSerial());
    cuts.SetPlane(DVector3D{1, 0, 0}, 1.5);
    SForceRequest request;
    request.pressureId = cube.scene.Variable("p");
    request.factorId = cube.scene.Variable("two");
    request.time = -1.0;
    const QVector<SForceIntegral> forces = cuts.IntegrateForce(request);
    ASSERT_EQ(forces.size(), 1);
    const SForceIntegral &f = forces.at(0);
    EXPECT_NEAR(f.area, 1.0, 1e-12);
    // The factor scales the projected area and the force but not the plain area: 1 * 2 = 2, and
    // the force is -(1 * 2 * 1) = -2, against the normal.
    EXPECT_NEAR(f.projectedArea.x, 2.0, 1e-12);
    EXPECT_NEAR(f.pressureForce.x, -2.0, 1e-12);
    EXPECT_NEAR(f.centroid.x, 1.5, 1e-12);
    EXPECT_EQ(f.subject, 77);
    request.count = 1;
    EXPECT_TRUE(cuts.IntegrateForce(request).isEmpty());
}

TEST(PlaneCutIntegralsTest, ASubjectNoLongerRegisteredIsSkippedAndTheTimeKept)
{
    SCube cube;
    auto subject = cube.Subject();
    auto gone = cube.Subject();
    CPlaneIntersector cuts(cube.scene.SimulationId(), kView, -1);
    cuts.AddSubject(gone->GetSerial());
    cuts.AddSubject(subject->GetSerial());
    cuts.SetPlane(DVector3D{1, 0, 0}, 1.5);
    // Destroyed only after its serial was added ahead of the live one, so the integrals must get
    // past it to reach the subject that still gives flux 1.
    gone.reset();
    const SFluxResult flux = cube.Flux(cuts, -1.0);
    EXPECT_NEAR(flux.flux, 1.0, 1e-12);
    EXPECT_EQ(flux.time, -1.0);
    SForceRequest request;
    request.pressureId = cube.scene.Variable("p");
    request.time = -1.0;
    const QVector<SForceIntegral> forces = cuts.IntegrateForce(request);
    ASSERT_EQ(forces.size(), 1);
    // No factor is set in this request, so the force is the bare -(pressure * area) = -1.
    EXPECT_NEAR(forces.at(0).pressureForce.x, -1.0, 1e-12);
}

TEST(PlaneCutIntegralsTest, TheExtremeSearchesTheCurrentPlaneAndTheFirstCornerKeepsATie)
{
    SCube cube;
    auto subject = cube.Subject();
    auto twin = cube.Subject();
    CPlaneIntersector cuts(cube.scene.SimulationId(), kView, 5);
    EXPECT_FALSE(cuts.ComputeScalarExtreme(cube.scene.m_nF).IsValid());
    cuts.AddSubject(subject->GetSerial());
    cuts.AddSubject(twin->GetSerial());
    // f = x + 2 y: least at y = 1 on the plane x = value.
    cuts.SetPlane(DVector3D{1, 0, 0}, 1.25);
    EXPECT_DOUBLE_EQ(cuts.ComputeScalarExtreme(cube.scene.m_nF).minValue, 3.25);
    cuts.SetPlane(DVector3D{1, 0, 0}, 1.75);
    // Nothing asks for a new cut after the plane has moved, so the search itself must notice: on x
    // = 1.75 the least value is 1.75 + 2 * 1 and the greatest 1.75 + 2 * 2.
    const SScalarExtreme moved = cuts.ComputeScalarExtreme(cube.scene.m_nF);
    EXPECT_DOUBLE_EQ(moved.minValue, 3.75);
    EXPECT_DOUBLE_EQ(moved.maxValue, 5.75);

    // Every corner has the same value: the first corner of the first
    // triangle of the first subject wins.
    const SScalarExtreme flat = cuts.ComputeScalarExtreme(cube.scene.Variable("S"));
    const SGridCutOutput &cut = cuts.GetCut(0);
    ASSERT_FALSE(cut.triangles.empty());
    const size_t first = size_t(cut.triangles.front().i);
    // The twin's cut has the same points, so only the owner shows who kept the tie; replacing the
    // best on equal values would name the twin.
    EXPECT_EQ(flat.minOwner, subject->GetSerial());
    EXPECT_EQ(flat.maxOwner, subject->GetSerial());
    EXPECT_EQ(flat.minPoint, cut.points[first]);
    EXPECT_EQ(flat.minIJK, cut.firstNodes[first]);
}
