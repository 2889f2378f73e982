#pragma once

#include "core/startup/OglMouseMode_e.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

class IMainWindow;
struct DVector3D;
struct SViewCamera;

// Registry of the application's top-level windows by widget type (1 the main
// window, 2 the analysis window). Model code, modules and docks reach the
// main window through it; without one every forwarding call does nothing.
// It never deletes a window.
class CWidgetManager
{
public:
    enum WidgetType_e
    {
        MainWindowType = 1,
        AnalysisWindowType = 2,
    };

    static CWidgetManager *Instance();

    // A window already registered (under any type) stays as it is.
    void Register(QWidget *widget, int type);
    // The first window of that type, or null.
    QWidget *Find(int type) const;

    // While views are held (HoldViewUpdates), the update is gathered and
    // made, not immediate, when the last hold ends.
    void UpdateViews(qint64 viewId, bool immediate, bool updateActions);
    // Holds and releases view updates, for work that makes or changes many
    // objects each of which redraws the views: one redraw at the end
    // instead of one (of every object made so far) per object. Holds nest.
    void HoldViewUpdates();
    void ReleaseViewUpdates();
    // Refreshes the main window's Undo and Redo actions; nothing without one.
    void UpdateUndoRedoActions();
    void SetViewsUpdatesEnabled(qint64 viewId, bool suspend);
    // Every view that shows the simulation. Suspensions of a simulation
    // nest: its views paint again when the last one ends, so a load inside
    // a longer one does not let them paint the rest of it.
    void SetSimulationViewsUpdatesEnabled(qint64 simulationId, bool suspend);
    qint64 GetActiveViewId() const;
    qint64 GetActiveSimulationId() const;
    // The checked categories of the active simulation's module; 0 without one.
    qint64 GetActiveCategoryMask() const;
    void RefreshDockWidgets();
    void SetActiveViewMouseMode(OglMouseMode_e mode);
    void ShowStatusMessage(const QString &text);
    void TerminalRun();
    void FitView(qint64 viewId);
    // Fits every view of the simulation unless its display file restores the cameras.
    void FitSimulationViews(qint64 simulationId);
    void FitSimulationViewsToMask(qint64 simulationId, qint64 mask);
    // After the simulation was read again: each of its views loads the
    // simulation's display file again, or is fitted when it has none.
    void ReloadDisplayFiles(qint64 simulationId);
    void FitSimulationViewsToItem(qint64 simulationId, qint64 itemId);
    // Closes every view (through the main window, or the simulation manager's
    // views without one), forgets every window and, with exit, ends the event
    // loop with code 0.
    void CloseAllSimulations(bool exit);
    // The main window's active 3D viewer pane's camera and rotation point;
    // false without a main window or such a pane.
    bool GetActiveViewerCamera(SViewCamera &camera, DVector3D &rotationPoint) const;
    void SetActiveViewerCamera(const SViewCamera &camera, const DVector3D &rotationPoint);
    // The pane of the view: its camera as display files keep it, or a new
    // camera or view-state record for it; false without the pane.
    bool GetViewerCameraJson(qint64 viewId, QJsonObject &json) const;
    bool SetViewerCameraJson(qint64 viewId, const QJsonObject &json);
    bool RestoreViewerViewState(qint64 viewId, const QByteArray &state);
    void ActiveSimulationChanged();

private:
    CWidgetManager() = default;

    IMainWindow *MainWindow() const;
    bool HasDisplayFile(qint64 simulationId) const;

    struct SEntry
    {
        QPointer<QWidget> widget;
        int type = 0;
    };
    QList<SEntry> m_Widgets;
    int m_nViewHolds = 0;
    // The views updated while held, with whether their actions were asked
    // for too; -1 for every view.
    QMap<qint64, bool> m_HeldViews;
    // The suspensions of each simulation's views not yet ended.
    QMap<qint64, int> m_SuspendedViews;
};

// Suspends the painting of the simulation's views while it lives, or until
// Resume (SetSimulationViewsUpdatesEnabled).
class CSimulationViewsSuspension
{
public:
    explicit CSimulationViewsSuspension(qint64 simulationId) : m_nSimulationId(simulationId)
    {
        CWidgetManager::Instance()->SetSimulationViewsUpdatesEnabled(simulationId, true);
    }
    ~CSimulationViewsSuspension() { Resume(); }
    CSimulationViewsSuspension(const CSimulationViewsSuspension &) = delete;
    CSimulationViewsSuspension &operator=(const CSimulationViewsSuspension &) = delete;

    void Resume()
    {
        if (m_bResumed)
            return;
        m_bResumed = true;
        CWidgetManager::Instance()->SetSimulationViewsUpdatesEnabled(m_nSimulationId, false);
    }

private:
    qint64 m_nSimulationId;
    bool m_bResumed = false;
};

// Holds the views' updates while it lives (CWidgetManager::HoldViewUpdates).
class CViewUpdateHold
{
public:
    CViewUpdateHold() { CWidgetManager::Instance()->HoldViewUpdates(); }
    ~CViewUpdateHold() { CWidgetManager::Instance()->ReleaseViewUpdates(); }
    CViewUpdateHold(const CViewUpdateHold &) = delete;
    CViewUpdateHold &operator=(const CViewUpdateHold &) = delete;
};
