#include "core/items/CItem.h"
#include "selection/tracing/StreamlineTraceMutex.h"
#include "selection/tracing/StructuredCellLocator.h"
#include "selection/tracing/StructuredSeedTracer.h"
#include "selection/tracing/StructuredZoneCache.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// Answers the zone search with a zone and cell the test chooses, counting calls.
class CZoneSearchSimulation : public CTestSimulation
{
public:
    CItem *LocatePointInZones(qint64 window, double, double, double, CItem *hint, qint64 &cell, double) override
    {
        ++searches;
        searchesWithoutHint += !hint;
        // A non-recursive mutex its holder cannot take again.
        const bool free = StreamlineTraceMutex().tryLock();
        if (free)
            StreamlineTraceMutex().unlock();
        searchesUnderTheLock += !free;
        lastWindow = window;
        lastHint = hint;
        lastHintCell = cell;
        if (answer)
            cell = answerCell;
        return answer;
    }
    bool IsZoneSearchThreadSafe() const override { return threadSafe; }
    int searches = 0;
    int searchesWithoutHint = 0;
    int searchesUnderTheLock = 0;
    bool threadSafe = false;
    qint64 lastWindow = 0;
    CItem *lastHint = nullptr;
    qint64 lastHintCell = -1;
    CItem *answer = nullptr;
    qint64 answerCell = 0;
};

// Blocks 1 (4 × 3 × 3 nodes at unit spacing) and 2 (3 × 3 × 3 shifted by
// 10 along x) with U = x, V = 1, W = 0 and a "Hole" mask that blanks node
// (1, 1, 1) of block 1.
class StructuredTracingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_nU = m_Scene.AddVariable("U", [](const DVector3D &p) { return p.x; });
        m_nV = m_Scene.AddVariable("V", [](const DVector3D &) { return 1.0; });
        m_nW = m_Scene.AddVariable("W", [](const DVector3D &) { return 0.0; });
        m_nHole = m_Scene.AddVariable("Hole", [](const DVector3D &p) { return p.Length() == 0.0 ? 0.0 : 1.0; });
        m_Scene.AddBlock(1, {4, 3, 3}, Lattice());
        m_Scene.AddBlock(2, {3, 3, 3}, Lattice(1.0, DVector3D::Set(10, 0, 0)));
        m_pZone1 = m_Scene.Simulation()->Add(TestModule::kBlockType, 1);
        m_pZone1->SetDimensions({4, 3, 3});
        m_pZone2 = m_Scene.Simulation()->Add(TestModule::kBlockType, 2);
        m_pZone2->SetDimensions({3, 3, 3});
        m_Context.simulation = &m_Search;
        m_Context.simulationId = m_Scene.SimulationId();
        m_Context.velocityIds[0] = m_nU;
        m_Context.velocityIds[1] = m_nV;
        m_Context.velocityIds[2] = m_nW;
        m_Context.maskId = m_nHole;
    }

    // A state in the zone at cell (i, j, k).
    SStructuredTraceState In(CItem *zone, qint64 i, qint64 j, qint64 k)
    {
        SStructuredTraceState state(m_Context);
        state.zone = zone;
        state.zoneId = zone->GetId();
        state.data = GetZoneData(m_Context, zone);
        EXPECT_NE(state.data, nullptr);
        state.strides[0] = 1;
        state.strides[1] = state.data->ni;
        state.strides[2] = state.data->ni * state.data->nj;
        state.stridesValid = true;
        state.cell = i + state.data->ni * (j + state.data->nj * k);
        return state;
    }

    CDerivedDataScene m_Scene;
    CZoneSearchSimulation m_Search;
    SStructuredTraceContext m_Context;
    qint64 m_nU = -1, m_nV = -1, m_nW = -1, m_nHole = -1;
    CItem *m_pZone1 = nullptr;
    CItem *m_pZone2 = nullptr;
};
} // namespace

TEST_F(StructuredTracingTest, ZoneDataIsReadOnceAndTheFrozenCacheAddsNothing)
{
    const StructuredZoneData *data = GetZoneData(m_Context, m_pZone1);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->ni, 4);
    EXPECT_EQ(data->nk, 3);
    EXPECT_EQ(data->coordinates[0][3], 3.0);
    EXPECT_NE(data->velocity[0], nullptr);
    EXPECT_NE(data->mask, nullptr);
    EXPECT_EQ(GetZoneData(m_Context, m_pZone1), data);
    EXPECT_EQ(GetZoneData(m_Context, nullptr), nullptr);
    m_Context.frozen = true;
    EXPECT_EQ(GetZoneData(m_Context, m_pZone2), nullptr);
    EXPECT_EQ(m_Context.zones.size(), 1);
}

