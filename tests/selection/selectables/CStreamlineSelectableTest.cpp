/*
 * Checks the streamline selectable from its seeds to its lines. Seeds are numbered packs inside
 * the selectable, and the markers drawn for them follow each change. Tracing goes through a
 * scripted subclass whose lines can be worked out by hand, and the fixture gives each of its tests
 * a fresh simulation. The longest test applies the same seed steps key by key and in bulk, then
 * demands identical saved bytes. The last one covers the cell index.
 */
#include "selection/selectables/CStreamlineSelectable.h"

#include "core/simulation/CSimulationManager.h"
#include "selection/CSelectableManager.h"
#include "selection/tracing/CStreamlineCellIndex.h"
#include "support/TSignalLog.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/data/CDerivedDataScene.h"
#include "support/data/VariableBuilders.h"
#include "view/drawables/points/CPointCloudDrawable.h"
#include "view/drawables/streamlines/CMultiLineDrawable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <tuple>

namespace
{
constexpr qint64 kView = 331;

// Traces by script: forward the seed and one step along +x per unit of the
// seed id, backward along -x.
class CScriptedStreamlines : public CStreamlineSelectable
{
public:
    using CStreamlineSelectable::CStreamlineSelectable;
    // Counts traced directions, not seeds: one seed traced both ways adds two. It is atomic so
    // that the count holds even if the calls come from several threads.
    std::atomic<int> traces{0};

protected:
    TraceOneDirection MakeTraceOneDirection() override
    {
        // The function keeps a pointer to this object, so it must not be called after the
        // selectable is gone.
        return [this](qint64 id, const DVector3D &seed, bool forward) {
            ++traces;
            StreamlinePolyline line;
            // The seed itself is step 0, so a line has id + 1 points: seed 2 at x = 10 gives 10,
            // 11, 12 forward.
            for (qint64 step = 0; step <= id; ++step)
                line.append(SStreamlinePoint{seed + DVector3D::Set(forward ? step : -step, 0, 0), 1, 0});
            return line;
        };
    }
};

// The script moves only along x, so x alone describes a line.
QVector<double> Xs(const StreamlinePolyline &line)
{
    QVector<double> xs;
    for (const SStreamlinePoint &point : line)
        xs << point.position.x;
    return xs;
}

class CStreamlineSelectableTest : public ::testing::Test
{
protected:
    void SetUp() override { m_nSimulation = OpenTestSimulation(kView); }
    void TearDown() override
    {
        // The selectable goes first, while the simulation and variables it refers to still exist.
        m_pSelectable.reset();
        ResetVariableManager();
        ResetSimulationManager();
    }
    // The fixture keeps ownership. The pointer is valid until the next Make or the end of the
    // test.
    CScriptedStreamlines *Make()
    {
        m_pSelectable = std::make_unique<CScriptedStreamlines>(1, m_nSimulation, kView, -1, true);
        return m_pSelectable.get();
    }

    qint64 m_nSimulation = -1;
    std::unique_ptr<CScriptedStreamlines> m_pSelectable;
};
} // namespace

TEST_F(CStreamlineSelectableTest, ANewSelectableShowsItsSeedsAsOrangeSpheresAndItsLinesInGray)
{
    CStreamlineSelectable *s = Make();
    // The order is fixed: lines first, seeds second.
    ASSERT_EQ(s->GetOwnDrawables().size(), 2);
    EXPECT_EQ(s->GetOwnDrawables()[0], s->GetStreamlineDrawable());
    EXPECT_EQ(s->GetOwnDrawables()[1], s->GetSeedDrawable());
    EXPECT_EQ(s->GetStreamlineDrawable()->GetWireframeColor(), QColor(Qt::gray));
    EXPECT_EQ(s->GetSeedDrawable()->GetWireframeColor(), QColor(255, 50, 0));
    EXPECT_TRUE(s->GetSeedDrawable()->m_bSpheres);
    EXPECT_EQ(s->GetSeedDrawable()->m_dPointSize, 8.0);
    EXPECT_TRUE(s->GetShowSeeds());
    EXPECT_NE(s->GetPlaneIntersector(), nullptr);
    EXPECT_EQ(s->GetColumnCount(), 2);
    EXPECT_EQ(s->GetBaseMask(), 5);
    EXPECT_TRUE(s->IsSupportAnnotationColormap());
    EXPECT_EQ(s->GetColumnText(0), "Streamlines");
    EXPECT_EQ(s->GetColumnText(1), "Seeds count: 0");
    // There are two columns, and an index past them gives an empty text.
    EXPECT_EQ(s->GetColumnText(2), "");
    EXPECT_EQ(s->GetStatusbarString(), "Streamlines - Seeds count: 0");
    EXPECT_EQ(s->GetIntegratorDirection(), 0);
    EXPECT_EQ(s->GetMaxSteps(), 20000);
    EXPECT_EQ(s->GetStepsPerCell(), 5);
    EXPECT_TRUE(CSelectableManager::Instance()->IsRegistered(s));
}

