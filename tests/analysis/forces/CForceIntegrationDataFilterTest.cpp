/*
 * Gives a filter one surface with a fixed force record and reads the sample back column by column.
 * The fixture's fake surface counts its integrations, so the tests can tell a setting worked out
 * at reading time from one that has the surface integrated anew. The tests do not delete their
 * filters: the fixture's TearDown empties the manager's list.
 */
#include "analysis/forces/CForceIntegrationDataFilter.h"

#include "SurfaceFilterTest.h"

#include <gtest/gtest.h>

namespace
{
class ForceIntegrationDataFilterTest : public SurfaceFilterTest
{
protected:
    // One subject with a known record, bound to the view's time.
    CForceIntegrationDataFilter *MakeWithSubject()
    {
        m_pSurface = Surface(1);
        SForceIntegral &force = m_pSurface->force;
        // The numbers differ so that a swapped direction or part shows in the sums: the total
        // force is (4.5, 5.25, 6.125), the total moment (8, 9, 10).
        force.projectedArea = DVector3D{1, 2, 3};
        force.projectedMoment = DVector3D{0.1, 0.2, 0.3};
        force.pressureForce = DVector3D{4, 5, 6};
        force.pressureMoment = DVector3D{7, 8, 9};
        force.viscousForce = DVector3D{0.5, 0.25, 0.125};
        force.viscousMoment = DVector3D{1, 1, 1};
        force.area = 2.0;
        auto *filter = Make<CForceIntegrationDataFilter>();
        filter->SetSubjects({m_pSurface->GetSerial()});
        return filter;
    }

    CIntegratingSurface *m_pSurface = nullptr;
};
} // namespace

// The settings apply when values are read: static pressure on the area
// vector and moment of the total and pressure parts, normalised
// directions, the reference product (1 for 0) on all but "Area".
TEST_F(ForceIntegrationDataFilterTest, SettingsApplyWhenReadWithoutIntegratingAgain)
{
    CForceIntegrationDataFilter *filter = MakeWithSubject();
    ASSERT_EQ(filter->SampleCount, 1);
    const int integrations = m_pSurface->integrations;
    struct SCase
    {
        QString property;
        QString value;
        qint64 column;
        double expected;
    };
    // Static pressure 10 adds 10 * 1 to the 4.5 of column 3 and 10 * 0.1 to the 8 of column 23,
    // but leaves the viscous columns 11 and 31 alone. The direction (0, 3, 4) is divided by its
    // length 5, and a zero direction gives 0.
    const SCase cases[] = {
        {"", "", 3, 4.5},
        {"", "", 7, 4.0},
        {"", "", 11, 0.5},
        {"", "", 23, 8.0},
        {"", "", 5, 6.125},
        {"", "", -12, 2.0},
        {"StaticPressure", "10", 3, 14.5},
        {"StaticPressure", "10", 7, 14.0},
        {"StaticPressure", "10", 11, 0.5},
        {"StaticPressure", "10", 23, 9.0},
        {"StaticPressure", "10", 31, 1.0},
        {"DynamicPressure", "0", 3, 4.5},
        {"DynamicPressure", "2", 3, 2.25},
        {"DynamicPressure", "2", -12, 2.0},
        {"ProjectDirection0", "2, 0, 0", 3, 4.5},
        {"ProjectDirection0", "0, 0, 0", 3, 0.0},
        {"ProjectDirection0", "0, 3, 4", 3, (5.25 * 3 + 6.125 * 4) / 5},
    };
    for (const SCase &c : cases) {
        if (!c.property.isEmpty())
            filter->SetPropertyString(c.property, c.value);
        EXPECT_DOUBLE_EQ(filter->Value(0, c.column), c.expected) << c.property.toStdString() << " " << c.column;
        EXPECT_EQ(filter->ColumnValues(c.column, 0, 0, false).value(0), filter->Value(0, c.column));
        // Undone after the reading, so that a row does not start from the setting of the row
        // before.
        if (!c.property.isEmpty())
            filter->SetPropertyString(c.property, "");
    }
    EXPECT_EQ(m_pSurface->integrations, integrations);

    // Moments depend on the pivot, so it goes into the integration itself and costs another pass.
    filter->SetPropertyString("PivotPoint", "1, 2, 3");
    EXPECT_EQ(m_pSurface->integrations, integrations + 1);
    EXPECT_EQ(m_pSurface->lastRequest.pivot, (DVector3D{1, 2, 3}));
    EXPECT_EQ(m_pSurface->lastRequest.count, 2);
}

TEST_F(ForceIntegrationDataFilterTest, ColumnsAreTitledByDirectionAndPartWithTimesAfterThem)
{
    CForceIntegrationDataFilter *filter = MakeWithSubject();
    const QVector<qint64> ids = filter->ColumnIds();
    // Two leading columns, 18 for three directions by three parts of force and moment, and three
    // times make 23.
    ASSERT_EQ(ids.size(), 23);
    EXPECT_EQ(ids.mid(0, 3), (QVector<qint64>{-16, -12, 3}));
    EXPECT_EQ(ids.mid(20), (QVector<qint64>{-8, -9, -10}));
    struct SCase
    {
        qint64 id;
        const char *title;
    };
    // Ids step by 4 from part to part and by 1 from direction to direction: 9 is 3 + 4 + 2, lift
    // of the pressure part, and 33 is 23 + 8 + 2. Id 14 falls in the gap after the viscous forces
    // 11 to 13.
    const SCase cases[] = {{4, "Side Force [Total]"}, {9, "Lift Force [Pressure]"}, {11, "Drag Force [Viscous]"},
                           {24, "Pitch Moment [Total]"}, {33, "Yaw Moment [Viscous]"}, {14, ""},
                           {-10, "Physical Time"}};
    for (const SCase &c : cases)
        EXPECT_EQ(filter->ColumnTitle(c.id), c.title) << c.id;
    EXPECT_EQ(filter->Value(0, -10), 2.0);
    EXPECT_EQ(filter->Value(0, 14), 999999.0);
    EXPECT_TRUE(filter->ColumnValues(14, 0, 0, false).isEmpty());
}

TEST_F(ForceIntegrationDataFilterTest, AMissingSubjectHasNoValuesAndIsIntegratedOnceBack)
{
    CIntegratingSurface *late = Surface(2, false);
    // Differs from the surface's number 2, so the 3.0 read below must come from the force record.
    late->force.area = 3.0;
    auto *filter = Make<CForceIntegrationDataFilter>();
    filter->SetSubjects({late->GetSerial()});
    // Until the subject is registered its area reads 999999, the mark for no value, though its
    // serial is already known.
    EXPECT_EQ(filter->Value(0, -12), 999999.0);
    EXPECT_EQ(filter->Value(0, -16), double(late->GetSerial()));
    late->Join();
    filter->Resample();
    EXPECT_EQ(filter->Value(0, -12), 3.0);
    EXPECT_EQ(late->integrations, 1);
}
