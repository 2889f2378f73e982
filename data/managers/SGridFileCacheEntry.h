#pragma once

#include <QtGlobal>

// Counts a reader cached for one zone of a file, with the file's size and
// last modification (milliseconds since the epoch) when they were stored;
// both -1 when the file did not exist.
struct SGridFileCacheEntry
{
    qint64 firstCount = 0;
    qint64 secondCount = 0;
    qint32 value = 0;
    qint64 fileSize = -1;
    qint64 modifiedMs = -1;
};
