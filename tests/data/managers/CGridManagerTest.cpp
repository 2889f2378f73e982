/*
 * Checks how the grid manager files grids by simulation, item, sub id and time, and what a lookup
 * makes of them: a single grid, a blend of two times, a pack of several series or a transformed
 * grid. The fixture serves blocks from memory whose first x equals their time, so a coordinate
 * read back tells which grid it came from. Lookups hold their grid until Dispose, and live fronts
 * and use counts show when a removed or replaced one really goes. Path-keyed caches, a PLOT3D file
 * and lookups from worker threads are covered towards the end.
 */
#include "data/grid/CGridDoublePrecision.h"
#include "data/grid/wrappers/CGridPack.h"
#include "data/grid/wrappers/CInterpGrid.h"
#include "data/grid/wrappers/CTransformGrid.h"
#include "data/managers/CGridManager.h"
#include "data/memory/CMemoryManager.h"
#include "foundation/SFileStamp.h"
#include "io/detection/CGridFileCaches.h"
#include "support/CapturedMessages.h"
#include "support/data/CInMemoryGridReaders.h"
#include "support/data/CTestGridFront.h"
#include "support/data/GridBuilders.h"
#include "support/io/CPlot3DTestDir.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cmath>
#include <optional>
#include <thread>
#include <vector>

namespace {

// The extent of 3 in i shows in the flip tests: node (1, 1, 1) then reads (3, 1, 1), whose x is
// larger by 2.
const IVector3D kDims{3, 2, 2};
const IVector3D kOrigin{1, 1, 1};

STransformMatrix Translation(const DVector3D &v)
{
    DMatrix4x4 m;
    m.Translation(v);
    return STransformMatrix::FromMatrix(m);
}

// The manager of the process with test fronts; every test works on a
// simulation id of its own and removes its grids at the end.
class GridManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Static, so the numbers run on from test to test: 1001, 1002 and so forth. The manager is
        // shared by the process, and ids of their own keep one test's grids out of another's
        // lookups.
        static qint64 nextSimulation = 1000;
        sim = ++nextSimulation;
        // The setter returns the factory it replaces. TearDown puts that one back, so that a test
        // without this fixture gets the manager's own fronts.
        previousFactory = manager.SetGridFrontFactory([] { return new CTestGridFront; });
    }
    void TearDown() override
    {
        // -1 for item and sub id matches everything registered under the simulation.
        manager.RemoveGrids(sim, -1, -1);
        manager.SetGridFrontFactory(previousFactory);
        // These caches are keyed by path and not by simulation, so they are emptied in a step of
        // their own.
        manager.ClearFileCaches();
    }

    // Registers a block whose node (i, j, k) lies at (i - 1 + time, j - 1,
    // k - 1) plus the offset, in a file of its own.
    qint64 Add(qint64 item, double time, qint64 sub = 0, const IVector3D &dims = kDims,
               const IVector3D &origin = kOrigin, const DVector3D &offset = DVector3D{})
    {
        // The running number keeps names apart even when item and time repeat, so a replacement
        // does not read the block of the grid it replaces.
        const QString file = QStringLiteral("s%1-i%2-t%3-n%4.x").arg(sim).arg(item).arg(time).arg(++files);
        // A steady grid, time -1, is put at x = -100, far from the timed ones, so that blending it
        // in by mistake would show in the coordinates.
        const double shift = time == -1.0 ? -100.0 : time;
        readers.AddBlock(file, MakeBlock(dims, Lattice(1.0, DVector3D{shift, 0, 0} + offset)));
        return manager.AddStructuredGrid(sim, item, sub, file, 0, time, dims, origin);
    }
    // Without flip or transform this is the time of the grid, and for a blend the time that was
    // asked for.
    static double X(IGrid *grid) { return grid->GetNodeAt(1, 1, 1).x; }

    CGridManager &manager = CGridManager::Instance();
    CInMemoryGridReaders readers;
    CGridManager::GridFrontFactory previousFactory;
    qint64 sim = 0;
    int files = 0;
};

// Earlier tests may have used up ids, so the first is only tested for being odd and the others
// relative to it. The count runs on across items.
TEST_F(GridManagerTest, IdsAreOddAndAdvanceByTwo)
{
    const qint64 a = Add(1, 10);
    const qint64 b = Add(1, 20);
    const qint64 c = Add(2, 10);
    EXPECT_EQ(a % 2, 1);
    EXPECT_EQ(b, a + 2);
    EXPECT_EQ(c, b + 2);
}

