#pragma once

#include "analysis/framework/filters/CDataFilter.h"

#include <gtest/gtest.h>

#include <functional>

// The user's marks on a filter's samples, its selection and its kept
// samples, survive a save and a load into a new filter of its kind made by
// make: the marks come back and the new filter saves the same bytes. The
// cases mark the first two samples the filter shows unmarked.
inline void ExpectSampleMarksSurviveASaveAndLoad(CDataFilter *filter, const std::function<CDataFilter *()> &make)
{
    QVector<qint64> shown;
    for (int i = 0; i < filter->VisibleFlags.size(); ++i)
        if (filter->VisibleFlags.at(i))
            shown.append(i);
    ASSERT_GE(shown.size(), 2);
    const qint64 first = shown.at(0);
    const qint64 second = shown.at(1);
    const struct
    {
        const char *name;
        QVector<qint64> kept;
        QVector<qint64> selected;
    } cases[] = {
        {"no marks", {}, {}},
        {"a selected sample", {}, {first}},
        {"one kept sample", {second}, {}},
        {"two kept samples, one selected", {first, second}, {second}},
        {"no sample kept", {-1}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        filter->SetKeptSamples(c.kept, false);
        filter->SetSelectedSamples(c.selected, -1);
        ASSERT_EQ(filter->SelectedVisibleSamples(), c.selected);
        const QByteArray record = filter->Save();

        CDataFilter *restored = make();
        ASSERT_TRUE(restored->Load(record, 1.0));
        EXPECT_EQ(restored->SampleCount, filter->SampleCount);
        EXPECT_EQ(restored->KeptSamples, c.kept);
        EXPECT_EQ(restored->SelectedVisibleSamples(), c.selected);
        EXPECT_EQ(restored->VisibleFlags, filter->VisibleFlags);
        EXPECT_EQ(restored->GetPropertyInt("ExcludedSamples", -1), filter->GetPropertyInt("ExcludedSamples", -1));
        EXPECT_EQ(restored->Save(), record);
    }
}
