// The file, window and view commands of the main window.
#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/CStateSaveScope.h"
#include "core/simulation/ISimulation.h"
#include "core/simulation/UnstoredValues.h"
#include "core/startup/CWidgetManager.h"
#include "data/task/CReadProgress.h"
#include "foundation/IPromptService.h"
#include "gui/commands/CDisplayCommands.h"
#include "gui/docks/CDockWidget.h"
#include "gui/docks/CTerminalDockWidget.h"
#include "gui/docks/CTransformDock.h"
#include "gui/docks/sections/CCoordinateSurfaceDataDock.h"
#include "gui/docks/sections/CSurfaceDataDock.h"
#include "gui/docks/streamline/CStreamlineDataDock.h"
#include "gui/help/CAboutDialog.h"
#include "gui/help/CWhatsNew.h"
#include "gui/mainwindow/SimulationFileRefusal.h"
#include "gui/preferences/CPreferencesDialog.h"
#include "io/cgns/zones/CCgnsRefusedFields.h"
#include "selection/CSelectableManager.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"
#include "view/shaders/CShaderManager.h"

#include <QAction>
#include <QCursor>
#include <QDataStream>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace
{
// Runs the main window's commands for simulations, history, cameras, masks, transform docks and
// the context menu. Commands that concern a simulation look it up through the active view's id,
// where -1 or a null result stands for none. A simulation just opened, created or analysed passes
// through MakeActive. Zoom commands fill a record and hand it to SendCameraOperation, which
// reaches the active pane and, if that pane is linked, the other linked ones. Slots shared by
// several actions find their entry with SenderIndex, so they depend on being called by an action's
// signal.
constexpr const char *kSimulationFilter = "Simulation File (*.morva)";
constexpr const char *kSimulationExtension = ".morva";
} // namespace

// The manager is given the new active simulation before the slot runs, since the slot reports a
// change already made. Callers rule out an id of -1 first.
void CMainWindow::MakeActive(qint64 simulationId)
{
    CSimulationManager::Instance()->SetActiveSimulation(GetActiveViewId(), simulationId);
    SlotActiveSimulationChanged();
}

void CMainWindow::SlotOpenSimulation()
{
    SlotOpenSimulation(QString());
}

// An empty path means asking the user, which is how the overload without arguments gets its
// dialog; a path from the recent files skips the question. A cancelled dialog ends the command
// silently.
void CMainWindow::SlotOpenSimulation(const QString &requestedPath)
{
    QString path = requestedPath;
    if (path.isEmpty()) {
        path = IPromptService::Instance().GetOpenFileName(nullptr, "Open Simulation", QString(),
                                                       "Simulation File (*.morva);; All Files (*)");
        if (path.isEmpty())
            return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        IPromptService::Instance().Critical(nullptr, "Open Simulation", "Failed to open the selected file");
        return;
    }
    // The file begins with its module's name as a serialised QString, and that name picks the
    // module. The file is closed again afterwards, because the module is given the path and not
    // this stream.
    QDataStream stream(&file);
    QString moduleName;
    stream >> moduleName;
    file.close();
    IModuleInterface *module = nullptr;
    // Types 0 to 8 are tried in order and the loop ends at the first match, so a module found by
    // the second loop cannot take a file away from them. A type without a module gives null and is
    // passed over.
    for (qint32 type = 0; type <= 8 && !module; ++type) {
        IModuleInterface *candidate = FindModuleByType(m_Registry, type);
        if (candidate && candidate->CanOpen() && candidate->GetName() == moduleName)
            module = candidate;
    }
    // Modules of the tests and of later kinds come after the nine types.
    for (IModuleInterface *candidate : m_Registry.GetModules()) {
        if (!module && candidate->CanOpen() && candidate->GetName() == moduleName)
            module = candidate;
    }
    // The status is tested along with the module, because a file too short for the string leaves
    // the stream in an error state. The message then gets an empty name in place of a half-read
    // one.
    if (stream.status() != QDataStream::Ok || !module) {
        IPromptService::Instance().Critical(nullptr, "Open Simulation",
                                            DescribeUnopenableSimulationFile(
                                                path, stream.status() == QDataStream::Ok ? moduleName : QString(),
                                                m_Registry));
        return;
    }
    // The fields the open leaves out are told once it succeeds; a failed
    // open's own refusal is the one message.
    const CCgnsRefusedFields refusedFields;
    // An id of -1 means nothing was opened, and the command stops before the active simulation or
    // the recent files are touched.
    const qint64 simulationId = module->OpenSimulation(path, -1);
    if (simulationId == -1)
        return;
    CCgnsRefusedFields::Tell(QStringLiteral("Open Simulation"));
    MakeActive(simulationId);
    AddRecentFile(path);
    menuBar()->update();
}

