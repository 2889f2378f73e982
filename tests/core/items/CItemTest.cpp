/*
 * Tests the items of a simulation: their fields and stream form, parent and child links, grid
 * keys, dependency messages and selectables. The plain tests use free-standing items, while the
 * fixtures put a test simulation into the global manager so that items can find each other by id.
 * Most trees are built with AddChild, but some tests write the child list directly to get links
 * that AddChild refuses. Because the managers are shared by the whole process, each fixture test
 * starts with a new simulation and ends with a reset.
 */
#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CItemSelectable.h"

#include "support/RunOnSmallStack.h"
#include "support/TSignalLog.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/selection/CTestSelectable.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <QDataStream>
#include <QIODevice>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{
// Key of the child ids in an item's data pack. Tests write it directly to skip the checks of
// AddChild and the update of the child's parent id.
const QString kChildIdList = QStringLiteral("#ChildIdList");

// Items of a simulation that the manager holds, so that they find each other.
class ItemTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture never deletes this pointer; TearDown only resets the manager. SetUp can
        // therefore be run again after a reset, and it simply replaces the pointer.
        m_pSimulation = new CTestSimulation();
        CSimulationManager::Instance()->AddSimulation(m_pSimulation, 1);
    }
    // The manager is a singleton, so a simulation left in it would still be found by the next
    // test. ItemSelectablesTest inherits this step.
    void TearDown() override { ResetSimulationManager(); }

    // Tests rely on a new simulation numbering its items 1, 2, 3 in the order of the calls, and
    // use those numbers as literals.
    CItem *Add(qint64 type = TestModule::kLogType) { return m_pSimulation->Add(type); }
    CItem *Item(qint64 id) const { return m_pSimulation->FindItem(id, -1); }

    CTestSimulation *m_pSimulation = nullptr;
};

// Gives nearly every field a value that differs from that of a new item, so that a field lost
// while saving, loading or assigning shows up as a difference.
CTestBlockItem MakeFullItem()
{
    CTestBlockItem item;
    item.SetSimulationId(3);
    item.SetId(12);
    item.SetSubId(2);
    item.SetAuxValue(5);
    item.SetCategory(16);
    item.SetName(QStringLiteral("Wing"), 0);
    item.SetName(QStringLiteral("Zone 1"), 1);
    item.SetNameCount(2);
    item.SetDimensions(IVector3D::Set(10, 20, 30));
    item.SetDescription(QStringLiteral("upper surface"));
    DMatrix4x4 transform;
    transform.Translation(DVector3D{1.0, 2.0, 3.0});
    item.SetTransform(transform);
    // With false the flags are only stored; no axis is converted.
    item.SetConvert(IVector3D::Set(1, 0, 1), false);
    // With true the id is written straight to the pack without a simulation. Here -1 becomes an
    // explicit entry, so the record carries it too.
    item.SetParentId(-1, true);
    item.SetGridStatus(1);
    item.m_GridFile = QStringLiteral("wing.x");
    return item;
}
} // namespace

// Fixes the starting values that other code may test for. Unset ids, type and grid status are -1,
// but the sub id and category start at 0, and the name count is 1 although no name is stored yet.
TEST(ItemTest, NewItemHasTheInitialFields)
{
    CItem item;
    EXPECT_EQ(item.GetSimulationId(), -1);
    EXPECT_EQ(item.GetId(), -1);
    EXPECT_EQ(item.GetSubId(), 0);
    EXPECT_EQ(item.GetItemType(), -1);
    EXPECT_EQ(item.GetAuxValue(), -1);
    EXPECT_EQ(item.GetCategory(), 0);
    EXPECT_EQ(item.GetNameCount(), 1);
    EXPECT_TRUE(item.GetDimensions().Equals(IVector3D()));
    EXPECT_EQ(item.GetGridStatus(), -1);
    EXPECT_EQ(item.GetParentId(), -1);
    EXPECT_TRUE(item.GetDisplayName().isEmpty());
    EXPECT_TRUE(item.GetCompositeGridKey().isEmpty());
    EXPECT_TRUE(item.GetTransform().IsIdentity());
}

// The display name starts with name 0, even an empty one, and appends " @ " and each further name
// until the count is reached, the list ends or a further name is empty. So "A", "", "C" with count
// 3 gives "A", while "", "B" with count 2 gives " @ B". A count of 5 over two names adds nothing.
TEST(ItemTest, DisplayNameJoinsQualifiersUpToTheNameCountAndTheFirstEmptyName)
{
    struct Case
    {
        QStringList names;
        qint64 nameCount;
        QString expected;
    };
    const Case cases[] = {
        {{}, 1, QString()},
        {{"A"}, 1, "A"},
        {{"A", "B"}, 1, "A"},
        {{"A", "B"}, 2, "A @ B"},
        {{"A", "B", "C"}, 3, "A @ B @ C"},
        {{"A", "", "C"}, 3, "A"},
        {{"A", "B"}, 5, "A @ B"},
        {{"", "B"}, 2, " @ B"},
    };
    for (const Case &c : cases) {
        CItem item;
        for (int i = 0; i < c.names.size(); ++i)
            item.SetName(c.names.at(i), i);
        item.SetNameCount(c.nameCount);
        EXPECT_EQ(item.GetDisplayName(), c.expected) << c.names.join('|').toStdString();
    }
}

