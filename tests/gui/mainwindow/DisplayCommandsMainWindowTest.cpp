// The Display, Analyze and Threshold commands of the running main window on
// the selected objects of its view: test selectables whose bare drawables
// keep what they are given, in a simulation whose display state is theirs.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "data/variables/IVariable.h"
#include "gui/commands/CDisplayCommands.h"
#include "gui/commands/CVariableCommands.h"
#include "gui/dialogs/CColormapDialog.h"
#include "gui/dialogs/CVectorDialog.h"
#include "gui/widgets/CRangeSlider.h"
#include "selection/CSelectableManager.h"
#include "support/core/CTestModule.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/data/VariableBuilders.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/selection/CDrawingTestSelectable.h"
#include "support/view/CTestDrawable.h"
#include "view/annotations/CAnnotationColormap.h"
#include "view/colormaps/SColormapSettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDataStream>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <vector>

namespace
{
constexpr qint64 kView = CMainWindow::kFirstViewId;

// Gives a new module on each call. The window's own registry is filled with this one, so it holds
// another instance than the shared registry unless Create makes new ones too.
IModuleInterface *MakeModule()
{
    return new CTestModule();
}

// Its display state of a view is the display settings of its selectables
// there, so that display commands are undoable steps.
class CDisplayedSimulation : public CTestSimulation
{
public:
    // Writes one record per selectable in the order of the manager's list, without ids. The state
    // therefore fits only the same selectables in the same order; adding or removing one between
    // saving and restoring would shift the records.
    QByteArray SaveDisplayState(qint64 viewId) const override
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        for (CSelectable *selectable : Selectables(viewId))
            out << selectable->SaveDisplaySettings();
        return bytes;
    }
    bool RestoreDisplayState(const QByteArray &state, qint64 viewId, double) override
    {
        QDataStream in(state);
        for (CSelectable *selectable : Selectables(viewId)) {
            QByteArray record;
            in >> record;
            // Fails when the records run out or a selectable refuses its own. Selectables before
            // that point have already taken their settings and keep them.
            if (in.status() != QDataStream::Ok || !selectable->LoadDisplaySettings(record, 1.7))
                return false;
        }
        return true;
    }

private:
    QVector<CSelectable *> Selectables(qint64 viewId) const
    {
        QVector<CSelectable *> list;
        // The manager's list holds the interface type; entries that are no CSelectable become null
        // in the cast and are removed below, so the callers need no null check.
        for (ISelectable *selectable : CSelectableManager::Instance()->GetSelectableList(viewId, GetSimulationId()))
            list.append(dynamic_cast<CSelectable *>(selectable));
        list.removeAll(nullptr);
        return list;
    }
};

class DisplayCommandsMainWindowTest : public ::testing::Test
{
protected:
    // The module the registry finds for the simulations' categories.
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    // The window is built first, on the test's own registry, and the simulation is then added to
    // its first view. The slot is called by hand so that the window takes up the simulation as the
    // active one before a test triggers commands.
    void SetUp() override
    {
        RegisterModules(m_Registry, {&MakeModule});
        m_pWindow = std::make_unique<CMainWindow>(&m_Registry);
        m_pSimulation = new CDisplayedSimulation();
        m_nSimulation = CSimulationManager::Instance()->AddSimulation(m_pSimulation, kView);
        CSimulationManager::Instance()->SetActiveSimulation(kView, m_nSimulation);
        m_pWindow->SlotActiveSimulationChanged();
    }
    // Taken down from the users to the used: the selectables carry the simulation's id and go
    // first, then the window, then the managers behind both.
    void TearDown() override
    {
        m_Objects.clear();
        m_pWindow.reset();
        ResetSimulationManager();
        ResetVariableManager();
    }

