#pragma once

#include <QtGlobal>

// Results of a load, also kept as an item's load state.
enum LoadState_e : qint32 {
    LoadStateLoaded = 0,      // loaded, or nothing needed loading
    LoadStateOutOfMemory = 2, // allocating the arrays failed; memory is freed and the load retried
    LoadStateFailed = 3,      // the data cannot be read; every later load is refused
    LoadStateUnsupported = 5, // the storage does not support the file type
    LoadStateNeverLoaded = 6, // initial state
};

// An object holding bulk data that the memory manager loads on demand and
// may unload again when nobody uses it.
class IMemoryItem
{
public:
    virtual ~IMemoryItem() = default;

    virtual qint64 GetMemoryId() const = 0;
    virtual void SetMemoryId(qint64 id) = 0;
    virtual void SetLoaded(bool loaded) = 0;
    virtual bool IsLoaded() const = 0;
    virtual qint32 GetLoadState() const = 0;
    virtual void SetLoadState(qint32 state) = 0;
    virtual qint64 GetLoadedBytes() const = 0;
    // 0 means there is nothing to load.
    virtual qint64 GetRequiredBytes() const = 0;
    // Loads the data unless it is present; returns a LoadState_e code.
    virtual qint32 Load() = 0;
    // Frees the data; GetLoadedBytes answers 0 afterwards.
    virtual void Unload() = 0;
    virtual void SetUseCount(qint64 count) = 0;
    virtual qint64 GetUseCount() const = 0;
    virtual void SetLastAccess(qint64 stamp) = 0;
    virtual qint64 GetLastAccess() const = 0;
};
