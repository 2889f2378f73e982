// The phantom shapes: keys and defaults, the placement their defining points
// give, the refused values with their messages, the fan's corners kept in
// one plane and edited in world, the stream form, and the subject lists
// when other items go or ids move.
#include "modules/frisa/model/phantoms/CCylinderPhantom.h"
#include "modules/frisa/model/phantoms/CEllipsePhantom.h"
#include "modules/frisa/model/phantoms/CEllipsoidPhantom.h"
#include "modules/frisa/model/phantoms/CFanPhantom.h"
#include "modules/frisa/model/phantoms/CRegionPhantom.h"

#include "selection/CSelectableManager.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"
#include "modules/frisa/selection/CCylinderSelectable.h"
#include "modules/frisa/selection/CEllipseSelectable.h"
#include "modules/frisa/selection/CFanSelectable.h"
#include "view/drawables/shapes/CEllipseDrawable.h"
#include "view/drawables/shapes/CCylinderDrawable.h"
#include "view/drawables/shapes/CFanDrawable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{
constexpr qint64 kViewId = 1;

// Compares each component with an absolute tolerance of 1e-12, enough for the rounding that
// rotations leave on coordinates of this size.
void ExpectNear(const DVector3D &actual, const DVector3D &expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
    EXPECT_NEAR(actual.z, expected.z, 1e-12);
}

// Keeps the order in which the prompts came, so comparing the list also checks their number.
QStringList PromptTexts(const CScriptedPromptService &prompts)
{
    QStringList texts;
    for (const auto &prompt : prompts.Prompts())
        texts.append(prompt.text);
    return texts;
}

STransformMatrix Translation(const DVector3D &by)
{
    STransformMatrix t;
    t.PreTranslate(by);
    return t;
}

// The prompt service lives as long as the test, including TearDown. Tests that check messages
// create a service of their own, which then receives them. Only some tests need a simulation, so
// the fixture makes none.
class CPhantomTest : public ::testing::Test
{
protected:
    void TearDown() override { ResetSimulationManager(); }

    CScriptedPromptService m_Prompts;
};

