/*
 * Drives CSolutionDataFilter through its public properties and checks the samples it then holds,
 * in line mode (Type 0) and in intersection mode (Type 1). A small scene supplies the grid,
 * selectables supply the surfaces, and a filter is built on one of them by constructor or by
 * CDataFilterManager::CreateForSelectable. Property changes and selectable signals take effect at
 * once, so the tests read SampleCount and the columns straight after them. The filter and
 * selectable managers are process-wide singletons: what a test leaves in them reaches the next
 * one, so filters are cleared before the surfaces they sample are destroyed.
 */
#include "analysis/sampling/CSolutionDataFilter.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "core/simulation/CSimulationManager.h"
#include "data/grid/IGrid.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CUnstructuredBCSelectable.h"
#include "selection/selectables/sets/CPointCloudSelectable.h"
#include "support/CapturedMessages.h"
#include "support/analysis/SampleMarksRoundTrip.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CBoundaryZoneScene.h"
#include "support/selection/CTestSelectable.h"
#include "support/view/CSurfaceBlockScene.h"
#include "view/drawables/CLineDrawable.h"
#include "view/drawables/IDrawable.h"
#include "view/drawables/points/CPointCloudDrawable.h"
#include "view/drawables/points/CPointDrawable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace
{
// Value() gives this number for a row past the last sample, and for a column id it does not know,
// such as -100.
constexpr double kNone = 999999.0;
// Compared word for word with the SampleStatus property, so a change to the filter's wording has
// to be made here as well.
const QString kUnavailable = "Plot source is unavailable. Waiting for it to be restored, or select another source.";

// Takes the first filter afresh on each turn instead of iterating, because DeleteDataFilter
// changes the list being read. The loop ends only when the manager's list is empty, so it also
// removes filters that a failed assertion left behind.
void ClearFilters()
{
    CDataFilterManager *filters = CDataFilterManager::Instance();
    while (!filters->DataFilters().isEmpty())
        filters->DeleteDataFilter(filters->DataFilters().first()->FilterId);
}

// Line mode over a point cloud at the four nodes of a flat block whose
// f = x + 2 y: 3, 4, 5, 6 at (1, 1), (2, 1), (1, 2), (2, 2).
class SolutionLineTest : public ::testing::Test
{
protected:
    void TearDown() override { ClearFilters(); }
    // The filter is created with plain new and not deleted by the test: the manager can find it by
    // its FilterId, and ClearFilters deletes it there. The end points are two of the cloud's own
    // nodes, (1, 1, 1) and (2, 2, 1), so the end samples have exact node values of f to compare
    // with.
    CSolutionDataFilter *Make()
    {
        auto *filter = new CSolutionDataFilter(m_Cloud.GetSerial(), true);
        filter->SetPropertyString("Point1", "1, 1, 1");
        filter->SetPropertyString("Point2", "2, 2, 1");
        return filter;
    }

    // Declared before the cloud because the cloud's initializer asks the scene for its simulation
    // and item ids; members are built in declaration order and destroyed in reverse.
    CSurfaceBlockScene m_Scene{IVector3D{2, 2, 1}, {}};
    CPointCloudSelectable m_Cloud{0, m_Scene.SimulationId(), 1, m_Scene.ItemId(),
                                  {DVector3D{1, 1, 1}, DVector3D{2, 1, 1}, DVector3D{1, 2, 1}, DVector3D{2, 2, 1}},
                                  true};
};

// A plate of 2 x 2 quadrilateral faces (8 fan triangles) over x, y in [0, 1]
// as the BC "wall", and a coordinate surface whose plane crosses it.
CInMemoryGridReaders::SZone Plate()
{
    // Node (i, j) has index j * 3 + i, so node 4 is the centre at (0.5, 0.5) and node 8 the far
    // corner. Tests below rely on this numbering when they name triangles by their corners.
    CInMemoryGridReaders::SZone zone;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            zone.nodes.push_back(DVector3D{0.5 * i, 0.5 * j, 0});
    zone.boundaryNames = QStringList{"wall"};
    GridBoundaryFaces faces;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const qint64 a = j * 3 + i;
            // The corners run around the quad, so the fan from the first corner gives (a, a+1,
            // a+4) and (a, a+4, a+3), split along the diagonal from a to a+4. For a = 0 these are
            // (0, 1, 4) and (0, 4, 3).
            faces.push_back({a, a + 1, a + 4, a + 3});
        }
    zone.boundaryFaces = {faces};
    return zone;
}

// A wall the tests can construct directly. Clone gives null, so code that asks this surface for a
// copy gets none.
class CPlateBC : public CUnstructuredBCSelectable
{
public:
    using CUnstructuredBCSelectable::CUnstructuredBCSelectable;
    ISelectable *Clone(qint64, qint64) const override { return nullptr; }
};

// A BC surface without faces to cut.
class CTestSelectableForSolution : public CTestSelectable
{
public:
    using CTestSelectable::CTestSelectable;
};

