/*
 * Checks undo and redo that work on snapshots of the whole state: the items, the simulation's own
 * values and the display state of the views. Edit() brackets a change, and a bracket that leaves
 * the state different becomes one step. The tests then walk back and forth with Undo() and Redo()
 * and compare snapshot bytes, list counts, item ids and selectables. The simulation starts out
 * shown in two views, so a step has to restore both displays along with the data.
 */
#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"

#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CRecordingMainWindow.h"
#include "support/gui/CScriptedPromptService.h"

#include <QColor>
#include <QCryptographicHash>
#include <QFont>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace TestModule;

namespace
{
// A plain integer of the simulation that the tests change to make one state differ from the next.
const QString kStep = QStringLiteral("Run.Step");

// Whole-state undo of a simulation shown in two views.
class UndoRedoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pSimulation = new CTestSimulation();
        CSimulationManager *manager = CSimulationManager::Instance();
        manager->AddSimulation(m_pSimulation, kFirstView);
        // The second view shows the same simulation instead of a copy, so data are shared while
        // each view has its own display state.
        manager->AddSimulationToView(m_pSimulation->GetSimulationId(), kSecondView, -1);
        m_pSimulation->SetName(QStringLiteral("Case A"));
        // Set outside a bracket, so these are the starting displays and not a step: a test's first
        // Edit() brings the undo count to 1.
        m_pSimulation->m_DisplayStates[kFirstView] = "first: shaded";
        m_pSimulation->m_DisplayStates[kSecondView] = "second: wireframe";
    }
    void TearDown() override { ResetSimulationManager(); }

    // Whatever the change does between the two calls counts as one step together, however many
    // items it touches.
    template <typename Change>
    void Edit(Change change)
    {
        m_pSimulation->BeginEdit();
        change();
        m_pSimulation->EndEdit(false);
    }
    QVector<qint64> Ids() const { return m_pSimulation->GetItemIdList(-1); }

    static constexpr qint64 kFirstView = 1;
    static constexpr qint64 kSecondView = 2;
    CTestSimulation *m_pSimulation = nullptr;
};
} // namespace

TEST_F(UndoRedoTest, HundredAndOneEditsLeaveTheNewestHundredSteps)
{
    // Each step keeps the state before its edit, so 101 edits produce the values 0 to 100. The
    // limit of 100 drops the oldest, 0, and undoing everything ends at 1.
    for (qint64 step = 1; step <= 101; ++step)
        Edit([&] { m_pSimulation->SetInt(kStep, step, 0); });
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 100);
    // Undo() returns false once no step is left, which ends the loop.
    while (m_pSimulation->Undo()) {
    }
    // The state before the first edit is gone; the first edit stays.
    EXPECT_EQ(m_pSimulation->GetInt(kStep, 0), 1);
    // Each undone step moves to the redo list, so none of the 100 is lost on the way back.
    EXPECT_EQ(m_pSimulation->GetRedoCount(), 100);
}

TEST_F(UndoRedoTest, UndoThenRedoRestoresEveryByteWithBothViewsDisplay)
{
    CItem *root = m_pSimulation->Add(kBlockType);
    m_pSimulation->Add(kLogType);
    root->SetName(QStringLiteral("Wing"), 0);
    // Creates the selectables in the views before the first snapshot; the test later asks for one
    // of them in the second view.
    m_pSimulation->UpdateViewSelectables(-1, -1);
    const QByteArray before = m_pSimulation->SaveUndoState();

    Edit([&] {
        root->SetName(QStringLiteral("Flap"), 0);
        root->AddChild(m_pSimulation->Add(kBlockType)->GetId(), false);
        // Item 2 is the log. Deleting it forces the undo to build a new item, while the block
        // added just before, with id 3, has to vanish.
        m_pSimulation->DeleteItem(2, 0);
        m_pSimulation->SetDouble(QStringLiteral("Run.Mach"), 0.8, 0.0);
        m_pSimulation->m_DisplayStates[kFirstView] = "first: contours";
        m_pSimulation->m_DisplayStates[kSecondView] = "second: hidden";
    });
    const QByteArray after = m_pSimulation->SaveUndoState();
    // If the edit had changed nothing, the comparisons after undo and redo would pass without
    // proving anything.
    ASSERT_NE(after, before);

    ASSERT_TRUE(m_pSimulation->Undo());
    EXPECT_EQ(m_pSimulation->SaveUndoState(), before);
    EXPECT_EQ(m_pSimulation->m_DisplayStates.value(kFirstView), QByteArray("first: shaded"));
    EXPECT_EQ(m_pSimulation->m_DisplayStates.value(kSecondView), QByteArray("second: wireframe"));
    EXPECT_EQ(Ids(), (QVector<qint64>{1, 2}));
    // An item present on both sides of the step keeps its object, so the pointer taken before the
    // edit is still the one found after the undo.
    EXPECT_EQ(m_pSimulation->FindItem(1, -1), root);
    // Item 2 was created anew by the undo, so it also needs a new selectable in the view.
    EXPECT_NE(m_pSimulation->FindItem(2, -1)->GetMainSelectable(kSecondView), nullptr);

    ASSERT_TRUE(m_pSimulation->Redo());
    EXPECT_EQ(m_pSimulation->SaveUndoState(), after);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);
    EXPECT_EQ(m_pSimulation->GetRedoCount(), 0);
}

