/*
 * Checks how a selectable answers for its drawables as a group: the shared value when they agree,
 * a mixed marker when they differ and a default when there are none. Make builds a selectable with
 * a chosen number of drawables; a test then sets one of them through Drawable(n), or the whole
 * group through the selectable, and reads the group's answer. The later tests carry those answers
 * into copying and loading, then turn to parents, link targets, view changes and a capability
 * found through child items.
 */
#include "selection/selectables/CSelectable.h"

#include "selection/selectables/SelectableCommonValues.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/selection/CDrawingTestSelectable.h"
#include "support/selection/CTestSelectable.h"
#include "support/view/CTestDrawable.h"
#include "view/drawables/CDrawableManager.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

namespace
{
// Plain ids: no simulation is opened under them here. The last test needs real items, so it opens
// its own simulation in another view.
constexpr qint64 kSimulation = 2850;
constexpr qint64 kView = 285;

using Selectable = std::unique_ptr<CDrawingTestSelectable>;

// The caller owns the result. The mask matters only to the test that filters ancestors by it.
Selectable Make(int drawables, qint64 mask = 1, qint64 item = 1)
{
    return Selectable(new CDrawingTestSelectable(mask, kSimulation, kView, item, drawables));
}
} // namespace

TEST(CSelectableDisplayTest, WithoutDrawablesTheGettersGiveTheirDefaults)
{
    Selectable s = Make(0);
    // Starts as true, so the false expected below can only come from GetValueRange.
    bool valid = true;
    EXPECT_FALSE(s->IsVisible(true));
    EXPECT_EQ(s->GetDisplayType(), 1);
    EXPECT_TRUE(s->GetDisplayOnNodes());
    EXPECT_EQ(s->GetContourCount(), 0);
    EXPECT_EQ(s->GetScalarVariable(), -1);
    // A first value above the second marks a range that is not set; disagreeing drawables give
    // (2.0, 0.0) instead, so the two cases can be told apart.
    EXPECT_EQ(s->GetThresholdRange(), std::make_pair(1.0, 0.0));
    EXPECT_EQ(s->GetColormapIndex(), 17);
    EXPECT_EQ(s->GetShadeColor(), QColor(0, 0, 0, 255));
    EXPECT_EQ(s->GetLineThickness(), -1.0);
    EXPECT_EQ(s->GetVectorSkip(), -1);
    EXPECT_EQ(s->GetVectorHeadScale(), -1.0);
    EXPECT_EQ(s->GetDrawContours(), 0);
    EXPECT_EQ(s->GetValueRange(valid), std::make_pair(0.0, 0.0));
    EXPECT_FALSE(valid);
    // The largest double is the neutral start for a minimum: a real box would always lower it.
    EXPECT_EQ(s->GetBoundingBoxMin(), DVector3D::Set(DBL_MAX, DBL_MAX, DBL_MAX));
    EXPECT_EQ(s->GetAnnotationColormap(), nullptr);
}

TEST(CSelectableDisplayTest, DisagreeingDrawablesGiveTheMixedMarkers)
{
    Selectable s = Make(2);
    // Only the second drawable is changed, so the first keeps its starting values and the two
    // disagree.
    s->Drawable(1)->SetScalarVariable(4);
    s->Drawable(1)->SetContourCount(30);
    s->Drawable(1)->SetDrawContours(true);
    s->Drawable(1)->SetThresholdRange({0.0, 1.0});
    // Mixed is -2 here because -1 already means no variable, while the contour count can use -1
    // because its empty answer is 0.
    EXPECT_EQ(s->GetScalarVariable(), -2);
    EXPECT_EQ(s->GetContourCount(), -1);
    EXPECT_EQ(s->GetDrawContours(), 1);
    EXPECT_EQ(s->GetThresholdRange(), std::make_pair(2.0, 0.0));
    // Ranges that differ below the fuzzy tolerance agree.
    s->Drawable(0)->SetThresholdRange({0.0, 1.0 + 1e-14});
    // The pair is compared exactly, so the answer must be the first drawable's 1.0 + 1e-14 and not
    // the 1.0 held by the second.
    EXPECT_EQ(s->GetThresholdRange(), std::make_pair(0.0, 1.0 + 1e-14));
}

