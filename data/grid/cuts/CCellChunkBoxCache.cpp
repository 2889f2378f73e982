/*
 * Finds a zone's chunk boxes by a key of everything they are built from, and builds them inside
 * the cache's lookup when the key is new. The key compares addresses, counts and stamps but no
 * coordinates or cells, so data changed in place is noticed only through its stamp.
 */
#include "data/grid/cuts/CCellChunkBoxCache.h"

#include "data/grid/IGrid.h"

CCellChunkBoxCache::CCellChunkBoxCache() = default;

CCellChunkBoxCache::~CCellChunkBoxCache() = default;

bool CCellChunkBoxCache::SKey::operator==(const SKey &other) const
{
    return grid == other.grid && stamp == other.stamp && axes[0] == other.axes[0] && axes[1] == other.axes[1] &&
           axes[2] == other.axes[2] && nodeCount == other.nodeCount && cells == other.cells &&
           cellCount == other.cellCount && cellStamp == other.cellStamp;
}

std::shared_ptr<const CCellChunkBoxes> CCellChunkBoxCache::Find(IGrid &grid, bool arrays, const SPlaneNodeTable &nodes,
                                                               const SCgnsCell *cells, qint64 cellCount,
                                                               quint64 cellStamp, int threads)
{
    SKey key;
    key.grid = &grid;
    key.stamp = grid.GetCoordinateStamp();
    // Without a stamp a change could not be noticed, so nothing is kept.
    if (key.stamp == 0)
        return nullptr;
    // Otherwise the axes stay null and the table's addresses play no part in the match.
    if (arrays) {
        key.axes[0] = nodes.x;
        key.axes[1] = nodes.y;
        key.axes[2] = nodes.z;
    }
    key.nodeCount = nodes.count;
    key.cells = cells;
    key.cellCount = cellCount;
    key.cellStamp = cellStamp;
    return m_Boxes.Find(key,
                        [&] { return std::make_shared<const CCellChunkBoxes>(cells, cellCount, nodes, threads); });
}
