/*
 * Checks the ties between selectables and their registration with the manager. A child's parent
 * pointer and the parent's lists must change together, whichever side starts the change and also
 * when either one is destroyed. The remaining tests cover serials, registration and what a clone
 * takes over. The manager is shared by the whole process, so selectables must be gone before
 * another test reads the list of their view and simulation.
 */
#include "selection/CSelectableManager.h"
#include "selection/selectables/CItemSelectable.h"

#include "support/selection/CTestSelectable.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr qint64 kSimulation = 500;
constexpr qint64 kView = 50;

// Three selectables that start unrelated. Each has its own pointer, so a test can destroy one
// while the others live on.
struct Family
{
    std::unique_ptr<CTestSelectable> a{new CTestSelectable(1, kSimulation, kView, 1)};
    std::unique_ptr<CTestSelectable> b{new CTestSelectable(1, kSimulation, kView, 2)};
    std::unique_ptr<CTestSelectable> child{new CTestSelectable(1, kSimulation, kView, 3)};
};
} // namespace

TEST(SelectableTest, BothEntryPointsKeepParentAndChildListInStep)
{
    enum class Entry { ChildSetsParent, ParentAddsChild };
    for (Entry entry : {Entry::ChildSetsParent, Entry::ParentAddsChild}) {
        for (bool secondary : {false, true}) {
            Family f;
            auto join = [&](ISelectable *parent) {
                if (entry == Entry::ChildSetsParent)
                    f.child->SetParent(parent, secondary);
                else
                    parent->AddChild(f.child.get(), secondary);
            };
            join(f.a.get());
            // The child goes to the second parent without leaving the first, so the join itself
            // must take it off the first one's list.
            join(f.b.get());
            const QVector<ISelectable *> expected{f.child.get()};
            const auto listOf = [secondary](const ISelectable &s) {
                return secondary ? s.GetSecondaryChildren() : s.GetChildren();
            };
            EXPECT_EQ(f.child->GetParent(), f.b.get());
            EXPECT_EQ(listOf(*f.b), expected);
            EXPECT_TRUE(f.a->GetChildren().isEmpty());
            EXPECT_TRUE(f.a->GetSecondaryChildren().isEmpty());
            // Moving between parents keeps the kind of child it was asked to be.
            EXPECT_EQ(f.child->IsSecondaryChild(), secondary);
        }
    }
}

TEST(SelectableTest, AddChildIgnoresItselfAndATwin)
{
    Family f;
    // A selectable that became its own parent would turn every walk up the parents into an endless
    // loop.
    f.a->AddChild(f.a.get(), false);
    EXPECT_TRUE(f.a->GetChildren().isEmpty());
    EXPECT_EQ(f.a->GetParent(), nullptr);
    f.a->AddChild(f.child.get(), false);
    f.a->AddChild(f.child.get(), false);
    EXPECT_EQ(f.a->GetChildren().size(), 1);
}

TEST(SelectableTest, DestructionDetachesBothSides)
{
    Family f;
    f.child->SetParent(f.a.get(), false);
    // The first selectable is now in the middle, a parent on one side and a secondary child on the
    // other, so its destruction has to clear both links.
    f.b->AddChild(f.a.get(), true);
    f.a.reset();
    EXPECT_EQ(f.child->GetParent(), nullptr);
    EXPECT_TRUE(f.b->GetSecondaryChildren().isEmpty());
}

TEST(SelectableTest, SerialsAscendAndDestructionUnregisters)
{
    CSelectableManager *manager = CSelectableManager::Instance();
    // A raw pointer, so that it can be deleted while the second one is still registered.
    auto *first = new CTestSelectable(1, kSimulation, kView, 1);
    CItemSelectable second(1, kSimulation, kView, 1, true);
    EXPECT_EQ(second.GetSerial(), first->GetSerial() + 1);
    delete first;
    // The whole list is compared, so a selectable left over in this view and simulation would fail
    // the test.
    EXPECT_EQ(manager->GetSelectableList(kView, kSimulation), QVector<ISelectable *>{&second});
}

TEST(SelectableTest, ItemSelectableRegistersOnlyWhenAskedAndClonesTheMainFlag)
{
    CSelectableManager *manager = CSelectableManager::Instance();
    CItemSelectable quiet(4, kSimulation, kView, 9, false);
    EXPECT_FALSE(manager->IsRegistered(&quiet));
    // The fallback passed is 1, so the 2 must be a stored value.
    EXPECT_EQ(quiet.GetInt(QStringLiteral("ColumnCount"), 1), 2);

    quiet.SetMainSelectable(true);
    EXPECT_TRUE(quiet.GetBool(QStringLiteral("IsMainSelectable"), false));
    // The caller owns the clone. It is registered although its source is not.
    std::unique_ptr<ISelectable> clone(quiet.Clone(kView + 1, 10));
    EXPECT_TRUE(manager->IsRegistered(clone.get()));
    EXPECT_TRUE(clone->IsMainSelectable());
    EXPECT_EQ(clone->GetMask(), 4);
    EXPECT_EQ(clone->GetViewId(), kView + 1);
    EXPECT_EQ(clone->GetItemId(), 10);
    EXPECT_NE(clone->GetSerial(), quiet.GetSerial());
}
