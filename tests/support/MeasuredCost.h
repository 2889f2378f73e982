#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

// An estimate a load asks its memory budget for, beside what a benchmark
// measured the same items to take: resident and address space.
struct SMeasuredCost
{
    const char *what;
    double estimate;
    double resident;
    double addressSpace;
};

// Each estimate is above nothing and at most the least of its figures, so
// that a refusal by it is true.
inline void ExpectWithinMeasured(std::initializer_list<SMeasuredCost> costs)
{
    for (const SMeasuredCost &cost : costs) {
        SCOPED_TRACE(cost.what);
        EXPECT_GT(cost.estimate, 0);
        EXPECT_LE(cost.estimate, std::min(cost.resident, cost.addressSpace));
    }
}
