/*
 * Pairs each use taken from the shared field cache with one give-back, made by the next Acquire,
 * by Release or by the destructor.
 */
#include "data/gradients/SGradientFieldHandle.h"

#include "data/gradients/CGradientFieldCache.h"
#include "data/gradients/CGradientFieldEntry.h"

SGradientFieldHandle::~SGradientFieldHandle()
{
    Release();
}

IGradientField *SGradientFieldHandle::Acquire(const SGradientFieldKey &key)
{
    Release();
    CGradientFieldCache &cache = CGradientFieldCache::Instance();
    CGradientFieldEntry *acquired = cache.Acquire(key);
    if (!acquired)
        return nullptr;
    IGradientField *current = acquired->Load() == LoadStateLoaded ? acquired->GetField() : nullptr;
    if (!current) {
        // The entry is not stored in the handle yet, so Release would not find it; a failed load
        // must return the use here.
        cache.Release(acquired);
        return nullptr;
    }
    entry = acquired;
    field = current;
    return field;
}

void SGradientFieldHandle::Release()
{
    if (!entry)
        return;
    CGradientFieldCache::Instance().Release(entry);
    // Clearing the pointer makes a second Release, or the destructor after it, do nothing.
    entry = nullptr;
    field = nullptr;
}
