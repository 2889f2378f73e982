/*
 * Checks a simulation's item list, links, bulk reads, views and stream form through
 * CTestSimulation, whose items are blocks and logs. The fixture opens a simulation in one view
 * through CSimulationManager before a test and resets the manager after it. Most expectations rest
 * on how ids are given: an item added without an id takes the last item's id plus one, so the
 * first three are 1, 2 and 3. The stream tests compare Save bytes to see that contents are equal
 * and item pointers to see that the same objects survived.
 */
#include "core/items/CItem.h"
#include "core/items/ISelectableRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/IAnnotation.h"
#include "core/simulation/ISimulation.h"
#include "remote/CProcess.h"
#include "selection/CSelectableManager.h"

#include "support/RunOnSmallStack.h"
#include "support/TSignalLog.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/selection/CTestSelectable.h"

#include <QDataStream>
#include <QMap>
#include <QThread>
#include <QIODevice>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace TestModule;

namespace
{
// Pack key of an item's child list. Writing it with SetIntList sets the list alone, which lets
// tests build loops and one-sided links; where the child must know its parent, SetParentId is
// called as well.
const QString kChildIdList = QStringLiteral("#ChildIdList");

class SimulationTest : public ::testing::Test
{
protected:
    void SetUp() override { m_pSimulation = Open(kViewId); }
    void TearDown() override { ResetSimulationManager(); }

    // Registers a new simulation but leaves m_pSimulation as it is; a test that replaces the
    // fixture's simulation must store the result itself.
    static CTestSimulation *Open(qint64 viewId)
    {
        auto *simulation = new CTestSimulation();
        CSimulationManager::Instance()->AddSimulation(simulation, viewId);
        return simulation;
    }
    // An id of -1 asks for the next free one at the end; a given id must be one not yet used with
    // that sub id.
    CItem *Add(qint64 type = kLogType, qint64 id = -1, qint64 subId = 0)
    {
        return m_pSimulation->Add(type, id, subId);
    }
    // Sub id -1 accepts whichever sub-item has the id. The result is null when none has it.
    CItem *Item(qint64 id) const { return m_pSimulation->FindItem(id, -1); }
    QVector<qint64> Ids() const { return m_pSimulation->GetItemIdList(-1); }

    static constexpr qint64 kViewId = 5;
    CTestSimulation *m_pSimulation = nullptr;
};

// A small simulation: a block with two children (a block and a log) and a
// separate log; names, pack values and ids of its own.
void Populate(CTestSimulation &simulation)
{
    simulation.SetName(QStringLiteral("Case A"));
    simulation.SetDouble(QStringLiteral("Run.Mach"), 0.8, 0.0);
    // Ids follow the order of these calls: root 1, child 2, log 3 and "Residuals" 4. Tests name
    // the items by these numbers, so a new item belongs after them.
    CItem *root = simulation.Add(kBlockType);
    CItem *child = simulation.Add(kBlockType);
    CItem *log = simulation.Add(kLogType);
    simulation.Add(kLogType)->SetName(QStringLiteral("Residuals"), 0);
    root->SetName(QStringLiteral("Wing"), 0);
    // A field of the block class rather than a pack value, so a round trip also has to carry what
    // a derived item saves.
    static_cast<CTestBlockItem *>(child)->m_GridFile = QStringLiteral("flap.x");
    root->AddChild(child->GetId(), false);
    root->AddChild(log->GetId(), false);
}
} // namespace

// The next id comes from the last item, not from the first gap. With 1, 2, 3 it is 4; deleting 3
// gives 3 again, and deleting 1 then changes nothing because 2 is still last.
TEST_F(SimulationTest, NextItemIdFollowsTheLastItem)
{
    EXPECT_EQ(m_pSimulation->NextItemId(), 1);
    Add();
    Add();
    Add();
    EXPECT_EQ(Ids(), (QVector<qint64>{1, 2, 3}));
    EXPECT_EQ(m_pSimulation->NextItemId(), 4);
    m_pSimulation->DeleteItem(3, 0);
    EXPECT_EQ(m_pSimulation->NextItemId(), 3);
    m_pSimulation->DeleteItem(1, 0);
    EXPECT_EQ(m_pSimulation->NextItemId(), 3);
}

// The requested index gives way to the id order, which the lookups by id depend on. Id 9 asks for
// index 0 while 2 and 5 are there and still ends up last.
TEST_F(SimulationTest, ItemsStayInAscendingIdOrderWhateverTheRequestedIndex)
{
    struct Creation
    {
        qint64 id;
        int index;
    };
    const Creation creations[] = {{5, -1}, {2, -1}, {9, 0}, {7, 3}, {1, 1}, {6, 2}, {8, 4}};
    for (const Creation &c : creations)
        m_pSimulation->CreateItem(kLogType, -1, false, c.index, c.id, 0);
    EXPECT_EQ(Ids(), (QVector<qint64>{1, 2, 5, 6, 7, 8, 9}));
    for (qint64 id : Ids())
        EXPECT_EQ(Item(id)->GetId(), id);
}