// Writing index 3 pads indexes 0 to 2 with empty names, a negative index is ignored, and reading
// outside the list gives an empty string. The count stays 1, so the display name sees only the
// empty name 0 and not "B".
TEST(ItemTest, SetNameFillsTheListUpToTheIndexAndLeavesTheCount)
{
    CItem item;
    item.SetName(QStringLiteral("B"), 3);
    item.SetName(QStringLiteral("ignored"), -1);
    EXPECT_EQ(item.GetName(3), QStringLiteral("B"));
    for (int i : {0, 1, 2, 4, -1})
        EXPECT_TRUE(item.GetName(i).isEmpty()) << i;
    EXPECT_EQ(item.GetNameCount(), 1);
    EXPECT_TRUE(item.GetDisplayName().isEmpty());
}

TEST(ItemTest, StreamFormRoundTripsByteForByte)
{
    const CTestBlockItem source = MakeFullItem();
    const QByteArray bytes = source.Save();

    CTestBlockItem copy;
    ASSERT_TRUE(copy.Load(bytes, 1.0));
    // Comparing the saved bytes also covers fields without a check of their own below, such as the
    // auxiliary value, the category and the convert flags.
    EXPECT_EQ(copy.Save(), bytes);
    EXPECT_EQ(copy.GetId(), 12);
    EXPECT_EQ(copy.GetSubId(), 2);
    EXPECT_EQ(copy.GetSimulationId(), 3);
    EXPECT_EQ(copy.GetDisplayName(), QStringLiteral("Wing @ Zone 1"));
    EXPECT_TRUE(copy.GetDimensions().Equals(IVector3D::Set(10, 20, 30)));
    EXPECT_EQ(copy.GetTransform(), source.GetTransform());
    EXPECT_EQ(copy.m_GridFile, QStringLiteral("wing.x"));
    // The grid status is not part of the record.
    EXPECT_EQ(copy.GetGridStatus(), -1);
}

// Reads the record by hand, so that a change in the order or width of the fields fails here even
// if Save and Load change together and the round trip still works.
TEST(ItemTest, StreamFormHoldsTheFieldsInOrder)
{
    CItem item;
    item.SetId(7);
    item.SetItemType(4);
    item.SetName(QStringLiteral("A"), 0);
    QDataStream in(item.Save());
    QByteArray pack;
    qint64 simulationId, id, subId, type, aux, category, nameCount, i, j, k;
    QStringList names;
    in >> pack >> simulationId >> id >> subId >> type >> aux >> category >> names >> nameCount >> i >>
        j >> k;
    ASSERT_EQ(in.status(), QDataStream::Ok);
    // A good status shows that the record is not too short; this shows that a plain item writes
    // nothing after the last three integers.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(pack, CDataPack(item).Save());
    EXPECT_EQ(id, 7);
    EXPECT_EQ(type, 4);
    EXPECT_EQ(names, QStringList{QStringLiteral("A")});
    EXPECT_EQ(nameCount, 1);
}

// Tries every proper prefix of a valid record, from no bytes to all but the last. Load has to read
// everything before it changes the item, or a late failure would leave a mix of old and new
// fields.
TEST(ItemTest, LoadOfACutRecordFailsAndChangesNothing)
{
    const QByteArray bytes = MakeFullItem().Save();
    CTestBlockItem item;
    item.SetId(99);
    item.SetName(QStringLiteral("kept"), 0);
    // A value in the pack as well as in the fields, so that a load which replaced the pack before
    // it failed would be noticed.
    item.SetInt(QStringLiteral("Value"), 4, 0);
    const QByteArray before = item.Save();
    for (int length = 0; length < bytes.size(); ++length) {
        EXPECT_FALSE(item.Load(bytes.left(length), 1.0)) << length;
        // Stops at the first change, since each later length would otherwise fail against the same
        // damaged item.
        ASSERT_EQ(item.Save(), before) << length;
    }
}

