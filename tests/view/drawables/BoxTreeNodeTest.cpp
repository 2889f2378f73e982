/*
 * Tests the tree that picking searches and the step that fills it. Each node sends an item to one
 * of three children, below, on or above a split plane, and a screen rectangle is then tested
 * against the tree with a mask of item kinds and a switch for holes. The first tests insert items
 * by hand into a unit box; the last two feed vertices to a drawable, which assembles them into
 * items in its own pick tree. In both cases the box is set before the first item goes in.
 */
#include "view/drawables/pick/BoxTreeNode.h"

#include "foundation/geometry/DMatrix4x4.h"
#include "support/view/CTestDrawable.h"
#include "view/drawables/pick/CGLLine.h"
#include "view/drawables/pick/CGLPoint.h"
#include "view/drawables/pick/CGLTriangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// The view plane is the world's x-y plane.
const DMatrix4x4 kTopView;

// The caller gets a raw pointer and passes it to Insert; from then on a node holds it in a smart
// pointer. The tests keep the raw pointer only to compare identities while the tree lives.
CGLPoint *Point(double x, double y, double z, bool hole = false)
{
    return new CGLPoint(1, hole, DVector3D::Set(x, y, z), IVector3D(), 999999.0);
}

// With this box the first split at the root lies at x = 0.5, which the coordinates in the tests
// rely on.
struct SUnitTree
{
    BoxTreeNode root;
    SUnitTree() { root.SetBox(DVector3D::Set(0, 0, 0), DVector3D::Set(1, 1, 1)); }
};

// The node that holds the item, and the path of child kinds (0, 1, 2) to it.
const BoxTreeNode *Holder(const BoxTreeNode *node, const CGLItem *item, QString &path)
{
    for (const auto &held : node->GetItems()) {
        if (held.get() == item)
            return node;
    }
    for (int which = 0; which < 3; ++which) {
        const BoxTreeNode *child = node->GetChild(which);
        if (!child)
            continue;
        // The step is added before descending and taken back if that branch fails, so on success
        // the path holds just the steps from the start node to the holder, such as "21" for child
        // 2 and then its child 1.
        path.append(QString::number(which));
        if (const BoxTreeNode *found = Holder(child, item, path))
            return found;
        path.chop(1);
    }
    return nullptr;
}
} // namespace

TEST(BoxTreeNodeTest, ItemsGoToTheSideOfTheirSplitOffset)
{
    // NaN is neither below nor above the plane, so it ends up with the items on it. A line goes to
    // a side only if it lies wholly there; touching the plane with one end is enough for the
    // middle.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct SCase
    {
        const char *name;
        CGLItem *item;
        QString firstStep; // the child taken at the root
    } cases[] = {
        {"below the split", Point(0.2, 0.1, 0.1), "0"},
        {"above it", Point(0.7, 0.1, 0.1), "2"},
        {"on the split plane", Point(0.5, 0.1, 0.1), "1"},
        {"a NaN offset", Point(nan, 0.1, 0.1), "1"},
        {"a line touching the plane", new CGLLine(1, false, DVector3D::Set(0.5, 0, 0), DVector3D::Set(0.9, 0, 0),
                                                   IVector3D(), IVector3D()),
         "1"},
        {"a line across it", new CGLLine(1, false, DVector3D::Set(0.1, 0, 0), DVector3D::Set(0.9, 0, 0),
                                          IVector3D(), IVector3D()),
         "1"},
        // Outside the root box an item still goes to the outermost child.
        {"outside the box", Point(-5.0, 0.1, 0.1), "0"},
    };
    for (const SCase &c : cases) {
        SUnitTree tree;
        tree.root.Insert(c.item);
        // Items may sink several levels, so only the first step is compared. Each case has its own
        // tree, as an earlier item could otherwise affect the result.
        QString path;
        ASSERT_NE(Holder(&tree.root, c.item, path), nullptr) << c.name;
        EXPECT_EQ(path.left(1), c.firstStep) << c.name;
    }
}

TEST(BoxTreeNodeTest, APointOnEveryPlaneIsStoredAfterThreeMiddleSteps)
{
    SUnitTree tree;
    CGLPoint *centre = Point(0.5, 0.5, 0.5);
    tree.root.Insert(centre);
    QString path;
    const BoxTreeNode *holder = Holder(&tree.root, centre, path);
    ASSERT_NE(holder, nullptr);
    // The centre lies on the split plane of all three axes. Each middle step uses up one axis, and
    // after three the node has none left to split, so the item has to stay there.
    EXPECT_EQ(path, "111");
    EXPECT_EQ(holder->GetDepth(), 0);
    EXPECT_FALSE(holder->IsSplitEnabled(0) || holder->IsSplitEnabled(1) || holder->IsSplitEnabled(2));
}