TEST(CSelectableDisplayTest, SerialsCountFromZeroAndNeverRepeat)
{
    auto first = std::make_unique<CTestSelectable>(1, kSimulation, kView, 1);
    // Read before the reset, since the object is gone afterwards.
    const qint64 serial = first->GetSerial();
    first.reset();
    CTestSelectable second(1, kSimulation, kView, 1);
    // The freed serial is not handed out again. No other selectable may be built between these
    // two, or the difference would exceed one.
    EXPECT_EQ(second.GetSerial(), serial + 1);
    EXPECT_GE(serial, 0);
}

TEST(CSelectableDisplayTest, CommonValuesOverAList)
{
    Selectable a = Make(1), b = Make(1), c = Make(1);
    a->SetScalarVariable(3, false);
    b->SetScalarVariable(3, false);
    c->SetScalarVariable(4, false);
    // No selectables give -1, 3 and 3 give 3, 3 and 4 give the mixed -2, and a single one gives
    // its own 4.
    struct SCase
    {
        QVector<ISelectable *> list;
        qint64 expected;
    } cases[] = {{{}, -1}, {{a.get(), b.get()}, 3}, {{a.get(), c.get()}, -2}, {{c.get()}, 4}};
    for (const SCase &s : cases)
        EXPECT_EQ(CommonScalarVariable(s.list), s.expected) << s.list.size();
    // The list functions use the same markers as a single selectable: (1.0, 0.0) for nothing to
    // ask, (2.0, 0.0) for disagreement.
    EXPECT_EQ(CommonThresholdRange({}), std::make_pair(1.0, 0.0));
    Selectable d = Make(1), e = Make(1);
    d->SetThresholdRange({0.5, 2.0}, false);
    e->SetThresholdRange({0.5, 3.0}, false);
    EXPECT_EQ(CommonThresholdRange({d.get()}), std::make_pair(0.5, 2.0));
    EXPECT_EQ(CommonThresholdRange({d.get(), e.get()}), std::make_pair(2.0, 0.0));
}

// The mixed markers are answers, not settings: they must not reach the target.
TEST(CSelectableDisplayTest, CopyingDisplaySettingsSkipsMixedValues)
{
    Selectable mixed = Make(2);
    // With these two lines the source answers -2 for the variable and -1 for the contour count,
    // while its colour and alpha stay common to both drawables.
    mixed->Drawable(1)->SetScalarVariable(4);
    mixed->Drawable(1)->SetContourCount(30);
    mixed->SetShadeColor(Qt::red, false);
    mixed->SetAlphaPercent(35, false);
    Selectable target = Make(1);
    // Values unlike the markers, so a marker that was copied over them would show.
    target->SetScalarVariable(9, false);
    target->SetContourCount(12, false);
    mixed->CopyDisplaySettingsTo(*target);
    EXPECT_EQ(target->GetScalarVariable(), 9);
    EXPECT_EQ(target->GetContourCount(), 12);
    EXPECT_EQ(target->GetShadeColor(), QColor(Qt::red));
    EXPECT_DOUBLE_EQ(target->Drawable(0)->GetAlphaValue(), 0.35);
}

// A link target that dies must leave its child's list of link targets, which
// every draw walks through CollectSelfAndAncestors(-1).
TEST(CSelectableDisplayTest, ADestroyedLinkTargetLeavesItsChildsLinks)
{
    Selectable child = Make(1);
    Selectable target = Make(0);
    // Linking also makes the target the child's parent, which is why the child turns up in the
    // target's list of children.
    child->AddLinkedSelectable(target.get());
    EXPECT_EQ(target->GetChildren(), QVector<ISelectable *>{child.get()});
    // The target is listed twice, once as the parent and once as the link target.
    EXPECT_EQ(child->CollectSelfAndAncestors(-1, false),
              (QVector<ISelectable *>{child.get(), target.get(), target.get()}));
    target.reset();
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_TRUE(child->GetLinkedSelectables().isEmpty());
    // A link left behind would put the address of the destroyed target into this list.
    EXPECT_EQ(child->CollectSelfAndAncestors(-1, false), QVector<ISelectable *>{child.get()});
    EXPECT_FALSE(child->Drawable(0)->HasSelectedPart(false));
}