    CDrawingTestSelectable *Add(qint64 mask = 1, bool selected = true)
    {
        // The list's size is read before the new object is added, so the objects are numbered 1,
        // 2, 3 and so on within a test. Holding them by unique_ptr keeps the returned pointer
        // valid while the list grows, until m_Objects is cleared.
        m_Objects.push_back(
            std::make_unique<CDrawingTestSelectable>(mask, m_nSimulation, kView, qint64(m_Objects.size() + 1), 1));
        m_Objects.back()->SetSelected(selected);
        return m_Objects.back().get();
    }
    // Finds a command by its visible text, so a renamed menu entry makes the tests fail with the
    // text that was looked for.
    QAction *Action(const QString &text) const
    {
        for (QAction *action : m_pWindow->GetWindowActions()) {
            if (action->text() == text)
                return action;
        }
        ADD_FAILURE() << qPrintable(text);
        return nullptr;
    }
    // Triggers the action and tells whether a wait cursor showed meanwhile.
    bool TriggerSeeingWaitCursor(QAction *action)
    {
        bool waiting = false;
        QTimer::singleShot(0, [&waiting] {
            const QCursor *cursor = QGuiApplication::overrideCursor();
            waiting = cursor && cursor->shape() == Qt::WaitCursor;
        });
        action->trigger();
        // Taken before the events below are handled. If the action handled none, the timer is
        // still pending, and it must fire here while the variable it refers to exists, without
        // changing the answer.
        const bool seen = waiting;
        QCoreApplication::processEvents();
        return seen;
    }

    CTemporarySettings m_Settings;
    CModuleRegistry m_Registry;
    std::unique_ptr<CMainWindow> m_pWindow;
    // Kept for looking at the simulation only; the fixture does not delete it.
    CDisplayedSimulation *m_pSimulation = nullptr;
    qint64 m_nSimulation = -1;
    std::vector<std::unique_ptr<CDrawingTestSelectable>> m_Objects;
};
} // namespace

// The second argument of AddChild marks a child as secondary. A primary child is hidden with its
// parent in both cases, though it is not selected itself; a secondary one follows only while the
// option is checked.
TEST_F(DisplayCommandsMainWindowTest, HideReachesSecondaryChildrenOnlyWithApplyToChildren)
{
    const struct
    {
        bool applyToChildren;
        bool secondaryVisible;
    } cases[] = {{true, false}, {false, true}};
    for (const auto &c : cases) {
        m_Objects.clear();
        CDrawingTestSelectable *parent = Add();
        CDrawingTestSelectable *primary = Add(1, false);
        CDrawingTestSelectable *secondary = Add(1, false);
        parent->AddChild(primary, false);
        parent->AddChild(secondary, true);
        Action("Apply to children")->setChecked(c.applyToChildren);
        Action("Hide")->trigger();
        EXPECT_FALSE(parent->Drawable(0)->IsVisible()) << c.applyToChildren;
        EXPECT_FALSE(primary->Drawable(0)->IsVisible()) << c.applyToChildren;
        EXPECT_EQ(secondary->Drawable(0)->IsVisible(), c.secondaryVisible) << c.applyToChildren;
    }
}

