/*
 * Checks streamline drawing on the processor side: per-line data held by a multi-line drawable,
 * then the free functions and structs for streak timing, sphere and tube geometry. Drawable tests
 * build lines with LineOf, pass them to SetLines and, where scalars or picking matter, call
 * Prepare before reading results back. SetLines alone refreshes arc lengths and the diagonal,
 * while scalars and the pick tree date from the last Prepare. Simulations opened for a test sit in
 * a shared manager, which the fixture empties afterwards. The later tests need no fixture, as they
 * pass plain arrays and numbers.
 */
#include "view/drawables/streamlines/CMultiLineDrawable.h"

#include "core/items/CItem.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/data/CDerivedDataScene.h"
#include "view/drawables/pick/BoxTreeNode.h"
#include "view/drawables/pick/CGLPoint.h"
#include "view/drawables/streamlines/SphereGlyphs.h"
#include "view/drawables/streamlines/StreamlineAnimation.h"
#include "view/drawables/streamlines/TubeGlyph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <memory>

namespace
{
constexpr qint64 kView = 310;

// A line of straight steps of the given lengths along x, in item 1.
StreamlinePolyline LineOf(std::initializer_list<double> steps, double y = 0.0)
{
    // The start point is added before the loop, so n steps give n + 1 points and an empty list
    // still gives one. Steps {1, 2} put points at x = 0, 1 and 3. Tests that count scalars rely on
    // this.
    StreamlinePolyline line;
    double x = 0.0;
    line.append(SStreamlinePoint{{x, y, 0.0}, 1, 0});
    for (double step : steps) {
        x += step;
        line.append(SStreamlinePoint{{x, y, 0.0}, 1, 0});
    }
    return line;
}

// The simulation manager outlives a single test, so whatever OpenTestSimulation registered has to
// go before the next test starts.
class CMultiLineDrawableTest : public ::testing::Test
{
protected:
    void TearDown() override { ResetSimulationManager(); }
};
} // namespace

TEST_F(CMultiLineDrawableTest, ArcLengthsRunAlongEachLineAndTheLongestIsKept)
{
    CMultiLineDrawable drawable(-1, kView, -1);
    drawable.SetLines({LineOf({1, 2}), LineOf({2, 1, 2}, 1.0)});
    ASSERT_EQ(drawable.GetArcLengths().size(), 2);
    EXPECT_EQ(drawable.GetArcLengths()[0], (QVector<double>{0, 1, 3}));
    EXPECT_EQ(drawable.GetArcLengths()[1], (QVector<double>{0, 2, 3, 5}));
    EXPECT_EQ(drawable.GetLongestLength(), 5.0);
    // The box spans x from 0 to 5 and y from 0 to 1, hence the root of 25 + 1.
    EXPECT_DOUBLE_EQ(drawable.GetDiagonal(), std::sqrt(26.0));
    EXPECT_FALSE(drawable.IsGeometryValid());
}

namespace
{
// The x of every point the tree and its children hold.
void CollectPickX(const BoxTreeNode &node, QVector<double> &xs)
{
    // Nodes may hold other kinds of pick item, so the cast filters for points. Each node's own
    // items are read as well as its children's; a point stored in two nodes would show up twice in
    // the list.
    for (const std::unique_ptr<CGLItem> &item : node.GetItems()) {
        if (const auto *point = dynamic_cast<const CGLPoint *>(item.get()))
            xs.append(point->m_Position.x);
    }
    for (int which = 0; which < 3; ++which) {
        if (const BoxTreeNode *child = node.GetChild(which))
            CollectPickX(*child, xs);
    }
}
} // namespace

