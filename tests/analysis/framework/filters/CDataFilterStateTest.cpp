/*
 * Checks saving the filter manager's whole state and restoring it, both over live filters and into
 * an empty manager. Restoring matches records to filters by identity, creates those that are
 * missing through the creator registered for their type, and deletes filters the state does not
 * hold. The manager is a singleton, so TearDown removes the creator and every filter.
 */
#include "analysis/framework/filters/CDataFilterManager.h"

#include "support/analysis/TestDataFilter.h"

#include <gtest/gtest.h>

namespace
{
class DataFilterStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CDataFilterManager::SetCreator(6, [](qint64 view, qint64, qint64) {
            auto *filter = new CTestDataFilter({}, true);
            filter->ViewId = view;
            return filter;
        });
    }
    void TearDown() override
    {
        CDataFilterManager::SetCreator(6, nullptr);
        Clear();
    }
    static void Clear()
    {
        CDataFilterManager *filters = CDataFilterManager::Instance();
        // Takes the first filter each time, because every deletion shortens the list.
        while (!filters->DataFilters().isEmpty())
            filters->DeleteDataFilter(filters->DataFilters().first()->FilterId);
    }
};
} // namespace

TEST_F(DataFilterStateTest, RestoreReusesLiveFiltersOrCreatesThemAndDropsTheRest)
{
    CDataFilterManager *manager = CDataFilterManager::Instance();
    auto *filter = new CTestDataFilter({1, 2, 3}, true);
    filter->SetKeptSamples({1}, false);
    const QByteArray state = manager->SaveState();
    EXPECT_EQ(filter->SavedPosition, 0);

    // The same bytes again load into the live filter, which keeps its id.
    filter->SetKeptSamples({2}, false);
    auto *stray = new CTestDataFilter({}, true);
    const qint64 strayId = stray->FilterId;
    // Brings back the kept list {1} over the later {2} and drops the stray filter, which was
    // created after saving.
    ASSERT_TRUE(manager->RestoreState(state, {}, {}, 1.7));
    EXPECT_EQ(manager->DataFilters(), (QVector<CDataFilter *>{filter}));
    EXPECT_EQ(filter->KeptSamples, (QVector<qint64>{1}));
    EXPECT_EQ(manager->FindDataFilter(strayId), nullptr);

    // Into an empty manager the record creates a filter of its type in the mapped view.
    const auto identity = filter->IdentityKey();
    // Deletes the filter, so its identity key had to be copied beforehand.
    Clear();
    // The two lists pair up old and new views: view -1 becomes 7.
    ASSERT_TRUE(manager->RestoreState(state, {-1}, {7}, 1.7));
    ASSERT_EQ(manager->DataFilters().size(), 1);
    CDataFilter *created = manager->DataFilters().first();
    EXPECT_EQ(created->ViewId, 7);
    EXPECT_EQ(created->KeptSamples, (QVector<qint64>{1}));
    EXPECT_TRUE(created->MatchesIdentityKey(identity));
}

TEST_F(DataFilterStateTest, ATruncatedStateChangesNothing)
{
    CDataFilterManager *manager = CDataFilterManager::Instance();
    auto *filter = new CTestDataFilter({1, 2}, true);
    const QByteArray state = manager->SaveState();
    filter->SetKeptSamples({0}, false);
    auto *other = new CTestDataFilter({}, true);
    // Four bytes short, the restore must fail as a whole: the later kept list {0} stays, and so
    // does the filter that the state does not know.
    EXPECT_FALSE(manager->RestoreState(state.left(state.size() - 4), {-1}, {7}, 1.7));
    EXPECT_EQ(manager->DataFilters(), (QVector<CDataFilter *>{filter, other}));
    EXPECT_EQ(filter->KeptSamples, (QVector<qint64>{0}));
}