TEST_F(GridManagerTest, LookupBlendsTheTwoTimesAround)
{
    const qint64 at10 = Add(1, 10);
    const qint64 at20 = Add(1, 20);
    struct SCase
    {
        double t;
        qint64 first, second;
        double weight, x;
    };
    const SCase cases[] = {
        {15, at10, at20, 0.5, 15},  {12, at10, at20, 0.8, 12}, {5, at10, at10, 1, 10},
        {25, at20, at20, 1, 20},    {-1, at10, at10, 1, 10},   {20, at20, at20, 1, 20},
    };
    for (const SCase &c : cases) {
        IGrid *grid = manager.getGrid(sim, 1, -1, c.t);
        ASSERT_NE(grid, nullptr) << c.t;
        // Two equal ids in a case stand for a single grid.
        if (c.first != c.second) {
            auto *blend = dynamic_cast<CInterpGrid *>(grid);
            ASSERT_NE(blend, nullptr) << c.t;
            EXPECT_EQ(blend->GetFirstGrid()->GetId(), c.first);
            EXPECT_EQ(blend->GetSecondGrid()->GetId(), c.second);
            EXPECT_DOUBLE_EQ(blend->GetFirstWeight(), c.weight);
        } else {
            EXPECT_EQ(grid->GetId(), c.first) << c.t;
            EXPECT_EQ(dynamic_cast<CInterpGrid *>(grid), nullptr);
        }
        EXPECT_DOUBLE_EQ(X(grid), c.x) << c.t;
        grid->Dispose();
    }
}

// Time 5 lies between -1 and 10, yet the steady grid is no partner for a blend: the grid of time
// 10 comes alone. Asking for -1 gives the steady grid itself.
TEST_F(GridManagerTest, SteadyGridLeadsItsSeries)
{
    const qint64 steady = Add(1, -1);
    const qint64 at10 = Add(1, 10);
    Add(1, 20);
    struct SCase
    {
        double t;
        qint64 id;
    };
    for (const SCase &c : {SCase{-1, steady}, SCase{5, at10}}) {
        IGrid *grid = manager.getGrid(sim, 1, -1, c.t);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetId(), c.id) << c.t;
        grid->Dispose();
    }
}

// With one grid there is nothing to choose by time, so 0, 100 and -1 all find the one registered
// at 7. The sub id still filters: -1 accepts any, and 4 finds nothing even at the exact time.
TEST_F(GridManagerTest, LoneGridAnswersEveryTimeOfItsSubId)
{
    const qint64 id = Add(1, 7, 3);
    struct SCase
    {
        qint64 sub;
        double t;
        bool found;
    };
    const SCase cases[] = {{-1, 0, true}, {3, 100, true}, {3, -1, true}, {4, 7, false}};
    for (const SCase &c : cases) {
        IGrid *grid = manager.getGrid(sim, 1, c.sub, c.t);
        EXPECT_EQ(grid != nullptr, c.found) << c.sub << " " << c.t;
        if (grid) {
            EXPECT_EQ(grid->GetId(), id);
            grid->Dispose();
        }
    }
}

// Item, time and size agree and just the sub ids differ, which is enough for a replacement. Nobody
// holds the first grid, so its front goes at once and one more is alive than before, not two.
TEST_F(GridManagerTest, SameTimeReplacesWhateverTheSubId)
{
    const int liveBefore = CTestGridFront::Live();
    const qint64 first = Add(1, 10, 1);
    const qint64 second = Add(1, 10, 2);
    EXPECT_FALSE(manager.HasGrid(first));
    EXPECT_TRUE(manager.HasGrid(second));
    EXPECT_EQ(CTestGridFront::Live(), liveBefore + 1);
    IGrid *grid = manager.getGrid(sim, 1, -1, 10);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetId(), second);
    grid->Dispose();
}

// The three blocks differ in size, so none is a time level of another, and a lookup packs one grid
// from each series. The expected order is the later of the two timed series, then the earlier one,
// then the steady grid.
TEST_F(GridManagerTest, SeveralSeriesComeAsAPack)
{
    const qint64 first = Add(1, 10, 0, IVector3D{2, 2, 2});
    const qint64 second = Add(1, 10, 0, IVector3D{3, 2, 2});
    const qint64 steady = Add(1, -1, 0, IVector3D{4, 2, 2});
    IGrid *grid = manager.getGrid(sim, 1, -1, 10);
    auto *pack = dynamic_cast<CGridPack *>(grid);
    ASSERT_NE(pack, nullptr);
    ASSERT_EQ(pack->GetParts().size(), 3u);
    EXPECT_EQ(pack->GetParts()[0]->GetId(), second);
    EXPECT_EQ(pack->GetParts()[1]->GetId(), first);
    EXPECT_EQ(pack->GetParts()[2]->GetId(), steady);
    grid->Dispose();
}

