/*
 * Compares CSelectableIndex with a plain vector that holds the filed selectables in filing order.
 * Each add or removal is made in both, and Expected then filters the vector to give what List and
 * VisitItem must return, order included; FindBySerial and Contains are checked against membership
 * in the vector. One test drives this with a repeatable random sequence, another with chosen item
 * ids and views, and a short one covers a visit that ends early.
 */
#include "selection/CSelectableIndex.h"

#include "support/selection/CTestSelectable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr qint64 kFirstView = 60;
constexpr qint64 kSimulations[] = {500, 501};

// What each lookup should give: the filed selectables in filing order,
// filtered as the lookup asks.
QVector<ISelectable *> Expected(const std::vector<ISelectable *> &filed, qint64 view, qint64 simulation,
                                qint64 item)
{
    // The view has to match in every case, while -1 for the simulation or the item means no filter
    // on it. Walking the vector from the front keeps the filing order.
    QVector<ISelectable *> result;
    for (ISelectable *selectable : filed) {
        if (selectable->GetViewId() == view &&
            (simulation == -1 || selectable->GetSimulationId() == simulation) &&
            (item == -1 || selectable->GetItemId() == item))
            result.append(selectable);
    }
    return result;
}
} // namespace

TEST(CSelectableIndexTest, EveryListKeepsTheFilingOrderThroughRemovalsAndRefiling)
{
    // Two views, two simulations with the same item ids, a few items each.
    std::vector<std::unique_ptr<CTestSelectable>> own;
    // n % 3 / 2 gives 0, 0, 1, so two of three go into the first view. For example n = 5 is
    // simulation 501, view 61, item 0. The pattern repeats after 30, so each simulation has four
    // selectables per item in the first view and two in the second.
    for (int n = 0; n < 60; ++n)
        own.emplace_back(new CTestSelectable(1, kSimulations[n % 2], kFirstView + n % 3 / 2, n % 5));
    CSelectableIndex index;
    std::vector<ISelectable *> filed;
    // The fixed seed gives the same sequence in every run, so a failing step number can be
    // reproduced.
    std::mt19937 random(7);
    // Each step toggles one selectable. With 400 steps over 60 of them most are filed, removed and
    // filed again, and a refiled one must appear at the end of its lists, not at its former place.
    for (int step = 0; step < 400; ++step) {
        ISelectable *selectable = own[random() % own.size()].get();
        const auto at = std::find(filed.begin(), filed.end(), selectable);
        const bool wasFiled = at != filed.end();
        if (!wasFiled) {
            ASSERT_TRUE(index.Add(selectable));
            filed.push_back(selectable);
        } else {
            // The refused second Add must leave no trace: one Remove is then enough, and a second
            // Remove finds nothing.
            ASSERT_FALSE(index.Add(selectable)) << "filed twice";
            ASSERT_TRUE(index.Remove(selectable));
            ASSERT_FALSE(index.Remove(selectable));
            // The iterator is still valid, as the vector has not changed since the search.
            filed.erase(at);
        }
        // wasFiled describes the state before the toggle, so the index must now say the opposite.
        ASSERT_EQ(index.Contains(selectable), !wasFiled) << step;
        for (qint64 view : {kFirstView, kFirstView + 1}) {
            for (qint64 simulation : {qint64(-1), kSimulations[0], kSimulations[1]}) {
                ASSERT_EQ(index.List(view, simulation), Expected(filed, view, simulation, -1))
                    << step << " " << view << " " << simulation;
                for (qint64 item = 0; item < 5; ++item) {
                    QVector<ISelectable *> visited;
                    index.VisitItem(view, simulation, item, [&](ISelectable *s) {
                        visited.append(s);
                        // Returning false keeps the visit going, so that every match is collected.
                        return false;
                    });
                    ASSERT_EQ(visited, Expected(filed, view, simulation, item)) << step << " item " << item;
                }
            }
        }
        for (const auto &candidate : own) {
            const bool isFiled = std::find(filed.begin(), filed.end(), candidate.get()) != filed.end();
            // Selectables that are not filed are looked up too and must give null, so a stale
            // entry left by Remove would show here.
            ASSERT_EQ(index.FindBySerial(candidate->GetViewId(), -1, candidate->GetSerial()),
                      isFiled ? candidate.get() : nullptr)
                << step;
        }
    }
    // Holds only when the list has exactly two entries; a single one would appear twice on the
    // right and make the sizes differ.
    EXPECT_EQ(index.GetViewIds(), (std::vector<qint64>{index.GetViewIds().front(), index.GetViewIds().back()}));
}

