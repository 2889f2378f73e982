/*
 * Registers small PLOT3D and CGNS files with the solution manager, looks them up by item, time and
 * index window, and reads back node values or file names to prove which entry answered. A lookup
 * returns a single solution, a blend of two times or a pack of several series, and the caller
 * gives it back with Dispose. Most tests go through the singleton manager, so the fixture opens a
 * simulation and a variable first and clears both again afterwards. Memory ids and use counts from
 * CMemoryManager show when data is shared, kept or freed. The last test repeats lookups from
 * several threads while entries change.
 */
#include "core/simulation/CSimulationManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/memory/CMemoryManager.h"
#include "data/solution/CSolutionCGNS.h"
#include "data/solution/wrappers/CInterpSolution.h"
#include "data/solution/wrappers/CInterpUnstructredSolution.h"
#include "data/solution/wrappers/CSolutionPack.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/CVectorVariable.h"
#include "data/variables/IVariable.h"
#include "io/detection/CSolutionFileCaches.h"
#include "io/detection/SolutionFileDetection.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/io/CCgnsFieldWriter.h"
#include "support/io/CPlot3DTestDir.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

using Options = CPlot3DWriter::SOptions;

// Node indices count from 1, so a series with origin kOne and dims kDims covers i 1..3, j 1..2, k
// 1..2 and has 12 nodes, stored with i running fastest.
const IVector3D kOne{1, 1, 1};
const IVector3D kDims{3, 2, 2};

// Every block of the function files: variable v of node n holds
// marker + 10 v + n.
SPlot3DTestBlock Block(const IVector3D &dims, double marker, int variables = 1)
{
    // With marker 100, node 4 of variable 0 holds 104 and node 4 of variable 1 holds 114. Markers
    // of different files are kept far enough apart where a test must tell the files by value.
    SPlot3DTestBlock block;
    block.dims = dims;
    const qint64 count = dims.i * dims.j * dims.k;
    for (int v = 0; v < variables; ++v) {
        block.arrays.emplace_back();
        for (qint64 n = 0; n < count; ++n)
            block.arrays.back().push_back(marker + 10.0 * v + static_cast<double>(n));
    }
    return block;
}

// The file name behind a single registered solution handed out.
QString FileOf(ISolution *solution)
{
    // A null solution becomes the text "null", so a failed lookup shows as a readable mismatch
    // instead of a crash. The names used here hold no dots, which matters because baseName stops
    // at the first one.
    return solution ? QFileInfo(solution->GetFileName()).baseName() : QStringLiteral("null");
}

class SolutionManagerTest : public ::testing::Test
{
protected:
    // The simulation has to exist before the variable, because NewVariable takes its id as the
    // default owner.
    void SetUp() override
    {
        m_simulationId = CSimulationManager::Instance()->AddSimulation(new CTestSimulation, 1);
        m_pressure = NewVariable(QStringLiteral("P"));
    }

    // The managers are singletons and outlive the test, so whatever stays registered would be seen
    // by the next one. The value -1 stands for every item and every variable here. Solutions go
    // before the variables they refer to, and the simulation manager is reset last.
    void TearDown() override
    {
        Manager().RemoveSolutions(m_simulationId, -1, -1);
        Manager().RemoveSolutions(kClosedSimulation, -1, -1);
        CVariableManager::Instance()->RemoveSimulationVariables(m_simulationId);
        CVariableManager::Instance()->RemoveSimulationVariables(kClosedSimulation);
        ResetSimulationManager();
    }

    static CSolutionManager &Manager() { return CSolutionManager::Instance(); }

    // The default -2 means the fixture's own simulation. Tests keep just the id, and TearDown
    // removes the variables by simulation.
    qint64 NewVariable(const QString &name, qint64 simulationId = -2)
    {
        auto *variable = new IVariable(simulationId == -2 ? m_simulationId : simulationId, true);
        variable->SetName(name);
        return variable->GetId();
    }

