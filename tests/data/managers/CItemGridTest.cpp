/*
 * Checks the two layers above a single time series. An item hands out inner ids for pairs of
 * vectors and keeps a series of grids under each; a simulation keeps items by id and drops an item
 * once its last grid is gone. A series must exist before a grid can be added to it, which AddGrid
 * of the simulation takes care of by receiving the vectors itself. Much of what is checked is
 * order: of ids, of collected entries and of removed grids.
 */
#include "data/managers/CSimulationGrid.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

const IVector3D kOrigin{1, 1, 1};

TEST(ItemGridTest, InnerIdsFollowTheLastOne)
{
    CItemGrid item;
    // Both vectors form the key. The third call repeats the first vector {2, 2, 2} with another
    // second one and gets a new id, while the fourth repeats a whole pair and gets 2 back.
    EXPECT_EQ(item.FindOrAddInnerGrid(IVector3D{2, 2, 2}, kOrigin), 1);
    EXPECT_EQ(item.FindOrAddInnerGrid(IVector3D{3, 2, 2}, kOrigin), 2);
    EXPECT_EQ(item.FindOrAddInnerGrid(IVector3D{2, 2, 2}, IVector3D{1, 1, 3}), 3);
    EXPECT_EQ(item.FindOrAddInnerGrid(IVector3D{3, 2, 2}, kOrigin), 2);
    item.addGrid(0, 1, 11, 10);
    item.addGrid(0, 2, 21, 10);
    item.addGrid(7, 3, 31, 10);

    // The series with the highest inner id goes; the next new key gets it again.
    EXPECT_EQ(item.RemoveSubGrids(7), std::vector<qint64>{31});
    EXPECT_EQ(item.InnerCount(), 2);
    EXPECT_EQ(item.FindOrAddInnerGrid(IVector3D{5, 5, 5}, kOrigin), 3);
}

TEST(ItemGridTest, UnknownInnerIdLeavesTheGridOutside)
{
    CItemGrid item;
    item.FindOrAddInnerGrid(IVector3D{2, 2, 2}, kOrigin);
    // Only inner id 1 exists, so 4 is refused; the empty id list proves that nothing was stored.
    EXPECT_EQ(item.addGrid(0, 4, 11, 10), -1);
    EXPECT_TRUE(item.GridIds().empty());
}

TEST(ItemGridTest, TimedEntriesComeFirstInReverseSeriesOrder)
{
    CItemGrid item;
    const qint64 steadyA = item.FindOrAddInnerGrid(IVector3D{2, 2, 2}, kOrigin);
    const qint64 timedA = item.FindOrAddInnerGrid(IVector3D{3, 2, 2}, kOrigin);
    const qint64 steadyB = item.FindOrAddInnerGrid(IVector3D{4, 2, 2}, kOrigin);
    const qint64 timedB = item.FindOrAddInnerGrid(IVector3D{5, 2, 2}, kOrigin);
    // A time of -1 makes a series steady. The timed series are collected from the last to the
    // first, 7 then 3, and the steady ones follow in the order they were added, 1 then 5.
    item.addGrid(0, steadyA, 1, -1);
    item.addGrid(0, timedA, 3, 10);
    item.addGrid(0, steadyB, 5, -1);
    item.addGrid(0, timedB, 7, 10);
    std::vector<qint64> order;
    for (const SGridEntry &entry : item.CollectGridEntries(-1, 10, false))
        order.push_back(entry.first);
    EXPECT_EQ(order, (std::vector<qint64>{7, 3, 1, 5}));
}

