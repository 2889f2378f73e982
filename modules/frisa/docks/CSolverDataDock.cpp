/*
 * Installs the maker of the solver dock and shows the dock for a simulation it can be bound to.
 */
#include "modules/frisa/docks/CSolverDataDock.h"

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
    // When the binding is refused, the id falls back to -1 so that no earlier simulation stays
    // current.
    if (!BindToModuleSimulation(simulationId, kFrisaModuleType)) {
        m_nSimulationId = -1;
        return;
    }
    m_nSimulationId = simulationId;
    show();
    raise();
}

void CSolverDataDock::HideBatchWidgets()
{
    m_bStandingAlone = true;
}
