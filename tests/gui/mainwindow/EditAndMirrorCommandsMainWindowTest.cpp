// Unify, the masks and the Mirror toolbar's copies of the running main
// window, and the dialogs its Display Extension and Angle Limit commands run.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "gui/commands/CMirrorCommands.h"
#include "gui/dialogs/CAngleLimitDialog.h"
#include "gui/dialogs/CDisplayExtensionDialog.h"
#include "selection/CSelectableManager.h"
#include "support/core/CTestModule.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/selection/CDrawingTestSelectable.h"
#include "support/view/CTestDrawable.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
constexpr qint64 kView = CMainWindow::kFirstViewId;

// A module whose category actions the window merges: two shown, one hidden.
class CMaskTestModule : public CTestModule
{
public:
    // Builds the actions without a parent and with no window in sight, so the module owns them
    // itself. All three start checked, which is why the Toggle Masks test finds the toggle on
    // before its first step.
    CMaskTestModule() : CTestModule(3, "Masks")
    {
        for (const char *name : {"Blocks", "Surfaces", "Hidden"}) {
            auto *action = new QAction(name, nullptr);
            action->setCheckable(true);
            action->setChecked(true);
            m_Actions.append(action);
        }
        // The last action is hidden but still returned by GetCategoryActions, so the window has to
        // look at visibility itself to leave it out of the toggle.
        m_Actions.last()->setVisible(false);
    }
    // No parent would delete the actions, so they are freed here.
    ~CMaskTestModule() override { qDeleteAll(m_Actions); }
    QList<QAction *> GetCategoryActions() const override { return m_Actions; }

    QList<QAction *> m_Actions;
};

IModuleInterface *MakeTestModule()
{
    return new CTestModule();
}
IModuleInterface *MakeMaskModule()
{
    return new CMaskTestModule();
}

// Runs one real main window against one open simulation. Tests drive it through its actions and
// toolbar widgets, then read the result back from the simulation manager. The manager is a
// singleton shared between tests, so TearDown resets it.
class EditAndMirrorCommandsMainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The modules are registered before the window is built, since the window receives the
        // registry in its constructor.
        RegisterModules(m_Registry, {&MakeTestModule, &MakeMaskModule});
        m_pWindow = std::make_unique<CMainWindow>(&m_Registry);
        m_nSimulation = OpenTestSimulation(kView, &m_pSimulation);
        CSimulationManager::Instance()->SetActiveSimulation(kView, m_nSimulation);
        // Calls the slot directly once the manager has its active simulation, so the window's
        // commands work on that simulation from the start of each test.
        m_pWindow->SlotActiveSimulationChanged();
    }
    void TearDown() override
    {
        // The selectables go first, while the window and the simulation whose id they were built
        // with still exist.
        m_Objects.clear();
        m_pWindow.reset();
        ResetSimulationManager();
    }

    // Ids follow the position in m_Objects: the size is read before the push, so the first object
    // gets 1, the next 2, and clearing the list starts again at 1. The returned pointer is
    // borrowed; it survives later calls, because growing the vector moves only the owning
    // pointers, and ends with m_Objects.clear().
    CDrawingTestSelectable *Add(qint64 mask, const QColor &shade)
    {
        m_Objects.push_back(
            std::make_unique<CDrawingTestSelectable>(mask, m_nSimulation, kView, qint64(m_Objects.size() + 1), 1));
        m_Objects.back()->Drawable(0)->SetShadeColor(shade);
        return m_Objects.back().get();
    }
    // Selects exactly these, as a pick or the item panel does.
    void Select(const QVector<CDrawingTestSelectable *> &selection)
    {
        for (const auto &object : m_Objects)
            object->SetSelected(selection.contains(object.get()));
        // Emitted once, after every flag is set, so listeners see the final selection and no
        // half-changed state in between.
        emit CSelectableManager::Instance()->SignalSelectionChanged(kView, m_nSimulation);
    }
    // Finds the first window action whose text matches exactly. A missing text records a non-fatal
    // failure naming it and yields null.
    QAction *Action(const QString &text) const
    {
        for (QAction *action : m_pWindow->GetWindowActions()) {
            if (action->text() == text)
                return action;
        }
        ADD_FAILURE() << qPrintable(text);
        return nullptr;
    }
    const SMirrorCommandWidgets &Mirror() const { return m_pWindow->GetMirrorCommands()->Widgets(); }
    CSimulationManager &Manager() const { return *CSimulationManager::Instance(); }
    // The count includes the untouched original. Each mirror axis doubles it and each periodic
    // axis multiplies it by its sector count.
    int Transforms() const { return Manager().GetTransforms(kView, m_nSimulation).size(); }
    // Runs the function on the next modal dialog of the class to open.
    template <class Dialog>
    void OnModal(std::function<void(Dialog &)> run)
    {
        // Must be queued before the command is triggered: the trigger blocks in the dialog's own
        // event loop, and that loop is what fires the timer. The function therefore has to close
        // the dialog, or the trigger never returns. It is captured by value because OnModal has
        // returned by then.
        QTimer::singleShot(0, [run] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            run(*dialog);
        });
    }

    CTemporarySettings m_Settings;
    CModuleRegistry m_Registry;
    std::unique_ptr<CMainWindow> m_pWindow;
    qint64 m_nSimulation = -1;
    CTestSimulation *m_pSimulation = nullptr;
    std::vector<std::unique_ptr<CDrawingTestSelectable>> m_Objects;
};
} // namespace

