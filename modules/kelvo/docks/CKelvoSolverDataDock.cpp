#include "modules/kelvo/docks/CKelvoSolverDataDock.h"

namespace
{
constexpr qint64 kKelvoModuleType = 2;
} // namespace

CKelvoSolverDataDock::CKelvoSolverDataDock(QWidget *parent) : CDockWidget(parent)
{
    setObjectName(QStringLiteral("KelvoSolverDataDock"));
    setWindowTitle(QStringLiteral("Solver"));
}

void CKelvoSolverDataDock::ShowForSimulation(qint64 simulationId)
{
    if (isHidden())
        return;
    m_nSimulationId = BindToModuleSimulation(simulationId, kKelvoModuleType) ? simulationId : -1;
}

void CKelvoSolverDataDock::SetViewAndSimulation(qint64 viewId, qint64 simulationId)
{
    if (viewId == -1 || simulationId == -1) {
        m_nSimulationId = -1;
        Close();
        return;
    }
    ShowForSimulation(simulationId);
}