// With nothing selected, Wireframe changes nothing and leaves no step, while the slider acts on
// every object. The slider gives the transparency in percent, so the alpha value is 1 - value /
// 100: 40 becomes 0.6 and 90 becomes 0.1. Each row continues from the state the row before it
// left.
TEST_F(DisplayCommandsMainWindowTest, DisplayTypesAndTransparencyAreEachAnUndoStep)
{
    CDrawingTestSelectable *a = Add(1, false);
    CDrawingTestSelectable *b = Add(1, false);
    a->SetDisplayType(2, false);
    b->SetDisplayType(2, false);
    QSlider *slider = m_pWindow->GetDisplayCommands()->Widgets().transparencySlider;
    ASSERT_NE(slider, nullptr);
    const struct
    {
        const char *step;
        // The result counts for the wireframe rows only; the slider and undo rows return true as a
        // filler.
        std::function<bool()> act; // whether a wait cursor showed
        int undoSteps;
        int typeA, typeB;
        double alphaA, alphaB;
    } steps[] = {
        {"wireframe, nothing selected", [&] { return TriggerSeeingWaitCursor(Action("Wireframe")); }, 0, 2, 2, 1, 1},
        {"transparency, nothing selected", [&] { slider->setValue(40); return true; }, 1, 2, 2, 0.6, 0.6},
        {"wireframe on a", [&] { a->SetSelected(true); return TriggerSeeingWaitCursor(Action("Wireframe")); }, 2, 1,
         2, 0.6, 0.6},
        {"wireframe again", [&] { return TriggerSeeingWaitCursor(Action("Wireframe")); }, 2, 1, 2, 0.6, 0.6},
        {"transparency on a", [&] { slider->setValue(90); return true; }, 3, 1, 2, 0.1, 0.6},
        // The transparency alone goes back, the wireframe before it stays.
        {"undo", [&] { Action("Undo")->trigger(); return true; }, 2, 1, 2, 0.6, 0.6},
    };
    bool first = true;
    for (const auto &step : steps) {
        const bool waited = step.act();
        if (first) {
            EXPECT_FALSE(waited) << step.step;
        } else if (QString(step.step).startsWith("wireframe")) {
            // This includes the repeated Wireframe, which shows the wait cursor although it
            // changes nothing and adds no undo step: the count stays at 2.
            EXPECT_TRUE(waited) << step.step;
        }
        first = false;
        EXPECT_EQ(m_pSimulation->GetUndoCount(), step.undoSteps) << step.step;
        EXPECT_EQ(a->Drawable(0)->GetDisplayType(), step.typeA) << step.step;
        EXPECT_EQ(b->Drawable(0)->GetDisplayType(), step.typeB) << step.step;
        EXPECT_DOUBLE_EQ(a->Drawable(0)->GetAlphaValue(), step.alphaA) << step.step;
        EXPECT_DOUBLE_EQ(b->Drawable(0)->GetAlphaValue(), step.alphaB) << step.step;
    }
    // Undo and Redo are enabled exactly by what is left to undo and redo.
    EXPECT_TRUE(Action("Undo")->isEnabled());
    EXPECT_TRUE(Action("Redo")->isEnabled());
    Action("Redo")->trigger();
    EXPECT_DOUBLE_EQ(a->Drawable(0)->GetAlphaValue(), 0.1);
    EXPECT_TRUE(Action("Undo")->isEnabled());
    EXPECT_FALSE(Action("Redo")->isEnabled());
    // Undoing and redoing moves along the three recorded steps without adding to them, so the
    // count is 3 again and a further Redo leaves it there.
    Action("Redo")->trigger(); // nothing to redo: nothing changes
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 3);
    // Three undos take back the transparency of a, its wireframe and the common transparency,
    // which returns to the type 2 set at the start and full opacity. The type was set on the
    // objects directly and is no step of its own.
    for (int n = 0; n < 3; ++n)
        Action("Undo")->trigger();
    EXPECT_FALSE(Action("Undo")->isEnabled());
    EXPECT_EQ(a->Drawable(0)->GetDisplayType(), 2);
    EXPECT_DOUBLE_EQ(a->Drawable(0)->GetAlphaValue(), 1.0);
}

// Four objects are selected, so the colours are taken at i / 4: 0, 0.25, 0.5 and 0.75. The end of
// the colormap at 1 is not used. The secondary child is not selected and must neither be coloured
// nor take a place in the count, even with Apply to children checked.
TEST_F(DisplayCommandsMainWindowTest, RainbowColorSpreadsTheDefaultColormapOverTheSelection)
{
    CPreferences::Instance().Set(PreferenceKey::DefaultColormap, qint64(3));
    Action("Apply to children")->setChecked(true);
    CDrawingTestSelectable *parent = Add();
    CDrawingTestSelectable *secondary = Add(1, false);
    parent->AddChild(secondary, true);
    const QColor untouched = secondary->Drawable(0)->GetShadeColor();
    for (int i = 0; i < 3; ++i)
        Add();
    // The expected colours come from a colormap set up here with the preset stored as the default,
    // not from the objects.
    SColormapSettings colormap;
    colormap.Init();
    colormap.preset = 3;
    Action("Rainbow Color")->trigger();
    const double positions[] = {0.0, 0.25, 0.5, 0.75};
    int i = 0;
    for (const auto &object : m_Objects) {
        if (object.get() == secondary)
            continue;
        EXPECT_EQ(object->Drawable(0)->GetShadeColor(), colormap.ColorAt(positions[i])) << i;
        EXPECT_EQ(object->Drawable(0)->GetWireframeColor(), colormap.ColorAt(positions[i])) << i;
        ++i;
    }
    // Never passed on to children.
    EXPECT_EQ(secondary->Drawable(0)->GetShadeColor(), untouched);
    // One step for the whole selection, so a single undo would take back all the colours.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);
}

