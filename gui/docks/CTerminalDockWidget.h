#pragma once

#include "gui/docks/CDockWidget.h"

class QPlainTextEdit;

// The solver output of the active simulation as plain text: the simulation
// manager's buffered lines, followed by their line numbers so that only new
// lines are appended. A buffer whose end falls below the lines shown was
// cleared (a new run) and is shown again from its first line.
class CTerminalDockWidget : public CDockWidget
{
    Q_OBJECT

public:
    explicit CTerminalDockWidget(QWidget *parent = nullptr);

    // Shows the simulation's whole buffer unless it is the one shown.
    void ShowSimulation(qint64 simulationId);
    qint64 GetShownSimulation() const { return m_nSimulationId; }

    // Neither another dock's request nor any Close hides the terminal.
    void Close() override {}
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;

    QPlainTextEdit *m_pTextBox = nullptr;

public slots:
    void SlotSimulationProcessDataChanged(qint64 simulationId);

private:
    void Clear();
    void AppendNewLines();

    qint64 m_nSimulationId = -1;
    // One past the number of the last line shown.
    qint64 m_nShownEnd = 0;
};