// Item 5 is registered before item 2, so the order of the parts shows that registration decides
// and not the item number.
TEST_F(GridManagerTest, EveryItemInRegistrationOrder)
{
    const qint64 b = Add(5, 10);
    const qint64 a = Add(2, 10);
    IGrid *grid = manager.getGrid(sim, -1, -1, 10);
    auto *pack = dynamic_cast<CGridPack *>(grid);
    ASSERT_NE(pack, nullptr);
    ASSERT_EQ(pack->GetParts().size(), 2u);
    EXPECT_EQ(pack->GetParts()[0]->GetId(), b);
    EXPECT_EQ(pack->GetParts()[1]->GetId(), a);
    grid->Dispose();
}

// An unknown simulation and two items without grids in a known one. Item 1 leaves a line in the
// log and item 2 leaves none, so the silence is checked as well.
TEST_F(GridManagerTest, MissingRecordsGiveNullAndTheirLogLines)
{
    Add(3, 10);
    struct SCase
    {
        qint64 sim, item;
        QString logged;
    };
    const SCase cases[] = {
        {987654321, 1, QStringLiteral("getGrid: simulation 987654321 NOT FOUND in list of")},
        {sim, 1, QStringLiteral("getGrid: gridIdList EMPTY for simId=%1 itemId=1 subId=-1 time=2.5").arg(sim)},
        {sim, 2, QString()},
    };
    for (const SCase &c : cases) {
        // Captured anew for each case, so that a line from one case cannot satisfy the next.
        CCapturedMessages messages;
        EXPECT_EQ(manager.getGrid(c.sim, c.item, -1, 2.5), nullptr);
        if (c.logged.isEmpty())
            EXPECT_TRUE(messages.Warnings().isEmpty()) << c.item;
        else
            EXPECT_TRUE(messages.AnyContains(c.logged)) << messages.Warnings().join('\n').toStdString();
    }
    EXPECT_EQ(manager.GetTransformedGrid(987654321, 1, 0), nullptr);
}

// The single grid puts one use on the storage of time 10, and the blend puts one on both its
// times, which makes 2 and 1. Disposing the blend and the single grid must take back exactly these
// and end at 0.
TEST_F(GridManagerTest, LookupsHoldTheStorageUntilDisposed)
{
    const qint64 at10 = Add(1, 10);
    Add(1, 20);
    CMemoryManager &memory = CMemoryManager::Instance();
    IGrid *single = manager.getGrid(sim, 1, -1, 10);
    const qint64 memory10 = dynamic_cast<CMemoryItem *>(single)->GetMemoryId();
    EXPECT_EQ(single->GetId(), at10);
    EXPECT_EQ(memory.GetUseCount(memory10), 1);

    IGrid *blend = manager.getGrid(sim, 1, -1, 15);
    auto *interp = dynamic_cast<CInterpGrid *>(blend);
    ASSERT_NE(interp, nullptr);
    const qint64 memory20 = dynamic_cast<CMemoryItem *>(interp->GetSecondGrid())->GetMemoryId();
    EXPECT_EQ(memory.GetUseCount(memory10), 2);
    EXPECT_EQ(memory.GetUseCount(memory20), 1);
    blend->Dispose();
    single->Dispose();
    EXPECT_EQ(memory.GetUseCount(memory10), 0);
    EXPECT_EQ(memory.GetUseCount(memory20), 0);
}

// getGrid returns the lone grid where it was registered, GetTransformedGrid moves it: (10, 0, 0) +
// (1, 2, 3) = (11, 2, 3). The node is read in several ways, and a getter that skipped the
// transform would stand out.
TEST_F(GridManagerTest, ATranslationMovesEveryNodeGetter)
{
    Add(1, 10);
    manager.SetItemTransform(sim, 1, Translation(DVector3D{1, 2, 3}));
    for (IGrid *grid : {manager.getGrid(sim, 1, -1, 10), manager.GetTransformedGrid(sim, 1, 10)}) {
        ASSERT_NE(grid, nullptr);
        const bool untransformed = dynamic_cast<CTransformGrid *>(grid) == nullptr;
        const DVector3D expected = untransformed ? DVector3D{10, 0, 0} : DVector3D{11, 2, 3};
        for (const DVector3D &read : ReadNodeEveryWay(*grid, IVector3D{1, 1, 1}))
            EXPECT_EQ(read, expected) << untransformed;
        grid->Dispose();
    }
    // A lone grid shares its own transform, so getGrid hands it out plain.
    EXPECT_EQ(manager.GetCommonTransform(sim, 1, 10), Translation(DVector3D{1, 2, 3}));
}

