// The simulation tabs of the active view, the active simulation and what
// follows it: the modules' UI, the panels' category masks and the commands.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/FieldMarks.h"
#include "core/simulation/ISimulation.h"
#include "core/simulation/UnstoredValues.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/PlainToolTip.h"
#include "gui/commands/CVariableCommands.h"
#include "gui/docks/CDockWidget.h"
#include "gui/panels/CItemPanel.h"
#include "gui/widgets/CRangeSlider.h"
#include "gui/widgets/CTabBar.h"
#include "gui/widgets/CTabWidget.h"
#include "view/panes/COglViewer.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/SelectableCommonValues.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace
{
// Serves as both the text and the tooltip of a tab that has no simulation to show.
constexpr const char *kNoSimulation = "No Simulation";

// Turns a variable id into display text. A negative id and an id the manager cannot find both give
// an empty string, which UpdateActionsEnabled puts in the fields as a blank and reads as "no
// variable" when it decides whether the threshold can be edited.
QString VariableName(qint64 variableId)
{
    const IVariable *variable = variableId < 0 ? nullptr : CVariableManager::Instance()->FindVariable(variableId);
    return variable ? variable->GetName() : QString();
}
} // namespace

// Collects the pages in the order the manager lists the view's simulations, which becomes the tab
// order. A simulation without a view object is left out, so the result can be shorter than the id
// list and its indices must not be used on that list.
QList<QWidget *> CMainWindow::ItemPanelsOfView(qint64 viewId) const
{
    QList<QWidget *> panels;
    CSimulationManager *simulations = CSimulationManager::Instance();
    for (qint64 simulationId : simulations->GetSimulationIdsOfView(viewId)) {
        if (QWidget *panel = simulations->FindViewObject(viewId, simulationId))
            panels.append(panel);
    }
    return panels;
}

// Brings the window in line with the manager's active simulation. The steps read that choice back
// from the manager, so a caller has to set it there first, as both tab slots below do.
void CMainWindow::SlotActiveSimulationChanged()
{
    // The docks leave the simulation they showed before its module's UI
    // hides them, so that one dropping a marked text tells it then.
    ShowInDocks(GetActiveViewId(), GetSimulationIdOfView(-1));
    UpdateModuleUi();
    UpdateActionsEnabled();
    RebuildSimulationTabs();
    UpdateMirrorToolBar();
    emit SignalActiveSimulationChanged();
}

void CMainWindow::ShowInDocks(qint64 viewId, qint64 simulationId)
{
    // The loop runs over a copy of the list, so a change to m_dockList made while a dock switches
    // does not disturb the iteration.
    for (CDockWidget *dock : QList<CDockWidget *>(m_dockList))
        dock->SetViewAndSimulation(viewId, simulationId);
}

// Has to run before the simulations are closed, while the docks can still leave them in an orderly
// way. The view and simulation passed in are where the docks go next; the simulation may be -1
// when none is left.
void CMainWindow::LeaveClosingSimulations(const QVector<qint64> &closing, qint64 viewId, qint64 simulationId)
{
    // The docks are moved only if the active simulation is among those closing; otherwise they
    // already show one that stays.
    if (closing.contains(GetSimulationIdOfView(-1)))
        ShowInDocks(viewId, simulationId);
    // The marks are taken after the docks have moved. Forget hands over what is still noted for
    // each closing id, and that goes straight into the message.
    for (const qint64 closingId : closing)
        TellUnstoredValues(this, QStringLiteral("Close Simulation"), FieldMarks::Forget(closingId), closingId);
}

