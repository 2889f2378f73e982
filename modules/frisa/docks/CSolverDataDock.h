#pragma once

#include "gui/docks/CDockWidget.h"

// The dock of a Frisa simulation's solver settings. Its form comes with the
// solver settings' editors; the dock already answers for which simulation
// it is shown and whether it stands alone (a batch run without a window).
class CSolverDataDock : public CDockWidget
{
    Q_OBJECT

public:
    explicit CSolverDataDock(QWidget *parent = nullptr);

    // Available only for a Frisa simulation: then it closes the other docks
    // and shows itself for the simulation; otherwise it closes itself.
    void ShowForSimulation(qint64 simulationId);
    // Marks the dock as standing alone.
    void HideBatchWidgets();
    bool IsStandingAlone() const { return m_bStandingAlone; }
    // The simulation last shown, -1 for none.
    qint64 GetSimulationId() const { return m_nSimulationId; }

private:
    qint64 m_nSimulationId = -1;
    bool m_bStandingAlone = false;
};
