#pragma once

#include <QtGlobal>

// The sweep of a surface through its block: a fractional position that
// moves by (maximum - minimum) * 0.005 * step setting per step, wrapping
// (Loop) or reflecting (Ping-Pong) at the ends of [minimum, maximum].
struct SSurfaceSectionAnimation
{
    enum Mode_e
    {
        Loop = 0,
        PingPong = 1
    };

    qint64 minimum = 1;
    qint64 maximum = 1;
    bool rangeSet = false;
    qint64 step = 8;
    bool animating = false;
    bool forward = true;
    qint32 mode = Loop;
    double position = 1.0;
    bool saved = false;
    qint32 savedDirection = 0;
    qint64 savedIndex = 0;

    // Moves steps steps (negative: backwards) from the surface's current
    // index, restarting from it when the surface was moved by other means,
    // and returns the index to show; the index itself when nothing moves.
    qint64 Advance(qint64 steps, qint64 currentIndex);
};