    // A one-block function file named after its marker.
    QString File(const QString &name, double marker, const IVector3D &dims = kDims)
    {
        // The marker is both the value of node 0 and the base of the other nodes. Writing the same
        // name twice in one test reuses the path, so such calls should agree on the contents
        // unless the older file is no longer needed.
        Options options;
        options.kind = CPlot3DWriter::KindFunction;
        const QString path = m_files.Write(name + QStringLiteral(".fun"), options, {Block(dims, marker)});
        // Asking for the type here makes an unrecognised file fail in the helper, not in a later
        // lookup.
        EXPECT_NE(DetectSolutionFileType(path), 0u);
        return path;
    }

    // Registers block 0 and variable index 0 of the file, which fits the one-block, one-variable
    // files made by File. A time of -1 marks a steady entry. As in NewVariable, -2 selects the
    // fixture's default, here the pressure variable.
    void Add(qint64 itemId, const QString &path, double time, const IVector3D &dims = kDims,
             const IVector3D &origin = kOne, qint64 variableId = -2)
    {
        Manager().AddStructuredSolution(m_simulationId, itemId, variableId == -2 ? m_pressure : variableId, path, 0,
                                        0, time, dims, origin, false);
    }

    // A result that is not null counts as one use, so the caller must match it with one Dispose.
    // Without window arguments the lookup asks for the whole extent.
    ISolution *Get(qint64 itemId, double time, const IVector3D &windowMin = CSolutionManager::WholeWindowMin(),
                   const IVector3D &windowMax = CSolutionManager::WholeWindowMax())
    {
        return Manager().GetSolution(m_pressure, m_simulationId, itemId, time, windowMin, windowMax);
    }

    // "name", "first+second@weight" for a blend, "null" for none.
    static QString Describe(ISolution *solution)
    {
        if (auto *blend = dynamic_cast<CInterpSolution *>(solution))
            return FileOf(blend->GetFirst()) + QLatin1Char('+') + FileOf(blend->GetSecond()) + QLatin1Char('@') +
                   QString::number(blend->GetWeight());
        return FileOf(solution);
    }

    // An id used without opening a simulation for it, so that lookups can be tried against a
    // simulation that is not open.
    static constexpr qint64 kClosedSimulation = 9999;
    qint64 m_simulationId = -1;
    qint64 m_pressure = -1;
    CPlot3DTestDir m_files;
};

// A manager of the test's own starts with a fresh id count, whatever the singleton has handed out
// before. Four registrations that must be ignored come first; the three valid ones then have to
// get ids 1, 2 and 3, which fails if an ignored one used up an id.
TEST_F(SolutionManagerTest, IdsCountFromOneAndIgnoredRegistrationsTakeNone)
{
    CSolutionManager manager;
    const qint64 vector = (new CVectorVariable(m_simulationId, IVector3D{m_pressure, -1, -1}, true))->GetId();
    auto *derived = new IVariable(m_simulationId, true);
    derived->SetPrimary(false);
    const QString path = File(QStringLiteral("a"), 0.0);
    // The ignored variables are no variable at all, an id nobody has, a vector variable, and a
    // scalar that is not primary.
    for (qint64 ignored : {qint64(-1), qint64(123456789), vector, derived->GetId()})
        manager.AddStructuredSolution(m_simulationId, 1, ignored, path, 0, 0, -1, kDims, kOne, false);
    EXPECT_FALSE(manager.HasSolution(vector, m_simulationId));
    for (qint64 item = 1; item <= 3; ++item)
        manager.AddStructuredSolution(m_simulationId, item, m_pressure, path, 0, 0, -1, kDims, kOne, false);
    for (qint64 item = 1; item <= 3; ++item) {
        ISolution *solution = manager.GetSolution(m_pressure, m_simulationId, item, -1,
                                                  CSolutionManager::WholeWindowMin(),
                                                  CSolutionManager::WholeWindowMax());
        ASSERT_NE(solution, nullptr);
        EXPECT_EQ(solution->GetId(), item);
    }
}

