/*
 * Keeps the creators in a multimap sorted by rank, filled by static Registration objects; the
 * three ways to run them differ only in the range they walk and share Start and its per-entry
 * flag.
 */
#include "core/startup/CManagerSingletons.h"

CManagerSingletons::Registration::Registration(ManagerRank_e rank, Creator create)
{
    Process().Add(rank, create);
}

CManagerSingletons &CManagerSingletons::Process()
{
    // Built on first use, because static registrations in other source files run in no fixed
    // order.
    static CManagerSingletons process;
    return process;
}

void CManagerSingletons::Add(ManagerRank_e rank, Creator create)
{
    m_Creators.emplace(rank, SCreator{create});
}

QVector<ManagerRank_e> CManagerSingletons::Ranks() const
{
    QVector<ManagerRank_e> ranks;
    for (const auto &entry : m_Creators) {
        // Equal ranks are neighbours in the multimap, so comparing with the last one is enough.
        if (ranks.isEmpty() || ranks.last() != entry.first)
            ranks.append(entry.first);
    }
    return ranks;
}

void CManagerSingletons::Start(SCreator &creator)
{
    if (creator.started)
        return;
    creator.started = true;
    creator.create();
}

void CManagerSingletons::RunAll()
{
    for (auto &entry : m_Creators)
        Start(entry.second);
}

void CManagerSingletons::RunBefore(ManagerRank_e rank)
{
    const auto end = m_Creators.lower_bound(rank);
    for (auto it = m_Creators.begin(); it != end; ++it)
        Start(it->second);
}

void CManagerSingletons::Run(ManagerRank_e rank)
{
    const auto range = m_Creators.equal_range(rank);
    for (auto it = range.first; it != range.second; ++it)
        Start(it->second);
}