// The tasks of a trace sample at once: a derived velocity asked from them
// would share its evaluation state, so the zone carries the values.
TEST_F(StructuredTracingTest, TheZoneCarriesItsVelocityValuesSoTasksNeedNotAskTheSolutions)
{
    auto *data = const_cast<StructuredZoneData *>(GetZoneData(m_Context, m_pZone1));
    ASSERT_NE(data, nullptr);
    ISolution *solutions[3] = {data->velocity[0], data->velocity[1], data->velocity[2]};
    for (ISolution *&solution : data->velocity)
        solution = nullptr;
    const struct
    {
        DVector3D point;
        qint64 cell;
        DVector3D velocity;
    } cases[] = {{{2, 1, 1}, 2 + 4 * (1 + 3 * 1), {2, 1, 0}}, {{3, 2, 2}, 2 + 4 * (1 + 3 * 1), {3, 1, 0}}};
    for (const auto &c : cases) {
        DVector3D velocity;
        EXPECT_TRUE(SampleStructuredVelocity(c.point, *data, c.cell, velocity)) << c.point.x;
        EXPECT_EQ(velocity.x, c.velocity.x) << c.point.x;
        EXPECT_EQ(velocity.y, c.velocity.y) << c.point.x;
        EXPECT_EQ(velocity.z, c.velocity.z) << c.point.x;
    }
    for (int axis = 0; axis < 3; ++axis)
        data->velocity[axis] = solutions[axis];
}

// Item dimensions that need more nodes than the grid holds would index past
// the coordinate arrays.
TEST_F(StructuredTracingTest, ZoneDimensionsBeyondTheGridAreRefused)
{
    m_pZone2->SetDimensions({4, 3, 3});
    EXPECT_EQ(GetZoneData(m_Context, m_pZone2), nullptr);
    m_pZone2->SetDimensions({0, 3, 3});
    EXPECT_EQ(GetZoneData(m_Context, m_pZone2), nullptr);
    EXPECT_TRUE(m_Context.zones.isEmpty());
}

TEST_F(StructuredTracingTest, ACellWithAHoleCornerIsNeverEntered)
{
    SStructuredTraceState hole = In(m_pZone1, 0, 0, 0);
    EXPECT_FALSE(StructuredCellTest(hole, DVector3D::Set(0.5, 0.5, 0.5)));
    SStructuredTraceState open = In(m_pZone1, 1, 0, 0);
    EXPECT_TRUE(StructuredCellTest(open, DVector3D::Set(1.5, 0.5, 0.5)));
    EXPECT_NEAR(open.weights.N[0], 0.125, 1e-12);
    // Without a mask the same cell is entered.
    SStructuredTraceContext unmasked;
    unmasked.simulationId = m_Scene.SimulationId();
    SStructuredTraceState plain(unmasked);
    plain.data = GetZoneData(unmasked, m_pZone1);
    plain.strides[0] = 1;
    plain.strides[1] = 4;
    plain.strides[2] = 12;
    plain.stridesValid = true;
    plain.cell = 0;
    EXPECT_TRUE(StructuredCellTest(plain, DVector3D::Set(0.5, 0.5, 0.5)));
}

TEST_F(StructuredTracingTest, APointPastAFaceTriesTheNeighbourCellBeforeTheZoneSearch)
{
    SStructuredTraceState state = In(m_pZone1, 1, 0, 0);
    // u = 1.2 in cell (1, 0, 0) is the point x = 2.1 in cell (2, 0, 0).
    StructuredRelocator(state, DVector3D::Set(2.1, 0.5, 0.5));
    EXPECT_EQ(state.cell, 2);
    EXPECT_EQ(state.zoneSearches, 0);
    EXPECT_EQ(m_Search.searches, 0);
    EXPECT_NEAR(state.local[0], -0.8, 1e-12);

    // Past the last cell of the zone the search takes over.
    m_Search.answer = m_pZone2;
    m_Search.answerCell = 0;
    StructuredRelocator(state, DVector3D::Set(10.5, 0.5, 0.5));
    EXPECT_EQ(m_Search.searches, 1);
    EXPECT_EQ(m_Search.lastWindow, 5);
    EXPECT_EQ(state.zone, m_pZone2);
    EXPECT_EQ(state.zoneId, 2);
    EXPECT_EQ(state.strides[1], 3);
    EXPECT_TRUE(StructuredCellTest(state, DVector3D::Set(10.5, 0.5, 0.5)));

    // Nowhere: no zone and no cell.
    m_Search.answer = nullptr;
    StructuredRelocator(state, DVector3D::Set(50, 0, 0));
    EXPECT_EQ(state.zone, nullptr);
    EXPECT_EQ(state.cell, SStreamlinePoint::kNoCell);
}

