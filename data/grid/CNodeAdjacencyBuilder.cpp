/*
 * Turns cells into node adjacency rows: the entries of neighbours from offsets[i] up to offsets[i
 * + 1] are the nodes that share an edge with node i, ascending and without repeats. Each edge is
 * first filed under its lower node as a difference, then the lists are sorted and packed, and last
 * each pair is written into the rows of both its nodes. A counter table with one run of counters
 * per chunk gives each chunk its own slots to write. The steps must run in the order Build calls
 * them, since each reads the counters or lists left by the one before.
 */
#include "data/grid/CNodeAdjacencyBuilder.h"

#include "data/gradients/ParallelChunks.h"
#include "data/grid/CUnstructuredGrid.h"
#include "foundation/UsableThreadCount.h"
#include "foundation/geometry/CellTopology.h"

#include <algorithm>
#include <limits>

namespace {

// Cells or nodes per chunk, at the least.
constexpr qint64 kChunk = 16384;
// Lists up to this long are packed by insertion, longer ones sorted.
constexpr qint64 kInsertionLimit = 64;

// Visits every usable edge of the cells [first, end) once per cell, as
// (lower node, higher node). Cells mostly share a type, so the edge table
// is looked up only when the type changes.
template <typename Visit>
void ForEachEdge(const SCgnsCell *cells, qint64 first, qint64 end, qint64 nodeCount, const Visit &visit)
{
    static const QHash<int, int> types = IntPairHash();
    const ElementLists &edgeTables = ElementEdgeVertices();
    bool known = false;
    qint32 code = 0;
    const QVector<qint64> *edges = nullptr;
    for (qint64 e = first; e < end; ++e) {
        const SCgnsCell &cell = cells[e];
        if (!cell.nodes || cell.nodeCount <= 0)
            continue;
        if (!known || cell.type != code) {
            known = true;
            code = cell.type;
            const auto type = types.constFind(code);
            const bool listed = type != types.constEnd() && *type >= 0 && *type < edgeTables.size();
            edges = listed ? &edgeTables.at(*type) : nullptr;
        }
        if (!edges)
            continue;
        const qint64 *pairs = edges->constData();
        for (int at = 0; at + 1 < edges->size(); at += 2) {
            const qint64 a = pairs[at], b = pairs[at + 1];
            // Positions outside the cell's node list and edges collapsed onto one node are
            // dropped, as are nodes outside the grid once the offset is added. FillUpperLists runs
            // this twice over the same cells and depends on getting identical edges both times.
            if (a < 0 || b < 0 || a >= cell.nodeCount || b >= cell.nodeCount || cell.nodes[a] == cell.nodes[b])
                continue;
            const qint64 na = cell.nodes[a] + cell.nodeOffset;
            const qint64 nb = cell.nodes[b] + cell.nodeOffset;
            if (na < 0 || nb < 0 || na >= nodeCount || nb >= nodeCount)
                continue;
            visit(std::min(na, nb), std::max(na, nb));
        }
    }
}

// Sorts [from, to) and drops repeats; returns how many are kept at the front.
template <typename T>
qint64 PackAscending(T *from, T *to)
{
    if (to - from > kInsertionLimit) {
        std::sort(from, to);
        return std::unique(from, to) - from;
    }
    qint64 kept = 0;
    // The sorted front never passes the read position, so copying the value first is enough to
    // keep it. 5, 3, 5 becomes 3, 5 and returns 2.
    for (const T *at = from; at != to; ++at) {
        const T value = *at;
        qint64 slot = kept;
        while (slot > 0 && from[slot - 1] > value)
            --slot;
        if (slot > 0 && from[slot - 1] == value)
            continue;
        std::copy_backward(from + slot, from + kept, from + kept + 1);
        from[slot] = value;
        ++kept;
    }
    return kept;
}

// Chunks of count items, at most `most` in each, one per core if they fit.
std::vector<std::pair<qint64, qint64>> ChunksOfAtMost(qint64 count, qint64 most)
{
    const int threads = UsableThreadCount();
    return SplitIntoChunks(count, static_cast<int>(std::max<qint64>(threads, (count + most - 1) / most)), kChunk);
}

// The most cells of a chunk whose every edge may count at one node.
qint64 MostCellsPerChunk()
{
    // One node may be the lower end of every edge in a chunk, and its count must not wrap. With 12
    // edges at most, the limit is 4294967295 / 12 = 357913941 cells.
    const ElementCounts &edges = ElementEdgeCount();
    const qint64 most = std::max<qint64>(1, *std::max_element(edges.begin(), edges.end()));
    return static_cast<qint64>(std::numeric_limits<quint32>::max()) / most;
}

// Node chunks are a power of two long, about one per core, so that a
// node's chunk is node >> shift.
int NodeChunkShift(qint64 nodeCount)
{
    const qint64 threads = UsableThreadCount();
    // For 1,000,000 nodes and 8 threads, wanted is 125000, the shift becomes 17 and chunks of
    // 131072 nodes make 8. The shift is never below 14, the power that gives kChunk.
    const qint64 wanted = (nodeCount + threads - 1) / threads;
    int shift = 0;
    while ((qint64{1} << shift) < std::max(wanted, kChunk))
        ++shift;
    return shift;
}

std::vector<std::pair<qint64, qint64>> NodeChunks(qint64 nodeCount, int shift)
{
    std::vector<std::pair<qint64, qint64>> chunks;
    for (qint64 first = 0; first < nodeCount; first += qint64{1} << shift)
        chunks.emplace_back(first, std::min(nodeCount, first + (qint64{1} << shift)));
    return chunks;
}

} // namespace

