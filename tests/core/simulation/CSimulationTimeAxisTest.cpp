/*
 * Checks the time axis through its public calls: AddTime and InsertTime keep times strictly
 * ascending with their codes in step, and the lookups convert between times, codes and fractional
 * positions. Positions count from 1, so on an axis of 1.0, 2.0 and 4.0 position 2.5 lies halfway
 * between the second and third entries. AxisOf fills an axis through AddTime, and the tests then
 * query it, including with NaN, infinite and out-of-range input. An empty axis answers -1.
 */
#include "core/simulation/CSimulationTimeAxis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace
{
// Codes are read by the index of the times, so there must be at least as many codes as times. The
// result of AddTime is dropped here; a refused time shows only as a shorter list.
CSimulationTimeAxis AxisOf(const QVector<double> &times, const QVector<qint64> &codes)
{
    CSimulationTimeAxis axis;
    for (int i = 0; i < times.size(); ++i)
        axis.AddTime(times.at(i), codes.at(i));
    return axis;
}
} // namespace

TEST(SimulationTimeAxisTest, AddTimeKeepsTimesSortedWithTheirCodes)
{
    CSimulationTimeAxis axis = AxisOf({0.3, 0.1, 0.2}, {30, 10, 20});
    EXPECT_EQ(axis.GetTimes(), (QVector<double>{0.1, 0.2, 0.3}));
    EXPECT_EQ(axis.GetTimeCodes(), (QVector<qint64>{10, 20, 30}));

    // A time already in the list keeps its single entry and takes the new code, here 25 in place
    // of 20.
    axis.AddTime(0.2, 25);
    EXPECT_EQ(axis.GetTimes(), (QVector<double>{0.1, 0.2, 0.3}));
    EXPECT_EQ(axis.GetTimeCodes(), (QVector<qint64>{10, 25, 30}));

    EXPECT_FALSE(axis.AddTime(-1.0, 99));
    EXPECT_EQ(axis.GetTimeCount(), 3);
}

TEST(SimulationTimeAxisTest, RandomInsertionsStayStrictlyAscending)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> step(0, 60);
    CSimulationTimeAxis axis;
    // 500 draws from 61 possible values must repeat some, so replacing is tested along with
    // inserting. Halves are exact in a double, so equal draws give equal times and doubling a time
    // gives back its code exactly.
    for (int n = 0; n < 500; ++n) {
        const int value = step(random);
        axis.AddTime(value * 0.5, value);
    }
    const QVector<double> &times = axis.GetTimes();
    for (int i = 1; i < times.size(); ++i)
        ASSERT_LT(times.at(i - 1), times.at(i)) << i;
    for (int i = 0; i < times.size(); ++i)
        EXPECT_EQ(axis.GetTimeCodes().at(i), qint64(times.at(i) * 2)) << i;
}

TEST(SimulationTimeAxisTest, TimesThatAreNotANumberAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN compares false with every number, so an ordered search alone can't place or reject it.
    // The lists of none, one and three times cover searches of different depth.
    for (const QVector<double> &times : {QVector<double>{}, {1.0}, {1.0, 2.0, 4.0}}) {
        CSimulationTimeAxis axis = AxisOf(times, QVector<qint64>(times.size(), 1));
        EXPECT_FALSE(axis.AddTime(nan, 5));
        // For the empty list this passes the range 0 to -1, which must not lead to an access.
        EXPECT_FALSE(axis.InsertTime(nan, 5, 0, axis.GetTimeCount() - 1));
        EXPECT_EQ(axis.GetTimes(), times);
        // The list is still usable afterwards.
        EXPECT_TRUE(axis.AddTime(3.0, 3));
        EXPECT_EQ(axis.GetTimeCount(), times.contains(3.0) ? times.size() : times.size() + 1);
    }
}

TEST(SimulationTimeAxisTest, InsertTimeWithARangeBeyondTheListStaysInside)
{
    CSimulationTimeAxis axis = AxisOf({1.0, 2.0}, {1, 2});
    // The range -4 to 10 passes both ends of a list of two, yet 3.0 still lands last.
    EXPECT_TRUE(axis.InsertTime(3.0, 3, -4, 10));
    EXPECT_TRUE(axis.InsertTime(0.5, 0, 0, 10));
    EXPECT_EQ(axis.GetTimes(), (QVector<double>{0.5, 1.0, 2.0, 3.0}));
}

TEST(SimulationTimeAxisTest, PositionOfTime)
{
    const CSimulationTimeAxis axis = AxisOf({1.0, 2.0, 4.0}, {100, 200, 400});
    struct Case
    {
        double time;
        double position;
    };
    // 3.0 is halfway from 2.0 at position 2 to 4.0 at position 3, hence 2.5. Times off the axis
    // don't go to the nearer end: 0.5, 5.0 and NaN all give the last position, while -1.0 gives
    // the first.
    const Case cases[] = {
        {1.0, 1.0}, {3.0, 2.5}, {4.0, 3.0}, {2.0, 2.0}, {1.5, 1.5},
        {0.5, 3.0}, {5.0, 3.0}, {-1.0, 1.0},
        {std::numeric_limits<double>::quiet_NaN(), 3.0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(axis.PositionOfTime(c.time), c.position) << c.time;
}

TEST(SimulationTimeAxisTest, TimeAtFractionalPositions)
{
    const CSimulationTimeAxis axis = AxisOf({1.0, 2.0, 4.0}, {100, 200, 400});
    struct Case
    {
        double position;
        double time;
        double code;
    };
    // Positions are limited to 1 to 3 before the lookup, and NaN counts as the first. The limit
    // has to come before any conversion to an integer index, since converting 1e300 or infinity is
    // undefined in C++.
    const Case cases[] = {
        {1.0, 1.0, 100.0}, {2.5, 3.0, 300.0}, {0.0, 1.0, 100.0},   {10.0, 4.0, 400.0},
        {1.25, 1.25, 125.0}, {3.0, 4.0, 400.0}, {-7.5, 1.0, 100.0},
        {std::numeric_limits<double>::quiet_NaN(), 1.0, 100.0},
        {1e300, 4.0, 400.0},
        {std::numeric_limits<double>::infinity(), 4.0, 400.0},
        {-std::numeric_limits<double>::infinity(), 1.0, 100.0},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(axis.GetTimeAt(c.position), c.time) << c.position;
        EXPECT_DOUBLE_EQ(axis.GetTimeCodeAt(c.position), c.code) << c.position;
    }
    EXPECT_DOUBLE_EQ(axis.GetTimeCodeAt(axis.PositionOfTime(3.0)), 300.0);
    EXPECT_DOUBLE_EQ(axis.PositionOfTimeCode(300), 2.5);
    EXPECT_DOUBLE_EQ(axis.GetTimeAt(axis.PositionOfTimeCode(300)), 3.0);
    EXPECT_EQ(axis.GetTimeRange(), qMakePair(1.0, 4.0));
}

TEST(SimulationTimeAxisTest, EmptyAxisHasNoTime)
{
    const CSimulationTimeAxis axis;
    for (double value : {-1.0, 0.0, 1.0, 2.5})
        EXPECT_EQ(axis.GetTimeAt(value), -1.0) << value;
    for (double value : {-1.0, 0.0, 3.0})
        EXPECT_EQ(axis.PositionOfTime(value), -1.0) << value;
    EXPECT_EQ(axis.GetTimeCodeAt(1.0), -1.0);
    EXPECT_EQ(axis.GetTimeRange(), qMakePair(-1.0, -1.0));
}
