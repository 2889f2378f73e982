/*
 * Checks how forces on a surface are split into segments along a direction, with a flat plate
 * whose area and load are easy to work out by hand. Expected values follow from areas: the plate
 * measures 10 x 10, so five equal segments hold 20 each, and the pressure of 2 gives a total force
 * of 200. The tests change a filter's properties or its subjects and read the samples again, so
 * they also show that the filter brings itself up to date. Filters are registered in a shared
 * manager and deleted by the fixture.
 */
#include "analysis/forces/CForceDistributionDataFilter.h"

#include "analysis/forces/CForceIntegrationDataFilter.h"
#include "analysis/framework/filters/CDataFilterManager.h"
#include "core/items/CItem.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"
#include "view/drawables/surface/CSurfaceDrawable.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr qint64 kView = 1;

// A flat plate of 10 x 10 faces from x = 1 to 11 and y = 1 to 11 under the
// uniform pressure p = 2, and the filters made on its Kmin face.
class ForceDistributionDataFilterTest : public ::testing::Test
{
protected:
    ForceDistributionDataFilterTest()
    {
        m_nPressure = m_Scene.AddVariable("p", [](const DVector3D &) { return 2.0; });
        CItem *item = m_Scene.Simulation()->Add(TestModule::kBlockType);
        item->SetDimensions(IVector3D{11, 11, 1});
        item->SetGridType(1);
        m_Scene.AddBlock(item->GetId(), IVector3D{11, 11, 1},
                         [](qint64 i, qint64 j, qint64) { return DVector3D{double(i), double(j), 0.0}; });
        m_pPlate = std::make_unique<CSurfaceSelectable>(1, m_Scene.SimulationId(), kView, item->GetId(), 4, true);
        // Covers the same faces as the plate under a serial of its own, so sums over both are
        // exactly twice those of one.
        m_pTwin = std::make_unique<CSurfaceSelectable>(1, m_Scene.SimulationId(), kView, item->GetId(), 4, true);
        // As a view would before the boxes are asked for.
        m_pPlate->GetSurfaceDrawable()->Prepare();
        m_pTwin->GetSurfaceDrawable()->Prepare();
    }
    // Runs before the members are destroyed, so the surfaces and filters go while the scene still
    // exists. The list is read anew in every round because each deletion shortens it.
    ~ForceDistributionDataFilterTest() override
    {
        m_pPlate.reset();
        m_pTwin.reset();
        CDataFilterManager *filters = CDataFilterManager::Instance();
        while (!filters->DataFilters().isEmpty())
            filters->DeleteDataFilter(filters->DataFilters().first()->FilterId);
    }
    // Gives the filter its variables and subjects in the order a test needs them. The pointer is
    // not owned by the caller: the destructor deletes the filter through the manager.
    template <typename Filter> Filter *Make(const QVector<qint64> &subjects)
    {
        auto *filter = new Filter(m_Scene.SimulationId(), kView, true);
        filter->SetForceVariables({m_nPressure});
        filter->SetSubjects(subjects);
        return filter;
    }
    // Distribution of the plate alone along x, which is direction 0, between the two given bounds.
    CForceDistributionDataFilter *AlongX(const QString &start, const QString &end)
    {
        auto *filter = Make<CForceDistributionDataFilter>({m_pPlate->GetSerial()});
        filter->SetPropertyString("SegmentXStart", start);
        filter->SetPropertyString("SegmentXEnd", end);
        filter->SetPropertyInt("DistributionDirection", 0);
        return filter;
    }

    CDerivedDataScene m_Scene;
    qint64 m_nPressure = -1;
    std::unique_ptr<CSurfaceSelectable> m_pPlate;
    std::unique_ptr<CSurfaceSelectable> m_pTwin;
};
} // namespace

