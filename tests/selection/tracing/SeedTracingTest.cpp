/*
 * Traces streamlines from seed points through small structured and tetrahedral grids and compares
 * them with positions worked out by hand. Where a test has both, it registers the velocity
 * variables before it adds the grid, then builds the selectable and sets its step limit and seeds.
 * TraceSeeds returns the lines directly, one per seed in seed order, while a scheduled retrace
 * arrives later and leaves its lines in the drawable. A scripted prompt service records messages,
 * so tests can also check that an error was reported or that none was.
 */
#include "core/items/CItem.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "view/drawables/streamlines/CMultiLineDrawable.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
using Velocity = std::function<DVector3D(const DVector3D &)>;

DVector3D Along(double x, double y, double z)
{
    return DVector3D::Set(x, y, z);
}

// One simulation with velocity variables of the names given (U, V, W by
// default) over one structured zone or one tetrahedral block, and a
// streamline selectable of it.
class SeedTracingTest : public ::testing::Test
{
protected:
    // A name's place in the list decides its component: the first gives x, the second y, the third
    // z. Each lambda holds its own copy of the velocity function, so a temporary may be passed in.
    void Variables(const Velocity &velocity, const QStringList &names = {"U", "V", "W"})
    {
        for (int axis = 0; axis < names.size(); ++axis) {
            m_Scene.AddVariable(names[axis], [velocity, axis](const DVector3D &p) {
                const DVector3D v = velocity(p);
                return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
            });
        }
    }
    // The dimensions count nodes, so {5, 5, 5} makes four unit cells along each axis, from 0 to 4.
    // Grid and item share the id 1, which traced points report as itemId.
    void Zone(const IVector3D &dims)
    {
        m_Scene.AddBlock(1, dims, Lattice());
        CItem *zone = m_Scene.Simulation()->Add(TestModule::kBlockType, 1);
        zone->SetItemType(0);
        zone->SetDimensions(dims);
    }
    // Uses id 4 for both grid and item, so points traced here can be told from those in the
    // structured block.
    void Tetrahedra(const IVector3D &cubes)
    {
        m_Scene.AddZone(4, MakeTetrahedralLattice(cubes, Lattice()));
        m_Scene.Simulation()->Add(TestModule::kBlockType, 4);
    }
    // Each call replaces the selectable made by the one before, so a reference from an earlier
    // call dangles afterwards.
    CStreamlineSelectable &Streamlines(const QVector<DVector3D> &seeds, qint64 maxSteps = 20000)
    {
        m_pStreamlines = std::make_unique<CStreamlineSelectable>(1, m_Scene.SimulationId(), 1, -1, false);
        m_pStreamlines->SetInt(QStringLiteral("MaxSteps"), maxSteps, 20000);
        m_pStreamlines->AddSeeds(seeds);
        return *m_pStreamlines;
    }

    // Members are destroyed in reverse order: the streamlines go first, then the scene, and the
    // prompt service outlives both.
    CScriptedPromptService m_Prompts;
    CDerivedDataScene m_Scene;
    std::unique_ptr<CStreamlineSelectable> m_pStreamlines;
};

// Copies one coordinate of each point in line order; an axis other than 0 or 1 gives z.
QVector<double> Component(const StreamlinePolyline &line, int axis)
{
    QVector<double> values;
    for (const SStreamlinePoint &p : line)
        values << (axis == 0 ? p.position.x : axis == 1 ? p.position.y : p.position.z);
    return values;
}
} // namespace

TEST_F(SeedTracingTest, AUniformFieldGivesAStraightLineOfLargestSteps)
{
    Variables([](const DVector3D &) { return Along(1, 0, 0); });
    Zone({5, 5, 5});
    const DVector3D seed = DVector3D::Set(1.2, 2.3, 2.6);
    // The limit of 50 counts points, seed included, so the line makes 49 steps of 0.01 and ends at
    // x = 1.69, still in the seed's cell.
    const QVector<StreamlinePolyline> lines = Streamlines({seed}, 50).TraceSeeds(1);
    ASSERT_EQ(lines.size(), 1);
    ASSERT_EQ(lines[0].size(), 50);
    for (int n = 0; n < 50; ++n) {
        EXPECT_NEAR(lines[0][n].position.x, 1.2 + 0.01 * n, 1e-9);
        EXPECT_NEAR(lines[0][n].position.y, 2.3, 1e-9);
        EXPECT_NEAR(lines[0][n].position.z, 2.6, 1e-9);
        EXPECT_EQ(lines[0][n].itemId, 1);
    }
    // The seed's cell (1, 2, 2) by its first node.
    EXPECT_EQ(lines[0][0].cellIndex, 1 + 5 * 2 + 25 * 2);
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
}