// The tree takes the points of the lines that were prepared, however late
// it is first asked for, and the lines of the next preparation after it.
TEST_F(CMultiLineDrawableTest, ThePickTreeHoldsThePointsOfTheLinesLastPrepared)
{
    CMultiLineDrawable drawable(-1, kView, -1);
    drawable.SetLines({LineOf({1, 2}), LineOf({2}, 1.0)});
    drawable.Prepare();
    // No Prepare follows this call, so the new line must not reach the tree yet. The first request
    // for the tree comes later still and has to answer with the old points.
    drawable.SetLines({LineOf({4})});
    // The rows run in order on one drawable and build on each other. The first two expect x = 0,
    // 1, 3 from one line and 0, 2 from the other, sorted together; the third prepares again and
    // sees only 0 and 4.
    const struct
    {
        const char *label;
        bool prepare;
        QVector<double> xs;
        double boxMaxX;
    } cases[] = {
        {"asked after the lines changed", false, {0, 0, 1, 2, 3}, 3.0},
        {"asked again", false, {0, 0, 1, 2, 3}, 3.0},
        {"after the next preparation", true, {0, 4}, 4.0},
    };
    for (const auto &c : cases) {
        if (c.prepare)
            drawable.Prepare();
        const BoxTreeNode *tree = drawable.GetPickTree();
        QVector<double> xs;
        CollectPickX(*tree, xs);
        // The order in which points are spread over the nodes is not part of the contract, so only
        // the sorted values are compared.
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs, c.xs) << c.label;
        EXPECT_EQ(tree->GetBoxMax().x, c.boxMaxX) << c.label;
    }
}

TEST_F(CMultiLineDrawableTest, TheTubeDivisorFollowsTheModuleOfTheSimulation)
{
    // Module types 0, 1 and 7 give the small divisor. The other types tried, and an id without a
    // simulation, give the one ten times larger.
    struct SCase
    {
        qint64 moduleType; // -1: no simulation
        double divisor;
    } cases[] = {{0, 4000}, {1, 4000}, {7, 4000}, {2, 40000}, {5, 40000}, {-1, 40000}};
    for (const SCase &c : cases) {
        CTestSimulation *simulation = nullptr;
        // A negative module type skips opening a simulation, so the pointer stays null and the
        // drawable gets an id that was not opened here.
        const qint64 id = c.moduleType < 0 ? 987654 : OpenTestSimulation(kView, &simulation);
        if (simulation)
            simulation->SetModuleType(c.moduleType);
        CMultiLineDrawable drawable(id, kView, -1);
        drawable.SetLines({LineOf({1})});
        EXPECT_EQ(drawable.GetTubeDivisor(), c.divisor) << c.moduleType;
    }
}

TEST_F(CMultiLineDrawableTest, AStructuredCellIndexBecomesItsOneBasedIndexTriple)
{
    struct SCase
    {
        qint64 cell;
        IVector3D dims;
        bool formed;
        IVector3D triple;
    } cases[] = {{7, {3, 2, 4}, true, {2, 1, 2}},
                 {10, {3, 2, 4}, true, {2, 2, 2}},
                 {0, {3, 2, 4}, true, {1, 1, 1}},
                 {SStreamlinePoint::kNoCell, {3, 2, 4}, false, {}},
                 {-1, {3, 2, 4}, false, {}},
                 {5, {0, 2, 4}, false, {}},
                 {5, {3, 0, 4}, false, {}}};
    for (const SCase &c : cases) {
        IVector3D triple;
        EXPECT_EQ(CMultiLineDrawable::CellIndexTriple(c.cell, c.dims, triple), c.formed) << c.cell;
        // After a refusal the content of the triple is left open, so it is compared only when one
        // was formed.
        if (c.formed) {
            EXPECT_EQ(triple, c.triple) << c.cell;
        }
    }
}

