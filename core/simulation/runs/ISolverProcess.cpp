/*
 * Holds the one instantiation that the header's extern template declaration refers to.
 */
#include "core/simulation/runs/ISolverProcess.h"

template class TInstalledMaker<ISolverProcess>;
