/*
 * Passes calls from model code on to the main window, which it looks up afresh each time among the
 * registered widgets, so the calls stay harmless before the window exists and after it is gone.
 * Two counters sit in front of that forwarding: view updates are gathered while a hold is open,
 * and painting suspensions are counted per simulation. Calls about a simulation first ask the
 * simulation manager for its views and then address the window view by view. Nothing here locks,
 * so the shared state relies on callers staying on one thread.
 */
#include "core/startup/CWidgetManager.h"

#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CManagerSingletons.h"
#include "core/startup/IMainWindow.h"
#include "foundation/pack/IAnalyzeItemRegistry.h"

#include <QCoreApplication>

CWidgetManager *CWidgetManager::Instance()
{
    static CWidgetManager instance;
    return &instance;
}

void CWidgetManager::Register(QWidget *widget, int type)
{
    if (!widget)
        return;
    // The entry of a destroyed window stays in the list with a null pointer. It cannot match here,
    // so a new window at the same address is still added.
    for (const SEntry &entry : m_Widgets) {
        if (entry.widget == widget)
            return;
    }
    m_Widgets.append(SEntry{widget, type});
}

QWidget *CWidgetManager::Find(int type) const
{
    for (const SEntry &entry : m_Widgets) {
        // Passes over windows destroyed since they were registered, so a later one of the same
        // type is found.
        if (entry.type == type && entry.widget)
            return entry.widget;
    }
    return nullptr;
}

IMainWindow *CWidgetManager::MainWindow() const
{
    // A cross-cast from QWidget to an interface unrelated to it. It gives null both when no window
    // is registered and when the widget does not implement IMainWindow.
    return dynamic_cast<IMainWindow *>(Find(MainWindowType));
}

void CWidgetManager::UpdateUndoRedoActions()
{
    if (IMainWindow *window = MainWindow())
        window->UpdateUndoRedoActions();
}

void CWidgetManager::UpdateViews(qint64 viewId, bool immediate, bool updateActions)
{
    if (m_nViewHolds > 0) {
        // Requests for one view merge and the action flag sticks: (5, false) followed by (5, true)
        // leaves 5 with true. The key -1 is an entry of its own and does not absorb the others.
        m_HeldViews[viewId] = m_HeldViews.value(viewId, false) || updateActions;
        return;
    }
    if (IMainWindow *window = MainWindow())
        window->UpdateViews(viewId, immediate, updateActions);
}

void CWidgetManager::HoldViewUpdates()
{
    ++m_nViewHolds;
}

void CWidgetManager::ReleaseViewUpdates()
{
    // A release without a hold is ignored and never takes the count below zero. With two holds
    // open, the first release goes from 2 to 1 and returns; the second reaches 0 and makes the
    // updates.
    if (m_nViewHolds == 0 || --m_nViewHolds > 0)
        return;
    // The gathered views are taken out before the replay, so a hold opened during a redraw
    // collects into an empty map and does not disturb this loop.
    const QMap<qint64, bool> held = std::move(m_HeldViews);
    m_HeldViews.clear();
    for (auto view = held.constBegin(); view != held.constEnd(); ++view)
        UpdateViews(view.key(), false, view.value());
}

void CWidgetManager::SetViewsUpdatesEnabled(qint64 viewId, bool suspend)
{
    if (IMainWindow *window = MainWindow())
        window->SetViewsUpdatesEnabled(viewId, suspend);
}

void CWidgetManager::SetSimulationViewsUpdatesEnabled(qint64 simulationId, bool suspend)
{
    // Only the outer pair reaches the window: suspend, suspend, resume, resume counts 1, 2, 1 and
    // then drops the entry, with the views switched off at the first step and on at the last.
    const auto held = m_SuspendedViews.find(simulationId);
    if (suspend && held != m_SuspendedViews.end()) {
        ++held.value();
        return;
    }
    if (suspend) {
        m_SuspendedViews.insert(simulationId, 1);
    } else if (held != m_SuspendedViews.end()) {
        if (--held.value() > 0)
            return;
        m_SuspendedViews.erase(held);
    }
    // The count is already updated here, so nesting stays right even without a main window. A
    // resume with no suspension on record also gets this far and switches the views on.
    IMainWindow *window = MainWindow();
    if (!window)
        return;
    for (qint64 viewId : CSimulationManager::Instance()->GetViewIds(simulationId))
        window->SetViewsUpdatesEnabled(viewId, suspend);
}

qint64 CWidgetManager::GetActiveViewId() const
{
    const IMainWindow *window = MainWindow();
    return window ? window->GetActiveViewId() : -1;
}

qint64 CWidgetManager::GetActiveSimulationId() const
{
    const IMainWindow *window = MainWindow();
    return window ? window->GetSimulationIdOfView(-1) : -1;
}

qint64 CWidgetManager::GetActiveCategoryMask() const
{
    // Goes from the active view to its simulation and on to the module of that type; a break
    // anywhere in this chain gives 0.
    const qint64 simulationId = GetActiveSimulationId();
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    if (!simulation)
        return 0;
    const IModuleInterface *module =
        FindModuleByType(GetModuleRegistry(), simulation->GetModuleType());
    return module ? module->GetCheckedCategoryMask(simulationId) : 0;
}

