#include "data/solution/CSolution.h"
#include "support/data/CFunctionSolution.h"
#include "support/data/GridBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const IVector3D kOne{1, 1, 1};

CFunctionSolution ScalarBox(const IVector3D &dims, std::function<double(qint64, qint64, qint64)> value,
                            const IVector3D &origin = kOne)
{
    return CFunctionSolution(dims, origin, CFunctionSolution::Scalar(std::move(value)));
}

TEST(CSolutionTest, InitSetsTheWindowToTheWholeBox)
{
    struct SCase
    {
        IVector3D dims;
        IVector3D origin;
        IVector3D windowMax;
        IVector3D node;
        qint64 linear;
    };
    const SCase cases[] = {
        {{2, 3, 4}, {1, 1, 1}, {2, 3, 4}, {2, 3, 4}, 23},
        {{2, 3, 4}, {1, 1, 1}, {2, 3, 4}, {1, 1, 1}, 0},
        {{2, 3, 4}, {3, 1, 5}, {4, 3, 8}, {4, 2, 6}, 1 + (1 + 1 * 3) * 2},
    };
    for (const SCase &c : cases) {
        CFunctionSolution solution = ScalarBox(c.dims, [](qint64, qint64, qint64) { return 0.0; }, c.origin);
        EXPECT_EQ(solution.GetWindowMin(), c.origin);
        EXPECT_EQ(solution.GetWindowMax(), c.windowMax);
        EXPECT_EQ(solution.GetLinearIndex(c.node.i, c.node.j, c.node.k), c.linear);
        EXPECT_EQ(solution.GetStride(0), 1);
        EXPECT_EQ(solution.GetStride(1), c.dims.i);
        EXPECT_EQ(solution.GetStride(2), c.dims.i * c.dims.j);
        EXPECT_TRUE(solution.IsIndexInside(c.windowMax.i, c.windowMax.j, c.windowMax.k));
        EXPECT_FALSE(solution.IsIndexInside(c.windowMax.i + 1, c.windowMax.j, c.windowMax.k));
        EXPECT_FALSE(solution.IsIndexInside(c.origin.i, c.origin.j - 1, c.origin.k));
    }
}

TEST(CSolutionTest, SetNodeDimsLeavesTheWindow)
{
    CFunctionSolution solution = ScalarBox({2, 3, 4}, [](qint64, qint64, qint64) { return 0.0; });
    solution.SetNodeDims({5, 5, 5});
    EXPECT_EQ(solution.GetNodeDims(), (IVector3D{5, 5, 5}));
    EXPECT_EQ(solution.GetWindowMax(), (IVector3D{2, 3, 4}));
}

TEST(CSolutionTest, RangeIsComputedOnlyWhenAsked)
{
    CFunctionSolution solution = ScalarBox({2, 2, 2}, [](qint64 i, qint64 j, qint64 k) { return i + j + k; });
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(IsUnsetSolutionRange(solution.GetValueRange(c, false)));
    EXPECT_EQ(solution.GetValueRange(1, true), (SolutionRange{3.0, 6.0}));
    EXPECT_EQ(solution.GetValueRange(0, false), (SolutionRange{3.0, 6.0}));
    EXPECT_EQ(solution.GetValueMaxLocation(2), (IVector3D{2, 2, 2}));
}

TEST(CSolutionTest, RangeKeepsItsFirstComputationUntilReplaced)
{
    double scale = 1.0;
    CFunctionSolution solution = ScalarBox({2, 1, 1}, [&](qint64 i, qint64, qint64) { return scale * i; });
    EXPECT_EQ(solution.GetValueRange(0, true), (SolutionRange{1.0, 2.0}));
    scale = 10.0;
    EXPECT_EQ(solution.GetValueRange(0, true), (SolutionRange{1.0, 2.0}));
    solution.SetValueRange(0, SolutionRange{-1.0, 1.0});
    EXPECT_EQ(solution.GetValueRange(0, true), (SolutionRange{-1.0, 1.0}));
    EXPECT_EQ(solution.GetValueMinLocation(0), (IVector3D{1, 1, 1}));
}

