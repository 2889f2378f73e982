/*
 * Checks how a time history filter turns points on a surface, a point cloud or a coordinate
 * surface into values over the simulation's time steps. Each sample is one time step; columns
 * stand for points in plot mode 0 and for scalars at the first point in plot mode 1. A point is
 * tied to nearby nodes or to a cut edge when it is added, and its later values and positions are
 * worked out from those. Expected values come from TimeHistoryScene::F, taken at a time and a
 * node. Other tests cover picking, chart series and saved records, including a shorter record.
 */
#include "analysis/sampling/CTimeHistoryDataFilter.h"

#include "TimeHistoryScene.h"
#include "analysis/framework/filters/CDataFilterManager.h"
#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "selection/selectables/sets/CPointCloudSelectable.h"
#include "support/analysis/SampleMarksRoundTrip.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"

#include <QDataStream>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// What the filter returns where it has no value, and also the id of its "Filter Type" column.
constexpr double kNone = 999999.0;

// Works out the expected blend on its own: each node weighs 1 / distance and the sum is divided by
// the total weight. For (1.5, 1.25) among the corners of the unit cell from (1, 1) to (2, 2), the
// lower two weigh 1.789 and the upper two 1.109, or about 0.309 and 0.191 of the total. The point
// must not lie on a node, where the distance is 0, and both lists need the same length.
double InverseDistanceBlend(const DVector3D &point, const QVector<DVector3D> &nodes, const QVector<double> &values)
{
    double weights = 0.0;
    double sum = 0.0;
    for (int n = 0; n < nodes.size(); ++n) {
        const DVector3D d = nodes.at(n) - point;
        const double w = 1.0 / std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        weights += w;
        sum += w * values.at(n);
    }
    return sum / weights;
}
} // namespace

TEST(TimeHistoryDataFilterTest, ColumnsFollowThePlotModeAndTitleTheScalarAndPoint)
{
    TimeHistoryScene scene(IVector3D{3, 3, 1});
    CSurfaceSelectable surface(1, scene.SimulationId(), kView, scene.ItemId(), 4, true);
    CTimeHistoryDataFilter &filter = *new CTimeHistoryDataFilter(surface.GetSerial(), true);
    EXPECT_EQ(filter.GetProperty("TimeInfo").GetString("Value", ""), "3 time steps");
    for (const DVector3D &p : {DVector3D{1, 1, 1}, DVector3D{2, 1, 1}, DVector3D{3, 1, 1}})
        filter.AddPoint(p);
    // In plot mode 0 the ids go down by 1000 per point, from -10000 for point 1 to -12000 for
    // point 3.
    EXPECT_EQ(filter.ColumnIds(), (QVector<qint64>{-100, -10000, -11000, -12000, 999999}));
    EXPECT_EQ(filter.ColumnTitle(-11000), "Value Point 2");
    filter.SetSelectedScalar(scene.m_nF);
    // The title follows the selected scalar; without one it says "Value".
    EXPECT_EQ(filter.ColumnTitle(-11000), "f Point 2");

    filter.SetPlotMode(1);
    filter.AddScalar(scene.m_nF);
    filter.AddScalar(scene.m_nG);
    // In plot mode 1 the ids go down by 1 per scalar. Three points are still stored, but only the
    // first has columns.
    EXPECT_EQ(filter.ColumnIds(), (QVector<qint64>{-100, -10000, -10001, 999999}));
    EXPECT_EQ(filter.ColumnTitle(-10001), "g Point 1");
    EXPECT_EQ(filter.ColumnTitle(-10002), "Data Point 1");
    EXPECT_EQ(filter.ColumnTitle(-100), "Time");
    EXPECT_EQ(filter.ColumnTitle(scene.m_nG), "g");

    struct SCase
    {
        int sample;
        qint64 column;
        double value;
    };
    // There are three time steps, so samples 3 and 7 lie past the end, yet the filter type column
    // still answers 8. Sample 1 is time 2, and g is the negative of f.
    const SCase cases[] = {
        {0, 999999, 8.0},  {7, 999999, 8.0},  {2, -101, 0.0}, {3, -101, kNone},
        {1, -10000, TimeHistoryScene::F(2, 1, 1, 1)}, {1, -10001, -TimeHistoryScene::F(2, 1, 1, 1)},
        {0, -9000, kNone}, {0, -10002, kNone},
    };
    for (const SCase &c : cases)
        EXPECT_EQ(filter.Value(c.sample, c.column), c.value) << c.sample << " " << c.column;
}

