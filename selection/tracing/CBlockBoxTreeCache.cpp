/*
 * Answers a request for a block's box tree by putting the grid's present state into a key for the
 * cache, with a function that builds the tree from the locator when the cache holds none for that
 * key.
 */
#include "selection/tracing/CBlockBoxTreeCache.h"

#include "data/grid/IGrid.h"
#include "selection/tracing/CBlockBoxTree.h"

CBlockBoxTreeCache::CBlockBoxTreeCache() = default;

CBlockBoxTreeCache::~CBlockBoxTreeCache() = default;

bool CBlockBoxTreeCache::SKey::operator==(const SKey &other) const
{
    // Arrays are compared by address, not by content, so new values written in place show only
    // through the stamp.
    return grid == other.grid && stamp == other.stamp && axes[0] == other.axes[0] && axes[1] == other.axes[1] &&
           axes[2] == other.axes[2] && dims == other.dims && pad == other.pad;
}

std::shared_ptr<const CBlockBoxTree> CBlockBoxTreeCache::Find(IGrid &grid, const double *const axes[3],
                                                              const CBlockCellLocator &locator)
{
    SKey key;
    key.grid = &grid;
    key.stamp = grid.GetCoordinateStamp();
    // Stamp 0 could not reveal a later change of the coordinates, so nothing is cached.
    if (key.stamp == 0)
        return nullptr;
    for (int a = 0; a < 3; ++a)
        key.axes[a] = axes[a];
    key.dims = locator.GetDims();
    key.pad = locator.GetPad();
    return m_Trees.Find(key, [&] { return std::make_shared<const CBlockBoxTree>(locator); });
}