TEST(CSelectableIndexTest, AVisitStopsAtTheFirstSelectableItAccepts)
{
    CTestSelectable first(1, kSimulations[0], kFirstView, 3);
    CTestSelectable second(2, kSimulations[0], kFirstView, 3);
    CSelectableIndex index;
    index.Add(&first);
    index.Add(&second);
    int calls = 0;
    // The first call raises calls to 1 and accepts, which ends the visit with true. Had the visit
    // gone on to the second selectable, calls would be 2.
    EXPECT_TRUE(index.VisitItem(kFirstView, -1, 3, [&](ISelectable *) { return ++calls == 1; }));
    EXPECT_EQ(calls, 1);
    // The visitor would accept anything, so false means that it was not called for an item that
    // has no selectables.
    EXPECT_FALSE(index.VisitItem(kFirstView, -1, 4, [&](ISelectable *) { return true; }));
}

TEST(CSelectableIndexTest, ItemsOfManyIdsAreFoundByViewSimulationItemAndSerialThroughRefiling)
{
    // Item ids over many runs of neighbouring ids, in views whose ids lie
    // where a view and the next run of ids could meet in the tables.
    struct Case
    {
        const char *name;
        qint64 firstItem;
        qint64 itemStep;
        std::vector<qint64> views;
    };
    // Each view gets 80 ids counted from firstItem: 1 to 80 in the first case, 16, 32 and so on to
    // 1280 when spaced by a run, and 40 on either side of 2^40 for the large ones. In the last
    // case all ids are -1.
    const Case cases[] = {
        {"ids counted up", 1, 1, {kFirstView}},
        {"two views", 1, 1, {kFirstView, kFirstView + 31}},
        {"ids spaced by a run", 16, 16, {kFirstView, kFirstView + 1}},
        {"large ids", (qint64(1) << 40) - 40, 1, {kFirstView}},
        {"no item", -1, 0, {kFirstView}},
    };
    constexpr int kItems = 80;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<CTestSelectable>> own;
        for (qint64 view : c.views) {
            for (int n = 0; n < kItems; ++n)
                own.emplace_back(new CTestSelectable(1, kSimulations[n % 2], view, c.firstItem + n * c.itemStep));
        }
        // Filed in order, unfiled every other one from the back, refiled in
        // reverse, then all unfiled from the front.
        std::vector<ISelectable *> filed;
        CSelectableIndex index;
        // Captures by reference, so each call sees the current index and vector. A failed ASSERT
        // leaves only this lambda and the test goes on, so the stage and the traced case name tell
        // where it failed.
        const auto check = [&](const char *stage) {
            for (qint64 view : c.views) {
                for (qint64 simulation : {qint64(-1), kSimulations[0], kSimulations[1]})
                    ASSERT_EQ(index.List(view, simulation), Expected(filed, view, simulation, -1)) << stage;
            }
            for (const auto &selectable : own) {
                const bool isFiled = std::find(filed.begin(), filed.end(), selectable.get()) != filed.end();
                ASSERT_EQ(index.Contains(selectable.get()), isFiled) << stage;
                const qint64 view = selectable->GetViewId();
                ASSERT_EQ(index.FindBySerial(view, selectable->GetSimulationId(), selectable->GetSerial()),
                          isFiled ? selectable.get() : nullptr)
                    << stage;
                QVector<ISelectable *> visited;
                index.VisitItem(view, -1, selectable->GetItemId(), [&](ISelectable *s) {
                    visited.append(s);
                    return false;
                });
                // In the "no item" case the id is -1, which Expected takes as no filter. The
                // result is the same, since every selectable there has item -1.
                ASSERT_EQ(visited, Expected(filed, view, -1, selectable->GetItemId())) << stage;
            }
        };
        for (const auto &selectable : own) {
            ASSERT_TRUE(index.Add(selectable.get()));
            filed.push_back(selectable.get());
        }
        check("filed");
        std::vector<ISelectable *> unfiled;
        // n runs 79, 77 down to 1 for a single view. Odd positions belong to simulation 501, so
        // this empties its lists completely while those of 500 stay full.
        for (int n = int(own.size()) - 1; n >= 0; n -= 2) {
            ASSERT_TRUE(index.Remove(own[std::size_t(n)].get()));
            filed.erase(std::find(filed.begin(), filed.end(), own[std::size_t(n)].get()));
            unfiled.push_back(own[std::size_t(n)].get());
        }
        check("every other one unfiled");
        // Refiled from the back, so filing order and id order now differ: with ids counted up, the
        // list of simulation 501 must read 80, 78 down to 2.
        for (ISelectable *selectable : unfiled) {
            ASSERT_TRUE(index.Add(selectable));
            filed.push_back(selectable);
        }
        check("refiled");
        // Goes by order of creation, not of filing. The second selectable was refiled last, so the
        // removals alternate between the front and the back of the filed list.
        for (const auto &selectable : own) {
            ASSERT_TRUE(index.Remove(selectable.get()));
            filed.erase(std::find(filed.begin(), filed.end(), selectable.get()));
        }
        check("all unfiled");
    }
}
