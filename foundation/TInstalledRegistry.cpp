/*
 * Compiles the registry code once for the three interfaces declared extern.
 */
#include "foundation/TInstalledRegistry.h"

template class TInstalledRegistry<IAnalyzeItemRegistry>;
template class TInstalledRegistry<IDataFilterRegistry>;
template class TInstalledRegistry<IDrawableRegistry>;
