/*
 * Checks how a data filter decides which samples stay visible, how it handles selection, names and
 * saving, and how the manager numbers, relays and deletes filters. A sample remains when it is in
 * the kept list, if there is one, and passes every range row. UpdateSampleStatus turns these rules
 * into flags and counters. Filters on the stack belong to their test, while registered ones are
 * deleted through the manager, which later tests need to find empty.
 */
#include "analysis/framework/filters/CDataFilterManager.h"
#include "support/analysis/TestDataFilter.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
QVector<bool> Visible(const CDataFilter &filter)
{
    return filter.VisibleFlags;
}

// One set of rules with its expected result. An empty kept list means no restriction, and each row
// pairs a column id with its bounds. The excluded count covers samples dropped by the kept list;
// the filtered count covers all hidden ones.
struct SStatusCase
{
    const char *name;
    QVector<double> values;
    QVector<qint64> kept;
    QVector<QPair<qint64, QPointF>> rows;
    QVector<bool> visible;
    qint64 excluded;
    qint64 filtered;
};
} // namespace

TEST(DataFilterTest, KeptListAndRangeRowsDecideWhichSamplesRemain)
{
    // Bounds are inclusive: 2 to 5 keeps 2 and 5. In the last case the kept list drops sample 1
    // and the row drops sample 0 (value 1 is below 2), which gives 1 excluded and 2 filtered.
    const QVector<SStatusCase> cases = {
        {"range row keeps its bounds, drops no value", {1, 2, 5, 6, 999999}, {}, {{0, QPointF(2, 5)}},
         {false, true, true, false, false}, 0, 3},
        {"two rows both have to pass", {1, 2, 3, 4}, {}, {{0, QPointF(2, 4)}, {0, QPointF(1, 3)}},
         {false, true, true, false}, 0, 2},
        {"kept list holding -1 hides all", {1, 2, 3}, {-1}, {}, {false, false, false}, 3, 3},
        {"kept list keeps its samples", {1, 2, 3}, {2, 0}, {}, {true, false, true}, 1, 1},
        {"kept list and row combine", {1, 2, 3}, {0, 2}, {{0, QPointF(2, 9)}}, {false, false, true}, 1, 2},
    };
    for (const SStatusCase &c : cases) {
        SCOPED_TRACE(c.name);
        CTestDataFilter filter(c.values);
        // The rules are written straight into the fields, so nothing is worked out until
        // UpdateSampleStatus runs.
        filter.KeptSamples = c.kept;
        for (int r = 0; r < c.rows.size(); ++r) {
            filter.RangeColumnIds.append(c.rows.at(r).first);
            filter.Ranges.append(c.rows.at(r).second);
        }
        filter.UpdateSampleStatus(-1, true);
        EXPECT_EQ(Visible(filter), c.visible);
        EXPECT_EQ(filter.GetPropertyInt("ExcludedSamples", -1), c.excluded);
        EXPECT_EQ(filter.GetPropertyInt("FilteredSamples", -1), c.filtered);
        EXPECT_EQ(filter.GetPropertyInt("RemainingSamples", -1), c.visible.count(true));
        EXPECT_EQ(filter.GetPropertyInt("RangeFiltering", -1), c.rows.size());
    }
}

TEST(DataFilterTest, StatusSignalsOnlyChangesBelowTheLimitAndHiddenSamplesLoseTheirSelection)
{
    auto *filter = new CTestDataFilter({1, 2, 3, 4}, true);
    // Sample -1 addresses all samples at once, so four become selected.
    filter->SetSampleSelected(-1, true, 7);
    EXPECT_EQ(filter->GetPropertyInt("SelectedSamples", -1), 4);
    QSignalSpy visible(filter, SIGNAL(SignalSampleVisibleChanged(qint64, QVector<qint64>)));
    filter->KeptSamples = {0, 1};
    // Two samples change here, which is over the limit of 0, so no signal goes out. The second
    // update is silenced by its false argument.
    filter->UpdateSampleStatus(0, true);
    filter->KeptSamples = {0};
    filter->UpdateSampleStatus(-1, false);
    EXPECT_EQ(visible.count(), 0);
    EXPECT_EQ(filter->SelectedVisibleSamples(), (QVector<qint64>{0}));
    // Hiding a sample clears its selection flag as well; it is not merely left out of the visible
    // list.
    EXPECT_FALSE(filter->IsSampleSelected(2));
    EXPECT_EQ(filter->GetPropertyInt("SelectedSamples", -1), 1);
    filter->SetKeptSamples({}, false);
    ASSERT_EQ(visible.count(), 1);
    // Emptying the kept list brings back samples 1, 2 and 3. Sample 0 was visible throughout and
    // must not be listed.
    EXPECT_EQ(visible.at(0).at(1).value<QVector<qint64>>(), (QVector<qint64>{1, 2, 3}));
    CDataFilterManager::Instance()->DeleteDataFilter(filter->FilterId);
}

