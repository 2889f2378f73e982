// A stream whose last record fails puts the simulation back as it was:
// items the stream made, reloaded, replaced by another kind or reloaded
// again before the failing record leave the same item objects, in the same
// order, holding what they held.
#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"

#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"

#include <QDataStream>
#include <QIODevice>

#include <gtest/gtest.h>

using namespace TestModule;

namespace
{
// An item under its ids; a record without a name holds bytes no item reads.
struct SRecord
{
    // Ids are written twice in a stream, once in the record header and once in the item's own
    // bytes; both copies come from these two fields, so they agree.
    qint64 id;
    qint64 subId;
    qint64 type;
    // Null marks the record that must fail to load; such records stand last in the streams below
    // and are not used for existing items.
    const char *name;
};

struct SRollBackCase
{
    // Becomes the gtest name suffix, so it must be unique and hold letters and digits only.
    const char *name;
    // Items added before the stream is read, which are the state the failed read must restore.
    QVector<SRecord> existing;
    // The last one fails.
    QVector<SRecord> records;
    // True reads the stream with MergeStream, false with Load.
    bool merge;
};

// Makes a real item of the wanted kind in a throwaway simulation and returns its own Save, so the
// bytes are in the form that kind reads back.
QByteArray ItemBytes(const SRecord &record)
{
    // The length is given because the literal starts with a zero byte; without it the array would
    // end there and be empty.
    if (!record.name)
        return QByteArray("\0\0", 2);
    CTestSimulation scratch;
    CItem *item = scratch.Add(record.type, record.id, record.subId);
    item->SetName(QString::fromLatin1(record.name), 0);
    return item->Save();
}

// Writes the stream by hand in the order Load expects: the simulation's pack, the item count, then
// for each record its id, sub id, type, a -1 and the item's bytes as one array. The failing record
// is counted like the others, so the reader reaches it only after handling those before it.
QByteArray Stream(const QVector<SRecord> &records)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The count goes out as eight bytes; size() alone may be a narrower int and would shift what
    // follows.
    out << CDataPack().Save() << qint64(records.size());
    for (const SRecord &record : records)
        out << record.id << record.subId << record.type << qint64(-1) << ItemBytes(record);
    return bytes;
}

class SimulationStreamRollBackTest : public ::testing::TestWithParam<SRollBackCase>
{
protected:
    void SetUp() override
    {
        m_pSimulation = new CTestSimulation();
        CSimulationManager::Instance()->AddSimulation(m_pSimulation, 5);
    }
    void TearDown() override { ResetSimulationManager(); }

    bool Read(const QByteArray &stream)
    {
        // Both ways of reading share this path, so one test body covers load and merge.
        return GetParam().merge ? m_pSimulation->MergeStream(stream, 1.0) : m_pSimulation->Load(stream, 1.0);
    }

    CTestSimulation *m_pSimulation = nullptr;
};

TEST_P(SimulationStreamRollBackTest, AFailingRecordPutsBackExactlyWhatWasThere)
{
    const SRollBackCase &c = GetParam();
    for (const SRecord &item : c.existing)
        m_pSimulation->Add(item.type, item.id, item.subId)->SetName(QString::fromLatin1(item.name), 0);
    // The bytes show whether the contents came back, the pointers whether the objects did. An item
    // deleted and made again with equal contents would pass the first check and fail the second.
    const QByteArray before = m_pSimulation->Save();
    const QVector<CItem *> items = m_pSimulation->GetItemList(-1);

    EXPECT_FALSE(Read(Stream(c.records)));
    EXPECT_EQ(m_pSimulation->GetItemList(-1), items);
    EXPECT_EQ(m_pSimulation->Save(), before);
    // A read that fails must not leave a step to undo either.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 0);

    // Without the failing record the same stream is read.
    EXPECT_TRUE(Read(Stream(c.records.mid(0, c.records.size() - 1))));
}

// The cases differ in what happens to one id before the failure. In the first, id 3 is made as a
// block, reloaded as "b" and replaced by a log, then id 4 fails, and the simulation must be empty
// again. In the merge case ids move past the existing item 1, so the stream's id 1 is handled as 2
// and "wing" is not its target.
INSTANTIATE_TEST_SUITE_P(
    Records, SimulationStreamRollBackTest,
    ::testing::Values(
        SRollBackCase{"MadeReloadedReplacedByAnotherKind",
                      {},
                      {{3, 0, kBlockType, "a"},
                       {3, 0, kBlockType, "b"},
                       {3, 0, kLogType, "c"},
                       {4, 0, kLogType, nullptr}},
                      false},
        SRollBackCase{"MadeAndReloaded",
                      {},
                      {{3, 0, kBlockType, "a"}, {3, 0, kBlockType, "b"}, {4, 0, kLogType, nullptr}},
                      false},
        SRollBackCase{"MadeReloadedReplacedAmongOthers",
                      {{1, 0, kBlockType, "wing"}, {5, 0, kLogType, "residuals"}},
                      {{3, 0, kLogType, "a"},
                       {3, 0, kLogType, "b"},
                       {3, 0, kBlockType, "c"},
                       {3, 0, kBlockType, "d"},
                       {9, 0, kLogType, nullptr}},
                      false},
        SRollBackCase{"ThereBeforeReloadedThenReplaced",
                      {{1, 0, kBlockType, "wing"}},
                      {{1, 0, kBlockType, "moved"}, {1, 0, kLogType, "log"}, {2, 0, kLogType, nullptr}},
                      false},
        SRollBackCase{"ThereBeforeReplacedAndItsKindBack",
                      {{1, 0, kBlockType, "wing"}},
                      {{1, 0, kLogType, "x"},
                       {1, 0, kBlockType, "y"},
                       {1, 0, kBlockType, "z"},
                       {2, 0, kLogType, nullptr}},
                      false},
        SRollBackCase{"ThereBeforeReloadedTwice",
                      {{1, 0, kLogType, "first"}},
                      {{1, 0, kLogType, "second"}, {1, 0, kLogType, "third"}, {2, 0, kLogType, nullptr}},
                      false},
        SRollBackCase{"TheFirstOfTwoSubItemsReplaced",
                      {{5, 0, kLogType, "a"}, {5, 1, kLogType, "b"}},
                      {{5, 0, kBlockType, "c"}, {6, 0, kLogType, nullptr}},
                      false},
        SRollBackCase{"MergeMadeReloadedReplaced",
                      {{1, 0, kBlockType, "wing"}},
                      {{1, 0, kBlockType, "a"},
                       {1, 0, kBlockType, "b"},
                       {1, 0, kLogType, "c"},
                       {2, 0, kLogType, nullptr}},
                      true}),
    [](const ::testing::TestParamInfo<SRollBackCase> &info) { return std::string(info.param.name); });
} // namespace
