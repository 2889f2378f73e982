/*
 * Runs the same checks over three filter kinds through their shared base, a kind being a table row
 * with its type, factory and preparation. Drop creates a filter from a selectable through the
 * manager, while the factory builds an empty one for a saved state to load into. Filters pile up
 * from one loop pass to the next until TearDown, so the test that counts integrations makes fresh
 * surfaces for each kind.
 */
#include "analysis/forces/CSurfaceIntegralDataFilter.h"

#include "SurfaceFilterTest.h"
#include "analysis/forces/CFluxDataFilter.h"
#include "analysis/forces/CForceDistributionDataFilter.h"
#include "analysis/forces/CForceIntegrationDataFilter.h"
#include "selection/CSelectableManager.h"
#include "support/analysis/SampleMarksRoundTrip.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Each filter kind built on the shared base, with what makes its samples
// integrate: a distribution needs a segment range its subjects' box
// cannot give here.
struct SKind
{
    // Printed with a failure, as the loops would otherwise not tell which kind failed.
    const char *name;
    int type;
    CSurfaceIntegralDataFilter::Maker make;
    // Called by Drop once the filter exists; does nothing for the kinds that integrate without
    // further settings.
    std::function<void(CDataFilter *)> prepare;
};

// Wraps a constructor, whose address cannot be taken, in a plain function that the table can hold.
template <typename Filter> CSurfaceIntegralDataFilter *MakeFilter(qint64 simulationId, qint64 viewId)
{
    return new Filter(simulationId, viewId, true);
}

const SKind kKinds[] = {
    {"flux", CFluxDataFilter::kType, MakeFilter<CFluxDataFilter>, [](CDataFilter *) {}},
    {"integration", CForceIntegrationDataFilter::kType, MakeFilter<CForceIntegrationDataFilter>,
     [](CDataFilter *) {}},
    {"distribution", CForceDistributionDataFilter::kType, MakeFilter<CForceDistributionDataFilter>,
     [](CDataFilter *filter) {
         filter->SetPropertyInt("DistributionDirection", 3);
         // Expected again as the working start after a saved state is loaded.
         filter->SetPropertyString("SegmentStart", "0, 0.5, 0");
     }},
};

class SurfaceIntegralDataFilterTest : public SurfaceFilterTest
{
protected:
    // Null when the result is not a filter built on the shared base, so callers assert before use.
    // The kind's settings are applied after creation.
    CSurfaceIntegralDataFilter *Drop(const SKind &kind, ISelectable *selectable)
    {
        auto *filter = dynamic_cast<CSurfaceIntegralDataFilter *>(
            CDataFilterManager::CreateForSelectable(kind.type, selectable));
        if (filter)
            kind.prepare(filter);
        return filter;
    }
};
} // namespace

TEST_F(SurfaceIntegralDataFilterTest, ADroppedSelectableMakesARegisteredFilterWithItAsTheOnlySubject)
{
    CIntegratingSurface *surface = Surface(1);
    for (const SKind &kind : kKinds) {
        CSurfaceIntegralDataFilter *filter = Drop(kind, surface);
        ASSERT_NE(filter, nullptr) << kind.name;
        EXPECT_EQ(filter->GetType(), kind.type) << kind.name;
        EXPECT_EQ(CDataFilterManager::Instance()->FindDataFilter(filter->FilterId), filter) << kind.name;
        EXPECT_EQ(filter->Subjects(), QVector<qint64>{surface->GetSerial()}) << kind.name;
        EXPECT_EQ(filter->GetPropertyString("EvaluatedItems", ""), "1") << kind.name;
    }
}

