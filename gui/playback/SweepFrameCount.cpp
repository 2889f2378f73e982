#include "gui/playback/SweepFrameCount.h"

#include "gui/playback/ISweepRecordTarget.h"

#include <numeric>

namespace
{
// Keeps lcm x cycle within 64 bits for cycles below 2^13 ticks.
constexpr qint64 kBoundLimit = qint64(1) << 50;
} // namespace

qint64 ISweepRecordTarget::GetCycleTicks() const
{
    const qint64 speed = qMax<qint64>(GetSweepStep(), 1);
    const qint64 span = IsPingPong() ? 400 : 200;
    return speed >= span ? 1 : (speed + span - 1) / speed;
}

qint64 SeamlessFrameCount(const QVector<ISweepRecordTarget *> &targets, qint64 ticksPerFrame)
{
    const qint64 k = qMax<qint64>(ticksPerFrame, 1);
    // N = L / gcd(L, k) >= L / k, so an L past this bound cannot give a count
    // within the maximum; the bound also keeps the products in range.
    const qint64 bound = k > kBoundLimit / kMaximumMovieFrames ? kBoundLimit : kMaximumMovieFrames * k;
    qint64 lcm = 1;
    for (const ISweepRecordTarget *target : targets) {
        const qint64 cycle = qBound<qint64>(1, target->GetCycleTicks(), qint64(1) << 13);
        lcm = lcm / std::gcd(lcm, cycle) * cycle;
        if (lcm > bound)
            return -1;
    }
    const qint64 frames = qMax<qint64>(lcm / std::gcd(lcm, k), 2);
    return frames > kMaximumMovieFrames ? -1 : frames;
}