TEST_F(SeedTracingTest, StepBoundsAndDirectionsShapeTheLine)
{
    Variables([](const DVector3D &) { return Along(1, 0, 0); });
    Zone({5, 5, 5});
    // The seed lies on the node plane x = 2, so the forward and backward lines set out into
    // different cells.
    const DVector3D seed = DVector3D::Set(2.0, 2.5, 2.5);
    // Direction 1 goes with the flow, 2 against it and 0 both ways; 7 behaves like 2. Limits of 1,
    // 0 and -1 all leave the seed alone. Ten points make nine steps, so the ends are 2.0 + 0.09
    // and 2.0 - 0.09. Both ways gives 10 + 10 - 1 = 19 points because the two halves share the
    // seed.
    struct SCase
    {
        qint64 maxSteps;
        qint64 direction;
        int points;
        double firstX;
        double lastX;
    } cases[] = {
        {1, 1, 1, 2.0, 2.0},   {0, 0, 1, 2.0, 2.0},    {-1, 2, 1, 2.0, 2.0},
        {10, 1, 10, 2.0, 2.09}, {10, 2, 10, 2.0, 1.91}, {10, 7, 10, 2.0, 1.91},
        {10, 0, 19, 1.91, 2.09},
    };
    for (const SCase &c : cases) {
        const QVector<StreamlinePolyline> lines = Streamlines({seed}, c.maxSteps).TraceSeeds(c.direction);
        ASSERT_EQ(lines.size(), 1);
        const QVector<double> xs = Component(lines[0], 0);
        ASSERT_EQ(xs.size(), c.points) << c.maxSteps << " " << c.direction;
        EXPECT_NEAR(xs.first(), c.firstX, 1e-9) << c.maxSteps << " " << c.direction;
        EXPECT_NEAR(xs.last(), c.lastX, 1e-9) << c.maxSteps << " " << c.direction;
        // Exact comparison works because the seed's position is stored unchanged; a count of 2
        // would mean that joining the halves had doubled it.
        EXPECT_EQ(xs.count(2.0), 1);
    }
}

TEST_F(SeedTracingTest, SeedsOutsideOrInStillAirStayAtMostTheSeed)
{
    Variables([](const DVector3D &) { return Along(0, 0, 0); });
    Zone({5, 5, 5});
    // The first seed is inside the grid but has no velocity to follow, so its line is the seed
    // alone. The second lies beyond the grid's end at 4 and gets an empty line, which keeps the
    // lines matched to the seeds by index.
    CStreamlineSelectable &s = Streamlines({DVector3D::Set(1.5, 1.5, 1.5), DVector3D::Set(9, 9, 9)});
    for (qint64 direction : {0, 1, 2}) {
        const QVector<StreamlinePolyline> lines = s.TraceSeeds(direction);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0].size(), 1);
        EXPECT_TRUE(lines[1].isEmpty());
    }
}

TEST_F(SeedTracingTest, ACellOfEightHoleNodesIsNotLocated)
{
    Variables([](const DVector3D &) { return Along(1, 0, 0); });
    // Zero at the nodes whose coordinates are all 0 or 1, which are exactly the eight corners of
    // the first cell. Neighbouring cells share at most four of them, so only the first seed's cell
    // is left out.
    m_Scene.AddVariable("Hole", [](const DVector3D &p) { return p.x <= 1 && p.y <= 1 && p.z <= 1 ? 0.0 : 1.0; });
    Zone({5, 5, 5});
    const QVector<StreamlinePolyline> lines =
        Streamlines({DVector3D::Set(0.5, 0.5, 0.5), DVector3D::Set(2.5, 2.5, 2.5)}, 5).TraceSeeds(1);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].isEmpty());
    EXPECT_EQ(lines[1].size(), 5);
}