// Overwrites the stored count of names, 1, with 2,147,483,647. Load must check the count against
// the bytes that are left instead of making room for that many names.
TEST(ItemTest, LoadRefusesANameCountTheBytesCannotHold)
{
    CItem source;
    source.SetName(QStringLiteral("A"), 0);
    QByteArray bytes = source.Save();
    // The count of names follows the pack and six 64-bit fields.
    const int countAt = 4 + CDataPack(source).Save().size() + 6 * 8;
    // Opened for reading and writing, the stream works on the bytes in place, so only the four
    // bytes of the count change. The 4 in the offset above is the length prefix that QDataStream
    // puts before the pack's byte array.
    QDataStream patch(&bytes, QIODevice::ReadWrite);
    patch.device()->seek(countAt);
    patch << quint32(0x7FFFFFFF);

    CItem item;
    EXPECT_FALSE(item.Load(bytes, 1.0));
    EXPECT_EQ(item.GetNameCount(), 1);
}

// Valid ids are -1 for none and 1 up to kMaxId. Zero, other negative ids and anything above the
// limit make Load fail, and the item then keeps its old id 5. The upper limit leaves room to count
// on from a loaded id.
TEST(ItemTest, LoadTakesOnlyIdsThatLaterIdsCanFollow)
{
    struct Case
    {
        qint64 id;
        bool loads;
    };
    const Case cases[] = {
        {-1, true},
        {1, true},
        {CItem::kMaxId, true},
        {0, false},
        {-2, false},
        {CItem::kMaxId + 1, false},
        {std::numeric_limits<qint64>::max(), false},
        {std::numeric_limits<qint64>::min(), false},
    };
    for (const Case &c : cases) {
        CItem source;
        // SetId takes values that Load refuses, which is how the bad records are made.
        source.SetId(c.id);
        CItem item;
        item.SetId(5);
        EXPECT_EQ(item.Load(source.Save(), 1.0), c.loads) << c.id;
        EXPECT_EQ(item.GetId(), c.loads ? c.id : 5) << c.id;
    }
}

// Assigning from an item copies both the fields and the pack. Assigning from a plain pack replaces
// pack values only, so the id 12 from the first assignment stays.
TEST(ItemTest, AssignCopiesFieldsWithThePack)
{
    const CTestBlockItem source = MakeFullItem();
    CTestBlockItem copy;
    copy.Assign(source);
    EXPECT_EQ(copy.Save(), source.Save());

    CDataPack plain;
    plain.SetInt(QStringLiteral("Value"), 3, 0);
    copy.Assign(plain);
    EXPECT_EQ(copy.GetInt(QStringLiteral("Value"), 0), 3);
    EXPECT_EQ(copy.GetId(), 12);
}

TEST(ItemTest, KeysWithAWriteDefaultOfTheUnsetMark)
{
    CItem item;
    item.SetCellPointTolerance(0.5);
    EXPECT_DOUBLE_EQ(item.GetCellPointTolerance(), 0.5);
    // 999999 marks a value as unset: writing it removes the stored entry, and the getter falls
    // back to 0.0.
    item.SetCellPointTolerance(999999);
    EXPECT_EQ(item.GetCellPointTolerance(), 0.0);
    EXPECT_TRUE(item.DoubleNames.isEmpty());

    // A parent of -1 is stored explicitly.
    item.SetParentId(5, true);
    // The 5 stored just before matters: a setter that took -1 to mean unset would remove the
    // entry, and the check on the key would fail.
    item.SetParentId(-1, true);
    EXPECT_TRUE(item.IntNames.contains(QStringLiteral("#ParentId")));
    EXPECT_EQ(item.GetParentId(), -1);
}

// An item matches when its id equals the saved id plus the offset and its type and name are the
// same. With saved id 7 and offset 3, item 10 matches and item 7 does not.
TEST(ItemTest, MatchesIdentityWithAnIdOffset)
{
    CItem saved;
    saved.SetId(7);
    saved.SetItemType(2);
    saved.SetName(QStringLiteral("Body"), 0);
    const QByteArray identity = saved.SaveIdentity();

    struct Case
    {
        qint64 id;
        qint64 type;
        QString name;
        qint64 offset;
        bool matches;
    };
    const Case cases[] = {
        {10, 2, "Body", 3, true},   {7, 2, "Body", 3, false}, {7, 2, "Body", 0, true},
        {10, 3, "Body", 3, false},  {10, 2, "Wing", 3, false},
    };
    for (const Case &c : cases) {
        CItem item;
        item.SetId(c.id);
        item.SetItemType(c.type);
        item.SetName(c.name, 0);
        EXPECT_EQ(item.MatchesIdentity(identity, c.offset), c.matches) << c.id << " " << c.offset;
    }
    CItem item;
    item.SetId(7);
    item.SetItemType(2);
    item.SetName(QStringLiteral("Body"), 0);
    // This item would match the whole identity at offset 0, so the missing last byte is the only
    // reason for the refusal.
    EXPECT_FALSE(item.MatchesIdentity(identity.left(identity.size() - 1), 0));
}

