#include "foundation/TInstalledRegistry.h"

#include "foundation/pack/IAnalyzeItemRegistry.h"
#include "foundation/pack/IDataFilterRegistry.h"

template class TInstalledRegistry<IAnalyzeItemRegistry>;
template class TInstalledRegistry<IDataFilterRegistry>;