TEST(DataFilterTest, SelectionSettersSignalOnlyChanges)
{
    CTestDataFilter filter({1, 2, 3});
    QSignalSpy set(&filter, SIGNAL(SignalSampleSelected(qint64, QVector<qint64>, qint64)));
    QSignalSpy one(&filter, SIGNAL(SignalSampleSelectionChanged(qint64, qint64, qint64)));
    // Nothing is selected yet, so clearing everything and setting an empty selection are both
    // silent.
    filter.SetSampleSelected(-1, false, 3);
    filter.SetSelectedSamples({}, 3);
    EXPECT_EQ(set.count() + one.count(), 0);
    // Index 9 lies beyond the three samples and is dropped, which makes the next call, with {2}
    // alone, no change.
    filter.SetSelectedSamples({2, 9}, 3);
    filter.SetSelectedSamples({2}, 3);
    EXPECT_EQ(set.count(), 1);
    // A single sample is reported through the other signal, and the set signal is not involved.
    filter.SetSampleSelected(0, true, 4);
    EXPECT_EQ(one.count(), 1);
    EXPECT_EQ(filter.GetPropertyInt("SelectedSamples", -1), 2);
}

TEST(DataFilterTest, TypeColumnTextsAndRanges)
{
    CTestDataFilter filter({999999, 999999});
    EXPECT_EQ(filter.ValueText(0, CDataFilter::TypeColumn), "Tabular Data");
    // The type column has two forms: a readable name for one cell, and the type number when all
    // texts are fetched.
    EXPECT_EQ(filter.AllColumnTexts(CDataFilter::TypeColumn, false), (QStringList{"6", "6"}));
    EXPECT_EQ(filter.ValueText(1, 0), "-");
    // Both samples hold 999999, which counts as no value, so the range falls back to 0 to 1.
    EXPECT_EQ(filter.ColumnRange(0, false), qMakePair(0.0, 1.0));
    EXPECT_EQ(filter.DataColumnIds(), (QVector<qint64>{0}));
    EXPECT_EQ(filter.GetPropertyColor("Color", Qt::red), QColor(0, 170, 255));
    EXPECT_GE(filter.IdentityNumber, 0);
    EXPECT_LE(filter.IdentityNumber, 2147483646);
}

TEST(DataFilterTest, SourceNameRenamesOnlyANameThatWasNeverEdited)
{
    CTestDataFilter filter;
    filter.SetSourceName("Block 1");
    filter.SetSourceName("Block 2");
    EXPECT_EQ(filter.GetPropertyString("Name", ""), "Block 2");
    // Setting the name directly ends the link to the source, so the later source name is ignored.
    filter.SetPropertyString("Name", "Mine");
    filter.SetSourceName("Block 3");
    EXPECT_EQ(filter.GetPropertyString("Name", ""), "Mine");
}

