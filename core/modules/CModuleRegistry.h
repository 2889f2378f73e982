#pragma once

#include <QList>
#include <QString>

#include <vector>

class IModuleInterface;

// Makes one module; the module table lists one per module in registry order.
using ModuleFactory = IModuleInterface *(*)();

// The ordered list of module instances. It owns the modules: destroying it
// empties the list first and then deletes every module.
class CModuleRegistry
{
public:
    CModuleRegistry() = default;
    ~CModuleRegistry();

    CModuleRegistry(const CModuleRegistry &) = delete;
    CModuleRegistry &operator=(const CModuleRegistry &) = delete;

    const QList<IModuleInterface *> &GetModules() const { return m_Modules; }
    bool IsEmpty() const { return m_Modules.isEmpty(); }

private:
    friend void RegisterModules(CModuleRegistry &, const std::vector<ModuleFactory> &);
    friend void InitializeModules(CModuleRegistry &);
    friend void UnregisterModules(CModuleRegistry &);

    QList<IModuleInterface *> m_Modules;
    int m_nInitializedCount = 0; // modules whose interface is built
};

// The process-wide registry.
CModuleRegistry &GetModuleRegistry();

// The application's module table, which the entry point installs before the
// modules are registered; none is installed in tests that register their own.
void InstallModuleTable(const std::vector<ModuleFactory> &table);

// Fills an empty registry with the modules of the installed module table, in
// table order; a filled registry is left as it is.
void RegisterModules(CModuleRegistry &registry);
void RegisterModules(CModuleRegistry &registry, const std::vector<ModuleFactory> &table);

// Builds the user interface of every module, in registry order, once per
// module: a second call (a batch operation that builds a main window) leaves
// the modules already built alone.
void InitializeModules(CModuleRegistry &registry);

// Empties the registry first and then deletes every module, so that it can be
// filled and its modules built again.
void UnregisterModules(CModuleRegistry &registry);

// The first module with exactly that name (case-sensitive), or null.
IModuleInterface *FindModuleByName(const CModuleRegistry &registry, const QString &name);
// The first module with that type id, or null.
IModuleInterface *FindModuleByType(const CModuleRegistry &registry, qint64 type);

// Lets go of the loaded grids and solutions, so that the data is read again
// on its next use, and makes the registries forget those of simulations no
// longer open; modules call it before results are analysed or reloaded. The
// open simulations keep their grids and solutions registered.
void ReleaseLoadedData();
