#include "modules/frisa/docks/CSolverDataDock.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/docks/FrisaDocks.h"

namespace
{
constexpr qint64 kFrisaModuleType = 0;

const SFrisaDockInstallation kInstallation(FrisaDock_e::Solver, []() -> CDockWidget * {
    return new CSolverDataDock();
});
} // namespace

CSolverDataDock::CSolverDataDock(QWidget *parent) : CDockWidget(parent)
{
    setObjectName(QStringLiteral("SolverDataDock"));
    setWindowTitle(QStringLiteral("Solver"));
}

void CSolverDataDock::ShowForSimulation(qint64 simulationId)
{
    const bool available = CSimulationManager::Instance()->GetSimulationType(simulationId) == kFrisaModuleType;
    SetAvailable(available);
    if (!available) {
        m_nSimulationId = -1;
        Close();
        return;
    }
    m_nSimulationId = simulationId;
    emit SignalCloseExcept(this);
    show();
    raise();
}

void CSolverDataDock::HideBatchWidgets()
{
    m_bStandingAlone = true;
}
