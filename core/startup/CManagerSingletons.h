#pragma once

// The process-wide managers in the order in which they must outlive one
// another: a manager of lower rank is created first and destroyed last.
enum class ManagerRank_e
{
    Preferences,
    Widget,
    Memory,
    Grid,
    Drawable,
    Variable,
    Task,
    Selectable,
    Simulation,
    ModuleRegistry
};

// Creators of the manager singletons. Each manager registers its own from its
// source file with a static Registration, so start-up creates managers of
// every layer without naming them.
class CManagerSingletons
{
public:
    using Creator = void (*)();

    struct Registration
    {
        Registration(ManagerRank_e rank, Creator create);
    };

    // Creates every registered manager, in rank order; each creator runs once.
    static void CreateAll();
    // Creates the registered managers ranked below that rank, so that they
    // outlive a manager of that rank created on first use.
    static void CreateBefore(ManagerRank_e rank);
    // Creates the registered managers of that rank, for an interface whose
    // one implementation is such a manager.
    static void Create(ManagerRank_e rank);
};