// Builds the tab bar anew from the manager's state rather than patching it, so it can be called
// after any change to the view's simulations. The pages are reused: Qt's removeTab takes a page
// out without deleting it.
void CMainWindow::RebuildSimulationTabs()
{
    CSimulationManager *simulations = CSimulationManager::Instance();
    const qint64 viewId = GetActiveViewId();
    QList<QWidget *> panels = ItemPanelsOfView(viewId);
    const ISimulation *active = simulations->FindViewSimulation(viewId);
    const bool empty = panels.isEmpty();
    // A view without panels gets one placeholder page, which is why the close buttons are switched
    // off for it below.
    if (empty)
        panels = {m_pEmptyItemPanel->parentWidget()};
    m_pSimulationTabList->setTabsClosable(!empty);
    // Removing tabs, adding them and choosing the current one all emit currentChanged. The flag
    // makes that slot return at once; without it the rebuild would activate whichever tab happened
    // to be current on the way.
    m_bUpdatingTabs = true;
    while (m_pSimulationTabList->count() > 0)
        m_pSimulationTabList->removeTab(m_pSimulationTabList->count() - 1);
    QList<qint64> ids;
    for (QWidget *page : panels) {
        const auto *panel = qobject_cast<IItemPanel *>(page);
        // A page that is no item panel gets -1, and -1 is never looked up, so it ends as a plain
        // tab without an icon.
        const qint64 simulationId = panel ? panel->GetSimulationId() : -1;
        // One id is added for each tab, -1 included, so that position n in the list stays the id
        // of tab n.
        ids.append(simulationId);
        const ISimulation *simulation = simulationId == -1 ? nullptr : simulations->FindSimulation(simulationId);
        const int index = simulation ? m_pSimulationTabList->addTab(page, simulation->GetIcon(), simulation->GetName())
                                     : m_pSimulationTabList->addTab(page, kNoSimulation);
        m_pSimulationTabList->setTabToolTip(index, PlainToolTip(simulation ? simulation->GetToolTip() : kNoSimulation));
        // If no page matches the active simulation, no tab is chosen here and Qt keeps the first
        // one added as current.
        if (simulation && simulation == active)
            m_pSimulationTabList->setCurrentIndex(index);
    }
    m_pSimulationTabList->SetSimulationIds(ids);
    m_bUpdatingTabs = false;
}

// Carries a tab chosen by the user over to the manager and then to the rest of the window. Changes
// the window makes to the tabs itself are filtered out by the flag.
void CMainWindow::on_m_pSimulationTabList_currentChanged(int index)
{
    // Qt returns null for an index out of range and the cast passes null on, so this is valid for
    // -1 too, before the test below.
    const auto *panel = qobject_cast<IItemPanel *>(m_pSimulationTabList->widget(index));
    if (m_bUpdatingTabs || index == -1 || !panel)
        return;
    // SlotActiveSimulationChanged rebuilds the tabs, which would bring control back into this
    // slot.
    m_bUpdatingTabs = true;
    CSimulationManager::Instance()->SetActiveSimulation(panel->GetViewId(), panel->GetSimulationId());
    SlotActiveSimulationChanged();
    m_bUpdatingTabs = false;
}

// Closes one simulation in this view. Everything that can be declined or can fail comes first and
// returns with the simulation still open; only then do the docks leave it, the manager close it
// and the neighbouring tab take over.
void CMainWindow::on_m_pSimulationTabList_tabCloseRequested(int index)
{
    const auto *panel = qobject_cast<IItemPanel *>(m_pSimulationTabList->widget(index));
    if (m_bUpdatingTabs || !panel)
        return;
    // Comes before the questions and the save, so that they meet the state left by any edit it
    // finishes.
    FinishTypedEdits();
    CSimulationManager *simulations = CSimulationManager::Instance();
    const qint64 viewId = panel->GetViewId();
    const qint64 simulationId = panel->GetSimulationId();
    ISimulation *simulation = simulations->FindSimulation(simulationId);
    if (!simulation)
        return;
    // Unsaved data or a run are lost only when no other view keeps the
    // simulation open.
    if (simulations->GetViewIds(simulationId).size() <= 1 && !simulations->ConfirmDiscard(simulationId))
        return;
    // The same question, and the same files written, as for a closing pane.
    QString path;
    // A false result ends the close. A true result with an empty path goes on without writing a
    // display file.
    if (!CSimulationManager::AskDisplayFileName(*simulation, path))
        return;
    // This simulation's own display state for the view, written before the
    // close takes it away.
    if (!path.isEmpty() && !simulation->SaveDisplayFileAs(viewId, path)) {
        CSimulationManager::ReportDisplayFileNotSaved(simulation->GetName(), path);
        return;
    }
    // The tab before it, or else the one after, becomes current.
    const auto *nextPanel = qobject_cast<IItemPanel *>(m_pSimulationTabList->widget(index > 0 ? index - 1 : 1));
    // With tabs 0 to 2, closing tab 2 leads to tab 1 and closing tab 0 also leads to tab 1.
    // Closing the only tab asks for tab 1, which does not exist, so the id becomes -1. The id is
    // read now because the close changes the tabs' simulations.
    const qint64 nextSimulationId = nextPanel ? nextPanel->GetSimulationId() : -1;
    m_bUpdatingTabs = true;
    // The view count is read before the close, while this view is still part of it: 1 means the
    // simulation goes away altogether. If another view keeps it, its field marks stay and the
    // docks move later, in SlotActiveSimulationChanged.
    if (simulations->GetViewIds(simulationId).size() <= 1)
        LeaveClosingSimulations({simulationId}, viewId, nextSimulationId);
    simulations->CloseSimulationInView(simulationId, viewId);
    // The tab bar holds one id per tab in tab order, so the closed one is removed by position. The
    // rebuild further down sets the whole list again.
    QList<qint64> ids = m_pSimulationTabList->GetTabBar()->m_SimulationIds;
    if (index >= 0 && index < ids.size())
        ids.removeAt(index);
    m_pSimulationTabList->SetSimulationIds(ids);
    // The successor must be set before the slot is called, since the slot reads the active
    // simulation from the manager. An id of -1 is passed on when no tab is left.
    simulations->SetActiveSimulation(viewId, nextSimulationId);
    SlotActiveSimulationChanged();
    m_bUpdatingTabs = false;
}