class SolutionIntersectionTest : public ::testing::Test
{
protected:
    SolutionIntersectionTest()
    {
        // Another test may have put its own makers in their place.
        CSolutionDataFilter::InstallCreators();
        // The members are already built when this body runs. The wall is registered and the plane
        // x = 0.25 is set before a test calls Make(), so the filter finds both surfaces when it
        // takes its first samples.
        CSelectableManager::Instance()->AddSelectable(m_pWall.get());
        m_pSurface->GetIntersector()->SetPlane(DVector3D{1, 0, 0}, 0.25);
    }
    void TearDown() override
    {
        // Filters go first, while the wall and the surface they refer to still exist. The wall is
        // then taken out of the manager because the unique_ptr destroys it after TearDown, and the
        // manager would be left with a dangling pointer.
        ClearFilters();
        if (m_pWall)
            CSelectableManager::Instance()->RemoveSelectable(m_pWall.get(), false);
    }
    // As a drop of the BC surface makes it.
    CSolutionDataFilter *Make()
    {
        // The cast gives null if the installed maker returns nothing or another kind of filter,
        // which is why tests check the result or go on to require samples.
        return dynamic_cast<CSolutionDataFilter *>(CDataFilterManager::CreateForSelectable(7, m_pWall.get()));
    }

    static constexpr qint64 kView = 71;
    // The wall and the surface take their simulation id from this scene, so it has to stay
    // declared above them. They are also destroyed before it.
    CBoundaryZoneScene m_Scene{kView, Plate()};
    std::unique_ptr<CPlateBC> m_pWall =
        std::make_unique<CPlateBC>(2, m_Scene.SimulationId(), kView, CBoundaryZoneScene::kItem, 0, "wall");
    std::unique_ptr<CCoordinateSurfaceSelectable> m_pSurface =
        std::make_unique<CCoordinateSurfaceSelectable>(4, m_Scene.SimulationId(), kView, -1, true);
};
} // namespace

