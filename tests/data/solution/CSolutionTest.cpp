/*
 * Checks the behaviour CSolution gives its derived classes: index arithmetic, value ranges and
 * their locations, counting, value blocks and interpolation. The solutions under test compute
 * their values from a function of (i, j, k), so expected results can be worked out by hand and no
 * file is needed. Ranges and value blocks are computed on request and then kept, so the order of
 * calls within a test matters. Where nodes tie or are listed, the order is i outermost and k
 * innermost, although the linear index runs fastest in i. The row scan is compared with a plain
 * node-by-node scan written here.
 */
#include "data/solution/CSolution.h"
#include "data/solution/wrappers/CInterpSolution.h"
#include "support/data/CFunctionSolution.h"
#include "support/data/GridBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The usual first node of an index box, since indices start at 1 unless an origin says otherwise.
// It also turns a size into an inclusive last index, as in origin + dims - kOne.
const IVector3D kOne{1, 1, 1};

// The scalar is repeated in the three vector components, so tests may ask for the range of any
// component and expect the same answer.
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
    // The window ends at origin + dims - 1; in the last case that is (3 + 2 - 1, 1 + 3 - 1, 5 + 4
    // - 1) = (4, 3, 8). Its node (4, 2, 6) has offsets (1, 1, 1) from the origin, so the linear
    // index is 1 + (1 + 1 * 3) * 2 = 9.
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
        // Tests both sides of the box: one step past the last i, and one step before the first j.
        EXPECT_FALSE(solution.IsIndexInside(c.windowMax.i + 1, c.windowMax.j, c.windowMax.k));
        EXPECT_FALSE(solution.IsIndexInside(c.origin.i, c.origin.j - 1, c.origin.k));
    }
}

TEST(CSolutionTest, SetNodeDimsLeavesTheWindow)
{
    CFunctionSolution solution = ScalarBox({2, 3, 4}, [](qint64, qint64, qint64) { return 0.0; });
    // Changing the size afterwards does not move the window, which keeps the extent it got at
    // construction. Code that resizes a solution cannot rely on the window following.
    solution.SetNodeDims({5, 5, 5});
    EXPECT_EQ(solution.GetNodeDims(), (IVector3D{5, 5, 5}));
    EXPECT_EQ(solution.GetWindowMax(), (IVector3D{2, 3, 4}));
}

TEST(CSolutionTest, RangeIsComputedOnlyWhenAsked)
{
    CFunctionSolution solution = ScalarBox({2, 2, 2}, [](qint64 i, qint64 j, qint64 k) { return i + j + k; });
    // With false the call only reports what is known, and before any scan that is the unset range.
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(IsUnsetSolutionRange(solution.GetValueRange(c, false)));
    EXPECT_EQ(solution.GetValueRange(1, true), (SolutionRange{3.0, 6.0}));
    // Asking for component 1 scanned all three, so components 0 and 2 can now be read without a
    // request to compute. The sums run from 1 + 1 + 1 = 3 to 2 + 2 + 2 = 6.
    EXPECT_EQ(solution.GetValueRange(0, false), (SolutionRange{3.0, 6.0}));
    EXPECT_EQ(solution.GetValueMaxLocation(2), (IVector3D{2, 2, 2}));
}

TEST(CSolutionTest, RangeKeepsItsFirstComputationUntilReplaced)
{
    double scale = 1.0;
    CFunctionSolution solution = ScalarBox({2, 1, 1}, [&](qint64 i, qint64, qint64) { return scale * i; });
    EXPECT_EQ(solution.GetValueRange(0, true), (SolutionRange{1.0, 2.0}));
    // The function reads scale by reference, so a second scan would give 10 to 20. The unchanged
    // answer shows that the kept range is used even when computing is allowed.
    scale = 10.0;
    EXPECT_EQ(solution.GetValueRange(0, true), (SolutionRange{1.0, 2.0}));
    solution.SetValueRange(0, SolutionRange{-1.0, 1.0});
    EXPECT_EQ(solution.GetValueRange(0, true), (SolutionRange{-1.0, 1.0}));
    // Setting a range replaces the two values only; the location is still the one found by the
    // scan, though no node holds -1.
    EXPECT_EQ(solution.GetValueMinLocation(0), (IVector3D{1, 1, 1}));
}

