#include "core/startup/CManagerSingletons.h"

#include <map>

namespace
{
struct SCreator
{
    CManagerSingletons::Creator create;
    bool started = false;
};

std::multimap<ManagerRank_e, SCreator> &Creators()
{
    static std::multimap<ManagerRank_e, SCreator> creators;
    return creators;
}

// Each creator runs once, marked first: a manager whose constructor asks for
// the managers before it does not run itself again.
void Run(SCreator &creator)
{
    if (creator.started)
        return;
    creator.started = true;
    creator.create();
}
} // namespace

CManagerSingletons::Registration::Registration(ManagerRank_e rank, Creator create)
{
    Creators().emplace(rank, SCreator{create});
}

void CManagerSingletons::CreateAll()
{
    for (auto &entry : Creators())
        Run(entry.second);
}

void CManagerSingletons::Create(ManagerRank_e rank)
{
    const auto range = Creators().equal_range(rank);
    for (auto it = range.first; it != range.second; ++it)
        Run(it->second);
}

void CManagerSingletons::CreateBefore(ManagerRank_e rank)
{
    const auto end = Creators().lower_bound(rank);
    for (auto it = Creators().begin(); it != end; ++it)
        Run(it->second);
}
