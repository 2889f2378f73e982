/*
 * Saves analysis filters and items to bytes, restores them, and checks which objects are reused,
 * rebuilt, dropped or left alone. State travels as two byte arrays, one from the filter manager
 * and one from the item manager. Filters are restored before items, since a restored table is
 * expected to be bound to a restored filter. Both managers are shared by the whole process, so
 * ResetAnalysis runs after each test, and some tests also call it between saving and restoring to
 * start from an empty state.
 */
#include "analysis/framework/tables/CTableItem.h"

#include "support/analysis/AnalysisReset.h"
#include "support/analysis/TestDataFilter.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"

#include <QDataStream>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
class AnalyzeItemStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Restoring a filter of type 6 goes through this creator. The new filter starts without
        // samples, and the three arguments are ignored.
        CDataFilterManager::SetCreator(6, [](qint64, qint64, qint64) { return new CTestDataFilter({}, true); });
    }
    void TearDown() override
    {
        CDataFilterManager::SetCreator(6, nullptr);
        ResetAnalysis();
    }

    // A table named name reading column 0 of a new filter.
    static CTableItem *NewTable(const QString &name)
    {
        auto *table = new CTableItem(true);
        table->SetName(name);
        auto *filter = new CTestDataFilter({1, 2, 3}, true);
        CDataSource source(table->ItemId, filter->FilterId);
        source.SetColumnData({0}, 0);
        table->AddDataSource(source);
        return table;
    }

    // The order matters: filters come first, and && skips the items when the filters are refused.
    static bool Restore(const QByteArray &filters, const QByteArray &items)
    {
        return CDataFilterManager::Instance()->RestoreState(filters, {-1}, {-1}, 1.7)
            && CAnalyzeItemManager::Instance()->RestoreState(items, 1.7);
    }

    // Returns null for no item, for several items and for an item that is not a table, so one null
    // check covers the count as well.
    static CTableItem *OnlyTable()
    {
        const QVector<CAnalyzeItem *> &items = CAnalyzeItemManager::Instance()->AnalyzeItems();
        return items.size() == 1 ? dynamic_cast<CTableItem *>(items.first()) : nullptr;
    }
};
} // namespace

TEST_F(AnalyzeItemStateTest, ATableComesBackBoundAndTheSameBytesReuseTheLiveObjects)
{
    CTableItem *saved = NewTable("Line samples");
    // Taken before the reset, because the saved table must not be touched afterwards. The key, not
    // the pointer or the id, is what identifies the restored table.
    const QByteArray key = saved->IdentityKey();
    const QByteArray filters = CDataFilterManager::Instance()->SaveState();
    const QByteArray items = CAnalyzeItemManager::Instance()->SaveState();
    ResetAnalysis();

    ASSERT_TRUE(Restore(filters, items));
    CTableItem *table = OnlyTable();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->MatchesIdentityKey(key));
    EXPECT_EQ(table->DisplayName(), "Line samples");
    ASSERT_EQ(table->DataSourceCount(), 1);
    CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(table->DataSourceFilterId(0));
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->UseCount, 1);
    EXPECT_EQ(table->DataSourceAt(0).ColumnData.value(0), QVector<qint64>{0});
    EXPECT_EQ(table->DataSourceAt(0).OwnerItemId, table->ItemId);
    EXPECT_EQ(table->ColumnHeader(0), "f");

    // Attached after the first restore, so it counts creations by the second one only.
    QSignalSpy created(CAnalyzeItemManager::Instance(), SIGNAL(SignalAnalyzeItemCreated(qint64)));
    ASSERT_TRUE(Restore(filters, items));
    EXPECT_EQ(created.count(), 0);
    EXPECT_EQ(OnlyTable(), table);
    EXPECT_EQ(CDataFilterManager::Instance()->DataFilters(), QVector<CDataFilter *>{filter});
    // Restoring onto live objects must not bind the source a second time: the use count stays 1
    // and the table keeps one source.
    EXPECT_EQ(filter->UseCount, 1);
    EXPECT_EQ(table->DataSourceCount(), 1);
}

