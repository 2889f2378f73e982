/*
 * Checks the lists that plane cuts append to: how they grow, and that a cut into lists already in
 * use leaves the earlier entries alone. The counts, not the list lengths, say which entries are
 * valid, so a list may be longer and hold patterns past its count. The growth tests take two
 * copies of one output through two ways of growing and compare them. The cut test runs a cut into
 * empty lists as the reference, repeats it into lists made by UsedLists, and has ExpectCutAfter
 * compare the result with the earlier entries followed by the reference.
 */
#include "data/grid/cuts/SGridCutOutput.h"

#include "data/grid/CGridCGNS.h"
#include "data/grid/cuts/CUnstructuredPlaneCut.h"
#include "data/gradients/ParallelChunks.h"
#include "support/data/CountedEntries.h"
#include "support/data/GridBuilders.h"
#include "support/data/TetrahedralLattice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

TEST(GridCutOutput, UniquePointsAddedTogetherGrowTheListAsOneByOne)
{
    const struct
    {
        size_t size;
        qint64 count;
        size_t added;
    } cases[] = {
        {0, 0, 1}, {0, 0, 10}, {0, 0, 11}, {10, 3, 7}, {10, 3, 8}, {10, 9, 100}, {25, 25, 1}, {40, 0, 41}, {7, -2, 3},
    };
    // The cases sit around the end of the spare room: {10, 3, 7} fills ten slots exactly, {10, 3,
    // 8} needs an eleventh, and {25, 25, 1} starts with none free. The negative count is compared
    // only between the two ways; no result is spelled out for it.
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.count << " " << c.added);
        SGridCutOutput oneByOne;
        oneByOne.uniquePoints.assign(c.size, -7);
        oneByOne.uniqueCount = c.count;
        SGridCutOutput together = oneByOne;
        std::vector<qint64> indices;
        for (size_t n = 0; n < c.added; ++n) {
            indices.push_back(static_cast<qint64>(100 + n));
            oneByOne.AddUniquePoint(indices.back());
        }
        together.AddUniquePoints(indices.data(), indices.size());
        EXPECT_EQ(together.uniqueCount, oneByOne.uniqueCount);
        EXPECT_EQ(CountedEntries(together.uniquePoints, together.uniqueCount),
                  CountedEntries(oneByOne.uniquePoints, oneByOne.uniqueCount));
        // Equal lengths hold the bulk add to the same growth as single adds; the counted entries
        // alone would not show a difference in spare room.
        EXPECT_EQ(together.uniquePoints.size(), oneByOne.uniquePoints.size());
    }
}

