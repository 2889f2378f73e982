/*
 * Drops surfaces on the table items and checks which ones they take and how they group them. A
 * drop arrives as mime data or as a list of serials and ends in one filter per view, to which the
 * item's data source refers by id. The surfaces of the second test differ only in the two
 * capability flags set by Capable, by which the items choose.
 */
#include "analysis/forces/CSurfaceIntegralTableItem.h"

#include "SurfaceFilterTest.h"
#include "analysis/forces/CFluxDataFilter.h"
#include "analysis/forces/CFluxItem.h"
#include "analysis/forces/CForceDistributionTableItem.h"
#include "analysis/forces/CForceIntegrationItem.h"
#include "support/analysis/AnalysisReset.h"
#include "support/analysis/ItemPanelDrag.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace
{
class SurfaceIntegralTableItemTest : public SurfaceFilterTest
{
protected:
    void TearDown() override
    {
        // Goes first, while the surfaces and filters still exist; the base teardown then clears
        // surfaces, filters and simulation in that order.
        ResetAnalysis();
        SurfaceFilterTest::TearDown();
    }
    // Unlike Surface of the base, this can place the surface in another view. It is registered at
    // once, so that it can be found by its serial, and stays owned by the fixture.
    CIntegratingSurface *Capable(bool scalar, bool force, qint64 viewId = kView)
    {
        m_Surfaces.push_back(std::make_unique<CIntegratingSurface>(m_nSimulation, viewId, m_nItem, 1.0, true));
        CIntegratingSurface *surface = m_Surfaces.back().get();
        surface->SetCanIntegrateScalar(scalar);
        surface->SetCanIntegrateForce(force);
        return surface;
    }
};
} // namespace

TEST_F(SurfaceIntegralTableItemTest, SurfacesOfOneViewShareOneFilterAndSourceAndAnotherViewGetsItsOwn)
{
    auto *item = new CFluxItem;
    EXPECT_EQ(item->GetType(), 1);
    EXPECT_TRUE(item->SupportedDataFilterTypes().isEmpty());
    EXPECT_TRUE(item->Property("Column0").GetBool("IsHiddenData", false));
    const QVector<qint64> three{Capable(true, false)->GetSerial(), Capable(true, false)->GetSerial(),
                                Capable(true, false)->GetSerial()};
    item->DropMimeData(ItemPanelDrag(kView, m_nSimulation, three).get());
    ASSERT_EQ(item->DataSourceCount(), 1);
    auto *filter = dynamic_cast<CFluxDataFilter *>(
        CDataFilterManager::Instance()->FindDataFilter(item->DataSourceFilterId(0)));
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->Subjects(), three);
    // The filter follows the view's single time, so three surfaces give three samples.
    EXPECT_EQ(filter->SampleCount, 3);
    EXPECT_EQ(item->DataSourceAt(0).ColumnData.value(0), filter->ColumnIds());
    EXPECT_TRUE(item->DataSourceAt(0).Property("SelectData").GetBool("IsHiddenData", false));
    EXPECT_TRUE(item->DataSourceAt(0).Property("Column3").GetBool("IsHiddenData", false));

    // Again the first: nothing new, but a re-sampling.
    QSignalSpy resampled(filter, &CDataFilter::SignalSampleDataChanged);
    item->AddDataFromSelectables({three.first()}, 9);
    EXPECT_EQ(filter->Subjects(), three);
    // The spy was created after the first drop, so it counts only what the repeated one sets off.
    EXPECT_EQ(resampled.count(), 1);

    // A filter belongs to one view, so this surface cannot join the three above and brings a
    // second source.
    const qint64 other = Capable(true, false, 2)->GetSerial();
    item->AddDataFromSelectables({other}, 9);
    ASSERT_EQ(item->DataSourceCount(), 2);
    const CDataFilter *second = CDataFilterManager::Instance()->FindDataFilter(item->DataSourceFilterId(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ViewId, 2);
}

// The flux table takes surfaces that integrate a scalar, the two force
// tables those that integrate forces.
TEST_F(SurfaceIntegralTableItemTest, EachTableTakesTheSurfacesThatIntegrateItsKind)
{
    // Exactly one flag is set on either surface, so a table that ignored its flag would accept
    // both.
    const qint64 scalarOnly = Capable(true, false)->GetSerial();
    const qint64 forceOnly = Capable(false, true)->GetSerial();
    struct SCase
    {
        const char *name;
        std::function<CSurfaceIntegralTableItem *()> make;
        qint64 accepted;
    };
    const SCase cases[] = {
        {"flux", [] { return new CFluxItem; }, scalarOnly},
        {"force integration", [] { return new CForceIntegrationItem; }, forceOnly},
        {"force distribution", [] { return new CForceDistributionTableItem; }, forceOnly},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CSurfaceIntegralTableItem *item = c.make();
        // From the item panel, the zone dock or a phantom's kill or revive list alike.
        for (const qint64 marker : {-1, 0, 1}) {
            // Both surfaces travel in one drag: the unsuitable one is left out without spoiling
            // the drop for the other.
            const auto both = ItemPanelDrag(kView, m_nSimulation, {scalarOnly, forceOnly}, marker);
            EXPECT_EQ(item->AcceptedSelectables(both.get()), QVector<qint64>{c.accepted}) << marker;
        }
        // A drag with nothing suitable is refused as a whole, and so is an empty one.
        const qint64 refused = c.accepted == scalarOnly ? forceOnly : scalarOnly;
        EXPECT_FALSE(item->CanDropMimeData(ItemPanelDrag(kView, m_nSimulation, {refused}).get()));
        EXPECT_FALSE(item->CanDropMimeData(ItemPanelDrag(kView, m_nSimulation, {}).get()));
        // This entry takes serials directly, without a drop check before it; the mixed list still
        // ends up as one source.
        item->AddDataFromSelectables({scalarOnly, forceOnly}, 9);
        EXPECT_EQ(item->DataSourceCount(), 1);
    }
}
