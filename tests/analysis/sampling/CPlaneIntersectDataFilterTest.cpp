#include "analysis/sampling/CPlaneIntersectDataFilter.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "core/simulation/CSimulationManager.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "support/CapturedMessages.h"
#include "support/analysis/SampleMarksRoundTrip.h"
#include "support/core/CTestSimulation.h"
#include "support/selection/CTestSelectable.h"
#include "support/view/CSurfaceBlockScene.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr qint64 kView = 1;
constexpr double kNone = 999999.0;
constexpr qint64 kX = -5;
constexpr qint64 kY = -6;
constexpr qint64 kR = -18;

// A flat block of one cell, nodes (1..2, 1..2, 1), f = x + 2 y, and the
// block's main selectable as the subject of the cuts.
class PlaneIntersectDataFilterTest : public ::testing::Test
{
protected:
    explicit PlaneIntersectDataFilterTest(const IVector3D &dims = IVector3D{2, 2, 1},
                                          const std::vector<IVector3D> &holes = {})
        : m_Scene(dims, holes)
    {
        // Another test may have put its own makers in their place.
        CPlaneIntersectDataFilter::InstallCreators();
        m_Subject.SetMainSelectable(true);
        m_Subject.SetCanCalculatePlaneIntersection(true);
    }
    void TearDown() override
    {
        CDataFilterManager *filters = CDataFilterManager::Instance();
        while (!filters->DataFilters().isEmpty())
            filters->DeleteDataFilter(filters->DataFilters().first()->FilterId);
    }
    CPlaneIntersectDataFilter *Make()
    {
        return new CPlaneIntersectDataFilter(m_Scene.SimulationId(), kView, {m_Subject.GetSerial()}, true);
    }
    // The plane x = value through the property page.
    static void CutAtX(CPlaneIntersectDataFilter *filter, double value)
    {
        filter->SetPropertyInt("PlaneNormalCB", 0);
        filter->SetPropertyDouble("PlaneValue", value);
    }

    CSurfaceBlockScene m_Scene;
    CTestSelectable m_Subject{1, m_Scene.SimulationId(), kView, m_Scene.ItemId()};
};

// The node (1, 1, 1) is a hole.
class PlaneIntersectHoleTest : public PlaneIntersectDataFilterTest
{
protected:
    PlaneIntersectHoleTest() : PlaneIntersectDataFilterTest(IVector3D{2, 2, 1}, {IVector3D{1, 1, 1}}) {}
};

class PlaneIntersectCubeTest : public PlaneIntersectDataFilterTest
{
protected:
    PlaneIntersectCubeTest() : PlaneIntersectDataFilterTest(IVector3D{2, 2, 2}) {}
};
} // namespace

TEST_F(PlaneIntersectDataFilterTest, ACutAcrossTheSquareSamplesTheLineWithInterpolatedValuesAndArcLength)
{
    CPlaneIntersectDataFilter *filter = Make();
    CutAtX(filter, 1.5);
    ASSERT_GE(filter->SampleCount, 2);
    const QVector<double> x = filter->AllColumnValues(kX, false);
    const QVector<double> y = filter->AllColumnValues(kY, false);
    const QVector<double> f = filter->AllColumnValues(m_Scene.m_nF, false);
    const QVector<double> r = filter->AllColumnValues(kR, false);
    ASSERT_EQ(f.size(), int(filter->SampleCount));
    double lowest = 1e9;
    double highest = -1e9;
    for (int s = 0; s < x.size(); ++s) {
        EXPECT_DOUBLE_EQ(x.at(s), 1.5);
        EXPECT_NEAR(f.at(s), 1.5 + 2.0 * y.at(s), 1e-12);
        EXPECT_NEAR(filter->Value(s, m_Scene.m_nF), f.at(s), 1e-12);
        lowest = qMin(lowest, y.at(s));
        highest = qMax(highest, y.at(s));
    }
    EXPECT_DOUBLE_EQ(lowest, 1.0);
    EXPECT_DOUBLE_EQ(highest, 2.0);
    EXPECT_DOUBLE_EQ(r.first(), 0.0);
    EXPECT_NEAR(r.last(), 1.0, 1e-12);
    EXPECT_EQ(filter->GetPropertyInt("TotalSamples", -1), filter->SampleCount);
    EXPECT_EQ(filter->Value(0, 999999), 1.0);
    EXPECT_EQ(filter->ColumnIds().mid(0, 4), (QVector<qint64>{kX, kY, -7, kR}));
    EXPECT_EQ(filter->ColumnIds().last(), 999999);
    EXPECT_TRUE(filter->ColumnIds().contains(m_Scene.m_nF));
    EXPECT_EQ(filter->ColumnTitle(m_Scene.m_nF), "f");
}

