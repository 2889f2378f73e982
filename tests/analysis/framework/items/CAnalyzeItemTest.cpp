/*
 * Checks the life cycle of analysis items, their data sources and the filters those sources read.
 * A filter counts the sources that use it and goes away with the last one, while deleting a filter
 * removes its sources from the items. Items and filters live in process-wide managers, so the
 * tests look them up by id after each step instead of trusting old pointers. Deleting items can
 * leave deferred deletions pending, so Flush runs before filters are checked or cleaned up.
 */
#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "core/preferences/CPreferences.h"
#include "core/startup/CWidgetManager.h"
#include "view/colormaps/SColormapSettings.h"

#include "support/analysis/TestDataFilter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
// A minimal item whose answer to HasFixedDataSource is chosen by the test, which decides whether
// it survives the loss of its filter.
class CTestItem : public CAnalyzeItem
{
public:
    explicit CTestItem(bool fixed = false) : Fixed(fixed) { Type = 0; }
    bool HasFixedDataSource() const override { return Fixed; }
    bool Fixed;
};

// Runs pending deleteLater requests for all objects now, since no event loop is running to do it.
void Flush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class AnalyzeItemTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Items go first so that they release their filters; the loop below then removes those
        // that no source ever used.
        CAnalyzeItemManager::Instance()->DeleteAllAnalyzeItems();
        Flush();
        CDataFilterManager *filters = CDataFilterManager::Instance();
        // The list shrinks with each deletion, so its first entry is read afresh on each pass.
        while (!filters->DataFilters().isEmpty())
            filters->DeleteDataFilter(filters->DataFilters().first()->FilterId);
    }

    // With an id of -1 the manager assigns the next free one; another id is taken as given.
    CTestItem *NewItem(bool fixed = false, qint64 id = -1)
    {
        auto *item = new CTestItem(fixed);
        CAnalyzeItemManager::Instance()->AddAnalyzeItem(item, id);
        return item;
    }
    qint64 NewFilter() { return (new CTestDataFilter({1, 2}, true))->FilterId; }
};
} // namespace

TEST_F(AnalyzeItemTest, IdsFollowTheLargestRegisteredId)
{
    CAnalyzeItemManager *items = CAnalyzeItemManager::Instance();
    EXPECT_EQ(NewItem()->ItemId, 1);
    EXPECT_EQ(NewItem(false, 5)->ItemId, 5);
    CTestItem *next = NewItem();
    // The next id follows the largest, 5, so the gap from 2 to 4 is not filled.
    EXPECT_EQ(next->ItemId, 6);
    EXPECT_EQ(items->FindAnalyzeItemByIdentityKey(next->IdentityKey()), next);
    EXPECT_EQ(IAnalyzeItemRegistry::Current()->FindAnalyzeItem(6), next);
    EXPECT_EQ(items->FindAnalyzeItem(-1), nullptr);
}

TEST_F(AnalyzeItemTest, SourcesTakeTheColormapPositionsInTurn)
{
    CTestItem *item = NewItem();
    const qint64 filter = NewFilter();
    SColormapSettings colormap;
    colormap.Init();
    colormap.preset = qint32(CPreferences::Instance().Cached.DefaultColormap);
    // The ends come first, then the middle, the quarters and the eighths, so early sources get
    // well-separated colours. The tenth source starts again at 0.
    const double positions[] = {0, 1, 0.5, 0.25, 0.75, 0.125, 0.875, 0.375, 0.625, 0};
    for (double position : positions) {
        SCOPED_TRACE(position);
        item->AddDataSource(CDataSource(item->ItemId, filter));
        const CDataSource &source = item->DataSourceAt(item->DataSourceCount() - 1);
        EXPECT_EQ(source.GetPropertyColor("Color", Qt::transparent), colormap.ColorAt(position));
        EXPECT_EQ(source.OwnerItemId, item->ItemId);
    }
    EXPECT_EQ(CDataFilterManager::Instance()->FindDataFilter(filter)->UseCount, 10);
}

TEST_F(AnalyzeItemTest, FiltersLiveWhileASourceUsesThem)
{
    CDataFilterManager *filters = CDataFilterManager::Instance();
    CTestItem *item = NewItem();
    const qint64 shared = NewFilter();
    item->AddDataSource(CDataSource(item->ItemId, shared));
    item->AddDataSource(CDataSource(item->ItemId, shared));
    item->RemoveDataSource(0);
    EXPECT_NE(filters->FindDataFilter(shared), nullptr);
    // The second source moved to index 0 when the first was removed. Its removal ends the last
    // use, and the filter goes with it.
    item->RemoveDataSource(0);
    EXPECT_EQ(filters->FindDataFilter(shared), nullptr);

    // A filter deleted under an item drops its sources; an item of fixed sources dies with it.
    CTestItem *open = NewItem();
    CTestItem *fixed = NewItem(true);
    const qint64 a = NewFilter();
    const qint64 b = NewFilter();
    open->AddDataSource(CDataSource(open->ItemId, a));
    open->AddDataSource(CDataSource(open->ItemId, b));
    fixed->AddDataSource(CDataSource(fixed->ItemId, a));
    // Copied now, because the item is deleted along with filter a and must not be read afterwards.
    const qint64 fixedId = fixed->ItemId;
    filters->DeleteDataFilter(a);
    EXPECT_EQ(open->DataSourceCount(), 1);
    // Source b was at index 1 and moves to 0 once the source of filter a is gone.
    EXPECT_EQ(open->DataSourceFilterId(0), b);
    EXPECT_EQ(CAnalyzeItemManager::Instance()->FindAnalyzeItem(fixedId), nullptr);

    // Deleting the items releases their filters.
    CAnalyzeItemManager::Instance()->DeleteAllAnalyzeItems();
    // The filter is checked only after the deferred deletions have run.
    Flush();
    EXPECT_EQ(filters->FindDataFilter(b), nullptr);
    EXPECT_TRUE(CAnalyzeItemManager::Instance()->AnalyzeItems().isEmpty());
}

TEST_F(AnalyzeItemTest, ClosingAllSimulationsDeletesEveryItem)
{
    NewItem();
    NewItem();
    QSignalSpy deleted(CAnalyzeItemManager::Instance(), SIGNAL(SignalAnalyzeItemDeleted(qint64)));
    CWidgetManager::Instance()->CloseAllSimulations(false);
    EXPECT_EQ(deleted.count(), 2);
    EXPECT_TRUE(CAnalyzeItemManager::Instance()->AnalyzeItems().isEmpty());
}

TEST_F(AnalyzeItemTest, AFilterPassesItsNameAndColourToTheSourcesThatReadIt)
{
    CTestItem *item = NewItem();
    const qint64 id = NewFilter();
    CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(id);
    item->AddDataSource(CDataSource(item->ItemId, id));
    // Reads a different filter and serves as the control: the new name must not reach it.
    item->AddDataSource(CDataSource(item->ItemId, NewFilter()));
    EXPECT_EQ(filter->BoundDataSources(), (QVector<CDataSource *>{item->MutableDataSourceAt(0)}));
    filter->SetPropertyString("Name", "Line");
    filter->SetPropertyColor("Color", Qt::green);
    EXPECT_EQ(item->DataSourceAt(0).GetPropertyString("Name", ""), "Line");
    EXPECT_EQ(item->DataSourceAt(0).GetPropertyColor("Color", Qt::black), QColor(Qt::green));
    EXPECT_NE(item->DataSourceAt(1).GetPropertyString("Name", ""), "Line");
}