// The thickness is applied on OK only: a cancelled dialog used to give every
// object the first one's thickness.
TEST_F(DisplayCommandsMainWindowTest, LineThicknessIsAppliedToTheSelectionOnOkOnly)
{
    CDrawingTestSelectable *a = Add();
    CDrawingTestSelectable *b = Add();
    // An invalid answer is a cancel. In the second case the first object's thickness is -1, which
    // a cancelled question must leave alone too and not replace by some valid start value.
    const struct
    {
        double first;
        QVariant answer;
        double a, b;
    } cases[] = {
        {3.0, QVariant(), 3.0, 5.0},
        {-1.0, QVariant(), -1.0, 5.0},
        {3.0, 4.5, 4.5, 4.5},
    };
    for (const auto &c : cases) {
        // Set on the drawables directly, so each case starts from two different values whatever
        // the case before it did.
        a->Drawable(0)->SetLineThickness(c.first);
        b->Drawable(0)->SetLineThickness(5.0);
        CScriptedPromptService prompts;
        prompts.Answer(c.answer);
        Action("Line Thickness")->trigger();
        ASSERT_EQ(prompts.Kinds(), QStringList{"double"});
        EXPECT_EQ(prompts.Prompts().first().title, "Line Thickness");
        EXPECT_EQ(prompts.Prompts().first().text, "Enter line thickness:");
        EXPECT_EQ(a->Drawable(0)->GetLineThickness(), c.a) << c.first;
        EXPECT_EQ(b->Drawable(0)->GetLineThickness(), c.b) << c.first;
    }
}

// The rows build on each other: the third still expects the shade that the second chose, which
// shows that the two colours are set independently. The wireframe colour in the first two rows is
// read while the table is built, before a command has run.
TEST_F(DisplayCommandsMainWindowTest, ColoursComeFromTheColourQuestionAndARejectionChangesNothing)
{
    CDrawingTestSelectable *a = Add();
    const QColor before = a->Drawable(0)->GetShadeColor();
    const struct
    {
        const char *action;
        QVariant answer;
        QColor shade, wireframe;
    } cases[] = {
        {"Shade Color", QVariant(), before, a->Drawable(0)->GetWireframeColor()},
        {"Shade Color", QColor(10, 20, 30), QColor(10, 20, 30), a->Drawable(0)->GetWireframeColor()},
        {"Wireframe Color", QColor(1, 2, 3), QColor(10, 20, 30), QColor(1, 2, 3)},
    };
    for (const auto &c : cases) {
        CScriptedPromptService prompts;
        prompts.Answer(c.answer);
        Action(c.action)->trigger();
        EXPECT_EQ(prompts.Kinds(), QStringList{"color"});
        EXPECT_EQ(a->Drawable(0)->GetShadeColor(), c.shade) << c.action;
        EXPECT_EQ(a->Drawable(0)->GetWireframeColor(), c.wireframe) << c.action;
    }
}

// After a match the field shows the variable's own spelling, "Mach" for the typed "mach". An
// unknown name is reported once; the variable then stays as it was, on the object and on the view,
// and the field keeps the refused text so that it can be corrected.
TEST_F(DisplayCommandsMainWindowTest, TheScalarFieldFindsVariablesByNameIgnoringCase)
{
    const qint64 mach = MakeField(m_nSimulation, "Mach")->GetId();
    CDrawingTestSelectable *a = Add();
    QLineEdit *scalar = m_pWindow->GetVariableCommands()->Widgets().scalarField;
    ASSERT_NE(scalar, nullptr);
    const struct
    {
        QString text;
        QStringList prompts;
        qint64 scalar;
        QString shown; // the selection's variable, or the text refused
    } cases[] = {
        {"mach", {}, mach, "Mach"},
        {"Nothing", {"This is not a valid value for the scalar."}, mach, "Nothing"},
    };
    for (const auto &c : cases) {
        CScriptedPromptService prompts;
        scalar->setText(c.text);
        // setText does not emit this signal, so it is sent by hand in place of the Enter key.
        emit scalar->editingFinished();
        QStringList texts;
        for (const auto &prompt : prompts.Prompts())
            texts.append(prompt.text);
        EXPECT_EQ(texts, c.prompts) << qPrintable(c.text);
        EXPECT_EQ(a->Drawable(0)->GetScalarVariable(), c.scalar) << qPrintable(c.text);
        EXPECT_EQ(m_pSimulation->GetViewScalarVariable(kView), c.scalar) << qPrintable(c.text);
        EXPECT_EQ(scalar->text(), c.shown);
    }
}

