/*
 * Holds one process-wide set of solution caches and empties all three together.
 */
#include "io/detection/CSolutionFileCaches.h"

CSolutionFileCaches &CSolutionFileCaches::Instance()
{
    static CSolutionFileCaches caches;
    return caches;
}

void CSolutionFileCaches::Clear()
{
    m_typeCodes.Clear();
    m_blocks.Clear();
    m_blockTables.Clear();
}
