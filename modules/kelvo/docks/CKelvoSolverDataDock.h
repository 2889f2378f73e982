#pragma once

#include "gui/docks/CDockWidget.h"

// The dock of a Kelvo simulation's solver settings. Its form comes with the
// solver settings' editors; the dock already answers for which simulation
// it is shown.
class CKelvoSolverDataDock : public CDockWidget
{
    Q_OBJECT

public:
    explicit CKelvoSolverDataDock(QWidget *parent = nullptr);

    // While shown: available only for a Kelvo simulation, for which it then
    // closes the other docks; closed for any other.
    void ShowForSimulation(qint64 simulationId);
    // The simulation the dock is bound to, -1 for none.
    qint64 GetSimulationId() const { return m_nSimulationId; }

    // The active simulation changed: the dock follows it.
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;

private:
    qint64 m_nSimulationId = -1;
};