// Parts with unlike transforms cannot leave one transform to the caller, so they come already
// moved and the common transform is the identity. Once item 2 has the same transform, the parts
// are plain again and the common transform carries the shift. A caller that applies
// GetCommonTransform to the result therefore moves nothing twice.
TEST_F(GridManagerTest, GridsWithDifferentTransformsComeTransformed)
{
    Add(1, 10);
    Add(2, 10);
    const STransformMatrix moved = Translation(DVector3D{0, 5, 0});
    manager.SetItemTransform(sim, 1, moved);
    IGrid *grid = manager.getGrid(sim, -1, -1, 10);
    auto *pack = dynamic_cast<CGridPack *>(grid);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->GetParts()[0]->GetNodeAt(1, 1, 1), (DVector3D{10, 5, 0}));
    EXPECT_EQ(pack->GetParts()[1]->GetNodeAt(1, 1, 1), (DVector3D{10, 0, 0}));
    EXPECT_TRUE(manager.GetCommonTransform(sim, -1, 10).IsIdentity());
    grid->Dispose();

    manager.SetItemTransform(sim, 2, moved);
    grid = manager.getGrid(sim, -1, -1, 10);
    pack = dynamic_cast<CGridPack *>(grid);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->GetParts()[0]->GetNodeAt(1, 1, 1), (DVector3D{10, 0, 0}));
    EXPECT_EQ(pack->GetParts()[1]->GetNodeAt(1, 1, 1), (DVector3D{10, 0, 0}));
    EXPECT_EQ(manager.GetCommonTransform(sim, -1, 10), moved);
    grid->Dispose();
}

// The transform is set once for the item after both times are registered and has to reach both. If
// only the grid of time 5 moved, the blend at 7.5 would lie at (105 + 10) / 2 = 57.5 instead of
// 107.5.
TEST_F(GridManagerTest, TransformsReachEveryGridOfTheItem)
{
    struct SCase
    {
        double earlier, later, asked, x;
    };
    // Translations by 100 in x: every time level moves, so blends stay whole.
    const SCase cases[] = {{5, 10, 7.5, 107.5}, {0, 10, 5, 105}, {5, 10, 10, 110}};
    for (const SCase &c : cases) {
        // Gives items 15, 10 and 15 again. The repeat starts afresh because the round ends by
        // removing the item's grids.
        const qint64 item = 10 + static_cast<qint64>(c.earlier);
        const qint64 a = Add(item, c.earlier);
        const qint64 b = Add(item, c.later);
        manager.SetItemTransform(sim, item, Translation(DVector3D{100, 0, 0}));
        EXPECT_EQ(manager.GetGridTransform(a), manager.GetGridTransform(b));
        IGrid *grid = manager.GetTransformedGrid(sim, item, c.asked);
        ASSERT_NE(grid, nullptr);
        EXPECT_DOUBLE_EQ(X(grid), c.x) << c.earlier;
        grid->Dispose();
        manager.RemoveGrids(sim, item, -1);
    }
}

// Transform and flip belong to the item and not just to the grids present when they were set. In
// the later grid (1, 1, 1) reads (3, 1, 1), so x = 10 + 2 = 12, and z is 0 + 50.
TEST_F(GridManagerTest, GridsRegisteredLaterTakeTheItemsPlacement)
{
    Add(1, 5);
    manager.SetItemTransform(sim, 1, Translation(DVector3D{0, 0, 50}));
    manager.ToggleGridFlip(sim, 1, 0);
    const qint64 later = Add(1, 10);
    EXPECT_EQ(manager.GetGridTransform(later), Translation(DVector3D{0, 0, 50}));
    IGrid *grid = manager.GetTransformedGrid(sim, 1, 10);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetNodeAt(1, 1, 1), (DVector3D{12, 0, 50}));
    grid->Dispose();
}

// A flip shows in what getGrid returns, blends included: at 7.5 both ends are flipped and give (7
// + 12) / 2 = 9.5. Toggling the same axis again undoes it.
TEST_F(GridManagerTest, FlipsReachEveryGridAndToggleBack)
{
    Add(1, 5);
    Add(1, 10);
    const auto firstNodeX = [&](double t) {
        IGrid *grid = manager.getGrid(sim, 1, -1, t);
        const double x = X(grid);
        grid->Dispose();
        return x;
    };
    manager.ToggleGridFlip(sim, 1, 0);
    // Node (1, 1, 1) reads node (3, 1, 1): x + 2 at both times and between.
    EXPECT_DOUBLE_EQ(firstNodeX(5), 7);
    EXPECT_DOUBLE_EQ(firstNodeX(10), 12);
    EXPECT_DOUBLE_EQ(firstNodeX(7.5), 9.5);
    manager.ToggleGridFlip(sim, 1, 0);
    EXPECT_DOUBLE_EQ(firstNodeX(7.5), 7.5);
    // With no flip left, the manager hands out the front itself.
    IGrid *grid = manager.getGrid(sim, 1, -1, 5);
    EXPECT_EQ(dynamic_cast<CTestGridFront *>(grid) != nullptr, true);
    grid->Dispose();
    // Axis 3 lies outside 0 to 2 and item 77 has no grids; neither call may change anything.
    manager.ToggleGridFlip(sim, 1, 3);
    manager.ToggleGridFlip(sim, 77, 0);
    EXPECT_DOUBLE_EQ(firstNodeX(5), 5);
}