CNodeAdjacencyBuilder::CNodeAdjacencyBuilder(const SCgnsCell *cells, qint64 cellCount, qint64 nodeCount)
    : m_cells(cells), m_nodeCount(nodeCount), m_cellChunks(ChunksOfAtMost(cellCount, MostCellsPerChunk())),
      m_shift(NodeChunkShift(nodeCount)), m_nodeChunks(NodeChunks(nodeCount, m_shift))
{
}

bool CNodeAdjacencyBuilder::Build(std::vector<qint64> &offsets, std::vector<qint64> &neighbours)
{
    const auto n = static_cast<size_t>(m_nodeCount);
    // Differences between node numbers reach the count less one and must fit Delta. A false
    // result, here or later, leaves offsets and neighbours untouched.
    if (m_nodeCount - 1 > static_cast<qint64>(std::numeric_limits<Delta>::max()))
        return false;
    // One table serves both phases, first with a run per cell chunk, then per node chunk, hence
    // the larger of the two. It starts uninitialised; each chunk clears its own run before
    // counting.
    m_counts.reset(new Counter[std::max(m_cellChunks.size(), m_nodeChunks.size()) * n]);
    m_upperStart.reset(new qint64[n]);
    m_upperCount.reset(new qint64[n]);
    m_rowStart.reset(new qint64[n]);
    m_upperBase.assign(m_nodeChunks.size() + 1, 0);
    m_rowBase.assign(m_nodeChunks.size() + 1, 0);
    m_fits.assign(m_nodeChunks.size(), 1);
    if (!FillUpperLists())
        return false;
    PackUpperLists();
    return FillRows(offsets, neighbours);
}

bool CNodeAdjacencyBuilder::FillUpperLists()
{
    const auto n = static_cast<size_t>(m_nodeCount);
    RunIndexed(m_cellChunks.size(), [&](size_t c) {
        Counter *counts = CountsOf(c);
        std::fill(counts, counts + n, 0);
        ForEachEdge(m_cells, m_cellChunks[c].first, m_cellChunks[c].second, m_nodeCount,
                    [counts](qint64 lower, qint64) { ++counts[lower]; });
    });
    if (!CountsToPositions(m_cellChunks.size(), m_upperStart.get(), m_upperBase, nullptr))
        return false;
    m_upper.reset(new Delta[static_cast<size_t>(m_upperBase.back())]);
    // The counters now hold where this chunk's entries begin within each node's list, so chunks
    // write to separate slots. Starts are still relative to the node chunk, hence the added base.
    RunIndexed(m_cellChunks.size(), [&](size_t c) {
        Counter *positions = CountsOf(c);
        Delta *upper = m_upper.get();
        const qint64 *starts = m_upperStart.get();
        const qint64 *bases = m_upperBase.data();
        const int shift = m_shift;
        ForEachEdge(m_cells, m_cellChunks[c].first, m_cellChunks[c].second, m_nodeCount,
                    [=](qint64 lower, qint64 higher) {
                        upper[bases[lower >> shift] + starts[lower] + positions[lower]++] =
                            static_cast<Delta>(higher - lower);
                    });
    });
    return true;
}

