/*
 * Gives variables, value ranges and colormaps to the selected objects of the active view, from
 * text fields, dialogs and a threshold slider. A typed name or a dialog choice ends in
 * ApplyVariable, which checks the ids, reads values under a progress that can be cancelled, lets
 * GiveVariable change the objects, and then keeps the step or puts the former state back.
 * Threshold edits pass between slider and fields under a flag of the window that stops one from
 * answering the other. The colormap dialog has a lasting and a modal form, each remembered while
 * it is open.
 */
#include "gui/commands/CVariableCommands.h"

#include "core/simulation/CStateSaveScope.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "data/task/CFieldLoadNotice.h"
#include "data/task/CReadProgress.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/IPromptService.h"
#include "gui/commands/CCommandScope.h"
#include "gui/commands/CDisplayCommands.h"
#include "gui/dialogs/CColormapDialog.h"
#include "gui/dialogs/CVectorDialog.h"
#include "gui/mainwindow/CMainWindow.h"
#include "gui/variables/CVariableDialog.h"
#include "gui/variables/VariableTreeRows.h"
#include "gui/widgets/CRangeSlider.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"
#include "selection/selectables/SelectableCommonValues.h"
#include "view/annotations/CAnnotationColormap.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <cfloat>
#include <functional>

namespace
{
// The registry and the common-value helpers take interface pointers, and the two vector types do
// not convert into each other.
QVector<ISelectable *> AsInterfaces(const QVector<CSelectable *> &selection)
{
    QVector<ISelectable *> list;
    for (CSelectable *selectable : selection)
        list.append(selectable);
    return list;
}

// Sets the window's threshold guard for its lifetime.
class CThresholdGuard
{
public:
    // Leaving sets the flag to false and not to its former value, so guards must not be nested:
    // callers test IsThresholdEditing before they make one.
    explicit CThresholdGuard(CMainWindow &window) : m_Window(window) { m_Window.SetThresholdEditing(true); }
    ~CThresholdGuard() { m_Window.SetThresholdEditing(false); }

private:
    CMainWindow &m_Window;
};
} // namespace