// A scalar choice whose objects report no range keeps each object's range;
// it used to store the empty union (DBL_MAX, -DBL_MAX) as their range.
TEST_F(DisplayCommandsMainWindowTest, AScalarWithoutAnyRangeKeepsTheObjectsColormapRanges)
{
    CDrawingTestSelectable *a = Add();
    a->SetColormapRange({2.0, 5.0}, false);
    a->SetColormapBindToLocal(true, false);
    // The view starts with some variable, so that choosing -1 is a real change and not a repeat of
    // the present state.
    m_pSimulation->SetViewScalarVariable(kView, 7);
    m_pWindow->GetVariableCommands()->ApplyVariable(CVariableCommands::Scalar, -1);
    EXPECT_EQ(m_pSimulation->GetViewScalarVariable(kView), -1);
    const SColormapSettings colormap = a->Drawable(0)->GetColormapSettings();
    EXPECT_EQ(a->Drawable(0)->GetScalarVariable(), -1);
    EXPECT_EQ(colormap.rangeMin, 2.0);
    EXPECT_EQ(colormap.rangeMax, 5.0);
    // The range survives, but the choice still ends the binding to the local range that was
    // switched on above.
    EXPECT_FALSE(colormap.bindToLocal);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);
}

// A bound typed past the other one is held at it: with a range of 7 to 9, a maximum of 5 becomes
// 7, and the range 7 to 7. Each row starts from the range before it. Text that is no number stays
// in the field and leaves the range alone.
TEST_F(DisplayCommandsMainWindowTest, AThresholdEntryIsHeldByTheOtherHandle)
{
    const qint64 variable = MakeField(m_nSimulation, "T")->GetId();
    CDrawingTestSelectable *a = Add();
    a->SetThresholdEnable(true, false);
    a->SetThresholdVariable(variable, false);
    a->SetThresholdRange({7.0, 9.0}, false);
    // The object was changed directly, past the window's commands, so the window is updated before
    // its fields are used.
    m_pWindow->UpdateViews(kView, false, true);
    QLineEdit *minimum = m_pWindow->GetVariableCommands()->Widgets().thresholdMin;
    QLineEdit *maximum = m_pWindow->GetVariableCommands()->Widgets().thresholdMax;
    ASSERT_NE(maximum, nullptr);
    const struct
    {
        QLineEdit *field;
        QString typed, shown;
        std::pair<double, double> range;
    } cases[] = {
        {maximum, "5", "7", {7.0, 7.0}},
        {maximum, "8.5", "8.5", {7.0, 8.5}},
        {minimum, "9", "8.5", {8.5, 8.5}},
        {minimum, "x", "x", {8.5, 8.5}},
        {minimum, "7.25", "7.25", {7.25, 8.5}},
    };
    for (const auto &c : cases) {
        c.field->setText(c.typed);
        emit c.field->editingFinished();
        EXPECT_EQ(c.field->text(), c.shown) << qPrintable(c.typed);
        EXPECT_EQ(a->Drawable(0)->GetThresholdRange(), c.range) << qPrintable(c.typed);
    }
}