TEST_F(AnalyzeItemStateTest, ADamagedItemIsDeletedAndADamagedStateChangesNothing)
{
    NewTable("Kept");
    NewTable("Damaged");
    const QByteArray filters = CDataFilterManager::Instance()->SaveState();
    const QByteArray items = CAnalyzeItemManager::Instance()->SaveState();

    // The second item's pack bytes lose their last byte, inside an intact record.
    QByteArray damaged;
    {
        QDataStream in(items);
        QDataStream out(&damaged, QIODevice::WriteOnly);
        // The item state is a count followed by one record per item: type, identity, state bytes.
        // The copy below has to read and write these fields in the same order.
        qint64 count = 0;
        in >> count;
        out << count;
        for (qint64 k = 0; k < count; ++k) {
            qint64 type = 0;
            QByteArray identity;
            QByteArray state;
            in >> type >> identity >> state;
            // Index 1 is the table named "Damaged"; the other record is copied unchanged.
            if (k == 1) {
                QDataStream stateIn(state);
                QByteArray pack;
                QByteArray rest;
                stateIn >> pack;
                // Everything after the pack is kept as raw bytes, starting where the read stopped.
                rest = state.mid(int(stateIn.device()->pos()));
                state.clear();
                QDataStream stateOut(&state, QIODevice::WriteOnly);
                // Streaming the shortened array writes a length that matches it, so the outer
                // record still reads correctly and the damage shows only when the pack itself is
                // read.
                stateOut << pack.left(pack.size() - 1);
                state += rest;
            }
            out << type << identity << state;
        }
    }
    ResetAnalysis();
    // A damaged item does not make the whole restore fail: the call returns true and only that
    // item is missing.
    ASSERT_TRUE(Restore(filters, damaged));
    CTableItem *table = OnlyTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->DisplayName(), "Kept");

    const struct
    {
        const char *name;
        QByteArray bytes;
    } refused[] = {
        {"cut", items.left(items.size() - 3)},
        {"count beyond the bytes", QByteArray::fromHex("7fffffffffffffff")},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(CAnalyzeItemManager::Instance()->RestoreState(c.bytes, 1.7));
        // A refused state leaves the live table in place, as the same object with its source.
        EXPECT_EQ(OnlyTable(), table);
        EXPECT_EQ(table->DataSourceCount(), 1);
    }
}

TEST_F(AnalyzeItemStateTest, TheFactoryMakesTablesOnlyAndTheSelectionIsSignalledOnChange)
{
    CAnalyzeItemManager *items = CAnalyzeItemManager::Instance();
    // An unsupported type yields null and must not leave a half-made item in the list, which is
    // checked two lines down.
    EXPECT_EQ(items->CreateAnalyzeItem(7), nullptr);
    EXPECT_EQ(items->CreateAnalyzeItem(12), nullptr);
    EXPECT_TRUE(items->AnalyzeItems().isEmpty());
    CAnalyzeItem *table = items->CreateAnalyzeItem(0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(items->AnalyzeItems(), QVector<CAnalyzeItem *>{table});
    EXPECT_EQ(table->DisplayName(), "Table: No Data [0 Items]");

    QSignalSpy selected(items, SIGNAL(SignalAnalyzeItemSelected(qint64)));
    emit table->SignalItemSelected(table->ItemId);
    // The same item is selected again, so the manager emits nothing and the count stays 1.
    emit table->SignalItemSelected(table->ItemId);
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(items->SelectedItemId(), table->ItemId);
}

TEST_F(AnalyzeItemStateTest, OneSimulationsStateLeavesTheOtherOpenSimulationsAnalysisAlone)
{
    CTestSimulation *first = nullptr;
    CTestSimulation *second = nullptr;
    const qint64 firstId = OpenTestSimulation(1, &first);
    const qint64 secondId = OpenTestSimulation(1, &second);
    first->m_RestartKey = "first";
    second->m_RestartKey = "second";
    CTableItem *firstTable = NewTable("First");
    CDataFilter *firstFilter = CDataFilterManager::Instance()->FindDataFilter(firstTable->DataSourceFilterId(0));
    // Set before saving, so the saved bytes tie the first filter to the first simulation. The
    // second table is created after the save and is absent from them.
    firstFilter->SimulationId = firstId;
    const QByteArray filters = CDataFilterManager::Instance()->SaveState();
    const QByteArray items = CAnalyzeItemManager::Instance()->SaveState();

    CTableItem *secondTable = NewTable("Second");
    CDataFilter *secondFilter = CDataFilterManager::Instance()->FindDataFilter(secondTable->DataSourceFilterId(0));
    secondFilter->SimulationId = secondId;
    // This table has no data source, so nothing ties it to either simulation; the restore removes
    // it, while the second table survives.
    CTableItem *loose = new CTableItem(true);
    ASSERT_TRUE(CDataFilterManager::Instance()->RestoreState(filters, {1}, {1}, 1.7));
    ASSERT_TRUE(CAnalyzeItemManager::Instance()->RestoreState(items, 1.7));
    EXPECT_EQ(CDataFilterManager::Instance()->DataFilters(), (QVector<CDataFilter *>{firstFilter, secondFilter}));
    EXPECT_EQ(CAnalyzeItemManager::Instance()->AnalyzeItems(), (QVector<CAnalyzeItem *>{firstTable, secondTable}));
    EXPECT_EQ(secondTable->DataSourceCount(), 1);
    EXPECT_EQ(CAnalyzeItemManager::Instance()->FindAnalyzeItem(loose->ItemId), nullptr);
    // Analysis goes before the simulations that its filters refer to by id. TearDown resets the
    // analysis once more, on an already empty state.
    ResetAnalysis();
    ResetSimulationManager();
}