TEST_F(PlaneIntersectDataFilterTest, ChoosingAnAxisSetsTheNormalHidesTheFieldsAndCentresTheValue)
{
    CPlaneIntersectDataFilter *filter = Make();
    const struct
    {
        int choice;
        DVector3D normal;
        double centre;
    } cases[] = {
        {1, DVector3D{0, 1, 0}, 1.5},
        {0, DVector3D{1, 0, 0}, 1.5},
        {2, DVector3D{0, 0, 1}, 1.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.choice);
        filter->SetPropertyInt("PlaneNormalCB", c.choice);
        EXPECT_EQ((DVector3D{filter->GetPropertyDouble("NormalX", kNone), filter->GetPropertyDouble("NormalY", kNone),
                             filter->GetPropertyDouble("NormalZ", kNone)}),
                  c.normal);
        for (const char *name : {"NormalX", "NormalY", "NormalZ"})
            EXPECT_FALSE(filter->Property(name).GetBool("IsVisible", true)) << name;
        EXPECT_DOUBLE_EQ(filter->GetPropertyDouble("PlaneValue", kNone), c.centre);
        EXPECT_DOUBLE_EQ(filter->GetPropertyDouble("PlaneValueSlider", kNone), c.centre);
        EXPECT_EQ(filter->Intersectors().first()->GetNormal(), c.normal);
    }
    filter->SetPropertyInt("PlaneNormalCB", 3);
    for (const char *name : {"NormalX", "NormalY", "NormalZ"})
        EXPECT_TRUE(filter->Property(name).GetBool("IsVisible", true)) << name;
}

TEST_F(PlaneIntersectDataFilterTest, AZeroCustomNormalIsRefusedAndThePreviousPlaneKept)
{
    CPlaneIntersectDataFilter *filter = Make();
    CutAtX(filter, 1.5);
    const qint64 samples = filter->SampleCount;
    filter->SetPropertyInt("PlaneNormalCB", 3);
    filter->SetPropertyDouble("NormalX", 0.0);
    EXPECT_EQ(filter->Intersectors().first()->GetNormal(), (DVector3D{1, 0, 0}));
    EXPECT_DOUBLE_EQ(filter->GetPropertyDouble("NormalX", kNone), 1.0);
    EXPECT_EQ(filter->SampleCount, samples);
    for (double value : filter->AllColumnValues(kX, false))
        EXPECT_DOUBLE_EQ(value, 1.5);
}

TEST_F(PlaneIntersectDataFilterTest, AValueChangeMovesTheSliderAndASliderChangeTheValueEachResamplingOnce)
{
    CPlaneIntersectDataFilter *filter = Make();
    CutAtX(filter, 1.5);
    int resamples = 0;
    QObject::connect(filter, &CDataFilter::SignalSampleDataChanged, [&](qint64) { ++resamples; });
    filter->SetPropertyDouble("PlaneValue", 1.25);
    EXPECT_DOUBLE_EQ(filter->GetPropertyDouble("PlaneValueSlider", kNone), 1.25);
    EXPECT_EQ(resamples, 1);
    filter->SetPropertyDouble("PlaneValueSlider", 1.75);
    EXPECT_DOUBLE_EQ(filter->GetPropertyDouble("PlaneValue", kNone), 1.75);
    EXPECT_EQ(resamples, 2);
    EXPECT_DOUBLE_EQ(filter->AllColumnValues(kX, false).value(0), 1.75);
}

