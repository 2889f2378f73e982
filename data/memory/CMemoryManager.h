#pragma once

#include "data/memory/IMemoryItem.h"
#include "foundation/geometry/IVector3D.h"

#include <QMutex>
#include <QObject>

#include <functional>
#include <map>
#include <vector>

class CMemoryItem;

Q_DECLARE_METATYPE(IMemoryItem *)

// Registers the memory-managed items of the process, loads them on request
// under an optional byte limit and unloads the least recently used items
// that nobody uses when memory runs short. Every operation may be called
// from any thread. The manager owns none of its items.
class CMemoryManager : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kStampResetThreshold = 10000000;

    explicit CMemoryManager(QObject *parent = nullptr);
    ~CMemoryManager() override;

    static CMemoryManager &Instance();

    // Gives the item the next memory id (1, 2, 3, ...; never reused). An item
    // already registered here keeps its id.
    void Register(CMemoryItem *item);
    // Removes the item and takes its loaded bytes off the total.
    void Unregister(CMemoryItem *item);
    // The registered item with that id, or null. With touch the item also
    // gains a use and a fresh stamp.
    CMemoryItem *FindItem(qint64 memoryId, bool touch);
    // A user takes the item: one more use and a fresh access stamp.
    void AddUse(qint64 memoryId);
    void ReleaseUse(qint64 memoryId);
    qint64 GetUseCount(qint64 memoryId);
    // For items whose size changes after loading; the total never drops below 0.
    void AddBytes(qint64 delta);

    // Loads the item's data, freeing memory first when the total exceeds the
    // limit and again when the load runs out of memory. Returns a LoadState_e.
    qint32 Load(CMemoryItem *item);
    // Unloads unused items, oldest stamp first, until at least the given
    // bytes are freed. True when anything was freed.
    bool FreeMemory(qint64 bytes);
    // Unloads every unused item and empties the path-keyed file caches.
    void ClearMemory();

    // (total physical memory, available physical memory, bytes held); the
    // first two are 0 when the system cannot tell.
    IVector3D GetMemoryStatus();
    qint64 GetBytesHeld();

    // The byte limit, the preference "Data.MemoryLimitByte"; 0 or less
    // means no limit. Set it on the main thread.
    void SetMemoryLimit(qint64 bytes);
    qint64 GetMemoryLimit() const;

    // The grid and solution managers hand in the emptying of their file
    // caches, which ClearMemory runs under the manager's lock.
    void AddFileCacheClearer(std::function<void()> clearer);

signals:
    // Emitted the first time an item goes through Load, with that load's state.
    void MemoryItemLoaded(IMemoryItem *pMemoryItem, qint64 eStatus);

private:
    struct SEntry
    {
        CMemoryItem *item = nullptr;
        // Bytes of this item that Load added to the total and that no
        // unload has taken off yet.
        qint64 countedBytes = 0;
    };

    // Callers hold m_mutex. The excluded item is never unloaded.
    bool FreeMemoryLocked(qint64 bytes, const CMemoryItem *excluded);
    void SubtractBytesLocked(qint64 bytes);
    void ResetStampsIfDue();

    QMutex m_mutex;
    qint64 m_nNextMemoryId = 1;
    qint64 m_nAccessCounter = 1;
    std::map<qint64, SEntry> m_registry;
    qint64 m_nBytesHeld = 0;
    std::vector<std::function<void()>> m_fileCacheClearers;
};