// The no-cell marker and an item without I or J would index outside the
// grid or divide by zero: such points keep 0 and stay out of the range.
TEST_F(CMultiLineDrawableTest, PointsWithoutAUsableCellKeepZeroOutsideTheRange)
{
    CDerivedDataScene scene;
    const qint64 s = scene.AddVariable("s", [](const DVector3D &p) { return 10.0 + p.x; });
    scene.AddBlock(1, {3, 3, 3}, Lattice());
    scene.AddBlock(2, {3, 3, 3}, Lattice());
    scene.Simulation()->Add(TestModule::kBlockType, 1)->SetDimensions({3, 3, 3});
    // The data block of item 2 is a full 3 x 3 x 3; only the dimensions on the item itself lack I.
    // Cell 3 of the third point therefore fails because of the item, not because data is absent.
    scene.Simulation()->Add(TestModule::kBlockType, 2)->SetDimensions({0, 3, 3});
    CMultiLineDrawable drawable(scene.SimulationId(), 1, -1);
    drawable.SetScalarVariable(s);
    const DVector3D at{0.0, 0.0, 0.0};
    drawable.SetLines({{SStreamlinePoint{at, 1, 0}, SStreamlinePoint{at, 1, SStreamlinePoint::kNoCell},
                        SStreamlinePoint{at, 2, 3}}});
    drawable.Prepare();
    ASSERT_EQ(drawable.GetScalars().size(), 3);
    EXPECT_EQ(drawable.GetScalars()[0], 10.0f);
    EXPECT_EQ(drawable.GetScalars()[1], 0.0f);
    EXPECT_EQ(drawable.GetScalars()[2], 0.0f);
    // Had the two zeros counted, the range would start at 0 instead of 10.
    EXPECT_EQ(drawable.GetValueRangeRaw(), std::make_pair(10.0, 10.0));
}

TEST_F(CMultiLineDrawableTest, WithoutPointsTheScalarBuildLeavesScalarsAndColormapAlone)
{
    CMultiLineDrawable drawable(-1, kView, -1);
    drawable.SetColormapRange({2.0, 3.0});
    // Two different kinds of empty: no lines at all, and one line that has no points. Both must
    // leave the user's range minimum at 2 and give a null box, so callers have to check the box
    // pointer before reading it.
    for (const QVector<StreamlinePolyline> &lines : {QVector<StreamlinePolyline>{}, {StreamlinePolyline{}}}) {
        drawable.SetLines(lines);
        drawable.Prepare();
        EXPECT_TRUE(drawable.GetScalars().isEmpty());
        EXPECT_EQ(drawable.GetColormapSettings().rangeMin, 2.0);
        EXPECT_EQ(drawable.GetBoundingBoxMin(), nullptr);
    }
}

// A removed line used to leave its arc lengths, scalars and selection behind.
TEST_F(CMultiLineDrawableTest, RemovingALineDropsItsSlicesAndShiftsTheSelection)
{
    CMultiLineDrawable drawable(-1, kView, -1);
    drawable.SetLines({LineOf({1}), LineOf({5, 5}, 1), LineOf({2}, 2)});
    drawable.Prepare();
    // Scalars are one flat array over all lines: 2 + 3 + 2 points.
    ASSERT_EQ(drawable.GetScalars().size(), 7);
    drawable.m_SelectedLines = {0, 1, 2};
    // Later lines move down by one, so selected index 1 disappears and 2 becomes 1. The flat
    // scalars lose the three entries of the removed line, and the longest length falls from 10 to
    // 2.
    drawable.RemoveLine(1);
    EXPECT_EQ(drawable.GetLines().size(), 2);
    EXPECT_EQ(drawable.GetArcLengths().size(), 2);
    EXPECT_EQ(drawable.GetArcLengths()[1], (QVector<double>{0, 2}));
    EXPECT_EQ(drawable.GetLongestLength(), 2.0);
    EXPECT_EQ(drawable.GetScalars().size(), 4);
    EXPECT_EQ(drawable.m_SelectedLines, (QSet<qint64>{0, 1}));
    EXPECT_FALSE(drawable.IsGeometryValid());
    // The remaining four scalars are kept but flagged as outdated, so the next Prepare has to
    // rebuild them.
    EXPECT_FALSE(drawable.AreScalarsValid());
    // An index past the end is ignored.
    drawable.RemoveLine(5);
    EXPECT_EQ(drawable.GetLines().size(), 2);
}

