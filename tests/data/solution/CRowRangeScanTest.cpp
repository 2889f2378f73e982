/*
 * Checks that a scan fed row by row finds the same lowest and highest values, at the same nodes,
 * as a plain loop over the whole box. Each case gives a value and a validity for every node;
 * PlainScan works out the expected extremes, and Rows cuts the same box into rows for the scan.
 * The rows are then added in order, backwards, and split over two scans that are merged both ways,
 * which must all agree. The hard part is ties, because rows arrive with i innermost while the
 * expected winner comes from a loop with i outermost.
 */
#include "data/solution/CRowRangeScan.h"
#include "support/data/ValueBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kMax = std::numeric_limits<double>::max();

// The start differs on each axis and is not zero, so a swapped axis or a forgotten offset changes
// the expected locations.
const IVector3D kOrigin{2, 1, 3};
// Rows longer than the groups the scan compares at once, and not a multiple of them.
const IVector3D kDims{19, 3, 4};

using ValueAt = std::function<double(qint64 i, qint64 j, qint64 k)>;
using ValidAt = std::function<bool(qint64 i, qint64 j, qint64 k)>;

struct SExtremes {
    SolutionRange range;
    IVector3D minAt, maxAt;
};

// The rule the scan keeps: a plain scan with i outermost and k innermost in
// which only a strictly lower or higher value takes over.
SExtremes PlainScan(const ValueAt &value, const ValidAt &valid, bool finiteOnly)
{
    SExtremes e{UnsetSolutionRange(), kOrigin, kOrigin};
    for (qint64 i = kOrigin.i; i < kOrigin.i + kDims.i; ++i)
        for (qint64 j = kOrigin.j; j < kOrigin.j + kDims.j; ++j)
            for (qint64 k = kOrigin.k; k < kOrigin.k + kDims.k; ++k) {
                const double v = value(i, j, k);
                if (!valid(i, j, k) || (finiteOnly && !std::isfinite(v)))
                    continue;
                // Strict comparisons keep the first of equal values, and a NaN fails both, so it
                // is never taken even when finiteOnly is off.
                if (v < e.range.first) {
                    e.range.first = v;
                    e.minAt = IVector3D{i, j, k};
                }
                if (v > e.range.second) {
                    e.range.second = v;
                    e.maxAt = IVector3D{i, j, k};
                }
            }
    // With no finite valid node the range is still unset, its high below its low, and is reported
    // as 0 to 0 with both locations at the origin. Without finiteOnly the unset range stays.
    if (finiteOnly && e.range.second < e.range.first)
        e.range = SolutionRange{0.0, 0.0};
    return e;
}

struct SRow {
    IVector3D start;
    std::vector<double> values;
    std::vector<quint8> valid;
    // Tells Add to pass no flags, which the scan reads as every node being valid.
    bool allValid;
};

// The box's rows in storage order.
std::vector<SRow> Rows(const ValueAt &value, const ValidAt &valid)
{
    std::vector<SRow> rows;
    // In "ties across rows" the first row reaches the highest value, 3, at (3, 1, 3). The plain
    // scan meets a 3 earlier, at (2, 1, 6), three planes on, so a later row has to take over on an
    // equal value.
    for (qint64 k = kOrigin.k; k < kOrigin.k + kDims.k; ++k)
        for (qint64 j = kOrigin.j; j < kOrigin.j + kDims.j; ++j) {
            SRow row{IVector3D{kOrigin.i, j, k}, {}, {}, true};
            for (qint64 i = kOrigin.i; i < kOrigin.i + kDims.i; ++i) {
                row.values.push_back(value(i, j, k));
                row.valid.push_back(valid(i, j, k) ? 1 : 0);
                row.allValid = row.allValid && row.valid.back();
            }
            rows.push_back(row);
        }
    return rows;
}

// For a vector row the value is copied into all three components, so each must end with the
// extremes of the scalar case.
void Add(CRowRangeScan &scan, const SRow &row, bool asVectors)
{
    const quint8 *valid = row.allValid ? nullptr : row.valid.data();
    if (!asVectors) {
        scan.AddScalarRow(row.start, row.values.data(), qint64(row.values.size()), valid);
        return;
    }
    std::vector<DVector3D> vectors;
    for (double v : row.values)
        vectors.push_back(DVector3D{v, v, v});
    scan.AddVectorRow(row.start, vectors.data(), qint64(vectors.size()), valid);
}

void ExpectExtremes(const CRowRangeScan &scan, const SExtremes &expected, const std::string &what)
{
    for (int c = 0; c < 3; ++c) {
        // Bits are compared because == would take -0.0 for 0.0 and miss a wrong sign. The loop
        // also runs for scalar rows, whose scan has to answer alike for each c.
        EXPECT_EQ(ValueBits(scan.GetRange(c).first), ValueBits(expected.range.first)) << what << " low " << c;
        EXPECT_EQ(ValueBits(scan.GetRange(c).second), ValueBits(expected.range.second)) << what << " high " << c;
        EXPECT_EQ(scan.GetMinLocation(c), expected.minAt) << what << " low at " << c;
        EXPECT_EQ(scan.GetMaxLocation(c), expected.maxAt) << what << " high at " << c;
    }
}

struct SCase {
    const char *name;
    ValueAt value;
    ValidAt valid;
};

bool All(qint64, qint64, qint64)
{
    return true;
}