TEST(TimeHistoryDataFilterTest, ANegativeRawTimeOrNoTimesGiveNoValues)
{
    TimeHistoryScene scene(IVector3D{3, 3, 1});
    scene.Simulation()->AddTime(-2.0, 0);
    CSurfaceSelectable surface(1, scene.SimulationId(), kView, scene.ItemId(), 4, true);
    CTimeHistoryDataFilter &filter = *new CTimeHistoryDataFilter(surface.GetSerial(), true);
    filter.AddPoint(DVector3D{2, 2, 1});
    filter.SetSelectedScalar(scene.m_nF);
    // The position is looked up, since the test does not assume where the list puts a negative
    // time. The assertion keeps a failed search, -1, from being used as a sample.
    const int negative = filter.TimeList().indexOf(-2.0);
    ASSERT_GE(negative, 0);
    EXPECT_EQ(filter.Value(negative, -10000), kNone);
    EXPECT_EQ(filter.Value(filter.TimeList().indexOf(1.0), -10000), TimeHistoryScene::F(1, 2, 2, 1));

    scene.Simulation()->ClearTimes();
    // The slot is called directly, so the filter takes in the cleared times at this point. Its
    // point and scalar are still set, so the empty result comes from the missing times alone.
    filter.SlotSimulationTimeChanged(5, scene.SimulationId());
    EXPECT_EQ(filter.GetProperty("TimeInfo").GetString("Value", ""), "No transient data");
    EXPECT_EQ(filter.SampleCount, 0);
    EXPECT_TRUE(filter.AllColumnValues(-10000, false).isEmpty());
}

TEST(TimeHistoryDataFilterTest, ADataIdIsFoundAgainByItsVariableName)
{
    TimeHistoryScene scene(IVector3D{3, 3, 1});
    CTimeHistoryDataFilter &filter = *new CTimeHistoryDataFilter(scene.SimulationId(), kView);
    struct SCase
    {
        qint64 stored;
        QString name;
        qint64 decoded;
    };
    // The name wins over the stored id: 42 with "g" gives g's present id. With an empty or unknown
    // name the stored 42 comes back unchanged.
    const SCase cases[] = {{42, "g", scene.m_nG}, {42, "", 42}, {42, "gone", 42}};
    for (const SCase &c : cases) {
        QByteArray bytes;
        // The id goes first and the name second, the layout that DecodeDataId reads. The temporary
        // stream ends with the statement, so the bytes are complete before they are decoded.
        QDataStream(&bytes, QIODevice::WriteOnly) << c.stored << c.name;
        EXPECT_EQ(filter.DecodeDataId(bytes), c.decoded) << c.name.toStdString();
    }
    EXPECT_EQ(filter.DecodeDataId(filter.EncodeDataId(scene.m_nF)), scene.m_nF);
}

