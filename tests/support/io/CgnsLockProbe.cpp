/*
 * Tries the CGNS mutex from a second thread, joined before the result is read.
 */
#include "support/io/CgnsLockProbe.h"

#include "io/gridio/CGridIO.h"

#include <thread>

bool CgnsLockFreeInAnotherThread()
{
    bool free = false;
    std::thread other([&free]() {
        free = CGNSAccessMutex().try_lock();
        if (free)
            CGNSAccessMutex().unlock();
    });
    other.join();
    return free;
}