TEST(CSelectableDisplayTest, SelfAndAncestorsByMaskAndSecondaryChildren)
{
    // Masks 2, 1 and 0. Filter 3 has the bits of both 1 and 2, filter 0 takes only the selectable
    // whose mask is 0, and -1 takes them whatever their mask.
    Selectable parent = Make(0, 2), primary = Make(0, 1), secondary = Make(0, 0);
    primary->SetParent(parent.get(), false);
    secondary->SetParent(parent.get(), true);
    using L = QVector<ISelectable *>;
    EXPECT_EQ(primary->CollectSelfAndAncestors(3, false), (L{primary.get(), parent.get()}));
    EXPECT_EQ(primary->CollectSelfAndAncestors(0, false), L{});
    EXPECT_EQ(secondary->CollectSelfAndAncestors(0, false), L{secondary.get()});
    EXPECT_EQ(secondary->CollectSelfAndAncestors(-1, true), (L{secondary.get(), parent.get()}));
}

TEST(CSelectableDisplayTest, TheDisplayRecordLoadsAllOrNothing)
{
    Selectable source = Make(2);
    source->SetLineThickness(5.0, false);
    source->SetDisplayType(2, false);
    const QByteArray record = source->SaveDisplaySettings();
    Selectable target = Make(2);
    ASSERT_TRUE(target->LoadDisplaySettings(record, 1.7));
    EXPECT_EQ(target->GetLineThickness(), 5.0);
    EXPECT_EQ(target->GetDisplayType(), 2);

    // The second drawable's part is damaged: the first keeps its settings too.
    Selectable fresh = Make(2);
    // Built by hand as a record is laid out: the number of drawables, then one byte array for
    // each. The first part is genuine and carries type 2 and thickness 5.0, so a loader that
    // applied parts while reading would already have changed the first drawable.
    QByteArray damaged;
    QDataStream out(&damaged, QIODevice::WriteOnly);
    out << qint64(2) << source->Drawable(0)->SaveDisplaySettings() << QByteArray("x");
    EXPECT_FALSE(fresh->LoadDisplaySettings(damaged, 1.7));
    // 0 is the type a new drawable starts with, unlike the 1 given when there are no drawables.
    EXPECT_EQ(fresh->GetDisplayType(), 0);
    EXPECT_NE(fresh->GetLineThickness(), 5.0);
    // A record of two drawables does not fit a selectable with three, so the counts must match.
    EXPECT_FALSE(Make(3)->LoadDisplaySettings(record, 1.7));
}

TEST(CSelectableDisplayTest, SetViewIdMovesTheDrawables)
{
    Selectable s = Make(1);
    s->SetViewId(kView + 1);
    EXPECT_EQ(s->Drawable(0)->GetViewId(), kView + 1);
    // Drawables are looked up by view, so the move has to reach the manager's lists as well as the
    // drawable's own id.
    EXPECT_TRUE(CDrawableManager::Instance()->GetDrawables(kView + 1, kSimulation).contains(s->Drawable(0)));
}

TEST(CSelectableDisplayTest, AMainSelectableIsCapableThroughAChildItemsMainSelectable)
{
    const qint64 view = 286;
    // Closes the simulation after the selectables below are gone.
    struct SCloseSimulations
    {
        ~SCloseSimulations() { ResetSimulationManager(); }
    } closeSimulations;
    CTestSimulation *simulation = nullptr;
    const qint64 simulationId = OpenTestSimulation(view, &simulation);
    CItem *parent = simulation->Add(TestModule::kLogType, -1, -1);
    CItem *child = simulation->Add(TestModule::kLogType, -1, -1);
    ASSERT_TRUE(parent && child);
    // The relation is stored on both items, so both sides are set here.
    child->SetParentId(parent->GetId(), true);
    parent->AddChild(child->GetId(), true);
    // Two selectables share the parent item, and only the first is made its main one below.
    CDrawingTestSelectable parentMain(1, simulationId, view, parent->GetId(), 0);
    CDrawingTestSelectable parentOther(1, simulationId, view, parent->GetId(), 0);
    CDrawingTestSelectable childMain(1, simulationId, view, child->GetId(), 0);
    parentMain.SetMainSelectable(true);
    childMain.SetMainSelectable(true);
    // Asked before the child gains the capability, which shows that the later true comes from the
    // child alone.
    EXPECT_FALSE(parentMain.SupportsScalarExtreme());
    childMain.SetCanCalculateScalarExtreme(true);
    // The answer travels from the main selectable to its item, on to the child item and then to
    // that item's main selectable.
    EXPECT_TRUE(parentMain.SupportsScalarExtreme());
    // Same item, but not its main selectable, so the child items do not count for it.
    EXPECT_FALSE(parentOther.SupportsScalarExtreme());
    // Each capability is asked for separately: the child's scalar extreme says nothing about plane
    // intersection.
    EXPECT_FALSE(parentMain.SupportsPlaneIntersection());
}