TEST(CSolutionTest, RangeOfEachComponentWithTiesKeepingTheFirstNodeVisited)
{
    // i outermost, k innermost: among equal minima (1, 1, 2) comes before
    // (1, 2, 1) and (2, 1, 1).
    CFunctionSolution solution(
        {2, 2, 2}, kOne, [](qint64 i, qint64 j, qint64 k) {
            // An index sum of 4 is reached by three nodes of this box, which all get the minimum
            // -1, so the location shows which of them won. The maximum 5 sits on the first node
            // alone.
            const double x = (i == 1 && j == 1 && k == 1) ? 5.0 : ((i + j + k == 4) ? -1.0 : 0.0);
            return DVector3D{x, double(10 * i), double(-k)};
        });
    EXPECT_EQ(solution.GetValueRange(0, true), (SolutionRange{-1.0, 5.0}));
    EXPECT_EQ(solution.GetValueMinLocation(0), (IVector3D{1, 1, 2}));
    EXPECT_EQ(solution.GetValueMaxLocation(0), (IVector3D{1, 1, 1}));
    EXPECT_EQ(solution.GetValueRange(1, false), (SolutionRange{10.0, 20.0}));
    EXPECT_EQ(solution.GetValueMinLocation(1), (IVector3D{1, 1, 1}));
    EXPECT_EQ(solution.GetValueMaxLocation(1), (IVector3D{2, 1, 1}));
    // The component is -k, so its minimum -2 belongs to k = 2, first met at (1, 1, 2).
    EXPECT_EQ(solution.GetValueRange(2, false), (SolutionRange{-2.0, -1.0}));
    EXPECT_EQ(solution.GetValueMinLocation(2), (IVector3D{1, 1, 2}));
}

// Scans with the finite-only rule of the derived solutions.
class CFiniteScanSolution : public CFunctionSolution
{
public:
    using CFunctionSolution::CFunctionSolution;
    // The argument makes the scan skip NaN and infinities. If no finite value remains, the range
    // becomes 0 to 0 instead of staying unset.
    void ComputeValueRange() override { ScanValueRange(true); }
};

// A scalar solution that answers its rows as scalars, as the storages do.
class CScalarRowSolution : public CFunctionSolution
{
public:
    using CFunctionSolution::CFunctionSolution;
    // Fills only the scalar buffer and returns true to say so; the vector buffer is left as it
    // was. A blend may therefore meet one input with scalar rows and another with vector rows.
    bool GetRowVectors(qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid, DVector3D *,
                       double *scalars) override
    {
        GetRowValues(i, j, k, count, valid, scalars);
        return true;
    }
};

struct SExpectedRange
{
    // The unset range is inverted, its first value above its second, so the first ordinary value
    // can replace both ends.
    SolutionRange range = UnsetSolutionRange();
    IVector3D minAt, maxAt;
};

// The rule itself: i outermost, k innermost, strict comparisons.
SExpectedRange ScanInVisitingOrder(CSolution &solution, int c, bool finiteOnly)
{
    SExpectedRange expected;
    const IVector3D lo = solution.GetOrigin();
    // The upper corner is inclusive, hence the subtraction of one.
    const IVector3D hi = lo + solution.GetNodeDims() - kOne;
    // When no value beats the starting range, both locations stay at the first node of the box.
    expected.minAt = expected.maxAt = lo;
    for (qint64 i = lo.i; i <= hi.i; ++i)
        for (qint64 j = lo.j; j <= hi.j; ++j)
            for (qint64 k = lo.k; k <= hi.k; ++k) {
                if (!solution.IsNodeValid(i, j, k))
                    continue;
                // Reads one node at a time, so the reference result does not depend on the row
                // reading that the test examines.
                const DVector3D vector = solution.GetVectorAt(i, j, k);
                const double v = c == 0 ? vector.x : c == 1 ? vector.y : vector.z;
                // NaN would drop out anyway, since comparisons with it are false; the explicit
                // test is what keeps infinities out.
                if (finiteOnly && !std::isfinite(v))
                    continue;
                // Strict comparison keeps the first of equal values. It also treats 0.0 and -0.0
                // as equal, so the sign of the zero met first survives.
                if (v < expected.range.first) {
                    expected.range.first = v;
                    expected.minAt = {i, j, k};
                }
                // Not an else branch: the first value accepted has to set the minimum and the
                // maximum alike.
                if (v > expected.range.second) {
                    expected.range.second = v;
                    expected.maxAt = {i, j, k};
                }
            }
    // A range still inverted after the loops means that no finite value was found.
    if (finiteOnly && expected.range.second < expected.range.first)
        expected.range = SolutionRange{0.0, 0.0};
    return expected;
}