TEST_F(CStreamlineSelectableTest, SeedIdsFollowTheLargestInUseAndTheMarkersFollowTheSeeds)
{
    CStreamlineSelectable *s = Make();
    EXPECT_EQ(s->AddSeed(DVector3D::Set(1, 0, 0)), 1);
    EXPECT_EQ(s->AddSeed(DVector3D::Set(2, 0, 0)), 2);
    EXPECT_EQ(s->AddSeedInZone(DVector3D::Set(3, 0, 0), 7, IVector3D::Set(1, 2, 3)), 3);
    EXPECT_EQ(s->GetSeedZoneId(3), 7);
    EXPECT_EQ(s->GetSeedIJK(3), IVector3D::Set(1, 2, 3));
    // Leaves a hole at 2 which is not filled again: the largest id in use is 3, so the next seed
    // gets 4.
    s->RemoveSeed(2);
    EXPECT_EQ(s->GetSeedIds(), (QVector<qint64>{1, 3}));
    EXPECT_EQ(s->AddSeed(DVector3D::Set(4, 0, 0)), 4);
    // The index is a position in the list 1, 3, 4, so seed 4 is at 2, and a removed id gives -1.
    EXPECT_EQ(s->IndexOfSeed(4), 2);
    EXPECT_EQ(s->IndexOfSeed(2), -1);
    EXPECT_EQ(s->GetColumnText(1), "Seeds count: 3");
    EXPECT_EQ(s->GetSeedDrawable()->GetPoints(),
              (QVector<DVector3D>{DVector3D::Set(1, 0, 0), DVector3D::Set(3, 0, 0), DVector3D::Set(4, 0, 0)}));
    s->AddSeeds({DVector3D::Set(5, 0, 0), DVector3D::Set(6, 0, 0)});
    EXPECT_EQ(s->GetSeedIds(), (QVector<qint64>{1, 3, 4, 5, 6}));
}

// A pack whose seeds are not listed in ascending order used to get the last
// listed id plus one, which may be a seed in use.
TEST_F(CStreamlineSelectableTest, ASeedPackOutOfOrderNeverHandsOutAnIdInUse)
{
    CStreamlineSelectable *s = Make();
    // Written straight into the pack, so that 2 is listed before 1. The largest id in use is 2,
    // which makes 3 the next one.
    for (qint64 id : {2, 1}) {
        s->SetDouble(QStringLiteral("Seed.%1.Junk").arg(id), 1.0, 999999.0);
        s->SetDVector3D(QStringLiteral("Seed.%1").arg(id), DVector3D::Set(id, id, id), DVector3D());
    }
    const qint64 id = s->AddSeed(DVector3D::Set(9, 9, 9));
    EXPECT_EQ(id, 3);
    EXPECT_EQ(s->GetSeedCount(), 3);
    // The point of seed 2 is still there, so the new seed has not overwritten it.
    EXPECT_EQ(s->GetSeedPoints().count(DVector3D::Set(2, 2, 2)), 1);
}

TEST_F(CStreamlineSelectableTest, AnEmptyListOfSeedsChangesAndRedrawsNothing)
{
    CStreamlineSelectable *s = Make();
    s->AddSeed(DVector3D());
    // Connected after the first seed, so only the calls below are counted.
    TSignalLog<ISelectable *> updates(CSelectableManager::Instance(), &CSelectableManager::SignalUpdateSelectable);
    const QByteArray before = s->Save();
    s->AddSeeds({});
    EXPECT_EQ(updates.Count(), 0);
    EXPECT_EQ(s->Save(), before);
    // Shows that the log does listen, and that a filled list is announced once.
    s->AddSeeds({DVector3D::Set(1, 1, 1)});
    EXPECT_EQ(updates.Count(), 1);
}

