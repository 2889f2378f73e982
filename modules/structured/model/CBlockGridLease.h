#pragma once

#include "data/memory/TDisposeHandle.h"
#include "selection/tracing/CBlockCellLocator.h"

#include <memory>

class CBlock;
class CBlockBoxTree;
class CBlockBoxTreeCache;
class IGrid;

// A block's grid at a time, taken from the grid manager once and given back when the lease ends, with a
// cell locator over its coordinates and, once asked for, the box tree of its every node: a run of
// searches on one thread looks the grid up once. The grid must not change while the lease lives.
class CBlockGridLease
{
public:
    CBlockGridLease(const CBlock &block, double time);
    ~CBlockGridLease();
    CBlockGridLease(const CBlockGridLease &) = delete;
    CBlockGridLease &operator=(const CBlockGridLease &) = delete;

    // False without a grid, without every node or without coordinate arrays.
    bool IsUsable() const { return m_bUsable; }
    const CBlockCellLocator &GetLocator() const { return m_Locator; }
    const IVector3D &GetDims() const { return m_Locator.GetDims(); }
    // The tree of the grid from the cache, asked for on the first call only; null when the grid has none.
    const CBlockBoxTree *GetTree(CBlockBoxTreeCache &cache) const;

private:
    TDisposeHandle<IGrid> m_Grid;
    const double *m_Axes[3] = {nullptr, nullptr, nullptr};
    CBlockCellLocator m_Locator;
    bool m_bUsable = false;
    mutable bool m_bTreeAsked = false;
    mutable std::shared_ptr<const CBlockBoxTree> m_pTree;
};