TEST_F(UndoRedoTest, TheSnapshotOfAFewItemsKeepsItsStoredBytes)
{
    // Every kind of pack entry, nested packs, an item that adds a field of
    // its own and items in a tree: the bytes are those the format has
    // always had, then an empty record for each view without a legend of
    // the simulation's.
    CItem *root = m_pSimulation->Add(kBlockType);
    CItem *log = m_pSimulation->Add(kLogType);
    // This is a member of the test's block class and not a pack entry, hence the cast.
    static_cast<CTestBlockItem *>(root)->m_GridFile = QStringLiteral("wing.xyz");
    root->SetName(QStringLiteral("Wing"), 0);
    root->AddChild(log->GetId(), false);
    root->SetString(QStringLiteral("BC.3.BCType"), QStringLiteral("Wall"), QString());
    root->SetDouble(QStringLiteral("BC.3.Temperature"), 288.15, 0.0);
    root->SetBool(QStringLiteral("Visible"), true, false);
    root->SetPoint(QStringLiteral("Offset"), QPoint(3, -4), QPoint());
    root->SetPointF(QStringLiteral("Anchor"), QPointF(0.5, 2.25), QPointF());
    root->SetColor(QStringLiteral("Shade"), QColor(10, 20, 30, 40), Qt::white);
    QFont font(QStringLiteral("Courier"), 11);
    font.setBold(true);
    root->SetFont(QStringLiteral("Label"), font, QFont());
    root->SetIntList(QStringLiteral("Cells"), {1, -2, 3}, {});
    root->SetStringList(QStringLiteral("Tags"), {QStringLiteral("a"), QStringLiteral("b")}, {});
    root->SetIVector3D(QStringLiteral("Range"), IVector3D::Set(2, 3, 4), IVector3D());
    root->SetDVector3D(QStringLiteral("Origin"), DVector3D::Set(1, 0.25, -2), DVector3D());
    DMatrix4x4 scale;
    scale.At(0, 0) = 2.0;
    root->SetMatrix(QStringLiteral("Scale"), scale, DMatrix4x4());
    // The names and the values of the transforms are parallel lists, so one of each is appended.
    root->TransformNames << QStringLiteral("Move");
    root->TransformValues << STransformMatrix::FromMatrix(scale);
    // A nested pack without entries must be stored too, not skipped.
    root->SetChild(QStringLiteral("Blank"), CDataPack());
    log->SetName(QStringLiteral("History"), 0);
    log->SetInt(QStringLiteral("Lines"), 40, 0);
    m_pSimulation->SetDouble(QStringLiteral("Run.Mach"), 0.8, 0.0);

    const QByteArray snapshot = m_pSimulation->SaveUndoState();
    // The size is compared apart from the digest, so a failure tells whether bytes were added or
    // lost, or just changed. Both numbers belong to exactly the values set above: changing one of
    // those calls changes the digest.
    EXPECT_EQ(snapshot.size(), 1941);
    EXPECT_EQ(QCryptographicHash::hash(snapshot, QCryptographicHash::Sha256).toHex().toStdString(),
              "375b0e9a18e72c6ffc7181180ea595f9dcff5a54f540eee19adbf0085ad366e9");
}