// Covers ids with one, two and three sub-items, misses before, between and after the ids, and a
// known id with an unknown sub id.
TEST_F(SimulationTest, IndexOfItemHitsAndMisses)
{
    for (qint64 id : {1, 2, 3, 5, 8, 13, 21, 34})
        Add(kLogType, id);
    Add(kLogType, 13, 1);
    Add(kLogType, 13, 2);
    Add(kLogType, 34, 1);
    // list: 1 2 3 5 8 13/0 13/1 13/2 21 34/0 34/1
    struct Case
    {
        qint64 id;
        qint64 subId;
        int index;
    };
    // Sub id -1 takes any sub-item, so {13, -1} is not in the table: 5, 6 and 7 would all be right
    // answers. {34, -1} is pinned to 10, the last of its two.
    const Case cases[] = {
        {1, -1, 0},  {1, 0, 0},   {1, 1, -1},  {2, -1, 1},  {3, 0, 2},   {5, -1, 3},
        {8, 0, 4},   {13, 0, 5},  {13, 1, 6},  {13, 2, 7},  {13, 7, -1}, {21, -1, 8},
        {34, 0, 9},  {34, 1, 10}, {34, -1, 10}, {34, 2, -1}, {0, -1, -1}, {4, -1, -1},
        {35, -1, -1}, {-1, -1, -1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(m_pSimulation->IndexOfItem(c.id, c.subId), c.index) << c.id << "/" << c.subId;
        CItem *found = m_pSimulation->FindItem(c.id, c.subId);
        // FindItem and IndexOfItem must agree on every hit and miss.
        EXPECT_EQ(found != nullptr, c.index >= 0) << c.id << "/" << c.subId;
    }
    // Sub id -1 gives one of the sub-items of that id.
    EXPECT_EQ(m_pSimulation->FindItem(13, -1)->GetId(), 13);
}

TEST_F(SimulationTest, IndexOfItemAgreesWithAScanOverManyItems)
{
    QVector<qint64> ids;
    // The step is 2 after ids such as 1 and 4 and 1 after ids such as 3 and 6, giving 1, 3, 4, 6,
    // 7, 9 and so on. Ids 2, 5, 8 stay out and serve as misses.
    for (qint64 id = 1; id < 400; id += 1 + id % 3) {
        Add(kLogType, id);
        ids.append(id);
    }
    // Runs from below the first id to beyond the last. QVector::indexOf also gives -1 for a miss,
    // so the two results compare directly.
    for (qint64 id = 0; id < 402; ++id)
        EXPECT_EQ(m_pSimulation->IndexOfItem(id, -1), ids.indexOf(id)) << id;
}

// Links name an id without a sub id. Deleting 5/0 must keep the link, since 5/1 still answers to
// it; only when the last sub-item goes does the link go.
TEST_F(SimulationTest, DeletingOneOfTwoSubItemsKeepsTheLinksToTheirId)
{
    CItem *parent = Add(kLogType, 1);
    Add(kLogType, 5, 0);
    Add(kLogType, 5, 1);
    parent->SetIntList(kChildIdList, {5}, {});

    m_pSimulation->DeleteItem(5, 0);
    EXPECT_EQ(parent->GetIntList(kChildIdList, {}), (QVector<qint64>{5}));
    m_pSimulation->DeleteItem(5, 1);
    EXPECT_TRUE(parent->GetIntList(kChildIdList, {}).isEmpty());
    // Deleting an id that is not there changes nothing.
    m_pSimulation->DeleteItem(77, 0);
    EXPECT_EQ(Ids(), (QVector<qint64>{1}));
}

// The block names log 2 as a child and log 3 as a depended item, so both kinds of link have to be
// cleared when the logs go in one call.
TEST_F(SimulationTest, DeleteItemsOfTypeMakesTheOthersForget)
{
    CItem *block = Add(kBlockType);
    Add(kLogType);
    Add(kLogType);
    block->AddChild(2, false);
    block->AddDependedItem(3);
    m_pSimulation->DeleteItemsOfType(kLogType);
    EXPECT_EQ(Ids(), (QVector<qint64>{1}));
    EXPECT_TRUE(block->GetIntList(kChildIdList, {}).isEmpty());
    EXPECT_TRUE(block->GetDependedItemIds().isEmpty());
}

// Each remaining item keeps exactly its links to the ids still there,
// whatever the order and repeats of the deleted ids and however many items
// remain (ids 1, 4, 7, ... stay; the others are logs and go).
TEST_F(SimulationTest, EveryRemainingItemForgetsExactlyTheDeletedIdsItNamed)
{
    constexpr qint64 kItems = 60;
    for (qint64 id = 1; id <= kItems; ++id)
        Add(id % 3 == 1 ? kBlockType : kLogType, id);
    // The same condition that chose blocks above, so it is true exactly for the ids that survive
    // deleting the logs.
    const auto stays = [](qint64 id) { return id % 3 == 1; };
    for (qint64 id = 1; id <= kItems; id += 3) {
        CItem *item = Item(id);
        // Children, depended items and parent: some staying, some going.
        const qint64 a = 1 + (id * 7) % kItems, b = 1 + (id * 11) % kItems, c = 1 + (id * 13) % kItems;
        item->SetIntList(kChildIdList, {a, b, id + 1}, {});
        item->SetIntList(QStringLiteral("#DependedItemIdList"), {c, a, id + 2}, {});
        item->SetInt(QStringLiteral("#ParentId"), b, 999999);
    }
    // The expected links are read back before the deletion and filtered here in their own order,
    // so the later comparison also fails if links are reordered.
    QMap<qint64, QVector<qint64>> children, depended;
    QMap<qint64, qint64> parents;
    for (qint64 id = 1; id <= kItems; id += 3) {
        for (qint64 child : Item(id)->GetIntList(kChildIdList, {}))
            if (stays(child))
                children[id].append(child);
        for (qint64 other : Item(id)->GetDependedItemIds())
            if (stays(other))
                depended[id].append(other);
        // An item whose parent is deleted ends without one, which reads as -1.
        parents[id] = stays(Item(id)->GetParentId()) ? Item(id)->GetParentId() : -1;
    }

    m_pSimulation->DeleteItemsOfType(kLogType);

    for (qint64 id = 1; id <= kItems; id += 3) {
        // QMap::value gives an empty list for an id without an entry, which is what an item left
        // without links must return.
        EXPECT_EQ(Item(id)->GetIntList(kChildIdList, {}), children.value(id)) << id;
        EXPECT_EQ(Item(id)->GetDependedItemIds(), depended.value(id)) << id;
        EXPECT_EQ(Item(id)->GetParentId(), parents.value(id)) << id;
    }
}

// Copies of 1, 2 and 3 take the ids 4, 5 and 6 after the last item. The copied links must point at
// the copies, 4 to 5 and 6, while the originals keep their own children and parents.
TEST_F(SimulationTest, DuplicateItemCopiesTheSubtreeWithFreshIds)
{
    CItem *parent = Add(kBlockType);
    Add(kBlockType);
    Add(kLogType);
    parent->AddChild(2, false);
    parent->AddChild(3, false);
    parent->SetName(QStringLiteral("Wing"), 0);
    // Set on a child, to show that the copy takes a derived item's own fields below the top item
    // too.
    static_cast<CTestBlockItem *>(Item(2))->m_GridFile = QStringLiteral("flap.x");

    const qint64 copyId = m_pSimulation->DuplicateItem(1, false);
    EXPECT_EQ(copyId, 4);
    EXPECT_EQ(Ids(), (QVector<qint64>{1, 2, 3, 4, 5, 6}));
    CItem *copy = Item(4);
    EXPECT_EQ(copy->GetDisplayName(), QStringLiteral("Wing"));
    EXPECT_EQ(copy->GetChildIds(-1, false), (QVector<qint64>{5, 6}));
    EXPECT_EQ(Item(5)->GetParentId(), 4);
    EXPECT_EQ(Item(6)->GetParentId(), 4);
    EXPECT_EQ(Item(5)->GetItemType(), kBlockType);
    EXPECT_EQ(Item(6)->GetItemType(), kLogType);
    EXPECT_EQ(static_cast<CTestBlockItem *>(Item(5))->m_GridFile, QStringLiteral("flap.x"));
    EXPECT_EQ(parent->GetChildIds(-1, false), (QVector<qint64>{2, 3}));
    EXPECT_EQ(Item(2)->GetParentId(), 1);
    EXPECT_EQ(Item(3)->GetParentId(), 1);

    // With keep parent the copy of a child joins the same parent.
    const qint64 childCopy = m_pSimulation->DuplicateItem(2, true);
    // Item 2 is copied to 7 here, and item 1 then lists 2, 3 and 7. The next copy, made without
    // keeping the parent, is 8 and has parent -1.
    EXPECT_EQ(Item(childCopy)->GetParentId(), 1);
    EXPECT_EQ(parent->GetChildIds(-1, false), (QVector<qint64>{2, 3, childCopy}));
    EXPECT_EQ(m_pSimulation->DuplicateItem(2, false), childCopy + 1);
    EXPECT_EQ(Item(childCopy + 1)->GetParentId(), -1);

    // An unknown id gives -1 instead of a new id.
    EXPECT_EQ(m_pSimulation->DuplicateItem(99, false), -1);
}

// Items 1 and 2 name each other as children. The copy must visit each once, giving 3 and 4;
// following the lists blindly would never end. The link from 2 back to 1 adds no third copy.
TEST_F(SimulationTest, DuplicateItemEndsOnAChildListThatLoopsBack)
{
    CItem *first = Add(kBlockType);
    CItem *second = Add(kBlockType);
    first->SetIntList(kChildIdList, {2}, {});
    second->SetIntList(kChildIdList, {1}, {});
    EXPECT_EQ(m_pSimulation->DuplicateItem(1, false), 3);
    EXPECT_EQ(Ids(), (QVector<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(Item(3)->GetChildIds(-1, false), (QVector<qint64>{4}));
}

// A chain of 3000 blocks, each the only child of the one before, must be copied to ids 3001 to
// 6000 with the links intact.
TEST_F(SimulationTest, DuplicateItemCopiesAVeryDeepChain)
{
    const int depth = 3000;
    for (int n = 1; n <= depth; ++n) {
        Add(kBlockType);
        if (n > 1) {
            // Both directions are written by hand, because the copied chain is checked downwards
            // through the children and at its end through the parent.
            Item(n - 1)->SetIntList(kChildIdList, {n}, {});
            Item(n)->SetParentId(n - 1, true);
        }
    }
    // On a small stack a copy that recursed once per level would overflow.
    qint64 copyId = -1;
    // Taken before the worker starts, since currentThread() inside the lambda would name the
    // worker. The move itself has to happen there, because Qt lets an object be pushed only from
    // the thread it lives in.
    QThread *testThread = QThread::currentThread();
    RunOnSmallStack([&] {
        copyId = m_pSimulation->DuplicateItem(1, false);
        // The copies' selectables are made on the worker: hand them to the
        // test's thread, whose event loop deletes them when they are removed.
        for (ISelectable *selectable : ISelectableRegistry::Instance()->GetSelectablesByMask(
                 -1, m_pSimulation->GetSimulationId(), -1, false))
            selectable->moveToThread(testThread);
    });
    // The checks below look items up by these ids, so a wrong first id must stop the test.
    ASSERT_EQ(copyId, depth + 1);
    // With true the list starts with the item itself and goes on down the chain: 3001, 3002, up to
    // 6000. That is why its size is the depth and not one less.
    const QVector<qint64> copies = Item(depth + 1)->GetChildIds(-1, true);
    ASSERT_EQ(copies.size(), depth);
    for (int n = 0; n < depth; ++n)
        ASSERT_EQ(copies.at(n), depth + 1 + n) << n;
    EXPECT_EQ(Item(2 * depth)->GetParentId(), 2 * depth - 1);
}

// A second view is added first, so the copy has to show up in more than the view the simulation
// was opened in.
TEST_F(SimulationTest, DuplicateItemCopiesTheDisplayRecordOfEveryView)
{
    CSimulationManager::Instance()->AddSimulationToView(m_pSimulation->GetSimulationId(), 8, -1);
    auto *block = static_cast<CTestBlockItem *>(Add(kBlockType));
    block->m_DisplayRecord = "shown";
    auto *copy = static_cast<CTestBlockItem *>(Item(m_pSimulation->DuplicateItem(1, false)));
    EXPECT_EQ(copy->m_DisplayRecord, QByteArray("shown"));
    // The copy has its selectables in both views.
    for (qint64 viewId : {kViewId, qint64(8)}) {
        const auto list = CSelectableManager::Instance()->GetSelectableList(
            viewId, m_pSimulation->GetSimulationId());
        // The one serial per view belongs to the copy, item 2. The original was made with Add
        // alone and has no selectable in these views.
        EXPECT_EQ(CSelectableManager::GetSerials(list).size(), 1) << viewId;
        EXPECT_EQ(list.first()->GetItemId(), 2);
    }
}

// An item drops out when any ancestor is selected, not just its parent: in {3, 4, 1} item 3 goes
// because of its grandparent 1. The rest keep the order they were given in.
TEST_F(SimulationTest, TopmostItemIdsDropChildrenOfSelectedAncestors)
{
    CItem *parent = Add();
    CItem *child = Add();
    CItem *grandChild = Add();
    Add();
    parent->AddChild(child->GetId(), false);
    child->AddChild(grandChild->GetId(), false);

    struct Case
    {
        QVector<qint64> ids;
        QVector<qint64> topmost;
    };
    // Repeats and unknown ids drop out as well: {4, 3, 99, 4} gives {4, 3}. Item 3 stays there,
    // since neither 2 nor 1 is selected.
    const Case cases[] = {
        {{2, 1, 2}, {1}},       {{3, 4, 1}, {4, 1}}, {{3, 2}, {2}},
        {{4, 3, 99, 4}, {4, 3}}, {{}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(m_pSimulation->GetTopmostItemIds(c.ids), c.topmost);
}

// Items 1 and 2 are each other's parent. Walking up from 1 leads back to 1, which must end the
// walk and must not count as a selected ancestor, or item 1 would drop itself.
TEST_F(SimulationTest, TopmostItemIdsEndOnAParentChainThatLoops)
{
    Add();
    Add();
    Add();
    Item(1)->SetParentId(2, true);
    Item(2)->SetParentId(1, true);
    EXPECT_EQ(m_pSimulation->GetTopmostItemIds({1, 3}), (QVector<qint64>{1, 3}));
}

// A bulk read gives the value its items share, a marker when they differ, and the default when no
// item is found.
TEST_F(SimulationTest, BulkReadsGiveTheCommonOrTheMixedValue)
{
    const QString key = QStringLiteral("Value");
    Add()->SetName(QStringLiteral("Same"), 0);
    Add()->SetName(QStringLiteral("Same"), 0);
    Add()->SetName(QStringLiteral("Other"), 0);
    Item(1)->SetBool(key, true, false);
    Item(2)->SetBool(key, true, false);
    // The same key holds a bool and a double at once; values of different types do not overwrite
    // each other.
    Item(1)->SetDouble(key, 2.0, 0.0);
    Item(2)->SetDouble(key, 2.0, 0.0);
    // NaN equals nothing, so together with 2.0 it must read as mixed.
    Item(3)->SetDouble(key, std::nan(""), 0.0);

    EXPECT_EQ(m_pSimulation->GetItemsName({1, 2}, 0), QStringLiteral("Same"));
    EXPECT_EQ(m_pSimulation->GetItemsName({1, 3}, 0), QStringLiteral("-Multiple-"));
    EXPECT_EQ(m_pSimulation->GetItemsName({42}, 0), QString());

    struct BoolCase
    {
        QVector<qint64> ids;
        bool defaultValue;
        int state;
    };
    // State 0 means all false, 1 mixed and 2 all true. Item 3 has no value and counts as the
    // default, so {1, 3} is mixed. Unknown id 42 is passed over: alone it leaves the default, and
    // beside item 1 it does not make the result mixed.
    const BoolCase boolCases[] = {
        {{1, 2}, false, 2}, {{1, 3}, false, 1}, {{3}, false, 0},
        {{42}, true, 2},    {{42}, false, 0},   {{42, 1}, false, 2},
    };
    for (const BoolCase &c : boolCases)
        EXPECT_EQ(m_pSimulation->GetItemsBool(c.ids, key, c.defaultValue), c.state);

    EXPECT_EQ(m_pSimulation->GetItemsDouble({1, 2}, key, 0.0, -5.0), 2.0);
    EXPECT_EQ(m_pSimulation->GetItemsDouble({3, 1}, key, 0.0, -5.0), -5.0);
    // With no ids the default 7.0 comes back, not the mixed marker.
    EXPECT_EQ(m_pSimulation->GetItemsDouble({}, key, 7.0, -5.0), 7.0);

    // The unknown id 42 is skipped on writing too. Item 2 is left out, so it still reads the
    // default 0 and differs from item 1's 4 below.
    m_pSimulation->SetItemsInt({1, 3, 42}, key, 4, 0);
    EXPECT_EQ(m_pSimulation->GetItemsInt({1, 3}, key, 0, -1), 4);
    EXPECT_EQ(m_pSimulation->GetItemsInt({1, 2}, key, 0, -1), -1);
    m_pSimulation->SetItemsString({1, 2}, key, QStringLiteral("x"), QString());
    EXPECT_EQ(m_pSimulation->GetItemsString({1, 2}, key, QString(), QStringLiteral("?")),
              QStringLiteral("x"));
    EXPECT_EQ(m_pSimulation->GetItemsString({2, 3}, key, QString(), QStringLiteral("?")),
              QStringLiteral("?"));
    m_pSimulation->SetItemsName({2, 3}, 1, QStringLiteral("Zone"));
    EXPECT_EQ(Item(3)->GetName(1), QStringLiteral("Zone"));
}

// Both items have the same type and name, so only the id can tell them apart. The offset is added
// to the saved id: 1 finds item 1, with offset 1 it finds item 2, and with offset 5 it looks for 6
// and finds none.
TEST_F(SimulationTest, FindItemByIdentityUsesTheIdOffset)
{
    Add()->SetName(QStringLiteral("Log"), 0);
    Add()->SetName(QStringLiteral("Log"), 0);
    CItem saved;
    saved.SetId(1);
    saved.SetItemType(kLogType);
    saved.SetName(QStringLiteral("Log"), 0);
    EXPECT_EQ(m_pSimulation->FindItemByIdentity(saved.SaveIdentity()), 1);
    m_pSimulation->SetIdOffset(1);
    EXPECT_EQ(m_pSimulation->FindItemByIdentity(saved.SaveIdentity()), 2);
    m_pSimulation->SetIdOffset(5);
    EXPECT_EQ(m_pSimulation->FindItemByIdentity(saved.SaveIdentity()), -1);
}

// Id 7 has two sub-items, and the saved name fits the second, so the search must not stop at the
// first. Item 9 has that name too but must not be chosen, and "Top" fails because no sub-item of 7
// has it although item 3 does.
TEST_F(SimulationTest, FindItemByIdentityTellsTheSubItemsOfOneIdApart)
{
    Add(kLogType, 3, 0)->SetName(QStringLiteral("Top"), 0);
    Add(kLogType, 7, 0)->SetName(QStringLiteral("Inner"), 0);
    Add(kLogType, 7, 1)->SetName(QStringLiteral("Outer"), 0);
    Add(kLogType, 9, 0)->SetName(QStringLiteral("Outer"), 0);
    CItem saved;
    saved.SetId(7);
    saved.SetItemType(kLogType);
    saved.SetName(QStringLiteral("Outer"), 0);
    EXPECT_EQ(m_pSimulation->FindItemByIdentity(saved.SaveIdentity()), 7);
    saved.SetName(QStringLiteral("Top"), 0);
    EXPECT_EQ(m_pSimulation->FindItemByIdentity(saved.SaveIdentity()), -1);
    // Bytes too short to be an identity give -1 like any other miss.
    EXPECT_EQ(m_pSimulation->FindItemByIdentity(QByteArray("\x01")), -1);
}

// The answer must stay right through each way items come and go: adding, deleting one, deleting
// all and loading.
TEST_F(SimulationTest, ItemsOfATypeAreCountedThroughAddsDeletesAndLoads)
{
    EXPECT_FALSE(m_pSimulation->HasItemsOfType(kLogType));
    Add(kBlockType);
    Add(kLogType);
    EXPECT_TRUE(m_pSimulation->HasItemsOfType(kLogType));
    m_pSimulation->DeleteItem(2, 0);
    EXPECT_FALSE(m_pSimulation->HasItemsOfType(kLogType));
    EXPECT_TRUE(m_pSimulation->HasItemsOfType(kBlockType));
    // A saved state without the block brings the log back.
    const QByteArray withBlock = m_pSimulation->Save();
    Add(kLogType);
    // This state holds the block and a log, the earlier one the block alone. Loading the first has
    // to create items in an empty simulation, and loading the second has to delete the log again.
    const QByteArray withLog = m_pSimulation->Save();
    // Type -1 stands for all types.
    m_pSimulation->DeleteItemsOfType(-1);
    EXPECT_FALSE(m_pSimulation->HasItemsOfType(kBlockType));
    ASSERT_TRUE(m_pSimulation->Load(withLog, -1.0));
    EXPECT_TRUE(m_pSimulation->HasItemsOfType(kLogType));
    ASSERT_TRUE(m_pSimulation->Load(withBlock, -1.0));
    EXPECT_FALSE(m_pSimulation->HasItemsOfType(kLogType));
    EXPECT_TRUE(m_pSimulation->HasItemsOfType(kBlockType));
}

// Setting the same name again must stay silent, so two calls give one signal.
TEST_F(SimulationTest, SetNameNotifiesOnlyOnAChange)
{
    TSignalLog<qint64> spy(CSimulationManager::Instance(),
                           &CSimulationManager::SignalSimulationNameChanged);
    m_pSimulation->SetName(QStringLiteral("Case A"));
    m_pSimulation->SetName(QStringLiteral("Case A"));
    ASSERT_EQ(spy.Count(), 1);
    EXPECT_EQ(std::get<0>(spy.At(0)), m_pSimulation->GetSimulationId());
    m_pSimulation->SetName(QString());
    EXPECT_EQ(spy.Count(), 2);
    // An empty name removes the stored entry instead of keeping an empty string, which leaves no
    // trace of the name in the pack.
    EXPECT_TRUE(m_pSimulation->StringNames.isEmpty());
}

// Clearing the tip brings the fallback back, so an empty tip counts as none.
TEST_F(SimulationTest, ToolTipFallsBackToTheName)
{
    m_pSimulation->SetName(QStringLiteral("Case A"));
    EXPECT_EQ(m_pSimulation->GetToolTip(), QStringLiteral("Case A"));
    m_pSimulation->SetToolTip(QStringLiteral("tip"));
    EXPECT_EQ(m_pSimulation->GetToolTip(), QStringLiteral("tip"));
    m_pSimulation->SetToolTip(QString());
    EXPECT_EQ(m_pSimulation->GetToolTip(), QStringLiteral("Case A"));
}

TEST_F(SimulationTest, BaseValues)
{
    EXPECT_EQ(m_pSimulation->GetTotalNodeCount(), 0);
    EXPECT_EQ(m_pSimulation->GetTotalCellCount(), 0);
    // Different counts for the two blocks, so that the sums 8 + 27 = 35 and 1 + 8 = 9 cannot come
    // from one block counted twice.
    auto *first = static_cast<CTestBlockItem *>(Add(kBlockType));
    auto *second = static_cast<CTestBlockItem *>(Add(kBlockType));
    first->m_nNodeCount = 8;
    first->m_nCellCount = 1;
    second->m_nNodeCount = 27;
    second->m_nCellCount = 8;
    EXPECT_EQ(m_pSimulation->GetTotalNodeCount(), 35);
    EXPECT_EQ(m_pSimulation->GetTotalCellCount(), 9);
    EXPECT_DOUBLE_EQ(m_pSimulation->GetFreeStreamPressure(), 1.0 / 1.4);
    EXPECT_EQ(m_pSimulation->GetModuleType(), kModuleType);
}

// An item with Is2D set gives display type 1. One without it gives 2, and so does id 99, which
// names no item.
TEST_F(SimulationTest, ItemDimensionalityGivesTheDisplayType)
{
    Add()->SetBool(QStringLiteral("Is2D"), true, false);
    Add();
    struct Case
    {
        qint64 itemId;
        int displayType;
    };
    for (const Case &c : {Case{1, 1}, Case{2, 2}, Case{99, 2}}) {
        CTestSelectable selectable(kLogCategory, m_pSimulation->GetSimulationId(), kViewId,
                                   c.itemId);
        m_pSimulation->ApplyItemDimensionality(&selectable);
        EXPECT_EQ(selectable.GetDisplayType(), c.displayType) << c.itemId;
    }
}

// A parent passes the transform on to its children, so a child selected along with its parent must
// not be changed a second time. An item with two selected selectables must be changed once as
// well.
TEST_F(SimulationTest, TransformReachesEachSelectedItemOnceAndNestedOnesThroughTheirParent)
{
    auto *parent = static_cast<CTestBlockItem *>(Add(kBlockType));
    auto *child = static_cast<CTestBlockItem *>(Add(kBlockType));
    auto *other = static_cast<CTestBlockItem *>(Add(kBlockType));
    parent->AddChild(child->GetId(), true);
    child->SetParentId(parent->GetId(), true);
    const qint64 simulationId = m_pSimulation->GetSimulationId();
    CTestSelectable parentSelectable(kBlockCategory, simulationId, kViewId, parent->GetId());
    CTestSelectable childSelectable(kBlockCategory, simulationId, kViewId, child->GetId());
    CTestSelectable otherSelectable(kBlockCategory, simulationId, kViewId, other->GetId());
    CTestSelectable otherAgain(kBlockCategory, simulationId, kViewId, other->GetId());

    // The child is listed before its parent, so the result cannot depend on meeting the parent
    // first. Only the number of changes is checked; the matrix values play no part.
    m_pSimulation->TransformItems({&childSelectable, &parentSelectable, &otherSelectable, &otherAgain},
                                  STransformMatrix(), true);

    EXPECT_EQ(parent->m_nGridChanges, 1);
    EXPECT_EQ(child->m_nGridChanges, 1);
    EXPECT_EQ(other->m_nGridChanges, 1);
}

// Without the create flag a view that has no annotation gives null and stays without one. The
// first call with it makes a hidden annotation, and later calls for that view return the same
// object whatever the flag.
TEST_F(SimulationTest, ColormapAnnotationIsMadeOncePerView)
{
    EXPECT_EQ(m_pSimulation->GetColormapAnnotation(kViewId, false), nullptr);
    IAnnotation *legend = m_pSimulation->GetColormapAnnotation(kViewId, true);
    ASSERT_NE(legend, nullptr);
    EXPECT_FALSE(legend->IsVisible());
    EXPECT_EQ(legend->GetPosition(), QPoint(200, 50));
    EXPECT_EQ(m_pSimulation->GetColormapAnnotation(kViewId, true), legend);
    EXPECT_EQ(m_pSimulation->GetColormapAnnotation(kViewId, false), legend);
    // Each view has its own annotation, so hiding or moving one leaves the other view's alone.
    EXPECT_NE(m_pSimulation->GetColormapAnnotation(kViewId + 1, true), legend);
}

TEST_F(SimulationTest, ProcessCountsWhileStartingOrRunning)
{
    auto *process = static_cast<CProcess *>(m_pSimulation->GetProcess());
    ASSERT_NE(process, nullptr);
    EXPECT_FALSE(m_pSimulation->HasProcess());
    // Stopping succeeds when nothing runs, so callers need not ask HasProcess first.
    EXPECT_TRUE(m_pSimulation->StopProcess());
    for (QProcess::ProcessState state : {QProcess::Starting, QProcess::Running}) {
        // The state is reported by hand, so the test starts no real program.
        process->SlotStateChanged(state);
        EXPECT_TRUE(m_pSimulation->HasProcess());
    }
    EXPECT_TRUE(m_pSimulation->StopProcess());
    // The report that the process is no longer running is what clears HasProcess.
    process->SlotStateChanged(QProcess::NotRunning);
    EXPECT_FALSE(m_pSimulation->HasProcess());

    // A simulation that was not added to the manager has no process. The calls must cope with
    // that: none runs, and stopping succeeds.
    CTestSimulation outside;
    EXPECT_EQ(outside.GetProcess(), nullptr);
    EXPECT_FALSE(outside.HasProcess());
    EXPECT_TRUE(outside.StopProcess());
}

TEST_F(SimulationTest, UpdateViewSelectablesClonesTheSourceView)
{
    const qint64 simulationId = m_pSimulation->GetSimulationId();
    Add(kBlockType);
    Add(kBlockType);
    // Items made with Add get their selectables here, one for each block, which gives the new view
    // something to clone.
    m_pSimulation->UpdateViewSelectables(-1, -1);
    CSelectableManager *selectables = CSelectableManager::Instance();
    ASSERT_EQ(selectables->GetSelectableList(kViewId, simulationId).size(), 2);

    // The last argument names the view to clone from.
    CSimulationManager::Instance()->AddSimulationToView(simulationId, 9, kViewId);
    const auto cloned = selectables->GetSelectableList(9, simulationId);
    ASSERT_EQ(cloned.size(), 2);
    EXPECT_EQ(cloned.at(0)->GetItemId(), 1);
    EXPECT_EQ(cloned.at(1)->GetItemId(), 2);
    // Clones have serials of their own, valid in their own view: looked up in view 9 they lead to
    // items 1 and 2, in the source view to nothing.
    EXPECT_EQ(m_pSimulation->GetItemIdsOfSelectables(CSelectableManager::GetSerials(cloned), 9),
              (QVector<qint64>{1, 2}));
    EXPECT_EQ(m_pSimulation->GetItemIdsOfSelectables(CSelectableManager::GetSerials(cloned),
                                                     kViewId),
              QVector<qint64>());
}

TEST_F(SimulationTest, StreamFormRoundTripsByteForByte)
{
    Populate(*m_pSimulation);
    // This was the simulation's only view, so removing it closes the simulation. From here on
    // m_pSimulation must not be used; the test goes on with the copy.
    const QByteArray bytes = m_pSimulation->Save();
    // A new simulation takes the closed one's id, which its items carry.
    CSimulationManager::Instance()->RemoveView(kViewId);
    CTestSimulation *copy = Open(kViewId);

    ASSERT_TRUE(copy->Load(bytes, 1.0));
    // Equal bytes cover all that is saved; the checks after it name single values, so a failure is
    // easier to place.
    EXPECT_EQ(copy->Save(), bytes);
    EXPECT_EQ(copy->GetName(), QStringLiteral("Case A"));
    EXPECT_EQ(copy->GetItemIdList(-1), (QVector<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(copy->FindItem(1, -1)->GetChildIds(-1, false), (QVector<qint64>{2, 3}));
    EXPECT_EQ(static_cast<CTestBlockItem *>(copy->FindItem(2, -1))->m_GridFile,
              QStringLiteral("flap.x"));
}

// An empty simulation still writes its pack and a count of 0, and nothing after them.
TEST_F(SimulationTest, StreamFormOfAnEmptySimulation)
{
    QDataStream in(m_pSimulation->Save());
    QByteArray pack;
    qint64 count = -1;
    in >> pack >> count;
    EXPECT_EQ(pack, CDataPack().Save());
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(in.atEnd());
}

// Items whose ids and kind match the stream are reloaded in place, so pointers held elsewhere stay
// valid across a load.
TEST_F(SimulationTest, LoadingItsOwnBytesKeepsEveryItemObject)
{
    Populate(*m_pSimulation);
    const QVector<CItem *> before = m_pSimulation->GetItemList(-1);
    const QByteArray bytes = m_pSimulation->Save();
    ASSERT_TRUE(m_pSimulation->Load(bytes, -1.0));
    EXPECT_EQ(m_pSimulation->GetItemList(-1), before);
    EXPECT_EQ(m_pSimulation->Save(), bytes);
}

// Cuts the stream at every length short of the whole, so the failure falls in the pack, in the
// count, in record headers and inside item bytes.
TEST_F(SimulationTest, LoadOfACutRecordFailsAndChangesNothing)
{
    Populate(*m_pSimulation);
    Add(kLogType, 9);
    const QByteArray bytes = m_pSimulation->Save();

    // The current state is made to differ in each way a load handles: item 9 is missing, item 3 is
    // of another kind, item 5 is surplus and the name has changed. A load cut late may have begun
    // on these and has to put them back.
    m_pSimulation->DeleteItem(9, 0);
    m_pSimulation->DeleteItem(3, 0);
    Add(kBlockType, 3)->SetName(QStringLiteral("another kind"), 0);
    Add(kLogType, 5);
    m_pSimulation->SetName(QStringLiteral("Case B"));
    const QVector<CItem *> items = m_pSimulation->GetItemList(-1);
    const QByteArray before = m_pSimulation->Save();
    for (int length = 0; length < bytes.size(); ++length) {
        EXPECT_FALSE(m_pSimulation->Load(bytes.left(length), 1.0)) << length;
        // Stops at the first damage, since later lengths would only be compared with an already
        // altered simulation.
        ASSERT_EQ(m_pSimulation->Save(), before) << length;
        ASSERT_EQ(m_pSimulation->GetItemList(-1), items) << length;
    }
    // The uncut bytes still load, which shows that the failures came from the cuts.
    EXPECT_TRUE(m_pSimulation->Load(bytes, 1.0));
    EXPECT_EQ(m_pSimulation->Save(), bytes);
}

// A record's header and the item's own bytes both carry an id, and a load must refuse a stream in
// which they differ.
TEST_F(SimulationTest, LoadFailsWhenItemBytesNameOtherIds)
{
    Add(kLogType);
    Add(kLogType);
    const QByteArray before = m_pSimulation->Save();
    // Item 2's own record claims id 5, which would break the order.
    Item(2)->SetId(5);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Copies just the pack part of the simulation, so that the records can be written by hand
        // after it.
        out << CDataPack(*m_pSimulation).Save() << qint64(2);
        for (qint64 recordId : {1, 2}) {
            // Taken by position, because the second item now calls itself 5 and a lookup for id 2
            // would miss it.
            CItem *item = m_pSimulation->GetItemList(-1).at(int(recordId - 1));
            out << recordId << qint64(0) << qint64(kLogType) << qint64(-1) << item->Save();
        }
    }
    // Puts the id back before loading, so the simulation again equals the saved state it is
    // compared with.
    Item(5)->SetId(2);
    EXPECT_FALSE(m_pSimulation->Load(bytes, 1.0));
    EXPECT_EQ(m_pSimulation->Save(), before);
}

// The bytes hold items 1, 2 and 4, while the simulation by then holds 1, 2 and 3. The load has to
// make 4, delete 3 and keep the rest.
TEST_F(SimulationTest, LoadCreatesMissingItemsAndDeletesSurplusOnes)
{
    Add(kBlockType);
    Add(kLogType);
    Add(kBlockType, 4);
    Item(1)->AddChild(4, false);
    const QByteArray bytes = m_pSimulation->Save();

    m_pSimulation->DeleteItem(4, 0);
    Add(kLogType); // takes id 3
    Item(1)->AddChild(3, false);
    CItem *first = Item(1);
    ASSERT_TRUE(m_pSimulation->Load(bytes, 1.0));
    EXPECT_EQ(Ids(), (QVector<qint64>{1, 2, 4}));
    // Item 1 is in both states and must remain the same object, with its child list going from 3
    // back to 4.
    EXPECT_EQ(Item(1), first);
    EXPECT_EQ(Item(1)->GetChildIds(-1, false), (QVector<qint64>{4}));
    EXPECT_EQ(Item(4)->GetParentId(), 1);
    EXPECT_EQ(m_pSimulation->Save(), bytes);
}

TEST_F(SimulationTest, LoadReplacesAnItemOfAnotherKindUnderTheSameIds)
{
    Add(kBlockType);
    Add(kBlockType);
    const QByteArray bytes = m_pSimulation->Save();
    // Ids are given again from the end, so id 2 now names a log.
    m_pSimulation->DeleteItem(2, 0);
    Add(kLogType);

    ASSERT_TRUE(m_pSimulation->Load(bytes, 1.0));
    // The block takes the log's place; two items under the same ids would make three.
    EXPECT_EQ(m_pSimulation->GetItemCount(), 2);
    EXPECT_EQ(Item(2)->GetItemType(), kBlockType);
    EXPECT_EQ(m_pSimulation->Save(), bytes);
}

// A type the module cannot make is passed over without failing the load. The log goes too, because
// the stream does not name it, so no item is left.
TEST_F(SimulationTest, LoadSkipsItemTypesTheModuleDoesNotMake)
{
    QByteArray bytes;
    {
        CItem stranger;
        stranger.SetId(1);
        stranger.SetItemType(77);
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << CDataPack().Save() << qint64(1) << qint64(1) << qint64(0) << qint64(77)
            << qint64(-1) << stranger.Save();
    }
    Add(kLogType);
    ASSERT_TRUE(m_pSimulation->Load(bytes, 1.0));
    EXPECT_EQ(m_pSimulation->GetItemCount(), 0);
}

// The count claims far more records than the remaining bytes could hold. It must be refused before
// room is reserved for it, and the existing log must stay.
TEST_F(SimulationTest, LoadRefusesAnItemCountTheBytesCannotHold)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << CDataPack().Save() << std::numeric_limits<qint64>::max();
    }
    Add(kLogType);
    EXPECT_FALSE(m_pSimulation->Load(bytes, 1.0));
    EXPECT_EQ(m_pSimulation->GetItemCount(), 1);
}

// Seven items exist, so the stream's ids move up by 7: its parent 1 becomes 8 and its child 2
// becomes 9. Child, parent and depended links must move with them, or they would point at the logs
// already there.
TEST_F(SimulationTest, MergeShiftsTheStreamsIdsPastTheLastIdAsOneStep)
{
    // Not added to the manager; it only supplies the bytes to merge.
    CTestSimulation other;
    CItem *parent = other.Add(kBlockType);
    CItem *child = other.Add(kLogType);
    parent->SetIntList(kChildIdList, {child->GetId()}, {});
    child->SetParentId(parent->GetId(), true);
    child->AddDependedItem(parent->GetId());
    other.SetName(QStringLiteral("Imported"));

    for (int i = 0; i < 7; ++i)
        Add(kLogType);
    m_pSimulation->SetName(QStringLiteral("Case A"));
    const QByteArray before = m_pSimulation->Save();
    const QVector<CItem *> existing = m_pSimulation->GetItemList(-1);

    ASSERT_TRUE(m_pSimulation->MergeStream(other.Save(), 1.0));
    EXPECT_EQ(Ids(), (QVector<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(m_pSimulation->GetItemList(-1).mid(0, 7), existing);
    EXPECT_EQ(Item(8)->GetItemType(), kBlockType);
    EXPECT_EQ(Item(8)->GetChildIds(-1, false), (QVector<qint64>{9}));
    EXPECT_EQ(Item(9)->GetParentId(), 8);
    EXPECT_EQ(Item(9)->GetDependedItemIds(), (QVector<qint64>{8}));
    // The stream's own name, "Imported", is not taken over.
    EXPECT_EQ(m_pSimulation->GetName(), QStringLiteral("Case A"));
    // Mode and id offset are set only while merging. Left behind, the offset would shift later
    // identity lookups.
    EXPECT_EQ(m_pSimulation->GetMode(), 0);
    EXPECT_EQ(m_pSimulation->GetIdOffset(), 0);
    // Two items came in, but one Undo has to remove them both.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);

    ASSERT_TRUE(m_pSimulation->Undo());
    EXPECT_EQ(m_pSimulation->Save(), before);
}

TEST_F(SimulationTest, AFailedMergeLeavesTheSimulationAsItWas)
{
    CTestSimulation other;
    other.Add(kLogType);
    other.Add(kLogType);
    const QByteArray stream = other.Save();
    Add(kBlockType);
    const QByteArray before = m_pSimulation->Save();

    // Losing the last three bytes cuts into the second log's record, so the first is still whole
    // when the read fails and must not stay behind.
    EXPECT_FALSE(m_pSimulation->MergeStream(stream.left(stream.size() - 3), 1.0));
    EXPECT_EQ(m_pSimulation->Save(), before);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 0);
    // A failed merge must also end the edit it opened, or later edits would be nested inside it.
    EXPECT_EQ(m_pSimulation->GetEditDepth(), 0);
    EXPECT_EQ(m_pSimulation->GetMode(), 0);
    EXPECT_EQ(m_pSimulation->GetIdOffset(), 0);
}

TEST_F(SimulationTest, IdsPastTheValidRangeAreRefused)
{
    // The last valid id is 2^31 - 1; the "id 2^31" case is one past it.
    const qint64 lastId = CItem::kMaxId;
    // Header and item bytes get the same id, so the range is the only reason left to refuse the
    // stream.
    auto streamWithId = [](qint64 id) {
        CItem item;
        item.SetId(id);
        item.SetItemType(kLogType);
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << CDataPack().Save() << qint64(1) << id << qint64(0) << qint64(kLogType) << qint64(-1)
            << item.Save();
        return bytes;
    };
    CTestSimulation two;
    // Gives ids 1 and 20. After an item at the last id even 1 is pushed out of range. After one at
    // lastId - 10, id 1 still fits as lastId - 9 but 20 becomes lastId + 10, and the whole merge
    // must be refused.
    two.Add(kLogType);
    two.Add(kLogType, 20);
    struct Case
    {
        const char *what;
        qint64 existingId;
        QByteArray stream;
        bool merge;
    };
    const Case cases[] = {
        {"id near 2^63", 1, streamWithId(std::numeric_limits<qint64>::max() - 1), false},
        {"id 2^31", 1, streamWithId(lastId + 1), false},
        {"id 0", 1, streamWithId(0), false},
        {"merge after the last valid id", lastId, two.Save(), true},
        {"merge whose shifted ids pass it", lastId - 10, two.Save(), true},
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh simulation. The reset drops the earlier one, so
        // m_pSimulation has to be set again before use.
        ResetSimulationManager();
        m_pSimulation = Open(kViewId);
        Add(kBlockType, c.existingId);
        const QByteArray before = m_pSimulation->Save();
        const bool done = c.merge ? m_pSimulation->MergeStream(c.stream, 1.0) : m_pSimulation->Load(c.stream, 1.0);
        EXPECT_FALSE(done) << c.what;
        EXPECT_EQ(m_pSimulation->Save(), before) << c.what;
        EXPECT_EQ(m_pSimulation->GetUndoCount(), 0) << c.what;
        EXPECT_EQ(m_pSimulation->GetIdOffset(), 0) << c.what;
    }
    // The last id itself is valid. This load runs on the simulation of the last case and removes
    // its block, which the stream does not name.
    EXPECT_TRUE(m_pSimulation->Load(streamWithId(lastId), 1.0));
    EXPECT_EQ(Ids(), QVector<qint64>{lastId});
}

// With an item at the last id there is no next one, so NextItemId gives -1. Creating without an id
// and duplicating both need a new id, so they give -1 too and add nothing.
TEST_F(SimulationTest, NoItemIsMadePastTheLastValidId)
{
    Add(kBlockType, CItem::kMaxId);
    EXPECT_EQ(m_pSimulation->NextItemId(), -1);
    EXPECT_EQ(m_pSimulation->CreateItem(kLogType, -1, false, -1, -1, 0), -1);
    EXPECT_EQ(m_pSimulation->DuplicateItem(CItem::kMaxId, false), -1);
    EXPECT_EQ(Ids(), QVector<qint64>{CItem::kMaxId});
}