// With an empty selection the command first selects the view's objects in the checked categories.
// Only category 1 is checked, so a is selected and b, in category 2, is not.
TEST_F(DisplayCommandsMainWindowTest, ColormapTwiceKeepsOneDialogOverTheWholeViewWhenNothingIsSelected)
{
    // The categories checked in the simulation's module: its first only.
    auto *module = dynamic_cast<CTestModule *>(FindModuleByType(GetModuleRegistry(), TestModule::kModuleType));
    ASSERT_NE(module, nullptr);
    // The module is shared by the whole suite, so its mask is kept here and put back right after
    // the command, before an ASSERT could leave the test.
    const qint64 checked = module->m_nCheckedMask;
    module->m_nCheckedMask = 1;
    CDrawingTestSelectable *a = Add(1, false);
    CDrawingTestSelectable *b = Add(2, false);
    Action("Colormap")->trigger();
    module->m_nCheckedMask = checked;
    CColormapDialog *dialog = m_pWindow->GetVariableCommands()->GetColormapDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    // The second trigger must find the open dialog: the pointer stays the same and the window has
    // only one such child.
    Action("Colormap")->trigger();
    EXPECT_EQ(m_pWindow->GetVariableCommands()->GetColormapDialog(), dialog);
    EXPECT_EQ(m_pWindow->findChildren<CColormapDialog *>().size(), 1);
    // A new selection reloads the open dialog.
    b->SetSelected(true);
    // Sent by hand, as the dialog is to reload on the manager's signal. It then holds both
    // objects, including b, whose category was not checked when the dialog was opened.
    emit CSelectableManager::Instance()->SignalSelectionChanged(kView, m_nSimulation);
    EXPECT_EQ(dialog->GetSelectables(), (QVector<ISelectable *>{a, b}));
    dialog->close();
    // The window may let go of a closed dialog only once events are handled, so they run before
    // the pointer is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_pWindow->GetVariableCommands()->GetColormapDialog(), nullptr);
}

// These test objects report no range of their own, so both commands have only an empty range to
// offer. The stored 1 to 4 must stay, and a command without effect must not leave an undo step.
TEST_F(DisplayCommandsMainWindowTest, TheLocalRangeIsTheSelectionsOwnAndAnEmptyOneChangesNothing)
{
    CDrawingTestSelectable *a = Add();
    a->SetColormapRange({1.0, 4.0}, false);
    const int before = m_pSimulation->GetUndoCount();
    Action("Set Global Range")->trigger();
    Action("Set Selected Item(s) Range")->trigger();
    EXPECT_EQ(a->Drawable(0)->GetColormapSettings().rangeMin, 1.0);
    EXPECT_EQ(a->Drawable(0)->GetColormapSettings().rangeMax, 4.0);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), before);
}

TEST_F(DisplayCommandsMainWindowTest, TheTransparencyDialogStartsAtTheFirstObjectChangesEveryObjectLiveAndIsOneStepOnOk)
{
    CDrawingTestSelectable *a = Add(1, false);
    CDrawingTestSelectable *b = Add(1, false);
    a->Drawable(0)->SetAlphaValue(0.7);
    int initial = -1;
    int spin = -1;
    // The dialog is modal, so trigger() below does not return until it is closed. The timer is
    // therefore started first and does its work inside the dialog's event loop. An ASSERT in here
    // leaves only the lambda, and the -1 start values then fail the checks that follow.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Transparency");
        auto *slider = dialog->findChild<QSlider *>();
        ASSERT_NE(slider, nullptr);
        initial = slider->value();
        slider->setValue(80);
        spin = dialog->findChild<QSpinBox *>()->value();
        dialog->findChild<QPushButton *>()->click();
    });
    m_pWindow->GetDisplayCommands()->Widgets().globalTransparency->trigger();
    // The first object's alpha of 0.7 is a transparency of 30 percent. Moving the slider to 80
    // gives 1 - 0.8 = 0.2 on both objects, as nothing is selected, and the spin box follows the
    // slider.
    EXPECT_EQ(initial, 30);
    EXPECT_EQ(spin, 80);
    EXPECT_DOUBLE_EQ(a->Drawable(0)->GetAlphaValue(), 0.2);
    EXPECT_DOUBLE_EQ(b->Drawable(0)->GetAlphaValue(), 0.2);
    // OK keeps the change as one step; Escape puts every object back.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);
    // The objects now differ, 0.7 and 0.2, so that a cancel which gave them all one common value
    // would be noticed.
    a->Drawable(0)->SetAlphaValue(0.7);
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QSlider *>()->setValue(50);
        // Checked while the dialog is still open: the change reaches the objects before it is
        // confirmed.
        EXPECT_DOUBLE_EQ(b->Drawable(0)->GetAlphaValue(), 0.5);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    m_pWindow->GetDisplayCommands()->Widgets().globalTransparency->trigger();
    EXPECT_DOUBLE_EQ(a->Drawable(0)->GetAlphaValue(), 0.7);
    EXPECT_DOUBLE_EQ(b->Drawable(0)->GetAlphaValue(), 0.2);
    // The cancelled dialog adds nothing to the one step left by the first.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);
}

