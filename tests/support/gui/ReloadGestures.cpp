/*
 * Presses an item panel's reload button and reads a simulation's times, so that a test can compare
 * them around a reload.
 */
#include "support/gui/ReloadGestures.h"

#include "core/simulation/ISimulation.h"
#include "gui/panels/CItemPanel.h"
#include "support/gui/WindowGestures.h"

#include <QAbstractButton>
#include <QCoreApplication>

bool ClickReloadButton(const QWidget &window, qint64 viewId, qint64 simulationId)
{
    CItemPanel *panel = FindItemPanel(window, viewId, simulationId);
    auto *button = panel ? panel->findChild<QAbstractButton *>("m_pRefreshSimulationB") : nullptr;
    // A hidden button counts as missing, because click() would work on it although no user could
    // reach it.
    if (!button || !button->isVisible())
        return false;
    button->click();
    QCoreApplication::processEvents();
    return true;
}

QVector<double> SimulationTimes(const ISimulation &simulation)
{
    QVector<double> times;
    // Times are asked for from one on: a count of 3 reads 1.0, 2.0 and 3.0.
    for (int n = 0; n < simulation.GetTimeCount(); ++n)
        times.append(simulation.GetTimeAt(n + 1.0));
    return times;
}
