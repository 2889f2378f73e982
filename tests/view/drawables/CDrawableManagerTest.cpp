/*
 * Checks how the one shared drawable manager lists drawables by view and by simulation, and how it
 * finds them by id or by variable. A drawable enters the lists when it is constructed and leaves
 * them when it is destroyed; the tests also call Register and Unregister by hand to reach states
 * that lifetimes alone do not give. The lists keep the order of registration, so the order of the
 * declarations in each test is part of what it expects.
 */
#include "view/drawables/CDrawableManager.h"

#include "support/view/CTestDrawable.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Views of their own, so that drawables of other tests do not show.
constexpr qint64 kView = 2820;
constexpr qint64 kOtherView = 2821;
constexpr qint64 kS1 = 1;
constexpr qint64 kS2 = 2;

using List = QVector<IDrawable *>;
} // namespace

TEST(CDrawableManagerTest, ListsByViewAndSimulationFollowRegistrationAndRemoval)
{
    CDrawableManager *manager = CDrawableManager::Instance();
    auto a = std::make_unique<CBareDrawable>(kView, kS1);
    auto b = std::make_unique<CBareDrawable>(kView, kS2);
    auto c = std::make_unique<CBareDrawable>(kView, kS1);
    struct SCase
    {
        const char *name;
        qint64 view, simulation;
        List expected;
    } before[] = {
        {"whole view", kView, -1, {a.get(), b.get(), c.get()}},
        {"s2", kView, kS2, {b.get()}},
        {"unknown simulation", kView, 3, {}},
        {"unknown view", 99999, -1, {}},
    };
    // Simulation -1 asks for the whole view, in order of registration even across simulations: c
    // of s1 comes after b of s2. An unknown view or simulation gives an empty list.
    for (const SCase &s : before)
        EXPECT_EQ(manager->GetDrawables(s.view, s.simulation), s.expected) << s.name;

    // Emptying (v, s1) drops s1; registering there again puts it after s2.
    a.reset();
    c.reset();
    auto d = std::make_unique<CBareDrawable>(kView, kS1);
    // Taken out and registered again, b moves behind d although it was built first.
    manager->Unregister(b.get());
    manager->Register(kView, kS2, b.get());
    EXPECT_EQ(manager->GetDrawables(kView, -1), (List{d.get(), b.get()}));
    EXPECT_EQ(manager->GetDrawables(kView, kS1), (List{d.get()}));

    // A second unregistration changes nothing.
    manager->Unregister(d.get());
    manager->Unregister(d.get());
    EXPECT_EQ(manager->GetDrawables(kView, -1), (List{b.get()}));
    // d goes back into its list, so it is registered again by the time it is destroyed.
    manager->Register(kView, kS1, d.get());
}

TEST(CDrawableManagerTest, ADrawableRegisteredTwiceInAViewIsListedOnceAndLeavesInTwoSteps)
{
    CDrawableManager *manager = CDrawableManager::Instance();
    constexpr qint64 kTwiceView = 2822;
    CBareDrawable twice(kTwiceView, kS1);
    // The constructor has already registered it under s1, so it now stands in two simulation lists
    // but once in the view's list.
    manager->Register(kTwiceView, kS2, &twice);
    EXPECT_EQ(manager->GetDrawables(kTwiceView, -1), (List{&twice}));
    EXPECT_EQ(manager->GetDrawables(kTwiceView, kS2), (List{&twice}));

    // The first removal takes it off the view and off the later simulation.
    manager->Unregister(&twice);
    EXPECT_EQ(manager->GetDrawables(kTwiceView, -1), List{});
    EXPECT_EQ(manager->GetDrawables(kTwiceView, kS1), (List{&twice}));
    EXPECT_EQ(manager->GetDrawables(kTwiceView, kS2), List{});
    // Registered again it is in the view once more.
    manager->Register(kTwiceView, kS2, &twice);
    EXPECT_EQ(manager->GetDrawables(kTwiceView, -1), (List{&twice}));
    // It is under s1 and s2 again, so it takes two removals to clear the lists of it.
    manager->Unregister(&twice);
    manager->Unregister(&twice);
    for (const qint64 simulation : {qint64(-1), kS1, kS2})
        EXPECT_EQ(manager->GetDrawables(kTwiceView, simulation), List{}) << simulation;
}

TEST(CDrawableManagerTest, MoveToViewPutsTheDrawableLastUnderItsSimulation)
{
    CDrawableManager *manager = CDrawableManager::Instance();
    CBareDrawable moved(kView, kS1);
    CBareDrawable there(kOtherView, kS1);
    // The move changes the view but keeps the simulation and the id; it goes behind the drawable
    // already there.
    manager->MoveToView(&moved, kOtherView);
    EXPECT_EQ(moved.GetViewId(), kOtherView);
    EXPECT_FALSE(manager->GetDrawables(kView, -1).contains(&moved));
    EXPECT_EQ(manager->GetDrawables(kOtherView, kS1), (List{&there, &moved}));
    EXPECT_EQ(manager->FindById(moved.GetId()), &moved);
}

TEST(CDrawableManagerTest, FindByIdAndByVariable)
{
    CDrawableManager *manager = CDrawableManager::Instance();
    CBareDrawable scalar(kView, kS1);
    CBareDrawable vector(kView, kS1);
    CBareDrawable threshold(kView, kS1);
    scalar.SetScalarVariable(28001);
    vector.SetVectorVariable(28001);
    threshold.SetThresholdVariable(28001);
    // Scalar and vector use count as a match, use as a threshold does not.
    EXPECT_EQ(manager->FindByVariable(28001), (List{&scalar, &vector}));
    EXPECT_EQ(manager->FindById(vector.GetId()), &vector);
    // The id is taken before the removal. After it the lookup gives null, although the object
    // itself still exists.
    const qint64 gone = threshold.GetId();
    manager->Unregister(&threshold);
    EXPECT_EQ(manager->FindById(gone), nullptr);
}