// The rows run on the same object one after another. Cancel changes nothing although a row was
// selected; the None button clears the scalar in spite of the selected row; OK takes the row. The
// threshold range stays at 3 to 4 until a threshold variable is really chosen.
TEST_F(DisplayCommandsMainWindowTest, TheBrowseActionsApplyTheVariableChosenInTheVariableDialog)
{
    IVariable *variable = MakeField(m_nSimulation, "Mach");
    const qint64 mach = variable->GetId();
    const VariableRange machRange = variable->GetValueRange(kView, m_nSimulation, -1);
    CDrawingTestSelectable *a = Add();
    a->Drawable(0)->SetScalarVariable(mach);
    a->SetThresholdRange({3.0, 4.0}, false);
    const SVariableCommandWidgets &widgets = m_pWindow->GetVariableCommands()->Widgets();
    const struct
    {
        QAction *browse;
        const char *button; // pressed in the dialog after selecting the "Mach" row, when it is there
        qint64 scalar, threshold;
        std::pair<double, double> range;
    } cases[] = {
        {widgets.browseThreshold, "m_pCancelB", mach, -1, {3.0, 4.0}},
        {widgets.browseScalar, "m_pNoneB", -1, -1, {3.0, 4.0}},
        {widgets.browseScalar, "m_pOKB", mach, -1, {3.0, 4.0}},
        // The threshold range becomes the variable's.
        {widgets.browseThreshold, "m_pOKB", mach, mach, {machRange.first, machRange.second}},
    };
    for (const auto &c : cases) {
        // Capturing the case by reference works because trigger() returns only after the dialog is
        // closed, within the same pass of the loop.
        QTimer::singleShot(0, [&c] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto *tree = dialog->findChild<QTreeWidget *>("m_pVariableTree");
            // The search is recursive, since the variable may stand below a parent entry in the
            // tree.
            const QList<QTreeWidgetItem *> rows = tree->findItems("Mach", Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_FALSE(rows.isEmpty());
            tree->setCurrentItem(rows.first());
            dialog->findChild<QPushButton *>(c.button)->click();
        });
        c.browse->trigger();
        EXPECT_EQ(a->Drawable(0)->GetScalarVariable(), c.scalar) << c.button;
        EXPECT_EQ(a->Drawable(0)->GetThresholdVariable(), c.threshold) << c.button;
        EXPECT_EQ(a->Drawable(0)->GetThresholdRange(), c.range) << c.button;
    }
    // Without a variable the threshold range is 0 to 100.
    m_pWindow->GetVariableCommands()->ApplyVariable(CVariableCommands::Threshold, -1);
    EXPECT_EQ(a->Drawable(0)->GetThresholdVariable(), -1);
    EXPECT_EQ(a->Drawable(0)->GetThresholdRange(), std::make_pair(0.0, 100.0));
}