TEST_F(SeedTracingTest, TheVelocityIsFoundUnderItsOtherNamesOrMissedWithAMessage)
{
    // The first two cases decorate the component names with suffixes or lower case and must still
    // be recognised; the last has no third component.
    struct SCase
    {
        QStringList names;
        bool traced;
    } cases[] = {
        {{"u@meanflow; velocity", "v@meanflow", "w@meanflow"}, true},
        {{"U[Q]", "V[Q]", "W[Q]"}, true},
        {{"U", "V"}, false},
    };
    for (const SCase &c : cases) {
        // Every case gets its own prompt service and scene, so prompts count from zero and
        // variables of an earlier case cannot be found.
        CScriptedPromptService prompts;
        CDerivedDataScene scene;
        for (int axis = 0; axis < c.names.size(); ++axis)
            scene.AddVariable(c.names[axis], [axis](const DVector3D &) { return axis == 0 ? 1.0 : 0.0; });
        scene.AddBlock(1, {5, 5, 5}, Lattice());
        CItem *zone = scene.Simulation()->Add(TestModule::kBlockType, 1);
        zone->SetItemType(0);
        zone->SetDimensions({5, 5, 5});
        CStreamlineSelectable s(1, scene.SimulationId(), 1, -1, false);
        s.SetInt(QStringLiteral("MaxSteps"), 3, 20000);
        s.AddSeeds({DVector3D::Set(1.5, 1.5, 1.5)});
        const QVector<StreamlinePolyline> lines = s.TraceSeeds(1);
        if (c.traced) {
            ASSERT_EQ(lines.size(), 1) << c.names.join(',').toStdString();
            EXPECT_EQ(lines[0].size(), 3);
            EXPECT_TRUE(prompts.Prompts().isEmpty());
        } else {
            // Without a velocity the result has no lines at all, unlike a seed outside the grid,
            // which gets an empty line. The user sees one message, not one per seed or component.
            EXPECT_TRUE(lines.isEmpty());
            ASSERT_EQ(prompts.Prompts().size(), 1);
            EXPECT_EQ(prompts.Prompts()[0].kind, "critical");
            EXPECT_EQ(prompts.Prompts()[0].title, "Error");
            EXPECT_EQ(prompts.Prompts()[0].text,
                      "Streamline integration requires velocity values (U, V, W) at grid nodes.");
        }
    }
}

TEST_F(SeedTracingTest, AFlatZoneStepsInItsPlane)
{
    // In each case one axis has a single node, so the zone has no thickness there and cells are
    // flat. The velocity lies in the zone's plane.
    struct SCase
    {
        IVector3D dims;
        DVector3D velocity;
        DVector3D seed;
        int fixedAxis;
    } cases[] = {
        {{5, 5, 1}, Along(1, 1, 0), DVector3D::Set(1.5, 1.5, 0), 2},
        {{5, 1, 5}, Along(1, 0, 1), DVector3D::Set(1.5, 0, 1.5), 1},
    };
    for (const SCase &c : cases) {
        CDerivedDataScene scene;
        const DVector3D v = c.velocity;
        const double parts[3] = {v.x, v.y, v.z};
        for (int axis = 0; axis < 3; ++axis)
            scene.AddVariable(QStringList{"U", "V", "W"}[axis],
                              [parts, axis](const DVector3D &) { return parts[axis]; });
        scene.AddBlock(1, c.dims, Lattice());
        CItem *zone = scene.Simulation()->Add(TestModule::kBlockType, 1);
        zone->SetItemType(0);
        zone->SetDimensions(c.dims);
        CStreamlineSelectable s(1, scene.SimulationId(), 1, -1, false);
        s.SetInt(QStringLiteral("MaxSteps"), 20, 20000);
        s.AddSeeds({c.seed});
        const QVector<StreamlinePolyline> lines = s.TraceSeeds(1);
        ASSERT_EQ(lines.size(), 1);
        ASSERT_EQ(lines[0].size(), 20);
        const SStreamlinePoint &last = lines[0].last();
        // Twenty points are 19 steps, so each axis in the plane moves by 0.19, from 1.5 to 1.69,
        // while the axis without thickness must not drift.
        const double moved[3] = {last.position.x - c.seed.x, last.position.y - c.seed.y, last.position.z - c.seed.z};
        for (int axis = 0; axis < 3; ++axis) {
            if (axis == c.fixedAxis)
                EXPECT_NEAR(moved[axis], 0.0, 1e-12);
            else
                EXPECT_NEAR(moved[axis], 19 * 0.01, 1e-9) << axis;
        }
    }
}