// Times may be registered in any order, and a lookup outside their range gives the nearest end. A
// steady entry answers just the query for -1; without one, -1 gives the earliest time.
TEST_F(SolutionManagerTest, TimeSeriesGiveTheNeighbouringSolutionsAndTheirWeight)
{
    struct SQuery
    {
        double time;
        const char *expected;
    };
    struct SCase
    {
        QVector<double> times;
        std::vector<SQuery> queries;
    };
    // An inner time that is hit exactly still gives a blend: 20 in the series 10, 20, 30 is
    // "t10+t20@0", where the weight (20 - 20) / 10 leaves the first solution without influence.
    // The two ends, 10 and 30, come back as plain solutions. In the third row 5 gives t10, not the
    // steady entry.
    const SCase cases[] = {
        {{20, 10},
         {{15, "t10+t20@0.5"}, {12, "t10+t20@0.8"}, {5, "t10"}, {25, "t20"}, {-1, "t10"}, {20, "t20"}, {10, "t10"}}},
        {{10, 20, 30}, {{20, "t10+t20@0"}, {25, "t20+t30@0.5"}, {30, "t30"}, {10, "t10"}, {40, "t30"}}},
        {{10, -1, 20}, {{-1, "t-1"}, {5, "t10"}, {15, "t10+t20@0.5"}, {30, "t20"}}},
        {{7}, {{3, "t7"}, {7, "t7"}, {100, "t7"}, {-1, "t7"}}},
    };
    // Each case gets an item of its own, so the series of earlier cases cannot take part in its
    // lookups.
    qint64 item = 1;
    for (const SCase &c : cases) {
        for (double time : c.times)
            Add(item, File(QStringLiteral("t%1").arg(time), time), time);
        for (const SQuery &query : c.queries) {
            ISolution *solution = Get(item, query.time);
            EXPECT_EQ(Describe(solution), QString::fromLatin1(query.expected)) << "at " << query.time;
            if (solution)
                solution->Dispose();
        }
        ++item;
    }
}

// Node 4 holds 104 in the early file and 304 in the late one, so half of each gives 204. Node (3,
// 2, 2) is the last of the 12, index 2 + 3 + 6 = 11, and blends 111 and 311 to 211.
TEST_F(SolutionManagerTest, BlendAtFifteenWeighsTheNeighboursEqually)
{
    Add(1, File(QStringLiteral("early"), 100.0), 10.0);
    Add(1, File(QStringLiteral("late"), 300.0), 20.0);
    ISolution *solution = Get(1, 15.0);
    auto *blend = dynamic_cast<CInterpSolution *>(solution);
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(blend->GetWeight(), 0.5);
    EXPECT_EQ(blend->GetValue(4), 204.0);
    EXPECT_EQ(blend->GetValueAt(3, 2, 2), 211.0);
    solution->Dispose();
}

// Two lookups of the same entry share one object and count as two uses. After both are disposed
// the count is 0, yet the item can still be found, because the entry is still registered and its
// data may serve the next lookup.
TEST_F(SolutionManagerTest, DisposingGivesTheUseBack)
{
    Add(1, File(QStringLiteral("a"), 0.0), -1);
    ISolution *first = Get(1, -1);
    ISolution *second = Get(1, -1);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first, second);
    const qint64 memoryId = first->GetMemoryId();
    EXPECT_EQ(CMemoryManager::Instance().GetUseCount(memoryId), 2);
    first->Dispose();
    second->Dispose();
    EXPECT_EQ(CMemoryManager::Instance().GetUseCount(memoryId), 0);
    EXPECT_NE(CMemoryManager::Instance().FindItem(memoryId, false), nullptr);
}

// Covers timed and steady entries, each with the old solution already given back and with it still
// in use. Replacement frees an unused solution at once, while a held one stays readable and is
// freed by its last Dispose.
TEST_F(SolutionManagerTest, ARegistrationAtTheSameTimeReplacesTheOldSolution)
{
    struct SCase
    {
        double time;
        bool held;
    };
    const SCase cases[] = {{5.0, false}, {5.0, true}, {-1.0, false}, {-1.0, true}};
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.time);
        SCOPED_TRACE(c.held);
        Add(1, File(QStringLiteral("old"), 1.0), c.time);
        ISolution *old = Get(1, c.time);
        ASSERT_EQ(FileOf(old), QStringLiteral("old"));
        // The id is noted while the pointer is still valid; after Dispose and replacement the old
        // object must not be touched.
        const qint64 memoryId = old->GetMemoryId();
        if (!c.held)
            old->Dispose();

        Add(1, File(QStringLiteral("new"), 2.0), c.time);
        ISolution *replacement = Get(1, c.time);
        EXPECT_EQ(FileOf(replacement), QStringLiteral("new"));
        replacement->Dispose();
        if (c.held) {
            // Node 0 of the old file holds its marker 1, while the new file would give 2, so this
            // proves the holder still reads the old data.
            EXPECT_EQ(old->GetValue(0), 1.0);
            old->Dispose();
        }
        EXPECT_EQ(CMemoryManager::Instance().FindItem(memoryId, false), nullptr);
        // Empties the item, so the next case starts without a timed or steady entry from this one.
        Manager().RemoveSolutions(m_simulationId, 1, -1);
    }
}

