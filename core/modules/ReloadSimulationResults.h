#pragma once

#include <QtGlobal>

#include <functional>

class ISimulation;

// The reload command over an analysis simulation found by find: the loaded
// grids and solutions are released; with two or more time steps a menu
// asks whether only additional transient data is loaded or everything
// again (closing it cancels); the reload runs as one load of the
// simulation, then the window's time controls follow and the views are
// redrawn. False when cancelled or the simulation closed meanwhile.
bool ReloadSimulationResults(qint64 simulationId, const std::function<ISimulation *(qint64)> &find,
                             const std::function<void(ISimulation &simulation, bool additionalOnly)> &reload);