namespace
{
// The fallback handed to the point setters. One case below adds a seed at exactly this point to
// stand for an unset one.
const DVector3D kNoPoint = DVector3D::Set(999999, 999999, 999999);
// The fallback for cells, as -1 is for zones. Setting a location to these values clears it.
const IVector3D kNoCell = IVector3D::Set(-1, -1, -1);

// One step on the seeds: points added, locations set (id, zone, cell), seeds removed, the seed packs
// dropped with their points kept (as reading a display file does), or packs of other names given a junk
// and a point.
struct SSeedStep
{
    QVector<DVector3D> added;
    // The ids need not belong to a seed; some cases locate seeds that do not exist.
    QVector<std::tuple<qint64, qint64, IVector3D>> located;
    QVector<qint64> removed;
    QVector<qint64> dropped;
    QStringList named;
};

void ApplyNamed(CStreamlineSelectable &s, const SSeedStep &step)
{
    for (const QString &name : step.named) {
        s.SetDouble(QStringLiteral("Seed.%1.Junk").arg(name), 1.0, 999999.0);
        s.SetDVector3D(QStringLiteral("Seed.%1").arg(name), DVector3D::Set(8, 8, 8), kNoPoint);
    }
}

// The step as the pack's own setters make it, one dotted key per value.
void ApplyByKeys(CStreamlineSelectable &s, const SSeedStep &step)
{
    // Named packs come first in both ways of applying a step, because their names can affect the
    // ids handed out next.
    ApplyNamed(s, step);
    // Starting at 1 gives the first seed id 1 when there are no packs or only negative ids. With 1
    // and 3 in use the result is 4.
    qint64 next = 1;
    for (qint64 id : s.GetChildIds("Seed"))
        next = std::max(next, id + 1);
    for (const DVector3D &point : step.added) {
        // Each new seed gets the same two values that AddSeeds has to write, since the saved bytes
        // are compared.
        s.SetDouble(QStringLiteral("Seed.%1.Junk").arg(next), 1.0, 999999.0);
        s.SetDVector3D(QStringLiteral("Seed.%1").arg(next++), point, kNoPoint);
    }
    for (const auto &[id, zone, ijk] : step.located) {
        s.SetInt(QStringLiteral("Seed.%1.ZoneId").arg(id), zone, -1);
        s.SetIVector3D(QStringLiteral("Seed.%1.IJK").arg(id), ijk, kNoCell);
    }
    for (qint64 id : step.removed)
        s.RemoveSeed(id);
    // The qualified call runs the base class version, which drops the pack but leaves the seed's
    // point behind.
    for (qint64 id : step.dropped)
        s.CDataPack::RemoveChild(QStringLiteral("Seed.%1").arg(id));
}

// The same step through the bulk calls. The stages must run in the order used by ApplyByKeys, or
// the two packs would differ for reasons of the test's own.
void ApplyInOnePass(CStreamlineSelectable &s, const SSeedStep &step)
{
    ApplyNamed(s, step);
    s.AddSeeds(step.added);
    // Three parallel lists: entry n of each belongs to the same location.
    QVector<qint64> ids, zones;
    QVector<IVector3D> cells;
    for (const auto &[id, zone, ijk] : step.located) {
        ids << id;
        zones << zone;
        cells << ijk;
    }
    // Also called with empty lists when a step locates nothing, which must then change nothing.
    s.SetSeedLocations(ids, zones, cells);
    for (qint64 id : step.removed)
        s.RemoveSeed(id);
    for (qint64 id : step.dropped)
        s.CDataPack::RemoveChild(QStringLiteral("Seed.%1").arg(id));
}

// Row(3, 1) gives (0, 1, 0), (1, 1, 0.5) and (2, 1, 1). Steps within a case use different y
// values, so their points cannot be confused.
QVector<DVector3D> Row(int count, double y)
{
    QVector<DVector3D> points;
    for (int n = 0; n < count; ++n)
        points << DVector3D::Set(n, y, 0.5 * n);
    return points;
}
} // namespace

