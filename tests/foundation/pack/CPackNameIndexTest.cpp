/*
 * Checks the name index on a bare string list and then through packs long enough to use it. The
 * rule behind the tests is that a lookup answers like indexOf on the current list, even after the
 * list was edited without the index knowing. SeedPack supplies paths such as Seed.7 and
 * Seed.7.ZoneId, and the pack tests cover removal, saving, copying, direct renames and parallel
 * reading.
 */
#include "foundation/pack/CDataPack.h"
#include "foundation/pack/CPackNameIndex.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

namespace {

// Long enough that lookups go through the index.
constexpr int kLong = 3 * CPackNameIndex::kMinIndexed;

QString Name(int n)
{
    return QString::number(n);
}

// A pack whose "Seed" child holds kLong points and kLong children, added in
// descending order so that the stored order differs from the numeric one.
CDataPack SeedPack()
{
    CDataPack pack;
    // Name n ends up at position kLong - n and holds n in x and n + 1000 as its ZoneId. None of
    // these values equals its default, so every entry is really stored.
    for (int n = kLong; n > 0; --n) {
        pack.SetDVector3D(QStringLiteral("Seed.%1").arg(n), DVector3D::Set(n, 0, 0), DVector3D::Set(0, 0, 0));
        pack.SetInt(QStringLiteral("Seed.%1.ZoneId").arg(n), n + 1000, -1);
    }
    return pack;
}

// Returns a reference into the pack, so the pack must outlive it; a temporary pack would leave it
// dangling.
const CDataPack &SeedChild(const CDataPack &pack)
{
    return pack.Children.at(pack.ChildNames.indexOf("Seed"));
}

} // namespace

TEST(CPackNameIndexTest, FindsTheFirstOccurrenceAndFollowsChangesMadeToTheListElsewhere)
{
    CPackNameIndex index;
    QStringList names;
    // The modulus makes the last two entries repeat names 0 and 1, at positions kLong - 2 and
    // kLong - 1.
    for (int n = 0; n < kLong; ++n)
        index.Append(names, Name(n % (kLong - 2)));
    struct Case {
        const char *what;
        std::function<void(QStringList &)> change;
        QString name;
        int expected;
    };
    // Expected positions refer to the list after the change. Removing entry 0, for example, moves
    // name 3 from position 3 to 2.
    const std::vector<Case> cases = {
        {"repeated name", [](QStringList &) {}, Name(1), 1},
        {"missing name", [](QStringList &) {}, QStringLiteral("x"), -1},
        {"renamed in place", [](QStringList &l) { l[5] = QStringLiteral("x"); }, QStringLiteral("x"), 5},
        {"old name of the renamed entry", [](QStringList &l) { l[5] = QStringLiteral("x"); }, Name(5), -1},
        {"appended directly", [](QStringList &l) { l.append(QStringLiteral("y")); }, QStringLiteral("y"), kLong},
        {"removed directly", [](QStringList &l) { l.removeAt(0); }, Name(3), 2},
        {"cleared", [](QStringList &l) { l.clear(); }, Name(3), -1},
    };
    for (const Case &c : cases) {
        QStringList list = names;
        // Lets the index see the unchanged list first, so that the lookup after the change meets
        // outdated knowledge.
        index.Find(list, Name(0));
        c.change(list);
        EXPECT_EQ(index.Find(list, c.name), c.expected) << c.what;
        // Looks up a second time, now against indexOf itself, to show that the answer holds once
        // the index has caught up.
        EXPECT_EQ(index.Find(list, c.name), list.indexOf(c.name)) << c.what;
    }
    // Removes through the index this time. Name 2 moves up to position 1, and name 1 is now found
    // at its repeat, which moved from kLong - 1 to kLong - 2.
    index.RemoveAt(names, 1);
    EXPECT_EQ(index.Find(names, Name(2)), 1);
    EXPECT_EQ(index.Find(names, Name(1)), kLong - 2);
}

