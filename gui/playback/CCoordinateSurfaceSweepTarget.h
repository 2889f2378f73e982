#pragma once

#include "gui/playback/TSectionSweepTarget.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"

// A coordinate surface's sweep moves its plane value along the plane's normal.
template <>
struct TSectionSweepTraits<CCoordinateSurfaceSelectable>
{
    using SPosition = double;

    static SPosition Position(const CCoordinateSurfaceSelectable &surface);
    static void MoveTo(CCoordinateSurfaceSelectable &surface, SPosition value);
    static void MoveToMinimum(CCoordinateSurfaceSelectable &surface) { MoveTo(surface, surface.m_dAnimationMinimum); }
    // Only a surface with a plane intersector sweeps.
    static bool Usable(const CCoordinateSurfaceSelectable &surface) { return surface.GetIntersector() != nullptr; }
    static qint64 Step(const CCoordinateSurfaceSelectable &surface) { return surface.m_nAnimationStep; }
    static void SetStep(CCoordinateSurfaceSelectable &surface, qint64 step) { surface.m_nAnimationStep = step; }
    static qint32 Mode(const CCoordinateSurfaceSelectable &surface) { return surface.m_nSweepMode; }
    static void SetMode(CCoordinateSurfaceSelectable &surface, qint32 mode) { surface.m_nSweepMode = mode; }
    static bool IsForward(const CCoordinateSurfaceSelectable &surface) { return surface.m_bAnimationForward; }
    static void SetForward(CCoordinateSurfaceSelectable &surface, bool forward)
    {
        surface.m_bAnimationForward = forward;
    }
    // Joins or leaves the animating surfaces.
    static void SetAnimating(CCoordinateSurfaceSelectable &surface, bool on) { surface.SetAnimating(on); }
};

// A coordinate surface whose plane value sweeps its animation range.
using CCoordinateSurfaceSweepTarget = TSectionSweepTarget<CCoordinateSurfaceSelectable>;