// Only a flag of exactly 1 converts an axis: (1, 1, 2) applies axes 0 and 1 and skips axis 2. The
// subclass records the virtual calls, and the first call shows that false stores the flags without
// making any.
TEST(ItemTest, SetConvertAppliesTheFlaggedAxesOnlyWhenAsked)
{
    struct CItemRecordingAxes : CItem
    {
        void ApplyConvertAxis(int axis) override { axes.append(axis); }
        QVector<int> axes;
    };
    CItemRecordingAxes item;
    item.SetConvert(IVector3D::Set(1, 0, 1), false);
    EXPECT_TRUE(item.axes.isEmpty());
    EXPECT_TRUE(item.GetConvert().Equals(IVector3D::Set(1, 0, 1)));
    item.SetConvert(IVector3D::Set(1, 1, 2), true);
    EXPECT_EQ(item.axes, (QVector<int>{0, 1}));
}

// With false, SetParentId needs the simulation; without one it reports an error and keeps the
// stored id. With true it writes the id directly. So 4 is refused, 7 is stored, 9 is refused, and
// two prompts remain.
TEST(ItemTest, ParentOfAnItemOutsideAnySimulation)
{
    // Has to exist before the calls below, as it records the messages they raise.
    CScriptedPromptService prompts;
    CItem item;
    item.SetParentId(4, false);
    EXPECT_EQ(item.GetParentId(), -1);
    item.SetParentId(7, true);
    EXPECT_EQ(item.GetParentId(), 7);
    item.SetParentId(9, false);
    EXPECT_EQ(item.GetParentId(), 7);
    ASSERT_EQ(prompts.Prompts().size(), 2);
    for (const CScriptedPromptService::SPrompt &prompt : prompts.Prompts()) {
        EXPECT_EQ(prompt.kind, QStringLiteral("critical"));
        EXPECT_EQ(prompt.title, QStringLiteral("Item Error"));
        EXPECT_EQ(prompt.text, QStringLiteral("Item is not inside any simulation"));
    }
}

// The recursive form starts with the item itself and lists a parent before its children; the
// direct form leaves the item out. The type filter applies to the starting item as well, so asking
// the block root for log items gives only 3.
TEST_F(ItemTreeTest, ChildIdsDirectRecursiveAndByType)
{
    CItem *root = Add(TestModule::kBlockType);
    CItem *middle = Add(TestModule::kBlockType);
    CItem *leaf = Add(TestModule::kLogType);
    root->AddChild(middle->GetId(), false);
    middle->AddChild(leaf->GetId(), false);

    EXPECT_EQ(root->GetChildIds(-1, false), (QVector<qint64>{2}));
    EXPECT_EQ(root->GetChildIds(-1, true), (QVector<qint64>{1, 2, 3}));
    EXPECT_EQ(root->GetChildIds(TestModule::kLogType, true), (QVector<qint64>{3}));
    EXPECT_EQ(root->GetChildIds(TestModule::kLogType, false), QVector<qint64>());
    EXPECT_EQ(leaf->GetParentId(), 2);
    EXPECT_EQ(middle->GetParentId(), 1);
}

// Each refusal is silent and leaves the lists as they were. Item 3 may not take its ancestor 1,
// item 1 may take neither itself nor its present child 2 again, and 77 does not exist.
TEST_F(ItemTreeTest, AddChildRefusesAnAncestorItselfATwinAndAMissingItem)
{
    CItem *root = Add();
    CItem *middle = Add();
    CItem *leaf = Add();
    root->AddChild(2, false);
    middle->AddChild(3, false);

    leaf->AddChild(1, false);
    root->AddChild(1, false);
    root->AddChild(2, false);
    root->AddChild(77, false);
    EXPECT_TRUE(leaf->GetChildIds(-1, false).isEmpty());
    EXPECT_EQ(root->GetChildIds(-1, false), (QVector<qint64>{2}));
    EXPECT_EQ(root->GetParentId(), -1);
}

// AddChild on the new parent also takes the id out of the old parent's list, so callers need not
// detach the child first.
TEST_F(ItemTreeTest, MovingAChildThroughTheNewParentLeavesItInOneList)
{
    CItem *first = Add();
    CItem *second = Add();
    CItem *child = Add();
    first->AddChild(child->GetId(), false);
    second->AddChild(child->GetId(), false);
    EXPECT_TRUE(first->GetChildIds(-1, false).isEmpty());
    EXPECT_EQ(second->GetChildIds(-1, false), (QVector<qint64>{3}));
    EXPECT_EQ(child->GetParentId(), 2);
}