TEST(GridCutOutput, ThePointListsGrowAlikeWhetherResizedInTurnOrOnThreads)
{
    const struct
    {
        const char *name;
        // Starting lengths of points, firstNodes, secondNodes and weights, in that order.
        size_t sizes[4];
        qint64 capacity;
    } cases[] = {
        {"all empty", {0, 0, 0, 0}, 12},
        {"alike and long enough", {5, 5, 5, 5}, 3},
        {"of different lengths", {5, 2, 7, 0}, 6},
        {"the first longest", {9, 2, 7, 0}, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SGridCutOutput inTurn;
        // Each list gets its own filler, so entries that end up in the wrong list show, even
        // between the two node lists of the same type.
        inTurn.points.assign(c.sizes[0], DVector3D{1, 2, 3});
        inTurn.firstNodes.assign(c.sizes[1], IVector3D{4, 5, 6});
        inTurn.secondNodes.assign(c.sizes[2], IVector3D{7, 8, 9});
        inTurn.weights.assign(c.sizes[3], 0.5);
        SGridCutOutput onThreads = inTurn;
        inTurn.EnsureCapacity(c.capacity);
        onThreads.EnsureCapacity(c.capacity, RunIndexed);
        // The length of points decides: all four lists end at the larger of that and the capacity.
        // With lengths {5, 2, 7, 0} and capacity 6 this gives 6, so secondNodes is cut from 7 to
        // 6; with points at 9 it gives 9 and nothing shrinks.
        const size_t size = std::max(c.sizes[0], static_cast<size_t>(c.capacity));
        EXPECT_EQ(inTurn.points.size(), size);
        EXPECT_EQ(inTurn.weights.size(), size);
        // The entries each list had, up to the new length, are kept; the new
        // ones are unset.
        size_t kept[4];
        for (int n = 0; n < 4; ++n)
            kept[n] = std::min(c.sizes[n], size);
        for (const SGridCutOutput *out : {&inTurn, &onThreads}) {
            EXPECT_EQ(out->firstNodes.size(), size);
            EXPECT_EQ(out->secondNodes.size(), size);
            EXPECT_EQ(CountedEntries(out->points, static_cast<qint64>(kept[0])),
                      std::vector<DVector3D>(kept[0], DVector3D{1, 2, 3}));
            EXPECT_EQ(CountedEntries(out->firstNodes, static_cast<qint64>(kept[1])),
                      std::vector<IVector3D>(kept[1], IVector3D{4, 5, 6}));
            EXPECT_EQ(CountedEntries(out->secondNodes, static_cast<qint64>(kept[2])),
                      std::vector<IVector3D>(kept[2], IVector3D{7, 8, 9}));
            EXPECT_EQ(CountedEntries(out->weights, static_cast<qint64>(kept[3])),
                      std::vector<double>(kept[3], 0.5));
        }
        EXPECT_EQ(onThreads.points.size(), size);
        EXPECT_EQ(onThreads.weights.size(), size);
    }
}

// Lists as an earlier cut may leave them: `earlier` points, each unique, on
// one polygon, with their fan of triangles, and entries of a pattern past
// the counts, every list `length` long.
SGridCutOutput UsedLists(qint64 earlier, size_t length)
{
    SGridCutOutput out;
    out.points.assign(length, DVector3D{-777.25, 555.5, 1e9});
    out.firstNodes.assign(length, IVector3D{-9, 99, -999});
    out.secondNodes.assign(length, IVector3D{-8, 88, -888});
    out.weights.assign(length, -3.5);
    out.uniquePoints.assign(length, -77);
    std::vector<qint64> polygon;
    // Writes by index into the filled lists, so `earlier` must not exceed `length`; the callers
    // use 5 in 7 or 100000. Entries from `earlier` on keep the pattern.
    for (qint64 p = 0; p < earlier; ++p) {
        const auto at = static_cast<size_t>(p);
        out.points[at] = DVector3D{static_cast<double>(p), 1, 2};
        out.firstNodes[at] = IVector3D{p, 0, 0};
        out.secondNodes[at] = IVector3D{p + 1, 0, 0};
        out.weights[at] = 0.25;
        out.uniquePoints[at] = p;
        polygon.push_back(p);
    }
    out.pointCount = earlier;
    out.uniqueCount = earlier;
    if (earlier > 0)
        out.polygons.push_back(polygon);
    // Five points give the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4); fewer than three points
    // give none.
    for (qint64 t = 1; t + 1 < earlier; ++t)
        out.triangles.push_back(IVector3D{0, t, t + 1});
    return out;
}

// The cut into `out`, which held `before`, must be `fresh` (the same cut
// into fresh lists) after the earlier entries, its indices moved past them.
void ExpectCutAfter(const SGridCutOutput &out, const SGridCutOutput &before, const SGridCutOutput &fresh)
{
    const qint64 earlier = before.pointCount;
    ASSERT_EQ(out.pointCount, earlier + fresh.pointCount);
    ASSERT_EQ(out.uniqueCount, before.uniqueCount + fresh.uniqueCount);
    ASSERT_GE(out.points.size(), static_cast<size_t>(out.pointCount));
    EXPECT_EQ(out.firstNodes.size(), out.points.size());
    EXPECT_EQ(out.secondNodes.size(), out.points.size());
    EXPECT_EQ(out.weights.size(), out.points.size());
    ASSERT_GE(out.uniquePoints.size(), static_cast<size_t>(out.uniqueCount));
    for (qint64 p = 0; p < out.pointCount; ++p) {
        const bool old = p < earlier;
        const SGridCutOutput &from = old ? before : fresh;
        const auto at = static_cast<size_t>(old ? p : p - earlier);
        const auto to = static_cast<size_t>(p);
        ASSERT_EQ(out.points[to], from.points[at]) << p;
        ASSERT_EQ(out.firstNodes[to], from.firstNodes[at]) << p;
        ASSERT_EQ(out.secondNodes[to], from.secondNodes[at]) << p;
        ASSERT_EQ(out.weights[to], from.weights[at]) << p;
    }
    const auto moved = [earlier](qint64 index) { return index + earlier; };
    for (qint64 u = 0; u < out.uniqueCount; ++u) {
        const bool old = u < before.uniqueCount;
        // Unique entries start after the earlier unique count but hold point indices, so their
        // place shifts by one count and their value by the other: with 5 earlier points, a fresh
        // value of 2 must read 7.
        const auto at = static_cast<size_t>(old ? u : u - before.uniqueCount);
        ASSERT_EQ(out.uniquePoints[static_cast<size_t>(u)],
                  old ? before.uniquePoints[at] : moved(fresh.uniquePoints[at])) << u;
    }
    ASSERT_EQ(out.polygons.size(), before.polygons.size() + fresh.polygons.size());
    for (size_t n = 0; n < out.polygons.size(); ++n) {
        const bool old = n < before.polygons.size();
        std::vector<qint64> expected = (old ? before.polygons[n] : fresh.polygons[n - before.polygons.size()])
                                           .ToVector();
        if (!old)
            std::transform(expected.begin(), expected.end(), expected.begin(), moved);
        ASSERT_EQ(out.polygons[n], expected) << n;
    }
    ASSERT_EQ(out.triangles.size(), before.triangles.size() + fresh.triangles.size());
    for (size_t t = 0; t < out.triangles.size(); ++t) {
        const bool old = t < before.triangles.size();
        const IVector3D expected = old ? before.triangles[t] : fresh.triangles[t - before.triangles.size()];
        const qint64 shift = old ? 0 : earlier;
        ASSERT_EQ(out.triangles[t], (IVector3D{expected.i + shift, expected.j + shift, expected.k + shift})) << t;
    }
}

TEST(GridCutOutput, CutsIntoListsHoldingEntriesWriteWholeEntriesAfterTheCounts)
{
    // The sines move the nodes by at most 0.1 on each axis, a small part of the unit spacing, so
    // the cells are irregular.
    const STetrahedralLattice lattice =
        MakeTetrahedralLattice(IVector3D{24, 24, 24}, [](qint64 i, qint64 j, qint64 k) {
            return DVector3D{i + 0.1 * std::sin(0.3 * j), j + 0.1 * std::sin(0.3 * k), k + 0.1 * std::sin(0.3 * i)};
        });
    auto zone = MakeTetrahedralZone(lattice);
    GridBoundaryFaces faces;
    // Four corners make one tetrahedron, so the step takes every seventh one. Each of its four
    // faces leaves out one corner: the first face leaves out c[3], the last c[1].
    for (size_t t = 0; t + 3 < lattice.corners.size(); t += 4 * 7) {
        const qint64 *c = &lattice.corners[t];
        faces.push_back({c[0], c[1], c[2]});
        faces.push_back({c[0], c[3], c[1]});
        faces.push_back({c[1], c[3], c[2]});
        faces.push_back({c[2], c[3], c[0]});
    }
    auto block = MakeGrid(IVector3D{9, 8, 7}, [](qint64 i, qint64 j, qint64 k) {
        return DVector3D{i + 0.2 * std::sin(0.7 * j + k), j + 0.2 * std::sin(0.5 * i), k + 0.1 * std::sin(0.4 * j)};
    });
    // The offset makes the plane pass through (12, 12, 12): 12 times 1.72 is 20.64, less 20.64
    // gives 0. Its normal has length 1, since 0.36 + 0.2304 + 0.4096 = 1.
    const DVector4D zonePlane{0.6, 0.48, 0.64, -12.0 * (0.6 + 0.48 + 0.64)};
    const DVector4D blockPlane{0.5, -0.3, 0.8, -2.5};
    const struct
    {
        const char *name;
        // The cut sizes the point lists to its own room, not by doubling.
        bool sizedToItsRoom;
        std::function<qint64(SGridCutOutput &)> cut;
    } cuts[] = {
        {"cells on one thread", true,
         [&](SGridCutOutput &out) { return CUnstructuredPlaneCut(zonePlane, *zone, out).CutCells(*zone, 1); }},
        {"cells on three threads", true,
         [&](SGridCutOutput &out) {
             // Unlike the cut on one thread, this one is handed the coordinate arrays and their
             // node count, before CutCells runs.
             CUnstructuredPlaneCut cut(zonePlane, *zone, out);
             cut.UseCoordinateArrays(zone->GetCoordinateArray(0), zone->GetCoordinateArray(1),
                                     zone->GetCoordinateArray(2), zone->GetNodeCount());
             return cut.CutCells(*zone, 3);
         }},
        {"faces", false,
         [&](SGridCutOutput &out) { return zone->IntersectFacesWithPlane(zonePlane, out, faces, nullptr); }},
        {"structured block", false,
         [&](SGridCutOutput &out) {
             return block->CutWithPlane(blockPlane, out, block->GetIndexMin(), block->GetIndexMin(),
                                        block->GetIndexMax(), nullptr);
         }},
    };
    // The short lists hold five earlier points and two pattern entries, so they must grow while
    // stale entries sit where new points go.
    const struct
    {
        const char *name;
        qint64 earlier;
        size_t length;
    } lists[] = {
        {"fresh", 0, 0},
        {"a pattern past no points", 0, 100000},
        {"a pattern past earlier points", 5, 100000},
        {"earlier points in short lists", 5, 7},
    };
    for (const auto &c : cuts) {
        SCOPED_TRACE(c.name);
        // The reference for this cut, made once and compared with each of the list cases. The
        // lower bound on its count keeps the comparisons from passing on an almost empty result.
        SGridCutOutput fresh;
        const qint64 added = c.cut(fresh);
        ASSERT_GT(added, 100);
        for (const auto &l : lists) {
            SCOPED_TRACE(l.name);
            const SGridCutOutput before = UsedLists(l.earlier, l.length);
            SGridCutOutput out = before;
            EXPECT_EQ(c.cut(out), added);
            ExpectCutAfter(out, before, fresh);
            // Long lists keep their length; short ones grow to what the cut needs.
            const size_t needed = static_cast<size_t>(l.earlier) + fresh.points.size();
            if (l.length >= needed) {
                EXPECT_EQ(out.points.size(), l.length);
            } else if (c.sizedToItsRoom) {
                // Here the final length can be foretold: the room taken from empty lists plus the
                // earlier entries. Growth by doubling depends on the starting length, so no exact
                // length is asserted for the other cuts.
                EXPECT_EQ(out.points.size(), needed);
            }
        }
    }
}

} // namespace
