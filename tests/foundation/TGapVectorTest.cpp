/*
 * Puts a gap vector and a QVector through the same edits and compares them after each step, so the
 * plain vector is the model for the right answer. A table of runs holds the edits as lambdas; one
 * loop applies them in turn to a single pair of containers, so the contents and the counter of
 * inserted values carry over between runs. A second test takes a small list down to empty and
 * fills it again.
 */
#include "foundation/TGapVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace
{
// Each step changes both the gap vector and a plain vector the same way;
// after every step both must hold the same values in the same order.
struct SEditRun
{
    const char *name;
    std::function<void(TGapVector<int> &, QVector<int> &, std::mt19937 &)> step;
    int steps;
};

// An ASSERT here leaves only this helper, not the calling test. The size check comes first so that
// the indexed loop stays inside both containers.
void ExpectSame(const TGapVector<int> &gapped, const QVector<int> &plain, const char *name, int step)
{
    ASSERT_EQ(gapped.size(), plain.size()) << name << " step " << step;
    EXPECT_EQ(gapped.ToVector(), plain) << name << " step " << step;
    for (int i = 0; i < plain.size(); ++i)
        ASSERT_EQ(gapped.at(i), plain.at(i)) << name << " step " << step << " index " << i;
    EXPECT_TRUE(std::equal(gapped.begin(), gapped.end(), plain.begin(), plain.end())) << name;
    if (!plain.isEmpty()) {
        EXPECT_EQ(gapped.first(), plain.first()) << name;
        EXPECT_EQ(gapped.last(), plain.last()) << name;
    }
}
} // namespace

TEST(TGapVectorTest, EditsAnywhereKeepTheValuesAPlainVectorKeeps)
{
    int next = 0;
    // Both ends are included: for an insert, size itself is a valid index and means append, while
    // a take must pass size - 1.
    const auto anywhere = [](int size, std::mt19937 &random) {
        return std::uniform_int_distribution<int>(0, size)(random);
    };
    const SEditRun runs[] = {
        {"appends", [&](TGapVector<int> &g, QVector<int> &p, std::mt19937 &) { g.append(next); p.append(next++); },
         100},
        {"inserts at the front", [&](TGapVector<int> &g, QVector<int> &p, std::mt19937 &) {
             g.insert(0, next);
             p.insert(0, next++);
         }, 100},
        {"ascending inserts in the middle", [&](TGapVector<int> &g, QVector<int> &p, std::mt19937 &) {
             // The index moves up about one place in three inserts and drops back by one when next
             // is a multiple of 7. With 202 values and next 202 it is 67 + 1 = 68; with 203 and
             // 203 it is 67 + 0 = 67.
             const int at = p.size() / 3 + (next % 7 == 0 ? 0 : 1);
             g.insert(at, next);
             p.insert(at, next++);
         }, 200},
        {"random inserts and takes", [&](TGapVector<int> &g, QVector<int> &p, std::mt19937 &random) {
             if (p.isEmpty() || random() % 3 != 0) {
                 const int at = anywhere(p.size(), random);
                 g.insert(at, next);
                 p.insert(at, next++);
             } else {
                 const int at = anywhere(p.size() - 1, random);
                 ASSERT_EQ(g.takeAt(at), p.takeAt(at));
             }
         }, 600},
        {"takes from the back down", [&](TGapVector<int> &g, QVector<int> &p, std::mt19937 &) {
             if (p.isEmpty())
                 return;
             // Third from the end, or index 0 in a shorter list: size 10 gives 9 - 2 = 7, size 2
             // gives 1 - 1 = 0.
             const int at = p.size() - 1 - std::min(p.size() - 1, 2);
             ASSERT_EQ(g.takeAt(at), p.takeAt(at));
         }, 400},
        {"removes by value", [&](TGapVector<int> &g, QVector<int> &p, std::mt19937 &random) {
             // The range reaches next + 4, past the last inserted value, so absent values are
             // looked up too and both sides must answer -1 and false.
             const int value = int(random() % std::uint32_t(next + 5));
             EXPECT_EQ(g.indexOf(value), p.indexOf(value));
             EXPECT_EQ(g.removeOne(value), p.removeOne(value));
         }, 300},
    };
    TGapVector<int> gapped;
    QVector<int> plain;
    std::mt19937 random(17);
    // The runs follow one another on the same pair, so that each starts with
    // the gap wherever the one before left it.
    for (const SEditRun &run : runs) {
        for (int step = 0; step < run.steps; ++step) {
            run.step(gapped, plain, random);
            ExpectSame(gapped, plain, run.name, step);
        }
        // Reserving must not disturb the order wherever the gap lies; step -1 marks this check in
        // a failure message.
        gapped.reserve(plain.size() + 50);
        ExpectSame(gapped, plain, run.name, -1);
    }
}

TEST(TGapVectorTest, TheLastValueCanBeTakenAndTheListRefilled)
{
    TGapVector<int> values;
    values.insert(0, 4);
    EXPECT_EQ(values.takeAt(0), 4);
    EXPECT_TRUE(values.isEmpty());
    EXPECT_EQ(values.begin(), values.end());
    EXPECT_EQ(values.indexOf(4), -1);
    EXPECT_FALSE(values.removeOne(4));
    values.insert(0, 2);
    values.insert(0, 1);
    values.insert(2, 3);
    EXPECT_EQ(values.ToVector(), (QVector<int>{1, 2, 3}));
}