// A container's description follows its child count on AddChild and RemoveChild.
// ClearChildren(true) only empties the list: the text still says 2, and item 3 still names 1 as
// its parent.
TEST_F(ItemTreeTest, ContainerDescriptionCountsTheChildren)
{
    CItem *container = Add();
    container->SetIsContainer(true);
    for (int i = 0; i < 3; ++i)
        container->AddChild(Add()->GetId(), false);
    EXPECT_EQ(container->GetDescription(), QStringLiteral("3 Item(s)"));
    container->RemoveChild(2);
    EXPECT_EQ(container->GetDescription(), QStringLiteral("2 Item(s)"));
    container->ClearChildren(true);
    EXPECT_EQ(container->GetDescription(), QStringLiteral("2 Item(s)"));
    EXPECT_TRUE(container->GetChildIds(-1, false).isEmpty());
    EXPECT_EQ(Item(3)->GetParentId(), 1);
}

// Item 1 lists 2, and item 2 lists both 1 and itself. A walk must remember the ids it has seen and
// report each once, starting with its own: 1, 2 from the first and 2, 1 from the second.
TEST_F(ItemTreeTest, WalksEndOnChildListsThatFormACycle)
{
    // A damaged file can hold links that AddChild never makes.
    CItem *first = Add(TestModule::kBlockType);
    CItem *second = Add(TestModule::kBlockType);
    first->SetIntList(kChildIdList, {2}, {});
    second->SetIntList(kChildIdList, {1, 2}, {});

    EXPECT_EQ(first->GetChildIds(-1, true), (QVector<qint64>{1, 2}));
    EXPECT_EQ(second->GetChildIds(-1, true), (QVector<qint64>{2, 1}));
    EXPECT_TRUE(first->GetCompositeGridKey().isEmpty());
    first->AddChild(second->GetId(), false);
    EXPECT_EQ(first->GetChildIds(-1, false), (QVector<qint64>{2}));
}

TEST_F(ItemTreeTest, WalksReachTheEndOfAVeryDeepChain)
{
    // 30,000 blocks, each the only child of the one before.
    const int depth = 30000;
    QVector<qint64> ids;
    for (int n = 0; n < depth; ++n) {
        ids.append(Add(TestModule::kBlockType)->GetId());
        if (n > 0) {
            // Both ends of the link are written by hand, because this way round AddChild does not
            // set the child's parent id.
            Item(ids.at(n - 1))->SetIntList(kChildIdList, {ids.at(n)}, {});
            Item(ids.at(n))->SetParentId(ids.at(n - 1), true);
        }
    }
    // On a small stack a walk that recursed once per level would overflow.
    RunOnSmallStack([&] {
        CItem *root = Item(ids.first());
        CItem *leaf = Item(ids.last());
        EXPECT_EQ(root->GetChildIds(-1, true), ids);
        EXPECT_EQ(root->GetChildIds(TestModule::kLogType, true), QVector<qint64>());
        // To refuse the root, AddChild has to find the link between the two ends of the chain,
        // again without recursion.
        leaf->AddChild(root->GetId(), false);
        EXPECT_TRUE(leaf->GetChildIds(-1, false).isEmpty());

        // No block has a key yet, so the result is empty. It must not be cached: the root is asked
        // again below, with no ClearGridKeys in between, and has to see the new key.
        EXPECT_TRUE(root->GetCompositeGridKey().isEmpty());
        // A key of its own two levels down comes up wrapped once per level.
        static_cast<CTestBlockItem *>(Item(ids.at(2)))->m_GridKeyOverride = "z";
        // The block at index 2 has the key "z". Index 1 wraps it as a count of 1 plus "z", and the
        // root wraps that result in the same way.
        QByteArray once;
        QDataStream(&once, QIODevice::WriteOnly) << qint32(1) << QByteArray("z");
        QByteArray twice;
        QDataStream(&twice, QIODevice::WriteOnly) << qint32(1) << once;
        EXPECT_EQ(root->GetCompositeGridKey(), twice);
        EXPECT_EQ(Item(ids.at(1))->GetCompositeGridKey(), once);

        // Run twice, so that marks for visited items left over from the first pass would stop the
        // second and leave the counts at 1.
        root->GridChanged(STransformMatrix(), true);
        root->GridChanged(STransformMatrix(), true);
        EXPECT_EQ(static_cast<CTestBlockItem *>(root)->m_nGridChanges, 2);
        EXPECT_EQ(static_cast<CTestBlockItem *>(leaf)->m_nGridChanges, 2);
    });
}

