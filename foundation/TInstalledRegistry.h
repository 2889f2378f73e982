#pragma once

// The one installed instance of a registry interface: a manager installs
// itself, tests install doubles. Derive the interface from
// TInstalledRegistry<Interface>.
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

class IAnalyzeItemRegistry;
class IDataFilterRegistry;
class IDrawableRegistry;
extern template class TInstalledRegistry<IAnalyzeItemRegistry>;
extern template class TInstalledRegistry<IDataFilterRegistry>;
extern template class TInstalledRegistry<IDrawableRegistry>;
