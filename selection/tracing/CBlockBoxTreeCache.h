#pragma once

#include "foundation/TLastKeyCache.h"
#include "foundation/geometry/IVector3D.h"

#include <QtGlobal>

#include <memory>

class CBlockBoxTree;
class CBlockCellLocator;
class IGrid;

// The box tree of one block's grid as it is now, kept by grid, coordinate stamp, arrays, dims and the
// locator's pad. A new stamp (a load, a new transform or flip) builds the tree anew on the next request.
// Safe for any number of threads: the tree is built under the lock, once per grid state, and each caller
// keeps the tree it got.
class CBlockBoxTreeCache
{
public:
    CBlockBoxTreeCache();
    ~CBlockBoxTreeCache();
    CBlockBoxTreeCache(const CBlockBoxTreeCache &) = delete;
    CBlockBoxTreeCache &operator=(const CBlockBoxTreeCache &) = delete;

    // The tree for the locator's arrays, which are the grid's; null for a grid without a coordinate stamp.
    std::shared_ptr<const CBlockBoxTree> Find(IGrid &grid, const double *const axes[3],
                                              const CBlockCellLocator &locator);

private:
    struct SKey
    {
        const IGrid *grid = nullptr;
        quint64 stamp = 0;
        const double *axes[3] = {nullptr, nullptr, nullptr};
        IVector3D dims;
        double pad = 0.0;

        bool operator==(const SKey &other) const;
    };

    TLastKeyCache<SKey, CBlockBoxTree> m_Trees;
};