TEST_F(CMultiLineDrawableTest, TrackingJoinsOnceAndDestructionLeaves)
{
    // Held by pointer so that the test can destroy it while the list is still being watched.
    auto drawable = std::make_unique<CMultiLineDrawable>(-1, kView, -1);
    CMultiLineDrawable other(-1, kView, -1);
    drawable->SetTracked(true);
    drawable->SetTracked(true);
    other.SetTracked(true);
    EXPECT_EQ(TrackedMultiLines(), (QVector<CMultiLineDrawable *>{drawable.get(), &other}));
    other.SetTracked(false);
    EXPECT_EQ(TrackedMultiLines(), QVector<CMultiLineDrawable *>{drawable.get()});
    // The list stores raw pointers, so a drawable that did not leave on destruction would stay
    // behind as a dangling entry.
    drawable.reset();
    EXPECT_TRUE(TrackedMultiLines().isEmpty());
}

TEST(StreamlineAnimationTest, TimingFollowsDivisionsGapSpeedTickAndDirection)
{
    // 50 divisions of a length of 100 give a period of 2, and a gap of 40 percent leaves 0.6 of
    // it, 1.2, as the streak.
    const auto t = SStreamlineAnimationTiming::Compute(100.0, 50, 40, 8, 0, true);
    EXPECT_DOUBLE_EQ(t.period, 2.0);
    EXPECT_DOUBLE_EQ(t.streakLength, 1.2);
    // The cases fit 27 minus the speed, held at a minimum of 2: speed 8 gives 19, while 25 and 40
    // both give 2.
    struct SCase
    {
        qint64 speed;
        qint64 steps;
    } speeds[] = {{8, 19}, {1, 26}, {25, 2}, {40, 2}};
    for (const SCase &c : speeds)
        EXPECT_EQ(SStreamlineAnimationTiming::Compute(100, 50, 40, c.speed, 0, true).stepsPerPeriod, c.steps);
    // Zero divisions must not divide by zero; the whole length becomes one period.
    EXPECT_EQ(SStreamlineAnimationTiming::Compute(100, 0, 40, 8, 0, true).period, 100.0);
    // Ticks wrap modulo the 19 steps, also below zero: -1 becomes 18 and 20 becomes 1. Upstream
    // counts back from 19, so tick 0 gives a full period rather than 0.
    struct STick
    {
        qint64 tick;
        bool downstream;
        double offset; // in periods / 19
    } ticks[] = {{0, true, 0}, {0, false, 19}, {1, true, 1}, {1, false, 18}, {-1, true, 18}, {20, true, 1}};
    for (const STick &c : ticks)
        EXPECT_DOUBLE_EQ(SStreamlineAnimationTiming::Compute(100, 50, 40, 8, c.tick, c.downstream).offset,
                         c.offset * 2.0 / 19.0)
            << c.tick << c.downstream;
}

TEST(StreamlineAnimationTest, TheSingleSphereCrossesItsLineIn8TimesTTicks)
{
    // One crossing takes 8 x 19 = 152 ticks, so tick 76 is halfway and tick 152 starts again.
    EXPECT_DOUBLE_EQ(SphereCycleFraction(0, 19, true), 0.0);
    EXPECT_DOUBLE_EQ(SphereCycleFraction(76, 19, true), 0.5);
    EXPECT_DOUBLE_EQ(SphereCycleFraction(152, 19, true), 0.0);
    EXPECT_DOUBLE_EQ(SphereCycleFraction(-1, 19, true), 151.0 / 152.0);
    EXPECT_DOUBLE_EQ(SphereCycleFraction(1, 19, false), 1.0 - 1.0 / 152.0);
    // A step count of 0 is treated as 1, which leaves a cycle of 8 ticks and no division by zero.
    EXPECT_DOUBLE_EQ(SphereCycleFraction(3, 0, true), 3.0 / 8.0);
}