// Lets the modules of the active simulation's type show their UI and hides all others, then brings
// the category masks into step.
void CMainWindow::UpdateModuleUi()
{
    const ISimulation *active = CSimulationManager::Instance()->FindViewSimulation(GetActiveViewId());
    const qint64 simulationId = active ? active->GetSimulationId() : -1;
    // Without an active simulation the type compared is 9. A module that reports 9 is then updated
    // with simulation id -1, and the rest are hidden.
    const qint64 type = active ? active->GetModuleType() : 9;
    for (IModuleInterface *module : m_Registry.GetModules()) {
        if (module->GetType() == type)
            module->UpdateUi(simulationId);
        else
            module->HideUi();
    }
    // Hidden category actions do not count. With three actions of which one is hidden and
    // unchecked and the others are checked, the result is true; it is also true when none is
    // visible.
    bool allMasksChecked = true;
    for (const QAction *action : m_categoryActionList)
        allMasksChecked = allMasksChecked && (!action->isVisible() || action->isChecked());
    m_pToggleMasksA->setChecked(allMasksChecked);
    ApplyCategoryMaskToPanels();
}

// Applies the masks in every viewer of the window, not just the active view, to the panels whose
// simulation has the active one's module type. Without an active simulation there is no type to
// match and the panels are left as they are.
void CMainWindow::ApplyCategoryMaskToPanels()
{
    CSimulationManager *simulations = CSimulationManager::Instance();
    const ISimulation *active = simulations->FindViewSimulation(GetActiveViewId());
    if (!active)
        return;
    const qint64 type = active->GetModuleType();
    for (const COglViewer *viewer : QList<COglViewer *>(m_oglViewerList)) {
        const qint64 viewId = viewer->m_nViewId;
        for (qint64 simulationId : simulations->GetSimulationIdsOfView(viewId)) {
            if (simulations->GetSimulationType(simulationId) != type)
                continue;
            // The cast gives null both for a simulation without a view object and for a panel of
            // another class, and either is skipped.
            if (auto *panel = qobject_cast<CItemPanel *>(simulations->FindViewObject(viewId, simulationId)))
                panel->ApplyCategoryMask();
        }
    }
}