CVariableCommands::CVariableCommands(CMainWindow &window, CDisplayCommands &display,
                                     const SVariableCommandWidgets &widgets)
    : QObject(&window), m_Window(window), m_Display(display), m_Widgets(widgets)
{
    // This is the template that GiveVariable copies for each object and that both colormap dialogs
    // start from, so it is initialised before a slot can run.
    m_Colormap.Init();
    const auto bind = [this](QAction *action, void (CVariableCommands::*slot)()) {
        if (action)
            connect(action, &QAction::triggered, this, slot);
    };
    bind(m_Widgets.browseScalar, &CVariableCommands::SlotBrowseScalar);
    bind(m_Widgets.browseVector, &CVariableCommands::SlotBrowseVector);
    bind(m_Widgets.browseThreshold, &CVariableCommands::SlotBrowseThreshold);
    bind(m_Widgets.localRange, &CVariableCommands::SlotLocalRange);
    bind(m_Widgets.globalRange, &CVariableCommands::SlotGlobalRange);
    bind(m_Widgets.toggleLegend, &CVariableCommands::SlotToggleColormapLegend);
    bind(m_Widgets.colormap, &CVariableCommands::SlotColormap);
    bind(m_Widgets.colormapDialog, &CVariableCommands::SlotColormapDialog);
    bind(m_Widgets.vectorDialog, &CVariableCommands::SlotVectorDialog);
    // editingFinished comes on Enter and also when the field loses the focus, so merely leaving
    // the field applies its text.
    if (m_Widgets.scalarField)
        connect(m_Widgets.scalarField, &QLineEdit::editingFinished, this,
                &CVariableCommands::SlotOnScalarFunctionEntered);
    if (m_Widgets.vectorField)
        connect(m_Widgets.vectorField, &QLineEdit::editingFinished, this,
                &CVariableCommands::SlotOnVectorFunctionEntered);
    // clicked, unlike toggled, is not emitted by setCheckState, so the slots can set their own box
    // without being called again.
    if (m_Widgets.thresholdEnable)
        connect(m_Widgets.thresholdEnable, &QCheckBox::clicked, this, &CVariableCommands::SlotThresholdEnable);
    if (m_Widgets.thresholdSlider) {
        connect(m_Widgets.thresholdSlider, &CRangeSlider::MinValueChanged, this,
                &CVariableCommands::SlotMinThresholdChanged);
        connect(m_Widgets.thresholdSlider, &CRangeSlider::MaxValueChanged, this,
                &CVariableCommands::SlotMaxThresholdChanged);
    }
    if (m_Widgets.thresholdMin)
        connect(m_Widgets.thresholdMin, &QLineEdit::editingFinished, this,
                &CVariableCommands::SlotMinThresholdEditingFinished);
    if (m_Widgets.thresholdMax)
        connect(m_Widgets.thresholdMax, &QLineEdit::editingFinished, this,
                &CVariableCommands::SlotMaxThresholdEditingFinished);
    if (m_Widgets.bindLocal)
        connect(m_Widgets.bindLocal, &QCheckBox::clicked, this, &CVariableCommands::SlotBindLocalRange);
    // The dialog pointer is looked up at each signal, so this one connection serves whichever
    // lasting dialog is open and does nothing when there is none.
    connect(CSelectableManager::Instance(), &CSelectableManager::SignalSelectionChanged, this,
            [this](qint64 viewId, qint64 simulationId) {
                if (m_pColormapDialog)
                    m_pColormapDialog->LoadState(viewId, simulationId, false);
            });
    // After an undo or redo it shows, and puts back on Cancel, what the
    // step left.
    connect(&m_Window, &CMainWindow::SignalRefreshDockWidgets, this, [this] {
        if (m_pColormapDialog && m_Display.SimulationId() != -1)
            m_pColormapDialog->LoadState(m_Display.ViewId(), m_Display.SimulationId(), false);
    });
}

// Vector maps to 1 and any other kind to 0, the same mapping Browse uses for its dialog's filter.
// FunctionEntered takes -1 as an unknown name.
qint64 CVariableCommands::FindVariableByName(qint64 simulationId, int kind, const QString &text)
{
    // What the variable dialog would select, without building its tree.
    return FindListedVariable(simulationId, kind == Vector ? 1 : 0, text);
}

