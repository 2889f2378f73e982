// The four transform docks of the main window on a test simulation's items:
// preview, one undo step per OK, saved inputs and point picking.
#include "gui/docks/CMirrorDataDock.h"
#include "gui/docks/CRotateDataDock.h"
#include "gui/docks/CScaleDataDock.h"
#include "gui/docks/CTranslateDataDock.h"
#include "gui/mainwindow/CMainWindow.h"
#include "gui/widgets/CLineEdit.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "foundation/CDockInputMemory.h"

#include "support/core/CTestModule.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CTemporarySettings.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Drives the mirror, rotate, scale and translate docks through a real main window and checks what
// they do to the transforms of two test blocks. A typical test selects a block, opens a dock
// through a window slot, edits its widgets and presses OK or Cancel, then reads the block's
// transform and the simulation's undo count. Saved dock inputs live in a process-wide store, so
// SetUp empties them before a dock is opened. The simulation has to be active before the window is
// notified, and the window has to go before the simulation does.
class TransformDocksTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    void SetUp() override
    {
        // Without this, a mirror plane confirmed in one test would be the plane another test opens
        // on, and the check for the default plane would depend on the test order.
        for (qint64 key = 0; key < 4; ++key)
            CDockInputMemory::Instance().Store(key, QByteArray());
        m_nSimulationId = OpenTestSimulation(CMainWindow::kFirstViewId, &m_pSimulation);
        CSimulationManager::Instance()->SetActiveSimulation(CMainWindow::kFirstViewId, m_nSimulationId);
        m_Window->SlotActiveSimulationChanged();
        for (int i = 0; i < 2; ++i) {
            CItem *item = m_pSimulation->Add(TestModule::kBlockType);
            // Selectable() looks the items up by this same view, so their selectables must exist
            // before a test can select anything.
            item->CreateSelectables(CMainWindow::kFirstViewId);
            m_Items.append(item);
        }
    }
    void TearDown() override
    {
        // The docks keep pointers to selectables of the simulation's items, so they are destroyed
        // while those items still exist.
        m_Window.reset();
        ResetSimulationManager();
    }

    ISelectable *Selectable(int i) const { return m_Items.at(i)->GetMainSelectable(CMainWindow::kFirstViewId); }
    void Select(int i) const { Selectable(i)->SetSelected(true); }
    DVector3D Map(int i, const DVector3D &p) const { return m_Items.at(i)->GetTransform().MapPoint(p); }
    template <class T> T *Dock(CommonDock_e kind) const
    {
        // A missing dock and a dock of another class both give null here, which is what the
        // ASSERT_NE checks in the tests catch.
        return dynamic_cast<T *>(m_Window->GetCommonDock(kind));
    }
    static void ClickOk(CDockWidget *dock)
    {
        // The button is found by its object name, so renaming it in the form breaks this helper at
        // run time, not at compile time.
        dock->findChild<QPushButton *>("m_pApplyB")->click();
    }
    static void Enter(QLineEdit *edit, const QString &text)
    {
        // setText emits neither of the two signals below. Both are sent by hand, so a dock
        // listening to either one takes the text.
        edit->setText(text);
        emit edit->editingFinished();
        emit edit->returnPressed();
    }

    // Declared before the window, so the temporary settings are in place while the window is built
    // and are still there while it is destroyed.
    CTemporarySettings m_Settings;
    std::unique_ptr<CMainWindow> m_Window = std::make_unique<CMainWindow>();
    CTestSimulation *m_pSimulation = nullptr;
    qint64 m_nSimulationId = -1;
    QVector<CItem *> m_Items;
};
} // namespace