TEST_F(SolutionLineTest, TheSampleCountSpacesTheLineEvenlyAndNodesGiveTheirValues)
{
    CSolutionDataFilter *filter = Make();
    // The same filter runs through both counts, so the second case also shows that a longer result
    // replaces a shorter one. With 5 samples from x = 1 to x = 2 the step is 1 / 4, giving 1,
    // 1.25, 1.5, 1.75, 2.
    const struct
    {
        qint64 count;
        QVector<double> xs;
    } cases[] = {
        {2, {1, 2}},
        {5, {1, 1.25, 1.5, 1.75, 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        filter->SetPropertyInt("NumSamples", c.count);
        ASSERT_EQ(filter->SampleCount, c.count);
        EXPECT_EQ(filter->AllColumnValues(-5, false), c.xs);
        // Column -2 numbers the samples from 0, so its last entry is one less than the count.
        EXPECT_EQ(filter->AllColumnValues(-2, false).last(), double(c.count - 1));
        // The first and last samples sit on nodes (1, 1) and (2, 2), where f = x + 2 y is 1 + 2 =
        // 3 and 2 + 4 = 6.
        EXPECT_DOUBLE_EQ(filter->Value(0, m_Scene.m_nF), 3.0);
        EXPECT_DOUBLE_EQ(filter->Value(int(c.count) - 1, m_Scene.m_nF), 6.0);
        // Column -18 is the distance along the line: from (1, 1, 1) to (2, 2, 1) it is the square
        // root of 1 + 1.
        EXPECT_NEAR(filter->AllColumnValues(-18, false).last(), std::sqrt(2.0), 1e-12);
        EXPECT_EQ(filter->GetPropertyInt("TotalSamples", -1), c.count);
        EXPECT_FALSE(filter->Property("SampleStatus").GetBool("IsVisible", true));
    }
    // Rows count from 0, so the row equal to SampleCount is the first one out of range.
    EXPECT_EQ(filter->Value(int(filter->SampleCount), -5), kNone);
    EXPECT_EQ(filter->Value(0, -100), kNone);
    EXPECT_EQ(filter->Value(0, 999999), 7.0);
}

TEST_F(SolutionLineTest, ThreeSampledTimesGiveThreeCopiesWhoseTimeIsTheirBlocksEntry)
{
    auto *simulation =
        dynamic_cast<CTestSimulation *>(CSimulationManager::Instance()->FindSimulation(m_Scene.SimulationId()));
    ASSERT_NE(simulation, nullptr);
    for (int t = 1; t <= 3; ++t)
        simulation->AddTime(10.0 * t, t);
    CSolutionDataFilter *filter = Make();
    filter->SetPropertyInt("NumSamples", 2);
    // The time range takes effect once the filter no longer follows the current time. Two samples
    // at three times then make 2 * 3 = 6 rows, ordered by time first and by position along the
    // line second.
    filter->SetPropertyBool("BindToCurrentTime", false);
    filter->SetPropertyInt("TimeIndexMax", 3);
    ASSERT_EQ(filter->SampleCount, 6);
    EXPECT_EQ(filter->AllColumnValues(-10, false), (QVector<double>{10, 10, 20, 20, 30, 30}));
    EXPECT_EQ(filter->AllColumnValues(-2, false), (QVector<double>{0, 1, 0, 1, 0, 1}));
    // Row 2 is the first sample of the second time's copy. Its distance is 0 because the distance
    // starts again with each copy and does not run on from the one before.
    EXPECT_EQ(filter->AllColumnValues(-18, false).at(2), 0.0);

    // A range whose start lies past its end keeps one copy whose time reads -1.
    filter->SetPropertyInt("TimeIndexMin", 3);
    // Lowering the maximum to 2 while the minimum is 3 makes the range empty. The two rows left
    // are the one copy of the two-sample line.
    filter->SetPropertyInt("TimeIndexMax", 2);
    EXPECT_EQ(filter->SampleCount, 2);
    EXPECT_EQ(filter->SampleTime(0), -1.0);
}

TEST_F(SolutionLineTest, EachWarningEmptiesTheSamplesAndIsLoggedOnce)
{
    CCapturedMessages messages;
    // Built without Make() so that it has no end points yet. Both count changes below still find
    // none, yet the captured messages must hold the warning once only, while SampleStatus keeps
    // showing it.
    auto *filter = new CSolutionDataFilter(m_Cloud.GetSerial(), true);
    EXPECT_EQ(filter->SampleCount, 0);
    filter->SetPropertyInt("NumSamples", 3);
    filter->SetPropertyInt("NumSamples", 4);
    EXPECT_EQ(messages.Warnings().filter("Select both endpoints").size(), 1);
    EXPECT_EQ(filter->GetPropertyString("SampleStatus", ""), "Select both endpoints to plot a line.");
    EXPECT_TRUE(filter->Property("SampleStatus").GetBool("IsVisible", true));
    filter->SetPropertyString("Point1", "1, 1, 1");
    filter->SetPropertyString("Point2", "2, 2, 1");
    // The count of 4 was set while the filter could not sample. It is kept and used as soon as the
    // second end point arrives.
    EXPECT_EQ(filter->SampleCount, 4);
    EXPECT_EQ(filter->GetPropertyInt("RemainingSamples", -1), 4);

    // The cloud goes: the filter stays, empty, waiting for it.
    const qint64 id = filter->FilterId;
    // The cloud object itself lives on as a fixture member; the signal alone has to make the
    // filter treat it as gone.
    emit CSelectableManager::Instance()->SignalSelectableDeleted(&m_Cloud);
    ASSERT_EQ(CDataFilterManager::Instance()->FindDataFilter(id), filter);
    EXPECT_EQ(filter->SampleCount, 0);
    EXPECT_EQ(filter->GetPropertyString("SampleStatus", ""), kUnavailable);
    EXPECT_EQ(filter->GetPropertyInt("TotalSamples", -1), 0);
    EXPECT_TRUE(filter->HasPendingReference());
}

TEST_F(SolutionLineTest, AVariableColumnIsSavedBySignatureAndANamedIdByName)
{
    CSolutionDataFilter *filter = Make();
    filter->SetPropertyInt("NumSamples", 2);
    // Id -101 is written together with a name, and decoding looks at the name: the same number
    // with a name nobody has comes back as -1 instead of being taken at its word.
    const QByteArray named = filter->EncodeDataId(-101);
    EXPECT_EQ(filter->DecodeDataId(named), -101);
    QByteArray unknown;
    QDataStream(&unknown, QIODevice::WriteOnly) << qint64(-101) << QString("no such name");
    EXPECT_EQ(filter->DecodeDataId(unknown), -1);
    EXPECT_EQ(filter->DecodeDataId(filter->EncodeDataId(m_Scene.m_nF)), m_Scene.m_nF);

    // The two samples have f = 3 and f = 6, and only 3 lies within 0 to 4.
    filter->SetRangeRow(m_Scene.m_nF, QPointF(0, 4));
    // The range rows filter the samples: only f = 3 remains.
    EXPECT_EQ(filter->GetPropertyInt("RemainingSamples", -1), 1);
    const QByteArray saved = filter->Save();
    // This constructor takes ids but no surface serial, so the range column and the end points
    // checked below can only have come from the saved state.
    auto *loaded = new CSolutionDataFilter(m_Scene.SimulationId(), 1, m_Scene.ItemId(), true);
    ASSERT_TRUE(loaded->Load(saved, 1.0));
    EXPECT_EQ(loaded->RangeColumnIds, QVector<qint64>{m_Scene.m_nF});
    EXPECT_EQ(loaded->GetPropertyString("Point2", ""), "2, 2, 1");

    // A reference said to be present but empty is refused.
    QDataStream in(saved);
    QByteArray common;
    in >> common;
    QByteArray row;
    in >> row;
    QByteArray damaged;
    QDataStream out(&damaged, QIODevice::WriteOnly);
    // Keeps the first two blocks of the genuine state, so loading gets past them, then writes
    // pairs of a presence flag and a block. The first pair says present but carries no bytes,
    // which has to make Load return false.
    out << common << row << true << QByteArray() << false << QByteArray() << false << QByteArray() << false;
    auto *target = new CSolutionDataFilter(m_Scene.SimulationId(), 1, m_Scene.ItemId(), true);
    EXPECT_FALSE(target->Load(damaged, 1.0));
}

TEST_F(SolutionIntersectionTest, ABCSurfaceDroppedBesideACoordinateSurfaceSamplesTheirCrossingAsOnePolyline)
{
    CSolutionDataFilter *filter = Make();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->GetPropertyInt("Type", -1), 1);
    EXPECT_EQ(filter->BCSerial(), m_pWall->GetSerial());
    EXPECT_EQ(filter->CoordinateSurfaceSerial(), m_pSurface->GetSerial());
    // The plane x = 0.25 cuts the left column of quads. It meets mesh edges and diagonals at y =
    // 0, 0.25, 0.5, 0.75 and 1, so the crossing has inner points as well as its two ends.
    ASSERT_GT(filter->SampleCount, 2) << qPrintable(filter->GetPropertyString("SampleStatus", ""));
    const QVector<double> xs = filter->AllColumnValues(-5, false);
    const QVector<double> ys = filter->AllColumnValues(-6, false);
    for (double x : xs)
        EXPECT_NEAR(x, 0.25, 1e-12);
    // The absolute value leaves the polyline free to run up or down. Together with the length of 1
    // in the next check it shows one straight pass over the plate, with no gap and no doubling
    // back.
    EXPECT_NEAR(qAbs(ys.last() - ys.first()), 1.0, 1e-12);
    EXPECT_NEAR(filter->AllColumnValues(-18, false).last(), 1.0, 1e-12);
    EXPECT_EQ(filter->NativePointCount(), filter->SampleCount);
    // The filter sets NumSamples to the curve's own point count when nobody has chosen a limit.
    EXPECT_EQ(filter->GetPropertyInt("NumSamples", -1), filter->SampleCount);

    // A limit below the native count resamples evenly by arc length and counts what it kept.
    filter->SetPropertyInt("NumSamples", 3);
    ASSERT_EQ(filter->SampleCount, 3);
    const QVector<double> r = filter->AllColumnValues(-18, false);
    // The crossing is 1 long, so three even samples lie at 0, 1 / 2 and 1.
    EXPECT_EQ(r, (QVector<double>{0.0, 0.5, 1.0}));
    EXPECT_EQ(filter->GetPropertyInt("TotalSamples", -1), 3);
    EXPECT_EQ(filter->GetPropertyInt("RemainingSamples", -1), 3);

    // A plane that misses the plate.
    m_pSurface->GetIntersector()->SetPlane(DVector3D{1, 0, 0}, 5.0);
    emit CSelectableManager::Instance()->SignalUpdateSelectable(m_pSurface.get());
    EXPECT_EQ(filter->SampleCount, 0);
    EXPECT_EQ(filter->GetPropertyString("SampleStatus", ""),
              "No intersection found between the selected BC surface and coordinate surface.");
}

TEST_F(SolutionIntersectionTest, DeletingTheCoordinateSurfaceWaitsForItAndMakingItAgainBringsTheSamplesBack)
{
    CSolutionDataFilter *filter = Make();
    const qint64 samples = filter->SampleCount;
    ASSERT_GT(samples, 0);
    // Read before the reset, since the id dies with the object. It is the link by which the filter
    // later recognises the new surface.
    const QString persistentId = m_pSurface->GetPersistentId();
    m_pSurface.reset();
    EXPECT_EQ(filter->SampleCount, 0);
    EXPECT_EQ(filter->GetPropertyString("SampleStatus", ""), kUnavailable);
    EXPECT_EQ(filter->GetPropertyInt("CoordSurfSelection", 0), -1);

    // The same surface again: its reference resolves and the filter samples again.
    m_pSurface = std::make_unique<CCoordinateSurfaceSelectable>(4, m_Scene.SimulationId(), kView, -1, true);
    // The new object is a different selectable, so the filter has to match it by persistent id and
    // then take over its serial. The id and the plane are both set before the signal, so that the
    // pass it starts finds the surface complete and gives the same number of samples as before.
    m_pSurface->SetPersistentId(persistentId);
    m_pSurface->GetIntersector()->SetPlane(DVector3D{1, 0, 0}, 0.25);
    emit CSelectableManager::Instance()->SignalUpdateSelectable(m_pSurface.get());
    EXPECT_EQ(filter->CoordinateSurfaceSerial(), m_pSurface->GetSerial());
    EXPECT_EQ(filter->SampleCount, samples);
    EXPECT_FALSE(filter->HasPendingReference());
}

TEST_F(SolutionIntersectionTest, APlaneThroughTheMeshVerticesChainsOnePolylineAcrossThePlate)
{
    // x = 0.5 runs through nodes 1, 4 and 7, along edges shared by a triangle on either side. Edge
    // 1-4, for example, belongs to both (0, 1, 4) and (1, 5, 4), so the same segment can turn up
    // twice. The final length of 1 shows that it is walked once.
    m_pSurface->GetIntersector()->SetPlane(DVector3D{1, 0, 0}, 0.5);
    CSolutionDataFilter *filter = Make();
    ASSERT_NE(filter, nullptr);
    ASSERT_GT(filter->SampleCount, 1) << qPrintable(filter->GetPropertyString("SampleStatus", ""));
    const QVector<double> xs = filter->AllColumnValues(-5, false);
    const QVector<double> ys = filter->AllColumnValues(-6, false);
    for (double x : xs)
        EXPECT_DOUBLE_EQ(x, 0.5);
    EXPECT_DOUBLE_EQ(qMin(ys.first(), ys.last()), 0.0);
    EXPECT_DOUBLE_EQ(qMax(ys.first(), ys.last()), 1.0);
    EXPECT_NEAR(filter->AllColumnValues(-18, false).last(), 1.0, 1e-12);
}

namespace
{
// Two squares of the patch, apart along y, each of two fan triangles.
CInMemoryGridReaders::SZone TwoSquares()
{
    CInMemoryGridReaders::SZone zone;
    // The first square covers y from 0 to 1 and the second y from 3 to 5, with no node in common,
    // so a plane of constant x gives two curves that cannot be chained.
    zone.nodes = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 3, 0}, {1, 3, 0}, {1, 5, 0}, {0, 5, 0}};
    zone.boundaryNames = QStringList{"wall"};
    zone.boundaryFaces = {{{0, 1, 2, 3}, {4, 5, 6, 7}}};
    return zone;
}

class SolutionTwoCurvesTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Runs even when an assertion ends the test early, so the wall, a plain member here, is
        // out of the manager before it is destroyed.
        ClearFilters();
        CSelectableManager::Instance()->RemoveSelectable(&m_Wall, false);
    }
    static constexpr qint64 kView = 72;
    CBoundaryZoneScene m_Scene{kView, TwoSquares()};
    CPlateBC m_Wall{2, m_Scene.SimulationId(), kView, CBoundaryZoneScene::kItem, 0, "wall"};
    CCoordinateSurfaceSelectable m_Surface{4, m_Scene.SimulationId(), kView, -1, true};
};
} // namespace

TEST_F(SolutionTwoCurvesTest, APlaneCrossingTwoSeparateCurvesSamplesTheFirst)
{
    // This fixture does not install the makers itself, and CreateForSelectable needs them. The
    // plane is set before the filter is made so that its first pass already has a crossing.
    CSolutionDataFilter::InstallCreators();
    CSelectableManager::Instance()->AddSelectable(&m_Wall);
    m_Surface.GetIntersector()->SetPlane(DVector3D{1, 0, 0}, 0.5);
    auto *filter = dynamic_cast<CSolutionDataFilter *>(CDataFilterManager::CreateForSelectable(7, &m_Wall));
    ASSERT_NE(filter, nullptr);
    ASSERT_GT(filter->SampleCount, 1) << qPrintable(filter->GetPropertyString("SampleStatus", ""));
    // At x = 0.5 the first curve is 1 long and the second 2 long. Choosing the longest curve would
    // therefore give y from 3 to 5 and fail here, as would joining the two.
    for (double y : filter->AllColumnValues(-6, false)) {
        EXPECT_GE(y, 0.0);
        EXPECT_LE(y, 1.0);
    }
}

