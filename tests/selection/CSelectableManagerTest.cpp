/*
 * Checks the singleton selectable registry with real registrations: lookup by view, simulation and
 * serial, filtering by mask and item, main selectables, signals, and removal with deferred
 * deletion. Constructing a selectable normally registers it, so a test builds some objects and
 * then compares what the manager returns with their pointers, often as an ordered list. The
 * manager outlives each test, so whatever stays registered would show up in the lists of a later
 * one. Objects are therefore held by owning pointers or on the stack, or are removed and their
 * deferred deletions delivered before the test ends.
 */
#include "selection/CSelectableManager.h"

#include "core/items/CItem.h"
#include "selection/selectables/CItemSelectable.h"
#include "selection/selectables/CStlGeometrySelectable.h"

#include "support/TSignalLog.h"
#include "support/selection/CTestSelectable.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Two simulations and two views allow near matches that differ from the wanted selectable in a
// single id.
constexpr qint64 kSimulation = 300;
constexpr qint64 kOtherSimulation = 301;
constexpr qint64 kView = 40;
constexpr qint64 kOtherView = 41;
} // namespace

TEST(SelectableManagerTest, FindSelectableBySerialInEveryScope)
{
    CSelectableManager *manager = CSelectableManager::Instance();
    std::vector<std::unique_ptr<CTestSelectable>> own;
    for (int i = 0; i < 9; ++i)
        own.emplace_back(new CTestSelectable(1, kSimulation, kView, i));
    // Belongs to the other simulation and view, so the loop below also looks up a selectable whose
    // own view is kOtherView.
    own.emplace_back(new CTestSelectable(1, kOtherSimulation, kOtherView, 0));
    // Leave holes between registered serials.
    own.erase(own.begin() + 6);
    // Erasing from the back keeps positions equal to serial offsets. With index 3 erased first,
    // index 6 would hold the selectable at offset 7 and the probes below would miss the second
    // hole.
    own.erase(own.begin() + 3);

    for (const auto &selectable : own) {
        const qint64 serial = selectable->GetSerial();
        const qint64 view = selectable->GetViewId();
        const qint64 simulation = selectable->GetSimulationId();
        EXPECT_EQ(manager->FindSelectable(view, simulation, serial), selectable.get());
        // A view or simulation of -1 leaves that id open, and the same selectable must still be
        // found.
        EXPECT_EQ(manager->FindSelectable(view, -1, serial), selectable.get());
        EXPECT_EQ(manager->FindSelectable(-1, -1, serial), selectable.get());
        // A registered serial is not enough: a lookup that names the wrong view must fail even
        // with the simulation left open.
        EXPECT_EQ(manager->FindSelectable(view == kView ? kOtherView : kView, -1, serial),
                  nullptr);
    }
    const qint64 first = own.front()->GetSerial();
    // Serials are expected to be consecutive, so first + 3 and first + 6 are the erased ones. The
    // other two probes lie just before and well beyond the registered range.
    for (qint64 missing : {first - 1, first + 3, first + 6, first + 100})
        EXPECT_EQ(manager->FindSelectable(kView, kSimulation, missing), nullptr) << missing;
    EXPECT_EQ(manager->FindSelectable(999, -1, first), nullptr);
}

TEST(SelectableManagerTest, LateRegistrationsAreFoundAndListedInRegistryOrder)
{
    CSelectableManager *manager = CSelectableManager::Instance();
    // The earlier serial registers last.
    auto late = std::make_unique<CItemSelectable>(1, kSimulation, kView, 5, false);
    // The last constructor argument decides about registration: late was built with false and is
    // unknown to the manager until AddSelectable, while early registers itself here.
    auto early = std::make_unique<CItemSelectable>(1, kSimulation, kView, 5, true);
    manager->AddSelectable(late.get());
    auto other = std::make_unique<CItemSelectable>(1, kSimulation, kView, 6, true);
    // The test proves something only if registration order and serial order differ, so this
    // premise is asserted first.
    ASSERT_LT(late->GetSerial(), early->GetSerial());

    for (const qint64 simulation : {kSimulation, qint64(-1)}) {
        EXPECT_EQ(manager->FindSelectable(kView, simulation, late->GetSerial()), late.get()) << simulation;
        EXPECT_EQ(manager->FindSelectable(kView, simulation, early->GetSerial()), early.get()) << simulation;
    }
    // Lists follow the order of registration, not of serials: late has the lowest serial of the
    // three but stands second because it was added after early.
    const QVector<ISelectable *> all{early.get(), late.get(), other.get()};
    EXPECT_EQ(manager->GetSelectableList(kView, kSimulation), all);
    EXPECT_EQ(manager->GetSelectablesByMask(kView, -1, 1, false), all);
    EXPECT_EQ(manager->GetItemSelectables(kView, kSimulation, 5, -1),
              (QVector<ISelectable *>{early.get(), late.get()}));

    // With false the object is only unregistered. It stays alive in its unique_ptr, so its serial
    // can still be read for the failing lookup below.
    manager->RemoveSelectable(early.get(), false);
    EXPECT_EQ(manager->FindSelectable(kView, kSimulation, early->GetSerial()), nullptr);
    EXPECT_EQ(manager->GetItemSelectables(-1, -1, 5, 1), QVector<ISelectable *>{late.get()});
    EXPECT_EQ(manager->GetSelectableList(kView, kSimulation),
              (QVector<ISelectable *>{late.get(), other.get()}));
}

