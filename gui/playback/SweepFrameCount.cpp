#include "gui/playback/SweepFrameCount.h"

#include "gui/playback/ISweepRecordTarget.h"

#include <numeric>

namespace
{
// Keeps lcm x cycle (cycles are at most 400 ticks) within 64 bits.
constexpr qint64 kBoundLimit = qint64(1) << 50;
} // namespace

qint64 SeamlessFrameCount(const QVector<ISweepRecordTarget *> &targets, qint64 ticksPerFrame)
{
    const qint64 k = qMax<qint64>(ticksPerFrame, 1);
    // N = L / gcd(L, k) >= L / k, so an L past this bound cannot give a count
    // within the maximum; the bound also keeps the products in range.
    const qint64 bound = k > kBoundLimit / kMaximumMovieFrames ? kBoundLimit : kMaximumMovieFrames * k;
    qint64 lcm = 1;
    for (const ISweepRecordTarget *target : targets) {
        const qint64 speed = qMax<qint64>(target->GetSweepStep(), 1);
        const qint64 span = target->IsPingPong() ? 400 : 200;
        const qint64 cycle = speed >= span ? 1 : (speed + span - 1) / speed;
        lcm = lcm / std::gcd(lcm, cycle) * cycle;
        if (lcm > bound)
            return -1;
    }
    const qint64 frames = qMax<qint64>(lcm / std::gcd(lcm, k), 2);
    return frames > kMaximumMovieFrames ? -1 : frames;
}