// Two series of one item at the same time form a pack when the window needs both, and a window
// that lies within one series returns that series alone.
TEST_F(SolutionManagerTest, SeriesOfOneItemArePackedUnlessTheWindowPicksOne)
{
    // The second series continues the first along k.
    Add(1, File(QStringLiteral("low"), 0.0), 1.0, kDims, kOne);
    Add(1, File(QStringLiteral("high"), 100.0), 1.0, kDims, IVector3D{1, 1, 3});
    ISolution *solution = Get(1, 1.0);
    auto *pack = dynamic_cast<CSolutionPack *>(solution);
    ASSERT_NE(pack, nullptr);
    const std::vector<CSolution *> parts = pack->GetPartList();
    ASSERT_EQ(parts.size(), 2u);
    // The later registered "high" comes first in the part list, so the order is not that of the k
    // ranges.
    EXPECT_EQ(FileOf(parts[0]), QStringLiteral("high"));
    EXPECT_EQ(FileOf(parts[1]), QStringLiteral("low"));
    EXPECT_EQ(pack->GetNodeDims(), (IVector3D{3, 2, 4}));
    // "high" starts at k = 3, so k = 4 is its second layer: index 1 + 0 + 6 = 7, value 107. The
    // node at k = 1 lies in "low" at index 1, value 1.
    EXPECT_EQ(pack->GetValueAt(2, 1, 4), 107.0);
    EXPECT_EQ(pack->GetValueAt(2, 1, 1), 1.0);
    solution->Dispose();

    // This window spans k 1..2, which "high" does not reach; the next one sits at k = 4, beyond
    // "low".
    ISolution *inside = Get(1, 1.0, kOne, IVector3D{3, 2, 2});
    EXPECT_EQ(FileOf(inside), QStringLiteral("low"));
    inside->Dispose();
    ISolution *insideHigh = Get(1, 1.0, IVector3D{1, 1, 4}, IVector3D{2, 2, 4});
    EXPECT_EQ(FileOf(insideHigh), QStringLiteral("high"));
    insideHigh->Dispose();
}

// When several series contain the window, loaded data wins first, then the smaller series, then
// the later entry.
TEST_F(SolutionManagerTest, TheWindowPrefersLoadedDataThenTheLaterEntry)
{
    // Steady entries come in series order: "small", then "large".
    Add(1, File(QStringLiteral("small"), 0.0, {3, 2, 2}), -1, {3, 2, 2});
    Add(1, File(QStringLiteral("large"), 50.0, {4, 2, 2}), -1, {4, 2, 2});
    const IVector3D windowMax{2, 2, 2};
    // The window i 1..2 fits in both series and neither has been read, so "small" with 12 nodes is
    // chosen over "large" with 16.
    ISolution *cheaper = Get(1, -1, kOne, windowMax);
    EXPECT_EQ(FileOf(cheaper), QStringLiteral("small"));
    cheaper->Dispose();

    // Only "large" reaches i = 4, so this window forces its choice.
    ISolution *large = Get(1, -1, IVector3D{4, 1, 1}, IVector3D{4, 2, 2});
    ASSERT_EQ(FileOf(large), QStringLiteral("large"));
    // Reading a value makes sure the data is loaded. It stays loaded after Dispose, which is why
    // the same window that gave "small" above gives "large" next.
    ASSERT_EQ(large->GetValue(0), 50.0);
    large->Dispose();
    ISolution *loaded = Get(1, -1, kOne, windowMax);
    EXPECT_EQ(FileOf(loaded), QStringLiteral("large"));
    loaded->Dispose();

    // Equal cost: the later entry.
    Add(2, File(QStringLiteral("first"), 0.0), -1, kDims, kOne);
    Add(2, File(QStringLiteral("second"), 0.0), -1, kDims, IVector3D{1, 1, 2});
    // The series cover k 1..2 and k 2..3, so a window at k = 2 lies in both. They have 12 nodes
    // each and neither is loaded, which leaves the order of entries to decide.
    ISolution *later = Get(2, -1, IVector3D{2, 1, 2}, IVector3D{2, 2, 2});
    EXPECT_EQ(FileOf(later), QStringLiteral("second"));
    later->Dispose();
}

