#pragma once

#include "data/gradients/SNodeAdjacency.h"

#include <QHash>
#include <QMutex>
#include <QPair>

// The process-wide cache of the node adjacencies of unstructured zones, by
// (simulation id, item id). One adjacency serves every time step of a zone
// with the same node count; a zone asked for with another node count is
// built again and replaces it. Safe on any thread: a build holds the cache
// lock, so concurrent requests for one zone build it once.
class CNodeAdjacencyCache
{
public:
    using Key = QPair<qint64, qint64>;

    static CNodeAdjacencyCache &Instance();

    CNodeAdjacencyCache() = default;
    CNodeAdjacencyCache(const CNodeAdjacencyCache &) = delete;
    CNodeAdjacencyCache &operator=(const CNodeAdjacencyCache &) = delete;

    // The adjacency of the first nodeCount nodes of the item's zone, built
    // from the grid of the item at the time when not cached; empty when the
    // item has no unstructured grid, the build fails or memory runs out.
    SNodeAdjacencyLookup Get(qint64 simulationId, qint64 itemId, double time, qint64 nodeCount);
    void Insert(const Key &key, std::shared_ptr<const SNodeAdjacency> adjacency);
    // Holders of an adjacency of the simulation keep it.
    void DropSimulation(qint64 simulationId);
    // The number of adjacencies held.
    int GetCount();

private:
    static SNodeAdjacencyLookup LookupOf(const std::shared_ptr<const SNodeAdjacency> &adjacency);

    QMutex m_mutex;
    QHash<Key, std::shared_ptr<const SNodeAdjacency>> m_adjacencies;
};
