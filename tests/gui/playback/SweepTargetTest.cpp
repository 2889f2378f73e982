#include "gui/playback/CCoordinateSurfaceSweepTarget.h"

#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr qint64 kView = 64;

TEST(CoordinateSurfaceSweepTargetTest, SweepsFromTheMinimumAndPutsThePlaneBack)
{
    const qint64 simulation = OpenTestSimulation(kView);
    auto surface = std::make_unique<CCoordinateSurfaceSelectable>(2, simulation, kView, -1, true);
    surface->m_dAnimationMinimum = 0.0;
    surface->m_dAnimationMaximum = 10.0;
    surface->m_bAnimationRangeSet = true;
    surface->m_nAnimationStep = 4;
    surface->m_nSweepMode = CCoordinateSurfaceSelectable::PingPong;
    surface->m_bAnimationForward = false;
    CPlaneIntersector *plane = surface->GetIntersector();
    plane->SetPlane(DVector3D{0.0, 0.0, 1.0}, 6.5);

    CCoordinateSurfaceSweepTarget target(*surface);
    EXPECT_TRUE(target.IsValid());
    EXPECT_EQ(target.GetSweepStep(), 4);
    EXPECT_TRUE(target.IsPingPong());
    target.SaveState();
    target.SetAnimating(true);
    EXPECT_TRUE(surface->IsAnimating());
    EXPECT_TRUE(CCoordinateSurfaceSelectable::AnimatingSurfaces().contains(surface.get()));
    target.MoveToStart();
    EXPECT_DOUBLE_EQ(plane->GetValue(), 0.0);
    EXPECT_TRUE(surface->m_bAnimationForward);
    // One tick is 10 x 0.005 x 4.
    target.Advance(5);
    EXPECT_NEAR(plane->GetValue(), 1.0, 1e-12);
    target.RestoreState();
    EXPECT_DOUBLE_EQ(plane->GetValue(), 6.5);
    EXPECT_FALSE(surface->m_bAnimationForward);
    EXPECT_FALSE(surface->IsAnimating());
    EXPECT_FALSE(CCoordinateSurfaceSelectable::AnimatingSurfaces().contains(surface.get()));
    EXPECT_EQ(plane->GetNormal(), (DVector3D{0.0, 0.0, 1.0}));

    // Gone, the surface is neither valid nor moved, and counts at speed 1.
    surface.reset();
    EXPECT_FALSE(target.IsValid());
    EXPECT_EQ(target.GetSweepStep(), 1);
    EXPECT_FALSE(target.IsPingPong());
    target.MoveToStart();
    target.Advance(3);
    target.RestoreState();
    ResetSimulationManager();
}

} // namespace