TEST_F(UndoRedoTest, RedoInsertsRecreatedItemsByIdSoLookupsFindThemAll)
{
    m_pSimulation->Add(kLogType);
    m_pSimulation->Add(kLogType);
    Edit([&] {
        m_pSimulation->DeleteItem(1, 0);
        m_pSimulation->Add(kLogType); // id 3
    });
    ASSERT_EQ(Ids(), (QVector<qint64>{2, 3}));
    ASSERT_TRUE(m_pSimulation->Undo());
    // Item 1 is created again while item 2 never left. Appending it at the end would give {2, 1},
    // so it must be inserted by its id.
    EXPECT_EQ(Ids(), (QVector<qint64>{1, 2}));
    ASSERT_TRUE(m_pSimulation->Redo());
    EXPECT_EQ(Ids(), (QVector<qint64>{2, 3}));
    for (qint64 id : {2, 3})
        EXPECT_NE(m_pSimulation->FindItem(id, -1), nullptr) << id;
}

// Items restored by an undo and deleted again by the redo, wherever they lie
// among the items that stay (some ids held twice, under two sub-ids).
TEST_F(UndoRedoTest, UndoAndRedoOfDeletionsAnywhereKeepTheItemsInOrderAndFound)
{
    struct SPattern
    {
        const char *name;
        std::function<bool(qint64 index)> deleted;
    };
    constexpr qint64 kItems = 240;
    const SPattern patterns[] = {
        {"the first half", [](qint64 i) { return i < kItems / 2; }},
        {"the last half", [](qint64 i) { return i >= kItems / 2; }},
        {"every other", [](qint64 i) { return i % 2 == 0; }},
        {"a middle block", [](qint64 i) { return i >= 60 && i < 170; }},
        {"runs of seven", [](qint64 i) { return (i / 7) % 2 == 1; }},
        {"all", [](qint64) { return true; }},
    };
    for (const SPattern &pattern : patterns) {
        // Each pattern starts from a new simulation, so neither ids nor steps of the pattern
        // before remain.
        ResetSimulationManager();
        SetUp();
        QVector<QPair<qint64, qint64>> all;
        for (qint64 i = 0; i < kItems; ++i) {
            // The integer division comes first, so two neighbours share an id and the ids leave
            // gaps: indexes 0 and 1 give 1, 2 and 3 give 4, and 239 gives 1+119*3 = 358. The
            // sub-id 0 or 1 tells the two apart.
            const qint64 id = 1 + i / 2 * 3;
            const qint64 subId = i % 2;
            m_pSimulation->Add(kLogType, id, subId);
            all.append(qMakePair(id, subId));
        }
        QVector<QPair<qint64, qint64>> kept;
        Edit([&] {
            for (qint64 i = kItems - 1; i >= 0; --i) {
                // The pattern decides by index, not by id, so it can split a pair: "every other"
                // deletes sub-id 0 of each id and keeps sub-id 1. In "runs of seven" index 7 goes
                // and index 6 stays, and both have the id 10.
                if (pattern.deleted(i))
                    m_pSimulation->DeleteItem(all.at(int(i)).first, all.at(int(i)).second);
            }
        });
        // The expected rest is worked out from the pattern and not read from the simulation, so a
        // wrong deletion cannot hide in it.
        for (qint64 i = 0; i < kItems; ++i) {
            if (!pattern.deleted(i))
                kept.append(all.at(int(i)));
        }
        auto pairs = [&] {
            QVector<QPair<qint64, qint64>> now;
            for (const CItem *item : m_pSimulation->GetItemList(-1))
                now.append(qMakePair(item->GetId(), item->GetSubId()));
            return now;
        };
        // Ids in order; items sharing an id may come back in another order.
        auto expectFound = [&](const QVector<QPair<qint64, qint64>> &expected, const char *step) {
            QVector<QPair<qint64, qint64>> now = pairs();
            QVector<qint64> ids, expectedIds;
            for (const auto &pair : now)
                ids.append(pair.first);
            for (const auto &pair : expected)
                expectedIds.append(pair.first);
            EXPECT_EQ(ids, expectedIds) << pattern.name << ", " << step;
            // The expected pairs were built in ascending order of id and sub-id. Sorting the
            // current pairs the same way removes the allowed difference within one id, after the
            // order of the ids has been checked on the unsorted list.
            std::sort(now.begin(), now.end());
            EXPECT_EQ(now, expected) << pattern.name << ", " << step;
            for (const auto &pair : expected) {
                const CItem *item = m_pSimulation->FindItem(pair.first, pair.second);
                // A failed ASSERT leaves just this lambda, so the remaining steps of the pattern
                // still run.
                ASSERT_NE(item, nullptr) << pattern.name << ", " << step << ": " << pair.first;
                EXPECT_EQ(item->GetSubId(), pair.second) << pattern.name << ", " << step;
            }
        };
        ASSERT_TRUE(m_pSimulation->Undo()) << pattern.name;
        expectFound(all, "undone");
        ASSERT_TRUE(m_pSimulation->Redo()) << pattern.name;
        // For the pattern "all" nothing is kept: the redo empties the simulation, and the undo
        // after it has to rebuild the 240 items from the snapshot.
        expectFound(kept, "redone");
        ASSERT_TRUE(m_pSimulation->Undo()) << pattern.name;
        expectFound(all, "undone again");
    }
}