TEST_F(SolutionLineTest, TheSamplesShowInTheViewWhileVisibleAndTheFirstSelectedOneIsMarked)
{
    CSolutionDataFilter *filter = Make();
    filter->SetPropertyInt("NumSamples", 3);
    // The drawable is made when the filter is first shown, not when it first has samples.
    EXPECT_EQ(filter->SampleCloud(), nullptr);
    filter->SetPropertyBool("IsVisible", true);
    ASSERT_NE(filter->SampleCloud(), nullptr);
    EXPECT_EQ(filter->SampleCloud()->GetPoints(), filter->Positions());
    // A change of count while the filter is visible has to reach the existing view as well, not
    // just the sample columns.
    filter->SetPropertyInt("NumSamples", 2);
    EXPECT_EQ(filter->SampleCloud()->GetPoints().size(), 2);

    // With two samples, index 1 is the end of the line, hence the marker at (2, 2, 1).
    filter->SetSelectedSamples({1}, -1);
    ASSERT_NE(filter->SelectedMarker(), nullptr);
    EXPECT_EQ(filter->SelectedMarker()->GetPoint(), (DVector3D{2, 2, 1}));
    EXPECT_TRUE(filter->SelectedMarker()->IsVisible());
    // Hiding keeps the cloud and only turns it off, so the pointer can still be followed
    // afterwards.
    filter->SetPropertyBool("IsVisible", false);
    EXPECT_FALSE(filter->SampleCloud()->IsVisible());
}

