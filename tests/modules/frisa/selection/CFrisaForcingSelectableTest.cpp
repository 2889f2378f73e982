// The force-overlap boxes between two zones, and the phantom shape selectables' copies.
#include "modules/frisa/selection/CFrisaForcingSelectable.h"

#include "core/modules/CModuleRegistry.h"
#include "modules/frisa/CFrisaModule.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/selection/CCylinderSelectable.h"
#include "modules/frisa/selection/CEllipseSelectable.h"
#include "modules/frisa/selection/CEllipsoidSelectable.h"
#include "modules/frisa/selection/CFanSelectable.h"
#include "modules/frisa/selection/CRegionSelectable.h"
#include "selection/CSelectableManager.h"
#include "support/core/ManagerReset.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"
#include "view/drawables/shapes/CCylinderDrawable.h"
#include "view/drawables/shapes/CEllipsoidDrawable.h"
#include "view/drawables/shapes/CFanDrawable.h"
#include "view/drawables/shapes/CRegionDrawable.h"
#include "view/drawables/surface/CSurfaceDrawable.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
constexpr qint64 kViewId = 1;
constexpr qint64 kOtherViewId = 2;

using SSide = CFrisaForcingSelectable::SSide;

// The two zones differ in size on every axis, so a box that is drawn on or clipped to the wrong
// zone shows in its indices. Tests build a forcing selectable from two sides and read back the
// ranges of its six faces per side.
class CFrisaForcingSelectableTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CFrisaModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    void SetUp() override
    {
        m_pSimulation = CFrisaTestSimulation::Added(kViewId);
        m_nWing = AddZone(QStringLiteral("wing"), IVector3D{50, 20, 10});
        m_nTail = AddZone(QStringLiteral("tail"), IVector3D{30, 15, 8});
    }
    void TearDown() override { ResetSimulationManager(); }

    qint64 AddZone(const QString &name, const IVector3D &dims)
    {
        auto *zone = new CZone();
        zone->SetDimensions(dims);
        return m_pSimulation->Add(zone, name);
    }

    // The caller owns the result. Held as a local in a test, it is destroyed before TearDown
    // resets the simulation it refers to.
    std::unique_ptr<CFrisaForcingSelectable> Make(const SSide &side0, const SSide &side1, qint64 logi)
    {
        return std::make_unique<CFrisaForcingSelectable>(1024, m_pSimulation->GetSimulationId(), kViewId, 99, side0,
                                                         side1, logi, true);
    }

    CFrisaTestSimulation *m_pSimulation = nullptr;
    qint64 m_nWing = -1;
    qint64 m_nTail = -1;
};

TEST_F(CFrisaForcingSelectableTest, ABoxReachesLogiLayersFromItsFaceClippedToTheZone)
{
    struct SCase
    {
        const char *name;
        qint32 face;
        qint64 logi;
        qint64 start;
        qint64 end;
    };
    // The wing has 50 nodes along I.
    const SCase cases[] = {
        {"odd face", 1, 3, 47, 50},           {"even face", 0, 3, 1, 4},
        {"one layer on an even face", 0, 0, 1, 1}, {"one layer on an odd face", 1, 0, 50, 50},
        {"deeper than the zone, even", 0, 60, 1, 50}, {"deeper than the zone, odd", 1, 49, 1, 50},
    };
    for (const SCase &c : cases) {
        const SSide side{m_nWing, c.face, IVector3D{1, 2, 3}, IVector3D{50, 12, 9}};
        const auto forcing = Make(side, side, c.logi);
        // All six faces share the range of the box and differ only in where they lie. An even face
        // sits at the start of its axis and an odd one at the end, and face / 2 is the axis: face
        // 3 lies at the end of J.
        for (int face = 0; face < 6; ++face) {
            const CSurfaceDrawable *drawn = forcing->GetFace(0, face);
            EXPECT_EQ(drawn->GetRangeStart(), (IVector3D{c.start, 2, 3})) << c.name << " face " << face;
            EXPECT_EQ(drawn->GetRangeEnd(), (IVector3D{c.end, 12, 9})) << c.name << " face " << face;
            EXPECT_EQ(drawn->GetConstIndices(), face % 2 == 0 ? drawn->GetRangeStart() : drawn->GetRangeEnd())
                << c.name << " face " << face;
            EXPECT_EQ(drawn->GetConstAxis(), face / 2) << c.name;
        }
        // The item's range stays as it gave it.
        EXPECT_EQ(forcing->GetSide(0).min, (IVector3D{1, 2, 3})) << c.name;
    }
}

