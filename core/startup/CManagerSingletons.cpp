#include "core/startup/CManagerSingletons.h"

#include <map>

namespace
{
std::multimap<ManagerRank_e, CManagerSingletons::Creator> &Creators()
{
    static std::multimap<ManagerRank_e, CManagerSingletons::Creator> creators;
    return creators;
}
} // namespace

CManagerSingletons::Registration::Registration(ManagerRank_e rank, Creator create)
{
    Creators().emplace(rank, create);
}

void CManagerSingletons::CreateAll()
{
    for (const auto &entry : Creators())
        entry.second();
}

void CManagerSingletons::Create(ManagerRank_e rank)
{
    const auto range = Creators().equal_range(rank);
    for (auto it = range.first; it != range.second; ++it)
        it->second();
}

void CManagerSingletons::CreateBefore(ManagerRank_e rank)
{
    const auto end = Creators().lower_bound(rank);
    for (auto it = Creators().begin(); it != end; ++it)
        it->second();
}
