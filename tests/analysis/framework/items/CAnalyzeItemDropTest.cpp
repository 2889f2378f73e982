/*
 * Drops selectables on a table and checks which data sources and filters result.
 * AddDataFromSelectables receives serials, creates a filter for a selectable through the creator
 * registered for its type, and may ask which column to read. The scripted prompt service supplies
 * those answers in order and records the prompts, so both the number of questions and their effect
 * can be checked.
 */
#include "analysis/framework/tables/CTableItem.h"

#include "support/analysis/AnalysisReset.h"
#include "support/analysis/TestDataFilter.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/selection/CTestSelectable.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class AnalyzeItemDropTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int type : {0, 1, 6})
            CDataFilterManager::SetSelectableCreator(type, [type](ISelectable *) {
                return new CTestDataFilter({1, 2}, true, type);
            });
    }
    // The creators are registered through a static function and would outlast the fixture, so they
    // are taken out again here.
    void TearDown() override
    {
        for (int type : {0, 1, 6})
            CDataFilterManager::SetSelectableCreator(type, nullptr);
        ResetAnalysis();
    }

    // The fixture keeps ownership and the caller gets only the serial. Columns 0 and 1 together
    // form the source name, such as "C Surface".
    qint64 NewSelectable(qint64 filterType, const QString &name)
    {
        m_Selectables.push_back(std::make_unique<CTestSelectable>(4, 3, 2, 1));
        CTestSelectable *selectable = m_Selectables.back().get();
        selectable->SetAnalyzeDataFilterList({filterType});
        selectable->SetColumnText(0, name);
        selectable->SetColumnText(1, "Surface");
        return selectable->GetSerial();
    }

    // Destroyed with the fixture, which is after TearDown, so the selectables outlive the analysis
    // reset.
    std::vector<std::unique_ptr<CTestSelectable>> m_Selectables;
};
} // namespace

TEST_F(AnalyzeItemDropTest, ACancelledChoiceSkipsLaterSelectablesOfTheSameFilterType)
{
    CScriptedPromptService prompts;
    prompts.Answer(QVariant());     // the first plane filter: cancelled
    prompts.Answer(QVariant(0));    // the tabular filter: its first data column
    auto *table = new CTableItem(true);
    // Cancelling for A also settles B, which has the same type 1. C then takes the second answer,
    // so three selectables raise two prompts.
    table->AddDataFromSelectables({NewSelectable(1, "A"), NewSelectable(1, "B"), NewSelectable(6, "C")},
                                  CAnalyzeItem::AnyFilterType);
    EXPECT_EQ(prompts.Titles(), (QStringList{"Select data coordinates", "Select data coordinates"}));
    ASSERT_EQ(table->DataSourceCount(), 1);
    const CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(table->DataSourceFilterId(0));
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->GetType(), 6);
    EXPECT_EQ(filter->GetPropertyString("SourceName", ""), "C Surface");
    EXPECT_EQ(table->DataSourceAt(0).ColumnData.value(0), QVector<qint64>{0});
    // The cancelled choice must not leave a filter behind; the one registered filter belongs to C.
    EXPECT_EQ(CDataFilterManager::Instance()->DataFilters().size(), 1);
}

TEST_F(AnalyzeItemDropTest, CoordinateLinesTakeTheirDirectionColumnWithoutAsking)
{
    CScriptedPromptService prompts;
    auto *table = new CTableItem(true);
    table->AddDataFromSelectables({NewSelectable(0, "A"), NewSelectable(0, "B")}, CAnalyzeItem::AnyFilterType);
    EXPECT_TRUE(prompts.Prompts().isEmpty());
    ASSERT_EQ(table->DataSourceCount(), 2);
    for (qint64 i = 0; i < 2; ++i)
        EXPECT_EQ(table->DataSourceAt(i).ColumnData.value(0), QVector<qint64>{-2});
    // An empty drop leaves the two existing sources untouched.
    table->AddDataFromSelectables({}, CAnalyzeItem::AnyFilterType);
    EXPECT_EQ(table->DataSourceCount(), 2);
}