TEST_F(TransformDocksTest, MirrorOpensOnYAndTwiceInXRestoresInTwoUndoSteps)
{
    Select(0);
    m_Window->SlotMirror();
    auto *mirror = Dock<CMirrorDataDock>(CommonDock_e::Mirror);
    ASSERT_NE(mirror, nullptr);
    EXPECT_FALSE(mirror->isHidden());
    // With the saved inputs empty, the dock falls back to index 1.
    EXPECT_EQ(mirror->m_pMirrorPlaneCB->currentIndex(), 1);
    EXPECT_EQ(mirror->GetSelectables(), QVector<ISelectable *>{Selectable(0)});
    const int undoBefore = m_pSimulation->GetUndoCount();

    mirror->m_pMirrorPlaneCB->setCurrentIndex(0);
    ClickOk(mirror);
    EXPECT_TRUE(mirror->isHidden());
    EXPECT_EQ(Map(0, DVector3D{1, 2, 3}), (DVector3D{-1, 2, 3}));
    EXPECT_EQ(Map(1, DVector3D{1, 2, 3}), (DVector3D{1, 2, 3}));

    // The next opening shows the plane of the last OK.
    m_Window->SlotMirror();
    EXPECT_EQ(mirror->m_pMirrorPlaneCB->currentIndex(), 0);
    // The second mirror is applied on top of the first: x goes 1, -1, 1. Only signs change, so the
    // result is exactly the identity, yet both steps stay in the undo count.
    ClickOk(mirror);
    EXPECT_TRUE(m_Items.at(0)->GetTransform().IsIdentity());
    EXPECT_EQ(m_pSimulation->GetUndoCount(), undoBefore + 2);
}

TEST_F(TransformDocksTest, CancelLeavesTheItemsAndRecordsNothing)
{
    Select(0);
    const int undoBefore = m_pSimulation->GetUndoCount();
    m_Window->SlotMirror();
    auto *mirror = Dock<CMirrorDataDock>(CommonDock_e::Mirror);
    // Moving off the opening plane gives Cancel a pending choice to drop instead of an untouched
    // form.
    mirror->m_pMirrorPlaneCB->setCurrentIndex(2);
    mirror->findChild<QPushButton *>("m_pCancelB")->click();
    EXPECT_TRUE(mirror->isHidden());
    EXPECT_TRUE(m_Items.at(0)->GetTransform().IsIdentity());
    EXPECT_EQ(m_pSimulation->GetUndoCount(), undoBefore);
}

TEST_F(TransformDocksTest, ScaleTakesOnlyPositiveFactorsAndAnchorsOfThreeNumbersAtMost)
{
    Select(0);
    m_Window->SlotScale();
    auto *scale = Dock<CScaleDataDock>(CommonDock_e::Scale);
    ASSERT_NE(scale, nullptr);
    struct FactorCase {
        const char *text;
        double factor;
    };
    // The rows build on each other. Zero, negative and non-numeric texts keep the 2 entered before
    // them, while an empty text goes back to 1. The last row sets 2 again for the OK below.
    const FactorCase factors[] = {{"2", 2.0}, {"0", 2.0}, {"-2", 2.0}, {"abc", 2.0}, {"", 1.0}, {"2", 2.0}};
    for (const FactorCase &c : factors) {
        Enter(scale->m_pScaleFactorE, c.text);
        EXPECT_EQ(scale->GetFactor(), c.factor) << c.text;
    }
    struct AnchorCase {
        const char *text;
        DVector3D anchor;
    };
    // One or two numbers are filled up with zeros, and commas or repeated spaces separate as well
    // as one space. Four numbers or none leave the previous (1, 2, 0). The last row leaves (1, 0,
    // 0) for the OK.
    const AnchorCase anchors[] = {
        {"5", {5, 0, 0}},     {"1 2", {1, 2, 0}},  {"1,2", {1, 2, 0}}, {"1  2", {1, 2, 0}},
        {"1 2 3 4", {1, 2, 0}}, {"", {1, 2, 0}}, {"1 0 0", {1, 0, 0}},
    };
    for (const AnchorCase &c : anchors) {
        Enter(scale->m_pAnchorPointE, c.text);
        EXPECT_EQ(scale->GetAnchor(), c.anchor) << c.text;
    }
    ClickOk(scale);
    // Scaling by 2 about x = 1 gives 1 + 2 * (2 - 1) = 3, and the anchor itself stays where it is.
    EXPECT_EQ(Map(0, DVector3D{2, 0, 0}), (DVector3D{3, 0, 0}));
    EXPECT_EQ(Map(0, DVector3D{1, 0, 0}), (DVector3D{1, 0, 0}));
}