// Unify has two modes, chosen by the selection at the moment it is checked. With one object
// selected, that object is the source and later selections take its colour. With none, it waits
// for a single object, spreads its colour over the objects with the same mask, and switches itself
// off.
TEST_F(EditAndMirrorCommandsMainWindowTest, UnifyCopiesFromOneObjectOrSpreadsTheFirstObjectSelected)
{
    const QColor red(255, 0, 0);
    const QColor grey(90, 90, 90);
    struct SCase
    {
        const char *name;
        bool sourceFirst; // one object selected when Unify is checked
        QVector<int> later; // the objects selected afterwards
        QVector<QColor> colours;
        bool unifyOn;
    };
    // Colours are listed per object: the red source, three grey ones with the same mask, and a
    // grey one with another mask that must never change. In the third case two objects arrive
    // while Unify waits, so nothing is copied and it stays on.
    const SCase cases[] = {
        {"copy", true, {1, 2, 3}, {red, red, red, red, grey}, true},
        {"spread", false, {0}, {red, red, red, red, grey}, false},
        {"several while waiting", false, {0, 1}, {red, grey, grey, grey, grey}, true},
    };
    for (const SCase &c : cases) {
        m_Objects.clear();
        CDrawingTestSelectable *source = Add(1, red);
        for (int i = 0; i < 3; ++i)
            Add(1, grey);
        Add(2, grey); // another category
        Select(c.sourceFirst ? QVector<CDrawingTestSelectable *>{source} : QVector<CDrawingTestSelectable *>{});
        // The copy case leaves Unify on, and trigger() flips a checkable action. Clearing it first
        // makes each trigger switch it on.
        Action("Unify")->setChecked(false);
        Action("Unify")->trigger();
        QVector<CDrawingTestSelectable *> later;
        for (int index : c.later)
            later.append(m_Objects.at(index).get());
        Select(later);
        for (int i = 0; i < int(m_Objects.size()); ++i)
            EXPECT_EQ(m_Objects.at(i)->Drawable(0)->GetShadeColor(), c.colours.at(i)) << c.name << " " << i;
        EXPECT_EQ(Action("Unify")->isChecked(), c.unifyOn) << c.name;
    }
    Action("Unify")->setChecked(false);
}