TEST_F(CFrisaForcingSelectableTest, AnotherZoneRestartsTheSideOnTheWholeZoneAtKmin)
{
    const auto forcing = Make(SSide{m_nWing, 1, IVector3D{1, 2, 3}, IVector3D{50, 12, 9}},
                              SSide{m_nTail, 0, IVector3D{1, 1, 1}, IVector3D{30, 15, 8}}, 2);
    // The spy is created after the selectable, so signals from its construction are not counted.
    QSignalSpy updates(CSelectableManager::Instance(), &CSelectableManager::SignalUpdateSelectable);
    // Setting the zone a side already has does nothing: no update goes out, and the chosen face
    // and range are kept.
    forcing->SetSideZone(0, m_nWing);
    EXPECT_EQ(updates.count(), 0);
    EXPECT_EQ(forcing->GetSide(0).face, 1);

    // A range from the wing need not fit the tail, so a real change of zone drops the old face and
    // range and starts with face 4 on the whole new zone.
    forcing->SetSideZone(0, m_nTail);
    const SSide &side = forcing->GetSide(0);
    EXPECT_EQ(side.face, 4);
    EXPECT_EQ(side.min, (IVector3D{1, 1, 1}));
    EXPECT_EQ(side.max, (IVector3D{30, 15, 8}));
    EXPECT_EQ(forcing->GetFace(0, 0)->GetItemId(), m_nTail);
    EXPECT_EQ(forcing->GetFace(0, 4)->GetRangeEnd(), (IVector3D{30, 15, 3}));
    // Zone, face and range all change, yet only one update goes out.
    EXPECT_EQ(updates.count(), 1);
}

TEST_F(CFrisaForcingSelectableTest, SwappedSidesDrawEachBoxOnTheOtherZone)
{
    const SSide wing{m_nWing, 1, IVector3D{1, 1, 1}, IVector3D{50, 20, 10}};
    const SSide tail{m_nTail, 2, IVector3D{1, 1, 1}, IVector3D{30, 15, 8}};
    const auto forcing = Make(wing, tail, 1);
    for (const auto &[side, to] : {std::pair<int, SSide>{0, tail}, {1, wing}}) {
        // The zone has to be set first, because changing it resets face and range. Called later,
        // it would undo the other three setters.
        forcing->SetSideZone(side, to.zoneId);
        forcing->SetSideFace(side, to.face);
        forcing->SetSideMin(side, to.min);
        forcing->SetSideMax(side, to.max);
    }
    EXPECT_EQ(forcing->GetFace(0, 2)->GetItemId(), m_nTail);
    // Side 0 now starts at the low J face of the tail, and logi 1 gives the layers 1 to 2.
    EXPECT_EQ(forcing->GetFace(0, 2)->GetRangeEnd(), (IVector3D{30, 2, 8}));
    EXPECT_EQ(forcing->GetFace(1, 0)->GetItemId(), m_nWing);
    EXPECT_EQ(forcing->GetFace(1, 0)->GetRangeStart(), (IVector3D{49, 1, 1}));
    EXPECT_EQ(forcing->GetStatusbarString(), "Force Overlap Between [tail] and [wing]");
}

