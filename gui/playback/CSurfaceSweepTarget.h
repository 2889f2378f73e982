#pragma once

#include "gui/playback/TSectionSweepTarget.h"
#include "selection/selectables/CSurfaceSelectable.h"

// A block surface's sweep moves its constant index in its constant direction.
template <>
struct TSectionSweepTraits<CSurfaceSelectable>
{
    struct SPosition
    {
        qint32 direction = 0;
        qint64 index = 0;
    };

    static SPosition Position(const CSurfaceSelectable &surface);
    static void MoveTo(CSurfaceSelectable &surface, const SPosition &position);
    static void MoveToMinimum(CSurfaceSelectable &surface);
    static bool Usable(const CSurfaceSelectable &) { return true; }
    static qint64 Step(CSurfaceSelectable &surface) { return surface.Animation().step; }
    static void SetStep(CSurfaceSelectable &surface, qint64 step) { surface.Animation().step = step; }
    static qint32 Mode(CSurfaceSelectable &surface) { return surface.Animation().mode; }
    static void SetMode(CSurfaceSelectable &surface, qint32 mode) { surface.Animation().mode = mode; }
    static bool IsForward(CSurfaceSelectable &surface) { return surface.Animation().forward; }
    static void SetForward(CSurfaceSelectable &surface, bool forward) { surface.Animation().forward = forward; }
    // Only the flag: the surface keeps its list entry and remembered place.
    static void SetAnimating(CSurfaceSelectable &surface, bool on) { surface.Animation().animating = on; }
};

// A block surface swept through its block's indices.
using CSurfaceSweepTarget = TSectionSweepTarget<CSurfaceSelectable>;