TEST_F(CStreamlineSelectableTest, SeedsAddedAndLocatedInOnePassSaveTheBytesOfTheKeyByKeyPack)
{
    const IVector3D a = IVector3D::Set(1, 2, 3), b = IVector3D::Set(4, 5, 6);
    // Two cases reuse names on purpose. With 30 seeds, dropping 28 to 30 leaves 27 as the largest
    // id, so the next four become 28 to 31 and meet the points left behind. With 300 seeds,
    // removing 299 and 300 lets the next forty start at 299.
    const struct
    {
        const char *name;
        // Applied in order to the same pack. In the first case the five seeds become 1 to 5,
        // removing 2 and 5 leaves 1, 3 and 4, and the next row gets 5, 6 and 7, so the locations
        // given to 5 and 6 fall on new seeds.
        QVector<SSeedStep> steps;
    } cases[] = {
        {"added, located, removed, added again",
         {{Row(5, 0), {{1, 7, a}, {2, 8, b}, {4, 7, kNoCell}, {5, -1, a}}, {}, {}, {}},
          {{}, {{1, -1, kNoCell}}, {2, 5}, {}, {}},
          {Row(3, 1), {{5, 9, b}, {6, 9, a}}, {}, {}, {}}}},
        {"locations of no seed, cleared in two halves",
         {{Row(2, 0), {{43, 3, kNoCell}, {42, 3, a}, {44, 5, b}}, {}, {}, {}},
          {{}, {{42, -1, a}, {43, -1, b}, {44, -1, kNoCell}}, {}, {}, {}},
          {Row(1, 2), {{42, -1, kNoCell}}, {}, {}, {}}}},
        {"an unset point, and points left by dropped seeds",
         {{{DVector3D::Set(1, 1, 1), kNoPoint, DVector3D::Set(3, 3, 3)}, {}, {}, {}, {}},
          {{}, {}, {}, {1, 2, 3}, {}},
          {{kNoPoint, DVector3D::Set(5, 5, 5)}, {{1, 2, a}}, {}, {}, {}}}},
        {"packs named otherwise than their ids",
         {{{}, {}, {}, {}, {"007", "x", "3"}},
          {Row(2, 0), {{7, 4, a}, {3, 5, b}}, {}, {}, {"-2"}},
          {{}, {{4, 1, a}, {-2, 6, b}}, {}, {}, {}}}},
        {"packs named past an int, with signs or leading zeros",
         {{{}, {}, {}, {}, {"2147483648", "-2147483648", "+4", "-0", "00", "9223372036854775808"}},
          {Row(3, 0), {{-2147483648LL, 2, a}, {5, 3, b}, {7, 1, a}}, {}, {}, {}},
          {Row(2, 1), {{8, 4, b}}, {}, {}, {"-9223372036854775808"}}}},
        {"points named by the ids an add hands out, one of them long",
         {{Row(30, 0), {}, {}, {}, {}},
          {{}, {}, {}, {28, 29, 30}, {}},
          {Row(4, 2), {{28, 1, a}, {31, 2, b}}, {}, {}, {}}}},
        {"long enough for the name indexes",
         {{Row(300, 0), {{7, 1, a}, {150, 2, b}, {300, 1, a}}, {}, {}, {}},
          {{}, {}, {1, 150, 299, 300}, {}, {}},
          {Row(40, 3), {{300, 2, b}, {301, 1, a}}, {}, {}, {}}}},
    };
    // The steps on a binary pack and on a text-mode one.
    const auto check = [&](const char *name, const QVector<SSeedStep> &steps, bool text) {
        const std::string what = std::string(name) + (text ? " (text mode)" : "");
        CScriptedStreamlines byKeys(1, m_nSimulation, kView, -1, false);
        CScriptedStreamlines onePass(1, m_nSimulation, kView, -1, false);
        // Both packs must be in the same mode, or their bytes could not be compared.
        byKeys.TextModeFlag = onePass.TextModeFlag = text;
        for (const SSeedStep &step : steps) {
            ApplyByKeys(byKeys, step);
            ApplyInOnePass(onePass, step);
            // Compared after every step, so a failure shows at the step that caused it. A failed
            // assertion leaves only this lambda, and the remaining cases still run.
            ASSERT_EQ(onePass.CDataPack::Save(), byKeys.CDataPack::Save()) << what;
        }
        // The table reads all seeds at once into parallel lists. It is checked against the single
        // getters of the other selectable, which never went through the bulk calls.
        const CStreamlineSelectable::SSeedTable table = onePass.GetSeedTable();
        ASSERT_EQ(table.ids, byKeys.GetSeedIds()) << what;
        EXPECT_EQ(onePass.GetSeedPoints(), table.points) << what;
        for (int n = 0; n < table.ids.size(); ++n) {
            const qint64 id = table.ids.at(n);
            EXPECT_EQ(table.points.at(n), byKeys.GetSeedPoint(id)) << what << " seed " << id;
            EXPECT_EQ(table.zoneIds.at(n), byKeys.GetSeedZoneId(id)) << what << " seed " << id;
            EXPECT_EQ(table.ijks.at(n), byKeys.GetSeedIJK(id)) << what << " seed " << id;
        }
    };
    for (const auto &c : cases)
        for (const bool text : {false, true})
            check(c.name, c.steps, text);
}

