/*
 * Checks a list of ids that can tell the position of each id. Ids keep the order in which they
 * were appended, and an erasure moves the later ones up by one. The second test runs the same
 * rules across kIndexedFrom, in both directions, against a plain vector.
 */
#include "data/managers/CItemPositions.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CItemPositionsTest, IdsKeepTheirOrderAndAreFoundAfterErasures)
{
    CItemPositions positions;
    for (const qint64 id : {40, 10, 30, 20})
        positions.Append(id);
    EXPECT_EQ(positions.Position(30), 2);
    EXPECT_EQ(positions.Position(99), -1);
    // Erase takes a position, not an id: position 1 holds 10.
    positions.Erase(1);
    EXPECT_EQ(positions.Ids(), (std::vector<qint64>{40, 30, 20}));
    EXPECT_EQ(positions.Position(10), -1);
    EXPECT_EQ(positions.Position(30), 1);
    EXPECT_EQ(positions.Position(20), 2);
    positions.Erase(2);
    EXPECT_EQ(positions.Append(10), 2);
    EXPECT_EQ(positions.Position(10), 2);
    EXPECT_EQ(positions.At(0), 40);
    EXPECT_EQ(positions.Size(), 3);
}

// Growing past the count from which ids are indexed and shrinking below it
// again, with erasures at the front, middle and end: every id is found where
// the list holds it, and an erased one nowhere.
TEST(CItemPositionsTest, PositionsHoldAcrossTheIndexedCount)
{
    CItemPositions positions;
    std::vector<qint64> expected;
    const auto check = [&](const char *step) {
        // A failed ASSERT leaves only this lambda, which keeps the loop from comparing lists of
        // different lengths; the test itself goes on.
        ASSERT_EQ(positions.Ids(), expected) << step;
        for (size_t p = 0; p < expected.size(); ++p)
            EXPECT_EQ(positions.Position(expected[p]), int(p)) << step << " " << expected[p];
        EXPECT_EQ(positions.Position(-7), -1) << step;
    };
    const int many = CItemPositions::kIndexedFrom + 4;
    for (int n = 0; n < many; ++n) {
        // Falling ids in steps of three are distinct and never hit -7, the id that check expects
        // to be absent.
        expected.push_back(1000 - 3 * n);
        EXPECT_EQ(positions.Append(expected.back()), n);
        check("appended");
    }
    for (const int at : {0, many / 2, -1}) {
        // The last position is worked out here because the earlier erasures have already shortened
        // the list.
        const int position = at < 0 ? int(expected.size()) - 1 : at;
        const qint64 erased = expected[size_t(position)];
        positions.Erase(position);
        expected.erase(expected.begin() + position);
        check("erased");
        EXPECT_EQ(positions.Position(erased), -1);
    }
    // After three erasures kIndexedFrom + 1 ids remain, so this loop crosses the count on the way
    // down, and each erasure shifts all the others.
    while (!expected.empty()) {
        positions.Erase(0);
        expected.erase(expected.begin());
        check("emptied");
    }
    EXPECT_EQ(positions.Append(5), 0);
    EXPECT_EQ(positions.Position(5), 0);
}
