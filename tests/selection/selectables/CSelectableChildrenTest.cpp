#include "selection/selectables/CSelectableChildren.h"

#include <QVector>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace
{
// Distinct child addresses; the lists never read what they point to.
ISelectable *Child(int n)
{
    static char children[256];
    return reinterpret_cast<ISelectable *>(children + n);
}

QVector<ISelectable *> Children(const std::vector<int> &numbers)
{
    QVector<ISelectable *> children;
    for (const int n : numbers)
        children.append(Child(n));
    return children;
}

std::vector<int> Ascending(int count)
{
    std::vector<int> order(size_t(count), 0);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

std::vector<int> Reversed(int count)
{
    std::vector<int> order = Ascending(count);
    std::reverse(order.begin(), order.end());
    return order;
}

std::vector<int> Shuffled(int count)
{
    std::vector<int> order = Ascending(count);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    return order;
}

// Short lists are searched, long ones (past 32) found through a table that
// the gaps' closing renews: the order of the children left must hold in
// both, whatever the order they leave in, and the other list keep its own.
TEST(SelectableChildrenTest, ChildrenLeaveInAnyOrderAndTheRestKeepTheirs)
{
    struct SCase
    {
        const char *name;
        int count;
        std::vector<int> removals;
    };
    const SCase cases[] = {
        {"short, first to last", 5, Ascending(5)},
        {"short, last to first", 5, Reversed(5)},
        {"short, shuffled", 5, Shuffled(5)},
        {"long, first to last", 100, Ascending(100)},
        {"long, last to first", 100, Reversed(100)},
        {"long, shuffled", 100, Shuffled(100)},
        {"long, some from the middle", 100, {50, 52, 54, 48, 46, 1, 99, 0}},
    };
    for (const SCase &c : cases) {
        for (const bool secondary : {false, true}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(secondary);
            CSelectableChildren children;
            std::vector<int> left = Ascending(c.count);
            for (const int n : left)
                children.Append(Child(n), secondary);
            children.Append(Child(250), !secondary);
            for (const int n : c.removals) {
                ASSERT_TRUE(children.Contains(Child(n), secondary)) << n;
                EXPECT_FALSE(children.Remove(Child(n), !secondary)) << n;
                EXPECT_TRUE(children.Remove(Child(n), secondary)) << n;
                left.erase(std::find(left.begin(), left.end(), n));
                EXPECT_FALSE(children.Contains(Child(n), secondary)) << n;
                EXPECT_FALSE(children.Remove(Child(n), secondary)) << n;
                ASSERT_EQ(children.Items(secondary), Children(left)) << n;
                EXPECT_EQ(children.IsEmpty(secondary), left.empty());
            }
            // A child that comes after the removals is found and taken out too.
            children.Append(Child(200), secondary);
            left.push_back(200);
            EXPECT_TRUE(children.Contains(Child(200), secondary));
            if (left.size() > 1) {
                EXPECT_TRUE(children.Remove(Child(left.front()), secondary));
                left.erase(left.begin());
            }
            EXPECT_EQ(children.Items(secondary), Children(left));
            EXPECT_EQ(children.TakeLast(secondary), Child(200));
            left.pop_back();
            EXPECT_EQ(children.Items(secondary), Children(left));
            EXPECT_EQ(children.Items(!secondary), Children({250}));
        }
    }
}

TEST(SelectableChildrenTest, TakingTheLastSkipsTheGapsLeftBehindIt)
{
    CSelectableChildren children;
    for (int n = 0; n < 40; ++n)
        children.Append(Child(n), false);
    // Gaps at the end, fewer than half the list, stay open until asked.
    for (int n = 39; n > 30; --n)
        ASSERT_TRUE(children.Remove(Child(n), false));
    EXPECT_FALSE(children.Remove(nullptr, false));
    EXPECT_EQ(children.TakeLast(false), Child(30));
    for (int n = 29; n >= 0; --n)
        ASSERT_EQ(children.TakeLast(false), Child(n));
    EXPECT_TRUE(children.IsEmpty(false));
    EXPECT_TRUE(children.Items(false).isEmpty());
}
} // namespace
