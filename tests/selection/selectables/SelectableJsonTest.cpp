/*
 * Checks what ReadJson does to selectables that already hold settings, for complete, short and
 * malformed input. The tests first set known values, then read an object and compare the state, so
 * a key that was left out can be told from one that was read and rejected. Subjects are looked up
 * among the selectables of the open simulation, by item name or by mask and position, so those
 * must exist before the read. The last test reads the same streamline object twice to show that
 * seeds do not pile up.
 */
#include "core/items/CItem.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CExtremePointSelectable.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "view/drawables/points/CPointCloudDrawable.h"

#include "support/CapturedMessages.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/selection/CTestSelectable.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
constexpr qint64 kView = 9;

class SelectableJsonTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        m_Own.clear();
        ResetSimulationManager();
    }
    template <typename T> T *Keep(T *made)
    {
        m_Own.emplace_back(made);
        return made;
    }

    // Must stay declared before m_nSimulation. Members are initialised in order of declaration,
    // and OpenTestSimulation writes this pointer during the next initialiser; in the other order
    // the nullptr here would overwrite it.
    CTestSimulation *m_pSimulation = nullptr;
    qint64 m_nSimulation = OpenTestSimulation(kView, &m_pSimulation);
    std::vector<std::unique_ptr<ISelectable>> m_Own;
};
} // namespace

TEST_F(SelectableJsonTest, ACoordinateSurfaceObjectSetsThePlaneAndRefusesAnIdThatIsNoUuidOrAShortNormal)
{
    CItem *wing = m_pSimulation->Add(TestModule::kBlockType);
    wing->SetName("wing", 0);
    CTestSelectable *subject = Keep(new CTestSelectable(1, m_nSimulation, kView, wing->GetId()));
    // One object to read and the state expected after it. The surface starts with normal (0, 0,
    // 1), value 5 and range -10 to 10, so those numbers in a case mean "unchanged".
    struct SCase
    {
        const char *name;
        QJsonObject object;
        bool result;
        DVector3D normal;
        std::pair<double, double> range;
        double value;
        QVector<qint64> subjects;
        bool keepsId;
        const char *refusal = "invalid saved surface identity";
    };
    const std::pair<double, double> range{-10, 10};
    // Names the item and gives no mask, which is enough to find the selectable on the wing block.
    const QJsonArray byName{QJsonObject{{"name", "wing"}}};
    const QVector<qint64> none;
    const QVector<qint64> wingOnly{subject->GetSerial()};
    // A new range pulls the value in with it: 5 becomes 1 under 0 to 1. A range of one number is
    // read as 0 to 0, which takes the value to 0, and the read still succeeds. A refused object
    // changes nothing, not even through its valid keys, which is why planeValue 2 and the subjects
    // leave no trace there.
    const QVector<SCase> cases = {
        {"empty id", {{"persistentId", ""}, {"planeValue", 2}, {"subjects", byName}}, false, {0, 0, 1}, range, 5,
         none, true},
        {"range clamps", {{"planeRange", QJsonArray{0, 1}}}, true, {0, 0, 1}, {0, 1}, 1, none, true},
        {"short range", {{"planeRange", QJsonArray{3}}}, true, {0, 0, 1}, {0, 0}, 0, none, true},
        // Refused whole, as an id that is no UUID is: the value goes unread.
        {"short normal",
         {{"planeNormal", QJsonArray{1, 0}}, {"planeValue", 2}},
         false,
         {0, 0, 1},
         range,
         5,
         none,
         true,
         "invalid saved plane normal"},
        {"a normal of no numbers",
         {{"planeNormal", QJsonArray{"1", "0", "0"}}, {"subjects", byName}},
         false,
         {0, 0, 1},
         range,
         5,
         none,
         true,
         "invalid saved plane normal"},
        {"a normal of four numbers takes the first three", {{"planeNormal", QJsonArray{0, 1, 0, 7}}}, true, {0, 1, 0},
         range, 5, none, true},
        {"value, subjects by name without mask", {{"planeValue", 2}, {"subjects", byName}}, true, {0, 0, 1}, range,
         2, wingOnly, true},
        {"new id", {{"persistentId", "{5b0c8d62-5c43-4a57-9e8e-6a4c1b1d2e3f}"}}, true, {0, 0, 1}, range, 5, none,
         false},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto *surface = Keep(new CCoordinateSurfaceSelectable(2, m_nSimulation, kView, -1, true));
        // The range is set before the plane, so that 5 already lies within it.
        surface->GetIntersector()->SetPlaneRange(range);
        surface->GetIntersector()->SetPlane(DVector3D{0, 0, 1}, 5);
        const QString id = surface->GetPersistentId();
        CCapturedMessages messages;
        EXPECT_EQ(surface->ReadJson(c.object, 1.0), c.result);
        // Works in both directions: a refused object must log its message, and an accepted one
        // must not.
        EXPECT_EQ(messages.AnyContains(QStringLiteral("CCoordinateSurfaceSelectable: %1").arg(c.refusal)), !c.result);
        const DVector3D &normal = surface->GetIntersector()->GetNormal();
        EXPECT_TRUE(normal == c.normal) << normal.x << " " << normal.y << " " << normal.z;
        EXPECT_EQ(surface->GetIntersector()->GetPlaneRange(), c.range);
        EXPECT_EQ(surface->GetIntersector()->GetValue(), c.value);
        EXPECT_EQ(surface->GetIntersector()->GetSubjects(), c.subjects);
        EXPECT_EQ(surface->GetPersistentId() == id, c.keepsId);
    }
}

