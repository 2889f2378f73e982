#include "core/simulation/ISimulationVariables.h"

template class TInstalledRegistry<ISimulationVariables>;