void CNodeAdjacencyBuilder::PackUpperLists()
{
    const auto n = static_cast<size_t>(m_nodeCount);
    Delta *upper = m_upper.get();
    RunIndexed(m_nodeChunks.size(), [&](size_t d) {
        const qint64 first = m_nodeChunks[d].first, end = m_nodeChunks[d].second;
        // This chunk's starts are made whole here; no other chunk reads them.
        for (qint64 node = first; node < end; ++node)
            m_upperStart[node] += m_upperBase[d];
        Counter *counts = CountsOf(d);
        std::fill(counts, counts + n, 0);
        for (qint64 node = first; node < end; ++node) {
            Delta *from = upper + m_upperStart[node];
            // Reads the start of the next node, which the loop above must already have made whole.
            const qint64 listEnd = node + 1 < end ? m_upperStart[node + 1] : m_upperBase[d + 1];
            const qint64 kept = PackAscending(from, upper + listEnd);
            // Packing leaves gaps behind the kept entries, so the length has to be stored.
            m_upperCount[node] = kept;
            // Counts how many lower neighbours this chunk will add to the row of each higher node.
            // That node may lie in another chunk, but the counters are this chunk's own.
            for (const Delta *at = from; at != from + kept; ++at)
                ++counts[node + *at];
        }
    });
}

bool CNodeAdjacencyBuilder::FillRows(std::vector<qint64> &offsets, std::vector<qint64> &neighbours)
{
    const auto n = static_cast<size_t>(m_nodeCount);
    // The upper counts are passed as extra room, so a row is its lower neighbours followed by its
    // higher ones.
    if (!CountsToPositions(m_nodeChunks.size(), m_rowStart.get(), m_rowBase, m_upperCount.get()))
        return false;
    offsets.resize(n + 1);
    neighbours.resize(static_cast<size_t>(m_rowBase.back()));
    qint64 *rows = neighbours.data();
    const Delta *upper = m_upper.get();
    RunIndexed(m_nodeChunks.size(), [&](size_t d) {
        Counter *positions = CountsOf(d);
        const qint64 first = m_nodeChunks[d].first, end = m_nodeChunks[d].second;
        for (qint64 node = first; node < end; ++node) {
            offsets[static_cast<size_t>(node)] = m_rowBase[d] + m_rowStart[node];
            const qint64 rowEnd = node + 1 < end ? m_rowBase[d] + m_rowStart[node + 1] : m_rowBase[d + 1];
            const Delta *from = upper + m_upperStart[node];
            qint64 *out = rows + rowEnd - m_upperCount[node];
            for (const Delta *at = from; at != from + m_upperCount[node]; ++at) {
                const qint64 higher = node + *at;
                *out++ = higher;
                // Lower neighbours land in rising order without a sort, because nodes rise within
                // a chunk and slots are laid out in chunk order. For a single triangle 0, 1, 2 the
                // rows are 1 2, 0 2 and 0 1, with offsets 0, 2, 4, 6.
                rows[m_rowBase[static_cast<size_t>(higher >> m_shift)] + m_rowStart[higher] + positions[higher]++] =
                    node;
            }
        }
    });
    offsets[n] = m_rowBase.back();
    return true;
}

// Turns counts into positions in place and sets where each node's slots start within its node
// chunk. Afterwards bases[d] is the first slot of node chunk d and the last entry is the total;
// bases[0] must be 0 on entry.
bool CNodeAdjacencyBuilder::CountsToPositions(size_t chunkCount, qint64 *starts, std::vector<qint64> &bases,
                                              const qint64 *extra)
{
    const auto n = static_cast<size_t>(m_nodeCount);
    const size_t nodeChunks = m_nodeChunks.size();
    RunIndexed(nodeChunks, [&](size_t d) {
        qint64 position = 0;
        for (auto node = static_cast<size_t>(m_nodeChunks[d].first); node < static_cast<size_t>(m_nodeChunks[d].second);
             ++node) {
            starts[node] = position;
            qint64 run = 0;
            for (size_t c = 0; c < chunkCount; ++c) {
                // Counts of 2, 0 and 3 in three chunks become positions 0, 2 and 2, with a run of
                // 5.
                Counter &count = m_counts[c * n + node];
                const qint64 made = count;
                count = static_cast<Counter>(run);
                run += made;
            }
            // Positions advance up to run, so run has to fit a Counter or the build is given up.
            // The extra room stays out of the test, since positions only cover the counted part.
            if (run > static_cast<qint64>(std::numeric_limits<Counter>::max()))
                m_fits[d] = 0;
            position += run + (extra ? extra[node] : 0);
        }
        bases[d + 1] = position;
    });
    if (std::find(m_fits.begin(), m_fits.end(), 0) != m_fits.end())
        return false;
    // Needs the size of each node chunk, so it can only follow the loop above.
    for (size_t d = 0; d < nodeChunks; ++d)
        bases[d + 1] += bases[d];
    return true;
}