// Segment 0 lies next to the segment end: at the largest x with the box's
// bounds, next to x = 1 when the bounds run from 3 down to 1. A segment's
// centroid is that of the face shares it holds, within half a face of it.
TEST_F(ForceDistributionDataFilterTest, SegmentsRunFromTheEndAndCoverTheRangeWhateverItsOrder)
{
    struct SCase
    {
        QString start;
        QString end;
        double low;
        double high;
        bool fromHigh;
    };
    const SCase cases[] = {{"", "", 1.0, 11.0, true}, {"3", "1", 1.0, 3.0, false}};
    for (const SCase &c : cases) {
        CForceDistributionDataFilter *filter = AlongX(c.start, c.end);
        SCOPED_TRACE(c.start.toStdString());
        ASSERT_EQ(filter->SampleCount, 5);
        // The segment width is (11 - 1) / 5 = 2 in the first case and (3 - 1) / 5 = 0.4 in the
        // second.
        const double width = (c.high - c.low) / 5.0;
        double area = 0.0;
        for (int l = 0; l < 5; ++l) {
            EXPECT_EQ(filter->Value(l, 1), l);
            const double x = filter->Value(l, -5);
            // Lower end of segment l. From the high side segment 0 spans 9 to 11 and segment 4
            // spans 1 to 3; from the low side segment 0 spans 1 to 1.4.
            const double slabLow = c.fromHigh ? c.high - (l + 1) * width : c.low + l * width;
            EXPECT_GE(x, slabLow - 0.5) << l;
            EXPECT_LE(x, slabLow + width + 0.5) << l;
            area += filter->Value(l, -12);
        }
        EXPECT_EQ(filter->Value(0, -5) > filter->Value(4, -5), c.fromHigh);
        // The plate is 10 wide in y, so the areas must add up to 100 for the full range and 20 for
        // the range from 1 to 3. A gap or an overlap between segments would change the sum.
        EXPECT_NEAR(area, 10.0 * (c.high - c.low), 1e-9);
    }
}

TEST_F(ForceDistributionDataFilterTest, SegmentForcesAddUpToTheIntegratedTotal)
{
    CForceDistributionDataFilter *filter = AlongX("", "");
    // The plate lies in the xy plane, so its pressure force points along z.
    filter->SetPropertyString("ProjectDirection", "0, 0, 1");
    auto *total = Make<CForceIntegrationDataFilter>({m_pPlate->GetSerial()});
    ASSERT_EQ(total->SampleCount, 1);
    const double lift = total->Value(0, 5);
    // Pressure 2 on an area of 100. The sign depends on which way the face points, so only the
    // size is fixed here.
    ASSERT_NEAR(std::fabs(lift), 200.0, 1e-9);
    double sum = 0.0;
    for (double value : filter->AllColumnValues(3, false))
        sum += value;
    EXPECT_NEAR(sum, lift, 1e-9);
    filter->SetPropertyBool("NormalizeByArea", true);
    // A segment carries a fifth of the force, 40, on an area of 20, which is 2 per area: the same
    // as 200 / 100 for the whole plate.
    EXPECT_NEAR(filter->Value(0, 3), lift / 100.0, 1e-9);
    // Normalising changes the force but not the area column.
    EXPECT_NEAR(filter->Value(0, -12), 20.0, 1e-9);
}

TEST_F(ForceDistributionDataFilterTest, TwoSubjectsAreSummedOrListedOneAfterTheOther)
{
    auto *filter = Make<CForceDistributionDataFilter>({m_pPlate->GetSerial(), m_pTwin->GetSerial()});
    filter->SetPropertyInt("DistributionDirection", 0);
    ASSERT_EQ(filter->SampleCount, 5);
    // Summed over both surfaces: 20 + 20 in the same segment.
    EXPECT_NEAR(filter->Value(0, -12), 40.0, 1e-9);
    filter->SetPropertyBool("EvaluateIndividually", true);
    ASSERT_EQ(filter->SampleCount, 10);
    EXPECT_NEAR(filter->Value(0, -12), 20.0, 1e-9);
    EXPECT_NEAR(filter->Value(5, -12), 20.0, 1e-9);
    // Listed one by one, samples 0 to 4 belong to the plate and 5 to 9 to the twin. Sample 7 is
    // the twin's segment 2, as the numbering starts again for each subject.
    EXPECT_EQ(filter->Value(7, 1), 2.0);
}

