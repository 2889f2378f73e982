/*
 * Checks how selectables pass display settings on and how they change parents. The opacity tests
 * set a percentage on one selectable and read the result back from the drawables of the others,
 * while the parent test counts the update signals of the shared CSelectableManager.
 */
#include "selection/CSelectableManager.h"

#include "support/TSignalLog.h"
#include "support/selection/CDrawingTestSelectable.h"
#include "view/drawables/IDrawable.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr qint64 kSimulation = 2950;
constexpr qint64 kView = 295;

using Selectable = std::unique_ptr<CDrawingTestSelectable>;

Selectable Make(int drawables, qint64 mask = 1)
{
    return Selectable(new CDrawingTestSelectable(mask, kSimulation, kView, 1, drawables));
}

// Gives one value per own drawable, so comparing with a list also checks how many drawables there
// are.
QVector<double> Alphas(const CSelectable &selectable)
{
    QVector<double> alphas;
    for (const IDrawable *drawable : selectable.GetOwnDrawables())
        alphas.append(drawable->GetAlphaValue());
    return alphas;
}
} // namespace

TEST(SelectableCommonOperationsTest, DisplaySettersReachSecondaryChildrenOnlyWhenAsked)
{
    struct Case
    {
        int percent;
        bool includeSecondary;
        double own;
        double secondary;
    };
    for (const Case c : {Case{50, false, 0.5, 1.0}, Case{50, true, 0.5, 0.5}, Case{100, true, 1.0, 1.0}}) {
        // Declared before its children, the parent is destroyed after them at the end of the
        // round.
        Selectable parent = Make(2);
        Selectable primary = Make(1);
        Selectable secondary = Make(1);
        Selectable grandchild = Make(1);
        primary->SetParent(parent.get(), false);
        secondary->SetParent(parent.get(), true);
        // A primary child of the secondary one: without the flag the setting stops at the
        // secondary child, so this one keeps 1.0 as well.
        grandchild->SetParent(secondary.get(), false);
        for (CSelectable *s : {parent.get(), primary.get(), secondary.get(), grandchild.get()})
            s->SetAlphaPercent(100, true);
        parent->SetAlphaPercent(c.percent, c.includeSecondary);
        EXPECT_EQ(Alphas(*parent), (QVector<double>{c.own, c.own})) << c.percent << c.includeSecondary;
        EXPECT_EQ(Alphas(*primary), QVector<double>{c.own}) << c.includeSecondary;
        EXPECT_EQ(Alphas(*secondary), QVector<double>{c.secondary}) << c.includeSecondary;
        EXPECT_EQ(Alphas(*grandchild), QVector<double>{c.secondary}) << c.includeSecondary;
    }
}

TEST(SelectableCommonOperationsTest, MovingAChildLeavesItInTheNewParentsPrimaryListWithOneUpdate)
{
    Selectable p = Make(0);
    Selectable q = Make(0);
    Selectable child = Make(0);
    child->SetParent(p.get(), false);
    // The log starts after the first SetParent, so it counts just the move: leaving p and joining
    // q must give one signal together.
    TSignalLog<ISelectable *> updated(CSelectableManager::Instance(), &CSelectableManager::SignalUpdateSelectable);
    child->SetParent(q.get(), false);
    EXPECT_EQ(q->GetChildren(), QVector<ISelectable *>{child.get()});
    EXPECT_TRUE(q->GetSecondaryChildren().isEmpty());
    EXPECT_TRUE(p->GetChildren().isEmpty());
    EXPECT_TRUE(p->GetSecondaryChildren().isEmpty());
    EXPECT_EQ(updated.Count(), 1);
    // Asking again with the secondary list changes nothing.
    child->SetParent(q.get(), true);
    EXPECT_FALSE(child->IsSecondaryChild());
    EXPECT_EQ(updated.Count(), 1);
}

TEST(SelectableCommonOperationsTest, DisplaySettingsGoToEverySelectableWhoseMaskFits)
{
    // A mask fits when its bits all lie within the source's 6 (binary 0110). 2 (0010) does; 10
    // (1010) shares a bit but has another outside, so that selectable keeps its 1.0.
    Selectable source = Make(1, 6);
    Selectable inside = Make(1, 2);
    Selectable same = Make(1, 6);
    Selectable outside = Make(1, 10);
    for (CSelectable *s : {inside.get(), same.get(), outside.get()})
        s->SetAlphaPercent(100, false);
    source->SetAlphaPercent(40, false);
    source->ApplyDisplaySettingsToAll();
    EXPECT_EQ(Alphas(*inside), QVector<double>{0.4});
    EXPECT_EQ(Alphas(*same), QVector<double>{0.4});
    EXPECT_EQ(Alphas(*outside), QVector<double>{1.0});
}