// Item -1 asks for the whole simulation. The second item starts at i = 4, right after the first
// one's i 1..3, so node (4, 1, 1) of the pack is node 0 of "two" and holds 100.
TEST_F(SolutionManagerTest, EveryItemOfASimulationGivesAPackOfStructuredData)
{
    Add(1, File(QStringLiteral("one"), 0.0), -1, kDims, kOne);
    Add(2, File(QStringLiteral("two"), 100.0), -1, kDims, IVector3D{4, 1, 1});
    ISolution *solution = Get(-1, -1);
    auto *pack = dynamic_cast<CSolutionPack *>(solution);
    ASSERT_NE(pack, nullptr);
    const std::vector<CSolution *> parts = pack->GetPartList();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(FileOf(parts[0]), QStringLiteral("one"));
    EXPECT_EQ(FileOf(parts[1]), QStringLiteral("two"));
    EXPECT_EQ(pack->GetValueAt(4, 1, 1), 100.0);
    solution->Dispose();
}

// Each row differs from a lookup that would succeed in its variable, simulation or item, and must
// give null. The name is printed on failure, since the ids alone would not tell which row it was.
TEST_F(SolutionManagerTest, LookupsThatFindNothing)
{
    Add(1, File(QStringLiteral("a"), 0.0), -1);
    const qint64 otherVariable = NewVariable(QStringLiteral("Q"), kClosedSimulation);
    // Item 1 is given a real file under the simulation that is not open, so the "simulation not
    // open" row asks for the very variable and item passed here.
    Manager().AddStructuredSolution(kClosedSimulation, 1, otherVariable, File(QStringLiteral("b"), 0.0), 0, 0, -1,
                                    kDims, kOne, false);
    auto *derived = new IVariable(m_simulationId, true);
    derived->SetPrimary(false);
    struct SCase
    {
        const char *name;
        qint64 variableId;
        qint64 simulationId;
        qint64 itemId;
    };
    const SCase cases[] = {
        {"no variable", -1, m_simulationId, 1},
        {"unknown variable", 987654321, m_simulationId, 1},
        {"variable of another simulation", otherVariable, m_simulationId, 1},
        {"simulation not open", otherVariable, kClosedSimulation, 1},
        {"item without solutions", m_pressure, m_simulationId, 2},
        {"simulation without solutions", m_pressure, m_simulationId + 1, 1},
    };
    for (const SCase &c : cases) {
        EXPECT_EQ(Manager().GetSolution(c.variableId, c.simulationId, c.itemId, -1,
                                        CSolutionManager::WholeWindowMin(), CSolutionManager::WholeWindowMax()),
                  nullptr)
            << c.name;
    }
    EXPECT_FALSE(Manager().HasSolution(derived->GetId(), m_simulationId));
}

// A grid field counts as having a solution without any registration, while an ordinary variable
// needs an entry. Removing its last entry turns the answer back to false.
TEST_F(SolutionManagerTest, HasSolutionFollowsRegistrationAndRemoval)
{
    auto *coordinates = new IVariable(m_simulationId, true);
    coordinates->SetGridField(true);
    EXPECT_TRUE(Manager().HasSolution(coordinates->GetId(), m_simulationId));
    EXPECT_FALSE(Manager().HasSolution(m_pressure, m_simulationId));
    Add(3, File(QStringLiteral("a"), 0.0), -1);
    EXPECT_TRUE(Manager().HasSolution(m_pressure, m_simulationId));
    EXPECT_FALSE(Manager().HasSolution(m_pressure, m_simulationId + 1));
    Manager().RemoveSolutions(m_simulationId, 3, m_pressure);
    EXPECT_FALSE(Manager().HasSolution(m_pressure, m_simulationId));
}