TEST_F(CStreamlineSelectableTest, EachSeedIsTracedInItsModeAndTheLinesComeInSeedOrder)
{
    CScriptedStreamlines *s = Make();
    // The seeds get ids 1 and 2, so their lines reach one and two steps from the seed.
    s->AddSeeds({DVector3D::Set(0, 0, 0), DVector3D::Set(10, 0, 0)});
    const QVector<StreamlinePolyline> both = s->TraceAllSeeds(0);
    ASSERT_EQ(both.size(), 2);
    // Mode 0 joins both directions into one line: the backward part is turned round and the seed
    // appears once.
    EXPECT_EQ(Xs(both[0]), (QVector<double>{-1, 0, 1}));
    EXPECT_EQ(Xs(both[1]), (QVector<double>{8, 9, 10, 11, 12}));
    // Mode 1 is forward only.
    EXPECT_EQ(Xs(s->TraceAllSeeds(1)[1]), (QVector<double>{10, 11, 12}));
    // Mode 2 is backward only, and the line still starts at its seed.
    EXPECT_EQ(Xs(s->TraceAllSeeds(2)[0]), (QVector<double>{0, -1}));
    s->SetStreamlines(both);
    EXPECT_EQ(s->GetStreamlineDrawable()->GetLines().size(), 2);
    // The second line runs from 8 to 12, a length of 4; the first is only 2 long.
    EXPECT_EQ(s->GetStreamlineDrawable()->GetLongestLength(), 4.0);
}

TEST_F(CStreamlineSelectableTest, OnlyATimeChangeOfItsOwnViewRetracesAndOnlyShownLines)
{
    CScriptedStreamlines *s = Make();
    for (const char *name : {"U", "V", "W"})
        MakeField(m_nSimulation, name);
    s->AddSeed(DVector3D());
    CSimulationManager *manager = CSimulationManager::Instance();
    emit manager->SignalSimulationTimeChanged(kView, m_nSimulation);
    EXPECT_EQ(s->traces, 0) << "nothing traced before";
    s->SetStreamlines(s->TraceAllSeeds(1));
    // The tracing just done by the test has counted too, so the count starts afresh.
    s->traces = 0;
    // First the right simulation in another view, then the right view with another simulation:
    // both must match.
    emit manager->SignalSimulationTimeChanged(kView + 1, m_nSimulation);
    emit manager->SignalSimulationTimeChanged(kView, m_nSimulation + 1);
    EXPECT_EQ(s->traces, 0);
    emit manager->SignalSimulationTimeChanged(kView, m_nSimulation);
    // One seed traced both ways makes two calls, although the lines shown had been traced forward
    // only: the retrace does not reuse the mode of the earlier call.
    EXPECT_EQ(s->traces, 2);
}