// An id of -1 takes the variable away and is applied like any other choice. Vectors and -1 go the
// short way; a real scalar or threshold variable goes the long way, where its values are read
// first and the user can cancel. Without a viewer, a simulation or a selection nothing happens.
void CVariableCommands::ApplyVariable(int kind, qint64 variableId)
{
    ISimulation *simulation = m_Display.ViewSimulation();
    const qint64 viewId = m_Display.ViewId();
    if (!m_Window.GetActiveViewer() || viewId == -1 || !simulation)
        return;
    const qint64 simulationId = simulation->GetSimulationId();
    const QVector<CSelectable *> targets = m_Display.Selection();
    if (targets.isEmpty())
        return;
    CVariableManager *variables = CVariableManager::Instance();
    IVariable *variable = nullptr;
    if (variableId != -1) {
        // An id the manager does not list is dropped without a message, so a null variable below
        // stands for the deliberate -1.
        if (variables->IndexOf(variableId) < 0)
            return;
        variable = variables->FindVariable(variableId);
    }
    // GiveVariable uses this range for the threshold only, so taking the threshold variable away
    // leaves 0 to 100. For a scalar it works out the colour range from the objects.
    std::pair<double, double> range{0.0, 100.0};
    if (!variable || kind == Vector) {
        CCommandScope scope(simulation);
        GiveVariable(kind, variableId, range, targets);
        return;
    }
    // The values of every block are read, the undo step's snapshots taken
    // and the view drawn under one progress; its Cancel, up to the last
    // snapshot, leaves the view, its colours and the undo steps as they were.
    const qint64 refusals = CFieldLoadNotice::RefusalCount();
    CReadProgress reading(QStringLiteral("Reading the values of '%1'...").arg(variable->GetName()));
    // No object has been touched when this gives false, so only the text field has to be put
    // right.
    if (!reading.Run([&] {
            const VariableRange valueRange = variable->GetValueRange(viewId, simulationId, -1);
            range = {valueRange.first, valueRange.second};
        })) {
        ShowCommonVariable(kind, targets);
        return;
    }
    // A field that did not load refuses the colouring, as its load told the
    // user: the blocks keep what they showed and no step is recorded.
    if (CFieldLoadNotice::RefusalCount() != refusals) {
        ShowCommonVariable(kind, targets);
        return;
    }
    // Installed before the scope opens, so that the callback is in place for the state saved at
    // the start of the edit as well as for the one saved at its end.
    const CStateSaveScope::CLooks looks([] { CReadProgress::Continue(); });
    // Remembered because GiveVariable clears the box, and a put-back has to set it again.
    const Qt::CheckState bound = m_Widgets.bindLocal ? m_Widgets.bindLocal->checkState() : Qt::Unchecked;
    CCommandScope scope(simulation);
    // A Cancel seen here finds the objects unchanged: the edit is dropped and nothing has to be
    // put back.
    if (CReadProgress::Cancelled()) {
        scope.DiscardEdit();
        ShowCommonVariable(kind, targets);
        return;
    }
    // An empty state means there is no start of its own to return to. GiveVariable is then told
    // not to look for a Cancel and colours all the blocks.
    const QByteArray before = simulation->EditStartState();
    // The view's own scalar variable is set on the simulation apart from the objects, so the
    // put-back sets it again by itself.
    const qint64 shownBefore = simulation->GetViewScalarVariable(viewId);
    bool given = false;
    {
        // A Cancel stops the giving between two blocks where they can be put
        // back; the progress paints meanwhile, and whatever the blocks load
        // is loaded whole.
        const CReadProgress::CHold hold(true);
        given = GiveVariable(kind, variableId, range, targets, !before.isEmpty());
    }
    // Only a complete colouring gets an end state. A Cancel can still arrive during this save,
    // which is why it is tested after it.
    QByteArray after = given ? simulation->SaveUndoState() : QByteArray();
    // Within another edit the state it began from is that edit's: the
    // colouring stays, a part of it.
    if (!CReadProgress::Cancelled() || before.isEmpty()) {
        scope.EndEditAt(after);
        return;
    }
    // The blocks are put back under the progress, which paints without its
    // Cancel meanwhile, the views not drawn until the view's next paint is
    // readied for them; one that could not be put back stays coloured, its
    // step recorded.
    bool putBack = false;
    {
        const CReadProgress::CHold hold(true);
        const CReadProgress::CPutBack shown(QStringLiteral("Putting back the colours as they were..."));
        const CSimulationViewsSuspension suspended(simulationId);
        // A complete colouring is put back from its start and end states. One stopped halfway has
        // no end state, so it is restored from the start alone.
        putBack = given ? simulation->PutBackUndoState(before, after) : simulation->RestoreUndoState(before);
        if (putBack)
            simulation->SetViewScalarVariable(viewId, shownBefore);
        COglViewer *viewer = m_Window.GetActiveViewer();
        // The active viewer may show another view by now, and then it is not readied. The callback
        // returns true whatever Continue says, so a Cancel cannot stop the put-back's paint.
        if (putBack && viewer && viewer->m_nViewId == viewId && viewer->m_pDrawer)
            viewer->m_pDrawer->PrepareNextPaint([] {
                CReadProgress::Continue();
                return true;
            });
    }
    // When the old colours cannot be brought back, the step goes forward instead: a colouring
    // stopped halfway is given again to all targets, saved, and recorded as the end of the edit.
    if (!putBack) {
        const CReadProgress::CHold hold;
        if (!given) {
            GiveVariable(kind, variableId, range, targets);
            after = simulation->SaveUndoState();
        }
        scope.EndEditAt(after);
        return;
    }
    // With the objects back at their start no step is recorded. The check box and the name field
    // are set back by hand.
    scope.DiscardEdit();
    if (m_Widgets.bindLocal)
        m_Widgets.bindLocal->setCheckState(bound);
    ShowCommonVariable(kind, targets);
    const CReadProgress::CHold hold;
    m_Window.UpdateViews(viewId, true, true);
}