TEST_F(ForceDistributionDataFilterTest, EmptySegmentsAreHiddenAndFewerSegmentsDropTheirCutters)
{
    // The range of 20 gives segments 4 wide, counted from x = 11 downwards: 7 to 11, 3 to 7, -1 to
    // 3, -5 to -1 and -9 to -5. The plate begins at x = 1.
    CForceDistributionDataFilter *filter = AlongX("-9", "11");
    ASSERT_EQ(filter->SampleCount, 5);
    // The two segments below x = -1 hold no faces.
    EXPECT_EQ(filter->VisibleFlags, (QVector<bool>{true, true, true, false, false}));
    // Empty segments are hidden but not removed: the sample count stays 5 while 3 remain visible.
    EXPECT_EQ(filter->GetPropertyInt("RemainingSamples", -1), 3);

    filter->SetPropertyBool("IsVisible", true);
    ASSERT_GE(filter->BoundaryDisplaySerial(), 0);
    // Five segments have six boundaries, counting both ends; three segments have four, so the two
    // left over must be removed.
    EXPECT_EQ(filter->BoundaryCutterCount(), 6);
    filter->SetPropertyInt("SegmentCount", 3);
    EXPECT_EQ(filter->BoundaryCutterCount(), 4);
    EXPECT_EQ(filter->SampleCount, 3);
}

TEST_F(ForceDistributionDataFilterTest, WithoutSubjectsOrWithCoincidentBoundsThereAreNoSamples)
{
    auto *filter = Make<CForceDistributionDataFilter>({});
    // With no subject there is no box to take a range from, so resolving it fails and nothing is
    // sampled or drawn.
    EXPECT_FALSE(filter->ResolveSegmentRange());
    EXPECT_EQ(filter->SampleCount, 0);
    EXPECT_TRUE(filter->BoundaryPoints().isEmpty());
    filter->SetSubjects({m_pPlate->GetSerial()});
    filter->SetPropertyString("SegmentStart", "0, 0, 0");
    filter->SetPropertyString("SegmentEnd", "0, 0, 0");
    // Direction 3 runs between the two points set above. They coincide, so there is no length to
    // divide, even though a subject is now set.
    filter->SetPropertyInt("DistributionDirection", 3);
    EXPECT_EQ(filter->SampleCount, 0);
}

// The segments are cached by time only: a subject that changes, or a range
// that follows the subjects' box, must not keep the segments integrated
// before.
TEST_F(ForceDistributionDataFilterTest, AnUpdatedSubjectOrAMovedBoxRangeIntegratesTheSegmentsAgain)
{
    CForceDistributionDataFilter *fixed = AlongX("1", "11");
    // Reading a value first makes sure that segments are cached before the subject changes.
    ASSERT_NEAR(fixed->Value(0, -12), 20.0, 1e-9);
    // The plate now ends at x = 6 and covers 5 x 10 = 50. The filter's bounds are fixed at 1 and
    // 11, so nothing but the change of the subject can tell it to integrate again.
    m_pPlate->SetRangeEnd(IVector3D{6, 11, 1});
    double area = 0.0;
    for (double value : fixed->AllColumnValues(-12, false))
        area += value;
    EXPECT_NEAR(area, 50.0, 1e-9);
    // The second half of the test needs the full plate again.
    m_pPlate->SetRangeEnd(IVector3D{11, 11, 1});

    CItem *wide = m_Scene.Simulation()->Add(TestModule::kBlockType);
    // A strip of 20 x 1 faces from x = 1 to 21 that widens the common box when it joins the plate.
    wide->SetDimensions(IVector3D{21, 2, 1});
    wide->SetGridType(1);
    m_Scene.AddBlock(wide->GetId(), IVector3D{21, 2, 1},
                     [](qint64 i, qint64 j, qint64) { return DVector3D{double(i), double(j), 0.0}; });
    CSurfaceSelectable strip(1, m_Scene.SimulationId(), kView, wide->GetId(), 4, true);
    strip.GetSurfaceDrawable()->Prepare();
    CForceDistributionDataFilter *boxed = AlongX("", "");
    ASSERT_NEAR(boxed->Value(0, -12), 20.0, 1e-9);
    // The new subject moves the range from 1 to 11 to 1 to 21, so segments are now 4 wide. The
    // values cached for a width of 2 belong to other slabs.
    boxed->SetSubjects({m_pPlate->GetSerial(), strip.GetSerial()});
    // Now 1 to 21: the plate lies in the last two and a half segments.
    EXPECT_NEAR(boxed->Value(0, -12), 4.0, 1e-9);
    // Segment 4 spans x = 1 to 5, where the plate gives 4 x 10 and the strip 4 x 1. Segment 0
    // spans 17 to 21 and meets the strip alone.
    EXPECT_NEAR(boxed->Value(4, -12), 40.0 + 4.0, 1e-9);
}