TEST_F(SolutionIntersectionTest, EachPassThatCannotRunSaysWhyInThePlotWarning)
{
    CTestSelectableForSolution bare(2, m_Scene.SimulationId(), kView, CBoundaryZoneScene::kItem);
    CCoordinateSurfaceSelectable empty(4, m_Scene.SimulationId(), kView, -1, true);
    // The makers are functions, so a filter is created inside the loop under its own trace label
    // and not while the table is being built.
    const struct
    {
        const char *label;
        std::function<CSolutionDataFilter *()> make;
        QString warning;
    } cases[] = {
        {"a line whose source is gone",
         [] { return new CSolutionDataFilter(-1, true); },
         "The original line sampling surface is unavailable. Drag a surface into the plot to select new points."},
        {"a line on a coordinate surface that cuts nothing",
         [&] { return new CSolutionDataFilter(empty.GetSerial(), true); },
         "Plot is not valid: the coordinate surface has no triangles to sample. Update the surface or select new "
         "points."},
        {"a crossing with a BC surface that has no faces",
         [&] { return new CSolutionDataFilter(bare.GetSerial(), true); },
         "The selected BC surface has no surface geometry."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        CSolutionDataFilter *filter = c.make();
        filter->SetPropertyString("Point1", "0, 0, 0");
        filter->SetPropertyString("Point2", "1, 1, 0");
        // The label decides the mode: a case reaches intersection mode only if its label starts
        // with these words, so renaming one changes what it tests.
        if (QString(c.label).startsWith("a crossing"))
            filter->SetPropertyInt("Type", 1);
        EXPECT_EQ(filter->GetPropertyString("SampleStatus", ""), c.warning);
        EXPECT_EQ(filter->SampleCount, 0);
    }
}

namespace
{
// Where a line sample's triangle nodes and weights put it on the plate.
DVector3D WeightedPlatePoint(const QVector<QPair<qint64, double>> &nodes)
{
    const std::vector<DVector3D> plate = Plate().nodes;
    DVector3D point;
    for (const auto &entry : nodes)
        point = point + plate.at(size_t(entry.first)) * entry.second;
    return point;
}

// Sets the mode explicitly and the end points last, so the samples a caller reads come from a pass
// that has both ends and the requested count.
CSolutionDataFilter *MakeLineOn(const CPlateBC &wall, const QString &from, const QString &to, qint64 count)
{
    auto *filter = new CSolutionDataFilter(wall.GetSerial(), true);
    filter->SetPropertyInt("Type", 0);
    filter->SetPropertyInt("NumSamples", count);
    filter->SetPropertyString("Point1", from);
    filter->SetPropertyString("Point2", to);
    return filter;
}
} // namespace

TEST_F(SolutionIntersectionTest, LineSamplesOnTheBCSurfaceLieInTheirTriangleAndSharedCornersGoToTheFirst)
{
    // Apart from the first, these lines test ties and distance. On the diagonal, sample 4 of 9
    // falls on the centre node; in the middle row, sample 3 of 7 does; along the edge, every
    // second sample is a node. The last line floats 0.3 above the plate.
    const struct
    {
        const char *name;
        QString from;
        QString to;
        qint64 count;
    } cases[] = {
        {"across the plate", "0.05, 0.1, 0", "0.95, 0.8, 0", 41},
        {"along the quads' diagonals", "0, 0, 0", "1, 1, 0", 9},
        {"along the middle row of nodes", "0, 0.5, 0", "1, 0.5, 0", 7},
        {"along the plate's edge", "1, 0, 0", "1, 1, 0", 5},
        {"above the plate", "0.1, 0.2, 0.3", "0.9, 0.7, 0.3", 17},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CSolutionDataFilter *filter = MakeLineOn(*m_pWall, c.from, c.to, c.count);
        ASSERT_EQ(filter->SampleCount, c.count) << qPrintable(filter->GetPropertyString("SampleStatus", ""));
        for (int k = 0; k < int(c.count); ++k) {
            const QVector<QPair<qint64, double>> nodes = filter->SampleTriangleNodes(k);
            ASSERT_EQ(nodes.size(), 3) << k;
            double sum = 0.0;
            for (const auto &entry : nodes) {
                // A sample on a shared edge can get a weight a rounding error below zero, so a
                // small negative value is allowed. The weights must still add up to 1 far more
                // closely.
                EXPECT_GE(entry.second, -1e-6) << k;
                sum += entry.second;
            }
            EXPECT_NEAR(sum, 1.0, 1e-12) << k;
            const DVector3D x = filter->Positions().at(k);
            const DVector3D q = WeightedPlatePoint(nodes);
            // Only x and y are compared: the weighted point lies on the plate at z = 0, while the
            // line above the plate keeps z = 0.3.
            EXPECT_NEAR(q.x, x.x, 1e-12) << k;
            EXPECT_NEAR(q.y, x.y, 1e-12) << k;
        }
        CDataFilterManager::Instance()->DeleteDataFilter(filter->FilterId);
    }

    // The centre node belongs to six triangles; the first one in the patch's order, that of the first quad
    // (0, 1, 4), takes the line's first sample.
    CSolutionDataFilter *filter = MakeLineOn(*m_pWall, "0.5, 0.5, 0", "0, 1, 0", 2);
    ASSERT_EQ(filter->SampleCount, 2);
    QVector<qint64> corners;
    for (const auto &entry : filter->SampleTriangleNodes(0))
        corners.append(entry.first);
    // Sorted because the test is about which triangle was chosen, not the order in which its
    // corners are listed.
    std::sort(corners.begin(), corners.end());
    EXPECT_EQ(corners, (QVector<qint64>{0, 1, 4}));
}

TEST_F(SolutionIntersectionTest, LineSamplesPastThePlatesEdgeAllTakeTheNearestTriangle)
{
    // Beyond x = 1 at y = 0.3 the nearest triangle is (1, 2, 5) with its edge on x = 1 from y = 0 to 0.5;
    // every sample there is put on that edge, below the node at y = 0.5.
    CSolutionDataFilter *filter = MakeLineOn(*m_pWall, "0.9, 0.3, 0", "1.5, 0.3, 0", 13);
    ASSERT_EQ(filter->SampleCount, 13);
    for (int k = 0; k < 13; ++k) {
        const DVector3D q = WeightedPlatePoint(filter->SampleTriangleNodes(k));
        if (filter->Positions().at(k).x <= 1.0)
            continue;
        EXPECT_NEAR(q.x, 1.0, 1e-12) << k;
        EXPECT_GT(q.y, 0.0) << k;
        EXPECT_LE(q.y, 0.3 + 1e-12) << k;
    }
}

// The filter keeps its plate's triangles between passes: each later pass
// must give what a new filter gives for the same line.
TEST_F(SolutionIntersectionTest, ARepeatedLinePassGivesTheSamplesOfANewFilter)
{
    CSolutionDataFilter *filter = MakeLineOn(*m_pWall, "0.05, 0.1, 0", "0.95, 0.8, 0", 41);
    // The changes build on one another: the last step still has the end past the edge and the
    // start on the centre node. The cases thus cover fewer samples, more samples and moved ends,
    // all on one long-lived filter.
    const struct
    {
        const char *name;
        std::function<void(CSolutionDataFilter &)> change;
    } steps[] = {
        {"fewer samples", [](CSolutionDataFilter &f) { f.SetPropertyInt("NumSamples", 7); }},
        {"an end past the edge", [](CSolutionDataFilter &f) { f.SetPropertyString("Point2", "1.4, 0.3, 0"); }},
        {"a start on the centre node", [](CSolutionDataFilter &f) { f.SetPropertyString("Point1", "0.5, 0.5, 0"); }},
        {"more samples", [](CSolutionDataFilter &f) { f.SetPropertyInt("NumSamples", 23); }},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        step.change(*filter);
        // The new filter copies its line and count from the properties of the old one, so both
        // describe the same line after whatever the step changed.
        CSolutionDataFilter *fresh = MakeLineOn(*m_pWall, filter->GetPropertyString("Point1", ""),
                                                filter->GetPropertyString("Point2", ""),
                                                filter->GetPropertyInt("NumSamples", 0));
        // Without this check two empty results would count as equal and the comparison would prove
        // nothing.
        ASSERT_GT(fresh->SampleCount, 0);
        ASSERT_EQ(filter->SampleCount, fresh->SampleCount);
        // Compared exactly, without a tolerance: reusing kept triangles may not change even the
        // last bit of a position or weight.
        EXPECT_EQ(filter->Positions(), fresh->Positions());
        for (int k = 0; k < int(fresh->SampleCount); ++k)
            EXPECT_EQ(filter->SampleTriangleNodes(k), fresh->SampleTriangleNodes(k)) << k;
        CDataFilterManager::Instance()->DeleteDataFilter(fresh->FilterId);
    }
}

// A node of the plate moved, with the patch's geometry invalidated as a
// change of the grid does: the next pass locates the samples on the moved
// triangles, not on those of the pass before.
TEST_F(SolutionIntersectionTest, ALinePassAfterThePlatesGeometryChangedUsesTheMovedNode)
{
    CSolutionDataFilter *filter = MakeLineOn(*m_pWall, "0.05, 0.1, 0", "0.95, 0.8, 0", 41);
    ASSERT_EQ(filter->SampleCount, 41);
    const double time = CSimulationManager::Instance()->GetSimulationTime(kView, m_Scene.SimulationId(), false);
    IGrid *grid = CGridManager::Instance().getGrid(m_Scene.SimulationId(), CBoundaryZoneScene::kItem, -1, time);
    ASSERT_NE(grid, nullptr);
    // Moves node 4, the centre, from (0.5, 0.5) to (0.7, 0.6). It is a corner of six of the eight
    // triangles, so the line is bound to cross changed ones.
    grid->GetCoordinateArray(0)[4] = 0.7;
    grid->GetCoordinateArray(1)[4] = 0.6;
    grid->Dispose();
    // Writing the coordinates does not by itself tell the drawables that their geometry is out of
    // date, so each one is invalidated before the next pass.
    for (IDrawable *drawable : m_pWall->GetDrawables(false))
        drawable->InvalidateGeometry();
    // A count different from the 41 before starts a new pass; the samples must then be located on
    // the new geometry.
    filter->SetPropertyInt("NumSamples", 40);
    ASSERT_EQ(filter->SampleCount, 40);
    std::vector<DVector3D> moved = Plate().nodes;
    // The same move applied to the expected nodes. Weights worked out on the old triangles would
    // not lead back to the sample positions when combined with these.
    moved[4] = DVector3D{0.7, 0.6, 0.0};
    for (int k = 0; k < 40; ++k) {
        DVector3D q;
        for (const auto &entry : filter->SampleTriangleNodes(k))
            q = q + moved.at(size_t(entry.first)) * entry.second;
        const DVector3D x = filter->Positions().at(k);
        EXPECT_NEAR(q.x, x.x, 1e-12) << k;
        EXPECT_NEAR(q.y, x.y, 1e-12) << k;
    }
}

namespace
{
// A skewed sheet of 260 x 260 quadrilateral faces: more fan triangles than
// one chunk of the tree's gathering takes.
constexpr int kSheetSide = 260;

DVector3D SheetNode(int i, int j)
{
    // The x shift depends only on j and the y shift only on i, and both change by less than 0.12
    // between neighbours, so the quads are skewed but never fold over. With no randomness, a
    // second call gives the same nodes.
    return DVector3D{i + 0.3 * std::sin(0.37 * j), j + 0.3 * std::sin(0.23 * i), 0.0};
}

CInMemoryGridReaders::SZone Sheet()
{
    CInMemoryGridReaders::SZone zone;
    for (int j = 0; j <= kSheetSide; ++j)
        for (int i = 0; i <= kSheetSide; ++i)
            zone.nodes.push_back(SheetNode(i, j));
    zone.boundaryNames = QStringList{"wall"};
    GridBoundaryFaces faces;
    for (int j = 0; j < kSheetSide; ++j)
        for (int i = 0; i < kSheetSide; ++i) {
            // A row holds kSheetSide + 1 nodes, so the node above a is a + 261 and the one
            // diagonally across is a + 262. The first face is (0, 1, 262, 261).
            const qint64 a = j * (kSheetSide + 1) + i;
            faces.push_back({a, a + 1, a + kSheetSide + 2, a + kSheetSide + 1});
        }
    zone.boundaryFaces = {faces};
    return zone;
}
} // namespace

// Each sample of lines across the sheet lies in the triangle it is given.
TEST(SolutionSheetTest, LineSamplesOnALargeSheetLieInTheirTriangles)
{
    constexpr qint64 kView = 73;
    CBoundaryZoneScene scene{kView, Sheet()};
    CPlateBC wall{2, scene.SimulationId(), kView, CBoundaryZoneScene::kItem, 0, "wall"};
    CSelectableManager::Instance()->AddSelectable(&wall);
    // A second copy of the sheet gives the expected positions, independent of the grid the filter
    // reads.
    const std::vector<DVector3D> nodes = Sheet().nodes;
    // The ends stay at least 0.5 inside the sheet, whose border wavers by no more than 0.3, so all
    // samples lie over some triangle and none has to fall back on the nearest.
    const struct
    {
        const char *from;
        const char *to;
    } lines[] = {
        {"3.5, 2.25, 0", "257.3, 251.7, 0"},
        {"250.2, 4.1, 0", "6.6, 255.9, 0"},
        {"1, 130.4, 0", "259, 129.8, 0"},
    };
    for (const auto &line : lines) {
        SCOPED_TRACE(line.from);
        CSolutionDataFilter *filter = MakeLineOn(wall, line.from, line.to, 997);
        ASSERT_EQ(filter->SampleCount, 997) << qPrintable(filter->GetPropertyString("SampleStatus", ""));
        for (int k = 0; k < 997; ++k) {
            DVector3D q;
            for (const auto &entry : filter->SampleTriangleNodes(k)) {
                EXPECT_GE(entry.second, -1e-6) << k;
                q = q + nodes.at(size_t(entry.first)) * entry.second;
            }
            const DVector3D x = filter->Positions().at(k);
            // Looser than the 1e-12 used on the unit plate, because coordinates here reach about
            // 260 and their rounding errors grow with them.
            EXPECT_NEAR(q.x, x.x, 1e-9) << k;
            EXPECT_NEAR(q.y, x.y, 1e-9) << k;
        }
        CDataFilterManager::Instance()->DeleteDataFilter(filter->FilterId);
    }
    CSelectableManager::Instance()->RemoveSelectable(&wall, false);
}

TEST_F(SolutionIntersectionTest, TheSelectionAndTheKeptSamplesComeBackFromTheSavedStateByteForByte)
{
    // The second argument builds a filter without a surface serial, so whatever it has after
    // loading must come from the saved state.
    ExpectSampleMarksSurviveASaveAndLoad(Make(), [&] {
        return new CSolutionDataFilter(m_Scene.SimulationId(), kView, CBoundaryZoneScene::kItem, true);
    });
}

// A filter that began in intersection mode has no line until it is switched
// to line mode; from then on the line and its end points show in line mode
// only, also for a filter loaded from a state saved in intersection mode.
TEST_F(SolutionIntersectionTest, TheLineShowsOnceAnIntersectionFilterIsSwitchedToLineMode)
{
    const struct
    {
        const char *label;
        bool loaded;
    } cases[] = {{"made by the drop", false}, {"loaded from its saved state", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        CSolutionDataFilter *filter = Make();
        ASSERT_NE(filter, nullptr);
        ASSERT_EQ(filter->GetPropertyInt("Type", -1), 1);
        if (c.loaded) {
            const QByteArray state = filter->Save();
            auto *loaded = new CSolutionDataFilter(m_Scene.SimulationId(), kView, CBoundaryZoneScene::kItem, true);
            ASSERT_TRUE(loaded->Load(state, 1.0));
            // Once the state is loaded the original is deleted, so only the loaded filter can
            // account for the checks that follow.
            CDataFilterManager::Instance()->DeleteDataFilter(filter->FilterId);
            filter = loaded;
            ASSERT_EQ(filter->GetPropertyInt("Type", -1), 1);
        }
        filter->SetPropertyBool("IsVisible", true);
        ASSERT_NE(filter->SampleCloud(), nullptr);
        // Being visible is not enough in intersection mode: the sample cloud exists by now, but no
        // line has been made.
        EXPECT_EQ(filter->LineDrawable(), nullptr);

        // The end points are set while the filter is still in intersection mode; it has to keep
        // them and use them when the type changes.
        filter->SetPropertyString("Point1", "0.1, 0.2, 0");
        filter->SetPropertyString("Point2", "0.9, 0.7, 0");
        filter->SetPropertyInt("Type", 0);
        ASSERT_GT(filter->SampleCount, 0) << qPrintable(filter->GetPropertyString("SampleStatus", ""));
        ASSERT_NE(filter->LineDrawable(), nullptr);
        ASSERT_NE(filter->EndPointsDrawable(), nullptr);
        EXPECT_TRUE(filter->LineDrawable()->IsVisible());
        EXPECT_TRUE(filter->EndPointsDrawable()->IsVisible());
        EXPECT_EQ(filter->LineDrawable()->GetPoint(0), (DVector3D{0.1, 0.2, 0}));
        EXPECT_EQ(filter->LineDrawable()->GetPoint(1), (DVector3D{0.9, 0.7, 0}));
        EXPECT_EQ(filter->EndPointsDrawable()->GetPoints(), (QVector<DVector3D>{{0.1, 0.2, 0}, {0.9, 0.7, 0}}));

        // Switching back hides the line and its end points without destroying them, and the next
        // switch shows them again with no need to set the points anew.
        filter->SetPropertyInt("Type", 1);
        EXPECT_FALSE(filter->LineDrawable()->IsVisible());
        EXPECT_FALSE(filter->EndPointsDrawable()->IsVisible());
        filter->SetPropertyInt("Type", 0);
        EXPECT_TRUE(filter->LineDrawable()->IsVisible());
        EXPECT_TRUE(filter->EndPointsDrawable()->IsVisible());
        // Clears the filter of this case so that the next drop starts with none, as the first one
        // did.
        ClearFilters();
    }
}