// Removal drops the records at once, so lookups, HasSolution and the file list come back empty,
// but data in use survives. Node 3 still reads 5 + 3 = 8, and the memory item goes with the
// holder's Dispose.
TEST_F(SolutionManagerTest, ARemovedSolutionStaysValidUntilItsDispose)
{
    const qint64 temperature = NewVariable(QStringLiteral("T"));
    Add(1, File(QStringLiteral("p"), 5.0), -1);
    Add(2, File(QStringLiteral("t"), 7.0), -1, kDims, kOne, temperature);
    ISolution *held = Get(1, -1);
    ASSERT_NE(held, nullptr);
    const qint64 memoryId = held->GetMemoryId();

    Manager().RemoveSolutions(m_simulationId, -1, -1);
    EXPECT_FALSE(Manager().HasSolution(m_pressure, m_simulationId));
    EXPECT_FALSE(Manager().HasSolution(temperature, m_simulationId));
    EXPECT_EQ(Get(1, -1), nullptr);
    EXPECT_TRUE(Manager().GetSolutionFileNames(m_simulationId, 1).isEmpty());
    EXPECT_EQ(held->GetValue(3), 8.0);
    EXPECT_NE(CMemoryManager::Instance().FindItem(memoryId, false), nullptr);

    held->Dispose();
    EXPECT_EQ(CMemoryManager::Instance().FindItem(memoryId, false), nullptr);
}

// Retiming matches entries to the new list by file name and drops those whose file is not in it.
// The new times then decide both the order of the series and the blending.
TEST_F(SolutionManagerTest, RetimingFollowsTheNewFileList)
{
    const QString a = File(QStringLiteral("a"), 100.0);
    const QString b = File(QStringLiteral("b"), 200.0);
    const QString c = File(QStringLiteral("c"), 300.0);
    struct SCase
    {
        const char *name;
        QStringList names;
        QVector<double> times;
        std::vector<std::pair<double, const char *>> lookups;
    };
    // Before each row a, b and c stand at 1, 2 and 3. With equal new times "a" survives although
    // "c" leads the new list, so the earlier order decides. With two times for three names, 10 and
    // 20 are not used: the lookups find the files at 1, 2 and 3. In the last row 1.5 lies between
    // c at 1 and b at 2.
    const SCase cases[] = {
        {"a file dropped", {a, c}, {10, 30}, {{10, "a"}, {20, "a+c@0.5"}, {30, "c"}}},
        {"equal times keep the first", {c, a, b}, {5, 5, 5}, {{5, "a"}, {-1, "a"}}},
        {"too few times", {a, b, c}, {10, 20}, {{1, "a"}, {2.5, "b+c@0.5"}, {3, "c"}}},
        {"reordered", {c, b, a}, {1, 2, 3}, {{1, "c"}, {3, "a"}, {1.5, "c+b@0.5"}}},
    };
    for (const SCase &test : cases) {
        SCOPED_TRACE(test.name);
        Add(1, a, 1);
        Add(1, b, 2);
        Add(1, c, 3);
        Manager().RetimeSolutions(m_simulationId, test.names, test.times);
        for (const auto &lookup : test.lookups) {
            ISolution *solution = Get(1, lookup.first);
            EXPECT_EQ(Describe(solution), QString::fromLatin1(lookup.second)) << "at " << lookup.first;
            if (solution)
                solution->Dispose();
        }
        // Entries left over from this row would mix with the three registered for the next.
        Manager().RemoveSolutions(m_simulationId, -1, -1);
    }
}

// When no entry of a variable survives retiming, the variable itself must count as having no
// solution, just as after a removal.
TEST_F(SolutionManagerTest, RetimingEveryFileAwayForgetsTheVariable)
{
    Add(1, File(QStringLiteral("a"), 1.0), 1);
    Manager().RetimeSolutions(m_simulationId, {QStringLiteral("elsewhere.fun")}, {1.0});
    EXPECT_FALSE(Manager().HasSolution(m_pressure, m_simulationId));
    EXPECT_EQ(Get(1, 1), nullptr);
}

