// Streamline animations as targets of the movie recorder: their cycles
// decide the seamless frame count, and a recording puts them back.
#include "gui/docks/streamline/CStreamlineSweepTarget.h"

#include "gui/playback/SweepFrameCount.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "view/drawables/streamlines/CMultiLineDrawable.h"
#include "view/drawables/streamlines/StreamlineAnimation.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
constexpr qint64 kViewId = 1;
constexpr qint64 kSimulationId = 4711;

struct SAnimated
{
    qint64 speed;
    int type;
};

// The expected ticks follow 27 minus the speed with a floor of 2: speed 24 gives 3, speed 25 gives
// exactly 2, and speed 40 would give -13 but is held at 2.
TEST(CStreamlineSweepTargetTest, CyclesLastTwentySevenTicksLessTheSpeedAtLeastTwo)
{
    const struct
    {
        qint64 speed, ticks;
    } cases[] = {{25, 2}, {24, 3}, {1, 26}, {8, 19}, {40, 2}};
    for (const auto &c : cases)
        EXPECT_EQ(AnimationCycleTicks(c.speed), c.ticks) << c.speed;
}

// The skip is the number of ticks between two frames, so the loop closes on the first frame whose
// tick is a multiple of every cycle. Speeds 8 and 15 last 19 and 12 ticks, which meet after 228;
// at skip 2 that is 114 frames. With skip 19 a single frame would close the cycle of speed 8, but
// the count stays at 2.
TEST(CStreamlineSweepTargetTest, SeamlessLoopsEndOnAWholeCycleOfEveryRecordedStreamline)
{
    const struct
    {
        QVector<SAnimated> streamlines;
        qint64 skip;
        qint64 frames;
    } cases[] = {
        {{{8, 1}}, 1, 19},
        {{{8, 1}}, 19, 2},
        {{{8, 1}, {15, 3}}, 2, 114},
        // A sphere travels each line once in eight cycles.
        {{{8, 2}}, 1, 152},
        {{{8, 2}}, 19, 8},
    };
    for (const auto &c : cases) {
        std::vector<std::unique_ptr<CStreamlineSelectable>> streamlines;
        std::vector<std::unique_ptr<CStreamlineSweepTarget>> targets;
        // Raw pointers into targets. The targets are held by unique_ptr, so their addresses stay
        // the same while the vector grows.
        QVector<ISweepRecordTarget *> recorded;
        for (const SAnimated &animated : c.streamlines) {
            streamlines.push_back(std::make_unique<CStreamlineSelectable>(64, kSimulationId, kViewId, -1, true));
            CMultiLineDrawable *drawable = streamlines.back()->GetStreamlineDrawable();
            drawable->m_nSpeed = animated.speed;
            drawable->m_nAnimationType = animated.type;
            // The target takes the view id before the simulation id, the selectable above the
            // other way round. Both are qint64, so a swap would still compile.
            targets.push_back(std::make_unique<CStreamlineSweepTarget>(kViewId, kSimulationId,
                                                                       streamlines.back()->GetSerial()));
            recorded.append(targets.back().get());
        }
        EXPECT_EQ(SeamlessFrameCount(recorded, c.skip), c.frames) << c.skip;
    }
}

TEST(CStreamlineSweepTargetTest, ARecordingAnimatesFromTickZeroAndPutsTrackingAndTypeBack)
{
    CStreamlineSelectable streamline(64, kSimulationId, kViewId, -1, true);
    CMultiLineDrawable *drawable = streamline.GetStreamlineDrawable();
    // A tick other than 0, so that the check for 0 below proves MoveToStart did something.
    drawable->m_nTick = 33;
    CStreamlineSweepTarget target(kViewId, kSimulationId, streamline.GetSerial());
    ASSERT_TRUE(target.IsValid());
    // The state has to be saved before SetAnimating changes the type from 0 to 1, or RestoreState
    // would bring back the changed one.
    target.SaveState();
    target.SetAnimating(true);
    target.MoveToStart();
    EXPECT_TRUE(drawable->IsAnimating());
    EXPECT_EQ(drawable->m_nAnimationType, 1);
    EXPECT_EQ(drawable->m_nTick, 0);
    target.Advance(5);
    target.Advance(5);
    EXPECT_EQ(drawable->m_nTick, 10);
    target.RestoreState();
    EXPECT_FALSE(drawable->IsAnimating());
    EXPECT_EQ(drawable->m_nAnimationType, 0);
    // The tick is not part of what is restored: it stays at the 10 reached by recording and does
    // not return to 33.
    EXPECT_EQ(drawable->m_nTick, 10);
}
} // namespace
