/*
 * Checks two cut outputs field by field with non-fatal expectations, so a single run reports every
 * list that differs. Polygons and triangles are compared whole, the other lists up to their
 * counts.
 */
#include "support/data/SameCountedCut.h"

#include "support/data/CountedEntries.h"

#include <gtest/gtest.h>

void ExpectSameCountedCut(const SGridCutOutput &out, const SGridCutOutput &expected)
{
    EXPECT_EQ(out.pointCount, expected.pointCount);
    // Each side is cut at its own count, which CountedEntries clamps, so a count beyond the list
    // does not read past its end.
    EXPECT_EQ(CountedEntries(out.points, out.pointCount), CountedEntries(expected.points, expected.pointCount));
    EXPECT_EQ(CountedEntries(out.firstNodes, out.pointCount),
              CountedEntries(expected.firstNodes, expected.pointCount));
    EXPECT_EQ(CountedEntries(out.secondNodes, out.pointCount),
              CountedEntries(expected.secondNodes, expected.pointCount));
    EXPECT_EQ(CountedEntries(out.weights, out.pointCount), CountedEntries(expected.weights, expected.pointCount));
    EXPECT_EQ(out.polygons, expected.polygons);
    EXPECT_EQ(out.triangles, expected.triangles);
    EXPECT_EQ(out.uniqueCount, expected.uniqueCount);
    EXPECT_EQ(CountedEntries(out.uniquePoints, out.uniqueCount),
              CountedEntries(expected.uniquePoints, expected.uniqueCount));
}
