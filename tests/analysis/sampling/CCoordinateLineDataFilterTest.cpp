#include "analysis/framework/tables/CTableItem.h"
#include "analysis/sampling/ArcLength.h"
#include "analysis/sampling/CCoordinateLineDataFilter.h"
#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "selection/selectables/CSurfaceSelectable.h"

#include "support/analysis/AnalysisReset.h"
#include "support/analysis/SampleMarksRoundTrip.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
const IVector3D kDims = IVector3D::Set(5, 4, 3);

// The 5 x 4 x 3 block with nodes at (i², j, k), the node variable
// f = i + 10 j + 100 k and the blanking variable "Hole", holeValue at node
// (3, 2, 1) and 1 elsewhere; at every time given.
class CLineScene
{
public:
    explicit CLineScene(double holeValue = 1.0, const QVector<double> &times = {-1.0})
    {
        F = m_Scene.AddVariable("f", [](const DVector3D &p) { return std::sqrt(p.x) + 10 * p.y + 100 * p.z; });
        Hole = m_Scene.AddVariable("Hole", [holeValue](const DVector3D &p) {
            return p == DVector3D::Set(9, 2, 1) ? holeValue : 1.0;
        });
        CVariableManager::Instance()->FindVariable(Hole)->SetBlanking(true);
        m_pItem = m_Scene.Simulation()->Add(TestModule::kBlockType);
        m_pItem->SetDimensions(kDims);
        m_pItem->SetGridType(1);
        for (double time : times) {
            if (times.size() > 1)
                m_Scene.Simulation()->AddTime(time, qint64(time) * 10);
            m_Scene.AddBlock(m_pItem->GetId(), kDims,
                             [](qint64 i, qint64 j, qint64 k) { return DVector3D::Set(double(i * i), j, k); }, time);
        }
    }
    ~CLineScene() { ResetAnalysis(); }

    qint64 SimulationId() const { return m_Scene.SimulationId(); }
    qint64 ItemId() const { return m_pItem->GetId(); }
    // A line along I at J = 2, K = 1.
    CCoordinateLineDataFilter *NewLine() const
    {
        auto *filter = new CCoordinateLineDataFilter(1, SimulationId(), ItemId(), true);
        filter->SetPropertyInt("JValue", 2);
        return filter;
    }

    qint64 F = -1;
    qint64 Hole = -1;

private:
    CDerivedDataScene m_Scene;
    CItem *m_pItem = nullptr;
};

QVector<double> Column(const CDataFilter *filter, qint64 id)
{
    return filter->AllColumnValues(id, true);
}
} // namespace

