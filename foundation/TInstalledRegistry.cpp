#include "foundation/TInstalledRegistry.h"


template <class Registry>
Registry *TInstalledRegistry<Registry>::Installed = nullptr;

template <class Registry>
Registry *TInstalledRegistry<Registry>::Current()
{
    return Installed;
}

template <class Registry>
Registry *TInstalledRegistry<Registry>::Install(Registry *registry)
{
    Registry *previous = Installed;
    Installed = registry;
    return previous;
}

template <class Registry>
void TInstalledRegistry<Registry>::Forget(const Registry *registry)
{
    if (Installed == registry)
        Installed = nullptr;
}

class IAnalyzeItemRegistry;
class IDataFilterRegistry;
class IDrawableRegistry;
template class TInstalledRegistry<IAnalyzeItemRegistry>;
template class TInstalledRegistry<IDataFilterRegistry>;
template class TInstalledRegistry<IDrawableRegistry>;
