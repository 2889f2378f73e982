/*
 * Checks the box tree's search and its build against simpler ways to the same answer. Build takes
 * ids and boxes in parallel lists; Search then hands ids to a callback, whose return value is the
 * bound for the rest of the search. One test compares the nearest point found with a full scan,
 * the other compares trees built through different runners by the order in which they visit ids.
 * The random generators have fixed seeds, so a failure can be repeated.
 */
#include "foundation/geometry/CTriangleBoxTree.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <random>
#include <thread>
#include <vector>

namespace
{
double SquaredDistance(const DVector3D &a, const DVector3D &b)
{
    const DVector3D d = a - b;
    return d.Dot(d);
}
} // namespace

// Boxes shrunk to points: the search with a shrinking bound must find the
// nearest one, which a scan of all finds too, and pass over most others.
TEST(CTriangleBoxTreeTest, ASearchWithAShrinkingBoundFindsTheNearestBoxAndSkipsFarOnes)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-10.0, 10.0);
    std::vector<qint64> ids;
    std::vector<CTriangleBoxTree::SBox> boxes;
    std::vector<DVector3D> points;
    for (qint64 i = 0; i < 2000; ++i) {
        // Squeezing z to a tenth makes a flat slab, so the extents differ by axis.
        const DVector3D p{coordinate(random), coordinate(random), 0.1 * coordinate(random)};
        points.push_back(p);
        // Ids start at 1000, so that a position returned in place of an id would be noticed; the
        // callback subtracts 1000 to get back to the point.
        ids.push_back(1000 + i);
        boxes.push_back({p, p});
    }
    CTriangleBoxTree tree;
    tree.Build(ids, boxes);
    ASSERT_FALSE(tree.IsEmpty());
    for (int q = 0; q < 300; ++q) {
        // The factor 1.3 lets x and y reach 13, so some queries start outside the boxes.
        const DVector3D x{1.3 * coordinate(random), 1.3 * coordinate(random), coordinate(random)};
        qint64 expected = -1;
        double nearest = DBL_MAX;
        for (size_t i = 0; i < points.size(); ++i)
            if (SquaredDistance(x, points[i]) < nearest) {
                nearest = SquaredDistance(x, points[i]);
                expected = ids[i];
            }
        qint64 found = -1;
        double bound = DBL_MAX;
        int visited = 0;
        // The bound is in squared distance, like the values compared. It starts unlimited and
        // falls with each closer point, which lets the search pass over boxes farther away.
        tree.Search(x, DBL_MAX, [&](qint64 id) {
            ++visited;
            const double d = SquaredDistance(x, points[size_t(id - 1000)]);
            if (d < bound) {
                bound = d;
                found = id;
            }
            return bound;
        });
        EXPECT_EQ(found, expected) << q;
        // Fewer than 200 of the 2000 boxes, a tenth, may be visited; without skipping, every query
        // would visit them all.
        EXPECT_LT(visited, 200) << q;
    }
    tree.Clear();
    EXPECT_TRUE(tree.IsEmpty());
    int calls = 0;
    tree.Search(DVector3D{}, DBL_MAX, [&calls](qint64) { return double(++calls); });
    EXPECT_EQ(calls, 0);
}

// Enough boxes for subtrees built apart, many of them on one plane and in
// clusters so that the median split takes over. Every runner must give the
// tree of the plain build: the same boxes visited in the same order.
TEST(CTriangleBoxTreeTest, ARunnerBuildsTheTreeOfThePlainBuild)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-10.0, 10.0);
    std::vector<qint64> ids;
    std::vector<CTriangleBoxTree::SBox> boxes;
    for (qint64 i = 0; i < 150000; ++i) {
        // Every third box starts at y = 0.5 and every fifth at z = 0, and every seventh has no
        // extent at all.
        const double y = i % 3 == 0 ? 0.5 : coordinate(random);
        const DVector3D p{coordinate(random), y, i % 5 == 0 ? 0.0 : coordinate(random)};
        const DVector3D q = i % 7 == 0 ? p : p + DVector3D{0.01 * coordinate(random), 0.01, 0.02};
        ids.push_back(5 * i + 3);
        // The random x offset may be negative, so the corners are sorted per axis to keep the low
        // one below the high one.
        boxes.push_back({DVector3D{std::min(p.x, q.x), std::min(p.y, q.y), std::min(p.z, q.z)},
                         DVector3D{std::max(p.x, q.x), std::max(p.y, q.y), std::max(p.z, q.z)}});
    }
    // The bound stays unlimited until the stop-th id and is 4.0 from then on: with stop 50, the
    // first 49 calls return DBL_MAX. Both the unpruned order and the pruned rest are thus
    // compared.
    const auto visits = [](const CTriangleBoxTree &tree, const DVector3D &x, int stop) {
        std::vector<qint64> seen;
        tree.Search(x, DBL_MAX, [&](qint64 id) {
            seen.push_back(id);
            return seen.size() < size_t(stop) ? DBL_MAX : 4.0;
        });
        return seen;
    };
    CTriangleBoxTree plain;
    plain.Build(ids, boxes);
    const struct
    {
        const char *name;
        CTriangleBoxTree::Runner runner;
    } runners[] = {
        {"in order", [](size_t count, const std::function<void(size_t)> &body) {
             for (size_t i = 0; i < count; ++i)
                 body(i);
         }},
        {"in reverse", [](size_t count, const std::function<void(size_t)> &body) {
             // Testing before the decrement suits an unsigned index: count 3 gives 2, 1, 0, and
             // count 0 never enters the loop.
             for (size_t i = count; i-- > 0;)
                 body(i);
         }},
        {"on threads", [](size_t count, const std::function<void(size_t)> &body) {
             std::vector<std::thread> threads;
             for (size_t i = 0; i < count; ++i)
                 threads.emplace_back(body, i);
             // The runner may return only when all bodies are done, and destroying a thread that
             // was not joined would end the program.
             for (std::thread &thread : threads)
                 thread.join();
         }},
    };
    for (const auto &r : runners) {
        SCOPED_TRACE(r.name);
        CTriangleBoxTree tree;
        tree.Build(ids, boxes, r.runner);
        for (int q = 0; q < 40; ++q) {
            const DVector3D x{1.2 * coordinate(random), 1.2 * coordinate(random), coordinate(random)};
            ASSERT_EQ(visits(tree, x, 50 + q), visits(plain, x, 50 + q)) << q;
        }
    }
}