TEST_F(SeedTracingTest, ManySeedsComeBackInSeedOrder)
{
    Variables([](const DVector3D &p) { return Along(1, 0.1 * p.z, 0); });
    Zone({5, 5, 5});
    // The seeds run from (0.5, 1.0, 0.2) to (3.485, 2.99, 3.782), all inside the grid, and no two
    // share an x, so lines returned in the wrong order would be noticed.
    QVector<DVector3D> seeds;
    for (int s = 0; s < 200; ++s)
        seeds << DVector3D::Set(0.5 + 0.015 * s, 1.0 + 0.01 * s, 0.2 + 0.018 * s);
    // A limit of 1 keeps just the seed even when tracing both ways, so each line can be compared
    // with its seed exactly.
    const QVector<StreamlinePolyline> lines = Streamlines(seeds, 1 + 0).TraceSeeds(0);
    ASSERT_EQ(lines.size(), 200);
    for (int s = 0; s < 200; ++s) {
        ASSERT_EQ(lines[s].size(), 1);
        EXPECT_EQ(lines[s][0].position.x, seeds[s].x);
        EXPECT_EQ(lines[s][0].position.z, seeds[s].z);
    }
}

TEST_F(SeedTracingTest, TheTetrahedralBlockIsTracedThroughItsCells)
{
    Variables([](const DVector3D &) { return Along(0, 1, 0); });
    Tetrahedra({3, 3, 3});
    const DVector3D seed = DVector3D::Set(1.3, 0.4, 1.7);
    // The first seed rises from y = 0.4 to 0.79 in 39 steps; the second lies outside the block and
    // gets an empty line.
    CStreamlineSelectable &s = Streamlines({seed, DVector3D::Set(5, 5, 5)}, 40);
    const QVector<StreamlinePolyline> lines = s.TraceSeeds(1);
    ASSERT_EQ(lines.size(), 2);
    ASSERT_EQ(lines[0].size(), 40);
    for (int n = 0; n < 40; ++n) {
        EXPECT_NEAR(lines[0][n].position.x, 1.3, 1e-9);
        EXPECT_NEAR(lines[0][n].position.y, 0.4 + 0.01 * n, 1e-9);
        EXPECT_EQ(lines[0][n].itemId, 4);
        EXPECT_GE(lines[0][n].cellIndex, 0);
    }
    EXPECT_TRUE(lines[1].isEmpty());
}

TEST_F(SeedTracingTest, StillAirInTheTetrahedralBlockLeavesTheSeedAlone)
{
    Variables([](const DVector3D &) { return Along(0, 0, 0); });
    Tetrahedra({2, 2, 2});
    const QVector<StreamlinePolyline> lines = Streamlines({DVector3D::Set(0.5, 0.6, 0.7)}).TraceSeeds(0);
    ASSERT_EQ(lines.size(), 1);
    // Traced both ways, yet the seed appears once.
    EXPECT_EQ(lines[0].size(), 1);
}

namespace
{
// Counts the whole retraces and the retries each was given.
class CCountingStreamlines : public CStreamlineSelectable
{
public:
    using CStreamlineSelectable::CStreamlineSelectable;
    // Notes the budget and then lets the base class do the work, so the chain of retries runs on
    // as usual.
    void RetraceAll(int retries) override
    {
        budgets.append(retries);
        CStreamlineSelectable::RetraceAll(retries);
    }
    QVector<int> budgets;
};
} // namespace