TEST_F(SurfaceIntegralDataFilterTest, ADeletedSubjectIsDroppedAndAnUpdatedOneAloneIsIntegratedAgain)
{
    for (const SKind &kind : kKinds) {
        // New in each pass: filters of earlier passes still follow their own subjects, so a shared
        // surface would be integrated more than once per update.
        CIntegratingSurface *gone = Surface(1);
        CIntegratingSurface *kept = Surface(2);
        CSurfaceIntegralDataFilter *filter = Drop(kind, gone);
        ASSERT_NE(filter, nullptr) << kind.name;
        filter->SetSubjects({gone->GetSerial(), kept->GetSerial()});
        // Guards the counts below, which would say little about a filter that had not integrated
        // at all.
        ASSERT_GT(kept->integrations, 0) << kind.name;

        // The object outlives its removal, as the fixture's list owns it, so its counter can still
        // be read further down.
        CSelectableManager::Instance()->RemoveSelectable(gone, false);
        EXPECT_EQ(filter->Subjects(), QVector<qint64>{kept->GetSerial()}) << kind.name;
        EXPECT_EQ(filter->GetPropertyString("EvaluatedItems", ""), "1") << kind.name;

        const int before = kept->integrations;
        // Sampling again with nothing changed reuses the stored integrals; the update that follows
        // costs exactly one more integration.
        filter->Resample();
        EXPECT_EQ(kept->integrations, before) << kind.name;
        CSelectableManager::Instance()->UpdateSelectable(kept);
        EXPECT_EQ(kept->integrations, before + 1) << kind.name;
        const int goneBefore = gone->integrations;
        CSelectableManager::Instance()->UpdateSelectable(gone);
        EXPECT_EQ(gone->integrations, goneBefore) << kind.name;
    }
}

TEST_F(SurfaceIntegralDataFilterTest, TheSavedStateLoadsIntoANewFilterWithTheSameSubjectsTimesAndValues)
{
    CIntegratingSurface *surface = Surface(3);
    surface->force.area = 2.0;
    surface->force.pressureForce = DVector3D{1.0, 2.0, 3.0};
    for (const SKind &kind : kKinds) {
        CSurfaceIntegralDataFilter *filter = Drop(kind, surface);
        ASSERT_NE(filter, nullptr) << kind.name;
        // Two times instead of the view's one: for the surface numbered 3 the fluxes are 10 * 2 +
        // 3 = 23 and 10 * 3 + 3 = 33.
        Unbind(filter, 2, 3);
        const QByteArray record = filter->Save();

        CSurfaceIntegralDataFilter *restored = kind.make(m_nSimulation, kView);
        ASSERT_TRUE(restored->Load(record, 1.0)) << kind.name;
        EXPECT_EQ(restored->Subjects(), QVector<qint64>{surface->GetSerial()}) << kind.name;
        EXPECT_EQ(restored->SampleTimes(), (QVector<double>{2.0, 3.0})) << kind.name;
        ASSERT_EQ(restored->SampleCount, filter->SampleCount) << kind.name;
        // Two empty filters would compare equal, so the column checks need at least one sample to
        // mean something.
        EXPECT_GT(restored->SampleCount, 0) << kind.name;
        for (qint64 id : filter->ColumnIds())
            EXPECT_EQ(restored->AllColumnValues(id, false), filter->AllColumnValues(id, false))
                << kind.name << " " << id;
        // The segment bounds follow the subject record.
        if (const auto *segments = dynamic_cast<const CForceDistributionDataFilter *>(restored)) {
            EXPECT_EQ(segments->WorkingStart(), (DVector3D{0.0, 0.5, 0.0}));
        }
        // Load has to notice a record that ends early: with four bytes less it returns false.
        EXPECT_FALSE(restored->Load(record.left(record.size() - 4), 1.0)) << kind.name;
    }
}

TEST_F(SurfaceIntegralDataFilterTest, TheSelectionAndTheKeptSamplesComeBackFromTheSavedStateByteForByte)
{
    CIntegratingSurface *surface = Surface(3);
    surface->force.area = 2.0;
    surface->force.pressureForce = DVector3D{1.0, 2.0, 3.0};
    for (const SKind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        CSurfaceIntegralDataFilter *filter = Drop(kind, surface);
        ASSERT_NE(filter, nullptr);
        // Two sample times let the marks differ from one sample to another.
        Unbind(filter, 2, 3);
        // The helper gets a maker, so that the state is loaded into a new filter of the same kind,
        // simulation and view.
        ExpectSampleMarksSurviveASaveAndLoad(filter, [&] { return kind.make(m_nSimulation, kView); });
    }
}