TEST_F(UndoRedoTest, WithoutDataInTheSnapshotsUndoChangesOnlyDisplayStates)
{
    // Switched off before the bracket opens, so the snapshots of this test are taken without data.
    m_pSimulation->m_bUndoIncludesData = false;
    Edit([&] {
        m_pSimulation->SetInt(kStep, 5, 0);
        m_pSimulation->m_DisplayStates[kSecondView] = "second: contours";
    });
    ASSERT_TRUE(m_pSimulation->Undo());
    // The 5 survives the undo because the snapshot holds no data to put back; the display state is
    // still restored.
    EXPECT_EQ(m_pSimulation->GetInt(kStep, 0), 5);
    EXPECT_EQ(m_pSimulation->m_DisplayStates.value(kSecondView), QByteArray("second: wireframe"));
}

TEST_F(UndoRedoTest, ChangingOnlyADisplayStateIsAStep)
{
    // No item and no value changes here, so the comparison that decides about a step must include
    // the display states.
    Edit([&] { m_pSimulation->m_DisplayStates[kFirstView] = "first: points"; });
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);
}

TEST_F(UndoRedoTest, AFailedRestoreLeavesTheStateAndBothListsAndWarns)
{
    CScriptedPromptService prompts;
    m_pSimulation->Add(kLogType);
    // The step changes the items, a value and both displays, so a restore that stops halfway would
    // leave a visible mix of old and new.
    Edit([&] {
        m_pSimulation->Add(kLogType);
        m_pSimulation->SetInt(kStep, 1, 0);
        m_pSimulation->m_DisplayStates[kFirstView] = "first: contours";
        m_pSimulation->m_DisplayStates[kSecondView] = "second: contours";
    });
    // The second view refuses its old state after the data and the first
    // view were already applied.
    m_pSimulation->m_RefusedDisplayStates.insert("second: wireframe");
    // Taken after the edit, this is the state that must be back in full once the restore has
    // failed.
    const QByteArray current = m_pSimulation->SaveUndoState();

    EXPECT_FALSE(m_pSimulation->Undo());
    EXPECT_EQ(m_pSimulation->SaveUndoState(), current);
    // The step stays on the undo list and nothing reaches the redo list, so the same undo can be
    // tried again.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);
    EXPECT_EQ(m_pSimulation->GetRedoCount(), 0);
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts().first().kind, QStringLiteral("warning"));
    EXPECT_EQ(prompts.Prompts().first().title, QStringLiteral("Undo Error"));
    EXPECT_TRUE(prompts.Prompts().first().text.contains(QStringLiteral("'Case A'")));

    m_pSimulation->m_RefusedDisplayStates.clear();
    // With the refusal lifted the kept step works, and item 2, added by the edit, is gone.
    EXPECT_TRUE(m_pSimulation->Undo());
    EXPECT_EQ(Ids(), (QVector<qint64>{1}));
}

TEST_F(UndoRedoTest, ADamagedSnapshotIsRefusedAndChangesNothing)
{
    m_pSimulation->Add(kBlockType);
    const QByteArray snapshot = m_pSimulation->SaveUndoState();
    m_pSimulation->Add(kLogType);
    const QByteArray current = m_pSimulation->SaveUndoState();
    // Tries each cut of the snapshot from no bytes to one byte short. The restore must notice the
    // missing end without leaving a part of it applied, and the comparison must not take a cut
    // snapshot for the current state. ASSERT stops at the first bad length instead of reporting
    // hundreds.
    for (int length = 0; length < snapshot.size(); ++length) {
        ASSERT_FALSE(m_pSimulation->RestoreUndoState(snapshot.left(length))) << length;
        ASSERT_FALSE(m_pSimulation->IsSameAsUndoState(snapshot.left(length))) << length;
        ASSERT_EQ(m_pSimulation->SaveUndoState(), current) << length;
    }
    // The uncut bytes are accepted, so the refusals came from the missing end and not from the
    // snapshot itself.
    EXPECT_TRUE(m_pSimulation->RestoreUndoState(snapshot));
    EXPECT_TRUE(m_pSimulation->IsSameAsUndoState(snapshot));
}