// Derives the state of actions and fields from the active simulation and its selection in one
// pass. It stores nothing of its own, so it can be repeated whenever either of them changes.
void CMainWindow::UpdateActionsEnabled()
{
    const qint64 viewId = GetActiveViewId();
    ISimulation *active = CSimulationManager::Instance()->FindViewSimulation(viewId);
    const qint64 simulationId = active ? active->GetSimulationId() : -1;
    // Stays null without an active simulation or a module for its type, which switches saving off
    // and skips the module's own update at the end.
    IModuleInterface *module = active ? FindModuleByType(m_Registry, active->GetModuleType()) : nullptr;
    const QVector<ISelectable *> selection =
        active ? CSelectableManager::Instance()->GetSelectedSelectables(viewId, simulationId, -1)
               : QVector<ISelectable *>();
    const bool selected = !selection.isEmpty();

    UpdateUndoRedoActions();
    m_pExportSimulationRestartA->setEnabled(active);
    m_pSaveA->setEnabled(module && module->CanSave(simulationId));
    m_pSaveAsA->setEnabled(module && module->CanSaveAs(simulationId));
    m_pDeleteA->setEnabled(active && active->CanDelete(viewId));
    m_pDuplicateA->setEnabled(active && active->CanDuplicate(viewId));
    for (QAction *action : {m_pTranslateA, m_pRotateA, m_pScaleA, m_pMirrorA, m_pResetTransformA})
        action->setEnabled(active && active->CanTransform(viewId));
    for (QAction *action : {m_pSelectAllA, m_pDeselectAllA, m_pToggleSelectionA, m_pSelectAdjacentA})
        action->setEnabled(active);
    // Items the Colormap dialog has deselected while it edits them still count.
    const QVector<ISelectable *> edited = m_pVariableCommands ? m_pVariableCommands->ColormapDialogItems()
                                                              : QVector<ISelectable *>();
    // The dialog's items stand in only while nothing is selected, and only for the scalar and
    // vector fields. The browse actions and the threshold controls keep to the real selection.
    const QVector<ISelectable *> &shown = selected ? selection : edited;
    m_pScalarFunctionE->setEnabled(!shown.isEmpty());
    m_pVectorFunctionE->setEnabled(!shown.isEmpty());
    for (QAction *action : {m_pBrowseScalarA, m_pBrowseVectorA, m_pBrowseThresholdA})
        action->setEnabled(selected);
    // The value is used as a Qt::CheckState below: 0 is unchecked, 1 partly checked and 2 checked.
    // The threshold fields open for 1 and 2, provided the selection also yields a variable name.
    const int thresholdState = CommonThresholdEnable(selection);
    const QString thresholdName = VariableName(CommonThresholdVariable(selection));
    const bool thresholdEditable = thresholdState != 0 && !thresholdName.isEmpty();
    m_pThresholdSlider->setEnabled(thresholdEditable);
    m_pThresholdMinE->setEnabled(thresholdEditable);
    m_pThresholdMaxE->setEnabled(thresholdEditable);
    for (QAction *action : {m_pLocalRangeA, m_pGlobalRangeA, m_pColormapDialogA, m_pVectorDialogA})
        action->setEnabled(selected);

    m_pScalarFunctionE->setText(VariableName(CommonScalarVariable(shown)));
    m_pVectorFunctionE->setText(VariableName(CommonVectorVariable(shown)));
    m_pThresholdVariableE->setText(thresholdName);
    m_pThresholdEnableCB->setCheckState(Qt::CheckState(thresholdState));
    const std::pair<double, double> range = CommonThresholdRange(selection);
    // The pair (2, 0) is the mark for differing ranges. Its minimum lies above its maximum, so it
    // also counts as not valid, and "mixed" has to be tested first when the texts are chosen.
    const bool mixed = range == std::make_pair(2.0, 0.0);
    const bool valid = range.first <= range.second;
    {
        // Setting the range and handles would otherwise send the slider's signals as if the user
        // had moved it. The block ends with this scope.
        const QSignalBlocker blockSlider(m_pThresholdSlider);
        // Five significant digits are shown: a range of 0.25 to 3.14159265 reads "0.25" and
        // "3.1416". A range that is inverted but not the mixed mark leaves both fields empty.
        m_pThresholdMinE->setText(mixed ? "-Multiple-" : valid ? QString::number(range.first, 'g', 5) : QString());
        m_pThresholdMinE->update();
        m_pThresholdMaxE->setText(mixed ? "-Multiple-" : valid ? QString::number(range.second, 'g', 5) : QString());
        m_pThresholdMaxE->update();
        // Within this block the name means the slider's range and hides the item list above. Mixed
        // and invalid ranges put the slider at 0 to 1, with the handles at both ends.
        const QPair<double, double> shown = valid ? qMakePair(range.first, range.second) : qMakePair(0.0, 1.0);
        m_pThresholdSlider->SetRange(shown);
        m_pThresholdSlider->SetHandleValue(0, shown.first);
        m_pThresholdSlider->SetHandleValue(1, shown.second);
    }
    // Comes last, so that whatever the module sets on shared actions stands over the choices made
    // above.
    if (module)
        module->UpdateActions(viewId, simulationId);
}
