/*
 * Moves a section's fractional position through its index range and rounds it to the index to
 * show, keeping the fraction between calls so that small steps add up.
 */
#include "selection/selectables/SSurfaceSectionAnimation.h"

#include <algorithm>
#include <cmath>

qint64 SSurfaceSectionAnimation::Advance(qint64 steps, qint64 currentIndex)
{
    if (steps == 0 || maximum <= minimum)
        return currentIndex;
    const double lo = double(minimum);
    const double hi = double(maximum);
    // A range of 1 to 101 with step 8 moves 100 * 0.005 * 8 = 4 indices per step.
    const double size = (hi - lo) * 0.005 * double(step);
    const double index = double(currentIndex);
    // Rounding leaves the position within 0.5 of the returned index, so a gap above 1.5 means the
    // surface was moved elsewhere.
    if (position < lo - 1.0 || position > hi + 1.0 || std::fabs(position - index) > 1.5)
        position = index;
    double sign = forward ? 1.0 : -1.0;
    if (steps < 0)
        sign = -sign;
    for (qint64 n = 0; n < std::abs(steps); ++n) {
        position += sign * size;
        if (mode == PingPong) {
            if (position >= hi) {
                sign = -1.0;
                position = hi - (position - hi);
            }
            if (position <= lo) {
                sign = 1.0;
                position = lo + (lo - position);
            }
        } else if (position > hi) {
            position = position - hi + lo;
        } else if (position < lo) {
            position = hi - (lo - position);
        }
        position = std::clamp(position, lo, hi);
    }
    forward = sign > 0.0;
    return std::clamp(qint64(std::floor(position + 0.5)), minimum, maximum);
}
