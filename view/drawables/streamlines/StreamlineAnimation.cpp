/*
 * Turns an integer tick into places along a streamline without keeping any state. The streak
 * pattern and the single sphere both reduce the tick to a cycle with PositiveRemainder, so they
 * repeat and accept negative ticks; PositionAtArcLength turns an arc length into a point.
 */
#include "view/drawables/streamlines/StreamlineAnimation.h"

#include <algorithm>

SStreamlineAnimationTiming SStreamlineAnimationTiming::Compute(double longestLength, qint64 divisions,
                                                               qint64 gapPercent, qint64 speed, qint64 tick,
                                                               bool downstream)
{
    SStreamlineAnimationTiming timing;
    // Length 100, 50 divisions, gap 40, speed 8 and tick 20 give period 2, streak 1.2, 19 steps
    // and phase 1, so the offset is 2 ÷ 19; upstream the phase is 18.
    const qint64 d = divisions > 1 ? divisions : 1;
    timing.period = longestLength / double(d);
    timing.streakLength = (1.0 - double(gapPercent) / 100.0) * timing.period;
    timing.stepsPerPeriod = AnimationCycleTicks(speed);
    const qint64 q = PositiveRemainder(tick, timing.stepsPerPeriod);
    const qint64 phase = downstream ? q : timing.stepsPerPeriod - q;
    timing.offset = double(phase) * timing.period / double(timing.stepsPerPeriod);
    return timing;
}

qint64 PositiveRemainder(qint64 value, qint64 divisor)
{
    // The % operator keeps the sign of the value: -3 % 19 is -3, which becomes 16.
    const qint64 r = value % divisor;
    return r < 0 ? r + divisor : r;
}

double SphereCycleFraction(qint64 tick, qint64 stepsPerPeriod, bool downstream)
{
    const qint64 cycle = std::max<qint64>(8 * stepsPerPeriod, 8);
    const double f = double(PositiveRemainder(tick, cycle)) / double(cycle);
    return downstream ? f : 1.0 - f;
}

DVector3D PositionAtArcLength(const DVector3D *points, const double *arcs, const float *scalars, int n, double c,
                              float *value)
{
    // Needs n of at least 1. Bisection narrows to one segment; a c beyond either end extrapolates
    // along the end segment.
    int lo = 0;
    int hi = n - 1;
    if (n > 2) {
        while (lo < hi - 1) {
            const int mid = (lo + hi) / 2;
            if (c >= arcs[mid])
                lo = mid;
            else
                hi = mid;
        }
    }
    const double span = arcs[hi] - arcs[lo];
    // A segment without length yields its first point instead of a division by zero.
    const double h = span > 1e-30 ? (c - arcs[lo]) / span : 0.0;
    if (value && scalars)
        *value = float(double(scalars[lo]) * (1.0 - h) + double(scalars[hi]) * h);
    return points[hi] * h + points[lo] * (1.0 - h);
}

qint64 AnimationCycleTicks(qint64 speed)
{
    return std::max<qint64>(27 - speed, 2);
}