// The shared file is registered four times, for two variables in two blocks, and must appear once,
// ahead of the file added later. Files of item 2 stay out. Here -1 does not mean every item: it
// gives an empty list, as does an item without entries.
TEST_F(SolutionManagerTest, FileNamesOfAnItemAreListedOnce)
{
    Options options;
    options.kind = CPlot3DWriter::KindFunction;
    const QString shared = m_files.Write(QStringLiteral("shared.fun"), options,
                                         {Block(kDims, 0.0, 2), Block(IVector3D{2, 2, 2}, 0.0, 2)});
    const QString other = File(QStringLiteral("other"), 0.0);
    const qint64 temperature = NewVariable(QStringLiteral("T"));
    for (qint64 variable : {m_pressure, temperature}) {
        for (qint64 block = 0; block < 2; ++block) {
            const IVector3D dims = block == 0 ? kDims : IVector3D{2, 2, 2};
            // The variable index follows the order in the file, 0 for pressure and 1 for
            // temperature, and dims must match the block being registered.
            Manager().AddStructuredSolution(m_simulationId, 1, variable, shared, block, variable == m_pressure ? 0 : 1,
                                            1.0, dims, kOne, false);
        }
    }
    Add(1, other, 2.0);
    Add(2, File(QStringLiteral("elsewhere"), 0.0), 2.0);
    EXPECT_EQ(Manager().GetSolutionFileNames(m_simulationId, 1), (QStringList{shared, other}));
    EXPECT_TRUE(Manager().GetSolutionFileNames(m_simulationId, -1).isEmpty());
    EXPECT_TRUE(Manager().GetSolutionFileNames(m_simulationId, 7).isEmpty());
}

// Registering a file drops its cached block layout but keeps its detected type; ClearFileCaches
// drops both.
TEST_F(SolutionManagerTest, RegistrationEmptiesTheLayoutCachesOnly)
{
    const QString path = File(QStringLiteral("cached"), 0.0);
    ASSERT_FALSE(ReadSolutionBlocks(path).empty());
    CSolutionFileCaches &caches = CSolutionFileCaches::Instance();
    ASSERT_TRUE(caches.TypeCodes().Find(path).has_value());
    ASSERT_TRUE(caches.Blocks().Find(path).has_value());
    Add(1, path, -1);
    EXPECT_TRUE(caches.TypeCodes().Find(path).has_value());
    EXPECT_FALSE(caches.Blocks().Find(path).has_value());
    // Fills the block cache again, since otherwise the check after ClearFileCaches would pass
    // without anything having been cleared.
    ASSERT_FALSE(ReadSolutionBlocks(path).empty());
    Manager().ClearFileCaches();
    EXPECT_FALSE(caches.TypeCodes().Find(path).has_value());
    EXPECT_FALSE(caches.Blocks().Find(path).has_value());
}

// Adds CGNS files to the base fixture. The base TearDown removes the registrations before m_dir is
// destroyed, so the records are gone before the files are.
class SolutionManagerCgnsTest : public SolutionManagerTest
{
protected:
    // Writes the mesh first and then adds a field "P" to the same file, with node n holding first
    // + n.
    QString Zone(const QString &name, double first)
    {
        const QString path = m_dir.filePath(name);
        const CUnstructuredCgnsWriter::SZone zone = CUnstructuredCgnsWriter::Hexahedron();
        EXPECT_TRUE(CUnstructuredCgnsWriter::Write(path, zone));
        std::vector<double> values;
        for (size_t n = 0; n < zone.nodes.size(); ++n)
            values.push_back(first + static_cast<double>(n));
        EXPECT_TRUE(CCgnsFieldWriter::AddSolution(path, 1, 1, "FlowSolution", 1, {{"P", values}}));
        return path;
    }

    void AddZone(qint64 itemId, const QString &path, double time)
    {
        Manager().AddUnstructuredSolution(m_simulationId, itemId, m_pressure, {path}, path, 1, 0, time, kOne, kOne,
                                          QString());
    }