TEST(CPackNameIndexTest, LongPacksKeepTheirOrderValuesAndStreamForm)
{
    CDataPack pack = SeedPack();
    // Refers into pack, so the removals made further down can be observed through it.
    const CDataPack &seeds = SeedChild(pack);
    ASSERT_EQ(seeds.DVector3DNames.size(), kLong);
    for (int n = 0; n < kLong; ++n) {
        EXPECT_EQ(seeds.DVector3DNames.at(n), Name(kLong - n));
        EXPECT_EQ(seeds.ChildNames.at(n), Name(kLong - n));
    }
    for (int n = 1; n <= kLong; ++n) {
        EXPECT_EQ(pack.GetDVector3D(QStringLiteral("Seed.%1").arg(n), DVector3D()).x, n);
        EXPECT_EQ(pack.GetInt(QStringLiteral("Seed.%1.ZoneId").arg(n), -1), n + 1000);
    }

    // Back to the default removes the entry; the others keep their places.
    pack.SetInt(QStringLiteral("Seed.%1.ZoneId").arg(kLong - 1), -1, -1);
    // The name kLong - 1 stood at position 1, so after the removal kLong - 2 stands there.
    pack.SetDVector3D(QStringLiteral("Seed.%1").arg(kLong - 1), DVector3D::Set(0, 0, 0), DVector3D::Set(0, 0, 0));
    // ZoneId was the only value in this child, so resetting it removes the child as well.
    EXPECT_EQ(seeds.ChildNames.indexOf(Name(kLong - 1)), -1);
    EXPECT_EQ(seeds.ChildNames.at(1), Name(kLong - 2));
    EXPECT_EQ(seeds.DVector3DNames.at(1), Name(kLong - 2));
    EXPECT_EQ(pack.GetInt(QStringLiteral("Seed.%1.ZoneId").arg(kLong - 2), -1), kLong - 2 + 1000);
    EXPECT_EQ(pack.GetDVector3D(QStringLiteral("Seed.%1").arg(kLong), DVector3D()).x, kLong);

    // The stream form is the one of the same tables written without any index.
    CDataPack plain;
    // Fills the public tables directly, bypassing the setters.
    plain.ChildNames = pack.ChildNames;
    plain.Children = pack.Children;
    EXPECT_EQ(plain.Save(), pack.Save());
    CDataPack loaded;
    ASSERT_TRUE(loaded.Load(pack.Save(), 1.0));
    EXPECT_EQ(loaded.GetInt(QStringLiteral("Seed.%1.ZoneId").arg(3), -1), 1003);
    // Saving the loaded pack must give the same bytes again, which covers order as well as values.
    EXPECT_EQ(loaded.Save(), pack.Save());
}

TEST(CPackNameIndexTest, CopiesAndDirectEditsOfLongPacksReadTheirOwnValues)
{
    CDataPack pack = SeedPack();
    // Reads before copying, so the copy is taken from a pack whose lookups have already run.
    EXPECT_EQ(pack.GetInt("Seed.7.ZoneId", -1), 1007);
    CDataPack copy = pack;
    copy.SetInt("Seed.7.ZoneId", 5, -1);
    // Adds a name that only the copy has. The original must still answer with the fallback -1.
    copy.SetInt(QStringLiteral("Seed.%1.ZoneId").arg(kLong + 1), 9, -1);
    EXPECT_EQ(pack.GetInt("Seed.7.ZoneId", -1), 1007);
    EXPECT_EQ(copy.GetInt("Seed.7.ZoneId", -1), 5);
    EXPECT_EQ(pack.GetInt(QStringLiteral("Seed.%1.ZoneId").arg(kLong + 1), -1), -1);
    EXPECT_EQ(copy.GetInt(QStringLiteral("Seed.%1.ZoneId").arg(kLong + 1), -1), 9);

    // The name lists are public: a rename made there is what the getters see.
    CDataPack &seeds = pack.Children[pack.ChildNames.indexOf("Seed")];
    const int at = seeds.DVector3DNames.indexOf("7");
    seeds.DVector3DNames[at] = QStringLiteral("seven");
    EXPECT_EQ(pack.GetDVector3D("Seed.seven", DVector3D()).x, 7);
    // The old name is gone, so the getter returns its fallback, whose x is -1.
    EXPECT_EQ(pack.GetDVector3D("Seed.7", DVector3D::Set(-1, 0, 0)).x, -1);
}

TEST(CPackNameIndexTest, ConcurrentReadersOfALongPackAllFindTheirKeys)
{
    // No getter has run on this pack before the threads start, so the first reads may coincide.
    const CDataPack pack = SeedPack();
    std::vector<int> wrong(4, 0);
    std::vector<std::thread> readers;
    // Each thread takes its own copy of t and writes only to its own slot in wrong, so the
    // counters need no lock.
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&, t] {
            // The comparison counts as 1 for a wrong value and 0 for a right one.
            for (int n = 1; n <= kLong; ++n)
                wrong[t] += pack.GetInt(QStringLiteral("Seed.%1.ZoneId").arg(n), -1) != n + 1000;
        });
    // All threads must be joined before wrong is read and before pack goes out of scope.
    for (std::thread &reader : readers)
        reader.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}