// Once the zones of a run are entered, a point outside all of their boxes
// (a line leaving the grid) ends without waiting for the locked zone search.
TEST_F(StructuredTracingTest, APointOutsideEveryEnteredZoneEndsWithoutAZoneSearch)
{
    GetZoneData(m_Context, m_pZone1);
    GetZoneData(m_Context, m_pZone2);
    m_Context.frozen = true;
    m_Search.answer = m_pZone2;
    const struct
    {
        const char *label;
        DVector3D point;
        int searches;
    } cases[] = {
        {"in the other zone", DVector3D::Set(10.5, 0.5, 0.5), 1},
        {"between the zones", DVector3D::Set(6, 0.5, 0.5), 0},
        {"past both", DVector3D::Set(50, 0.5, 0.5), 0},
        {"below both", DVector3D::Set(1, -3, 0.5), 0},
    };
    for (const auto &c : cases) {
        SStructuredTraceState state = In(m_pZone1, 1, 0, 0);
        m_Search.searches = 0;
        StructuredRelocator(state, c.point);
        EXPECT_EQ(m_Search.searches, c.searches) << c.label;
        if (c.searches == 0) {
            EXPECT_EQ(state.zone, nullptr) << c.label;
            EXPECT_EQ(state.cell, SStreamlinePoint::kNoCell) << c.label;
        }
    }
}

// A line straddling the face between two zones goes back and forth: the
// zone it came from is searched around the cell it left first.
TEST_F(StructuredTracingTest, APointBackInThePreviousZonesBoxIsSearchedAroundTheCellItLeft)
{
    GetZoneData(m_Context, m_pZone1);
    GetZoneData(m_Context, m_pZone2);
    m_Context.frozen = true;
    const struct
    {
        const char *label;
        DVector3D point;
        CItem *hint;
        qint64 hintCell;
    } cases[] = {
        {"in the previous zone's box", DVector3D::Set(10.5, 0.5, 0.5), m_pZone2, 4},
        {"still in the current zone's box", DVector3D::Set(2.5, 1.5, 0.5), m_pZone1, 1},
    };
    for (const auto &c : cases) {
        SStructuredTraceState state = In(m_pZone1, 1, 0, 0);
        state.degenerate = true;
        state.previousZone = m_pZone2;
        state.previousCell = 4;
        StructuredRelocator(state, c.point);
        EXPECT_EQ(m_Search.lastHint, c.hint) << c.label;
        EXPECT_EQ(m_Search.lastHintCell, c.hintCell) << c.label;
    }
}

TEST_F(StructuredTracingTest, ADegenerateCellGoesStraightToTheZoneSearch)
{
    SStructuredTraceState state = In(m_pZone1, 1, 0, 0);
    state.degenerate = true;
    m_Search.answer = m_pZone1;
    m_Search.answerCell = 1;
    StructuredRelocator(state, DVector3D::Set(1.5, 0.5, 0.5));
    EXPECT_EQ(m_Search.searches, 1);
    EXPECT_EQ(state.cell, 1);
}

