#pragma once

#include "foundation/TFileStampedCache.h"
#include "io/plot3d/Plot3DLayout.h"

#include <vector>

// What the solution readers learnt about solution files, kept for the
// whole process and keyed by path: the solution type code and the block
// headers (dimensions and, for function files, variable counts). The
// binary layout lives in CGridFileCaches. Entries lapse when their file
// changes.
class CSolutionFileCaches
{
public:
    static CSolutionFileCaches &Instance();

    TFileStampedCache<quint32> &TypeCodes() { return m_typeCodes; }
    TFileStampedCache<std::vector<SPlot3DBlockHeader>> &Blocks() { return m_blocks; }

    void Clear();

private:
    CSolutionFileCaches() = default;

    TFileStampedCache<quint32> m_typeCodes;
    TFileStampedCache<std::vector<SPlot3DBlockHeader>> m_blocks;
};