TEST(CSolutionTest, RangeOfEachComponentWithTiesKeepingTheFirstNodeVisited)
{
    // i outermost, k innermost: among equal minima (1, 1, 2) comes before
    // (1, 2, 1) and (2, 1, 1).
    CFunctionSolution solution(
        {2, 2, 2}, kOne, [](qint64 i, qint64 j, qint64 k) {
            const double x = (i == 1 && j == 1 && k == 1) ? 5.0 : ((i + j + k == 4) ? -1.0 : 0.0);
            return DVector3D{x, double(10 * i), double(-k)};
        });
    EXPECT_EQ(solution.GetValueRange(0, true), (SolutionRange{-1.0, 5.0}));
    EXPECT_EQ(solution.GetValueMinLocation(0), (IVector3D{1, 1, 2}));
    EXPECT_EQ(solution.GetValueMaxLocation(0), (IVector3D{1, 1, 1}));
    EXPECT_EQ(solution.GetValueRange(1, false), (SolutionRange{10.0, 20.0}));
    EXPECT_EQ(solution.GetValueMinLocation(1), (IVector3D{1, 1, 1}));
    EXPECT_EQ(solution.GetValueMaxLocation(1), (IVector3D{2, 1, 1}));
    EXPECT_EQ(solution.GetValueRange(2, false), (SolutionRange{-2.0, -1.0}));
    EXPECT_EQ(solution.GetValueMinLocation(2), (IVector3D{1, 1, 2}));
}

TEST(CSolutionTest, RangeSkipsInvalidNodesAndStaysUnsetWithoutAny)
{
    struct SCase
    {
        CFunctionSolution::ValidAt valid;
        SolutionRange range;
        IVector3D minAt;
    };
    const SCase cases[] = {
        {[](qint64 i, qint64, qint64) { return i != 0; }, {2.0, 3.0}, {1, 5, 6}},
        {[](qint64, qint64, qint64) { return false; }, UnsetSolutionRange(), {0, 5, 6}},
    };
    for (const SCase &c : cases) {
        CFunctionSolution solution({3, 1, 1}, {0, 5, 6},
                                   CFunctionSolution::Scalar([](qint64 i, qint64, qint64) { return i + 1.0; }),
                                   c.valid);
        EXPECT_EQ(solution.GetValueRange(0, true), c.range);
        EXPECT_EQ(solution.GetValueMinLocation(0), c.minAt);
    }
}

TEST(CSolutionTest, CountsWindowNodesInAnyRangeOnce)
{
    // Values 0.1 i + j except 0.7 at (1, 1, 2).
    CFunctionSolution solution = ScalarBox({2, 2, 2}, [](qint64 i, qint64 j, qint64 k) {
        return (i == 1 && j == 1 && k == 2) ? 0.7 : 0.1 * i + j;
    });
    std::vector<IVector3D> locations(5, IVector3D{9, 9, 9});
    // i outermost, k innermost; 0.7 lies in both ranges and counts once.
    EXPECT_EQ(solution.CountValuesInRanges({{0.0, 1.0}, {0.5, 2.0}}, locations), 4);
    EXPECT_EQ(locations, (std::vector<IVector3D>{{1, 1, 1}, {1, 1, 2}, {2, 1, 1}, {2, 1, 2}, {9, 9, 9}}));

    std::vector<IVector3D> untouched{IVector3D{7, 7, 7}};
    EXPECT_EQ(solution.CountValuesInRange({100.0, 200.0}, untouched), 0);
    EXPECT_EQ(untouched, (std::vector<IVector3D>{IVector3D{7, 7, 7}}));

    std::vector<IVector3D> grown;
    EXPECT_EQ(solution.CountValuesInRange({2.0, 2.5}, grown), 4);
    EXPECT_EQ(grown, (std::vector<IVector3D>{{1, 2, 1}, {1, 2, 2}, {2, 2, 1}, {2, 2, 2}}));
}

TEST(CSolutionTest, ValueBlocksShareBordersAndSkipTheUnsetMarker)
{
    // I = 10 with a step of 5: blocks over i = 1-6, 6-10 and an empty third.
    CFunctionSolution solution = ScalarBox({10, 2, 1}, [](qint64 i, qint64 j, qint64) {
        return j == 2 ? 999999.0 : double(i);
    });
    EXPECT_EQ(solution.GetBlockFirstCorners(), nullptr);
    EXPECT_TRUE(solution.FindBlocksContainingValue(3.0).empty());
    solution.BuildBlockRangeTable({5, 5, 5});
    // ni = 3, nj = 1, nk = 1.
    EXPECT_EQ(solution.GetBlockFirstCorner(0), (IVector3D{1, 1, 1}));
    EXPECT_EQ(solution.GetBlockLastCorner(0), (IVector3D{6, 2, 1}));
    EXPECT_EQ(solution.GetBlockFirstCorner(1), (IVector3D{6, 1, 1}));
    EXPECT_EQ(solution.GetBlockLastCorner(1), (IVector3D{10, 2, 1}));
    EXPECT_EQ(solution.GetBlockFirstCorner(2), (IVector3D{11, 1, 1}));
    EXPECT_EQ(solution.GetBlockLastCorner(2), (IVector3D{10, 2, 1}));
    EXPECT_EQ(solution.GetBlockFirstCorner(3), (IVector3D{1, 1, 1}));
    EXPECT_EQ(solution.GetBlockLastCorner(3), (IVector3D{0, 0, 0}));
    ASSERT_NE(solution.GetBlockFirstCorners(), nullptr);
    EXPECT_EQ(solution.GetBlockLastCorners()[1], (IVector3D{10, 2, 1}));

    struct SCase
    {
        double value;
        std::vector<qint64> blocks;
    };
    const SCase cases[] = {
        {3.0, {0}}, {6.0, {0, 1}}, {10.0, {1}}, {11.0, {}}, {999999.0, {}}, {0.5, {}},
    };
    for (const SCase &c : cases)
        EXPECT_EQ(solution.FindBlocksContainingValue(c.value), c.blocks) << c.value;
}

