#pragma once

#include <QtGlobal>

#include <memory>
#include <utility>
#include <vector>

struct SCgnsCell;

// Builds the node adjacency of a cell table in compressed rows (see
// CUnstructuredGrid::BuildNodeAdjacency) in chunks of cells and of nodes on
// the global thread pool. Every chunk counts into its own row of counters,
// so the lists are filled in cell and node order without atomics and come
// out the same on any number of threads.
class CNodeAdjacencyBuilder
{
public:
    CNodeAdjacencyBuilder(const SCgnsCell *cells, qint64 cellCount, qint64 nodeCount);

    // False when one node has more entries than the counters hold or the
    // nodes more numbers than a delta holds. May
    // throw std::bad_alloc; the chunks themselves never allocate.
    bool Build(std::vector<qint64> &offsets, std::vector<qint64> &neighbours);

private:
    using Chunks = std::vector<std::pair<qint64, qint64>>;
    using Counter = quint32;
    // A higher neighbour less the node it is listed at.
    using Delta = quint32;

    // Each usable edge of the cells at its lower node, in cell order.
    bool FillUpperLists();
    // Each upper list sorted and without repeats, packed at its front, and
    // each node chunk's count of its lists' entries per node.
    void PackUpperLists();
    // Rows: the lower neighbours, in node order, then the packed upper list.
    bool FillRows(std::vector<qint64> &offsets, std::vector<qint64> &neighbours);
    // Turns the counts of chunkCount chunks into where each chunk's entries
    // start inside each node's run and sets starts[node] to where the run
    // starts inside its node chunk, bases[d] to where node chunk d starts;
    // extra[node] more entries end each run. False when a run is longer
    // than a counter holds.
    bool CountsToPositions(size_t chunkCount, qint64 *starts, std::vector<qint64> &bases, const qint64 *extra);
    Counter *CountsOf(size_t chunk) const { return m_counts.get() + chunk * static_cast<size_t>(m_nodeCount); }

    const SCgnsCell *m_cells;
    const qint64 m_nodeCount;
    Chunks m_cellChunks;
    const int m_shift;
    Chunks m_nodeChunks;
    // Left uninitialised: the chunks set what they use.
    std::unique_ptr<Counter[]> m_counts;
    std::unique_ptr<qint64[]> m_upperStart;
    std::unique_ptr<qint64[]> m_upperCount;
    std::unique_ptr<Delta[]> m_upper;
    std::unique_ptr<qint64[]> m_rowStart;
    std::vector<qint64> m_upperBase;
    std::vector<qint64> m_rowBase;
    std::vector<char> m_fits;
};
