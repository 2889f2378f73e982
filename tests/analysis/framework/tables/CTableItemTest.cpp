#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/framework/tables/CTableItem.h"

#include "support/analysis/TestDataFilter.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

namespace
{
class TableItemTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CAnalyzeItemManager::Instance()->DeleteAllAnalyzeItems();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CDataFilterManager *filters = CDataFilterManager::Instance();
        while (!filters->DataFilters().isEmpty())
            filters->DeleteDataFilter(filters->DataFilters().first()->FilterId);
    }

    void AddSource(CTableItem *item, const CTestDataFilter *filter, const QVector<qint64> &ids)
    {
        CDataSource source(item->ItemId, filter->FilterId);
        source.SetColumnData(ids, 0);
        item->AddDataSource(source);
    }
};
} // namespace

TEST_F(TableItemTest, ColumnsFollowTheLongestSourceAndUserTitlesWin)
{
    auto *item = new CTableItem(true);
    EXPECT_EQ(item->GetType(), 0);
    EXPECT_EQ(item->DataColumnCount(), 0);
    EXPECT_FALSE(item->Property("Column0").GetBool("IsVisible", true));
    auto *filter = new CTestDataFilter({1, 2}, true);
    AddSource(item, filter, {0, 0, 0});
    AddSource(item, filter, {0, 0, 0, 999999, 0});
    EXPECT_EQ(item->DataColumnCount(), 5);
    EXPECT_TRUE(item->Property("Column4").GetBool("IsVisible", true));
    EXPECT_FALSE(item->Property("Column5").GetBool("IsVisible", true));
    const CDataSource &first = item->DataSourceAt(0);
    EXPECT_TRUE(first.Property("Column3").GetBool("IsVisible", true));
    EXPECT_EQ(first.GetPropertyString("Column3", ""), "");
    EXPECT_EQ(first.GetPropertyString("Column2", ""), "f");
    EXPECT_EQ(item->ColumnHeader(3), "Column 4");
    item->SetPropertyString("Column2", "Mine");
    EXPECT_EQ(item->ColumnHeader(2), "Mine");
    item->SetPropertyString("Column2", "");
    EXPECT_EQ(item->ColumnHeader(2), "f");
}

TEST_F(TableItemTest, UnifyDataCopiesColumnsToSourcesOfTheSameKindOfFilter)
{
    auto *item = new CTableItem(true);
    auto *a = new CTestDataFilter({1}, true);
    auto *b = new CTestDataFilter({1}, true);
    auto *other = new CTestDataFilter({1}, true);
    other->SimulationId = 4;
    AddSource(item, a, {0, 999999});
    AddSource(item, b, {0});
    AddSource(item, other, {999999});
    item->DataSourcePropertyButtonPressed(0, "UnifyData");
    EXPECT_EQ(item->DataSourceAt(1).ColumnData.value(0), (QVector<qint64>{0, 999999}));
    EXPECT_EQ(item->DataSourceAt(2).ColumnData.value(0), (QVector<qint64>{999999}));
}

TEST_F(TableItemTest, ExportWritesTheRemainingSamplesUnderAHeader)
{
    auto *item = new CTableItem(true);
    auto *filter = new CTestDataFilter({1, 2, 3}, true);
    filter->SetPropertyString("Name", "Line\t1");
    AddSource(item, filter, {0, CDataFilter::TypeColumn});
    filter->SetRangeRow(0, QPointF(2, 3));
    EXPECT_EQ(item->ExportData(), "#  | Line 1 : f\tFilter Type\n2\t6\n3\t6");
}
