#pragma once

#include "data/grid/cuts/CCellChunkBoxes.h"
#include "foundation/TLastKeyCache.h"

#include <QtGlobal>

#include <memory>

class IGrid;

// The chunk boxes of one zone's cells as they are now, kept by coordinate
// grid, its coordinate stamp and arrays, and by cell table, its stamp and
// size. A change of any builds the boxes anew on the next request. Safe for
// any number of threads: the boxes are built under the lock, once per state,
// and each caller keeps the boxes it got.
class CCellChunkBoxCache
{
public:
    CCellChunkBoxCache();
    ~CCellChunkBoxCache();
    CCellChunkBoxCache(const CCellChunkBoxCache &) = delete;
    CCellChunkBoxCache &operator=(const CCellChunkBoxCache &) = delete;

    // The boxes of the cells over the nodes, whose coordinates are what the
    // grid's GetNodeInto2 gives, read from its own arrays when `arrays` (the
    // table's x, y and z then name them); null for a grid without a
    // coordinate stamp.
    std::shared_ptr<const CCellChunkBoxes> Find(IGrid &grid, bool arrays, const SPlaneNodeTable &nodes,
                                                const SCgnsCell *cells, qint64 cellCount, quint64 cellStamp,
                                                int threads);

private:
    struct SKey
    {
        const IGrid *grid = nullptr;
        quint64 stamp = 0;
        const double *axes[3] = {nullptr, nullptr, nullptr};
        qint64 nodeCount = 0;
        const SCgnsCell *cells = nullptr;
        qint64 cellCount = 0;
        quint64 cellStamp = 0;

        bool operator==(const SKey &other) const;
    };

    TLastKeyCache<SKey, CCellChunkBoxes> m_Boxes;
};
