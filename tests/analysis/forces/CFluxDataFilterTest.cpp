/*
 * Checks a filter that yields one sample per subject and solution time, using surfaces that return
 * predictable integrals and count how often they are integrated. The counts show what the filter
 * takes from its cache and what it computes anew. Further tests cover empty input, a simulation
 * with one time, a subject that is not there yet, and saving and loading.
 */
#include "analysis/forces/CFluxDataFilter.h"

#include "SurfaceFilterTest.h"
#include "selection/CSelectableManager.h"

#include <gtest/gtest.h>

namespace
{
// What a column gives for a sample whose subject cannot be evaluated.
constexpr double kNone = 999999.0;

class FluxDataFilterTest : public SurfaceFilterTest
{
};
} // namespace

TEST_F(FluxDataFilterTest, SamplesRunOverTheSubjectsWithinEachTimeAndCachedTimesAreNotIntegratedAgain)
{
    CIntegratingSurface *first = Surface(1);
    CIntegratingSurface *second = Surface(2);
    CFluxDataFilter *filter = Make<CFluxDataFilter>();
    filter->SetSubjects({first->GetSerial(), second->GetSerial()});
    // Times 1 to 3 in place of the current one: 2 subjects x 3 times give the 6 samples.
    Unbind(filter, 1, 3);
    ASSERT_EQ(filter->SampleCount, 6);
    EXPECT_EQ(filter->ColumnIds(), (QVector<qint64>{-16, -11, -12, -13, -14, -15, -8, -9, -10}));
    struct SCase
    {
        int sample;
        qint64 subject;
        double time;
    };
    const SCase cases[] = {{0, first->GetSerial(), 1}, {1, second->GetSerial(), 1}, {2, first->GetSerial(), 2},
                           {5, second->GetSerial(), 3}};
    // The subject runs fastest: sample = 2 x time index + subject index. Sample 5 is the second
    // surface at time 3, so column -11 gives 10 x 3 + 2 = 32.
    for (const SCase &c : cases) {
        EXPECT_EQ(filter->Value(c.sample, -16), double(c.subject)) << c.sample;
        EXPECT_EQ(filter->Value(c.sample, -10), c.time) << c.sample;
        EXPECT_EQ(filter->Value(c.sample, -9), 100 * c.time) << c.sample;
        EXPECT_EQ(filter->Value(c.sample, -11), 10 * c.time + (c.sample % 2 + 1)) << c.sample;
    }
    const int counted = first->integrations + second->integrations;
    // Nothing has changed since the values were read, so sampling again must add no integration.
    filter->Resample();
    EXPECT_EQ(first->integrations + second->integrations, counted);

    const int secondBefore = second->integrations;
    const int firstBefore = first->integrations;
    CSelectableManager::Instance()->UpdateSelectable(first);
    // Updating one subject drops its own cached values alone: three integrations for its three
    // times, none for the other.
    EXPECT_EQ(first->integrations, firstBefore + 3);
    EXPECT_EQ(second->integrations, secondBefore);
}

TEST_F(FluxDataFilterTest, EmptySubjectsOrAnEmptyTimeRangeGiveNoSamples)
{
    CFluxDataFilter *filter = Make<CFluxDataFilter>();
    EXPECT_EQ(filter->SampleCount, 0);
    EXPECT_EQ(filter->GetPropertyString("EvaluatedItems", ""), "0");
    EXPECT_EQ(filter->GetPropertyInt("TotalSamples", -1), 0);
    filter->SetSubjects({Surface(1)->GetSerial()});
    // As long as the filter is bound to the current time, one subject means one sample.
    EXPECT_EQ(filter->SampleCount, 1);
    // The range runs from 5 down to 3 and so holds no time, although the subject is still set.
    Unbind(filter, 5, 3);
    EXPECT_EQ(filter->SampleCount, 0);
}

TEST_F(FluxDataFilterTest, OneSolutionTimeHidesTheTimeColumnsAndProperties)
{
    // The times are replaced before the filter is made, so it meets a simulation with a single
    // time from the start.
    m_pSimulation->ClearTimes();
    m_pSimulation->AddTime(1.0, 10);
    CFluxDataFilter *filter = Make<CFluxDataFilter>();
    EXPECT_EQ(filter->ColumnIds(), (QVector<qint64>{-16, -11, -12, -13, -14, -15}));
    for (const char *name : {"BindToCurrentTime", "TimeIndexMin", "TimeIndexMax"})
        EXPECT_TRUE(filter->GetProperty(name).GetBool("IsHiddenData", false)) << name;
}

TEST_F(FluxDataFilterTest, AMissingSubjectHasNoValuesCachesNothingAndIsIntegratedOnceBack)
{
    // The surface has a serial but has not joined yet, so the filter can name it without finding
    // it.
    CIntegratingSurface *late = Surface(4, false);
    CFluxDataFilter *filter = Make<CFluxDataFilter>();
    filter->SetSubjects({late->GetSerial()});
    ASSERT_EQ(filter->SampleCount, 1);
    EXPECT_EQ(filter->Value(0, -16), double(late->GetSerial()));
    for (qint64 column : {-11, -12, -10})
        EXPECT_EQ(filter->Value(0, column), kNone) << column;
    late->Join();
    filter->Resample();
    // Exactly one integration: the reads made while the surface was missing neither integrated it
    // nor left a cached result that would hide it now.
    EXPECT_EQ(late->integrations, 1);
    EXPECT_EQ(filter->Value(0, -11), 24.0);
    EXPECT_EQ(filter->Value(0, -12), 4.0);
}

TEST_F(FluxDataFilterTest, TheSavedStateBringsBackVariablesSubjectsAndTimes)
{
    CIntegratingSurface *surface = Surface(3);
    CFluxDataFilter *filter = Make<CFluxDataFilter>();
    filter->SetSubjects({surface->GetSerial()});
    Unbind(filter, 2, 3);
    const QByteArray record = filter->Save();
    auto *restored = Make<CFluxDataFilter>();
    ASSERT_TRUE(restored->Load(record, 1.0));
    EXPECT_EQ(restored->Subjects(), QVector<qint64>{surface->GetSerial()});
    EXPECT_EQ(restored->SampleTimes(), (QVector<double>{2.0, 3.0}));
    // Sample 1 is the second saved time, 3, for surface 3: 10 x 3 + 3 = 33.
    EXPECT_EQ(restored->Value(1, -11), 33.0);
    EXPECT_FALSE(restored->Load(record.left(record.size() / 2), 1.0));
}