// The array carries flip and transform, at first 10 + 1 = 11. The flip is toggled while the grid
// is held, and asking for the array again must give 10 + 2 + 1 = 13 instead of the values from
// before.
TEST_F(GridManagerTest, ToggledFlipRefreshesTheTransformedArrays)
{
    Add(1, 10);
    manager.SetItemTransform(sim, 1, Translation(DVector3D{1, 0, 0}));
    IGrid *grid = manager.GetTransformedGrid(sim, 1, 10);
    ASSERT_NE(grid->GetCoordinateArray(0), nullptr);
    EXPECT_EQ(grid->GetCoordinateArray(0)[0], 11.0);
    manager.ToggleGridFlip(sim, 1, 0);
    EXPECT_EQ(grid->GetCoordinateArray(0)[0], 13.0);
    grid->Dispose();
}

// Removal takes the grid out of lookups at once, but its front stays while someone holds it. plain
// and transformed share one front, so one more is alive, and disposing the first of them does not
// free it yet. Node (3, 2, 2) lies at (10 + 2, 1, 1), with 1 more in x when transformed.
TEST_F(GridManagerTest, RemovedGridLivesUntilItsLastDispose)
{
    const int liveBefore = CTestGridFront::Live();
    const qint64 id = Add(1, 10);
    manager.SetItemTransform(sim, 1, Translation(DVector3D{1, 0, 0}));
    IGrid *plain = manager.getGrid(sim, 1, -1, 10);
    IGrid *transformed = manager.GetTransformedGrid(sim, 1, 10);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(transformed, nullptr);
    manager.RemoveGrids(sim, 1, -1);
    EXPECT_FALSE(manager.HasGrid(id));
    EXPECT_EQ(manager.getGrid(sim, 1, -1, 10), nullptr);
    EXPECT_EQ(CTestGridFront::Live(), liveBefore + 1);
    EXPECT_EQ(plain->GetNodeAt(3, 2, 2), (DVector3D{12, 1, 1}));
    EXPECT_EQ(transformed->GetNodeAt(3, 2, 2), (DVector3D{13, 1, 1}));
    transformed->Dispose();
    EXPECT_EQ(CTestGridFront::Live(), liveBefore + 1);
    EXPECT_EQ(plain->GetNodeAt(1, 1, 1), (DVector3D{10, 0, 0}));
    plain->Dispose();
    EXPECT_EQ(CTestGridFront::Live(), liveBefore);
}

// A new registration at the same time replaces the record but not the grid in a caller's hands, so
// two fronts live until held is disposed. Both read x = 10, which is why the count and the id tell
// them apart.
TEST_F(GridManagerTest, ReplacedGridLivesUntilItsLastDispose)
{
    const int liveBefore = CTestGridFront::Live();
    Add(1, 10);
    IGrid *held = manager.getGrid(sim, 1, -1, 10);
    const qint64 replacement = Add(1, 10);
    EXPECT_EQ(CTestGridFront::Live(), liveBefore + 2);
    EXPECT_DOUBLE_EQ(X(held), 10);
    held->Dispose();
    EXPECT_EQ(CTestGridFront::Live(), liveBefore + 1);
    IGrid *grid = manager.getGrid(sim, 1, -1, 10);
    EXPECT_EQ(grid->GetId(), replacement);
    grid->Dispose();
}

// A disposed blend leaves no hold on its two grids. Removing sub id 4 therefore frees that front
// at once, and -1 for item and sub id frees the other.
TEST_F(GridManagerTest, UnusedGridsGoAtOnce)
{
    const int liveBefore = CTestGridFront::Live();
    Add(1, 10);
    Add(1, 20, 4);
    IGrid *grid = manager.getGrid(sim, 1, -1, 15);
    grid->Dispose();
    manager.RemoveGrids(sim, 1, 4);
    EXPECT_EQ(CTestGridFront::Live(), liveBefore + 1);
    manager.RemoveGrids(sim, -1, -1);
    EXPECT_EQ(CTestGridFront::Live(), liveBefore);
    EXPECT_TRUE(manager.GetGridFileNames(sim, 1).isEmpty());
}