// A composite key is the number of children that have a key, followed by those keys in sorted
// order. Adding "b" before "a" therefore gives the same bytes as the reverse.
TEST_F(ItemTreeTest, CompositeGridKeySortsTheChildrenKeysAndIsCached)
{
    for (const QVector<QByteArray> &order : {QVector<QByteArray>{"b", "a"}, {"a", "b"}}) {
        // Each order needs a new simulation so that the ids start at 1 again: parent 1, keyed
        // children 2 and 3, log item 4.
        ResetSimulationManager();
        SetUp();
        CItem *parent = Add(TestModule::kBlockType);
        for (const QByteArray &key : order) {
            auto *child = static_cast<CTestBlockItem *>(Add(TestModule::kBlockType));
            child->m_GridKeyOverride = key;
            parent->AddChild(child->GetId(), false);
        }
        Add(TestModule::kLogType);
        parent->AddChild(4, false); // a child without a key is skipped

        QByteArray expected;
        QDataStream out(&expected, QIODevice::WriteOnly);
        out << qint32(2) << QByteArray("a") << QByteArray("b");
        EXPECT_EQ(parent->GetCompositeGridKey(), expected);

        // The parent keeps its cached key when a child's key changes, and works it out again only
        // after ClearGridKeys. Item 2 holds "b" in the first pass and "a" in the second, so "z"
        // changes the result in both.
        static_cast<CTestBlockItem *>(Item(2))->m_GridKeyOverride = "z";
        EXPECT_EQ(parent->GetCompositeGridKey(), expected);
        parent->ClearGridKeys();
        EXPECT_NE(parent->GetCompositeGridKey(), expected);
    }
}

// ForgetItem is called on the item that holds the links, with the id to drop. Here id 1 is both
// parent and depended item, and one call clears both. Adding the same depended id twice stores it
// once.
TEST_F(ItemTreeTest, ForgetItemDropsEveryLinkToTheId)
{
    CItem *parent = Add();
    CItem *item = Add();
    parent->AddChild(item->GetId(), false);
    item->AddDependedItem(1);
    item->AddDependedItem(1);
    EXPECT_EQ(item->GetDependedItemIds(), (QVector<qint64>{1}));

    item->ForgetItem(1);
    EXPECT_EQ(item->GetParentId(), -1);
    EXPECT_TRUE(item->GetDependedItemIds().isEmpty());
}

// The offset is added to the item's own id and to the child, parent and depended ids, whether or
// not those items exist. A parent of -1 means none and must stay -1 rather than become 99.
TEST_F(ItemTreeTest, OffsetIdsShiftsTheOwnIdAndEveryStoredId)
{
    CItem *item = Add();
    item->SetIntList(kChildIdList, {5, 9}, {});
    item->SetParentId(-1, true);
    item->AddDependedItem(6);
    item->OffsetIds(100);
    EXPECT_EQ(item->GetId(), 101);
    EXPECT_EQ(item->GetIntList(kChildIdList, {}), (QVector<qint64>{105, 109}));
    EXPECT_EQ(item->GetParentId(), -1);
    EXPECT_EQ(item->GetDependedItemIds(), (QVector<qint64>{106}));

    item->SetParentId(3, true);
    item->OffsetIds(10);
    EXPECT_EQ(item->GetParentId(), 13);
}

// The depended ids name the items to be told. Each gets the id of the changed item and the change
// value, here 1 and 2. Id 50 belongs to no item and is passed over.
TEST_F(ItemTreeTest, NotifyDependedItemsReachesTheItemsThatExist)
{
    struct CListeningItem : CTestLogItem
    {
        void OnDependencyChanged(qint64 itemId, qint32 change) override
        {
            heard.append(qMakePair(itemId, change));
        }
        QVector<QPair<qint64, qint32>> heard;
    };
    CItem *source = Add();
    auto *listener = new CListeningItem();
    // Adoption comes first, because the link below is made with the id the listener has inside the
    // simulation.
    m_pSimulation->AdoptForTest(listener);
    source->AddDependedItem(listener->GetId());
    source->AddDependedItem(50);
    source->NotifyDependedItems(2);
    EXPECT_EQ(listener->heard, (QVector<QPair<qint64, qint32>>{qMakePair(qint64(1), 2)}));
}

// Simulation 999 is not in the manager. Operations that edit links report one error each, while
// queries and notifications end quietly, so they can be called on an item that is outside a
// simulation.
TEST(ItemTest, OperationsThatNeedTheSimulationReportItsAbsence)
{
    struct Case
    {
        const char *operation;
        std::function<void(CItem &)> run;
        bool reported;
    };
    const Case cases[] = {
        {"AddChild", [](CItem &item) { item.AddChild(2, false); }, true},
        {"RemoveChild", [](CItem &item) { item.RemoveChild(2); }, true},
        {"SetParentId", [](CItem &item) { item.SetParentId(3, false); }, true},
        {"DetachFromParent", [](CItem &item) { item.DetachFromParent(); }, true},
        {"GetChildIds", [](CItem &item) { item.GetChildIds(-1, true); }, false},
        {"NotifyDependedItems", [](CItem &item) { item.NotifyDependedItems(1); }, false},
        {"GridChanged", [](CItem &item) { item.GridChanged(STransformMatrix(), true); }, false},
        {"UpdateSelectableHierarchy", [](CItem &item) { item.UpdateSelectableHierarchy(1); },
         false},
    };
    for (const Case &c : cases) {
        CScriptedPromptService prompts;
        CItem item;
        item.SetId(1);
        item.SetSimulationId(999);
        // Gives the walks and notifications an id to look up, so that they really meet the absent
        // simulation instead of stopping at an empty list.
        item.SetIntList(kChildIdList, {2}, {});
        item.AddDependedItem(4);
        c.run(item);
        EXPECT_EQ(prompts.Titles(),
                  c.reported ? QStringList{QStringLiteral("Item Error")} : QStringList())
            << c.operation;
    }
}

