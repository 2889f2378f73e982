/*
 * Stands in for the main window by writing calls down as text in m_Calls and answering queries
 * from public fields that the test sets. Arguments follow the name, separated by spaces.
 */
#include "CRecordingMainWindow.h"

void CRecordingMainWindow::UpdateViews(qint64 viewId, bool immediate, bool updateActions)
{
    // Booleans are written as 1 or 0, e.g. "UpdateViews 3 1 0".
    m_Calls.append(QString("UpdateViews %1 %2 %3").arg(viewId).arg(immediate).arg(updateActions));
}

void CRecordingMainWindow::SetViewsUpdatesEnabled(qint64 viewId, bool suspend)
{
    m_Calls.append(QString("SetViewsUpdatesEnabled %1 %2").arg(viewId).arg(suspend));
}

qint64 CRecordingMainWindow::GetSimulationIdOfView(qint64 viewId) const
{
    // Answers only for -1, the active view. With active view 3 and simulation 7, -1 gives 7, while
    // 3 itself gives -1.
    return viewId == -1 && m_nActiveViewId != -1 ? m_nActiveSimulationId : -1;
}

void CRecordingMainWindow::SetActiveViewMouseMode(OglMouseMode_e mode)
{
    m_Calls.append(QString("SetActiveViewMouseMode %1").arg(int(mode)));
}

void CRecordingMainWindow::ShowStatusMessage(const QString &text)
{
    m_Calls.append("ShowStatusMessage " + text);
}

void CRecordingMainWindow::FitViews(qint64 viewId)
{
    m_Calls.append(QString("FitViews %1").arg(viewId));
}

void CRecordingMainWindow::FitViewsToSelectables(qint64 viewId, qint64 simulationId, qint64 mask)
{
    m_Calls.append(QString("FitViewsToSelectables %1 %2 %3").arg(viewId).arg(simulationId).arg(mask));
}

void CRecordingMainWindow::FitViewsToItem(qint64 viewId, qint64 simulationId, qint64 itemId)
{
    m_Calls.append(QString("FitViewsToItem %1 %2 %3").arg(viewId).arg(simulationId).arg(itemId));
}

bool CRecordingMainWindow::GetActiveViewerCamera(SViewCamera &camera,
                                                 DVector3D &rotationPoint) const
{
    // Without a pane both output arguments are left as they were.
    if (!m_bHasViewer)
        return false;
    camera = m_Camera;
    rotationPoint = m_RotationPoint;
    return true;
}

void CRecordingMainWindow::SetActiveViewerCamera(const SViewCamera &camera,
                                                 const DVector3D &rotationPoint)
{
    // Recorded even without a pane, when the camera itself is not kept.
    m_Calls.append("SetActiveViewerCamera");
    if (!m_bHasViewer)
        return;
    m_Camera = camera;
    m_RotationPoint = rotationPoint;
}
