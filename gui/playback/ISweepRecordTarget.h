#pragma once

#include <QtGlobal>

// One surface a section-sweep recording moves; every operation finds the
// surface again and does nothing when it is gone.
class ISweepRecordTarget
{
public:
    virtual ~ISweepRecordTarget() = default;
    // The surface still exists and can be animated.
    virtual bool IsValid() const = 0;
    // The animation speed that scales each tick; 1 when the surface is gone.
    virtual qint64 GetSweepStep() const = 0;
    virtual bool IsPingPong() const = 0;
    // The ticks after which the target looks as at the start: 200 / step
    // for Loop, 400 / step for Ping-Pong, rounded up.
    virtual qint64 GetCycleTicks() const;
    // Keeps position, animating flag and direction; RestoreState puts them back.
    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;
    virtual void SetAnimating(bool animating) = 0;
    // Direction forward, at the animation minimum.
    virtual void MoveToStart() = 0;
    virtual void Advance(qint64 ticks) = 0;
};