TEST_F(CFrisaForcingSelectableTest, TextsNameBothZonesAndADashForAMissingOne)
{
    // No zone has the id 12345. The selectable must still be built, with a dash wherever the name
    // of that zone would stand.
    const auto forcing = Make(SSide{m_nWing, 0, IVector3D{1, 1, 1}, IVector3D{50, 20, 10}},
                              SSide{12345, 0, IVector3D{1, 1, 1}, IVector3D{1, 1, 1}}, 0);
    EXPECT_EQ(forcing->GetColumnText(0), "wing");
    EXPECT_EQ(forcing->GetColumnText(1), "-");
    EXPECT_EQ(forcing->GetColumnText(2), " ");
    EXPECT_EQ(forcing->GetStatusbarString(), "Force Overlap Between [wing] and [-]");
    // A missing zone has no layer to draw along the face direction.
    EXPECT_EQ(forcing->GetFace(1, 0)->GetRangeEnd().i, 0);
}

TEST_F(CFrisaForcingSelectableTest, ACloneInAnotherViewKeepsSidesLogiAndDisplay)
{
    const auto forcing = Make(SSide{m_nWing, 1, IVector3D{1, 2, 3}, IVector3D{50, 12, 9}},
                              SSide{m_nTail, 0, IVector3D{2, 2, 2}, IVector3D{30, 15, 8}}, 4);
    // Colour and display type are changed after construction, so a clone made only from the
    // constructor arguments would fail the checks below.
    forcing->SetSideColor(1, Qt::red);
    forcing->SetDisplayType(2, false);
    // Clone returns a plain pointer that the caller has to own. Its type is the interface, hence
    // the cast before the sides can be read.
    std::unique_ptr<ISelectable> clone(forcing->Clone(kOtherViewId, 100));
    auto *copy = dynamic_cast<CFrisaForcingSelectable *>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetViewId(), kOtherViewId);
    EXPECT_EQ(copy->GetLogi(), 4);
    EXPECT_EQ(copy->GetSide(1).min, (IVector3D{2, 2, 2}));
    // The box is worked out from zone, face, range and logi, so equal ends show that the clone has
    // rebuilt its drawables from the copied sides.
    EXPECT_EQ(copy->GetFace(1, 3)->GetRangeEnd(), forcing->GetFace(1, 3)->GetRangeEnd());
    EXPECT_EQ(copy->GetFace(1, 3)->GetShadeColor(), QColor(Qt::red));
    EXPECT_EQ(copy->GetDisplayType(), 2);
}

