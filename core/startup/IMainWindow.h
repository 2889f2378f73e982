#pragma once

#include "core/startup/OglMouseMode_e.h"

struct DVector3D;
struct SViewCamera;

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// What the rest of the program reaches of the main window, through the
// widget manager, without depending on the window's class.
class IMainWindow
{
public:
    virtual ~IMainWindow() = default;

    // Redraws the matching views (-1: all), at once when immediate, and
    // re-enables the window's actions for the active view when asked.
    virtual void UpdateViews(qint64 viewId, bool immediate, bool updateActions) = 0;
    // Switches widget updates of the matching views off (suspend) or on.
    virtual void SetViewsUpdatesEnabled(qint64 viewId, bool suspend) = 0;
    // -1 when no view is active.
    virtual qint64 GetActiveViewId() const = 0;
    // The simulation the view (-1: the active view) shows, -1 when none.
    virtual qint64 GetSimulationIdOfView(qint64 viewId) const = 0;
    // Tells every dock to re-read the active simulation.
    virtual void RefreshDockWidgets() = 0;
    virtual void SetActiveViewMouseMode(OglMouseMode_e mode) = 0;
    virtual void ShowStatusMessage(const QString &text) = 0;
    // Shows the active simulation's run output in the terminal.
    virtual void SlotTerminalRun() = 0;
    // Zooms the matching views to fit their visible contents.
    virtual void FitViews(qint64 viewId) = 0;
    virtual void FitViewsToSelectables(qint64 viewId, qint64 simulationId, qint64 mask) = 0;
    // Zooms the matching views to the simulation's selectables of the item.
    virtual void FitViewsToItem(qint64 viewId, qint64 simulationId, qint64 itemId) = 0;
    // Closes every view and so every simulation shown in it.
    virtual void CloseAllViews() = 0;
    // Enables Undo and Redo for what the active simulation can step back to.
    virtual void UpdateUndoRedoActions() = 0;
    // The camera and rotation point of the active 3D viewer pane; false
    // when there is no such pane.
    virtual bool GetActiveViewerCamera(SViewCamera &camera, DVector3D &rotationPoint) const = 0;
    // Gives the active 3D viewer pane, if any, the camera (applied as saved)
    // and the rotation point.
    virtual void SetActiveViewerCamera(const SViewCamera &camera,
                                       const DVector3D &rotationPoint) = 0;
    // The camera of the 3D viewer pane that shows the view as display files
    // keep it ("camera", "rotationPoint"); false without such a pane.
    virtual bool GetViewerCameraJson(qint64, QJsonObject &) const { return false; }
    // Gives that pane the camera; false without the pane or when refused.
    virtual bool SetViewerCameraJson(qint64, const QJsonObject &) { return false; }
    // Gives that pane a view-state record (camera and rotation point).
    virtual bool RestoreViewerViewState(qint64, const QByteArray &) { return false; }
    // Refreshes the window for the active simulation and shows the
    // interface of its module, hiding every other module's.
    virtual void SlotActiveSimulationChanged() = 0;
};