TEST_F(EditAndMirrorCommandsMainWindowTest, ToggleMasksFollowsTheVisibleMaskActionsOnly)
{
    auto *module = dynamic_cast<CMaskTestModule *>(FindModuleByType(m_Registry, 3));
    ASSERT_NE(module, nullptr);
    QAction *toggle = Action("Toggle Masks");
    // Each step sets one mask action and gives the toggle state expected afterwards. Switching off
    // the hidden action 2 leaves the toggle on. Action 0 off clears it, and action 0 on restores
    // it although action 2 is still off.
    const struct
    {
        int action;
        bool checked;
        bool toggleChecked;
    } steps[] = {{2, false, true}, {0, false, false}, {0, true, true}, {1, false, false}};
    EXPECT_TRUE(toggle->isChecked());
    for (const auto &step : steps) {
        // Set to the opposite first, since trigger() flips the state and so lands on the wanted
        // value. setChecked alone would not emit triggered().
        module->m_Actions.at(step.action)->setChecked(!step.checked);
        module->m_Actions.at(step.action)->trigger();
        EXPECT_EQ(toggle->isChecked(), step.toggleChecked) << step.action << step.checked;
    }
    // Toggle Masks gives its state to the visible ones alone.
    toggle->trigger();
    EXPECT_TRUE(module->m_Actions.at(0)->isChecked() && module->m_Actions.at(1)->isChecked());
    EXPECT_FALSE(module->m_Actions.at(2)->isChecked());
}

TEST_F(EditAndMirrorCommandsMainWindowTest, AMirrorAtAnOffsetReflectsAcrossThatPlane)
{
    Mirror().mirror.at(0)->trigger();
    EXPECT_TRUE(Mirror().offsets.at(0)->isEnabled());
    EXPECT_FALSE(Mirror().offsets.at(1)->isEnabled());
    Mirror().offsets.at(0)->setText("2");
    Mirror().offsets.at(1)->setText("-"); // no number: the stored offset stays
    // Emitted by hand to commit the typed offsets as the Return key would.
    emit Mirror().offsets.at(0)->returnPressed();
    const QVector<QMatrix4x4> transforms = Manager().GetTransforms(kView, m_nSimulation);
    ASSERT_EQ(transforms.size(), 2);
    // Reflection across the plane x = 2 maps x to 2 * 2 - x, so 5 becomes -1 while y and z stay.
    EXPECT_EQ(transforms.at(1).map(QVector3D(5, 1, 1)), QVector3D(-1, 1, 1));
    const SMirrorSettings stored = Manager().GetMirrorSettings(kView, m_nSimulation);
    EXPECT_TRUE(stored.mirrorX);
    EXPECT_EQ(stored.offsetX, 2.0);
    EXPECT_EQ(stored.offsetY, 0.0);
    // The rejected text is replaced by the stored offset, so the field never keeps showing
    // something that is not in effect.
    EXPECT_EQ(Mirror().offsets.at(1)->text(), "0");
    EXPECT_EQ(Mirror().mirror.at(0)->font().weight(), 75);
    EXPECT_EQ(Mirror().mirror.at(1)->font().weight(), QApplication::font().weight());
}

