#pragma once

#include <QVector>

#include <map>

// The process-wide managers in the order in which they must outlive one
// another: a manager of lower rank is created first and destroyed last.
enum class ManagerRank_e
{
    Preferences,
    Widget,
    Memory,
    Grid,
    Solution,
    Drawable,
    Variable,
    Task,
    Selectable,
    Shader,
    DataFilter,
    AnalyzeItem,
    Simulation,
    ModuleRegistry
};

// Creators of the manager singletons. Each manager registers its own from its
// source file with a static Registration in the process-wide list, so start-up
// creates managers of every layer without naming them.
class CManagerSingletons
{
public:
    using Creator = void (*)();

    struct Registration
    {
        Registration(ManagerRank_e rank, Creator create);
    };

    // The process-wide list that Registration fills.
    static CManagerSingletons &Process();

    // The ranks of the registered managers of the process, in rank order.
    static QVector<ManagerRank_e> RegisteredRanks() { return Process().Ranks(); }
    // Creates every registered manager, in rank order; each creator runs once.
    static void CreateAll() { Process().RunAll(); }
    // Creates the registered managers ranked below that rank, so that they
    // outlive a manager of that rank created on first use.
    static void CreateBefore(ManagerRank_e rank) { Process().RunBefore(rank); }
    // Creates the registered managers of that rank, for an interface whose
    // one implementation is such a manager.
    static void Create(ManagerRank_e rank) { Process().Run(rank); }

    void Add(ManagerRank_e rank, Creator create);
    // Each ranked once, in rank order.
    QVector<ManagerRank_e> Ranks() const;
    // Every creator runs at most once, marked before it runs: a manager whose
    // constructor asks for the managers before it does not run itself again.
    void RunAll();
    void RunBefore(ManagerRank_e rank);
    void Run(ManagerRank_e rank);

private:
    struct SCreator
    {
        Creator create;
        bool started = false;
    };
    static void Start(SCreator &creator);

    std::multimap<ManagerRank_e, SCreator> m_Creators;
};