// Returns false only when a scalar colouring was stopped by a Cancel, which leaves some blocks
// changed and others not; the caller must then put them back or finish the job. Vector and
// threshold are given whole and return true. The view's simulation is used without a check, so the
// caller has to make sure there is one.
bool CVariableCommands::GiveVariable(int kind, qint64 variableId, const std::pair<double, double> &range,
                                     const QVector<CSelectable *> &targets, bool looks)
{
    ISimulation *simulation = m_Display.ViewSimulation();
    const qint64 viewId = m_Display.ViewId();
    const qint64 simulationId = simulation->GetSimulationId();
    const bool children = m_Display.ApplyToChildren();
    if (kind != Scalar) {
        for (CSelectable *target : targets) {
            if (kind == Vector) {
                target->SetVectorVariable(variableId, children);
            } else {
                target->SetThresholdVariable(variableId, children);
                // The range follows its variable, so that the limits belong to the values now
                // tested.
                target->SetThresholdRange(range, children);
            }
        }
        m_Window.UpdateViews(viewId, true, true);
        return true;
    }
    // With looks false the progress is not asked, so no pass can stop early.
    const auto proceed = [looks] { return !looks || CReadProgress::Continue(); };
    // Each block given in turn; false once a Cancel stopped it.
    const auto each = [&proceed](const QVector<CSelectable *> &blocks,
                                 const std::function<void(CSelectable &)> &give) {
        // The question comes before a block and not in the middle of one, so each block has had
        // this pass wholly or not at all.
        for (CSelectable *block : blocks) {
            if (!proceed())
                return false;
            give(*block);
        }
        return true;
    };
    {
        // The views draw the colouring once, readied for it, with the range
        // it takes.
        const CSimulationViewsSuspension suspended(simulationId);
        simulation->SetViewScalarVariable(viewId, variableId);
        // The order of the passes matters: variable, unbinding from the local range, reading the
        // ranges, giving the settings. The ranges are joined into one, so they can be read only
        // after the objects have the new variable, and given only after the last one is read.
        if (!each(targets, [&](CSelectable &target) { target.SetScalarVariable(variableId, children); }))
            return false;
        // Asked for anew, so the later passes go by the present selection and not by the targets
        // handed in.
        const QVector<CSelectable *> selection = m_Display.Selection();
        if (!each(selection, [&](CSelectable &target) { target.SetColormapBindToLocal(false, children); }))
            return false;
        if (m_Widgets.bindLocal)
            m_Widgets.bindLocal->setCheckState(Qt::Unchecked);
        // Starts inverted so that the first real range replaces both ends: 2 to 5 and 3 to 9 join
        // to 2 to 9. If no object reports a range, the first value stays above the second, which
        // the last pass tests.
        std::pair<double, double> local(DBL_MAX, -DBL_MAX);
        if (!each(selection, [&local](CSelectable &target) {
                const std::pair<double, double> own = target.GetColormapValueRange(true);
                local = {std::min(local.first, own.first), std::max(local.second, own.second)};
            }))
            return false;
        if (!each(selection, [&](CSelectable &target) {
                // A fresh copy for each object keeps one object's range out of the next one's
                // settings and out of the template.
                SColormapSettings colormap = m_Colormap;
                if (local.first <= local.second) {
                    colormap.SetRange(local);
                } else {
                    // Nothing reports a range: each object keeps its own.
                    const SColormapSettings own = target.GetColormapSettings();
                    colormap.SetRange(own.rangeMin, own.rangeMax);
                }
                target.SetColormapSettings(colormap, children);
            }))
            return false;
        COglViewer *viewer = m_Window.GetActiveViewer();
        // The last place where a Cancel is heeded, with the views still suspended. It is passed
        // over when the active viewer shows another view.
        if (looks && viewer && viewer->m_nViewId == viewId && viewer->m_pDrawer &&
            !viewer->m_pDrawer->PrepareNextPaint(proceed))
            return false;
    }
    // The view's paint looks at no Cancel: what it reads is read whole.
    const CReadProgress::CHold hold;
    m_Window.UpdateViews(viewId, true, true);
    return true;
}