// The names come in order of time, so names[0] to names[2] stand for 10, 20 and 30. Retiming
// leaves the nodes where they are, which is why x = 30 read at time 1 proves that the third file
// now has that time.
TEST_F(GridManagerTest, RetimingFollowsTheFileList)
{
    Add(1, 10);
    Add(1, 20);
    Add(1, 30);
    const QStringList names = manager.GetGridFileNames(sim, 1);
    ASSERT_EQ(names.size(), 3);

    // The file of time 20 is gone; the others swap their times.
    manager.RetimeGrids(sim, QStringList{names[2], names[0]}, QVector<double>{1, 2});
    EXPECT_EQ(manager.GetGridFileNames(sim, 1), (QStringList{names[2], names[0]}));
    IGrid *grid = manager.getGrid(sim, 1, -1, 1);
    EXPECT_DOUBLE_EQ(X(grid), 30);
    grid->Dispose();

    // Two files given one time: the one that stood first stays.
    manager.RetimeGrids(sim, QStringList{names[2], names[0]}, QVector<double>{5, 5});
    // names[2] had time 1 and names[0] time 2 before this call, so names[2] is the one that stood
    // first.
    EXPECT_EQ(manager.GetGridFileNames(sim, 1), QStringList{names[2]});
}

// Two names come with one time. The mismatch is reported and the registered files stay as they
// were, although the first name does have a time.
TEST_F(GridManagerTest, RetimingRefusesTooFewTimes)
{
    Add(1, 10);
    const QStringList names = manager.GetGridFileNames(sim, 1);
    CCapturedMessages messages;
    manager.RetimeGrids(sim, names + QStringList{"other.x"}, QVector<double>{3});
    EXPECT_TRUE(messages.AnyContains(QStringLiteral("RetimeGrids: 2 file names but only 1 times")));
    EXPECT_EQ(manager.GetGridFileNames(sim, 1), names);
    IGrid *grid = manager.getGrid(sim, 1, 0, 10);
    ASSERT_NE(grid, nullptr);
    grid->Dispose();
}

// A time that is not a number compares false with any other and so has no place in an ordered
// series; without a factory there is no front to register. Both calls return -1 and leave no file
// name behind.
TEST_F(GridManagerTest, RefusesRegistrationsItCannotKeep)
{
    CCapturedMessages messages;
    EXPECT_EQ(manager.AddStructuredGrid(sim, 1, 0, "nan.x", 0, std::nan(""), kDims, kOrigin), -1);
    // The factory is missing just for the next call; the test's own is put back right after it.
    const auto factory = manager.SetGridFrontFactory(nullptr);
    EXPECT_EQ(manager.AddUnstructuredGrid(sim, 1, 0, "zone.cgns", kOrigin, kOrigin, 1), -1);
    manager.SetGridFrontFactory(factory);
    EXPECT_TRUE(messages.AnyContains(QStringLiteral("time of nan.x is not a number")));
    EXPECT_TRUE(messages.AnyContains(QStringLiteral("no grid front for zone.cgns")));
    EXPECT_TRUE(manager.GetGridFileNames(sim, 1).isEmpty());
}

// Without a zone the grid reports block index 0, with one it reports the zone, here 4. The second
// round registers on the same item again, and the lookup must give the newer id.
TEST_F(GridManagerTest, UnstructuredRegistrationsPassTheirZone)
{
    struct SCase
    {
        bool zone;
        qint64 index;
    };
    for (const SCase &c : {SCase{false, 0}, SCase{true, 4}}) {
        const qint64 id = c.zone ? manager.AddUnstructuredGridZone(sim, 1, 0, "z.cgns", 4, kOrigin, kOrigin, 1)
                                 : manager.AddUnstructuredGrid(sim, 1, 0, "z.cgns", kOrigin, kOrigin, 1);
        IGrid *grid = manager.GetTransformedGrid(sim, 1, 1);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetId(), id);
        EXPECT_EQ(grid->GetBlockIndex(), c.index);
        EXPECT_EQ(grid->GetFileName(), QStringLiteral("z.cgns"));
        grid->Dispose();
    }
}