TEST_F(CPhantomTest, EachShapeIsAPhantomOfItsShapeTypeAndName)
{
    // The makers return bare pointers. No simulation takes these phantoms over, so the loop holds
    // each in a unique_ptr.
    const struct {
        std::function<CPhantom *()> make;
        int shape;
        const char *name;
    } cases[] = {
        {[] { return new CRegionPhantom(); }, 0, "Region"},
        {[] { return new CEllipsePhantom(); }, 1, "Ellipse"},
        {[] { return new CEllipsoidPhantom(); }, 2, "Ellipsoid"},
        {[] { return new CCylinderPhantom(); }, 3, "Cylinder"},
        {[] { return new CFanPhantom(); }, 4, "Fan"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CPhantom> phantom(c.make());
        EXPECT_EQ(phantom->GetItemType(), 3);
        // The same value the selectables report as their mask.
        EXPECT_EQ(phantom->GetCategory(), 32);
        EXPECT_EQ(phantom->GetShapeType(), c.shape);
        EXPECT_EQ(phantom->GetAuxValue(), c.shape);
        EXPECT_EQ(phantom->GetDescription(), c.name);
        // The default points already lie as the local frame expects, starting at the origin and
        // running along x, so a new shape needs no placement.
        EXPECT_TRUE(phantom->GetBaseTransform().IsIdentity());
        EXPECT_TRUE(DMatrix4x4(phantom->GetTransform()).IsIdentity());
    }
}

TEST_F(CPhantomTest, ACylindersEndPointsGiveItsSpanAndPlacement)
{
    CCylinderPhantom cylinder;
    EXPECT_DOUBLE_EQ(cylinder.GetSpan(), 1.0);
    // The base transform turns the local x axis onto the line from P0 to P1 without scaling it.
    // With P1 at (0, 0, 2) the span is 2, but the local point (1, 0, 0) still lands one unit
    // along, at (0, 0, 1).
    cylinder.SetP1(DVector3D{0.0, 0.0, 2.0});
    EXPECT_DOUBLE_EQ(cylinder.GetSpan(), 2.0);
    ExpectNear(cylinder.GetBaseTransform().matrix.MapPoint(DVector3D{1.0, 0.0, 0.0}), DVector3D{0.0, 0.0, 1.0});
    ExpectNear(cylinder.GetBaseTransform().matrix.MapPoint(DVector3D{0.0, 0.0, 0.0}), DVector3D{});

    // A moved start point carries the frame's origin along.
    cylinder.SetP0(DVector3D{1.0, 2.0, 3.0});
    // From (1, 2, 3) to (1, 5, 3) is a distance of 3 along y, so the local point (3, 0, 0) must
    // land on P1.
    cylinder.SetP1(DVector3D{1.0, 5.0, 3.0});
    EXPECT_DOUBLE_EQ(cylinder.GetSpan(), 3.0);
    ExpectNear(cylinder.GetBaseTransform().matrix.MapPoint(DVector3D{3.0, 0.0, 0.0}), DVector3D{1.0, 5.0, 3.0});

    // Both ends at one point: no span, the frame only moved there.
    cylinder.SetP1(DVector3D{1.0, 2.0, 3.0});
    EXPECT_DOUBLE_EQ(cylinder.GetSpan(), 0.0);
    // With no direction to follow, the rotation falls back to none: local x stays world x, and (1,
    // 0, 0) is only shifted to (2, 2, 3).
    ExpectNear(cylinder.GetBaseTransform().matrix.MapPoint(DVector3D{1.0, 0.0, 0.0}), DVector3D{2.0, 2.0, 3.0});

    // The total transform follows the applied one in front of the base.
    cylinder.SetAppliedTransform(Translation(DVector3D{10.0, 0.0, 0.0}));
    ExpectNear(cylinder.GetTransform().MapPoint(DVector3D{}), DVector3D{11.0, 2.0, 3.0});
    // GetP0 answers in world coordinates: the stored (1, 2, 3) moved by the applied 10 in x.
    ExpectNear(cylinder.GetP0(), DVector3D{11.0, 2.0, 3.0});
}

TEST_F(CPhantomTest, CylinderRadiiAreCheckedAndTheMessageShownOnlyWhenAsked)
{
    // Radii are given as inner, outer. Equal radii and an inner radius of zero are allowed. A null
    // message means that no prompt may appear, either because the value was accepted or because
    // the caller asked for silence.
    const struct {
        QPointF radii;
        bool showMessage;
        bool accepted;
        const char *message;
    } cases[] = {
        {{0.6, 0.5}, true, false, "Inner radius must be smaller or equal to outer radius"},
        {{0.6, 0.5}, false, false, nullptr},
        {{-0.1, 0.5}, true, false, "Cylinder radius must be positive"},
        {{0.1, -0.5}, true, false, "Cylinder radius must be positive"},
        {{0.5, 0.5}, true, true, nullptr},
        {{0.0, 0.5}, true, true, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.radii.x() << ", " << c.radii.y() << " " << c.showMessage);
        // Created anew for each case, so the count of one below is not upset by earlier messages.
        CScriptedPromptService prompts;
        CCylinderPhantom cylinder;
        EXPECT_EQ(cylinder.SetR0(c.radii, c.showMessage), c.accepted);
        // A refused pair must leave the default (0, 0.5) untouched, not store one half of it.
        EXPECT_EQ(cylinder.GetR0(), c.accepted ? c.radii : QPointF(0.0, 0.5));
        if (c.message) {
            ASSERT_EQ(prompts.Prompts().size(), 1);
            EXPECT_EQ(prompts.Prompts().first().kind, "critical");
            EXPECT_EQ(prompts.Prompts().first().title, "Input Error");
            EXPECT_EQ(prompts.Prompts().first().text, c.message);
        } else {
            EXPECT_TRUE(prompts.Prompts().isEmpty());
        }
    }
}

TEST_F(CPhantomTest, EllipseAnglesAndSemiAxesOutsideTheirRangesAreRefused)
{
    // Both limits belong to the range: 360 and -360 are stored, while half a degree beyond either
    // is refused and leaves the angle at 0.
    const struct {
        double angle;
        bool accepted;
    } angles[] = {{-360.0, true}, {360.0, true}, {45.0, true}, {360.5, false}, {-360.5, false}};
    for (const auto &c : angles) {
        SCOPED_TRACE(c.angle);
        CScriptedPromptService prompts;
        CEllipsePhantom ellipse;
        ellipse.SetAngleDeg(c.angle);
        EXPECT_DOUBLE_EQ(ellipse.GetAngleDeg(), c.accepted ? c.angle : 0.0);
        EXPECT_EQ(PromptTexts(prompts),
                  c.accepted ? QStringList() : QStringList{"Ellipse angle outside range [-360, 360]"});
    }

    CScriptedPromptService prompts;
    CEllipsePhantom ellipse;
    ellipse.SetB(-1.0);
    CEllipsoidPhantom ellipsoid;
    ellipsoid.SetB(-1.0);
    EXPECT_DOUBLE_EQ(ellipse.GetB(), 0.25);
    EXPECT_DOUBLE_EQ(ellipsoid.GetB(), 0.25);
    // Zero is accepted and adds no message, so the list below holds only the two refusals of -1,
    // in the order they were made.
    ellipse.SetB(0.0);
    EXPECT_DOUBLE_EQ(ellipse.GetB(), 0.0);
    EXPECT_EQ(PromptTexts(prompts),
              (QStringList{"Ellipse semi-axis must be positive", "Ellipsoid semi-axis must be positive"}));
}

TEST_F(CPhantomTest, AnEllipsesAngleTurnsItsFrameAboutItsAxis)
{
    CEllipsePhantom ellipse;
    // The semi-axis is half the distance between the end points: 2 / 2 = 1.
    ellipse.SetA2(DVector3D{2.0, 0.0, 0.0});
    EXPECT_DOUBLE_EQ(ellipse.GetSemiAxisA(), 1.0);
    ellipse.SetAngleDeg(90.0);
    // Local y turned by -90 degrees about x.
    ExpectNear(ellipse.GetBaseTransform().matrix.MapPoint(DVector3D{0.0, 1.0, 0.0}), DVector3D{0.0, 0.0, -1.0});

    EXPECT_TRUE(ellipse.AppliedTransformKeepsOrientation());
    STransformMatrix mirror;
    // One mirrored axis makes the applied transform reverse orientation, which the input command
    // and the drawable express as a negative span.
    mirror.PreMirror(1);
    ellipse.SetAppliedTransform(mirror);
    EXPECT_FALSE(ellipse.AppliedTransformKeepsOrientation());
}

TEST_F(CPhantomTest, FanCornersBeyondTheThirdAreKeptInThePlaneOfTheFirstThree)
{
    // The plane comes from the first three corners. In the first case it is z = 0, so (0.5, 2, 3)
    // is stored as (0.5, 2, 0). Three corners define their own plane and stay as given, even with
    // z at 5. Three corners on one line define none, so the fourth keeps its z of 4.
    const struct {
        const char *name;
        QVector<DVector3D> points;
        QVector<DVector3D> stored;
    } cases[] = {
        {"fifth off the plane",
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 2, 3}},
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 2, 0}}},
        {"three points", {{0, 0, 0}, {1, 0, 5}, {1, 1, 0}}, {{0, 0, 0}, {1, 0, 5}, {1, 1, 0}}},
        {"first three on a line",
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 4}},
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 4}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CFanPhantom fan;
        fan.SetPoints(c.points);
        // The size has to match before the loop indexes both lists with the same n.
        ASSERT_EQ(fan.GetPointCount(), c.stored.size());
        const QVector<DVector3D> stored = fan.GetStoredPoints();
        for (int n = 0; n < stored.size(); ++n)
            ExpectNear(stored[n], c.stored[n]);
    }
    EXPECT_EQ(CFanPhantom().GetPointCount(), 4);
}