// Writes the name the targets have in common into the field, or empties it when there is none.
// After a refusal or a Cancel this replaces the name the user typed. The threshold has no name
// field, so its kind returns at once.
void CVariableCommands::ShowCommonVariable(int kind, const QVector<CSelectable *> &targets)
{
    QLineEdit *field = kind == Vector ? m_Widgets.vectorField : kind == Scalar ? m_Widgets.scalarField : nullptr;
    if (!field)
        return;
    const QVector<ISelectable *> shown = AsInterfaces(targets);
    const qint64 common = kind == Vector ? CommonVectorVariable(shown) : CommonScalarVariable(shown);
    const IVariable *variable = common < 0 ? nullptr : CVariableManager::Instance()->FindVariable(common);
    const QSignalBlocker blocker(field);
    field->setText(variable ? variable->GetName() : QString());
}

void CVariableCommands::SlotOnScalarFunctionEntered()
{
    FunctionEntered(Scalar);
}

void CVariableCommands::SlotOnVectorFunctionEntered()
{
    FunctionEntered(Vector);
}

void CVariableCommands::FunctionEntered(int kind)
{
    QLineEdit *field = kind == Vector ? m_Widgets.vectorField : m_Widgets.scalarField;
    if (!field)
        return;
    // Blocked to the end of the function: a message box or progress window takes the focus from
    // the field, and the editingFinished that follows would start this function again.
    const QSignalBlocker blocker(field);
    const QString text = field->text();
    const qint64 simulationId = m_Display.SimulationId();
    // An empty field is ignored, so clearing the text does not take the variable away from the
    // objects.
    if (text.isEmpty() || simulationId == -1)
        return;
    const qint64 variableId = FindVariableByName(simulationId, kind, text);
    if (variableId == -1) {
        IPromptService::Instance().Critical(nullptr, "Invalid Value",
                                            kind == Vector ? "This is not a valid value for the vector."
                                                           : "This is not a valid value for the scalar.");
        return;
    }
    ApplyVariable(kind, variableId);
}

void CVariableCommands::Browse(int kind)
{
    const qint64 simulationId = m_Display.SimulationId();
    if (simulationId == -1)
        return;
    CVariableDialog dialog(nullptr);
    dialog.SetValueKindFilter(kind == Vector ? 1 : 0);
    dialog.SetSimulation(simulationId);
    dialog.SetBrowseMode(false);
    // Only the scalar can be set to no variable here; for the other kinds the button is hidden.
    dialog.ShowNoneButton(kind == Scalar);
    if (dialog.exec() == QDialog::Accepted)
        ApplyVariable(kind, dialog.GetSelectedId());
}

// The caller must have checked that the slider exists. The range comes from the handles and not
// from the fields, whose text is rounded.
void CVariableCommands::ApplySliderRange()
{
    CRangeSlider *slider = m_Widgets.thresholdSlider;
    m_Display.ApplyThresholdRange({slider->GetHandleValue(0), slider->GetHandleValue(1)});
}

