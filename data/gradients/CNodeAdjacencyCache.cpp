/*
 * Builds and keeps the neighbour lists of unstructured zones. Get returns a cached adjacency when
 * its node count fits, and otherwise fetches the grid, has the zone build one and stores it.
 * Callers receive a lookup that shares ownership, so dropping a cached adjacency does not free it
 * under them.
 */
#include "data/gradients/CNodeAdjacencyCache.h"

#include "data/grid/CUnstructuredGrid.h"
#include "data/managers/CGridManager.h"
#include "foundation/CDebugLog.h"

#include <QMutexLocker>

#include <new>

CNodeAdjacencyCache &CNodeAdjacencyCache::Instance()
{
    static CNodeAdjacencyCache cache;
    return cache;
}

SNodeAdjacencyLookup CNodeAdjacencyCache::LookupOf(const std::shared_ptr<const SNodeAdjacency> &adjacency)
{
    SNodeAdjacencyLookup lookup;
    if (!adjacency)
        return lookup;
    lookup.adjacency = adjacency;
    lookup.offsets = adjacency->offsets.data();
    // Null for a zone without neighbours; the gradient scheme accepts that when the last offset is
    // 0.
    lookup.neighbours = adjacency->neighbours.empty() ? nullptr : adjacency->neighbours.data();
    return lookup;
}

SNodeAdjacencyLookup CNodeAdjacencyCache::Get(qint64 simulationId, qint64 itemId, double time, qint64 nodeCount)
{
    QMutexLocker lock(&m_mutex);
    if (nodeCount <= 0)
        return SNodeAdjacencyLookup{};
    const Key key(simulationId, itemId);
    const auto cached = m_adjacencies.constFind(key);
    // The time is not compared: a cached adjacency of 500 nodes serves another time step with 500
    // nodes, while a request for 600 builds anew.
    if (cached != m_adjacencies.constEnd() && (*cached)->nodeCount == nodeCount)
        return LookupOf(*cached);

    IGrid *grid = CGridManager::Instance().getGrid(simulationId, itemId, -1, time);
    if (!grid)
        return SNodeAdjacencyLookup{};
    auto *zone = dynamic_cast<CUnstructuredGrid *>(grid->GetRootGrid());
    auto adjacency = std::make_shared<SNodeAdjacency>();
    bool built = false;
    if (zone) {
        // Running out of memory is turned into an empty lookup instead of an exception for the
        // caller.
        try {
            built = zone->BuildNodeAdjacency(nodeCount, adjacency->offsets, adjacency->neighbours);
        } catch (const std::bad_alloc &) {
            DebugLog(QStringLiteral("CNodeAdjacencyCache: out of memory building the node adjacency for %1 nodes - "
                                    "gradient scalars unavailable for item %2")
                         .arg(nodeCount)
                         .arg(itemId),
                     0, false, false);
        }
    }
    grid->Dispose();
    // A failure is not stored, so the next request tries again.
    if (!built)
        return SNodeAdjacencyLookup{};
    // DropSimulation matches on this stored id and not on the key, so an adjacency given to Insert
    // must carry it too.
    adjacency->simulationId = simulationId;
    adjacency->nodeCount = nodeCount;
    m_adjacencies.insert(key, adjacency);
    return LookupOf(adjacency);
}

void CNodeAdjacencyCache::Insert(const Key &key, std::shared_ptr<const SNodeAdjacency> adjacency)
{
    QMutexLocker lock(&m_mutex);
    m_adjacencies.insert(key, std::move(adjacency));
}

void CNodeAdjacencyCache::DropSimulation(qint64 simulationId)
{
    QMutexLocker lock(&m_mutex);
    for (auto it = m_adjacencies.begin(); it != m_adjacencies.end();) {
        if ((*it)->simulationId == simulationId)
            it = m_adjacencies.erase(it);
        else
            ++it;
    }
}

int CNodeAdjacencyCache::GetCount()
{
    QMutexLocker lock(&m_mutex);
    return m_adjacencies.size();
}
