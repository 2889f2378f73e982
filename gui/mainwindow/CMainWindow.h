#pragma once

#include "core/startup/IMainWindow.h"
#include "view/opengl/SCameraOperator.h"

#include <QMainWindow>

class COglViewer;
class COpenGLDrawer;

// The application shell. For now it registers and initialises the modules,
// makes the shader programs, registers itself as the main window, shows the
// first viewer pane (view id 1, view index 1, pane number 1, active) as its
// central widget, opens simulation files and closes the simulations with
// itself; splitting, docks, menus and toolbars join it later.
class CMainWindow : public QMainWindow, public IMainWindow
{
    Q_OBJECT

public:
    static constexpr qint64 kFirstViewId = 1;

    CMainWindow();
    // Closes every view, and so every simulation, and ends the event loop.
    ~CMainWindow() override;

    void ShowWithSavedState();

    // Shows a main window, opens the simulation file of a lone argument and
    // runs the event loop until the window closes.
    static int RunInteractive(int argc, char **argv);

    void UpdateViews(qint64 viewId, bool immediate, bool updateActions) override;
    void SetViewsUpdatesEnabled(qint64 viewId, bool suspend) override;
    qint64 GetActiveViewId() const override { return m_nActiveViewId; }
    qint64 GetSimulationIdOfView(qint64 viewId) const override;
    void RefreshDockWidgets() override { emit SignalRefreshDockWidgets(); }
    void SetActiveViewMouseMode(OglMouseMode_e mode) override;
    void ShowStatusMessage(const QString &text) override;
    void FitViews(qint64 viewId) override;
    void FitViewsToSelectables(qint64 viewId, qint64 simulationId, qint64 mask) override;
    void CloseAllViews() override;
    void UpdateUndoRedoActions() override {}
    bool GetActiveViewerCamera(SViewCamera &camera, DVector3D &rotationPoint) const override;
    void SetActiveViewerCamera(const SViewCamera &camera,
                               const DVector3D &rotationPoint) override;

    COglViewer *GetViewer() const { return m_pViewer; }

signals:
    void SignalRefreshDockWidgets();
    void SignalMouseMode(OglMouseMode_e eMode);

public slots:
    // Hands the file to the module named at its start and makes the new
    // simulation the active view's.
    void SlotOpenSimulation(const QString &path);
    void SlotTerminalRun() override;
    void SlotActiveSimulationChanged() override;
    // Passes a linked pane's camera operation to every other linked pane.
    void SlotCameraChange(qint64 viewIndex, CameraOperator_e kind, SCameraOperator record);

protected:
    // Asks about unsaved display files; a refusal keeps the window open.
    void closeEvent(QCloseEvent *event) override;

private:
    void ConnectViewer(COglViewer *viewer);

    qint64 m_nActiveViewId = kFirstViewId;
    COglViewer *m_pViewer = nullptr;
    COpenGLDrawer *m_pView = nullptr;
    bool m_bClosing = false;
};