TEST_F(SeedTracingTest, ARetraceWithoutDataTriesTwentyOneTimesAndStops)
{
    Zone({5, 5, 5}); // a grid, but no velocity
    CCountingStreamlines s(1, m_Scene.SimulationId(), 1, -1, false);
    s.AddSeeds({DVector3D::Set(1.5, 1.5, 1.5)});
    // The first attempt has 20 retries left and each later one has one fewer. The attempt with 0
    // left is the last, which makes 21.
    s.ScheduleRetrace();
    ASSERT_TRUE(WaitUntil([&] { return s.budgets.size() == 21; }));
    // Time for a 22nd attempt, were one queued.
    QElapsedTimer waited;
    waited.start();
    // Events have to be processed during the wait; a plain sleep would give a queued attempt no
    // chance to run and the check would pass for the wrong reason.
    while (waited.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(s.budgets.size(), 21);
    for (int n = 0; n < 21; ++n)
        EXPECT_EQ(s.budgets[n], 20 - n);
    EXPECT_TRUE(s.GetStreamlineDrawable()->GetLines().isEmpty());
    // Failed retraces stay silent, whereas a direct TraceSeeds without velocity reports an error.
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
}

TEST_F(SeedTracingTest, ARetraceFindsTheDataOnceTheyAreThere)
{
    Variables([](const DVector3D &) { return Along(1, 0, 0); });
    Zone({5, 5, 5});
    CStreamlineSelectable &s = Streamlines({DVector3D::Set(1.5, 1.5, 1.5)}, 4);
    s.ScheduleRetrace();
    // Scheduling does not deliver the lines at once, so the drawable is polled until they arrive.
    ASSERT_TRUE(WaitUntil([&] { return !s.GetStreamlineDrawable()->GetLines().isEmpty(); }));
    // Both ways by default: 2 MaxSteps - 1 points.
    EXPECT_EQ(s.GetStreamlineDrawable()->GetLines()[0].size(), 7);
}

TEST_F(SeedTracingTest, AnEditedSeedIsTracedAgainOnlyWhenItHasALine)
{
    Variables([](const DVector3D &) { return Along(1, 0, 0); });
    Zone({5, 5, 5});
    CStreamlineSelectable &s = Streamlines({DVector3D::Set(1.5, 1.5, 1.5), DVector3D::Set(2.5, 2.5, 2.5)}, 4);
    const QVector<qint64> ids = s.GetSeedIds();
    // Fewer lines than seeds: the second seed has none yet.
    s.SetStreamlines({s.TraceSeeds(1)[0]});
    // The second seed exists but has no line to replace, and 999 is not a seed's id; both are
    // refused and the one drawn line stays.
    EXPECT_FALSE(s.RetraceSeed(ids[1]));
    EXPECT_FALSE(s.RetraceSeed(999));
    EXPECT_EQ(s.GetStreamlineDrawable()->GetLines().size(), 1);

    // Moved and traced both ways: the new line starts at its backward end.
    s.SetDVector3D(QStringLiteral("Seed.%1").arg(ids[0]), DVector3D::Set(3.0, 1.0, 1.0), DVector3D());
    ASSERT_TRUE(s.RetraceSeed(ids[0]));
    const StreamlinePolyline line = s.GetStreamlineDrawable()->GetLines()[0];
    ASSERT_EQ(line.size(), 7);
    EXPECT_NEAR(line.first().position.x, 2.97, 1e-9);
    // With a limit of 4 there are three backward steps before the seed, which puts it at index 3.
    // The line therefore runs from 3.0 - 0.03 to 3.0 + 0.03.
    EXPECT_NEAR(line[3].position.x, 3.0, 1e-12);
    EXPECT_NEAR(line.last().position.x, 3.03, 1e-9);
}

TEST_F(SeedTracingTest, ARemovedSeedTakesItsLineAlong)
{
    Variables([](const DVector3D &) { return Along(1, 0, 0); });
    Zone({5, 5, 5});
    CStreamlineSelectable &s =
        Streamlines({DVector3D::Set(1.5, 1.5, 1.5), DVector3D::Set(2.5, 2.5, 2.5), DVector3D::Set(3.5, 1, 1)}, 3);
    const QVector<qint64> ids = s.GetSeedIds();
    QVector<StreamlinePolyline> lines = s.TraceSeeds(1);
    // Leaves three seeds with two lines, so the last seed has no line of its own.
    lines.removeLast();
    s.SetStreamlines(lines);
    // Beyond the lines drawn: the lines stay.
    s.RemoveSeed(ids[2]);
    ASSERT_EQ(s.GetStreamlineDrawable()->GetLines().size(), 2);
    // Lines belong to seeds by index, so removing the first seed must also drop the first line and
    // move the second to the front.
    s.RemoveSeed(ids[0]);
    ASSERT_EQ(s.GetStreamlineDrawable()->GetLines().size(), 1);
    // Traced forward only, a line begins at its seed, so x = 2.5 identifies the second seed's
    // line.
    EXPECT_EQ(s.GetStreamlineDrawable()->GetLines()[0][0].position.x, 2.5);
    EXPECT_EQ(s.GetSeedPoints(), QVector<DVector3D>{DVector3D::Set(2.5, 2.5, 2.5)});
}