TEST(SelectableManagerTest, MasksFitWhenNoBitIsOutside)
{
    std::vector<std::unique_ptr<CTestSelectable>> own;
    for (qint64 mask : {0, 1, 2, 4, 6, 10})
        own.emplace_back(new CTestSelectable(mask, kSimulation, kView, 1));
    CSelectableManager *manager = CSelectableManager::Instance();
    // Reduces a list to its masks in list order, so each comparison checks the filter and the
    // registration order together.
    auto masksOf = [](const QVector<ISelectable *> &list) {
        QVector<qint64> masks;
        for (const ISelectable *s : list)
            masks.append(s->GetMask());
        return masks;
    };
    // Query 6 has bits 2 and 4. Mask 10 is 8 + 2 and fails on bit 8, mask 1 fails on its only bit,
    // and mask 0 is left out although it has no bit outside.
    EXPECT_EQ(masksOf(manager->GetSelectablesByMask(kView, kSimulation, 6, false)),
              (QVector<qint64>{2, 4, 6}));
    // A query of -1 accepts all masks, and here mask 0 is included.
    EXPECT_EQ(masksOf(manager->GetSelectablesByMask(kView, kSimulation, -1, false)),
              (QVector<qint64>{0, 1, 2, 4, 6, 10}));
    EXPECT_EQ(masksOf(manager->GetSelectablesByMask(-1, kSimulation, 1, false)),
              (QVector<qint64>{1}));
}

TEST(SelectableManagerTest, RemovalEmptiesTheSimulationAndDeletesLater)
{
    CSelectableManager *manager = CSelectableManager::Instance();
    TSignalLog<ISelectable *> deleted(manager, &CSelectableManager::SignalSelectableDeleted);
    // A QPointer turns null when its object dies, which lets the test see when the deletion really
    // happens.
    QPointer<CTestSelectable> selectable = new CTestSelectable(1, kSimulation, kView, 1);
    ASSERT_TRUE(manager->IsRegistered(selectable));
    manager->RemoveSelectable(selectable, true);
    EXPECT_FALSE(manager->IsRegistered(selectable));
    EXPECT_TRUE(manager->GetSelectableList(kView, kSimulation).isEmpty());
    EXPECT_EQ(deleted.Count(), 1);
    // Removal with true only schedules the deletion, so code still holding the pointer can use it
    // until the deferred deletions are delivered.
    ASSERT_FALSE(selectable.isNull());
    // No event loop runs in this test, so the deferred deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(selectable.isNull());
    // The deletion was announced at removal; the later destruction must not announce it a second
    // time.
    EXPECT_EQ(deleted.Count(), 1);
}

