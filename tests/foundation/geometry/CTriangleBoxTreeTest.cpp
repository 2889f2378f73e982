#include "foundation/geometry/CTriangleBoxTree.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <random>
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
        const DVector3D p{coordinate(random), coordinate(random), 0.1 * coordinate(random)};
        points.push_back(p);
        ids.push_back(1000 + i);
        boxes.push_back({p, p});
    }
    CTriangleBoxTree tree;
    tree.Build(ids, boxes);
    ASSERT_FALSE(tree.IsEmpty());
    for (int q = 0; q < 300; ++q) {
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
        EXPECT_LT(visited, 200) << q;
    }
    tree.Clear();
    EXPECT_TRUE(tree.IsEmpty());
    int calls = 0;
    tree.Search(DVector3D{}, DBL_MAX, [&calls](qint64) { return double(++calls); });
    EXPECT_EQ(calls, 0);
}