TEST(CoordinateLineDataFilterTest, APickedSurfaceGivesALineAlongItsLongerExtent)
{
    CLineScene scene;
    CSurfaceSelectable surface(1, scene.SimulationId(), 1, scene.ItemId(), 2, 1, IVector3D::Set(1, 1, 1),
                               IVector3D::Set(5, 4, 1), true);
    auto *filter = new CCoordinateLineDataFilter(surface.GetSerial(), true);
    EXPECT_EQ(filter->GetPropertyInt("LineDirection", -1), 0);
    EXPECT_EQ(filter->GetPropertyInt("RangeDirection", -1), 2);
    EXPECT_EQ(filter->GetPropertyInt("JValue", -1), 2);
    EXPECT_EQ(filter->GetPropertyInt("KValue", -1), 1);
    EXPECT_EQ(filter->GetPropertyPointF("IRangeSpin", QPointF()), QPointF(1, 5));
    EXPECT_EQ(filter->GetPropertyPointF("JRangeSlider", QPointF()), QPointF(1, 4));
    EXPECT_EQ(Column(filter, -2), (QVector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Column(filter, -18), (QVector<double>{0, 3, 8, 15, 24}));
    EXPECT_EQ(Column(filter, scene.F), (QVector<double>{121, 122, 123, 124, 125}));
    EXPECT_EQ(Column(filter, -5), (QVector<double>{1, 4, 9, 16, 25}));
    EXPECT_EQ(filter->ColumnTitle(-18), "R (arc length)");
    EXPECT_EQ(filter->Value(2, CDataFilter::TypeColumn), 0.0);

    // A table of its I and f columns exports them under the filter's name.
    auto *table = new CTableItem(true);
    CDataSource source(table->ItemId, filter->FilterId);
    source.SetColumnData({-2, scene.F}, 0);
    table->AddDataSource(source);
    EXPECT_EQ(table->ExportData(), QString("#  | %1 : I\tf\n1\t121\n2\t122\n3\t123\n4\t124\n5\t125")
                                       .arg(filter->DisplayName()));
}

TEST(CoordinateLineDataFilterTest, TwoTimesGiveTenSamplesWhoseArcLengthRestartsPerTime)
{
    CLineScene scene(1.0, {0.0, 1.0});
    CCoordinateLineDataFilter *filter = scene.NewLine();
    filter->SetPropertyBool("BindToCurrentTime", false);
    EXPECT_EQ(filter->SampleTimes(), (QVector<double>{0.0, 1.0}));
    EXPECT_EQ(Column(filter, -18), (QVector<double>{0, 3, 8, 15, 24, 0, 3, 8, 15, 24}));
    EXPECT_EQ(Column(filter, -10), (QVector<double>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(filter->ColumnIds().mid(0, 3), (QVector<qint64>{-8, -9, -10}));

    // An end index below the start gives no time and no sample.
    filter->SetPropertyInt("TimeIndexMin", 2);
    filter->SetPropertyInt("TimeIndexMax", 1);
    EXPECT_EQ(filter->SampleCount, 0);
    EXPECT_EQ(filter->GetProperty("TimeIndexMin").GetPoint("Range", QPoint()).y(), 1);
}

TEST(CoordinateLineDataFilterTest, BoundFiltersFollowTheViewsTime)
{
    CLineScene scene(1.0, {0.0, 1.0});
    CCoordinateLineDataFilter *filter = scene.NewLine();
    CSimulationManager *simulations = CSimulationManager::Instance();
    simulations->SetTimeEnabled(1, scene.SimulationId(), true);
    simulations->SetSimulationTime(1, scene.SimulationId(), 1.0);
    EXPECT_EQ(filter->SampleTimes(), QVector<double>{1.0});
    simulations->SetSimulationTime(1, scene.SimulationId(), 0.0);
    EXPECT_EQ(filter->SampleTimes(), QVector<double>{0.0});
    EXPECT_EQ(filter->SampleCount, 5);

    // Another view's time leaves it alone.
    emit simulations->SignalSimulationTimeChanged(2, scene.SimulationId());
    EXPECT_EQ(filter->SampleTimes(), QVector<double>{0.0});
}

TEST(CoordinateLineDataFilterTest, HolesDropTheirSamplesWhileIgnoreHolesIsOn)
{
    const struct
    {
        double holeValue;
        bool ignoreHoles;
        QVector<double> is;
    } cases[] = {
        {0.0, true, {1, 2, 4, 5}},
        {-1.0, true, {1, 2, 4, 5}},
        {1.0, true, {1, 2, 3, 4, 5}},
        {0.0, false, {1, 2, 3, 4, 5}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.holeValue << " " << c.ignoreHoles);
        CLineScene scene(c.holeValue);
        CCoordinateLineDataFilter *filter = scene.NewLine();
        filter->SetPropertyBool("IgnoreHoles", c.ignoreHoles);
        EXPECT_EQ(Column(filter, -2), c.is);
        EXPECT_EQ(filter->GetPropertyInt("RemainingSamples", -1), c.is.size());
    }
}

TEST(CoordinateLineDataFilterTest, IndicesStayInsideTheBlockAndSkipsAreAtLeastOne)
{
    const struct
    {
        const char *name;
        QPointF range;
        qint64 skip;
        qint64 jValue;
        QVector<double> is;
        double j;
    } cases[] = {
        {"range beyond the block", {-3, 9}, 1, 2, {1, 2, 3, 4, 5}, 2},
        {"start above the end", {7, 9}, 1, 2, {5}, 2},
        {"skip of two", {1, 5}, 2, 2, {1, 3, 5}, 2},
        {"skip larger than the range", {2, 5}, 10, 2, {2}, 2},
        {"skip of zero", {1, 3}, 0, 2, {1, 2, 3}, 2},
        {"negative skip", {1, 3}, -2, 2, {1, 2, 3}, 2},
        {"constant index below 1", {1, 2}, 1, -4, {1, 2}, 1},
        {"constant index above the block", {1, 2}, 1, 40, {1, 2}, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CLineScene scene;
        CCoordinateLineDataFilter *filter = scene.NewLine();
        // The editors keep skips at 1 and above; a stored skip need not be.
        filter->GetProperty("ISkipValue").SetInt("Value", c.skip, CDataProperty::NoValue);
        filter->SetPropertyInt("JValue", c.jValue);
        filter->SetPropertyPointF("IRangeSlider", c.range);
        filter->UpdateSamples();
        EXPECT_EQ(filter->GetPropertyPointF("IRangeSpin", QPointF()), c.range);
        EXPECT_EQ(Column(filter, -2), c.is);
        EXPECT_EQ(Column(filter, -3), QVector<double>(c.is.size(), c.j));
    }
}

TEST(CoordinateLineDataFilterTest, SelectionsFollowTheirSamplesOverAResample)
{
    CLineScene scene;
    CCoordinateLineDataFilter *filter = scene.NewLine();
    filter->SetSelectedSamples({2, 4}, -1);
    filter->SetPropertyPointF("IRangeSlider", QPointF(3, 5));
    EXPECT_EQ(filter->SelectedFlags, (QVector<bool>{true, false, true}));
    filter->SetPropertyInt("JValue", 3);
    EXPECT_EQ(filter->SelectedFlags, (QVector<bool>{false, false, false}));
}

TEST(CoordinateLineDataFilterTest, ColumnIdsTravelAsIdsOrVariableSignatures)
{
    CLineScene scene;
    CCoordinateLineDataFilter *filter = scene.NewLine();
    const qint64 gone = CVariableManager::Instance()->CollectSimulationVariables(scene.SimulationId(), false).value(0);
    QByteArray damaged = filter->EncodeDataId(scene.F);
    damaged.chop(2);
    const struct
    {
        const char *name;
        QByteArray bytes;
        qint64 decoded;
    } cases[] = {
        {"I", filter->EncodeDataId(-2), -2},
        {"filter type", filter->EncodeDataId(CDataFilter::TypeColumn), CDataFilter::TypeColumn},
        {"variable", filter->EncodeDataId(scene.F), scene.F},
        {"unknown variable", filter->EncodeDataId(987654), -1},
        {"damaged", damaged, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(filter->DecodeDataId(c.bytes), c.decoded);
    }
    EXPECT_NE(gone, -1);
}

TEST(CoordinateLineDataFilterTest, SavedRangeRowsComeBackAndATruncatedRecordChangesNothing)
{
    CLineScene scene;
    CCoordinateLineDataFilter *filter = scene.NewLine();
    filter->SetRangeRow(scene.F, QPointF(122, 124));
    filter->SetRangeRow(CDataFilter::TypeColumn, QPointF(0, 0));
    EXPECT_EQ(Column(filter, -2), (QVector<double>{2, 3, 4}));
    const QByteArray saved = filter->Save();

    CCoordinateLineDataFilter *restored = scene.NewLine();
    restored->SetPropertyInt("JValue", 3);
    EXPECT_FALSE(restored->Load(saved.left(saved.size() - 6), 1.7));
    EXPECT_TRUE(restored->RangeColumnIds.isEmpty());
    EXPECT_EQ(restored->GetPropertyInt("JValue", -1), 3);
    EXPECT_EQ(restored->SampleCount, 5);

    ASSERT_TRUE(restored->Load(saved, 1.7));
    EXPECT_EQ(restored->RangeColumnIds, (QVector<qint64>{scene.F, CDataFilter::TypeColumn}));
    EXPECT_EQ(restored->GetPropertyInt("JValue", -1), 2);
    EXPECT_EQ(Column(restored, -2), (QVector<double>{2, 3, 4}));
}

TEST(CoordinateLineDataFilterTest, ArcLengthRestartsWhereTheGroupChanges)
{
    const QVector<DVector3D> points = {DVector3D::Set(0, 0, 0), DVector3D::Set(3, 4, 0), DVector3D::Set(3, 4, 2),
                                       DVector3D::Set(0, 0, 0)};
    const struct
    {
        QVector<qint64> keys;
        QVector<double> lengths;
    } cases[] = {
        {{}, {0, 5, 7, 7 + std::sqrt(29.0)}},
        {{0, 0, 1, 1}, {0, 5, 0, std::sqrt(29.0)}},
        {{0, 1}, {}},
    };
    for (const auto &c : cases) {
        const QVector<double> lengths = AccumulateArcLength(points, c.keys);
        ASSERT_EQ(lengths.size(), c.lengths.size());
        for (int i = 0; i < lengths.size(); ++i)
            EXPECT_NEAR(lengths.at(i), c.lengths.at(i), 1e-12);
    }
    EXPECT_TRUE(AccumulateArcLength({}, {}).isEmpty());
}

TEST(CoordinateLineDataFilterTest, TheSelectionAndTheKeptSamplesComeBackFromTheSavedStateByteForByte)
{
    CLineScene scene;
    ExpectSampleMarksSurviveASaveAndLoad(scene.NewLine(), [&] { return scene.NewLine(); });
}