void CMainWindow::SlotSaveSimulation()
{
    SaveSimulation(false);
}

void CMainWindow::SlotSaveAsSimulation()
{
    SaveSimulation(true);
}

// Save and Save As differ only in askFirst. Without it the simulation's own path is used, and a
// simulation that has no path yet falls through to the dialog. Nothing happens if the active view
// has no simulation or no module matches its type.
void CMainWindow::SaveSimulation(bool askFirst)
{
    ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(GetActiveViewId());
    IModuleInterface *module = simulation ? FindModuleByType(m_Registry, simulation->GetModuleType()) : nullptr;
    if (!module)
        return;
    QString path = askFirst ? QString() : simulation->GetFilePath();
    if (path.isEmpty()) {
        path = IPromptService::Instance().GetSaveFileName(nullptr, "Save Simulation", QString(), kSimulationFilter);
        if (path.isEmpty())
            return;
    }
    // The extension is added where it is missing: "run1" becomes "run1.morva", while "run1.morva"
    // stays as it is.
    if (!path.endsWith(kSimulationExtension))
        path = QString("%1.morva").arg(path);
    if (module->SaveSimulation(path, simulation->GetSimulationId()))
        AddRecentFile(path);
}

// The place of the triggering action among the button's actions selects the module. The File menu
// holds those same actions, so the button and the menu arrive here alike.
void CMainWindow::SlotNewSimulation()
{
    IModuleInterface *module = ModuleOfMenuEntry(SenderIndex(m_pNewSimulationB->actions()), false);
    if (!module)
        return;
    const qint64 simulationId = module->CreateSimulation();
    if (simulationId == -1)
        return;
    MakeActive(simulationId);
    menuBar()->update();
}

void CMainWindow::SlotAnalyzeSimulation()
{
    IModuleInterface *module = ModuleOfMenuEntry(SenderIndex(m_pAnalyzeB->actions()), true);
    if (!module)
        return;
    const qint64 simulationId = module->AnalyzeResults(QString(), -1);
    if (simulationId != -1)
        MakeActive(simulationId);
}

// Pops up the submenu that CreateMenus made, so the menus must be built before this slot can run.
void CMainWindow::SlotImport()
{
    m_pImportMenu->popup(QCursor::pos());
}

void CMainWindow::SlotExport()
{
    m_pExportMenu->popup(QCursor::pos());
}

void CMainWindow::SlotPreferences()
{
    CPreferencesDialog dialog(nullptr, &m_Registry);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SlotUpdatePreferences();
}

