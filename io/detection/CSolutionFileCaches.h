#pragma once

#include "foundation/TFileStampedCache.h"
#include "io/plot3d/Plot3DLayout.h"

#include <memory>
#include <vector>

// What the solution readers learnt about solution files, kept for the
// whole process and keyed by path: the solution type code and the block
// headers (dimensions and, for function files, variable counts) with,
// for binary PLOT3D files, where each block lies. The
// binary layout lives in CGridFileCaches. Entries lapse when their file
// changes.
class CSolutionFileCaches
{
public:
    static CSolutionFileCaches &Instance();

    TFileStampedCache<quint32> &TypeCodes() { return m_typeCodes; }
    TFileStampedCache<std::vector<SPlot3DBlockHeader>> &Blocks() { return m_blocks; }
    // Shared, so that a lookup copies no list; emptied with the blocks,
    // whose entry of a file it replaces.
    TFileStampedCache<std::shared_ptr<const SPlot3DBlockTable>> &BlockTables() { return m_blockTables; }

    void Clear();

private:
    CSolutionFileCaches() = default;

    TFileStampedCache<quint32> m_typeCodes;
    TFileStampedCache<std::vector<SPlot3DBlockHeader>> m_blocks;
    TFileStampedCache<std::shared_ptr<const SPlot3DBlockTable>> m_blockTables;
};