    QTemporaryDir m_dir;
};

// At an exact end time the plain CGNS solution comes back. Halfway, node 0 blends 1 and 3 to 2,
// and node 7 blends 8 and 10 to 9.
TEST_F(SolutionManagerCgnsTest, UnstructuredFieldsBlendInTime)
{
    AddZone(1, Zone(QStringLiteral("t1.cgns"), 1.0), 1.0);
    AddZone(1, Zone(QStringLiteral("t2.cgns"), 3.0), 2.0);
    ISolution *single = Get(1, 1.0);
    ASSERT_NE(dynamic_cast<CSolutionCGNS *>(single), nullptr);
    EXPECT_EQ(single->GetValue(0), 1.0);
    single->Dispose();

    ISolution *solution = Get(1, 1.5);
    auto *blend = dynamic_cast<CInterpUnstructredSolution *>(solution);
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(blend->GetWeight(), 0.5);
    EXPECT_EQ(blend->GetValue(0), 2.0);
    EXPECT_EQ(blend->GetValue(7), 9.0);
    solution->Dispose();
}

// Unstructured entries of two items are not packed, so asking for the whole simulation gives null.
// The use count of 1 after the next lookup shows that the failed one kept no use of the first
// entry.
TEST_F(SolutionManagerCgnsTest, SeveralUnstructuredEntriesGiveNothingAndHoldNothing)
{
    const QString first = Zone(QStringLiteral("z1.cgns"), 1.0);
    AddZone(1, first, -1);
    AddZone(2, Zone(QStringLiteral("z2.cgns"), 1.0), -1);
    EXPECT_EQ(Get(-1, -1), nullptr);
    ISolution *one = Get(1, -1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(CMemoryManager::Instance().GetUseCount(one->GetMemoryId()), 1);
    EXPECT_EQ(one->GetFileName(), first);
    one->Dispose();
}

// Workers look up, read and dispose while the main thread re-registers and removes the same
// entries. The test asks for plausible values throughout and for no use left over at the end.
TEST_F(SolutionManagerTest, WorkersLookUpWhileTheMainThreadReplacesAndRemoves)
{
    const QString paths[] = {File(QStringLiteral("w0"), 0.0), File(QStringLiteral("w1"), 1000.0)};
    Add(1, paths[0], 1.0);
    Add(1, paths[1], 2.0);
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 6; ++t) {
        // The loop variable t is captured by value because it changes while the threads run; the
        // rest is shared by reference and outlives them through the join below.
        workers.emplace_back([&, t] {
            while (!stop) {
                // The six workers ask for 1.0, 1.25, 1.5 or 1.75, so both the plain end and the
                // blends are covered.
                ISolution *solution = Get(1, 1.0 + 0.25 * (t % 4));
                // Null is a valid answer here, as a lookup may fall between the removal and the
                // new registration.
                if (!solution)
                    continue;
                const double value = solution->GetValue(3);
                // Node 3 holds 3 in one file and 1003 in the other, so a plain solution or a blend
                // of the two must lie within that range.
                if (!(value >= 3.0 && value <= 1003.0))
                    ++wrong;
                solution->Dispose();
            }
        });
    }
    for (int round = 0; round < 200; ++round) {
        // Even rounds replace the entry at 1.0 with w0 and odd rounds the one at 2.0 with w1, so
        // each time keeps its file. The last round, 199, also removes and adds both again, which
        // leaves an entry for the final lookup.
        Add(1, paths[round % 2], 1.0 + round % 2);
        if (round % 50 == 49) {
            Manager().RemoveSolutions(m_simulationId, 1, -1);
            Add(1, paths[0], 1.0);
            Add(1, paths[1], 2.0);
        }
    }
    stop = true;
    for (std::thread &worker : workers)
        worker.join();
    EXPECT_EQ(wrong.load(), 0);
    ISolution *last = Get(1, 1.0);
    ASSERT_NE(last, nullptr);
    // The one use is the lookup just made; a higher count would mean that a worker's use was never
    // given back.
    EXPECT_EQ(CMemoryManager::Instance().GetUseCount(last->GetMemoryId()), 1);
    last->Dispose();
}

} // namespace
