#include "core/simulation/CSimulationLoad.h"

#include "core/startup/CWidgetManager.h"

#include <QApplication>

namespace {

// The wait cursor shown and pending events processed before the views are
// suspended.
qint64 WaitingFor(qint64 simulationId)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    return simulationId;
}

} // namespace

CSimulationLoad::CSimulationLoad(qint64 simulationId) : m_Views(WaitingFor(simulationId)) {}

CSimulationLoad::~CSimulationLoad()
{
    ResumeViews();
    QApplication::restoreOverrideCursor();
}

void CSimulationLoad::ResumeViews()
{
    m_Views.Resume();
}
