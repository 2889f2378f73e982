#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QVector>
#include <QtGlobal>

// The timing of a streamline animation at one tick: the streak period m
// along the lines, the streak length o, the steps t per period and the
// offset a of the pattern.
struct SStreamlineAnimationTiming
{
    double period = 0.0;
    double streakLength = 0.0;
    qint64 stepsPerPeriod = 2;
    double offset = 0.0;

    // D := divisions (at least 1); m := longest ÷ D; o := (1 − gap ÷ 100) m;
    // t := max(27 − speed, 2); the phase is tick mod t (non-negative), or
    // t minus it against the lines; a := phase × m ÷ t.
    static SStreamlineAnimationTiming Compute(double longestLength, qint64 divisions, qint64 gapPercent,
                                              qint64 speed, qint64 tick, bool downstream);
};

// The ticks of one animation cycle at the speed: max(27 − speed, 2).
qint64 AnimationCycleTicks(qint64 speed);

// The non-negative remainder of value ÷ divisor (divisor above 0).
qint64 PositiveRemainder(qint64 value, qint64 divisor);

// Where the single sphere of a line is, as a fraction of its length: the
// tick within a cycle of 8 t ticks (at least 8), reversed against the lines.
double SphereCycleFraction(qint64 tick, qint64 stepsPerPeriod, bool downstream);

// The point at arc length c of a line of n points with arc lengths s and
// scalars (null for none), found by bisection and linear interpolation.
DVector3D PositionAtArcLength(const DVector3D *points, const double *arcs, const float *scalars, int n, double c,
                              float *value);