TEST(CSolutionTest, RowScanFindsTheExtremesAndTiesOfAScanInVisitingOrder)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double big = std::numeric_limits<double>::max();
    struct SCase
    {
        const char *name;
        IVector3D dims, origin;
        CFunctionSolution::VectorAt vectorAt;
        CFunctionSolution::ValidAt validAt;
    };
    // Each case aims at one way a row scan could differ from the plain scan. In the fourth, the
    // largest product 6 * 3 * 2 = 36 lies on a node where (6 + 3) % 3 is 0, which is invalid, so
    // the maximum must be 30 at (5, 3, 2). The last case is 300 nodes long in i, with values that
    // repeat along i and a hole at i = 280.
    const SCase cases[] = {
        {"ties on every row", {5, 4, 3}, {1, 1, 1},
         [](qint64 i, qint64 j, qint64 k) { return DVector3D{double((i + j + k) % 3), double(j % 2), -double(i % 2)}; },
         {}},
        {"signed zeros, NaN and infinities", {4, 3, 3}, {2, 5, 3},
         [=](qint64 i, qint64 j, qint64 k) {
             // The index stays between 0 and 7 because i, j and k are positive here. The first
             // node (2, 5, 3) gives (2 + 10 + 9) % 8 = 5, the largest double.
             const double pick[] = {0.0, -0.0, nan, inf, -inf, big, -big, 1.0};
             return DVector3D{pick[(i + 2 * j + 3 * k) % 8], pick[(i * j + k) % 8], (i + j) % 2 ? nan : -0.0};
         },
         {}},
        {"only NaN and the start values", {3, 2, 2}, {1, 1, 1},
         [=](qint64 i, qint64, qint64) { return DVector3D{nan, i == 2 ? big : nan, -big}; }, {}},
        {"invalid nodes holding the extremes", {6, 3, 2}, {1, 1, 1},
         [](qint64 i, qint64 j, qint64 k) { return DVector3D{double(i * j * k), -double(i), double(k)}; },
         [](qint64 i, qint64 j, qint64) { return (i + j) % 3 != 0; }},
        {"rows longer than a piece", {300, 2, 2}, {3, 1, 1},
         [](qint64 i, qint64 j, qint64 k) { return DVector3D{double((i * 7) % 11), double(j - k), double(i % 250)}; },
         [](qint64 i, qint64, qint64 k) { return i != 280 || k != 1; }},
    };
    for (const SCase &c : cases) {
        CFunctionSolution plain(c.dims, c.origin, c.vectorAt, c.validAt);
        CFiniteScanSolution finite(c.dims, c.origin, c.vectorAt, c.validAt);
        // A blend of a scalar-row input with a vector one, and of two
        // scalar-row inputs, is the weighted input there.
        const CFunctionSolution::VectorAt vectorAt = c.vectorAt;
        // Only the x component is kept, as a scalar solution has one value per node.
        CScalarRowSolution scalar(c.dims, c.origin, CFunctionSolution::Scalar([vectorAt](qint64 i, qint64 j, qint64 k) {
                                      return vectorAt(i, j, k).x;
                                  }),
                                  c.validAt);
        CFunctionSolution zero(c.dims, c.origin, [](qint64, qint64, qint64) { return DVector3D{}; });
        CScalarRowSolution scalarZero(c.dims, c.origin, [](qint64, qint64, qint64) { return DVector3D{}; });
        CInterpSolution mixed(&scalar, &zero, 1.0);
        CInterpSolution scalars(&scalar, &scalarZero, 1.0);
        CSolution *solutions[] = {&plain, &finite, &mixed, &scalars};
        for (size_t n = 0; n < 4; ++n) {
            CSolution *solution = solutions[n];
            // The reference must follow the same rule as the solution: one of the four ignores
            // non-finite values, the others let infinities become extremes.
            const bool finiteOnly = solution == &finite;
            for (int component = 0; component < 3; ++component) {
                // The reference is taken from the same object, so any arithmetic a blend does on
                // its inputs is present on both sides of the comparison.
                const SExpectedRange expected = ScanInVisitingOrder(*solution, component, finiteOnly);
                const SolutionRange range = solution->GetValueRange(component, true);
                // Plain equality is too strict for NaN, which differs from itself, and too loose
                // for zeros, where 0.0 == -0.0 would hide that the wrong node supplied the value.
                const auto same = [](double a, double b) {
                    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
                };
                const std::string where = std::string(c.name) + ", solution " + std::to_string(n) +
                                          ", component " + std::to_string(component);
                EXPECT_TRUE(same(range.first, expected.range.first)) << where << ": " << range.first;
                EXPECT_TRUE(same(range.second, expected.range.second)) << where << ": " << range.second;
                EXPECT_EQ(solution->GetValueMinLocation(component), expected.minAt) << where;
                EXPECT_EQ(solution->GetValueMaxLocation(component), expected.maxAt) << where;
            }
        }
    }
}