TEST(TimeHistoryDataFilterTest, ARestoredFilterFindsItsSurfaceAgainAndAnOldRecordStillLoads)
{
    TimeHistoryScene scene(IVector3D{3, 3, 1});
    CSurfaceSelectable surface(1, scene.SimulationId(), kView, scene.ItemId(), 4, true);
    CTimeHistoryDataFilter &saved = *new CTimeHistoryDataFilter(surface.GetSerial(), true);
    saved.AddPoint(DVector3D{1.5, 1.25, 1});
    saved.SetSelectedScalar(scene.m_nF);
    // Differs from the 2 that a record without this field gives, so the check after loading shows
    // that the value came from the record.
    saved.SetTimeVariable(1);
    const QByteArray record = saved.Save();

    // Made from the simulation and view only. The surface has to be found again through the
    // reference in the record.
    CTimeHistoryDataFilter &restored = *new CTimeHistoryDataFilter(scene.SimulationId(), kView);
    ASSERT_TRUE(restored.Load(record, 1.0));
    EXPECT_EQ(restored.SelectableSerial(), surface.GetSerial());
    EXPECT_TRUE(restored.IsStructuredSurfaceMode());
    EXPECT_EQ(restored.SampleCount, 3);
    EXPECT_EQ(restored.TimeVariable(), 1);
    EXPECT_EQ(restored.GetProperty("PointCount").GetString("Value", ""), "1");
    for (int s = 0; s < 3; ++s)
        EXPECT_DOUBLE_EQ(restored.Value(s, -10000), saved.Value(s, -10000)) << s;
    // With time variable 1 the axis gives the step number of the third time, 300, and not the time
    // 3.
    EXPECT_DOUBLE_EQ(restored.TimeAxisValue(2), 300.0);

    // The same record cut before the time variable and the reference.
    QDataStream in(record);
    // The fields are read in the order they were saved. One x, y, z is enough because one point
    // was added, and nothing follows the scalar count because no scalar was added to the list.
    QByteArray base;
    qint64 points = 0;
    double x = 0, y = 0, z = 0;
    qint64 mode = 0, scalar = 0, scalarCount = 0;
    QByteArray scalarBytes;
    in >> base >> points >> x >> y >> z >> mode >> scalar >> scalarBytes >> scalarCount;
    QByteArray old;
    QDataStream out(&old, QIODevice::WriteOnly);
    out << base << points << x << y << z << mode << scalar << scalarBytes << scalarCount;
    CTimeHistoryDataFilter &oldRestore = *new CTimeHistoryDataFilter(scene.SimulationId(), kView);
    ASSERT_TRUE(oldRestore.Load(old, 1.0));
    EXPECT_EQ(oldRestore.TimeVariable(), 2);
    // Without the reference no surface is found, but the load succeeds and the point is kept.
    EXPECT_EQ(oldRestore.SelectableSerial(), -1);
    EXPECT_EQ(oldRestore.Points().size(), 1);

    // Three bytes less cuts into the 8 bytes of the scalar count at the end, so the record is
    // incomplete and refused.
    EXPECT_FALSE(oldRestore.Load(old.left(old.size() - 3), 1.0));
}

TEST(TimeHistoryDataFilterTest, APickIsTakenInsideTheWidenedBoxOnlyAndOnceInPlotModeOne)
{
    TimeHistoryScene scene(IVector3D{3, 3, 1});
    CSurfaceSelectable surface(1, scene.SimulationId(), kView, scene.ItemId(), 4, true);
    CTimeHistoryDataFilter &filter = *new CTimeHistoryDataFilter(surface.GetSerial(), true);
    QVector<IMouseClickReceiver *> receivers;
    // Records who is asked to receive mouse clicks, so the start and the end of a pick can be
    // checked in order.
    QObject::connect(&filter, &CDataFilter::SignalMouseClickReceiver,
                     [&receivers](IMouseClickReceiver *receiver) { receivers.append(receiver); });
    const DVector3D high = surface.GetBoundingBoxMax();
    ASSERT_DOUBLE_EQ(high.x, 3.0);
    // The box is 2 wide: 2 % outside is 0.04, 0.5 % is 0.01.
    filter.PropertyButtonClicked("AddPoint");
    ASSERT_TRUE(filter.IsPickPending());
    // A click too far outside is ignored and the pick goes on waiting, so the user can click
    // again.
    filter.ReceivePoint(DVector3D{3.04, 2, 1}, IVector3D{});
    EXPECT_TRUE(filter.Points().isEmpty());
    EXPECT_TRUE(filter.IsPickPending());
    filter.ReceivePoint(DVector3D{3.01, 2, 1}, IVector3D{});
    EXPECT_EQ(filter.Points().size(), 1);
    EXPECT_FALSE(filter.IsPickPending());
    EXPECT_TRUE(filter.PendingPickProperty.isEmpty());
    // The filter announces itself once when the pick starts and a null pointer once when it ends.
    // The refused click in between announced nothing.
    EXPECT_EQ(receivers, (QVector<IMouseClickReceiver *>{&filter, nullptr}));

    filter.SetPlotMode(1);
    filter.PropertyButtonClicked("AddPoint");
    filter.ReceivePoint(DVector3D{2, 2, 1}, IVector3D{});
    // Plot mode 1 works with one point. A second pick ends as usual but leaves the count at 1.
    EXPECT_EQ(filter.Points().size(), 1);
    EXPECT_FALSE(filter.IsPickPending());

    filter.PropertyButtonClicked("ClearPoints");
    EXPECT_TRUE(filter.Points().isEmpty());
    // The property is gone and not set to "0", so the caller's default comes back. The samples
    // stay at 3 because they count time steps, not points.
    EXPECT_EQ(filter.GetProperty("PointCount").GetString("Value", "unset"), "unset");
    EXPECT_EQ(filter.SampleCount, 3);
}

