#pragma once

#include "data/gradients/SGradientFieldKey.h"

class CGradientFieldEntry;
class IGradientField;

// One use of a cached gradient field: while the handle holds its entry the
// field stays valid and the entry is never evicted.
struct SGradientFieldHandle
{
    CGradientFieldEntry *entry = nullptr;
    IGradientField *field = nullptr;

    SGradientFieldHandle() = default;
    SGradientFieldHandle(const SGradientFieldHandle &) = delete;
    SGradientFieldHandle &operator=(const SGradientFieldHandle &) = delete;
    // Gives the use back.
    ~SGradientFieldHandle();

    // Gives back an entry held before, then takes the key's entry and its
    // field, computed when needed; null (and nothing held) when there is no
    // field for the key.
    IGradientField *Acquire(const SGradientFieldKey &key);
    void Release();
};