// The shortened list is stored before the simulation is looked up, so the removal lasts even
// though the call then reports an error.
TEST(ItemTest, RemoveChildChangesTheListBeforeItFindsNoSimulation)
{
    CScriptedPromptService prompts;
    CItem item;
    item.SetIntList(kChildIdList, {2, 3}, {});
    item.RemoveChild(2);
    EXPECT_EQ(item.GetIntList(kChildIdList, {}), (QVector<qint64>{3}));
}

namespace
{
// A simulation shown in views 3 and 7.
class ItemSelectablesTest : public ItemTreeTest
{
protected:
    // Replaces the base SetUp without calling it, since that would show the simulation in view 1
    // as well. AddSimulation has to come first, because the second view is added by simulation id.
    void SetUp() override
    {
        m_pSimulation = new CTestSimulation();
        CSimulationManager *manager = CSimulationManager::Instance();
        manager->AddSimulation(m_pSimulation, kFirstView);
        manager->AddSimulationToView(m_pSimulation->GetSimulationId(), kSecondView, -1);
    }
    QVector<ISelectable *> Selectables(qint64 viewId, const CItem *item) const
    {
        return CSelectableManager::Instance()->GetItemSelectables(
            viewId, m_pSimulation->GetSimulationId(), item->GetId(), -1);
    }
    // Objects released with deleteLater die only when their deferred delete event is handled. No
    // event loop runs in these tests, so the events are sent by hand.
    static void DeleteDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static constexpr qint64 kFirstView = 3;
    static constexpr qint64 kSecondView = 7;
    static constexpr qint64 kViews[] = {kFirstView, kSecondView};
};
} // namespace

// A view id of -1 stands for every view of the simulation. The first call makes one selectable per
// view and sends no update; the second keeps the same objects and signals an update for them
// instead.
TEST_F(ItemSelectablesTest, CreateSelectablesMakesOneMainItemSelectablePerViewOnce)
{
    CItem *item = Add(TestModule::kLogType);
    // Connected before the first call, so that the count of 0 covers the creation as well.
    TSignalLog<ISelectable *> updated(CSelectableManager::Instance(),
                                      &CSelectableManager::SignalUpdateSelectable);
    item->CreateSelectables(-1);
    EXPECT_EQ(updated.Count(), 0);
    QVector<ISelectable *> made;
    for (qint64 viewId : kViews) {
        const QVector<ISelectable *> selectables = Selectables(viewId, item);
        ASSERT_EQ(selectables.size(), 1) << viewId;
        EXPECT_NE(dynamic_cast<CItemSelectable *>(selectables.first()), nullptr);
        EXPECT_TRUE(selectables.first()->IsMainSelectable());
        EXPECT_EQ(selectables.first()->GetMask(), TestModule::kLogCategory);
        EXPECT_EQ(item->GetMainSelectable(viewId), selectables.first());
        made += selectables;
    }

    item->CreateSelectables(-1);
    EXPECT_EQ(Selectables(kFirstView, item) + Selectables(kSecondView, item), made);
    // Collected as a set, because the test fixes which selectables are updated but not the order
    // or how often.
    QSet<ISelectable *> refreshed;
    for (int i = 0; i < updated.Count(); ++i)
        refreshed.insert(std::get<0>(updated.At(i)));
    EXPECT_EQ(refreshed, QSet<ISelectable *>(made.begin(), made.end()));
    EXPECT_EQ(item->GetMainSelectable(99), nullptr);
}

// Here the selectables exist before the link, so AddChild itself has to connect them, each child
// to the parent's selectable of the same view.
TEST_F(ItemSelectablesTest, ChildSelectablesHangUnderTheParentsInEveryView)
{
    CItem *parent = Add();
    CItem *child = Add();
    parent->CreateSelectables(-1);
    child->CreateSelectables(-1);
    parent->AddChild(child->GetId(), false);
    for (qint64 viewId : kViews) {
        EXPECT_EQ(child->GetMainSelectable(viewId)->GetParent(), parent->GetMainSelectable(viewId))
            << viewId;
    }
}

