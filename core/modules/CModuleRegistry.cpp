/*
 * Fills the process-wide registry from a table of module factories, builds the modules' interfaces
 * and tears them down. The calls go in the order InstallModuleTable, RegisterModules,
 * InitializeModules, and m_nInitializedCount records how far the last has come. UnregisterModules
 * brings the registry back to its empty start, and the destructor goes through it too.
 */
#include "core/modules/CModuleRegistry.h"

#include "core/modules/CLoadedDataReleasers.h"
#include "core/modules/IModuleInterface.h"
#include "core/startup/CManagerSingletons.h"

CModuleRegistry::~CModuleRegistry()
{
    UnregisterModules(*this);
}

CModuleRegistry &GetModuleRegistry()
{
    static CModuleRegistry registry;
    return registry;
}

namespace
{
const std::vector<ModuleFactory> *g_pInstalledModuleTable = nullptr;
} // namespace

void InstallModuleTable(const std::vector<ModuleFactory> &table)
{
    // Keeps only the address, so the table must outlive every later RegisterModules call that
    // reads it.
    g_pInstalledModuleTable = &table;
}

void RegisterModules(CModuleRegistry &registry)
{
    static const std::vector<ModuleFactory> kNoModules;
    RegisterModules(registry, g_pInstalledModuleTable ? *g_pInstalledModuleTable : kNoModules);
}

void RegisterModules(CModuleRegistry &registry, const std::vector<ModuleFactory> &table)
{
    if (!registry.IsEmpty())
        return;
    for (ModuleFactory factory : table) {
        // A factory may return null, which leaves its module out of the registry.
        if (IModuleInterface *module = factory())
            registry.m_Modules.append(module);
    }
}

void InitializeModules(CModuleRegistry &registry)
{
    const QList<IModuleInterface *> modules = registry.m_Modules;
    for (int i = registry.m_nInitializedCount; i < modules.size(); ++i) {
        // Counted before CreateUi runs, so a nested call from inside it goes on with the next
        // module and does not build this one twice.
        registry.m_nInitializedCount = i + 1;
        modules.at(i)->CreateUi();
    }
}

void UnregisterModules(CModuleRegistry &registry)
{
    const QList<IModuleInterface *> modules = registry.m_Modules;
    registry.m_Modules.clear();
    registry.m_nInitializedCount = 0;
    qDeleteAll(modules);
}

IModuleInterface *FindModuleByName(const CModuleRegistry &registry, const QString &name)
{
    for (IModuleInterface *module : registry.GetModules()) {
        if (module->GetName() == name)
            return module;
    }
    return nullptr;
}

IModuleInterface *FindModuleByType(const CModuleRegistry &registry, qint64 type)
{
    for (IModuleInterface *module : registry.GetModules()) {
        if (module->GetType() == type)
            return module;
    }
    return nullptr;
}

void ReleaseLoadedData()
{
    CLoadedDataReleasers::ReleaseAll();
}

namespace
{
const CManagerSingletons::Registration kManagerRegistration(ManagerRank_e::ModuleRegistry, [] { GetModuleRegistry(); });
} // namespace