// Both limits are inclusive. 2 * 256 = 512 passes silently and 513 asks; 2 * 8 * 32 * 32 = 16384
// asks but is allowed, and 5 * 29 * 113 = 16385 is refused. A refused or declined axis leaves the
// earlier ones in place, hence 5 * 29 = 145 and the 4 copies of two mirrors.
TEST_F(EditAndMirrorCommandsMainWindowTest, PeriodicCopiesAskAbove512AndAreRefusedAboveTheLimit)
{
    const QString ask =
        "This configuration will generate %1 transforms, which may slow down rendering. Proceed anyway?";
    const QString refuse = "The requested sector configuration would generate 16385 transforms, which exceeds the "
                           "safety limit of 16384. Reduce the sector count or disable one of the periodic axes.";
    const struct
    {
        int mirrors;            // the first that many mirror axes
        QVector<int> sectors;   // per periodic axis switched on, in order; 0 leaves it off
        QVariant answer;
        QStringList texts;      // the questions and warnings
        int transforms;
        bool lastChecked;       // the last periodic action afterwards
    } cases[] = {
        {1, {0, 0, 256}, QVariant(), {}, 512, true},
        {0, {513, 0, 0}, int(QMessageBox::Yes), {ask.arg(513)}, 513, true},
        {1, {8, 32, 32}, int(QMessageBox::Yes), {ask.arg(16384)}, 16384, true},
        {0, {5, 29, 113}, QVariant(), {refuse}, 145, false},
        {2, {0, 0, 200}, int(QMessageBox::No), {ask.arg(800)}, 4, false},
    };
    for (const auto &c : cases) {
        // All cases share one simulation. The settings are cleared directly in the manager, so the
        // toolbar has to be told to read them again.
        Manager().SetMirrorSettings(kView, m_nSimulation, SMirrorSettings());
        Manager().SetPeriodicSettings(kView, m_nSimulation, SPeriodicSettings());
        m_pWindow->UpdateMirrorToolBar();
        for (int axis = 0; axis < c.mirrors; ++axis)
            Mirror().mirror.at(axis)->trigger();
        int last = -1;
        for (int axis = 0; axis < 3; ++axis) {
            if (c.sectors.at(axis) > 0) {
                // Sector counts are entered before any periodic action is triggered, so each axis
                // applies its full count in one step and can raise at most one prompt.
                Mirror().sectors.at(axis)->setValue(c.sectors.at(axis));
                last = axis;
            }
        }
        CScriptedPromptService prompts;
        prompts.Answer(c.answer);
        for (int axis = 0; axis < 3; ++axis) {
            if (c.sectors.at(axis) > 0)
                Mirror().periodic.at(axis)->trigger();
        }
        QStringList texts;
        for (const auto &prompt : prompts.Prompts()) {
            texts.append(prompt.text);
            EXPECT_EQ(prompt.title, "Periodic Mirror");
        }
        EXPECT_EQ(texts, c.texts) << c.transforms;
        EXPECT_EQ(Transforms(), c.transforms);
        EXPECT_EQ(Mirror().periodic.at(last)->isChecked(), c.lastChecked) << c.transforms;
        EXPECT_EQ(Mirror().sectors.at(last)->isEnabled(), c.lastChecked) << c.transforms;
    }
}

// A mirror change whose copies are declined or refused is withdrawn: the
// mirror record used to stay stored while the toolbar showed it off.
TEST_F(EditAndMirrorCommandsMainWindowTest, ADeclinedOrRefusedMirrorChangeIsWithdrawn)
{
    // The first case has 300 copies, which a mirror would double to 600, enough for the question.
    // The second has 10 * 1000 = 10000, doubled to 20000, which is past the limit and brings the
    // warning.
    const struct
    {
        int sectorsY; // 0: off
        int sectorsZ;
        QVariant answer;
        QString kind;
    } cases[] = {{0, 300, int(QMessageBox::No), "question"}, {10, 1000, QVariant(), "warning"}};
    for (const auto &c : cases) {
        Manager().SetMirrorSettings(kView, m_nSimulation, SMirrorSettings());
        Manager().SetPeriodicSettings(kView, m_nSimulation, SPeriodicSettings());
        m_pWindow->UpdateMirrorToolBar();
        const int copies = (c.sectorsY > 0 ? c.sectorsY : 1) * c.sectorsZ;
        {
            // Reaching 10000 copies already asks once. This service answers it and ends with the
            // block, so the prompts counted below come from the mirror alone.
            CScriptedPromptService setup;
            setup.Answer(int(QMessageBox::Yes));
            if (c.sectorsY > 0) {
                Mirror().sectors.at(1)->setValue(c.sectorsY);
                Mirror().periodic.at(1)->trigger();
            }
            Mirror().sectors.at(2)->setValue(c.sectorsZ);
            Mirror().periodic.at(2)->trigger();
            ASSERT_EQ(Transforms(), copies);
        }
        CScriptedPromptService prompts;
        prompts.Answer(c.answer);
        Mirror().mirror.at(0)->trigger();
        EXPECT_EQ(prompts.Kinds(), QStringList{c.kind});
        EXPECT_FALSE(Manager().GetMirrorSettings(kView, m_nSimulation).mirrorX) << copies;
        EXPECT_FALSE(Mirror().mirror.at(0)->isChecked()) << copies;
        EXPECT_FALSE(Mirror().offsets.at(0)->isEnabled()) << copies;
        EXPECT_TRUE(Mirror().periodic.at(2)->isChecked()) << copies;
        EXPECT_EQ(Transforms(), copies);
    }
}