TEST_F(CPhantomTest, FanEditsOfAMovedFanAreNotTransformedTwice)
{
    CFanPhantom fan;
    // The applied transform moves the fan by 10 in x. GetPoint, AddPoint and SetPointAt work in
    // world coordinates, while GetStoredPoints gives the corners before that move.
    fan.SetAppliedTransform(Translation(DVector3D{10.0, 0.0, 0.0}));
    ExpectNear(fan.GetPoint(1), DVector3D{11.0, 0.0, 0.0});

    // A world point becomes the corner seen in world.
    ExpectNear(fan.AddPoint(DVector3D{10.5, 2.0, 0.0}), DVector3D{10.5, 2.0, 0.0});
    // The world x of 10.5 is stored as 0.5. Stored unconverted, it would be moved again and show
    // up at 20.5.
    ExpectNear(fan.GetStoredPoints().at(4), DVector3D{0.5, 2.0, 0.0});
    fan.SetPointAt(2, DVector3D{12.0, 1.0, 0.0});
    ExpectNear(fan.GetPoint(2), DVector3D{12.0, 1.0, 0.0});
    // The corners that were not edited stay where they were.
    ExpectNear(fan.GetPoint(0), DVector3D{10.0, 0.0, 0.0});
    // Five corners become four, and the former second corner, at 11 in world x, moves up to index
    // 0.
    fan.RemovePoint(0);
    ASSERT_EQ(fan.GetPointCount(), 4);
    ExpectNear(fan.GetPoint(0), DVector3D{11.0, 0.0, 0.0});

    // Indices outside the list change nothing. With four corners, 4 is the first one past the end.
    fan.RemovePoint(-1);
    fan.RemovePoint(4);
    EXPECT_EQ(fan.GetPointCount(), 4);
}