// Carries a handle's move to its field and on to the objects. Handle 0 is the minimum, any other
// the maximum. While a threshold edit is running it returns at once, so a handle set by
// FieldEdited is not handled twice.
void CVariableCommands::HandleMoved(int handle, double value)
{
    QLineEdit *field = handle == 0 ? m_Widgets.thresholdMin : m_Widgets.thresholdMax;
    if (m_Window.IsThresholdEditing() || !field || !m_Widgets.thresholdSlider)
        return;
    const CThresholdGuard guard(m_Window);
    // Five significant digits are for show, so 1234.567 appears as 1234.6 while the objects get
    // the full value.
    field->setText(QString::number(value, 'g', 5));
    ApplySliderRange();
}

void CVariableCommands::FieldEdited(int handle)
{
    QLineEdit *field = handle == 0 ? m_Widgets.thresholdMin : m_Widgets.thresholdMax;
    CRangeSlider *slider = m_Widgets.thresholdSlider;
    if (m_Window.IsThresholdEditing() || !field || !slider)
        return;
    const CThresholdGuard guard(m_Window);
    bool ok = false;
    double value = field->text().toDouble(&ok);
    // Text that is empty or not a number stays in the field, and the slider and the objects keep
    // their limits.
    if (field->text().isEmpty() || !ok)
        return;
    const double other = slider->GetHandleValue(handle == 0 ? 1 : 0);
    // A limit stops at the other one. With handles at 2 and 8, typing 10 as the minimum gives 8,
    // and typing 1 as the maximum gives 2.
    value = handle == 0 ? qMin(value, other) : qMax(value, other);
    // The slider may report this change, which leads to HandleMoved; the guard makes that return,
    // so the range is applied once, below.
    slider->SetHandleValue(handle, value);
    // Written back because the limit may have been held at the other handle and no longer match
    // what was typed.
    field->setText(QString::number(value, 'g', 5));
    ApplySliderRange();
}

void CVariableCommands::SlotThresholdEnable(bool enable)
{
    // After a click the box already agrees; setting it here keeps it right when the slot is called
    // from code.
    if (m_Widgets.thresholdEnable)
        m_Widgets.thresholdEnable->setCheckState(enable ? Qt::Checked : Qt::Unchecked);
    m_Display.ApplyThresholdEnable(enable);
}

void CVariableCommands::ApplyRange(bool local)
{
    ISimulation *simulation = m_Display.ViewSimulation();
    if (!simulation)
        return;
    const qint64 viewId = m_Display.ViewId();
    const QVector<CSelectable *> targets = m_Display.Selection();
    const QVector<ISelectable *> list = AsInterfaces(targets);
    const std::pair<double, double> range =
        local ? CSelectableManager::GetLocalValueRange(list, true)
              : CSelectableManager::GetGlobalValueRange(viewId, simulation->GetSimulationId(), list);
    // An inverted range means that no values were found, and the colours stay as they are. Equal
    // limits are let through.
    if (range.first > range.second)
        return;
    // Opened only once the range is known to be usable, so a failed attempt starts no edit.
    CCommandScope scope(simulation, false);
    for (CSelectable *target : targets)
        target->SetColormapRange(range, m_Display.ApplyToChildren());
    m_Window.UpdateViews(viewId, true, false);
}

void CVariableCommands::SlotBindLocalRange(bool bind)
{
    const qint64 viewId = m_Display.ViewId();
    if (viewId == -1 || m_Display.SimulationId() == -1)
        return;
    {
        // The inner block closes the edit before the check box is set and the view redrawn.
        const CCommandScope scope(m_Display.ViewSimulation(), false);
        for (CSelectable *target : m_Display.Selection())
            target->SetColormapBindToLocal(bind, m_Display.ApplyToChildren());
    }
    if (m_Widgets.bindLocal)
        m_Widgets.bindLocal->setCheckState(bind ? Qt::Checked : Qt::Unchecked);
    m_Window.UpdateViews(viewId, true, true);
}

