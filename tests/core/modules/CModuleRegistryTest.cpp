/*
 * Checks how a registry is filled from a table of factories, initialised, searched and emptied.
 * RegisterModules calls the factories in table order and gives the registry ownership of what they
 * make, and InitializeModules then builds each module's interface once. Both may be called again
 * without effect until UnregisterModules deletes the modules, after which the whole cycle can
 * start over. The table contains a factory that makes nothing and a module that reports its own
 * destruction through a global flag.
 */
#include "core/modules/CModuleRegistry.h"

#include "support/core/CTestModule.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Modules named and typed like the application's, each made by its own factory.
bool g_bFirstDestroyed = false;

// Raises the flag when destroyed, which lets a test see the deletion after the pointer is no
// longer usable.
class CWatchedModule : public CTestModule
{
public:
    using CTestModule::CTestModule;
    ~CWatchedModule() override { g_bFirstDestroyed = true; }
};

IModuleInterface *MakeFirst() { return new CWatchedModule(0, "Frisa"); }
IModuleInterface *MakeCgns() { return new CTestModule(6, "CGNS"); }
IModuleInterface *MakeCgnsStructured() { return new CTestModule(7, "CGNS Structured"); }
IModuleInterface *MakeNothing() { return nullptr; }

// The third factory returns null and must be skipped without ending the run: the types come out as
// 0, 6, 7.
const std::vector<ModuleFactory> kTable = {&MakeFirst, &MakeCgns, &MakeNothing,
                                           &MakeCgnsStructured};

QVector<qint32> Types(const CModuleRegistry &registry)
{
    QVector<qint32> types;
    for (const IModuleInterface *module : registry.GetModules())
        types.append(module->GetType());
    return types;
}
} // namespace

TEST(ModuleRegistryTest, RegistersTheTableOnceInTableOrder)
{
    CModuleRegistry registry;
    RegisterModules(registry, kTable);
    EXPECT_EQ(Types(registry), (QVector<qint32>{0, 6, 7}));
    // The pointers are compared, not just the types, so modules rebuilt by a later call would be
    // noticed.
    const QList<IModuleInterface *> first = registry.GetModules();
    RegisterModules(registry, kTable);
    RegisterModules(registry);
    EXPECT_EQ(registry.GetModules(), first);
}

TEST(ModuleRegistryTest, InitialisesEachModuleOnce)
{
    CModuleRegistry registry;
    RegisterModules(registry, kTable);
    InitializeModules(registry);
    InitializeModules(registry);
    // The cast holds because every module made by the table is a CTestModule or derives from it.
    for (IModuleInterface *module : registry.GetModules())
        EXPECT_EQ(static_cast<CTestModule *>(module)->m_nCreateUiCount, 1);
}

TEST(ModuleRegistryTest, InitialisingAnEmptyRegistryLeavesLaterModulesToBeInitialised)
{
    CModuleRegistry registry;
    // A call that finds no modules must not mark the registry as initialised, or the modules added
    // next would never get their interface.
    InitializeModules(registry);
    RegisterModules(registry, kTable);
    InitializeModules(registry);
    EXPECT_EQ(static_cast<CTestModule *>(registry.GetModules().first())->m_nCreateUiCount, 1);
}

TEST(ModuleRegistryTest, FindsModulesByExactNameAndByType)
{
    CModuleRegistry registry;
    RegisterModules(registry, kTable);
    struct NameCase
    {
        QString name;
        qint32 type; // -1: none found
    };
    // The whole name has to match, with its case and without extra spaces. "CGNS" is also the
    // start of "CGNS Structured", so a prefix search could return the wrong module.
    const NameCase names[] = {
        {"CGNS", 6},  {"CGNS Structured", 7}, {"Frisa", 0}, {"frisa", -1},
        {"cgns", -1}, {"Frisa ", -1},         {"", -1},
    };
    for (const NameCase &c : names) {
        const IModuleInterface *module = FindModuleByName(registry, c.name);
        EXPECT_EQ(module ? module->GetType() : -1, c.type) << c.name.toStdString();
    }
    for (qint64 type : {0, 6, 7})
        EXPECT_EQ(FindModuleByType(registry, type)->GetType(), type);
    for (qint64 type : {4, 5, -1, 42})
        EXPECT_EQ(FindModuleByType(registry, type), nullptr) << type;
}

TEST(ModuleRegistryTest, DestroyingTheRegistryDeletesItsModules)
{
    // The flag is global and other tests destroy such modules too, so it is lowered before use.
    g_bFirstDestroyed = false;
    auto registry = std::make_unique<CModuleRegistry>();
    RegisterModules(*registry, kTable);
    registry.reset();
    EXPECT_TRUE(g_bFirstDestroyed);
}

TEST(ModuleRegistryTest, UnregisteringDeletesTheModulesAndLetsNewOnesBeBuilt)
{
    g_bFirstDestroyed = false;
    CModuleRegistry registry;
    RegisterModules(registry, kTable);
    InitializeModules(registry);
    // This has to forget the initialised state along with the modules, otherwise the new ones
    // would end with a count of 0.
    UnregisterModules(registry);
    EXPECT_TRUE(g_bFirstDestroyed);
    EXPECT_TRUE(registry.IsEmpty());
    RegisterModules(registry, kTable);
    InitializeModules(registry);
    EXPECT_EQ(Types(registry), (QVector<qint32>{0, 6, 7}));
    for (IModuleInterface *module : registry.GetModules())
        EXPECT_EQ(static_cast<CTestModule *>(module)->m_nCreateUiCount, 1);
}