TEST_F(PlaneIntersectDataFilterTest, ATimeRangeCutsOncePerSlotRestartingRAndItsBoundsLimitEachOther)
{
    auto *simulation =
        dynamic_cast<CTestSimulation *>(CSimulationManager::Instance()->FindSimulation(m_Scene.SimulationId()));
    ASSERT_NE(simulation, nullptr);
    for (int t = 1; t <= 6; ++t)
        simulation->AddTime(double(t), t);
    CPlaneIntersectDataFilter *filter = new CPlaneIntersectDataFilter(m_Scene.SimulationId(), kView,
                                                                      {m_Subject.GetSerial()}, true);
    EXPECT_FALSE(filter->Property("TimeIndexMin").GetBool("IsHiddenData", false));
    EXPECT_FALSE(filter->Property("TimeIndexMin").GetBool("IsVisible", true));
    CutAtX(filter, 1.5);
    const qint64 perSlot = filter->SampleCount;
    ASSERT_GE(perSlot, 2);
    filter->SetPropertyBool("BindToCurrentTime", false);
    EXPECT_TRUE(filter->Property("TimeIndexMin").GetBool("IsVisible", true));
    filter->SetPropertyInt("TimeIndexMin", 3);
    filter->SetPropertyInt("TimeIndexMax", 4);
    EXPECT_EQ(filter->SlotTimes(), (QVector<double>{3.0, 4.0}));
    ASSERT_EQ(filter->SampleCount, 2 * perSlot);
    const QVector<double> r = filter->AllColumnValues(kR, false);
    EXPECT_DOUBLE_EQ(r.at(int(perSlot)), 0.0);
    EXPECT_GT(r.at(int(perSlot) - 1), 0.0);
    const QVector<double> index = filter->AllColumnValues(-8, false);
    EXPECT_DOUBLE_EQ(index.first(), 3.0);
    EXPECT_DOUBLE_EQ(index.last(), 4.0);

    filter->SetPropertyInt("TimeIndexMax", 5);
    EXPECT_EQ(filter->Property("TimeIndexMin").GetPoint("Range", QPoint()), QPoint(1, 5));
    filter->SetPropertyInt("TimeIndexMin", 2);
    EXPECT_EQ(filter->Property("TimeIndexMax").GetPoint("Range", QPoint()), QPoint(2, 6));

    // An empty range leaves no intersector, yet the subjects stay for the next cut and the record.
    filter->SetPropertyInt("TimeIndexMin", 6);
    filter->SetPropertyInt("TimeIndexMax", 5);
    EXPECT_TRUE(filter->Intersectors().isEmpty());
    EXPECT_EQ(filter->SampleCount, 0);
    EXPECT_EQ(filter->Subjects(), QVector<qint64>{m_Subject.GetSerial()});
    filter->SetPropertyInt("TimeIndexMax", 6);
    EXPECT_EQ(filter->SampleCount, perSlot);
}

TEST_F(PlaneIntersectDataFilterTest, ASavedRecordLoadsItsSubjectsAlsoWhenItEndsAfterThem)
{
    CPlaneIntersectDataFilter *filter = Make();
    CutAtX(filter, 1.25);
    const QByteArray saved = filter->Save();
    const qint64 samples = filter->SampleCount;

    // The same record without the followed-surface fields that came later.
    QDataStream in(saved);
    QByteArray common;
    QByteArray subjects;
    in >> common >> subjects;
    QByteArray older;
    QDataStream out(&older, QIODevice::WriteOnly);
    out << common << subjects;

    for (const QByteArray &record : {saved, older}) {
        auto *loaded = new CPlaneIntersectDataFilter(m_Scene.SimulationId(), kView, {}, true);
        loaded->SetSubjects({});
        ASSERT_TRUE(loaded->Load(record, 1.0));
        EXPECT_EQ(loaded->Subjects(), QVector<qint64>{m_Subject.GetSerial()});
        EXPECT_EQ(loaded->SampleCount, samples);
        EXPECT_DOUBLE_EQ(loaded->AllColumnValues(kX, false).value(0), 1.25);
    }
    auto *target = Make();
    EXPECT_FALSE(target->Load(saved.left(common.size() + 2), 1.0));
}

