// The selection commands of a Kelvo simulation: which selections may be
// modified, deleted, duplicated and transformed, and what each command does.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "foundation/geometry/STransformMatrix.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "selection/CSelectableManager.h"
#include "support/modules/kelvo/shared/CKelvoSourceScene.h"
#include "support/selection/CTestSelectable.h"

namespace
{
class CKelvoSimulationCommandsTest : public CKelvoSourceScene
{
protected:
    qint64 NewItem(qint64 itemType) { return m_pSimulation->CreateItem(itemType, -1, true, -1, -1, 0); }

    ISelectable *MainOf(qint64 itemId) const
    {
        // The selectable is taken for the same view that Select() fills. With another view the
        // selection and the commands under test would not meet.
        return m_pSimulation->FindItem(itemId, -1)->GetMainSelectable(kViewId);
    }

    // What such an object stands for is told by its mask alone: in the table below, 4 is a
    // coordinate surface and 256 a structural point.
    CTestSelectable *Derived(qint64 mask) { return new CTestSelectable(mask, m_nSimulationId, kViewId, -1); }

    void Select(const QVector<ISelectable *> &selection)
    {
        CSelectableManager::Instance()->SetSelection(kViewId, m_nSimulationId, selection);
    }
};

TEST_F(CKelvoSimulationCommandsTest, TheQuestionsFollowTheMasksOfTheSelection)
{
    const qint64 block = NewItem(CUnsBlock::kItemType);
    const qint64 geometry = NewItem(CKelvoSimulation::GeometryItemType);
    ISelectable *surface = Derived(4);
    ISelectable *otherSurface = Derived(4);
    QVector<ISelectable *> points{Derived(256), Derived(256), Derived(256)};
    struct SCase
    {
        const char *name;
        QVector<ISelectable *> selection;
        bool modify;
        bool remove;
        bool duplicate;
        bool transform;
    };
    // A block by itself allows all four commands. Adding a surface or geometry takes away
    // modifying and deleting but keeps duplicating and transforming, as the block is still there
    // to act on. Two surfaces can be deleted together but not modified, whereas three structural
    // points count as one thing to modify.
    const SCase cases[] = {
        {"nothing", {}, false, false, false, false},
        {"a block", {MainOf(block)}, true, true, true, true},
        {"a block and a coordinate surface", {MainOf(block), surface}, false, false, true, true},
        {"a block and geometry", {MainOf(block), MainOf(geometry)}, false, false, true, true},
        {"one coordinate surface", {surface}, true, true, false, false},
        {"two coordinate surfaces", {surface, otherSurface}, false, true, false, false},
        {"three structural points", points, true, true, false, false},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.selection);
        EXPECT_EQ(m_pSimulation->CanModifySelection(kViewId), c.modify);
        EXPECT_EQ(m_pSimulation->CanDelete(kViewId), c.remove);
        EXPECT_EQ(m_pSimulation->CanDuplicate(kViewId), c.duplicate);
        EXPECT_EQ(m_pSimulation->CanTransform(kViewId), c.transform);
    }
}

TEST_F(CKelvoSimulationCommandsTest, ModifyOpensTheDockOnEveryStructuralPointsSelectable)
{
    QVector<ISelectable *> signalled;
    // The lambda writes to a local list by reference, so the connection has to be cut before the
    // test returns, or a later signal would write to a list that is gone.
    const QMetaObject::Connection connection = QObject::connect(
        CSelectableManager::Instance(),
        qOverload<QVector<ISelectable *>>(&CSelectableManager::SignalSelectableDoubleClicked),
        [&signalled](const QVector<ISelectable *> &list) { signalled = list; });
    const QVector<ISelectable *> points{Derived(256), Derived(256), Derived(256)};
    // Two surfaces cannot be modified together, so the command must end without sending the
    // signal.
    Select({Derived(4), Derived(4)});
    m_pSimulation->ModifySelection(kViewId);
    EXPECT_TRUE(signalled.isEmpty());
    Select(points);
    m_pSimulation->ModifySelection(kViewId);
    // The signal has to carry all three points in the order of the selection, not just the first
    // one.
    EXPECT_EQ(signalled, points);
    QObject::disconnect(connection);
}