TEST_F(CPhantomTest, ARegionWithOnlyItsStartSetKeepsItsEndUnset)
{
    CRegionPhantom region;
    region.SetStart(DVector3D{1.0, 2.0, 3.0});
    EXPECT_TRUE(region.GetStart().Equals(DVector3D{1.0, 2.0, 3.0}));
    // 999999.0 is the unset marker, and a bound that holds it is left out of the region command.
    EXPECT_TRUE(region.GetEnd().Equals(DVector3D{999999.0, 999999.0, 999999.0}));
}

TEST_F(CPhantomTest, TheStreamFormKeepsTheKeysAndAllThreeTransforms)
{
    CCylinderPhantom cylinder;
    cylinder.SetP1(DVector3D{0.0, 3.0, 0.0});
    cylinder.SetAppliedTransform(Translation(DVector3D{1.0, 2.0, 3.0}));
    // Starts with the default points and identity transforms, so whatever matches below must have
    // come through the stream.
    CCylinderPhantom copy;
    ASSERT_TRUE(copy.Load(cylinder.Save(), 1.0));
    EXPECT_TRUE(copy.GetP1().Equals(cylinder.GetP1()));
    EXPECT_EQ(copy.GetBaseTransform(), cylinder.GetBaseTransform());
    EXPECT_EQ(copy.GetAppliedTransform(), cylinder.GetAppliedTransform());
    EXPECT_TRUE(copy.GetTransform().Equals(cylinder.GetTransform()));

    // A record cut short loads nothing.
    CCylinderPhantom other;
    // Eight bytes are missing at the end. Load has to return false and leave the applied transform
    // at identity instead of keeping what it had read so far.
    EXPECT_FALSE(other.Load(cylinder.Save().left(cylinder.Save().size() - 8), 1.0));
    EXPECT_TRUE(other.GetAppliedTransform().IsIdentity());
}

TEST_F(CPhantomTest, AGridChangeMovesTheAppliedTransformComposedOrReplaced)
{
    CFrisaTestSimulation *simulation = CFrisaTestSimulation::Added(kViewId);
    auto *region = new CRegionPhantom();
    simulation->Add(region, "R");
    region->GridChanged(Translation(DVector3D{1.0, 0.0, 0.0}), true);
    // With true the change is added to the earlier one: (1, 0, 0) and (0, 2, 0) together take the
    // origin to (1, 2, 0).
    region->GridChanged(Translation(DVector3D{0.0, 2.0, 0.0}), true);
    ExpectNear(region->GetTransform().MapPoint(DVector3D{}), DVector3D{1.0, 2.0, 0.0});
    // With false the earlier moves are discarded, so the origin goes to (0, 0, 5) and not to (1,
    // 2, 5).
    region->GridChanged(Translation(DVector3D{0.0, 0.0, 5.0}), false);
    ExpectNear(region->GetAppliedTransform().matrix.MapPoint(DVector3D{}), DVector3D{0.0, 0.0, 5.0});
}