// Add registers a grid under another file name, and still the dimensions stored for a.x are gone,
// so this cache is emptied beyond the path registered. Type codes, probe records and zone counts
// outlive the registration, while ClearMemory drops all four.
TEST_F(GridManagerTest, RegistrationEmptiesOnlyTheBlockDimensions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("a.x");
    ASSERT_TRUE(CPlot3DWriter::WriteFile(path, QByteArray("grid")));
    // Taken after writing, so that the stored entries describe the file as it stands.
    const SFileStamp stamp = SFileStamp::Of(path);
    CGridFileCaches &fileCaches = CGridFileCaches::Instance();
    // Runs a second time further down, because the registration in between takes away the
    // dimensions whose clearing the second half has to show.
    const auto storeReaderCaches = [&] {
        fileCaches.TypeCodes().Store(path, stamp, 6);
        fileCaches.Dimensions().Store(path, stamp, {IVector3D{2, 3, 4}});
    };
    storeReaderCaches();
    CDataPack probe;
    probe.SetString("FileName", path, "");
    manager.StoreProbeRecord(path, probe);
    manager.StoreFileCacheEntry(path, 1, 2, 10, 20, 3);
    CDataPack found;
    qint64 nodes = 0;
    qint64 cells = 0;
    qint32 code = 0;

    Add(1, 10);
    EXPECT_FALSE(fileCaches.Dimensions().Find(path));
    EXPECT_EQ(fileCaches.TypeCodes().Find(path), std::optional<quint32>(6));
    ASSERT_TRUE(manager.LookupProbeRecord(path, found));
    EXPECT_EQ(found.GetString("FileName", ""), path);
    EXPECT_TRUE(manager.LookupFileCacheEntry(path, 1, 2, nodes, cells, code));
    EXPECT_EQ(nodes, 10);
    EXPECT_EQ(cells, 20);
    EXPECT_EQ(code, 3);

    // The memory manager's clearing empties every path-keyed cache.
    storeReaderCaches();
    CMemoryManager::Instance().ClearMemory();
    EXPECT_FALSE(fileCaches.TypeCodes().Find(path));
    EXPECT_FALSE(fileCaches.Dimensions().Find(path));
    EXPECT_FALSE(manager.LookupProbeRecord(path, found));
    EXPECT_FALSE(manager.LookupFileCacheEntry(path, 1, 2, nodes, cells, code));
}

// An entry holds for its file as it was when stored. A rewrite, a new modification time or a
// missing file must make it lapse, and an entry stored while there was no file must not come to
// life when the file appears.
TEST_F(GridManagerTest, ZoneCountsLapseWhenTheFileChanges)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("zones.cgns");
    // WriteOnly truncates, and leaving the lambda closes the file, so the next lookup meets the
    // new size.
    const auto write = [&](const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // False for a miss and also for a hit with wrong numbers, so an expected hit covers the stored
    // counts too.
    const auto found = [&](qint32 first, qint32 second) {
        qint64 nodes = 0;
        qint64 cells = 0;
        qint32 code = 0;
        const bool hit = manager.LookupFileCacheEntry(path, first, second, nodes, cells, code);
        return hit && nodes == 100 && cells == 50 && code == 7;
    };
    const auto probed = [&] {
        CDataPack record;
        return manager.LookupProbeRecord(path, record) && record.GetInt("Blocks", 0) == 2;
    };
    CDataPack probe;
    probe.SetInt("Blocks", 2, 0);
    const QDateTime stamp = QDateTime::fromMSecsSinceEpoch(1600000000000);
    // ReadWrite opens without truncating, so the content stays and the touched case differs from
    // the stored state in its time alone.
    const auto setStamp = [&](const QDateTime &when) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    };

    // Stored before the file existed: never found.
    manager.StoreFileCacheEntry(path, 1, 1, 100, 50, 7);
    manager.StoreProbeRecord(path, probe);
    write("abcd");
    EXPECT_FALSE(found(1, 1));
    EXPECT_FALSE(probed());

    struct SCase
    {
        const char *change;
        std::function<void()> apply;
    };
    const SCase cases[] = {
        {"rewritten with another size", [&] { write("abcdef"); }},
        {"touched", [&] { setStamp(stamp.addSecs(60)); }},
        {"removed", [&] { QFile::remove(path); }},
    };
    for (const SCase &c : cases) {
        write("abcd");
        // Set after writing and before storing, so the rounds start from the same state whatever
        // the one before did to the file.
        setStamp(stamp);
        manager.StoreFileCacheEntry(path, 1, 2, 100, 50, 7);
        manager.StoreProbeRecord(path, probe);
        EXPECT_TRUE(found(1, 2)) << c.change;
        // The order of the two numbers counts: an entry for (1, 2) does not answer for (2, 1).
        EXPECT_FALSE(found(2, 1)) << c.change;
        EXPECT_TRUE(probed()) << c.change;
        c.apply();
        EXPECT_FALSE(found(1, 2)) << c.change;
        EXPECT_FALSE(probed()) << c.change;
    }
    // The parts are joined by the control character 0x1f. The literal is split because a hex
    // escape swallows all hex digits that follow, so the 3 and the 12 would otherwise become part
    // of it.
    EXPECT_EQ(CGridManager::MakeFileCacheKey("f", 3, 12), QStringLiteral("f\x1f" "3\x1f" "12"));

    write("abcd");
    manager.StoreFileCacheEntry(path, 1, 2, 100, 50, 7);
    manager.ClearFileCaches();
    EXPECT_FALSE(found(1, 2));
}