TEST(CSolutionTest, ValueBlocksAreBuiltOnce)
{
    CFunctionSolution solution = ScalarBox({4, 1, 1}, [](qint64 i, qint64, qint64) { return double(i); });
    solution.BuildBlockRangeTable({2, 2, 2});
    const qint64 reads = solution.reads;
    solution.BuildBlockRangeTable({1, 1, 1});
    EXPECT_EQ(solution.reads, reads);
    EXPECT_EQ(solution.GetBlockLastCorner(0), (IVector3D{3, 1, 1}));
}

TEST(CSolutionTest, IntegerValueTruncatesTowardZero)
{
    struct SCase
    {
        double value;
        qint64 integer;
    };
    const SCase cases[] = {
        {2.7, 2}, {-2.7, -2}, {0.0, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}, {1e300, 0},
    };
    for (const SCase &c : cases) {
        CFunctionSolution solution = ScalarBox({1, 1, 1}, [&](qint64, qint64, qint64) { return c.value; });
        EXPECT_EQ(solution.GetIntegerValueAtIJK(kOne), c.integer) << c.value;
    }
}

TEST(CSolutionTest, PartListHoldsTheSolutionItself)
{
    CFunctionSolution solution = ScalarBox({1, 1, 1}, [](qint64, qint64, qint64) { return 0.0; });
    EXPECT_EQ(solution.GetPartList(), std::vector<CSolution *>{&solution});
}

class CSolutionInterpolateTest : public ::testing::Test
{
protected:
    // Nodes on the unit lattice, value 100 i + 10 j + k.
    static double NodeValue(qint64 i, qint64 j, qint64 k) { return 100.0 * i + 10.0 * j + k; }
};

TEST_F(CSolutionInterpolateTest, PointOnANodeOfTheNeighbourhoodAnswersThatNode)
{
    auto grid = MakeGrid({3, 3, 3}, Lattice());
    CFunctionSolution solution = ScalarBox({3, 3, 3}, NodeValue);
    struct SCase
    {
        IVector3D given;
        IVector3D onNode;
    };
    const SCase cases[] = {
        {{2, 2, 2}, {2, 2, 2}},
        {{2, 2, 2}, {3, 2, 1}},
        {{1, 1, 1}, {2, 2, 2}},
        {{3, 3, 3}, {2, 3, 3}},
    };
    for (const SCase &c : cases) {
        const DVector3D point{double(c.onNode.i - 1), double(c.onNode.j - 1), double(c.onNode.k - 1)};
        EXPECT_EQ(solution.Interpolate(point, c.given, grid.get()), NodeValue(c.onNode.i, c.onNode.j, c.onNode.k));
    }
}

TEST_F(CSolutionInterpolateTest, InverseDistanceMeanOverTheNeighbourhood)
{
    auto grid = MakeGrid({2, 1, 1}, Lattice());
    CFunctionSolution solution = ScalarBox({2, 1, 1}, NodeValue);
    // A quarter of the way from node 1 to node 2: weights 4 and 4/3.
    const double expected = (NodeValue(1, 1, 1) * 4.0 + NodeValue(2, 1, 1) * 4.0 / 3.0) / (4.0 + 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(solution.Interpolate({0.25, 0.0, 0.0}, {1, 1, 1}, grid.get()), expected);
}

TEST_F(CSolutionInterpolateTest, NeighbourhoodStaysInsideABoxThatDoesNotStartAtOne)
{
    const IVector3D origin{1, 1, 6};
    auto grid = MakeGrid({2, 1, 5}, Lattice(), origin);
    CFunctionSolution solution = ScalarBox({2, 1, 5}, NodeValue, origin);
    // Midway between nodes (1, 1, 8) and (2, 1, 8), and the nodes at k 7 and 9.
    const double value = solution.Interpolate({0.5, 0.0, 7.0}, {1, 1, 8}, grid.get());
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_GT(value, NodeValue(1, 1, 7));
    EXPECT_LT(value, NodeValue(2, 1, 9));
    EXPECT_EQ(solution.Interpolate({1.0, 0.0, 9.0}, {2, 1, 10}, grid.get()), NodeValue(2, 1, 10));
}

} // namespace