// Removed selectables wait together for the next delivery of deferred
// deletions; each is deleted once, in the order of removal, whatever else
// deletes or removes selectables meanwhile.
TEST(SelectableManagerTest, RemovedSelectablesAreEachDeletedOnceInOrderAtTheNextDeferredDeletion)
{
    // What happens between the removal of the first three selectables and the delivery, or, for
    // the fourth, during the delivery itself.
    enum class EMeanwhile
    {
        Nothing,
        SecondRemovedAgain,
        SecondDeletedDirectly,
        FourthRemovedWhileTheFirstIsDeleted,
        AllDeletedDirectly,
    };
    struct SCase
    {
        const char *name;
        EMeanwhile meanwhile;
        QVector<int> deletedInOrder;
    };
    // The lists hold creation indices. In "deleted directly" index 1 dies at once and 0 and 2
    // follow at the delivery, giving 1, 0, 2; in the last case the reverse loop gives 2, 1, 0 and
    // leaves nothing to deliver.
    const SCase cases[] = {
        {"plain", EMeanwhile::Nothing, {0, 1, 2}},
        {"removed twice", EMeanwhile::SecondRemovedAgain, {0, 1, 2}},
        {"deleted directly", EMeanwhile::SecondDeletedDirectly, {1, 0, 2}},
        {"removed during the deletions", EMeanwhile::FourthRemovedWhileTheFirstIsDeleted, {0, 1, 2, 3}},
        {"all deleted directly", EMeanwhile::AllDeletedDirectly, {2, 1, 0}},
    };
    CSelectableManager *manager = CSelectableManager::Instance();
    for (const SCase &c : cases) {
        QVector<QPointer<CTestSelectable>> selectables;
        QVector<int> deletedInOrder;
        for (int i = 0; i < 4; ++i) {
            selectables.append(new CTestSelectable(1, kSimulation, kView, 70 + i));
            // Captures i by value but the list by reference, so the list must outlive all four
            // selectables of the case.
            QObject::connect(selectables.last(), &QObject::destroyed,
                             [&deletedInOrder, i] { deletedInOrder.append(i); });
        }
        // Connected after the recording handler of the first selectable, so index 0 is already
        // noted when the fourth is removed from inside that destruction.
        if (c.meanwhile == EMeanwhile::FourthRemovedWhileTheFirstIsDeleted) {
            QObject::connect(selectables.first(), &QObject::destroyed,
                             [&] { manager->RemoveSelectable(selectables.at(3), true); });
        }
        // The fourth stays registered as a control, except in the case where the first one's
        // destruction removes it.
        for (int i = 0; i < 3; ++i)
            manager->RemoveSelectable(selectables.at(i), true);
        switch (c.meanwhile) {
        case EMeanwhile::SecondRemovedAgain:
            // The pointer is still valid because the deletion is deferred. A second removal must
            // not lead to a second deletion.
            manager->RemoveSelectable(selectables.at(1), true);
            break;
        case EMeanwhile::SecondDeletedDirectly:
            delete selectables.at(1);
            break;
        case EMeanwhile::AllDeletedDirectly:
            for (int i = 2; i >= 0; --i)
                delete selectables.at(i);
            break;
        default:
            break;
        }
        // Before the delivery the first and third must still be alive unless the case deleted them
        // itself.
        const bool allGone = c.meanwhile == EMeanwhile::AllDeletedDirectly;
        EXPECT_EQ(selectables.at(0).isNull(), allGone) << c.name;
        EXPECT_EQ(selectables.at(2).isNull(), allGone) << c.name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The second round covers a deletion requested while the first was being delivered, as for
        // the fourth selectable. In the other cases it shows that nothing is deleted again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(deletedInOrder, c.deletedInOrder) << c.name;
        const bool fourthRemoved = c.meanwhile == EMeanwhile::FourthRemovedWhileTheFirstIsDeleted;
        EXPECT_EQ(selectables.at(3).isNull(), fourthRemoved) << c.name;
        // When the fourth was removed its QPointer is null by now, so this also expects
        // IsRegistered to answer false for null.
        EXPECT_EQ(manager->IsRegistered(selectables.at(3)), !fourthRemoved) << c.name;
        // Frees the fourth before the next case registers its own; deleting null does nothing. Its
        // destroyed handler still appends to deletedInOrder, so this must run inside the loop
        // body, after the comparison.
        delete selectables.at(3);
    }
}

TEST(SelectableManagerTest, ItemSelectablesFilterByItemAndMaskOverTheViews)
{
    CSelectableManager *manager = CSelectableManager::Instance();
    std::vector<std::unique_ptr<CTestSelectable>> own;
    own.emplace_back(new CTestSelectable(1, kSimulation, kView, 7));
    own.emplace_back(new CTestSelectable(2, kSimulation, kView, 7));
    own.emplace_back(new CTestSelectable(1, kSimulation, kView, 8));
    own.emplace_back(new CTestSelectable(1, kSimulation, kOtherView, 7));
    own.emplace_back(new CTestSelectable(1, kOtherSimulation, kView, 7));
    struct Case
    {
        qint64 view;
        qint64 mask;
        std::vector<int> expected; // positions in own
    };
    // All queries ask for item 7 in kSimulation. Position 2 has item 8 and position 4 the other
    // simulation, so neither may appear; view -1 with mask 1 therefore gives 0 and 3, from both
    // views.
    const Case cases[] = {
        {kView, -1, {0, 1}}, {kView, 1, {0}}, {kView, 2, {1}}, {-1, 1, {0, 3}}, {kOtherView, 2, {}}};
    for (const Case &c : cases) {
        QVector<ISelectable *> expected;
        for (int position : c.expected)
            expected.append(own.at(size_t(position)).get());
        EXPECT_EQ(manager->GetItemSelectables(c.view, kSimulation, 7, c.mask), expected)
            << c.view << " " << c.mask;
    }
}