TEST_F(CStreamlineSelectableTest, AClonesTakesTheDisplaySettingsButNeitherSeedsNorLines)
{
    CScriptedStreamlines *s = Make();
    // The source needs seeds and lines of its own, or their absence from the clone would prove
    // nothing.
    s->AddSeeds({DVector3D(), DVector3D::Set(1, 1, 1)});
    s->SetStreamlines(s->TraceAllSeeds(0));
    s->GetStreamlineDrawable()->SetLineThickness(3.5);
    s->SetShowSeeds(false);
    s->SetSphereScales(2.5, 0.5);
    // Clone returns the interface type. The cast gives null if the clone is of another class,
    // which the next line checks.
    std::unique_ptr<CStreamlineSelectable> clone(dynamic_cast<CStreamlineSelectable *>(s->Clone(kView, -1)));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetSeedCount(), 0);
    EXPECT_TRUE(clone->GetSeedDrawable()->GetPoints().isEmpty());
    EXPECT_TRUE(clone->GetStreamlineDrawable()->GetLines().isEmpty());
    EXPECT_EQ(clone->GetStreamlineDrawable()->GetLineThickness(), 3.5);
    EXPECT_FALSE(clone->GetShowSeeds());
    EXPECT_EQ(clone->GetSeedSphereScale(), 2.5);
    // The scale must reach the clone's drawables as well as its own setting.
    EXPECT_EQ(clone->GetSeedDrawable()->m_dSphereScale, 2.5);
    EXPECT_EQ(clone->GetStreamlineDrawable()->m_dSphereScale, 0.5);
    EXPECT_FALSE(clone->GetSeedDrawable()->IsVisible());

    // A damaged record changes nothing.
    const QByteArray record = s->SaveDisplaySettings();
    // Three bytes short, then one byte too long: the record has to be used up exactly.
    EXPECT_FALSE(clone->LoadDisplaySettings(record.left(record.size() - 3), 1.7));
    EXPECT_FALSE(clone->LoadDisplaySettings(record + "x", 1.7));
    // The intact record loads, so the two refusals were due to the damage.
    EXPECT_TRUE(clone->LoadDisplaySettings(record, 1.7));
}

TEST_F(CStreamlineSelectableTest, HiddenSeedsStayHiddenWhileTheLinesAreShown)
{
    CStreamlineSelectable *s = Make();
    s->SetVisible(false, false);
    EXPECT_FALSE(s->GetStreamlineDrawable()->IsVisible());
    EXPECT_FALSE(s->GetSeedDrawable()->IsVisible());
    s->SetShowSeeds(false);
    // Showing the selectable brings back the lines but must respect the seeds' own switch.
    s->SetVisible(true, false);
    EXPECT_TRUE(s->GetStreamlineDrawable()->IsVisible());
    EXPECT_FALSE(s->GetSeedDrawable()->IsVisible());
}

TEST(CStreamlineSelectableIndexTest, TheCellIndexIsBuiltOnceForTheUnstructuredBlockAndKept)
{
    CDerivedDataScene scene;
    scene.AddVariable("U", [](const DVector3D &p) { return p.x; });
    scene.AddZone(4, MakeTetrahedralLattice({2, 2, 2}, Lattice()));
    scene.Simulation()->Add(TestModule::kBlockType, 4);
    {
        // The inner scope ends this selectable before another simulation is opened below.
        CStreamlineSelectable s(1, scene.SimulationId(), 1, -1, false);
        ASSERT_TRUE(s.EnsureSpatialIndex());
        const CStreamlineCellIndex *index = s.GetSpatialIndex();
        ASSERT_NE(index, nullptr);
        EXPECT_EQ(index->GetItemId(), 4);
        EXPECT_EQ(index->GetCellBoxes().size(), 48);
        SShapeWeights weights;
        qint64 corners[8];
        // A result of zero or more is the cell that holds the point; a negative one would mean
        // that none was found.
        EXPECT_GE(index->FindCell(DVector3D::Set(0.3, 0.6, 1.2), weights, corners), 0);
        EXPECT_TRUE(s.EnsureSpatialIndex());
        // The same address shows that the second call kept the index and did not build another.
        EXPECT_EQ(s.GetSpatialIndex(), index);
    }
    // A simulation with no block to index: the call reports failure and leaves no index behind.
    CStreamlineSelectable none(1, OpenTestSimulation(7), 7, -1, false);
    EXPECT_FALSE(none.EnsureSpatialIndex());
    EXPECT_EQ(none.GetSpatialIndex(), nullptr);
}
