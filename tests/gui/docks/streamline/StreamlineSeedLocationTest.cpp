/*
 * Checks how a list of seed points is turned into zones and cell indices when each point is
 * searched from the zone found before it. A small two-zone world stands in for the real search;
 * its shared face makes the answer depend on the hint, so a lost or wrong hint shows up in the
 * result. The serial chain is first compared with hand-made answers and then serves as the
 * reference for the parallel runs. The last test passes a maker of locators and records the
 * threads each locator was called on.
 */
#include "gui/docks/streamline/StreamlineSeedLocation.h"

#include "core/items/CItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// Two zones along x, zone a over [0, 10] and zone b over [10, 20], ten cells each; a point on their shared
// face x = 10 goes to the hinted zone when that is one of them, else to a; points elsewhere are in no zone.
class CTwoZones
{
public:
    // Dimensions count nodes, so 11 nodes along x make ten cells and 2 nodes along y and z make
    // one.
    CTwoZones()
    {
        a.SetDimensions(IVector3D{11, 2, 2});
        b.SetDimensions(IVector3D{11, 2, 2});
    }

    CItem *Locate(const DVector3D &p, CItem *hint, qint64 &cell)
    {
        const bool inA = p.x >= 0.0 && p.x <= 10.0, inB = p.x >= 10.0 && p.x <= 20.0;
        // On the shared face both tests hold. There b wins only when it is the hint; a null hint
        // or a itself gives a.
        CItem *zone = inA && inB ? (hint == &b ? &b : &a) : inA ? &a : inB ? &b : nullptr;
        // The cell is held at 9 because the far face would floor to one past the last: x = 10 in
        // zone a gives 10, which becomes 9. The same x in zone b gives 10 - 10 = 0. With no zone
        // the cell must not be taken for an index; the tests expect indices of -1 then.
        cell = zone ? std::min<qint64>(9, qint64(std::floor(p.x - (zone == &a ? 0.0 : 10.0)))) : 4294967295LL;
        return zone;
    }

    CItem a, b;
};

// x of point k: mostly on the shared face, now and then inside one zone or in none.
double SharedFaceMostly(int k)
{
    // The order of the tests matters: k = 0 is divisible by all three numbers and gives 15.5, so
    // the chain starts in zone b. Shared-face points between two inside points all depend on the
    // earlier of them, which may lie far back, even before the start of a parallel run.
    return k % 97 == 0 ? 15.5 : k % 89 == 0 ? 4.5 : k % 7 == 0 ? -5.0 : 10.0;
}

} // namespace

// The second 10.0 lands in b because 15.5 did before it, the first one in a because there was no
// hint. The miss at -5.0 does not clear the hint: the next 10.0 is still in b. Indices count from
// 1, so x = 15.5 is cell 5 of zone b and gives i = 6.
TEST(StreamlineSeedLocationTest, EachPointStartsFromTheLastOneLocated)
{
    CTwoZones zones;
    const SeedLocator locate = [&](const DVector3D &p, CItem *hint, qint64 &cell) {
        return zones.Locate(p, hint, cell);
    };
    const struct {
        double x;
        CItem *zone;
        qint64 i;
    } cases[] = {
        {10.0, &zones.a, 10}, {15.5, &zones.b, 6},  {10.0, &zones.b, 1},  {-5.0, nullptr, -1},
        {10.0, &zones.b, 1}, {4.5, &zones.a, 5},   {25.0, nullptr, -1}, {10.0, &zones.a, 10},
    };
    QVector<DVector3D> points;
    for (const auto &c : cases)
        points.append(DVector3D{c.x, 0.5, 0.5});
    for (bool parallel : {false, true}) {
        const std::vector<SSeedLocation> found = LocateSeedChain(points, locate, parallel);
        ASSERT_EQ(found.size(), points.size());
        for (size_t n = 0; n < found.size(); ++n) {
            EXPECT_EQ(found[n].zone, cases[n].zone) << n;
            EXPECT_EQ(found[n].ijk.i, cases[n].i) << n;
            // One layer of cells along y leaves 1 as the only index inside a zone.
            EXPECT_EQ(found[n].ijk.j, cases[n].zone ? 1 : -1) << n;
        }
    }
}

TEST(StreamlineSeedLocationTest, LocatingRunsAtOnceGivesTheSerialChainsAnswers)
{
    CTwoZones zones;
    const SeedLocator locate = [&](const DVector3D &p, CItem *hint, qint64 &cell) {
        return zones.Locate(p, hint, cell);
    };
    const struct {
        const char *what;
        int count;
        double (*x)(int);
    } cases[] = {
        {"mostly on the shared face", 20000, &SharedFaceMostly},
        {"across both zones and past them", 9000, [](int k) { return 10.0 + 12.0 * std::sin(0.013 * k); }},
        {"in no zone", 3000, [](int k) { return -1.0 - k; }},
        {"fewer than one run", 100, &SharedFaceMostly},
        {"none", 0, &SharedFaceMostly},
    };
    for (const auto &c : cases) {
        QVector<DVector3D> points;
        for (int k = 0; k < c.count; ++k)
            points.append(DVector3D{c.x(k), 0.5, 0.5});
        const std::vector<SSeedLocation> serial = LocateSeedChain(points, locate, false);
        const std::vector<SSeedLocation> parallel = LocateSeedChain(points, locate, true);
        ASSERT_EQ(serial.size(), size_t(c.count)) << c.what;
        // The whole locations are compared, zone and indices, so a run that began with the wrong
        // hint fails even if only one shared-face point differs.
        EXPECT_TRUE(serial == parallel) << c.what;
    }
}

TEST(StreamlineSeedLocationTest, EachRunLocatesWithALocatorOfItsOwnOnOneThread)
{
    CTwoZones zones;
    const SeedLocator locate = [&](const DVector3D &p, CItem *hint, qint64 &cell) {
        return zones.Locate(p, hint, cell);
    };
    // The threads each made locator ran on.
    std::mutex mutex;
    // Shared pointers, because a locator and this list both hold the set: it can still be read
    // after the locator is gone.
    std::vector<std::shared_ptr<std::set<std::thread::id>>> made;
    const SeedLocatorMaker makeLocator = [&] {
        auto threads = std::make_shared<std::set<std::thread::id>>();
        {
            // Makers may be called from several runs at once, so the list needs the lock. The sets
            // need none as long as each locator stays on one thread, which is what the test
            // demands.
            const std::lock_guard<std::mutex> lock(mutex);
            made.push_back(threads);
        }
        return SeedLocator([&, threads](const DVector3D &p, CItem *hint, qint64 &cell) {
            threads->insert(std::this_thread::get_id());
            return zones.Locate(p, hint, cell);
        });
    };
    for (int count : {20000, 100, 0}) {
        QVector<DVector3D> points;
        for (int k = 0; k < count; ++k)
            points.append(DVector3D{SharedFaceMostly(k), 0.5, 0.5});
        // The list then holds the locators of both passes below, serial and parallel. Each needs
        // at least one when there are points, hence the 2 further down.
        made.clear();
        for (bool parallel : {false, true})
            EXPECT_TRUE(LocateSeedChain(points, makeLocator, parallel) == LocateSeedChain(points, locate, false))
                << count << (parallel ? " in runs" : " in order");
        // At most one thread per locator. Different locators may share a thread, so nothing is
        // asked about the number of threads.
        for (const auto &threads : made)
            EXPECT_LE(threads->size(), 1u) << count;
        EXPECT_GE(made.size(), count > 0 ? 2u : 0u) << count;
    }
}