// The dialog and the toolbar are alternatives, not factors: applying an extension switches the
// toolbar's mirror off, otherwise the count would be 4.
TEST_F(EditAndMirrorCommandsMainWindowTest, TheDisplayExtensionDialogReplacesTheToolbarsCopies)
{
    Mirror().mirror.at(1)->trigger();
    ASSERT_TRUE(Mirror().mirror.at(1)->isChecked());
    CScriptedPromptService prompts;
    OnModal<CDisplayExtensionDialog>([](CDisplayExtensionDialog &dialog) {
        EXPECT_EQ(dialog.m_pExtensionCB->currentText(), "None");
        dialog.m_pExtensionCB->setCurrentIndex(1);
        dialog.m_pCloseB->click();
    });
    Action("Display Extension")->trigger();
    // The Y mirror alone also gave 2 transforms, so the checks that follow are what prove the
    // extension took its place.
    EXPECT_EQ(Transforms(), 2);
    EXPECT_EQ(Manager().GetDisplayExtension(kView, m_nSimulation).x, 1.0);
    EXPECT_FALSE(Mirror().mirror.at(1)->isChecked());
    EXPECT_FALSE(Mirror().offsets.at(1)->isEnabled());

    OnModal<CDisplayExtensionDialog>([](CDisplayExtensionDialog &dialog) {
        dialog.m_pExtensionCB->setCurrentIndex(2);
        dialog.m_pAxisE->setValue(1000);
        dialog.m_pCloseB->click();
    });
    Action("Display Extension")->trigger();
    // The second extension replaces the first, giving 1000 and not 2000. No question appears,
    // although the toolbar would ask above 512.
    EXPECT_EQ(Transforms(), 1000);
    EXPECT_TRUE(prompts.Prompts().isEmpty());
}

TEST_F(EditAndMirrorCommandsMainWindowTest, AngleLimitStoresTheEnteredDegreesAsRadians)
{
    OnModal<CAngleLimitDialog>([](CAngleLimitDialog &dialog) {
        EXPECT_EQ(dialog.m_pAngleE->text(), "30.00");
        dialog.m_pAngleE->setValue(360.0);
        dialog.m_pApplyB->click();
    });
    Action("Angle Limit...")->trigger();
    // 360 degrees is two pi radians, compared at full double precision although the field shows
    // two decimals.
    EXPECT_EQ(CPreferences::Instance().Get(PreferenceKey::AngleLimit), 6.283185307179586);
}

TEST_F(EditAndMirrorCommandsMainWindowTest, ResetTransformGivesTheSelectedItemsTheIdentityAsOneUndoStep)
{
    QMatrix4x4 moved;
    moved.translate(1, 2, 3);
    CItem *selected = m_pSimulation->Add(TestModule::kBlockType);
    CItem *other = m_pSimulation->Add(TestModule::kBlockType);
    for (CItem *item : {selected, other}) {
        item->CreateSelectables(kView);
        // Both items start away from the identity, so the reset shows on the selected one and its
        // absence shows on the other. These direct changes add no undo steps, as the count of 1
        // below confirms.
        item->SetTransform(DMatrix4x4::FromQMatrix4x4(moved));
    }
    CSelectableManager *selectables = CSelectableManager::Instance();
    selectables->GetItemSelectables(kView, m_nSimulation, selected->GetId(), -1).value(0)->SetSelected(true);
    Action("Reset Transform")->trigger();
    EXPECT_TRUE(selected->GetTransform().IsIdentity());
    EXPECT_FALSE(other->GetTransform().IsIdentity());
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);
    Action("Undo")->trigger();
    // Looked up again by id, so the check does not depend on undo keeping the same item object.
    EXPECT_FALSE(m_pSimulation->FindItem(selected->GetId(), -1)->GetTransform().IsIdentity());
}