// In the case with invalid nodes, values up to 2000 sit at invalid nodes. The highest valid one is
// 600 at (6, 3, 4), let in by the extra term of the validity rule, and the lowest is -5 at (3, 1,
// 6).
const SCase kCases[] = {
    // Every node ties: the first node visited holds both.
    {"constant", [](qint64, qint64, qint64) { return 1.5; }, All},
    // Ties in many rows and planes: the lowest i wins, not the first row.
    {"ties across rows", [](qint64 i, qint64 j, qint64 k) { return double((i * 7 + j * 3 + k * 5) % 4); }, All},
    // Zeros of both signs are equal: the first visited gives its sign.
    {"signed zeros",
     [](qint64 i, qint64 j, qint64 k) { return (i + j + k) % 3 == 0 ? -0.0 : ((i + k) % 2 ? 0.0 : 1.0); }, All},
    {"NaN and infinities",
     [](qint64 i, qint64 j, qint64 k) {
         const double special[] = {kNaN, kInf, -kInf, kMax, -kMax, 2.0, -2.0};
         // A row has 19 nodes, so each row holds all seven values. The extremes are the
         // infinities, or plus and minus kMax when only finite values count.
         return special[(i + 2 * j + 3 * k) % 7];
     },
     All},
    {"nothing finite", [](qint64 i, qint64, qint64) { return i % 2 ? kNaN : kInf; }, All},
    {"invalid nodes hold the extremes",
     [](qint64 i, qint64 j, qint64 k) { return (i + j + k) % 2 ? 100.0 * i : double(j - k); },
     [](qint64 i, qint64 j, qint64 k) { return (i + j + k) % 2 == 0 || (i == 6 && j == 3); }},
    {"no valid node", [](qint64 i, qint64, qint64) { return double(i); }, [](qint64, qint64, qint64) { return false; }},
};

TEST(CRowRangeScanTest, RowsAndMergesInAnyOrderKeepThePlainScansFirstExtremes)
{
    for (const SCase &c : kCases)
        for (bool finiteOnly : {false, true})
            for (bool asVectors : {false, true}) {
                const std::string what = std::string(c.name) + (finiteOnly ? ", finite" : "") +
                                         (asVectors ? ", vectors" : "");
                const SExtremes expected = PlainScan(c.value, c.valid, finiteOnly);
                const std::vector<SRow> rows = Rows(c.value, c.valid);

                CRowRangeScan inOrder(kOrigin, finiteOnly);
                for (const SRow &row : rows)
                    Add(inOrder, row, asVectors);
                ExpectExtremes(inOrder, expected, what + ", rows in order");

                CRowRangeScan backwards(kOrigin, finiteOnly);
                for (auto row = rows.rbegin(); row != rows.rend(); ++row)
                    Add(backwards, *row, asVectors);
                ExpectExtremes(backwards, expected, what + ", rows backwards");

                // Chunks split at every row, merged first to last and last to first.
                for (size_t split = 0; split <= rows.size(); ++split) {
                    CRowRangeScan front(kOrigin, finiteOnly), back(kOrigin, finiteOnly);
                    for (size_t r = 0; r < rows.size(); ++r)
                        Add(r < split ? front : back, rows[r], asVectors);
                    // Both start empty as well. Merging an empty scan must change nothing: if its
                    // 0 to 0 were taken as real values, the constant case would give 0 to 1.5
                    // instead of 1.5 to 1.5.
                    CRowRangeScan forward(kOrigin, finiteOnly), reverse(kOrigin, finiteOnly);
                    forward.Merge(front);
                    forward.Merge(back);
                    reverse.Merge(back);
                    reverse.Merge(front);
                    ExpectExtremes(forward, expected, what + ", merged forward at " + std::to_string(split));
                    ExpectExtremes(reverse, expected, what + ", merged in reverse at " + std::to_string(split));
                }
            }
}

// Components of a vector row are scanned each on its own.
TEST(CRowRangeScanTest, VectorComponentsHaveTheirOwnExtremes)
{
    // Component 0 has its lowest value, 0, at the second and fourth nodes and keeps the second.
    // Component 2 skips the NaN of the second node, which still counts for the other components.
    const DVector3D row[4] = {{1, 5, -1}, {0, 5, kNaN}, {3, -2, -1}, {0, 9, 4}};
    CRowRangeScan scan(IVector3D{1, 1, 1}, true);
    scan.AddVectorRow(IVector3D{1, 2, 3}, row, 4, nullptr);
    EXPECT_EQ(scan.GetRange(0), (SolutionRange{0.0, 3.0}));
    // A location is the row's start with i moved along: the second node of a row starting at i = 1
    // lies at i = 2.
    EXPECT_EQ(scan.GetMinLocation(0), (IVector3D{2, 2, 3}));
    EXPECT_EQ(scan.GetMaxLocation(0), (IVector3D{3, 2, 3}));
    EXPECT_EQ(scan.GetRange(1), (SolutionRange{-2.0, 9.0}));
    EXPECT_EQ(scan.GetMinLocation(1), (IVector3D{3, 2, 3}));
    EXPECT_EQ(scan.GetMaxLocation(1), (IVector3D{4, 2, 3}));
    EXPECT_EQ(scan.GetRange(2), (SolutionRange{-1.0, 4.0}));
    EXPECT_EQ(scan.GetMinLocation(2), (IVector3D{1, 2, 3}));
    EXPECT_EQ(scan.GetMaxLocation(2), (IVector3D{4, 2, 3}));
}

} // namespace