// The reverse order: the link is there first, so CreateSelectables on the child has to hang the
// new selectables under the parent's.
TEST_F(ItemSelectablesTest, HierarchyIsRebuiltForAChildThatGetsItsSelectablesLater)
{
    CItem *parent = Add();
    CItem *child = Add();
    parent->AddChild(child->GetId(), false);
    parent->CreateSelectables(-1);
    child->CreateSelectables(-1);
    for (qint64 viewId : kViews)
        EXPECT_EQ(parent->GetMainSelectable(viewId)->GetChildren(),
                  QVector<ISelectable *>{child->GetMainSelectable(viewId)});
}

TEST_F(ItemSelectablesTest, MovingAChildMovesItsSelectablesUnderTheNewParent)
{
    CItem *first = Add();
    CItem *second = Add();
    CItem *child = Add();
    for (CItem *item : {first, second, child})
        item->CreateSelectables(-1);
    first->AddChild(child->GetId(), false);
    second->AddChild(child->GetId(), false);
    for (qint64 viewId : kViews) {
        EXPECT_EQ(child->GetMainSelectable(viewId)->GetParent(), second->GetMainSelectable(viewId));
        EXPECT_TRUE(first->GetMainSelectable(viewId)->GetChildren().isEmpty());
    }
    // Detaching also reaches the selectables: in both views the child's main selectable ends up
    // without a parent.
    child->DetachFromParent();
    for (qint64 viewId : kViews)
        EXPECT_EQ(child->GetMainSelectable(viewId)->GetParent(), nullptr);
}

TEST_F(ItemSelectablesTest, RemoveSelectablesOfOneViewLeavesTheOther)
{
    CItem *parent = Add();
    CItem *child = Add();
    parent->AddChild(child->GetId(), false);
    parent->CreateSelectables(-1);
    child->CreateSelectables(-1);
    // QPointer turns null when its object is destroyed, which lets the test see the deletion
    // without touching freed memory.
    QPointer<ISelectable> removed = child->GetMainSelectable(kFirstView);
    child->RemoveSelectables(kFirstView);
    // The lookup is empty at once, although the object itself lives until the deferred deletes are
    // handled.
    EXPECT_TRUE(Selectables(kFirstView, child).isEmpty());
    EXPECT_EQ(Selectables(kSecondView, child).size(), 1);
    DeleteDeferred();
    EXPECT_TRUE(removed.isNull());
    EXPECT_TRUE(parent->GetMainSelectable(kFirstView)->GetChildren().isEmpty());
}

TEST_F(ItemSelectablesTest, DestroyingAnItemRemovesWhatIsLeftOfItsSelectables)
{
    CItem *item = Add();
    // Read now, because the item pointer must not be used after DeleteItem.
    const qint64 id = item->GetId();
    item->CreateSelectables(-1);
    item->RemoveSelectables(kFirstView);
    DeleteDeferred();
    m_pSimulation->DeleteItem(id, 0);
    DeleteDeferred();
    EXPECT_TRUE(CSelectableManager::Instance()
                    ->GetItemSelectables(-1, m_pSimulation->GetSimulationId(), id, -1)
                    .isEmpty());
}

TEST_F(ItemSelectablesTest, SelectMainSelectableSelectsOnlyThatView)
{
    CItem *item = Add();
    item->CreateSelectables(-1);
    item->SelectMainSelectable(kSecondView);
    // 42 is not a view of this simulation; the call has no effect and leaves the selection in the
    // second view alone.
    item->SelectMainSelectable(42);
    EXPECT_FALSE(item->GetMainSelectable(kFirstView)->IsSelected());
    EXPECT_TRUE(item->GetMainSelectable(kSecondView)->IsSelected());
}

// The root's change must reach its child but not the unrelated block. Although the child lists the
// root again, each of the two is invalidated exactly once per view, so the walk may not visit an
// item twice.
TEST_F(ItemSelectablesTest, GridChangePassesDownTheTreeAndInvalidatesEveryView)
{
    CItem *root = Add(TestModule::kBlockType);
    CItem *child = Add(TestModule::kBlockType);
    CItem *other = Add(TestModule::kBlockType);
    root->AddChild(child->GetId(), false);
    for (CItem *item : {root, child, other})
        item->CreateSelectables(-1);
    // A damaged child list that loops back must still end.
    child->SetIntList(kChildIdList, {root->GetId()}, {});

    root->GridChanged(STransformMatrix(), false);
    // The cast relies on block items having a CTestSelectable as their main selectable. Log items
    // get a CItemSelectable instead, so this helper is only for blocks.
    auto invalidations = [&](CItem *item, qint64 viewId) {
        return static_cast<CTestSelectable *>(item->GetMainSelectable(viewId))
            ->GetInvalidationCount();
    };
    for (qint64 viewId : kViews) {
        EXPECT_EQ(invalidations(root, viewId), 1);
        EXPECT_EQ(invalidations(child, viewId), 1);
        EXPECT_EQ(invalidations(other, viewId), 0);
    }
}
