#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

// The node-to-node adjacency of one unstructured zone in compressed rows:
// the neighbours of node i are neighbours[offsets[i]] to
// neighbours[offsets[i + 1] - 1], ascending, without duplicates and
// without i itself.
struct SNodeAdjacency
{
    qint64 simulationId = -1;
    qint64 nodeCount = 0;
    std::vector<qint64> offsets;
    std::vector<qint64> neighbours;
};

// A lookup result of the adjacency cache: the shared adjacency, which keeps
// the two arrays alive, or nulls when none is available.
struct SNodeAdjacencyLookup
{
    std::shared_ptr<const SNodeAdjacency> adjacency;
    const qint64 *offsets = nullptr;
    const qint64 *neighbours = nullptr;
};
