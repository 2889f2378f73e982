#pragma once

// The one installed instance of a registry interface: a manager installs
// itself, tests install doubles. Derive the interface from
// TInstalledRegistry<Interface>, declare the instance extern in its header
// and instantiate it in its source.
template <class Registry>
class TInstalledRegistry
{
public:
    // The installed registry; null while none is.
    static Registry *Current();
    // Installs a registry (null uninstalls); returns the one it replaces.
    static Registry *Install(Registry *registry);

protected:
    // Uninstalls the registry if it is the installed one.
    static void Forget(const Registry *registry);

private:
    static Registry *Installed;
};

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
extern template class TInstalledRegistry<IAnalyzeItemRegistry>;
extern template class TInstalledRegistry<IDataFilterRegistry>;
extern template class TInstalledRegistry<IDrawableRegistry>;