TEST_F(TransformDocksTest, ScaleByOneRecordsNothingButSavesAndCloses)
{
    Select(0);
    const int undoBefore = m_pSimulation->GetUndoCount();
    m_Window->SlotScale();
    auto *scale = Dock<CScaleDataDock>(CommonDock_e::Scale);
    Enter(scale->m_pScaleFactorE, "1");
    ClickOk(scale);
    EXPECT_TRUE(scale->isHidden());
    EXPECT_EQ(m_pSimulation->GetUndoCount(), undoBefore);
    // Key 3 was emptied in SetUp, so content here can only come from this opening and its OK, even
    // though the transform did not change.
    EXPECT_FALSE(CDockInputMemory::Instance().Get(3).isEmpty());
}

TEST_F(TransformDocksTest, RotateNinetyDegreesAboutZThroughTheStartPoint)
{
    Select(0);
    m_Window->SlotRotate();
    auto *rotate = Dock<CRotateDataDock>(CommonDock_e::Rotate);
    ASSERT_NE(rotate, nullptr);
    rotate->m_pRotationAxisE->setCurrentIndex(2);
    rotate->m_pRotateAngleE->setText("90");
    rotate->m_pStartE[0]->setText("1");
    // In axis mode the end point follows from the start and the axis: (1, 0, 0) + (0, 0, 1).
    EXPECT_EQ(rotate->GetEnd(), (DVector3D{1, 0, 1}));
    ClickOk(rotate);
    // The point lies at (1, 0, 0) from the axis. A quarter turn makes that (0, 1, 0), so it lands
    // on (1, 1, 0), within rounding of the sine and cosine.
    const DVector3D moved = Map(0, DVector3D{2, 0, 0});
    EXPECT_NEAR(moved.x, 1.0, 1e-12);
    EXPECT_NEAR(moved.y, 1.0, 1e-12);
    EXPECT_NEAR(moved.z, 0.0, 1e-12);

    // The mode comes back at the next opening.
    m_Window->SlotRotate();
    rotate->m_pPointRotationCB->click();
    EXPECT_FALSE(rotate->m_pRotationAxisE->isEnabled());
    // The mode is kept although this opening ends with Cancel and not OK.
    rotate->findChild<QPushButton *>("m_pCancelB")->click();
    m_Window->SlotRotate();
    EXPECT_TRUE(rotate->m_pPointRotationCB->isChecked());
    EXPECT_TRUE(rotate->m_pEndE[0]->isEnabled());
    EXPECT_FALSE(rotate->m_pRotationAxisE->isEnabled());
}

TEST_F(TransformDocksTest, TranslatePicksTwoPointsAndIgnoresAThird)
{
    Select(0);
    m_Window->SlotTranslate();
    auto *translate = Dock<CTranslateDataDock>(CommonDock_e::Translate);
    ASSERT_NE(translate, nullptr);
    EXPECT_EQ(m_Window->GetMouseClickReceiver(), static_cast<IMouseClickReceiver *>(translate));
    m_Window->SlotPointSelected(DVector3D{1, 1, 1}, IVector3D{});
    m_Window->SlotPointSelected(DVector3D{4, 5, 1}, IVector3D{});
    EXPECT_EQ(m_Window->GetMouseClickReceiver(), nullptr);
    // The window has already let go of the dock after two points, so the third is handed to the
    // dock directly. The offset stays (3, 4, 0), with length 5.
    translate->ReceivePoint(DVector3D{9, 9, 9}, IVector3D{});
    EXPECT_EQ(translate->m_pDistanceE->text(), "5");
    EXPECT_EQ(translate->m_pOffsetE->text(), "3 4 0");
    EXPECT_EQ(translate->GetEnd(), (DVector3D{4, 5, 1}));
}