void CVariableCommands::SlotToggleColormapLegend()
{
    const QVector<CSelectable *> targets = m_Display.Selection();
    {
        const CCommandScope scope(m_Display.ViewSimulation(), false);
        for (CSelectable *target : targets) {
            // Each legend is inverted by itself, so in a mixed selection the shown ones vanish and
            // the hidden ones appear. Objects without a legend are passed over.
            if (CAnnotationColormap *legend = target->GetAnnotationColormap())
                legend->SetVisible(!legend->IsVisible());
        }
    }
    if (!targets.isEmpty())
        m_Window.UpdateViews(m_Display.ViewId(), true, true);
}

// Opens the lasting dialog, one at a time: while it is open, a further call reloads it and brings
// it to the front.
void CVariableCommands::SlotColormap()
{
    const qint64 viewId = m_Display.ViewId();
    const qint64 simulationId = m_Display.SimulationId();
    if (simulationId == -1)
        return;
    if (m_pColormapDialog) {
        m_pColormapDialog->LoadState(viewId, simulationId, false);
        m_pColormapDialog->raise();
        m_pColormapDialog->activateWindow();
        return;
    }
    CSelectableManager *selectables = CSelectableManager::Instance();
    // With nothing selected, the objects collected for the view are selected first, so that the
    // dialog has something to work on. They stay selected afterwards.
    if (m_Display.Selection().isEmpty()) {
        for (ISelectable *selectable : selectables->CollectViewSelectables(viewId, simulationId, -2))
            selectable->SetSelected(true);
    }
    auto *dialog = new CColormapDialog(&m_Window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_pColormapDialog = dialog;
    dialog->SetColormap(m_Colormap);
    dialog->LoadState(viewId, simulationId, false);
    // The dialog deletes itself on closing, so the pointer is cleared when it finishes and the
    // next call opens a new one.
    connect(dialog, &QDialog::finished, this, [this] { m_pColormapDialog = nullptr; });
    // Returns at once, unlike exec, so the selection can change while the dialog is open; the
    // connections made in the constructor reload it then.
    dialog->show();
}

// The modal form: it lives on the stack, is loaded with true where the lasting form passes false,
// and holds this function until it is closed.
void CVariableCommands::SlotColormapDialog()
{
    ISimulation *simulation = m_Display.ViewSimulation();
    if (!simulation)
        return;
    CColormapDialog dialog(nullptr);
    dialog.SetColormap(m_Colormap);
    // The toolbar's fields go on showing the items it deselects.
    m_pRunningColormapDialog = &dialog;
    dialog.LoadState(m_Display.ViewId(), simulation->GetSimulationId(), true);
    // Shows what loading did to the selection before exec takes over.
    m_Window.UpdateViews(m_Display.ViewId(), false, true);
    // What it changes is one step when accepted (CColormapDialog).
    dialog.exec();
    // The pointer aims at a local object and must be cleared before this function returns.
    m_pRunningColormapDialog = nullptr;
    m_Window.UpdateViews(m_Display.ViewId(), false, true);
}

// Gives the modal dialog's items while it runs and an empty list otherwise; the lasting dialog
// does not count here.
QVector<ISelectable *> CVariableCommands::ColormapDialogItems() const
{
    return m_pRunningColormapDialog ? m_pRunningColormapDialog->GetSelectables() : QVector<ISelectable *>();
}

void CVariableCommands::SlotVectorDialog()
{
    ISimulation *simulation = m_Display.ViewSimulation();
    if (!simulation)
        return;
    // Declared before the dialog and so destroyed after it: the edit stays open for the dialog's
    // whole run, and what is changed there falls within this one bracket.
    CCommandScope scope(simulation, false);
    CVectorDialog dialog(nullptr);
    dialog.LoadSelection(m_Display.ViewId(), simulation->GetSimulationId());
    dialog.exec();
}