TEST_F(PlaneIntersectCubeTest, FollowingACoordinateSurfaceCopiesItsPlaneAndItsDeletionDeletesTheFilter)
{
    auto surface = std::make_unique<CCoordinateSurfaceSelectable>(2, m_Scene.SimulationId(), kView, -1, true);
    surface->GetIntersector()->AddSubject(m_Subject.GetSerial());
    surface->GetIntersector()->SetPlane(DVector3D{0, 0, 1}, 1.5);
    CPlaneIntersectDataFilter *filter = new CPlaneIntersectDataFilter(m_Scene.SimulationId(), kView, {}, true);
    const qint64 id = filter->FilterId;
    EXPECT_FALSE(filter->Property("CoordinateSurface").GetBool("IsVisible", true));
    ASSERT_TRUE(filter->SetCoordinateSurface(surface->GetSerial()));
    EXPECT_EQ(filter->GetPropertyInt("PlaneNormalCB", -1), 2);
    EXPECT_DOUBLE_EQ(filter->GetPropertyDouble("PlaneValue", kNone), 1.5);
    EXPECT_TRUE(filter->Property("CoordinateSurface").GetBool("IsVisible", true));
    EXPECT_FALSE(filter->Property("PlaneValue").GetBool("IsVisible", true));
    EXPECT_EQ(filter->GetPropertyString("CoordinateSurface", ""), "Normal: 0, 0, 1 Value: 1.5");
    ASSERT_GT(filter->SampleCount, 0);
    for (double z : filter->AllColumnValues(-7, false))
        EXPECT_DOUBLE_EQ(z, 1.5);

    surface->GetIntersector()->SetPlane(DVector3D{0, 0, 1}, 1.25);
    emit CSelectableManager::Instance()->SignalUpdateSelectable(surface.get());
    EXPECT_DOUBLE_EQ(filter->AllColumnValues(-7, false).value(0), 1.25);

    EXPECT_FALSE(filter->SetCoordinateSurface(m_Subject.GetSerial()));
    ASSERT_TRUE(filter->SetCoordinateSurface(surface->GetSerial()));
    surface.reset();
    EXPECT_EQ(CDataFilterManager::Instance()->FindDataFilter(id), nullptr);
}

// An update of a block in a view that no longer shows the simulation, as
// while it closes, neither resamples the plane nor looks for a coordinate
// surface the plane never followed.
TEST_F(PlaneIntersectDataFilterTest, AnUpdateOfABlockInAViewLeftByTheSimulationIsIgnored)
{
    constexpr qint64 kLeftView = kView + 1;
    ASSERT_FALSE(CSimulationManager::Instance()->GetViewIds(m_Scene.SimulationId()).contains(kLeftView));
    CTestSelectable subject{1, m_Scene.SimulationId(), kLeftView, m_Scene.ItemId()};
    subject.SetMainSelectable(true);
    subject.SetCanCalculatePlaneIntersection(true);
    auto *filter = new CPlaneIntersectDataFilter(m_Scene.SimulationId(), kLeftView, {subject.GetSerial()}, true);
    const qint64 samples = filter->SampleCount;
    const QString value = filter->GetPropertyString("PlaneValue", "");
    CCapturedMessages messages;
    emit CSelectableManager::Instance()->SignalUpdateSelectable(&subject);
    EXPECT_FALSE(messages.AnyContains("coordinate surface is unavailable"))
        << messages.Warnings().join("\n").toStdString();
    EXPECT_EQ(filter->SampleCount, samples);
    EXPECT_EQ(filter->GetPropertyString("PlaneValue", ""), value);
}