TEST_F(CFrisaForcingSelectableTest, AShapeCloneInAnotherViewHasTheSourceShapeAndDisplay)
{
    const qint64 simulationId = m_pSimulation->GetSimulationId();
    // Each row builds a source, changes one value of its drawable and then compares source and
    // clone. The changed value differs from the one given at construction, so a clone that repeats
    // the original arguments is caught.
    struct SCase
    {
        const char *name;
        std::function<CItemSelectable *()> make;
        std::function<void(CItemSelectable *)> change;
        std::function<bool(const CItemSelectable &, const CItemSelectable &)> sameShape;
    };
    const SCase cases[] = {
        {"cylinder",
         [&] { return new CCylinderSelectable(32, simulationId, kViewId, 5, QPointF(0, 1), QPointF(0.5, 2), 3); },
         [](CItemSelectable *s) { static_cast<CCylinderSelectable *>(s)->GetDrawable()->SetSpan(7); },
         [](const CItemSelectable &a, const CItemSelectable &b) {
             const auto *x = static_cast<const CCylinderSelectable &>(a).GetDrawable();
             const auto *y = static_cast<const CCylinderSelectable &>(b).GetDrawable();
             // The span starts at 3 and is changed to 7. Checking it on both sides also shows that
             // cloning leaves the source as it was.
             return x->GetRadii0() == y->GetRadii0() && x->GetRadii1() == y->GetRadii1() &&
                    y->GetSpan() == 7.0 && x->GetSpan() == 7.0;
         }},
        {"ellipse", [&] { return new CEllipseSelectable(32, simulationId, kViewId, 5, 1, 2, -3); },
         [](CItemSelectable *s) { static_cast<CEllipseSelectable *>(s)->GetDrawable()->SetRadiusB(4); },
         [](const CItemSelectable &a, const CItemSelectable &b) {
             const auto *x = static_cast<const CEllipseSelectable &>(a).GetDrawable();
             const auto *y = static_cast<const CEllipseSelectable &>(b).GetDrawable();
             // Radius B was changed from 2 to 4. The span of -3 must keep its sign, so a clone may
             // not take its absolute value.
             return x->GetRadiusA() == y->GetRadiusA() && y->GetRadiusB() == 4.0 && y->GetSpan() == -3.0;
         }},
        {"ellipsoid", [&] { return new CEllipsoidSelectable(32, simulationId, kViewId, 5, 1, 2); },
         [](CItemSelectable *s) { static_cast<CEllipsoidSelectable *>(s)->GetDrawable()->SetRadiusA(5); },
         [](const CItemSelectable &, const CItemSelectable &b) {
             const auto *y = static_cast<const CEllipsoidSelectable &>(b).GetDrawable();
             // Radius A was changed from 1 to 5, while B still has its constructor value of 2.
             return y->GetRadiusA() == 5.0 && y->GetRadiusB() == 2.0;
         }},
        {"fan",
         [&] {
             const QVector<DVector3D> points{DVector3D::Set(0, 0, 0), DVector3D::Set(1, 0, 0), DVector3D::Set(0, 1, 0)};
             return new CFanSelectable(32, simulationId, kViewId, 5, points, 0.5);
         },
         [](CItemSelectable *s) { static_cast<CFanSelectable *>(s)->GetDrawable()->SetThickness(2); },
         [](const CItemSelectable &a, const CItemSelectable &b) {
             const auto *x = static_cast<const CFanSelectable &>(a).GetDrawable();
             const auto *y = static_cast<const CFanSelectable &>(b).GetDrawable();
             // The size is checked as well, because two empty point lists would also compare
             // equal.
             return x->GetPoints() == y->GetPoints() && y->GetPoints().size() == 3 && y->GetThickness() == 2.0;
         }},
        {"region",
         [&] {
             return new CRegionSelectable(32, simulationId, kViewId, 5, DVector3D::Set(0, 0, 0),
                                          DVector3D::Set(1, 2, 3));
         },
         [](CItemSelectable *s) {
             static_cast<CRegionSelectable *>(s)->GetDrawable()->SetBox(DVector3D::Set(-1, 0, 0),
                                                                       DVector3D::Set(4, 5, 6));
         },
         [](const CItemSelectable &, const CItemSelectable &b) {
             const auto *y = static_cast<const CRegionSelectable &>(b).GetDrawable();
             // SetBox replaced both corners, so neither of the constructor's corners may come back
             // in the clone.
             return y->GetFirstCorner() == DVector3D::Set(-1, 0, 0) && y->GetSecondCorner() == DVector3D::Set(4, 5, 6);
         }},
    };
    for (const SCase &c : cases) {
        std::unique_ptr<CItemSelectable> source(c.make());
        c.change(source.get());
        source->SetDisplayType(1, false);
        // View and item id are both new, 2 instead of 1 and 6 instead of 5, so the checks below
        // can tell the clone's own values from ones copied from the source.
        std::unique_ptr<ISelectable> clone(source->Clone(kOtherViewId, 6));
        auto *copy = dynamic_cast<CItemSelectable *>(clone.get());
        ASSERT_NE(copy, nullptr) << c.name;
        // The cast only proves the common base class. The class name shows that the clone has the
        // same concrete type, which the static casts in sameShape rely on.
        EXPECT_STREQ(copy->metaObject()->className(), source->metaObject()->className()) << c.name;
        EXPECT_EQ(copy->GetMask(), 32) << c.name;
        EXPECT_EQ(copy->GetViewId(), kOtherViewId) << c.name;
        EXPECT_EQ(copy->GetItemId(), 6) << c.name;
        EXPECT_TRUE(c.sameShape(*source, *copy)) << c.name;
        EXPECT_EQ(copy->GetDisplayType(), 1) << c.name;
        // The clone must be in the list of its own view exactly once: 0 would mean it was not
        // registered there, 2 that it was registered twice. The check runs while the clone is
        // alive, as it is destroyed at the end of each pass.
        EXPECT_EQ(CSelectableManager::Instance()->GetSelectableList(kOtherViewId, simulationId).count(clone.get()), 1)
            << c.name;
    }
}
} // namespace