TEST_F(TransformDocksTest, ParentAndChildSelectedMoveOnce)
{
    // The link is set from both sides, so parent and child agree on it before the move.
    m_Items.at(0)->AddChild(m_Items.at(1)->GetId(), true);
    m_Items.at(1)->SetParentId(m_Items.at(0)->GetId(), true);
    Select(0);
    Select(1);
    m_Window->SlotTranslate();
    auto *translate = Dock<CTranslateDataDock>(CommonDock_e::Translate);
    Enter(translate->m_pOffsetE, "2 0 0");
    ClickOk(translate);
    EXPECT_EQ(Map(0, DVector3D{0, 0, 0}), (DVector3D{2, 0, 0}));
    // Moving the child itself as well would add the offset twice and give (4, 0, 0).
    EXPECT_EQ(Map(1, DVector3D{0, 0, 0}), (DVector3D{2, 0, 0})); // through its parent only
}

TEST_F(TransformDocksTest, ClosingDoesNotCancelAnotherDocksPick)
{
    Select(0);
    m_Window->SlotScale();
    auto *scale = Dock<CScaleDataDock>(CommonDock_e::Scale);
    scale->findChild<QPushButton *>("m_pAnchorPointB")->click();
    EXPECT_EQ(m_Window->GetMouseClickReceiver(), static_cast<IMouseClickReceiver *>(scale));
    // The rotate dock is never opened here and only serves as a second receiver. Closing the scale
    // dock may clear the receiver only while it is still the scale dock.
    IMouseClickReceiver *other = m_Window->GetCommonDock(CommonDock_e::Rotate);
    m_Window->SlotMouseClickReceiver(other);
    scale->Close();
    EXPECT_EQ(m_Window->GetMouseClickReceiver(), other);
}

TEST_F(TransformDocksTest, ADeletedSelectableLeavesTheList)
{
    Select(0);
    Select(1);
    m_Window->SlotMirror();
    auto *mirror = Dock<CMirrorDataDock>(CommonDock_e::Mirror);
    ASSERT_EQ(mirror->GetSelectables().size(), 2);
    // Taken before the deletion, and afterwards used only as an address to search for, never
    // dereferenced.
    ISelectable *gone = Selectable(1);
    m_pSimulation->DeleteItem(m_Items.at(1)->GetId(), 0);
    EXPECT_FALSE(mirror->GetSelectables().contains(gone));
    EXPECT_EQ(mirror->GetSelectables().size(), 1);
}

TEST_F(TransformDocksTest, TheTranslateCommandMovesTheSelectedBlockAndOneUndoPutsItBack)
{
    Select(0);
    const auto action = [this](const QString &text) {
        for (const QMenu *menu : m_Window->findChildren<QMenu *>()) {
            for (QAction *candidate : menu->actions()) {
                if (candidate->text() == text)
                    return candidate;
            }
        }
        // The cast gives both return statements the type QAction *, which the deduced return type
        // of the lambda requires.
        return static_cast<QAction *>(nullptr);
    };
    ASSERT_NE(action("Translate..."), nullptr);
    ASSERT_NE(action("Undo"), nullptr);
    action("Translate...")->trigger();
    auto *translate = Dock<CTranslateDataDock>(CommonDock_e::Translate);
    EXPECT_FALSE(translate->isHidden());
    translate->m_pOffsetE->setText("2 0 0");
    QTest::keyClick(translate->m_pOffsetE, Qt::Key_Return);
    EXPECT_EQ(translate->m_pDistanceE->text(), "2");
    ClickOk(translate);
    EXPECT_TRUE(translate->isHidden());
    EXPECT_EQ(Map(0, DVector3D{1, 1, 1}), (DVector3D{3, 1, 1}));
    EXPECT_EQ(Map(1, DVector3D{1, 1, 1}), (DVector3D{1, 1, 1}));

    action("Undo")->trigger();
    // The item is looked up by its id again, so the check reads what the simulation holds after
    // the undo.
    EXPECT_TRUE(m_pSimulation->FindItem(m_Items.at(0)->GetId(), -1)->GetTransform().IsIdentity());
}