TEST_F(DisplayCommandsMainWindowTest, LegendsFlipAndBindToLocalFollowsItsCheckBoxAnUndoStepEach)
{
    CDrawingTestSelectable *a = Add();
    CDrawingTestSelectable *b = Add();
    CDrawingTestSelectable *unselected = Add(1, false);
    a->GetAnnotationColormap()->SetVisible(true);
    b->GetAnnotationColormap()->SetVisible(false);
    unselected->GetAnnotationColormap()->SetVisible(false);
    // Each selected legend flips from its own state: the shown one is hidden and the hidden one
    // shown, not both set to one value. The unselected object keeps its own.
    Action("Show / Hide Legend")->trigger();
    EXPECT_FALSE(a->GetAnnotationColormap()->IsVisible());
    EXPECT_TRUE(b->GetAnnotationColormap()->IsVisible());
    EXPECT_FALSE(unselected->GetAnnotationColormap()->IsVisible());
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);

    QCheckBox *bind = m_pWindow->GetVariableCommands()->Widgets().bindLocal;
    ASSERT_NE(bind, nullptr);
    const struct
    {
        bool bind;
        Qt::CheckState state;
    } cases[] = {{true, Qt::Checked}, {false, Qt::Unchecked}};
    for (const auto &c : cases) {
        // Only the signal is sent, without a click that would change the box itself, so the check
        // state below shows what the command made of it.
        emit bind->clicked(c.bind);
        EXPECT_EQ(bind->checkState(), c.state);
        EXPECT_EQ(a->Drawable(0)->GetColormapBindToLocal(), c.bind);
        EXPECT_EQ(b->Drawable(0)->GetColormapBindToLocal(), c.bind);
        EXPECT_FALSE(unselected->Drawable(0)->GetColormapBindToLocal());
    }
    // One step for the legends and one each for binding and unbinding. The undos then run
    // backwards: the first binds again, the second unbinds and leaves the legends flipped, and the
    // third flips them back.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 3);
    // Each undoes alone: the binding, then the legends.
    Action("Undo")->trigger();
    EXPECT_TRUE(a->Drawable(0)->GetColormapBindToLocal());
    Action("Undo")->trigger();
    EXPECT_FALSE(a->Drawable(0)->GetColormapBindToLocal());
    EXPECT_FALSE(a->GetAnnotationColormap()->IsVisible());
    Action("Undo")->trigger();
    EXPECT_TRUE(a->GetAnnotationColormap()->IsVisible());
    EXPECT_FALSE(b->GetAnnotationColormap()->IsVisible());
}

TEST_F(DisplayCommandsMainWindowTest, TheVectorDialogsChangeIsOneUndoStep)
{
    CDrawingTestSelectable *a = Add();
    a->Drawable(0)->SetVectorHeadScale(1.0);
    // Scheduled before the command, because the vector dialog blocks inside trigger() and can be
    // filled in only from its own event loop.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<CVectorDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->m_pHeadScaleE->setValue(2.5);
        dialog->m_pOKB->click();
    });
    Action("Vector Dialog")->trigger();
    EXPECT_EQ(a->Drawable(0)->GetVectorHeadScale(), 2.5);
    // Setting the value and pressing OK must together leave a single step, so that one Undo
    // returns to 1.0.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);
    Action("Undo")->trigger();
    EXPECT_EQ(a->Drawable(0)->GetVectorHeadScale(), 1.0);
}

// Each row starts from the selection the row before it left. Toggle swaps a and b, Select All then
// adds b, and Deselect All clears both. The third object is in category 2, which is not checked,
// so Toggle and Select All must pass it by.
TEST_F(DisplayCommandsMainWindowTest, TheSelectionCommandsKeepToTheCheckedCategories)
{
    auto *module = dynamic_cast<CTestModule *>(FindModuleByType(GetModuleRegistry(), TestModule::kModuleType));
    ASSERT_NE(module, nullptr);
    // Put back at the end, as the module is shared with the other tests. The checks in between are
    // EXPECTs, which do not leave the test early and so cannot skip that.
    const qint64 checked = module->m_nCheckedMask;
    module->m_nCheckedMask = 1;
    CDrawingTestSelectable *a = Add(1, false);
    CDrawingTestSelectable *b = Add(1, true);
    CDrawingTestSelectable *other = Add(2, false);
    const struct
    {
        const char *action;
        bool a, b, other;
    } steps[] = {
        {"Toggle Selection", true, false, false},
        {"Select All", true, true, false},
        {"Deselect All", false, false, false},
    };
    for (const auto &step : steps) {
        Action(step.action)->trigger();
        EXPECT_EQ(a->IsSelected(), step.a) << step.action;
        EXPECT_EQ(b->IsSelected(), step.b) << step.action;
        EXPECT_EQ(other->IsSelected(), step.other) << step.action;
    }
    module->m_nCheckedMask = checked;
}
