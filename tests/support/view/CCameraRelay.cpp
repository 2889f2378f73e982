/*
 * Passes a camera change from one viewer on to the linked others. The sender is recognised by its
 * view index and skipped, so it does not get its own change back.
 */
#include "CCameraRelay.h"

#include "view/panes/COglViewer.h"

void CCameraRelay::Add(COglViewer *viewer)
{
    m_Viewers.append(viewer);
    connect(viewer, &COglViewer::SignalCameraChangeOut, this, &CCameraRelay::SlotCameraChange);
}

void CCameraRelay::SlotCameraChange(qint64 viewIndex, CameraOperator_e kind, SCameraOperator record)
{
    ++m_nRelayed;
    for (COglViewer *viewer : m_Viewers) {
        if (viewer->m_nViewIndex != viewIndex && viewer->m_bLinked)
            emit viewer->SignalCameraChangeIn(kind, record);
    }
}
