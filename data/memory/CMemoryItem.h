#pragma once

#include "data/memory/IMemoryItem.h"

class CMemoryManager;

// Base of every memory-managed item. The use count, stamp and states are
// changed by the memory manager under its lock. An item whose data lives
// elsewhere overrides the byte counts, Load and Unload; its destructor calls
// CMemoryManager::Unregister before it frees the data.
class CMemoryItem : public IMemoryItem
{
public:
    CMemoryItem() = default;
    CMemoryItem(const CMemoryItem &) = delete;
    CMemoryItem &operator=(const CMemoryItem &) = delete;
    // Leaves the registry of a manager that still holds the item.
    ~CMemoryItem() override;

    qint64 GetMemoryId() const override { return m_nMemoryId; }
    void SetMemoryId(qint64 id) override { m_nMemoryId = id; }
    void SetLoaded(bool loaded) override { m_bLoaded = loaded; }
    bool IsLoaded() const override { return m_bLoaded; }
    qint32 GetLoadState() const override { return m_nLoadState; }
    void SetLoadState(qint32 state) override { m_nLoadState = state; }
    qint64 GetLoadedBytes() const override { return m_nLoadedBytes; }
    qint64 GetRequiredBytes() const override { return m_nRequiredBytes; }
    // False when the manager need not call Load: by default when no bytes
    // are required. An item whose size only its first load tells answers
    // true until then.
    virtual bool HasDataToLoad() const { return GetRequiredBytes() != 0; }
    // Nothing can be loaded into the base item.
    qint32 Load() override { return LoadStateFailed; }
    void Unload() override {}
    void SetUseCount(qint64 count) override { m_nUseCount = count; }
    qint64 GetUseCount() const override { return m_nUseCount; }
    void SetLastAccess(qint64 stamp) override { m_nLastAccess = stamp; }
    qint64 GetLastAccess() const override { return m_nLastAccess; }

protected:
    // Leaves the registry of the manager that holds the item, if any; the
    // destructor of an item with data of its own calls it first.
    void UnregisterFromManager();
    void SetLoadedBytes(qint64 bytes) { m_nLoadedBytes = bytes; }
    void SetRequiredBytes(qint64 bytes) { m_nRequiredBytes = bytes; }

private:
    friend class CMemoryManager;

    qint64 m_nMemoryId = -1;
    bool m_bLoaded = false;
    qint32 m_nLoadState = LoadStateNeverLoaded;
    qint64 m_nLoadedBytes = 0;
    qint64 m_nRequiredBytes = 0;
    qint64 m_nUseCount = 0;
    qint64 m_nLastAccess = 0;
    // The manager whose registry holds the item; null when not registered.
    CMemoryManager *m_pManager = nullptr;
};
