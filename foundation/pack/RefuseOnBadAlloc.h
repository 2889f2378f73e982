#pragma once

#include <new>

// Runs a load of outside bytes. A damaged count that slips past the checks
// can make a toolkit reader ask for more memory than there is; the load is
// then refused like any other damaged record instead of ending the program.
// The load must change nothing until it has read everything.
template <typename Load>
bool RefuseOnBadAlloc(const Load &load)
{
    try {
        return load();
    } catch (const std::bad_alloc &) {
        return false;
    }
}
