#pragma once

#include <QtGlobal>

// What bounds the memory of this process, in bytes, as read when a load
// starts. A limit of -1 is none; a held figure counts what the process (or
// its control group) uses of that limit already.
struct SMemoryFigures
{
    // "Data.MemoryLimitByte"; 0 or less for none. The memory manager frees
    // its own items under it, so nothing held is taken off.
    qint64 memoryLimit = 0;
    // What the machine can still give without taking it from others; -1
    // when the system does not tell.
    qint64 machineFree = -1;
    // RLIMIT_AS and the process's virtual size.
    qint64 addressLimit = -1;
    qint64 addressHeld = 0;
    // RLIMIT_DATA and the process's data segments.
    qint64 dataLimit = -1;
    qint64 dataHeld = 0;
    // The least room of the process's control group and its ancestors: that
    // group's memory.max and its use.
    qint64 groupLimit = -1;
    qint64 groupHeld = 0;
};