TEST(TimeHistoryDataFilterTest, SeriesAreNamedAndColouredAndAThirdScalarChangesNothing)
{
    TimeHistoryScene scene(IVector3D{3, 3, 1});
    CSurfaceSelectable surface(1, scene.SimulationId(), kView, scene.ItemId(), 4, true);
    CTimeHistoryDataFilter &filter = *new CTimeHistoryDataFilter(surface.GetSerial(), true);
    filter.AddPoint(DVector3D{1, 2.5, -3});
    EXPECT_EQ(filter.SeriesName(0), "Point 1 (1.000, 2.500, -3.000)");
    EXPECT_EQ(CTimeHistoryDataFilter::SeriesColor(12), QColor(237, 177, 32));
    // A negative index still gives a colour, here plain blue.
    EXPECT_EQ(CTimeHistoryDataFilter::SeriesColor(-1), QColor(0, 0, 255));

    filter.AddPoint(DVector3D{2, 2, 1});
    QVector<double> x;
    QVector<double> y;
    // Unset, the scalar is the simulation's first variable for the chart only.
    EXPECT_EQ(filter.GetSeries(1, x, y), 2);
    EXPECT_EQ(x, (QVector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(y, (QVector<double>{TimeHistoryScene::F(1, 2, 2, 1), TimeHistoryScene::F(2, 2, 2, 1),
                                  TimeHistoryScene::F(3, 2, 2, 1)}));
    // The table does not share the chart's choice of a first variable: without a selected scalar
    // the cell has no value.
    EXPECT_EQ(filter.Value(0, -11000), kNone);
    filter.SetTimeVariable(0);
    EXPECT_EQ(filter.TimeAxisTitle(), "Time Index");
    filter.GetSeries(0, x, y);
    // The index counts from 1, which here gives the same numbers as the times; the title tells
    // them apart. The vectors are reused, so three entries also show that GetSeries replaces what
    // they held.
    EXPECT_EQ(x, (QVector<double>{1.0, 2.0, 3.0}));
    filter.SetTimeVariable(1);
    EXPECT_EQ(filter.TimeAxisTitle(), "Time Step");

    filter.SetPlotMode(1);
    filter.AddScalar(scene.m_nF);
    filter.AddScalar(scene.m_nG);
    EXPECT_EQ(filter.SeriesName(1), "g");
    // Created after the first two scalars are added, so it counts only what the next two calls
    // cause.
    QSignalSpy changes(&filter, &CDataFilter::SignalSampleDataChanged);
    const qint64 third = CVariableManager::Instance()->CollectSimulationVariables(scene.SimulationId(), false)
                             .last();
    // One call repeats a scalar already listed and the other brings a third. Neither changes the
    // list or sends a signal.
    for (qint64 id : {scene.m_nF, third})
        filter.AddScalar(id);
    EXPECT_EQ(filter.ScalarList(), (QVector<qint64>{scene.m_nF, scene.m_nG}));
    EXPECT_EQ(changes.count(), 0);
}

// A structured surface and a point cloud over the block's nodes: on a node
// the node's value alone, between nodes the inverse-distance blend of the
// four nearest, and after the grid moves the points follow their nodes.
TEST(TimeHistoryDataFilterTest, PointsTakeTheirNodesOrTheBlendOfTheFourNearestAndFollowTheGrid)
{
    TimeHistoryScene scene(IVector3D{3, 3, 1});
    QVector<DVector3D> nodes;
    // The inner loop runs over i, so nodes 0, 1, 3 and 4 are the corners of the first cell: (1,1),
    // (2,1), (1,2) and (2,2).
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i)
            nodes.append(DVector3D{double(i), double(j), 1.0});
    CSurfaceSelectable surface(1, scene.SimulationId(), kView, scene.ItemId(), 4, true);
    CPointCloudSelectable cloud(1, scene.SimulationId(), kView, scene.ItemId(), nodes, true);
    for (ISelectable *selectable : {static_cast<ISelectable *>(&surface), static_cast<ISelectable *>(&cloud)}) {
        CTimeHistoryDataFilter &filter = *new CTimeHistoryDataFilter(selectable->GetSerial(), true);
        SCOPED_TRACE(filter.IsStructuredSurfaceMode() ? "surface" : "cloud");
        ASSERT_EQ(filter.CandidatePoints().size(), 9);
        filter.SetSelectedScalar(scene.m_nF);
        filter.AddPoint(DVector3D{2, 2, 1});
        const DVector3D between{1.5, 1.25, 1};
        filter.AddPoint(between);
        // On a node the point is marked exact and reads that node alone, which avoids a weight of
        // 1 / 0.
        EXPECT_TRUE(filter.Locations().at(0).exact);
        EXPECT_EQ(filter.Locations().at(1).neighbours.size(), 4);
        for (int s = 0; s < 3; ++s) {
            const double t = s + 1;
            EXPECT_DOUBLE_EQ(filter.Value(s, -10000), TimeHistoryScene::F(t, 2, 2, 1));
            // The corners are listed in the same order as the nodes passed below, since the blend
            // pairs them by index.
            const QVector<double> corners{TimeHistoryScene::F(t, 1, 1, 1), TimeHistoryScene::F(t, 2, 1, 1),
                                          TimeHistoryScene::F(t, 1, 2, 1), TimeHistoryScene::F(t, 2, 2, 1)};
            EXPECT_NEAR(filter.Value(s, -11000),
                        InverseDistanceBlend(between, {nodes[0], nodes[1], nodes[3], nodes[4]}, corners), 1e-9);
        }
        // At time 2 the grid has moved by 0.5 in x. The exact point goes along with its node, from
        // 2 to 2.5.
        CSimulationManager::Instance()->SetSimulationTime(kView, scene.SimulationId(), 2.0);
        EXPECT_NEAR(filter.Points().at(0).x, 2.5, 1e-12);
        const QVector<DVector3D> corners{nodes[0], nodes[1], nodes[3], nodes[4]};
        QVector<double> xs;
        QVector<double> ys;
        for (const DVector3D &c : corners) {
            xs.append(c.x + 0.5);
            ys.append(c.y);
        }
        // The weights are still those of the place where the point was added, now applied to the
        // moved nodes. The result is near (2.0, 1.38): y is the blend of 1 and 2 by weight, not
        // the picked 1.25.
        EXPECT_NEAR(filter.Points().at(1).x, InverseDistanceBlend(between, corners, xs), 1e-12);
        EXPECT_NEAR(filter.Points().at(1).y, InverseDistanceBlend(between, corners, ys), 1e-12);
        EXPECT_NEAR(filter.CandidatePoints().at(0).x, 1.5, 1e-12);
        // Puts the grid back, so that the cloud's turn starts from the unmoved nodes as the
        // surface's did.
        CSimulationManager::Instance()->SetSimulationTime(kView, scene.SimulationId(), 1.0);
    }
}

TEST(TimeHistoryDataFilterTest, AConstantJSurfaceWithInvalidNodesReadsEachNeighbourAtItsOwnFaceNode)
{
    // The item claims K up to 4 on a grid of 3: the face nodes at K = 4 are
    // no candidates, so candidate indices run ahead of the face positions.
    TimeHistoryScene scene(IVector3D{3, 2, 3}, IVector3D{3, 2, 4});
    CSurfaceSelectable surface(1, scene.SimulationId(), kView, scene.ItemId(), 2, true);
    CTimeHistoryDataFilter &filter = *new CTimeHistoryDataFilter(surface.GetSerial(), true);
    EXPECT_EQ(filter.CandidatePoints().size(), 9);
    EXPECT_EQ(filter.CandidateNodeIds().mid(0, 5), (QVector<qint64>{0, 1, 2, 4, 5}));
    filter.SetSelectedScalar(scene.m_nF);
    filter.AddPoint(DVector3D{3, 1, 2});
    const DVector3D between{2.25, 1, 2.4};
    filter.AddPoint(between);
    EXPECT_DOUBLE_EQ(filter.Value(0, -10000), TimeHistoryScene::F(1, 3, 1, 2));
    // From (2.25, 1, 2.4) these four lie 0.47 to 0.96 away, and the next node, (1, 1, 2), is 1.31
    // away.
    const QVector<DVector3D> near{{2, 1, 2}, {2, 1, 3}, {3, 1, 2}, {3, 1, 3}};
    QVector<double> values;
    for (const DVector3D &n : near)
        values.append(TimeHistoryScene::F(1, n.x, n.y, n.z));
    EXPECT_NEAR(filter.Value(0, -11000), InverseDistanceBlend(between, near, values), 1e-9);
}

TEST(TimeHistoryDataFilterTest, ACoordinateSurfacePointBlendsTheEndsOfItsCutEdge)
{
    TimeHistoryScene scene(IVector3D{3, 3, 1});
    CSurfaceSelectable surface(1, scene.SimulationId(), kView, scene.ItemId(), 4, true);
    CCoordinateSurfaceSelectable plane(2, scene.SimulationId(), kView, -1, true);
    plane.GetIntersector()->AddSubject(surface.GetSerial());
    // The plane x = 1.25 cuts the grid lines between i = 1 and i = 2. The cut has to be made
    // before the filter is built, as it provides the points that the filter works on.
    plane.GetIntersector()->SetPlane(DVector3D{1, 0, 0}, 1.25);
    plane.GetIntersector()->IntersectAllSubjects();
    ASSERT_GT(plane.GetIntersector()->GetPointCount(), 0);
    CTimeHistoryDataFilter &filter = *new CTimeHistoryDataFilter(plane.GetSerial(), true);
    ASSERT_TRUE(filter.IsCoordinateSurfaceMode());
    filter.SetSelectedScalar(scene.m_nF);
    // The nearest cut point is (1.25, 2, 1), so the point settles there and its edge lies on j =
    // 2.
    filter.AddPoint(DVector3D{1.2, 2.1, 1});
    const SPointLocation &location = filter.Locations().at(0);
    ASSERT_GE(location.cutIndex, 0);
    // This is the share of the edge's start; its end gets the rest. At x = 1.25 the end at i = 1
    // counts 0.75 and the one at i = 2 counts 0.25.
    const double w = location.edgeWeight;
    const IVector3D a = location.edgeStart;
    const IVector3D b = location.edgeEnd;
    EXPECT_EQ(a.j, 2);
    EXPECT_DOUBLE_EQ(filter.Value(2, -10000),
                     w * TimeHistoryScene::F(3, a.i, a.j, a.k) + (1 - w) * TimeHistoryScene::F(3, b.i, b.j, b.k));
    // Checks the blend against F taken at the cut position itself, without using the stored edge
    // or its weight.
    EXPECT_NEAR(filter.Value(2, -10000), TimeHistoryScene::F(3, 1.25, 2, 1), 1e-9);
}

TEST(TimeHistoryDataFilterTest, TheSelectionAndTheKeptSamplesComeBackFromTheSavedStateByteForByte)
{
    TimeHistoryScene scene(IVector3D{3, 3, 1});
    CSurfaceSelectable surface(1, scene.SimulationId(), kView, scene.ItemId(), 4, true);
    auto *filter = new CTimeHistoryDataFilter(surface.GetSerial(), true);
    filter->AddPoint(DVector3D{1.5, 1.25, 1});
    filter->SetSelectedScalar(scene.m_nF);
    // The receiving filter is made without a selectable, so the load must find the surface before
    // the marks can be compared.
    ExpectSampleMarksSurviveASaveAndLoad(filter,
                                         [&] { return new CTimeHistoryDataFilter(scene.SimulationId(), kView); });
}