TEST(BoxTreeNodeTest, KindMasksAndHolesFilterTheQueries)
{
    SUnitTree tree;
    CGLPoint *point = Point(0.2, 0.2, 0.0);
    auto *line = new CGLLine(1, false, DVector3D::Set(0.6, 0.1, 0), DVector3D::Set(0.6, 0.9, 0), IVector3D(),
                             IVector3D());
    const DVector3D corners[3] = {DVector3D::Set(0.8, 0.1, 0), DVector3D::Set(0.95, 0.1, 0),
                                  DVector3D::Set(0.8, 0.3, 0)};
    auto *triangle = new CGLTriangle(1, false, corners, {IVector3D(), IVector3D(), IVector3D()});
    CGLPoint *hole = Point(0.3, 0.7, 0.0, true);
    for (CGLItem *item : std::initializer_list<CGLItem *>{point, line, triangle, hole})
        tree.root.Insert(item);
    // Rectangles that each cover one item and no box of a whole subtree.
    const auto find = [&](QPointF lo, QPointF hi, qint64 mask, bool holes) {
        return tree.root.FindFirstInScreenBox(kTopView, lo, hi, mask, holes);
    };
    const QPointF pointLo(0.19, 0.19), pointHi(0.21, 0.21);
    // No end of the line lies in this rectangle, so the line must be found by crossing it. The
    // triangle's rectangle lies wholly inside the triangle, away from its corners and edges, so
    // there the inside test has to answer.
    const QPointF lineLo(0.59, 0.5), lineHi(0.61, 0.52);
    const QPointF triangleLo(0.84, 0.14), triangleHi(0.86, 0.16);
    const QPointF holeLo(0.29, 0.69), holeHi(0.31, 0.71);
    // The mask has bit 1 for points, 2 for lines and 4 for triangles; 3 and 7 combine them and -1
    // sets every bit. The hole is a point, yet -1 finds it only when holes are asked for, so both
    // filters must let an item through.
    struct SCase
    {
        qint64 mask;
        bool holes;
        const CGLItem *atPoint, *atLine, *atTriangle, *atHole;
    } cases[] = {
        {1, false, point, nullptr, nullptr, nullptr},
        {3, false, point, line, nullptr, nullptr},
        {7, false, point, line, triangle, nullptr},
        {-1, false, point, line, triangle, nullptr},
        {-1, true, point, line, triangle, hole},
        {4, true, nullptr, nullptr, triangle, nullptr},
    };
    for (const SCase &c : cases) {
        EXPECT_EQ(find(pointLo, pointHi, c.mask, c.holes), c.atPoint) << c.mask;
        EXPECT_EQ(find(lineLo, lineHi, c.mask, c.holes), c.atLine) << c.mask;
        EXPECT_EQ(find(triangleLo, triangleHi, c.mask, c.holes), c.atTriangle) << c.mask;
        EXPECT_EQ(find(holeLo, holeHi, c.mask, c.holes), c.atHole) << c.mask;
    }
}

// A subtree made only of holes is pruned before its box is projected: were
// it projected, a rectangle around its whole box would answer true at once.
TEST(BoxTreeNodeTest, WithHolesExcludedAnAllHoleSubtreeIsNotLookedAt)
{
    SUnitTree tree;
    tree.root.Insert(Point(0.9, 0.9, 0.5));
    tree.root.Insert(Point(0.1, 0.1, 0.1, true));
    // The visible point at x = 0.9 goes to child 2 and the hole at 0.1 to child 0, which leaves
    // child 0 with nothing but holes. The rectangle ends at x = 0.55 and so misses the visible
    // point.
    const BoxTreeNode *holes = tree.root.GetChild(0);
    ASSERT_NE(holes, nullptr);
    ASSERT_TRUE(holes->IsAllHoles());
    const QPointF lo(-0.1, -0.1), hi(0.55, 1.1); // the negative half and more, not the root box
    EXPECT_TRUE(tree.root.AnyInScreenBox(kTopView, lo, hi, -1, true));
    EXPECT_FALSE(tree.root.AnyInScreenBox(kTopView, lo, hi, -1, false));
}

TEST(BoxTreeNodeTest, ATriangleWithTwoEqualCornersIsFoundByItsEdge)
{
    SUnitTree tree;
    const DVector3D corners[3] = {DVector3D::Set(0.1, 0.5, 0), DVector3D::Set(0.9, 0.5, 0),
                                  DVector3D::Set(0.9, 0.5, 0)};
    auto *sliver = new CGLTriangle(1, false, corners, {IVector3D(), IVector3D(), IVector3D()});
    tree.root.Insert(sliver);
    // The triangle has no area, so the inside test fails even for a point on it. No corner lies in
    // the rectangle either, which leaves the edge from x = 0.1 to 0.9 as the only way to find it.
    EXPECT_FALSE(PointInTriangle2D(DVector3D::Set(0.5, 0.5, 0), corners[0], corners[1], corners[2]));
    EXPECT_EQ(tree.root.FindFirstInScreenBox(kTopView, QPointF(0.45, 0.45), QPointF(0.55, 0.55), -1, false),
              sliver);
}

