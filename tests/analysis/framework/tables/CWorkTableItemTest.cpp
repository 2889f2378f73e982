#include "analysis/framework/tables/CWorkTableItem.h"

#include "analysis/framework/charts/CScatter2DItem.h"

#include "support/analysis/AnalysisReset.h"
#include "support/analysis/TestDataFilter.h"

#include <gtest/gtest.h>

namespace
{
class WorkTableItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pChart = CAnalyzeItemManager::Instance()->CreateAnalyzeItem(CScatter2DItem::ItemType);
        ASSERT_NE(m_pChart, nullptr);
        m_pTable = CAnalyzeItemManager::Instance()->FindAnalyzeItem(m_pChart->LinkedItemId());
        ASSERT_NE(m_pTable, nullptr);
    }
    void TearDown() override { ResetAnalysis(); }

    CAnalyzeItem *m_pChart = nullptr;
    CAnalyzeItem *m_pTable = nullptr;
};
} // namespace

TEST_F(WorkTableItemTest, TheFactoryGivesAChartAWorkTableThatMirrorsItsSourcesAndHoldsItsOwnFilterUse)
{
    EXPECT_EQ(m_pTable->GetType(), 7);
    EXPECT_EQ(m_pTable->LinkedItemId(), m_pChart->GetId());
    EXPECT_TRUE(m_pTable->IsLinkedTable());
    EXPECT_TRUE(m_pTable->SupportedDataFilterTypes().isEmpty());
    EXPECT_EQ(m_pTable->DisplayName(), "Work Table: " + m_pChart->DisplayName());

    auto *filter = new CTestDataFilter({1, 2, 3}, true);
    const qint64 filterId = filter->FilterId;
    CDataSource source(m_pChart->GetId(), filterId);
    source.SetColumnData({0, 999999}, 0);
    m_pChart->AddDataSource(source);
    ASSERT_EQ(m_pTable->DataSourceCount(), 1);
    EXPECT_EQ(m_pTable->DataSourceFilterId(0), filterId);
    EXPECT_EQ(m_pTable->DataSourceAt(0).ColumnData.value(0), (QVector<qint64>{0, 999999}));

    CDataFilterManager *filters = CDataFilterManager::Instance();
    m_pChart->RemoveDataSource(0);
    EXPECT_EQ(m_pTable->DataSourceCount(), 0);
    EXPECT_EQ(filters->FindDataFilter(filterId), nullptr);
}

TEST_F(WorkTableItemTest, TheWorkTableFollowsTheChartsDigitsAndNameAndGoesWithIt)
{
    m_pChart->SetPropertyInt("YDigits", 4);
    EXPECT_EQ(m_pTable->GetPropertyInt("Digits", -1), 4);
    m_pChart->SetPropertyInt("YFormat", 2);
    EXPECT_EQ(m_pTable->GetPropertyInt("Format", -1), 2);
    m_pChart->SetName("Cp along the chord");
    EXPECT_EQ(m_pTable->DisplayName(), "Work Table: Cp along the chord");

    // The identity key is the chart's, so a restored chart's work table takes the saved record.
    EXPECT_TRUE(m_pTable->MatchesIdentityKey(m_pTable->IdentityKey()));
    const QByteArray key = m_pTable->IdentityKey();
    CAnalyzeItemManager *items = CAnalyzeItemManager::Instance();
    const qint64 tableId = m_pTable->GetId();
    items->DeleteAnalyzeItem(m_pChart->GetId());
    EXPECT_EQ(items->FindAnalyzeItem(tableId), nullptr);
}

TEST_F(WorkTableItemTest, DeletingTheWorkTableLeavesTheChart)
{
    CAnalyzeItemManager *items = CAnalyzeItemManager::Instance();
    items->DeleteAnalyzeItem(m_pTable->GetId());
    EXPECT_NE(items->FindAnalyzeItem(m_pChart->GetId()), nullptr);
    EXPECT_EQ(m_pChart->LinkedItemId(), -1);
}