TEST(CSolutionTest, RangeSkipsInvalidNodesAndStaysUnsetWithoutAny)
{
    struct SCase
    {
        CFunctionSolution::ValidAt valid;
        SolutionRange range;
        IVector3D minAt;
    };
    // The values are 1, 2 and 3 at i = 0, 1 and 2. Leaving out i = 0 gives 2 to 3 with the minimum
    // at i = 1; with no valid node the range stays unset and the location stays at the origin.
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
    // Longer than the four matches on purpose: the list is filled from the front and not
    // shortened, so the fifth entry must keep its 9s. Callers need the returned count to know how
    // many entries are valid.
    std::vector<IVector3D> locations(5, IVector3D{9, 9, 9});
    // i outermost, k innermost; 0.7 lies in both ranges and counts once.
    EXPECT_EQ(solution.CountValuesInRanges({{0.0, 1.0}, {0.5, 2.0}}, locations), 4);
    EXPECT_EQ(locations, (std::vector<IVector3D>{{1, 1, 1}, {1, 1, 2}, {2, 1, 1}, {2, 1, 2}, {9, 9, 9}}));

    std::vector<IVector3D> untouched{IVector3D{7, 7, 7}};
    EXPECT_EQ(solution.CountValuesInRange({100.0, 200.0}, untouched), 0);
    EXPECT_EQ(untouched, (std::vector<IVector3D>{IVector3D{7, 7, 7}}));

    // A list that is too short is enlarged to hold the matches. Here they are the four nodes with
    // j = 2, whose values are 2.1 and 2.2.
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
    // Before the table is built there are no corners, and a search finds nothing rather than
    // building it.
    EXPECT_EQ(solution.GetBlockFirstCorners(), nullptr);
    EXPECT_TRUE(solution.FindBlocksContainingValue(3.0).empty());
    // A block ends on the node where the next one starts, limited to the box: 1 to 6, then 6 to
    // 10. The third would start at 11 and end at 10, so it is empty.
    solution.BuildBlockRangeTable({5, 5, 5});
    // ni = 3, nj = 1, nk = 1.
    EXPECT_EQ(solution.GetBlockFirstCorner(0), (IVector3D{1, 1, 1}));
    EXPECT_EQ(solution.GetBlockLastCorner(0), (IVector3D{6, 2, 1}));
    EXPECT_EQ(solution.GetBlockFirstCorner(1), (IVector3D{6, 1, 1}));
    EXPECT_EQ(solution.GetBlockLastCorner(1), (IVector3D{10, 2, 1}));
    EXPECT_EQ(solution.GetBlockFirstCorner(2), (IVector3D{11, 1, 1}));
    EXPECT_EQ(solution.GetBlockLastCorner(2), (IVector3D{10, 2, 1}));
    // An index past the last block answers with corners that again enclose nothing, the first
    // being above the last.
    EXPECT_EQ(solution.GetBlockFirstCorner(3), (IVector3D{1, 1, 1}));
    EXPECT_EQ(solution.GetBlockLastCorner(3), (IVector3D{0, 0, 0}));
    ASSERT_NE(solution.GetBlockFirstCorners(), nullptr);
    EXPECT_EQ(solution.GetBlockLastCorners()[1], (IVector3D{10, 2, 1}));

    struct SCase
    {
        double value;
        std::vector<qint64> blocks;
    };
    // The value 6 is found twice because node i = 6 belongs to both blocks. The marker 999999 on
    // the j = 2 nodes must not stretch a block's range: otherwise 11 and 999999 would be found
    // too.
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
    // The second step size is ignored: no value is read, and block 0 still ends at 1 + 2 = 3,
    // where a step of 1 would end it at 2.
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
    // Converting NaN or a number beyond the qint64 range is undefined in C++, so these two inputs
    // need an answer of their own, which is 0.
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
    // The list holds the solution's own address, so the caller gets no new object to release.
    EXPECT_EQ(solution.GetPartList(), std::vector<CSolution *>{&solution});
}

// Weights of 100, 10 and 1 spell the node's indices in its value, so (3, 2, 1) gives 321 and a
// wrong neighbour is easy to recognise.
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
    // The given node is only a starting point; the point may lie on another node one step away in
    // several directions, as with (2, 2, 2) and (3, 2, 1).
    const SCase cases[] = {
        {{2, 2, 2}, {2, 2, 2}},
        {{2, 2, 2}, {3, 2, 1}},
        {{1, 1, 1}, {2, 2, 2}},
        {{3, 3, 3}, {2, 3, 3}},
    };
    for (const SCase &c : cases) {
        // The lattice places a node at its indices minus one. On a node the distance is zero,
        // where an inverse distance weight would divide by zero, so the exact value of that node
        // is expected.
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
    // At the upper end, k = 10 has no neighbour above it, so the neighbourhood has to stop at the
    // box. The point lies on the node, and its own value 220 is expected.
    EXPECT_EQ(solution.Interpolate({1.0, 0.0, 9.0}, {2, 1, 10}, grid.get()), NodeValue(2, 1, 10));
}

} // namespace