TEST_F(PlaneIntersectDataFilterTest, TheVisibleFlagMakesAPointCloudOfTheRemainingSamplesAndDeletingASubjectEmptiesIt)
{
    CPlaneIntersectDataFilter *filter = Make();
    CutAtX(filter, 1.5);
    filter->SetPropertyBool("IsVisible", false);
    EXPECT_EQ(filter->PointCloudSerial(), -1);
    filter->SetPropertyBool("IsVisible", true);
    ASSERT_NE(filter->PointCloudSerial(), -1);
    EXPECT_NE(CSelectableManager::Instance()->FindSelectable(-1, -1, filter->PointCloudSerial()), nullptr);
    EXPECT_EQ(filter->GetSamplePositions().size(), int(filter->SampleCount));

    filter->SetKeptSamples({0}, false);
    EXPECT_EQ(filter->GetSamplePositions().size(), 1);

    emit CSelectableManager::Instance()->SignalSelectableDeleted(&m_Subject);
    EXPECT_TRUE(filter->Subjects().isEmpty());
    EXPECT_EQ(filter->SampleCount, 0);
}

TEST_F(PlaneIntersectHoleTest, SamplesNextToAHoleRemainOnlyWhileHolesAreNotIgnored)
{
    CPlaneIntersectDataFilter *filter = Make();
    CutAtX(filter, 1.5);
    const QVector<double> y = filter->AllColumnValues(kY, false);
    ASSERT_FALSE(y.isEmpty());
    qint64 touching = 0;
    for (int s = 0; s < y.size(); ++s) {
        // Only the edge from the hole node to (2, 1, 1) reads a blanking value other than 1.
        const bool hole = y.at(s) == 1.0;
        touching += hole ? 1 : 0;
        EXPECT_EQ(filter->VisibleFlags.at(s), !hole) << s;
    }
    ASSERT_GT(touching, 0);
    EXPECT_EQ(filter->GetPropertyInt("RemainingSamples", -1), filter->SampleCount - touching);
    filter->SetPropertyBool("IgnoreHoles", false);
    EXPECT_EQ(filter->GetPropertyInt("RemainingSamples", -1), filter->SampleCount);
}

TEST_F(PlaneIntersectCubeTest, ADroppedCoordinateSurfaceIsFollowedAndADroppedBlockIsCut)
{
    CCoordinateSurfaceSelectable surface(2, m_Scene.SimulationId(), kView, -1, true);
    surface.GetIntersector()->AddSubject(m_Subject.GetSerial());
    surface.GetIntersector()->SetPlane(DVector3D{0, 1, 0}, 1.5);
    auto *followed =
        dynamic_cast<CPlaneIntersectDataFilter *>(CDataFilterManager::CreateForSelectable(1, &surface));
    ASSERT_NE(followed, nullptr);
    EXPECT_TRUE(followed->FollowsCoordinateSurface());
    EXPECT_EQ(followed->RelatedSerial, surface.GetSerial());
    EXPECT_NE(CDataFilterManager::Instance()->FindDataFilter(followed->FilterId), nullptr);
    auto *cut = dynamic_cast<CPlaneIntersectDataFilter *>(CDataFilterManager::CreateForSelectable(1, &m_Subject));
    ASSERT_NE(cut, nullptr);
    EXPECT_FALSE(cut->FollowsCoordinateSurface());
    EXPECT_EQ(cut->Subjects(), QVector<qint64>{m_Subject.GetSerial()});
}

TEST_F(PlaneIntersectDataFilterTest, TheSelectionAndTheKeptSamplesComeBackFromTheSavedStateByteForByte)
{
    CPlaneIntersectDataFilter *filter = Make();
    CutAtX(filter, 1.25);
    ExpectSampleMarksSurviveASaveAndLoad(
        filter, [&] { return new CPlaneIntersectDataFilter(m_Scene.SimulationId(), kView, {}, true); });
}