TEST(BoxTreeNodeTest, TheAssemblerMakesPrimitivesByType)
{
    const STransformMatrix identity;
    // The y value alternates between 0 and 0.3, so three vertices in a row always span a real
    // triangle. firstIndex lets a later call continue the numbering of an earlier one.
    const auto feed = [&identity](CBareDrawable &d, unsigned type, int count, qint64 firstIndex = 0) {
        for (int n = 0; n < count; ++n) {
            const qint64 i = firstIndex + n;
            d.AddPickVertex(DVector3D::Set(0.1 * double(i), 0.3 * double(i % 2), 0.0), IVector3D::Set(i, 0, 0), type,
                            identity, false);
        }
    };
    // A lambda cannot name itself, so it receives itself as an argument in order to recurse into
    // the children.
    const auto count = [](const BoxTreeNode &node, auto &self) -> int {
        int n = int(node.GetItems().size());
        for (int which = 0; which < 3; ++which) {
            if (node.GetChild(which))
                n += self(*node.GetChild(which), self);
        }
        return n;
    };
    // The types are the OpenGL primitive numbers. Left over vertices make nothing: 5 vertices give
    // 2 lines and 7 give 2 triangles, while a strip of 5 gives 3 triangles. Loops and fans add no
    // items at all.
    struct SCase
    {
        const char *name;
        std::function<void(CBareDrawable &)> feedAll;
        int items;
    } cases[] = {
        {"points", [&](CBareDrawable &d) { feed(d, 0, 3); }, 3},
        {"lines", [&](CBareDrawable &d) { feed(d, 1, 5); }, 2},
        {"a line strip", [&](CBareDrawable &d) { feed(d, 3, 4); }, 3},
        {"triangles", [&](CBareDrawable &d) { feed(d, 4, 7); }, 2},
        {"a triangle strip", [&](CBareDrawable &d) { feed(d, 5, 5); }, 3},
        {"a line loop", [&](CBareDrawable &d) { feed(d, 2, 5); }, 0},
        {"a triangle fan", [&](CBareDrawable &d) { feed(d, 6, 5); }, 0},
        // Switching type restarts the strip: two vertices of each make nothing.
        {"strips interleaved", [&](CBareDrawable &d) {
             // Had the triangle strip survived the change of type, its third vertex, number 3,
             // would have completed a triangle and the count would not be 0.
             feed(d, 5, 2, 0);
             feed(d, 3, 1, 2);
             feed(d, 5, 2, 3);
         },
         0},
    };
    for (const SCase &c : cases) {
        // A new drawable for each case keeps vertices and items of one case out of the next count.
        CBareDrawable drawable(2830, 1);
        drawable.GetPickTree()->SetBox(DVector3D::Set(0, 0, 0), DVector3D::Set(1, 1, 1));
        drawable.ResetPickAssembly();
        c.feedAll(drawable);
        EXPECT_EQ(count(*drawable.GetPickTree(), count), c.items) << c.name;
    }
}

TEST(BoxTreeNodeTest, AStripTriangleTakesThisVertexThenTheOneTwoBackThenThePrevious)
{
    CBareDrawable drawable(2830, 1);
    drawable.GetPickTree()->SetBox(DVector3D::Set(0, 0, 0), DVector3D::Set(1, 1, 1));
    drawable.ResetPickAssembly();
    STransformMatrix shift;
    DMatrix4x4 m;
    m.Translation(DVector3D::Set(0.0, 0.0, 0.25));
    shift.Set(m);
    // Only the first of the three vertices is marked as a hole, and the finished triangle is still
    // expected to be one.
    for (int i = 0; i < 3; ++i)
        drawable.AddPickVertex(DVector3D::Set(0.1 * i, 0.5, 0.0), IVector3D::Set(i, 0, 0), 5, shift, i == 0);
    // Mask 4 admits triangles only, which is what makes the static_cast below valid. Holes must be
    // included, since the triangle is one.
    const CGLItem *found =
        drawable.GetPickTree()->FindFirstInScreenBox(kTopView, QPointF(-1, -1), QPointF(2, 2), 4, true);
    ASSERT_NE(found, nullptr);
    const auto *triangle = static_cast<const CGLTriangle *>(found);
    EXPECT_EQ(triangle->m_nOwnerId, drawable.GetId());
    // The vertices were fed with z = 0, so 0.25 shows that the transform is applied before the
    // corner is stored.
    EXPECT_EQ(triangle->m_Corners[0].z, 0.25);
    // The triangle is completed by vertex 2, which comes first, followed by 0 and then 1.
    EXPECT_EQ(triangle->m_Indices[0].i, 2);
    EXPECT_EQ(triangle->m_Indices[1].i, 0);
    EXPECT_EQ(triangle->m_Indices[2].i, 1);
    EXPECT_TRUE(triangle->m_bHole);
}