// Cells the walk reaches answer the relocation without the zone search; a
// point near a face, in a hole cell or past the zone still asks it. The
// search's answer (the other zone) shows who answered.
TEST_F(StructuredTracingTest, AWalkClearInsideACellOfTheZoneAnswersWithoutTheZoneSearch)
{
    m_Search.answer = m_pZone2;
    m_Search.answerCell = 3;
    const struct
    {
        const char *label;
        qint64 from[3];
        bool retrying;
        DVector3D point;
        int searches;
        qint64 cell;
    } cases[] = {
        {"two cells across", {2, 0, 0}, false, DVector3D::Set(0.5, 1.5, 1.5), 0, 0 + 4 * (1 + 3 * 1)},
        {"retrying in the current cell", {1, 0, 0}, true, DVector3D::Set(1.5, 0.5, 0.5), 0, 1},
        {"retrying two cells across", {0, 1, 0}, true, DVector3D::Set(2.5, 1.2, 1.7), 0, 2 + 4 * (1 + 3 * 1)},
        {"two cells across near a face", {0, 1, 0}, false, DVector3D::Set(2.002, 0.5, 1.5), 1, 3},
        {"retrying near a face", {1, 0, 0}, true, DVector3D::Set(1.5, 0.5, 0.999), 1, 3},
        {"in the hole cell", {1, 0, 0}, false, DVector3D::Set(0.5, 0.5, 0.5), 1, 3},
        {"retrying past the zone", {1, 0, 0}, true, DVector3D::Set(10.5, 0.5, 0.5), 1, 3},
    };
    for (const auto &c : cases) {
        SStructuredTraceState state = In(m_pZone1, c.from[0], c.from[1], c.from[2]);
        state.retrying = c.retrying;
        m_Search.searches = 0;
        StructuredRelocator(state, c.point);
        EXPECT_EQ(m_Search.searches, c.searches) << c.label;
        EXPECT_EQ(state.zone, c.searches ? m_pZone2 : m_pZone1) << c.label;
        EXPECT_EQ(state.cell, c.cell) << c.label;
    }
}

// The walk answers only where no cell but its own takes the point, even
// with the tolerance of the cell test: on a sheared, bulging block every
// cell is tested for each point the walk placed. Points lie at index-space
// positions of the cells clear of the faces, a little off them, on them and
// outside.
TEST_F(StructuredTracingTest, AWalkedCellIsTheOnlyCellThatTakesThePoint)
{
    const auto map = [](double x, double y, double z) {
        return DVector3D::Set(x + 0.4 * y + 0.15 * std::sin(1.3 * z + y), y + 0.2 * std::cos(0.9 * x + z),
                              z + 0.075 * x + 0.1 * std::sin(2.0 * y));
    };
    m_Scene.AddBlock(3, {6, 5, 5}, [&](qint64 i, qint64 j, qint64 k) {
        return map(double(i - 1), double(j - 1), double(k - 1));
    });
    CItem *zone = m_Scene.Simulation()->Add(TestModule::kBlockType, 3);
    zone->SetDimensions({6, 5, 5});
    SStructuredTraceContext unmasked;
    unmasked.simulationId = m_Scene.SimulationId();
    unmasked.simulation = &m_Search;
    SStructuredTraceState state(unmasked);
    state.zone = zone;
    state.zoneId = zone->GetId();
    state.data = GetZoneData(unmasked, zone);
    ASSERT_NE(state.data, nullptr);
    const StructuredZoneData &d = *state.data;
    state.strides[0] = 1;
    state.strides[1] = d.ni;
    state.strides[2] = d.ni * d.nj;
    state.stridesValid = true;
    const std::vector<double> along[3] = {{-0.2, 0.3, 0.9995, 1.0004, 1.5, 2.0, 2.7, 2.9998, 3.4, 4.0002, 4.6, 5.3},
                                          {-0.1, 0.4, 0.9996, 1.5, 2.0003, 2.6, 3.0, 3.7, 4.2},
                                          {-0.1, 0.4, 1.0, 1.5, 1.9997, 2.6, 3.0004, 3.7, 4.2}};
    const qint64 cells[3] = {d.ni - 1, d.nj - 1, d.nk - 1};
    // The point at index-space position (a, b, c) of the block's cells,
    // extrapolated from its outer cells beyond it.
    const auto trilinear = [&](const double at[3]) {
        qint64 ijk[3];
        double local[3];
        for (int axis = 0; axis < 3; ++axis) {
            ijk[axis] = std::clamp<qint64>(qint64(std::floor(at[axis])), 0, cells[axis] - 1);
            local[axis] = 2.0 * (at[axis] - double(ijk[axis])) - 1.0;
        }
        const qint64 base = ijk[0] + d.ni * (ijk[1] + d.nj * ijk[2]);
        const qint64 offsets[8] = {0, 1, 1 + d.ni, d.ni, 0, 1, 1 + d.ni, d.ni};
        DVector3D corners[8];
        for (int c = 0; c < 8; ++c) {
            const qint64 m = base + offsets[c] + (c < 4 ? 0 : d.ni * d.nj);
            corners[c] = DVector3D::Set(d.coordinates[0][m], d.coordinates[1][m], d.coordinates[2][m]);
        }
        CHexahedralCell hexahedron;
        hexahedron.SetCorners(corners);
        return hexahedron.Map(local[0], local[1], local[2]);
    };
    // Clear: a tenth of a cell or more inside the block and from every face.
    const auto clear = [&](const double at[3]) {
        for (int axis = 0; axis < 3; ++axis) {
            const double offFace = std::fabs(at[axis] - std::round(at[axis]));
            if (at[axis] < 0.0 || at[axis] > double(cells[axis]) || offFace < 0.1)
                return false;
        }
        return true;
    };
    int walked = 0;
    int clearPoints = 0;
    for (double a : along[0]) {
        for (double b : along[1]) {
            for (double c : along[2]) {
                const double at[3] = {a, b, c};
                const DVector3D point = trilinear(at);
                clearPoints += clear(at);
                state.cell = 2 + d.ni * (1 + d.nj * 2);
                qint64 cell = SStreamlinePoint::kNoCell;
                if (!WalkToClearCell(state, point, cell))
                    continue;
                ++walked;
                for (qint64 n = 0; n < d.ni * d.nj * d.nk; ++n) {
                    if (n % d.ni == cells[0] || (n / d.ni) % d.nj == cells[1] || n / (d.ni * d.nj) == cells[2])
                        continue;
                    SStructuredTraceState probe(unmasked);
                    probe.data = state.data;
                    std::copy(state.strides, state.strides + 3, probe.strides);
                    probe.stridesValid = true;
                    probe.cell = n;
                    EXPECT_EQ(StructuredCellTest(probe, point), n == cell)
                        << a << " " << b << " " << c << ": cell " << n << ", walked to " << cell;
                }
            }
        }
    }
    EXPECT_EQ(walked, clearPoints);
}