TEST(DataFilterTest, SaveAndLoadKeepTheSampleStateAndRefuseDamagedRecords)
{
    CTestDataFilter filter({1, 2, 3});
    filter.SetRangeRow(0, QPointF(2, 3));
    filter.SetSelectedSamples({1}, -1);
    filter.SetKeptSamples({1, 2}, false);
    // Raises the use count before saving, so the 0 expected in the copy shows that uses are not
    // restored with a record.
    filter.AddUse();
    const QByteArray bytes = filter.Save();

    // Holds other values but the same number of samples, as the flags in the record must fit that
    // number.
    CTestDataFilter copy({5, 6, 7}, false);
    ASSERT_TRUE(copy.Load(bytes, 1.7));
    EXPECT_EQ(copy.IdentityNumber, filter.IdentityNumber);
    EXPECT_EQ(copy.KeptSamples, filter.KeptSamples);
    EXPECT_EQ(copy.Ranges, filter.Ranges);
    EXPECT_EQ(copy.SelectedFlags, filter.SelectedFlags);
    EXPECT_EQ(copy.UseCount, 0);
    EXPECT_TRUE(copy.MatchesIdentityKey(filter.IdentityKey()));

    // A truncated record, and one whose flags do not match the sample count.
    QByteArray wrongCount;
    {
        QDataStream out(&wrongCount, QIODevice::WriteOnly);
        // The base class call writes the property pack alone, which opens the record. Qt streams a
        // vector as its length followed by its elements, so each flag list here holds one flag
        // against the target's three samples.
        out << filter.CDataPropertyPack::Save() << qint64(0) << qint64(5) << qint64(4);
        out << qint32(1) << true << qint32(1) << true;
        for (int i = 0; i < 4; ++i)
            out << qint32(0);
    }
    for (const QByteArray &damaged : {bytes.left(bytes.size() - 3), wrongCount}) {
        CTestDataFilter target({5, 6, 7}, false);
        const QByteArray before = target.Save();
        EXPECT_FALSE(target.Load(damaged, 1.7));
        // Comparing the saved bytes shows that a refused record leaves no part of itself behind.
        EXPECT_EQ(target.Save(), before);
    }
}

TEST(DataFilterManagerTest, IdsFollowTheLastListedFilter)
{
    CDataFilterManager *manager = CDataFilterManager::Instance();
    ASSERT_TRUE(manager->DataFilters().isEmpty());
    struct SCase
    {
        qint64 deleted;
        qint64 next;
    };
    // The next id is one above that of the last listed filter. Deleting 3 leaves 2 at the end, so
    // 3 is given out again; deleting 2 leaves 3 there, so 4 follows.
    for (const SCase &c : {SCase{3, 3}, SCase{2, 4}}) {
        SCOPED_TRACE(c.deleted);
        QVector<CTestDataFilter *> filters = {new CTestDataFilter({}, true), new CTestDataFilter({}, true),
                                              new CTestDataFilter({}, true)};
        EXPECT_EQ(filters.at(2)->FilterId, 3);
        QSignalSpy deleted(manager, SIGNAL(SignalDataFilterDeleted(qint64)));
        manager->DeleteDataFilter(c.deleted);
        auto *next = new CTestDataFilter({}, true);
        EXPECT_EQ(next->FilterId, c.next);
        // The filter is already registered, so adding it again must not list it twice.
        manager->AddDataFilter(next);
        EXPECT_EQ(manager->DataFilters().count(next), 1);
        manager->DeleteDataFilter(42);
        // The second signal belongs to id 42: the deletion is announced even when no filter has
        // the id.
        EXPECT_EQ(deleted.count(), 2);
        // Empties the manager so that the next case starts again with ids 1 to 3.
        while (!manager->DataFilters().isEmpty())
            manager->DeleteDataFilter(manager->DataFilters().first()->FilterId);
    }
}

TEST(DataFilterManagerTest, RelaysFilterSignalsOnceAndFindsByIdentity)
{
    CDataFilterManager *manager = CDataFilterManager::Instance();
    auto *filter = new CTestDataFilter({1, 2});
    manager->AddDataFilter(filter);
    QSignalSpy relayed(manager, SIGNAL(SignalSampleSelectionChanged(qint64, qint64, qint64)));
    filter->SetSampleSelected(1, true, 5);
    ASSERT_EQ(relayed.count(), 1);
    EXPECT_EQ(relayed.at(0).at(0).toLongLong(), filter->FilterId);
    EXPECT_EQ(manager->FindDataFilterByIdentityKey(filter->IdentityKey()), filter);
    EXPECT_EQ(IDataFilterRegistry::Current()->FindDataFilter(filter->FilterId), filter);
    filter->AddUse();
    filter->AddUse();
    filter->ReleaseUse();
    EXPECT_EQ(manager->FindDataFilter(filter->FilterId), filter);
    // Copied first, because releasing the last of the two uses deletes the filter and its fields
    // can't be read after that.
    const qint64 id = filter->FilterId;
    filter->ReleaseUse();
    EXPECT_EQ(manager->FindDataFilter(id), nullptr);
}