TEST(ItemGridTest, RetimingKeepsNamedFilesAndTheFirstOfEqualTimes)
{
    const std::map<qint64, QString> files{{1, "a"}, {3, "b"}, {5, "c"}, {7, "d"}};
    const auto fileNameOf = [&](qint64 id) -> std::optional<QString> {
        const auto it = files.find(id);
        return it == files.end() ? std::nullopt : std::optional<QString>(it->second);
    };
    CItemGrid item;
    const qint64 inner = item.FindOrAddInnerGrid(IVector3D{2, 2, 2}, kOrigin);
    item.addGrid(0, inner, 1, 1);
    item.addGrid(0, inner, 3, 2);
    item.addGrid(0, inner, 5, 3);
    item.addGrid(0, inner, 7, 4);
    item.addGrid(0, inner, 9, 5);

    // "c" is missing, "a" and "b" get one time, 9 has no grid.
    const std::vector<qint64> removed =
        item.RetimeGrids(QStringList{"d", "a", "b"}, QVector<double>{30, 40, 40}, fileNameOf);
    // Grid 5 goes because "c" is not listed, and 3 because it would share time 40 with grid 1,
    // which came earlier. Grid 9 has no file name, so it is dropped without being reported.
    EXPECT_EQ(removed, (std::vector<qint64>{5, 3}));
    std::vector<std::pair<qint64, double>> left;
    for (const auto &entry : item.Inner(0).Entries())
        left.emplace_back(entry.gridId, entry.time);
    // The new times also reorder the series: 7 moves to 30, ahead of 1 at 40.
    EXPECT_EQ(left, (std::vector<std::pair<qint64, double>>{{7, 30}, {1, 40}}));

    // An empty list of names removes everything, latest time first.
    EXPECT_EQ(item.RetimeGrids(QStringList{}, QVector<double>{}, fileNameOf), (std::vector<qint64>{1, 7}));
    EXPECT_TRUE(item.IsEmpty());
}

TEST(SimulationGridTest, EmptiedItemsLoseTheirRecord)
{
    CSimulationGrid simulation;
    simulation.AddGrid(4, 0, IVector3D{2, 2, 2}, kOrigin, 1, 10);
    simulation.AddGrid(4, 0, IVector3D{3, 2, 2}, kOrigin, 3, 10);
    simulation.AddGrid(6, 0, IVector3D{2, 2, 2}, kOrigin, 5, 10);
    // The two grids sit in separate series, and the later series is emptied first.
    EXPECT_EQ(simulation.RemoveGrids(4, -1), (std::vector<qint64>{3, 1}));
    EXPECT_EQ(simulation.FindItem(4), nullptr);
    EXPECT_EQ(simulation.ItemCount(), 1);
    simulation.AddGrid(4, 0, IVector3D{3, 2, 2}, kOrigin, 7, 10);
    // The item was dropped with its series, so its inner ids start again at 1, and it now stands
    // behind item 6.
    EXPECT_EQ(simulation.FindItem(4)->InnerId(0), 1);
    EXPECT_EQ(simulation.ItemId(1), 4);
    // Item id -1 collects from both items, one entry each.
    EXPECT_EQ(simulation.CollectGridEntries(-1, -1, 10, false).size(), 2u);
    EXPECT_TRUE(simulation.CollectGridEntries(9, -1, 10, false).empty());
}

TEST(SimulationGridTest, ItemsAfterARemovedOneAreStillFoundInTheirOrder)
{
    CSimulationGrid simulation;
    for (const qint64 item : {4, 6, 8, 10})
        simulation.AddGrid(item, 0, IVector3D{2, 2, 2}, kOrigin, item * 10, 10);
    EXPECT_EQ(simulation.RemoveGrids(6, -1), std::vector<qint64>{60});
    // Items 8 and 10 have each moved up one place, so a lookup that kept the old positions would
    // return the wrong item or none.
    for (const qint64 item : {4, 8, 10}) {
        ASSERT_NE(simulation.FindItem(item), nullptr) << item;
        EXPECT_EQ(simulation.FindItem(item)->GridIds(), std::vector<qint64>{item * 10}) << item;
    }
    EXPECT_EQ(simulation.FindItem(6), nullptr);
    // Removing every item goes from the last to the first.
    simulation.AddGrid(6, 0, IVector3D{2, 2, 2}, kOrigin, 61, 10);
    EXPECT_EQ(simulation.ItemId(3), 6);
    // Item 6 was added again at the end, so its grid 61 leads the list.
    EXPECT_EQ(simulation.RemoveGrids(-1, -1), (std::vector<qint64>{61, 100, 80, 40}));
    EXPECT_EQ(simulation.ItemCount(), 0);
    EXPECT_EQ(simulation.FindItem(4), nullptr);
}

} // namespace