// The item index must follow each removal and new registration, and an
// item's deletion must leave no entry behind in any view.
TEST(SelectableManagerTest, MainSelectableFollowsRemovalReRegistrationAndItemDeletion)
{
    CSelectableManager *manager = CSelectableManager::Instance();
    constexpr qint64 kItem = 17;
    // Same view and item id as itsMain but another simulation, and registered first, so a lookup
    // with simulation -1 returns this one.
    auto foreign = std::make_unique<CTestSelectable>(1, kOtherSimulation, kView, kItem);
    foreign->SetMainSelectable(true);
    // The item is not linked to any selectable by hand; simulation and item id alone have to
    // connect them.
    auto item = std::make_unique<CItem>();
    item->SetSimulationId(kSimulation);
    item->SetId(kItem);
    QPointer<CTestSelectable> part = new CTestSelectable(1, kSimulation, kView, kItem);
    QPointer<CTestSelectable> itsMain = new CTestSelectable(1, kSimulation, kView, kItem);
    itsMain->SetMainSelectable(true);
    QPointer<CTestSelectable> other = new CTestSelectable(1, kSimulation, kOtherView, kItem);
    other->SetMainSelectable(true);

    EXPECT_EQ(item->GetMainSelectable(kView), itsMain.data());
    EXPECT_EQ(item->GetMainSelectable(kOtherView), other.data());
    EXPECT_EQ(manager->FindMainSelectable(kView, -1, kItem), foreign.get());
    EXPECT_EQ(manager->FindMainSelectable(kView, kSimulation, kItem + 1), nullptr);

    manager->RemoveSelectable(itsMain, false);
    // The remaining part is not a main selectable and must not stand in for the removed one.
    EXPECT_EQ(item->GetMainSelectable(kView), nullptr);
    EXPECT_EQ(item->GetMainSelectable(kOtherView), other.data());
    // The object was kept alive and still carries its main flag, so adding it again is enough to
    // make it the main selectable once more.
    manager->AddSelectable(itsMain);
    EXPECT_EQ(item->GetMainSelectable(kView), itsMain.data());
    EXPECT_EQ(manager->GetItemSelectables(kView, kSimulation, kItem, -1),
              (QVector<ISelectable *>{part.data(), itsMain.data()}));

    // Destroying the item must unregister its selectables in both views at once. The objects
    // themselves need to be gone only after the deferred deletions below.
    item.reset();
    for (const qint64 view : {kView, kOtherView, qint64(-1)}) {
        EXPECT_EQ(manager->FindMainSelectable(view, kSimulation, kItem), nullptr) << view;
        EXPECT_TRUE(manager->GetItemSelectables(view, kSimulation, kItem, -1).isEmpty()) << view;
    }
    EXPECT_FALSE(manager->IsRegistered(part));
    // The foreign selectable shares the item id, but its simulation differs, so the item's
    // deletion must not touch it.
    EXPECT_EQ(manager->FindMainSelectable(kView, -1, kItem), foreign.get());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(part.isNull());
    EXPECT_TRUE(itsMain.isNull());
    EXPECT_TRUE(other.isNull());
}

TEST(SelectableManagerTest, UpdateSelectableAnnouncesTheSelectable)
{
    CSelectableManager *manager = CSelectableManager::Instance();
    TSignalLog<ISelectable *> updated(manager, &CSelectableManager::SignalUpdateSelectable);
    CTestSelectable selectable(1, kSimulation, kView, 1);
    manager->UpdateSelectable(&selectable);
    ASSERT_EQ(updated.Count(), 1);
    EXPECT_EQ(std::get<0>(updated.At(0)), &selectable);
}

TEST(SelectableManagerTest, IsTheInstalledRegistryAndMakesRegisteredMainSelectables)
{
    CSelectableManager *manager = CSelectableManager::Instance();
    ASSERT_EQ(ISelectableRegistry::Instance(), manager);
    // The test holds the made selectables only through QPointer, which does not own them; the
    // removals with true at the end are what free them.
    QPointer<ISelectable> plain = manager->MakeItemSelectable(1, kSimulation, kView, 5);
    QPointer<ISelectable> stl = manager->MakeStlGeometrySelectable(1, kSimulation, kView, 6);
    ASSERT_TRUE(manager->IsRegistered(plain));
    ASSERT_TRUE(manager->IsRegistered(stl));
    EXPECT_NE(qobject_cast<CItemSelectable *>(plain.data()), nullptr);
    EXPECT_EQ(qobject_cast<CStlGeometrySelectable *>(plain.data()), nullptr);
    EXPECT_NE(qobject_cast<CStlGeometrySelectable *>(stl.data()), nullptr);
    EXPECT_EQ(stl->GetItemId(), 6);
    manager->RemoveSelectable(plain, true);
    manager->RemoveSelectable(stl, true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(plain.isNull());
    EXPECT_TRUE(stl.isNull());
}