// Brings the window into line with the stored preferences. Theme and line thickness are compared
// with the values last applied, so an unchanged one is not applied to the window again. Views are
// left alone while the window is closing.
void CMainWindow::SlotUpdatePreferences()
{
    CPreferences &preferences = CPreferences::Instance();
    CShaderManager::Instance()->ApplyPreferences();
    if (!m_bClosing)
        UpdateViews(-1, true, false);
    const int theme = int(preferences.Get(PreferenceKey::Theme));
    if (theme != m_nSnapshotTheme)
        ApplyTheme();
    // The snapshot is what the next call compares with: going from 0 to 1 applies the theme once,
    // and a further call with 1 does nothing.
    m_nSnapshotTheme = theme;
    const double thickness = preferences.Get(PreferenceKey::LineThickness);
    if (thickness != m_dSnapshotLineThickness && m_pDisplayCommands)
        m_pDisplayCommands->ApplyLineThicknessToAll(thickness);
    m_dSnapshotLineThickness = thickness;
    // The docks are refreshed even if the thickness is unchanged. A dock that is null or of
    // another class comes out of the cast as null and is skipped.
    if (auto *streamlines = qobject_cast<CStreamlineDataDock *>(m_CommonDocks[int(CommonDock_e::Streamline)]))
        streamlines->RefreshLineThickness();
    if (auto *coordinate =
            qobject_cast<CCoordinateSurfaceDataDock *>(m_CommonDocks[int(CommonDock_e::CoordinateSurface)]))
        coordinate->RefreshLineThickness();
    if (auto *surfaces = qobject_cast<CSurfaceDataDock *>(m_CommonDocks[int(CommonDock_e::Surface)]))
        surfaces->RefreshLineThickness();
}

void CMainWindow::SlotExit()
{
    close();
}

void CMainWindow::SlotTerminalRun()
{
    CDockWidget *terminal = m_CommonDocks[int(CommonDock_e::Terminal)];
    const qint64 simulationId = GetSimulationIdOfView(-1);
    if (!terminal || simulationId == -1)
        return;
    if (auto *output = qobject_cast<CTerminalDockWidget *>(terminal))
        output->ShowSimulation(simulationId);
    terminal->show();
}

// Brings the menu action and the analysis window to the same state, whichever of them caused the
// call. Each is touched only where it differs, so a signal that leads back here finds both in
// agreement and the exchange ends.
void CMainWindow::SlotShowAnalyzeWindow(bool shown)
{
    if (m_pAnalyzeWindowA->isChecked() != shown)
        m_pAnalyzeWindowA->setChecked(shown);
    if (m_pAnalysisWindow && m_pAnalysisWindow->isVisible() != shown)
        m_pAnalysisWindow->setVisible(shown);
}

void CMainWindow::SlotWhatsNew()
{
    CWhatsNew dialog(nullptr);
    dialog.exec();
}

void CMainWindow::SlotAbout()
{
    CAboutDialog dialog(this);
    dialog.exec();
}

// Without a simulation the null pointer makes both conditions false, so both actions are greyed
// out.
void CMainWindow::UpdateUndoRedoActions()
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(GetActiveViewId());
    m_pUndoA->setEnabled(simulation && simulation->GetUndoCount() > 0);
    m_pRedoA->setEnabled(simulation && simulation->GetRedoCount() > 0);
}

void CMainWindow::SlotUndo()
{
    StepHistory(true);
}

void CMainWindow::SlotRedo()
{
    StepHistory(false);
}

// An empty history on the chosen side ends the command here, before the user is told of any text
// that would be dropped.
void CMainWindow::StepHistory(bool back)
{
    ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(GetActiveViewId());
    if (!simulation || (back ? simulation->GetUndoCount() : simulation->GetRedoCount()) == 0)
        return;
    // The docks show the step's values in place of a marked text, which the user hears of.
    TellValuesDroppedBy(this, back ? QStringLiteral("Undo") : QStringLiteral("Redo"), simulation->GetSimulationId(),
                        [this, simulation, back] {
                            // The step changes the undo and redo counts, so the actions are
                            // updated after it, and the docks are asked to refresh once the
                            // simulation holds its new values.
                            ApplyHistoryStep(*simulation, back);
                            simulation->RedrawAllViews();
                            UpdateUndoRedoActions();
                            emit SignalRefreshDockWidgets();
                        });
}