void CWidgetManager::RefreshDockWidgets()
{
    if (IMainWindow *window = MainWindow())
        window->RefreshDockWidgets();
}

void CWidgetManager::SetActiveViewMouseMode(OglMouseMode_e mode)
{
    if (IMainWindow *window = MainWindow())
        window->SetActiveViewMouseMode(mode);
}

void CWidgetManager::ShowStatusMessage(const QString &text)
{
    if (IMainWindow *window = MainWindow())
        window->ShowStatusMessage(text);
}

void CWidgetManager::TerminalRun()
{
    if (IMainWindow *window = MainWindow())
        window->SlotTerminalRun();
}

void CWidgetManager::FitView(qint64 viewId)
{
    if (IMainWindow *window = MainWindow())
        window->FitViews(viewId);
}

bool CWidgetManager::HasDisplayFile(qint64 simulationId) const
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    // An unknown simulation counts as having no display file.
    return simulation && !simulation->GetDisplayFile().isEmpty();
}

void CWidgetManager::FitSimulationViews(qint64 simulationId)
{
    IMainWindow *window = MainWindow();
    // Fitting would overwrite the cameras that the display file restores, so such simulations are
    // left alone; the two fits below follow the same rule.
    if (!window || HasDisplayFile(simulationId))
        return;
    for (qint64 viewId : CSimulationManager::Instance()->GetViewIds(simulationId))
        window->FitViews(viewId);
}

void CWidgetManager::ReloadDisplayFiles(qint64 simulationId)
{
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    if (!simulation)
        return;
    const QString displayFile = simulation->GetDisplayFile();
    // With no display file, the check inside FitSimulationViews lets the fit through.
    if (displayFile.isEmpty()) {
        FitSimulationViews(simulationId);
        return;
    }
    for (qint64 viewId : CSimulationManager::Instance()->GetViewIds(simulationId))
        simulation->LoadDisplayFile(displayFile, viewId);
}

void CWidgetManager::FitSimulationViewsToMask(qint64 simulationId, qint64 mask)
{
    IMainWindow *window = MainWindow();
    if (!window || HasDisplayFile(simulationId))
        return;
    for (qint64 viewId : CSimulationManager::Instance()->GetViewIds(simulationId))
        window->FitViewsToSelectables(viewId, simulationId, mask);
}

void CWidgetManager::FitSimulationViewsToItem(qint64 simulationId, qint64 itemId)
{
    IMainWindow *window = MainWindow();
    if (!window || HasDisplayFile(simulationId))
        return;
    for (qint64 viewId : CSimulationManager::Instance()->GetViewIds(simulationId))
        window->FitViewsToItem(viewId, simulationId, itemId);
}

void CWidgetManager::CloseAllSimulations(bool exit)
{
    if (IMainWindow *window = MainWindow()) {
        window->CloseAllViews();
    } else {
        CSimulationManager *simulations = CSimulationManager::Instance();
        for (qint64 viewId : simulations->GetViewIdList())
            simulations->RemoveView(viewId);
    }
    // Has to follow the closing above, which finds the main window through this list. From here on
    // forwarding calls do nothing until a window is registered again.
    m_Widgets.clear();
    if (IAnalyzeItemRegistry *items = IAnalyzeItemRegistry::Current())
        items->DeleteAllAnalyzeItems();
    // This only asks the event loop to end; control still returns to the caller.
    if (exit)
        QCoreApplication::exit(0);
}

bool CWidgetManager::GetActiveViewerCamera(SViewCamera &camera, DVector3D &rotationPoint) const
{
    // Without a main window both output arguments keep the caller's values.
    const IMainWindow *window = MainWindow();
    return window && window->GetActiveViewerCamera(camera, rotationPoint);
}

void CWidgetManager::SetActiveViewerCamera(const SViewCamera &camera,
                                           const DVector3D &rotationPoint)
{
    if (IMainWindow *window = MainWindow())
        window->SetActiveViewerCamera(camera, rotationPoint);
}

bool CWidgetManager::GetViewerCameraJson(qint64 viewId, QJsonObject &json) const
{
    const IMainWindow *window = MainWindow();
    return window && window->GetViewerCameraJson(viewId, json);
}

bool CWidgetManager::SetViewerCameraJson(qint64 viewId, const QJsonObject &json)
{
    IMainWindow *window = MainWindow();
    return window && window->SetViewerCameraJson(viewId, json);
}

bool CWidgetManager::RestoreViewerViewState(qint64 viewId, const QByteArray &state)
{
    IMainWindow *window = MainWindow();
    return window && window->RestoreViewerViewState(viewId, state);
}

void CWidgetManager::ActiveSimulationChanged()
{
    if (IMainWindow *window = MainWindow())
        window->SlotActiveSimulationChanged();
}

namespace
{
// Runs during static initialisation and only records the creator. The lambda captures nothing, as
// it must to convert to the plain function pointer that Creator is.
const CManagerSingletons::Registration kManagerRegistration(ManagerRank_e::Widget, [] { CWidgetManager::Instance(); });
} // namespace
