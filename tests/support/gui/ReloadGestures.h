#pragma once

#include <QVector>

class ISimulation;
class QWidget;

// Clicks the reload button of the window's item panel of the view and
// simulation, as a user does, and lets the window follow; false when the
// panel or a shown button is missing.
bool ClickReloadButton(const QWidget &window, qint64 viewId, qint64 simulationId);

// The simulation's times in order.
QVector<double> SimulationTimes(const ISimulation &simulation);