void CMainWindow::ApplyHistoryStep(ISimulation &simulation, bool back)
{
    // A step of many objects is applied under a progress, which paints
    // without a Cancel meanwhile: the step is applied whole. The active
    // view's next paint is readied under it too.
    const QString label = back ? QStringLiteral("Undoing...") : QStringLiteral("Redoing...");
    // These guards work by their lifetime and end in reverse order: the suspension of the views is
    // lifted first and the progress goes last, also on the early return.
    CReadProgress stepping(label);
    const CReadProgress::CHold hold(true);
    const CReadProgress::CWhole whole(label);
    const CStateSaveScope::CLooks looks([] { CReadProgress::Continue(); });
    const CSimulationViewsSuspension suspended(simulation.GetSimulationId());
    if (!(back ? simulation.Undo() : simulation.Redo()))
        return;
    COglViewer *viewer = GetActiveViewer();
    // The paint is readied only if the active pane shows this very simulation, which is decided by
    // comparing addresses.
    if (viewer && viewer->m_pDrawer &&
        CSimulationManager::Instance()->FindViewSimulation(viewer->m_nViewId) == &simulation)
        viewer->m_pDrawer->PrepareNextPaint([] {
            CReadProgress::Continue();
            return true;
        });
}

// Reset clears the record, so the zoom step is the one thing this command sets. A value of 1.0 is
// one step in, and the -1.0 of SlotZoomOut is one step out.
void CMainWindow::SlotZoomIn()
{
    SCameraOperator record;
    record.Reset();
    record.zoomSteps = 1.0;
    SendCameraOperation(CameraOperatorZoom, record);
}

void CMainWindow::SlotZoomOut()
{
    SCameraOperator record;
    record.Reset();
    record.zoomSteps = -1.0;
    SendCameraOperation(CameraOperatorZoom, record);
}

void CMainWindow::SlotZoomToFit()
{
    SCameraOperator record;
    record.Reset();
    SendCameraOperation(CameraOperatorZoomToFit, record);
}

void CMainWindow::SlotZoomToSelection()
{
    SCameraOperator record;
    record.Reset();
    SendCameraOperation(CameraOperatorZoomToSelection, record);
}

void CMainWindow::SlotZoomBox(bool checked)
{
    emit SignalMouseMode(checked ? OglMouseModeZoomBox : OglMouseModeNone);
}

// Works the other way round from SlotZoomBox: a mode other than the zoom box, such as picking a
// point, releases the button. setChecked raises no toggled signal when the state already fits, so
// the two cannot call each other without end.
void CMainWindow::SlotMouseModeChanged(OglMouseMode_e mode)
{
    m_pZoomBoxA->setChecked(mode == OglMouseModeZoomBox);
}

// Entry i of the save actions, of the load actions and of the stored cameras belong together, so
// the three must keep the same order. Saving enables the matching load action.
void CMainWindow::SlotSaveCamera()
{
    const int index = SenderIndex(m_SaveViewActions);
    COglViewer *viewer = GetActiveViewer();
    if (index < 0 || !viewer)
        return;
    m_SavedCameras[index] = viewer->GetCamera();
    m_LoadViewActions.at(index)->setEnabled(true);
}

void CMainWindow::SlotLoadCamera()
{
    const int index = SenderIndex(m_LoadViewActions);
    COglViewer *active = GetActiveViewer();
    if (index < 0 || !active)
        return;
    for (COglViewer *viewer : GetCameraTargets(active))
        viewer->SetCamera(m_SavedCameras.at(index), -1);
}

// restoreState also brings back which docks were shown in the stored layout. Their visibility is
// therefore noted beforehand and set again afterwards: docks return to their default places, but
// open ones stay open and closed ones stay closed.
void CMainWindow::SlotDefaultView()
{
    QList<bool> visible;
    for (CDockWidget *dock : m_dockList)
        visible.append(dock->isVisible());
    restoreState(m_DefaultState, 0);
    for (int i = 0; i < m_dockList.size(); ++i)
        m_dockList.at(i)->setVisible(visible.at(i));
}

// Gives the visible category actions the state of the master action; hidden ones keep theirs.
void CMainWindow::SlotToggleMask()
{
    for (QAction *action : m_categoryActionList) {
        if (action->isVisible())
            action->setChecked(m_pToggleMasksA->isChecked());
    }
    SlotUpdateToggleMask();
}