TEST(StreamlineAnimationTest, APositionAtAnArcLengthInterpolatesPointAndValue)
{
    const DVector3D points[] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {1, 2, 2}};
    const double arcs[] = {0, 1, 3, 5};
    const float scalars[] = {0, 10, 30, 50};
    // Arc length 2 lies halfway between the points at 1 and 3, giving y = 1 and the value 20
    // between 10 and 30. Arc length 5 is the end of the line and must give the last point without
    // reading past it.
    struct SCase
    {
        double c;
        DVector3D position;
        float value;
    } cases[] = {{0, {0, 0, 0}, 0}, {0.5, {0.5, 0, 0}, 5}, {2, {1, 1, 0}, 20}, {5, {1, 2, 2}, 50}};
    for (const SCase &c : cases) {
        float value = -1;
        EXPECT_EQ(PositionAtArcLength(points, arcs, scalars, 4, c.c, &value), c.position) << c.c;
        EXPECT_FLOAT_EQ(value, c.value) << c.c;
    }
    // Coincident points interpolate with fraction 0.
    const double flat[] = {0, 0};
    EXPECT_EQ(PositionAtArcLength(points, flat, nullptr, 2, 0.0, nullptr), points[0]);
}

TEST(SphereGlyphsTest, MeshesHaveTheirVertexAndIndexCountsAndBatchesHoldAtMost4096)
{
    EXPECT_EQ(GetSphereMesh(true).VertexCount(), 425);
    EXPECT_EQ(GetSphereMesh(true).indices.size(), 2304);
    EXPECT_EQ(GetSphereMesh(false).VertexCount(), 91);
    EXPECT_EQ(GetSphereMesh(false).indices.size(), 432);
    const SSphereMesh &mesh = GetSphereMesh(false);
    for (int v = 0; v < mesh.VertexCount(); ++v) {
        // A vertex takes six floats. The first three lie on the unit sphere, and the fourth
        // repeats the first.
        const float *p = mesh.vertices.constData() + 6 * v;
        EXPECT_NEAR(p[0] * p[0] + p[1] * p[1] + p[2] * p[2], 1.0, 1e-6);
        EXPECT_EQ(p[0], p[3]);
    }
    EXPECT_EQ(SphereBatches(4096), QVector<int>{4096});
    EXPECT_EQ(SphereBatches(4097), (QVector<int>{4096, 1}));
    // No spheres means no batch, rather than one batch of size 0.
    EXPECT_TRUE(SphereBatches(0).isEmpty());
}

TEST(TubeGlyphTest, FramesAreCarriedAlongAndAStraightYLineTakesXAsReference)
{
    const DVector3D alongY[] = {{0, 0, 0}, {0, 1, 0}, {0, 3, 0}};
    const STubeFrames y = STubeFrames::Compute(alongY, 3);
    ASSERT_EQ(y.normals.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(y.tangents[i], DVector3D::Set(0, 1, 0));
        EXPECT_EQ(y.normals[i], DVector3D::Set(1, 0, 0));
        // The binormal is tangent cross normal: (0, 1, 0) x (1, 0, 0) = (0, 0, -1). Swapping the
        // factors would flip its sign.
        EXPECT_EQ(y.binormals[i], DVector3D::Set(0, 0, -1));
    }
    // The last two points coincide, so the final segment has no direction of its own. Normalizing
    // it blindly would give NaN, which fails the length and right-angle checks below.
    const DVector3D bend[] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {1, 0, 1}};
    const STubeFrames b = STubeFrames::Compute(bend, 4);
    EXPECT_EQ(b.normals[0], DVector3D::Set(0, 1, 0));
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(b.normals[i].Length(), 1.0, 1e-12);
        EXPECT_NEAR(b.normals[i].Dot(b.tangents[i]), 0.0, 1e-12);
    }
    // A single point has no direction, so no frames are made.
    EXPECT_TRUE(STubeFrames::Compute(alongY, 1).normals.isEmpty());
}