TEST_F(CKelvoSimulationCommandsTest, DeletingItemsAsksOnceAndTakesTheBlocksFirst)
{
    // The geometry is created first and also selected first. The blocks can then lead the deletion
    // only if the command puts them there, not because of the order they came in.
    const qint64 geometry = NewItem(CKelvoSimulation::GeometryItemType);
    const qint64 first = NewItem(CUnsBlock::kItemType);
    const qint64 second = NewItem(CUnsBlock::kItemType);
    QVector<qint64> deleted;
    const QMetaObject::Connection connection =
        QObject::connect(CSelectableManager::Instance(), &CSelectableManager::SignalSelectableDeleted,
                         [&deleted](ISelectable *selectable) { deleted.append(selectable->GetItemId()); });
    Select({MainOf(geometry), MainOf(first), MainOf(second)});

    m_pPrompts->Answer(int(QMessageBox::No));
    m_pSimulation->DeleteSelection(kViewId);
    // Answering No must leave all three items, and also the selection, since the second call
    // deletes the same items without selecting them again.
    EXPECT_EQ(m_pSimulation->GetItemCount(), 3);
    m_pPrompts->Answer(int(QMessageBox::Yes));
    m_pSimulation->DeleteSelection(kViewId);
    QObject::disconnect(connection);
    const QString question =
        "Delete Items: Would you like to delete the selected items from the simulation? [3 items selected]";
    // Two calls give two questions, so each call asks once for the whole selection and not once
    // for each of the three items.
    EXPECT_EQ(Boxes(), (QStringList{question, question}));
    EXPECT_EQ(m_pSimulation->GetItemCount(), 0);
    EXPECT_EQ(deleted, (QVector<qint64>{first, second, geometry}));
}

TEST_F(CKelvoSimulationCommandsTest, DerivedObjectsGoWithoutAQuestion)
{
    const qint64 block = NewItem(CUnsBlock::kItemType);
    // No answer is prepared, since derived objects are to be deleted without a question. The block
    // is not selected and must survive.
    Select({Derived(4), Derived(4)});
    m_pSimulation->DeleteSelection(kViewId);
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_TRUE(CSelectableManager::Instance()->GetSelectablesByMask(kViewId, m_nSimulationId, 4, false).isEmpty());
    EXPECT_NE(m_pSimulation->FindItem(block, -1), nullptr);
}

TEST_F(CKelvoSimulationCommandsTest, DuplicateCopiesTheSelectedBlock)
{
    const qint64 block = NewItem(CUnsBlock::kItemType);
    // The surface in the selection must neither prevent the copy nor be counted as a block: one
    // block becomes two.
    Select({MainOf(block), Derived(4)});
    m_pSimulation->DuplicateSelection(kViewId);
    EXPECT_EQ(m_pSimulation->GetItemList(CUnsBlock::kItemType).size(), 2);
}

TEST_F(CKelvoSimulationCommandsTest, ABlockGivenWithItsParentMovesOnceWithTheParent)
{
    const qint64 parent = NewItem(CUnsBlock::kItemType);
    const qint64 child = NewItem(CUnsBlock::kItemType);
    m_pSimulation->FindItem(parent, -1)->AddChild(child, false);
    DMatrix4x4 shift;
    shift.Translation(DVector3D{1, 0, 0});
    // The child is listed before its parent, so the command cannot rely on meeting the parent
    // first. If the shift reached the child both directly and through the parent, it would stand
    // at x = 2 instead of 1.
    m_pSimulation->TransformItems({MainOf(child), MainOf(parent)}, STransformMatrix::FromMatrix(shift), true);
    EXPECT_EQ(m_pSimulation->FindItem(parent, -1)->GetTransform(), shift);
    EXPECT_EQ(m_pSimulation->FindItem(child, -1)->GetTransform(), shift);
}
} // namespace
