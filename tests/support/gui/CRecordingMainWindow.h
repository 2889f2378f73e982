#pragma once

#include "core/startup/IMainWindow.h"
#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/SViewCamera.h"

#include <QStringList>
#include <QWidget>

// A main window for the tests: answers the active view and simulation it is
// given and records every other call as text, e.g. "FitViews 3".
class CRecordingMainWindow : public QWidget, public IMainWindow
{
public:
    void UpdateViews(qint64 viewId, bool immediate, bool updateActions) override;
    void UpdateUndoRedoActions() override { m_Calls.append("UpdateUndoRedoActions"); }
    void SetViewsUpdatesEnabled(qint64 viewId, bool suspend) override;
    qint64 GetActiveViewId() const override { return m_nActiveViewId; }
    qint64 GetSimulationIdOfView(qint64 viewId) const override;
    void RefreshDockWidgets() override { m_Calls.append("RefreshDockWidgets"); }
    void SetActiveViewMouseMode(OglMouseMode_e mode) override;
    void ShowStatusMessage(const QString &text) override;
    void SlotTerminalRun() override { m_Calls.append("SlotTerminalRun"); }
    void FitViews(qint64 viewId) override;
    void FitViewsToSelectables(qint64 viewId, qint64 simulationId, qint64 mask) override;
    void FitViewsToItem(qint64 viewId, qint64 simulationId, qint64 itemId) override;
    void CloseAllViews() override { m_Calls.append("CloseAllViews"); }
    // The pane's camera when it has one (m_bHasViewer).
    bool GetActiveViewerCamera(SViewCamera &camera, DVector3D &rotationPoint) const override;
    void SetActiveViewerCamera(const SViewCamera &camera,
                               const DVector3D &rotationPoint) override;
    void SlotActiveSimulationChanged() override { m_Calls.append("SlotActiveSimulationChanged"); }
    // With a pane (m_bHasViewer), every view's camera is m_ViewerJson; a
    // camera given is kept there.
    bool GetViewerCameraJson(qint64, QJsonObject &json) const override
    {
        json = m_ViewerJson;
        return m_bHasViewer;
    }
    bool SetViewerCameraJson(qint64, const QJsonObject &json) override
    {
        if (m_bHasViewer)
            m_ViewerJson = json;
        return m_bHasViewer;
    }

    qint64 m_nActiveViewId = -1;
    qint64 m_nActiveSimulationId = -1;
    QStringList m_Calls;
    bool m_bHasViewer = false;
    SViewCamera m_Camera;
    DVector3D m_RotationPoint;
    QJsonObject m_ViewerJson;
};
