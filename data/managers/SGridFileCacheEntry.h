#pragma once

#include <QtGlobal>

// Counts a reader cached for one zone of a file: a node count, a cell count
// and a code of the reader's own. The cache keeps the file's size and
// modification time beside it.
struct SGridFileCacheEntry
{
    qint64 firstCount = 0;
    qint64 secondCount = 0;
    qint32 value = 0;
};