TEST_F(CPhantomTest, SubjectsFollowDeletedItemsAndMovedIds)
{
    CFrisaTestSimulation *simulation = CFrisaTestSimulation::Added(kViewId);
    auto *region = new CRegionPhantom();
    simulation->Add(region, "R");
    const qint64 zone = simulation->Add(new CZone(), "Z");
    const qint64 other = simulation->Add(new CZone(), "Y");
    // The zone is put on both lists, so deleting it has to clear it from each. The second zone on
    // list 0 shows that only the deleted id is removed.
    region->AddSubject(0, zone);
    region->AddSubject(1, zone);
    region->AddSubject(0, other);
    simulation->DeleteItem(zone, -1);
    EXPECT_EQ(region->GetSubjectIds(0), QVector<qint64>{other});
    EXPECT_TRUE(region->GetSubjectIds(1).isEmpty());

    CRegionPhantom moved;
    moved.AddSubject(0, 5);
    // Adds 100 to each subject id, so 5 becomes 105.
    moved.OffsetIds(100);
    EXPECT_EQ(moved.GetSubjectIds(0), QVector<qint64>{105});
    // The id is also part of a key, which has to move along with the list. The fallback passed is
    // false, so true can only be read from the renamed key.
    EXPECT_TRUE(moved.GetBool("Subject.0.105.Data", false));
}

TEST_F(CPhantomTest, SelectablesShowTheShapeAndFollowItsEdits)
{
    CFrisaTestSimulation *simulation = CFrisaTestSimulation::Added(kViewId);
    auto *cylinder = new CCylinderPhantom();
    simulation->Add(cylinder, "C");
    // Called before the edits on purpose: the radii and span checked below must reach a drawable
    // that already exists.
    cylinder->CreateSelectables(-1);
    auto *selectable = dynamic_cast<CCylinderSelectable *>(cylinder->GetMainSelectable(kViewId));
    // dynamic_cast gives null both for a missing selectable and for one of another type, and the
    // lines below dereference the pointer.
    ASSERT_NE(selectable, nullptr);
    EXPECT_EQ(selectable->GetMask(), 32);
    ASSERT_TRUE(cylinder->SetR1(QPointF(0.1, 0.7), false));
    cylinder->SetP1(DVector3D{4.0, 0.0, 0.0});
    EXPECT_EQ(selectable->GetDrawable()->GetRadii1(), QPointF(0.1, 0.7));
    EXPECT_DOUBLE_EQ(selectable->GetDrawable()->GetSpan(), 4.0);

    auto *fan = new CFanPhantom();
    simulation->Add(fan, "F");
    fan->CreateSelectables(-1);
    auto *fanSelectable = dynamic_cast<CFanSelectable *>(fan->GetMainSelectable(kViewId));
    ASSERT_NE(fanSelectable, nullptr);
    // The span of a fan is the thickness of its drawable.
    fan->SetSpan(0.5);
    EXPECT_DOUBLE_EQ(fanSelectable->GetDrawable()->GetThickness(), 0.5);
    EXPECT_EQ(fanSelectable->GetDrawable()->GetPoints().size(), 4);

    // A mirrored ellipse is drawn with a negative span.
    auto *ellipse = new CEllipsePhantom();
    simulation->Add(ellipse, "E");
    ellipse->CreateSelectables(-1);
    STransformMatrix mirror;
    mirror.PreMirror(0);
    ellipse->SetAppliedTransform(mirror);
    // The phantom's span of 2 is drawn as -2 because the applied mirror reverses orientation.
    ellipse->SetSpan(2.0);
    auto *ellipseSelectable = dynamic_cast<CEllipseSelectable *>(ellipse->GetMainSelectable(kViewId));
    ASSERT_NE(ellipseSelectable, nullptr);
    EXPECT_DOUBLE_EQ(ellipseSelectable->GetDrawable()->GetSpan(), -2.0);

    // A display record holds one entry per selectable and restores to as many.
    const QByteArray record = cylinder->SaveDisplayRecord(kViewId);
    EXPECT_TRUE(cylinder->RestoreDisplayRecord(record, kViewId, 1.0));
    // An empty record has no entry for the fan's selectable, so restoring it reports failure.
    EXPECT_FALSE(fan->RestoreDisplayRecord(QByteArray(), kViewId, 1.0));
    // Although CreateSelectables accepts -1, saving for view -1 gives an empty record.
    EXPECT_TRUE(cylinder->SaveDisplayRecord(-1).isEmpty());
}
} // namespace