// The product's chain: masks over a PLOT3D file read through the file readers.
TEST(GridManagerFileTest, MasksReadTheirBlocksFromTheFile)
{
    // There is no fixture here, so the manager uses its own factory; the unchanged count of test
    // fronts after the two registrations confirms it.
    CGridManager &manager = CGridManager::Instance();
    const qint64 sim = 900001;
    CPlot3DTestDir dir;
    const CPlot3DWriter::SOptions options;
    const std::vector<IVector3D> dims{IVector3D{3, 2, 2}, IVector3D{2, 2, 2}};
    const QString path = dir.Write("two.x", options, CPlot3DWriter::MakeBlocks(dims, options));
    ASSERT_FALSE(path.isEmpty());
    const int liveBefore = CTestGridFront::Live();
    manager.AddStructuredGrid(sim, 1, 0, path, 0, -1, dims[0], kOrigin);
    manager.AddStructuredGrid(sim, 2, 0, path, 1, -1, dims[1], kOrigin);
    EXPECT_EQ(CTestGridFront::Live(), liveBefore);

    IGrid *grid = manager.getGrid(sim, 2, -1, -1);
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(dynamic_cast<CGridDoublePrecision *>(grid), nullptr);
    EXPECT_EQ(grid->GetFileName(), path);
    // Points count with i fastest, so node (2, 2, 2) of the 2 x 2 x 2 block is point 1 + 2 + 4 =
    // 7.
    const auto expected = [](qint64 block, qint64 point) {
        return DVector3D{CPlot3DWriter::Value(block, 0, point), CPlot3DWriter::Value(block, 1, point),
                         CPlot3DWriter::Value(block, 2, point)};
    };
    EXPECT_EQ(grid->GetNodeAt(2, 2, 2), expected(1, 7));
    const qint64 memoryId = dynamic_cast<CMemoryItem *>(grid)->GetMemoryId();
    EXPECT_EQ(CMemoryManager::Instance().GetUseCount(memoryId), 1);

    // Removed while held: the mask and its storage stay until the Dispose.
    manager.RemoveGrids(sim, 2, -1);
    EXPECT_EQ(grid->GetNodeAt(1, 1, 1), expected(1, 0));
    grid->Dispose();
    // The record was already removed, so this last Dispose also takes the storage out of the
    // memory manager.
    EXPECT_EQ(CMemoryManager::Instance().FindItem(memoryId, false), nullptr);

    // Axis 2 on the 3 x 2 x 2 block: node (1, 1, 1) reads (1, 1, 2), which is point 3 * 2 = 6.
    manager.ToggleGridFlip(sim, 1, 2);
    grid = manager.getGrid(sim, 1, -1, -1);
    EXPECT_EQ(grid->GetNodeAt(1, 1, 1), expected(0, 6));
    grid->Dispose();
    // No TearDown follows, so the test clears its simulation itself.
    manager.RemoveGrids(sim, -1, -1);
}

// Workers ask for time 15 while the main thread keeps replacing one of the two grids around it. A
// blend lies at x = 15 and a lone grid at 10 or 20, so an x outside 10 to 20 would mean that a
// worker read a grid which was half set up or already gone.
TEST_F(GridManagerTest, WorkersLookUpWhileTheMainThreadRegistersAndRemoves)
{
    Add(1, 10);
    Add(1, 20);
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&] {
            while (!stop.load()) {
                if (IGrid *grid = manager.getGrid(sim, 1, -1, 15)) {
                    const double x = X(grid);
                    // Negating the range also counts NaN as wrong, since NaN fails both
                    // comparisons.
                    if (!(x >= 10.0 && x <= 20.0))
                        ++wrong;
                    grid->Dispose();
                }
            }
        });
    for (int round = 0; round < 200; ++round) {
        // Even rounds replace the grid of time 10 and odd rounds that of time 20.
        Add(1, 10 + (round % 2) * 10);
        Add(2, 10);
        manager.RemoveGrids(sim, 2, -1);
        manager.SetItemTransform(sim, 1, STransformMatrix());
    }
    // The workers use these locals by reference, so they are stopped and joined before the count
    // is read and the locals go out of scope.
    stop = true;
    for (std::thread &worker : workers)
        worker.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
