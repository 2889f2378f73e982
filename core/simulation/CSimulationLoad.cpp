#include "core/simulation/CSimulationLoad.h"

#include "core/startup/CWidgetManager.h"

#include <QApplication>

CSimulationLoad::CSimulationLoad(qint64 simulationId) : m_nSimulationId(simulationId)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    CWidgetManager::Instance()->SetSimulationViewsUpdatesEnabled(m_nSimulationId, true);
}

CSimulationLoad::~CSimulationLoad()
{
    ResumeViews();
    QApplication::restoreOverrideCursor();
}

void CSimulationLoad::ResumeViews()
{
    if (m_bResumed)
        return;
    m_bResumed = true;
    CWidgetManager::Instance()->SetSimulationViewsUpdatesEnabled(m_nSimulationId, false);
}