// The master is checked if no visible category is unchecked, which also holds when none is
// visible. With three visible actions and one of them unchecked it is cleared, while a hidden
// unchecked one has no effect.
void CMainWindow::SlotUpdateToggleMask()
{
    bool allChecked = true;
    for (const QAction *action : m_categoryActionList) {
        if (action->isVisible() && !action->isChecked()) {
            allChecked = false;
            break;
        }
    }
    m_pToggleMasksA->setChecked(allChecked);
    ApplyCategoryMaskToPanels();
    UpdateViews(GetActiveViewId(), false, false);
}

// The chosen entry becomes the button's default action, so a plain click repeats it. The sender
// must be the tool button itself; a call from elsewhere is ignored.
void CMainWindow::SlotToolButtonClicked(QAction *action)
{
    auto *button = qobject_cast<QToolButton *>(sender());
    if (!button || !action)
        return;
    button->setIcon(action->icon());
    button->setDefaultAction(action);
}

// Without a viewer or a simulation the ids become -1 and the dock is still shown. The selection is
// handed over first, so the dock appears with its objects already set.
void CMainWindow::OpenTransformDock(CommonDock_e dock)
{
    auto *transform = qobject_cast<CTransformDock *>(m_CommonDocks[int(dock)]);
    if (!transform)
        return;
    const COglViewer *viewer = GetActiveViewer();
    const qint64 viewId = viewer ? viewer->m_nViewId : -1;
    const ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(viewId);
    const qint64 simulationId = simulation ? simulation->GetSimulationId() : -1;
    transform->SetSelectables(CSelectableManager::Instance()->GetSelectedSelectables(viewId, simulationId, -1));
    transform->show();
}

void CMainWindow::SlotTranslate()
{
    OpenTransformDock(CommonDock_e::Translate);
}

void CMainWindow::SlotRotate()
{
    OpenTransformDock(CommonDock_e::Rotate);
}

void CMainWindow::SlotScale()
{
    OpenTransformDock(CommonDock_e::Scale);
}

void CMainWindow::SlotMirror()
{
    OpenTransformDock(CommonDock_e::Mirror);
}

// A receiver puts the active pane into point picking, and null ends it. The receiver is kept until
// the next call, and SlotPointSelected passes the picked points to it.
void CMainWindow::SlotMouseClickReceiver(IMouseClickReceiver *receiver)
{
    m_pMouseClickReceiver = receiver;
    if (COglViewer *viewer = GetActiveViewer())
        emit viewer->SignalModeIn(receiver ? OglMouseModePickPoint : OglMouseModeNone);
}

void CMainWindow::SlotPointSelected(DVector3D point, IVector3D ijk)
{
    if (m_pMouseClickReceiver)
        m_pMouseClickReceiver->ReceivePoint(point, ijk);
}

// The module's entries come first, and the separator after them is added only if there are any.
// The submenus are the very ones of the menu bar; addMenu does not take ownership of a QMenu, so
// they outlive this short-lived menu.
void CMainWindow::FillContextMenu(QMenu &menu)
{
    const qint64 simulationId = GetSimulationIdOfView(-1);
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    if (IModuleInterface *module = simulation ? FindModuleByType(m_Registry, simulation->GetModuleType()) : nullptr)
        module->FillContextMenu(&menu, simulationId);
    if (!menu.isEmpty())
        menu.addSeparator();
    menu.addMenu(m_pDisplayMenu);
    menu.addSeparator();
    menu.addMenu(m_pAlignMenu);
    menu.addSeparator();
    menu.addMenu(m_pTransformMenu);
    menu.addSeparator();
    menu.addAction(m_pToggleLegendA);
}

// exec returns once the menu has closed, so the menu can live on the stack.
void CMainWindow::SlotPopupMenu()
{
    QMenu menu;
    FillContextMenu(menu);
    menu.exec(QCursor::pos());
}
