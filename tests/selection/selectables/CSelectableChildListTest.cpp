#include "selection/selectables/CSelectableChildList.h"

#include <QVector>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace
{
// Distinct child addresses; the list never reads what they point to.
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

std::vector<int> Shuffled(int count)
{
    std::vector<int> order(size_t(count), 0);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    return order;
}

std::vector<int> Reversed(int count)
{
    std::vector<int> order(size_t(count), 0);
    std::iota(order.rbegin(), order.rend(), 0);
    return order;
}

std::vector<int> Ascending(int count)
{
    std::vector<int> order(size_t(count), 0);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

// Short lists are scanned, long ones (past 32) found through a table that
// the gaps' closing renews: the order of the children left must hold in
// both, whatever the order they leave in.
TEST(SelectableChildListTest, ChildrenLeaveInAnyOrderAndTheRestKeepTheirs)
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
        {"long, every other from the middle", 100, {50, 52, 54, 48, 46, 1, 99, 0}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CSelectableChildList list;
        std::vector<int> left(size_t(c.count), 0);
        std::iota(left.begin(), left.end(), 0);
        for (const int n : left)
            list.Append(Child(n));
        for (const int n : c.removals) {
            ASSERT_TRUE(list.Contains(Child(n))) << n;
            EXPECT_TRUE(list.Remove(Child(n))) << n;
            left.erase(std::find(left.begin(), left.end(), n));
            EXPECT_FALSE(list.Contains(Child(n))) << n;
            EXPECT_FALSE(list.Remove(Child(n))) << n;
            ASSERT_EQ(list.Items(), Children(left)) << n;
            EXPECT_EQ(list.IsEmpty(), left.empty());
        }
        // A child that comes after the removals is found and taken out too.
        list.Append(Child(200));
        left.push_back(200);
        EXPECT_TRUE(list.Contains(Child(200)));
        if (left.size() > 1) {
            EXPECT_TRUE(list.Remove(Child(left.front())));
            left.erase(left.begin());
        }
        EXPECT_EQ(list.Items(), Children(left));
        EXPECT_EQ(list.TakeLast(), Child(200));
        left.pop_back();
        EXPECT_EQ(list.Items(), Children(left));
    }
}

TEST(SelectableChildListTest, TakingTheLastSkipsTheGapsLeftBehindIt)
{
    CSelectableChildList list;
    for (int n = 0; n < 40; ++n)
        list.Append(Child(n));
    // Gaps at the end, fewer than half the list, stay open until asked.
    for (int n = 39; n > 30; --n)
        ASSERT_TRUE(list.Remove(Child(n)));
    EXPECT_FALSE(list.Remove(nullptr));
    EXPECT_EQ(list.TakeLast(), Child(30));
    for (int n = 29; n >= 0; --n)
        ASSERT_EQ(list.TakeLast(), Child(n));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(list.Items().isEmpty());
}
} // namespace
