#include "core/simulation/ISolverProcess.h"

template class TInstalledMaker<ISolverProcess>;