TEST_F(UndoRedoTest, ViewsClosedSinceASnapshotAreNeitherComparedNorRestored)
{
    // The first step is kept with "second: wireframe" and the second with "second: contours";
    // kStep is 0 in both, since it changes in the second edit.
    Edit([&] { m_pSimulation->m_DisplayStates[kSecondView] = "second: contours"; });
    Edit([&] { m_pSimulation->SetInt(kStep, 2, 0); });
    CSimulationManager::Instance()->CloseSimulationInView(m_pSimulation->GetSimulationId(),
                                                          kSecondView);
    // Written after the view was closed, as a marker: a restore that still touched this view would
    // overwrite it.
    m_pSimulation->m_DisplayStates[kSecondView] = "second: closed";

    // The oldest snapshot differs from the restored one only in the closed
    // view, so one undo goes all the way and drops it.
    ASSERT_TRUE(m_pSimulation->Undo());
    EXPECT_EQ(m_pSimulation->GetInt(kStep, 0), 0);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 0);
    EXPECT_EQ(m_pSimulation->m_DisplayStates.value(kSecondView), QByteArray("second: closed"));
}

TEST_F(UndoRedoTest, UndoOfAMoveHangsTheSelectablesWhereTheItemsAreAgain)
{
    CItem *first = m_pSimulation->Add(kBlockType);
    CItem *second = m_pSimulation->Add(kBlockType);
    CItem *child = m_pSimulation->Add(kLogType);
    // The selectables must exist before the first move, since the steps below check where they
    // hang in both views.
    m_pSimulation->UpdateViewSelectables(-1, -1);
    Edit([&] { first->AddChild(child->GetId(), false); });
    // Adding the child to the second block moves it away from the first, so the two edits are "no
    // parent to first" and "first to second".
    Edit([&] { second->AddChild(child->GetId(), false); });

    struct Step
    {
        bool undo;
        CItem *parent;
    };
    // The child starts under the second block. The first undo returns it to the first block, the
    // second leaves it without a parent, whose id reads -1, and the redo puts it under the first
    // again.
    for (const Step &step : {Step{true, first}, Step{true, nullptr}, Step{false, first}}) {
        ASSERT_TRUE(step.undo ? m_pSimulation->Undo() : m_pSimulation->Redo());
        EXPECT_EQ(child->GetParentId(), step.parent ? step.parent->GetId() : -1);
        for (qint64 viewId : {kFirstView, kSecondView}) {
            EXPECT_EQ(child->GetMainSelectable(viewId)->GetParent(),
                      step.parent ? step.parent->GetMainSelectable(viewId) : nullptr)
                << viewId;
            // Both blocks are checked, because the former parent must also lose the child from its
            // list; a child listed twice would show up here.
            for (CItem *parent : {first, second}) {
                EXPECT_EQ(parent->GetMainSelectable(viewId)->GetChildren().size(),
                          parent == step.parent ? 1 : 0)
                    << viewId;
            }
        }
    }
}

TEST_F(UndoRedoTest, RecordedStepsAndStepsTakenRefreshTheMainWindowsActions)
{
    CRecordingMainWindow window;
    CWidgetManager::Instance()->Register(&window, CWidgetManager::MainWindowType);
    const QString update = QStringLiteral("UpdateUndoRedoActions");

    Edit([] {});
    EXPECT_EQ(window.m_Calls.count(update), 0) << "a bracket that changes nothing";
    Edit([&] { m_pSimulation->SetInt(kStep, 1, 0); });
    EXPECT_EQ(window.m_Calls.count(update), 1);
    ASSERT_TRUE(m_pSimulation->Undo());
    ASSERT_TRUE(m_pSimulation->Redo());
    // One refresh for the recorded edit, one for the undo and one for the redo make 3; the empty
    // bracket at the start added none.
    EXPECT_EQ(window.m_Calls.count(update), 3);
}