TEST_F(SelectableJsonTest, AnExtremePointBindsSubjectsByPositionAndReadsIntegersStrictly)
{
    // Serials of the mask 4 selectables alone. Mask 2 ones are created in between, so a position
    // counted over both kinds would pick a different object: position 2 of the whole row has mask
    // 2, while fours[2] is its sixth entry.
    QVector<qint64> fours;
    for (int n = 0; n < 5; ++n) {
        Keep(new CTestSelectable(2, m_nSimulation, kView, -1));
        fours << Keep(new CTestSelectable(4, m_nSimulation, kView, -1))->GetSerial();
    }
    struct SCase
    {
        const char *name;
        QJsonObject object;
        QVector<qint64> subjects;
        qint32 extremeOperator;
        bool validMinimumColor;
    };
    // A subjects key replaces the old list even when nothing is found, as with index 7 of five or
    // an entry without a mask. Without the key the earlier subject stays. 1.5 is neither rounded
    // nor cut to 1 but read as 0.
    const QVector<SCase> cases = {
        {"index 2", {{"subjects", QJsonArray{QJsonObject{{"mask", 4}, {"index", 2}}}}, {"extremeOperator", 2}},
         {fours[2]}, 2, true},
        {"index 7 of five", {{"subjects", QJsonArray{QJsonObject{{"mask", 4}, {"index", 7}}}}}, {}, 0, true},
        {"no mask", {{"subjects", QJsonArray{QJsonObject{{"index", 0}}}}}, {}, 0, true},
        {"operator 1.5", {{"extremeOperator", 1.5}}, {fours[0]}, 0, true},
        {"three colour components", {{"minPointColor", QJsonArray{1, 0, 0}}}, {fours[0]}, 0, false},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto *extreme = Keep(new CExtremePointSelectable(32, m_nSimulation, kView, -1, true));
        extreme->AddSubject(fours[0]);
        // Differs from the 0 that an unreadable number gives, so an operator left alone shows up
        // as 3.
        extreme->SetExtremeOperator(3);
        EXPECT_TRUE(extreme->ReadJson(c.object, 1.0));
        EXPECT_EQ(extreme->GetSubjects(), c.subjects);
        // The case's operator counts only if its object has the key; otherwise the preset must
        // survive.
        EXPECT_EQ(extreme->GetExtremeOperator(), c.object.contains("extremeOperator") ? c.extremeOperator : 3);
        EXPECT_EQ(extreme->GetMinimumColor().isValid(), c.validMinimumColor);
        EXPECT_EQ(extreme->GetExtremeVariable(), -1);
    }
}

TEST_F(SelectableJsonTest, AStreamlineTakesTheSeedsOfItsSeedDrawableOnceAndLocatesTheFirstOnes)
{
    CStreamlineSelectable source(8, m_nSimulation, kView, -1, false);
    source.AddSeeds({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    QJsonObject object = source.WriteJson();
    // Three zone ids but two index triples for four seeds. A seed is located only where both lists
    // have an entry, so the third keeps zone -1 although a 6 is given for it.
    object.insert("seedZoneIds", QJsonArray{4, 5, 6});
    object.insert("seedIJKs", QJsonArray{QJsonArray{1, 2, 3}, QJsonArray{4, 5, 6}});

    auto *target = Keep(new CStreamlineSelectable(8, m_nSimulation, kView, -1, true));
    // A seed of its own that the first read must replace.
    target->AddSeed({9, 9, 9});
    // The second round must again find four seeds, not eight.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(target->ReadJson(object, 1.0));
        EXPECT_EQ(target->GetSeedPoints(), source.GetSeedPoints());
        const QVector<qint64> ids = target->GetSeedIds();
        ASSERT_EQ(ids.size(), 4);
        EXPECT_EQ(target->GetSeedZoneId(ids[0]), 4);
        EXPECT_EQ(target->GetSeedIJK(ids[1]), (IVector3D{4, 5, 6}));
        EXPECT_EQ(target->GetSeedZoneId(ids[2]), -1);
        EXPECT_EQ(target->GetSeedIJK(ids[3]), (IVector3D{-1, -1, -1}));
    }
}
