#include "core/simulation/IStlGeometryRestorer.h"

template class TInstalledRegistry<IStlGeometryRestorer>;