// A seed traced both ways is located once per run; another seed or another
// run searches again.
TEST_F(StructuredTracingTest, TheTwoDirectionsOfASeedLocateItOnce)
{
    m_Search.answer = m_pZone1;
    m_Search.answerCell = 1;
    const auto prepare = [&](SStructuredTraceContext &run) {
        run.simulation = &m_Search;
        run.simulationId = m_Scene.SimulationId();
        std::copy(m_Context.velocityIds, m_Context.velocityIds + 3, run.velocityIds);
    };
    const DVector3D seed = DVector3D::Set(1.5, 0.5, 0.5);
    const struct
    {
        const char *label;
        bool sameRun;
        DVector3D secondSeed;
        int searches;
    } cases[] = {
        {"the same seed", true, seed, 1},
        {"another seed", true, DVector3D::Set(1.5, 0.5, 0.6), 2},
        {"another run", false, seed, 2},
    };
    for (const auto &c : cases) {
        SStructuredTraceContext runs[2];
        prepare(runs[0]);
        prepare(runs[1]);
        m_Search.searchesWithoutHint = 0;
        EXPECT_FALSE(TraceStructuredSeed(runs[0], seed, true, 5, 1).isEmpty()) << c.label;
        EXPECT_FALSE(TraceStructuredSeed(runs[c.sameRun ? 0 : 1], c.secondSeed, false, 5, 1).isEmpty()) << c.label;
        EXPECT_EQ(m_Search.searchesWithoutHint, c.searches) << c.label;
    }
}

// A simulation whose zone search is safe from several threads is searched
// without the tracers' lock, for seeds and for stage points alike.
TEST_F(StructuredTracingTest, OnlyAZoneSearchThatIsNotThreadSafeIsMadeUnderTheLock)
{
    m_Search.answer = m_pZone1;
    m_Search.answerCell = 1;
    for (const bool threadSafe : {false, true}) {
        m_Search.threadSafe = threadSafe;
        m_Search.searches = m_Search.searchesUnderTheLock = 0;
        SStructuredTraceContext run;
        run.simulation = &m_Search;
        run.simulationId = m_Scene.SimulationId();
        EXPECT_FALSE(TraceStructuredSeed(run, DVector3D::Set(1.5, 0.5, 0.5), true, 5, 1).isEmpty());
        SStructuredTraceState state = In(m_pZone1, 1, 0, 0);
        state.degenerate = true;
        StructuredRelocator(state, DVector3D::Set(1.5, 0.5, 0.5));
        EXPECT_EQ(m_Search.searches, 2) << threadSafe;
        EXPECT_EQ(m_Search.searchesUnderTheLock, threadSafe ? 0 : 2) << threadSafe;
    }
}
