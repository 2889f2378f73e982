/*
 * Maps ids to items, totals their loaded bytes and evicts by least recent use. Load makes room if
 * the total is over the limit, calls the item's own Load, evicts and retries when memory runs out,
 * then books the bytes gained. AddUse, or FindItem with touch, shields an item from eviction until
 * ReleaseUse. Methods ending in Locked expect m_mutex held, as it is not recursive.
 */
#include "data/memory/CMemoryManager.h"

#include "core/preferences/CPreferences.h"
#include "core/startup/CManagerSingletons.h"
#include "data/DataPreferences.h"
#include "data/memory/CMemoryItem.h"
#include "data/memory/SPhysicalMemory.h"
#include "data/task/CReadProgress.h"
#include "foundation/CDebugLog.h"

#include <QDebug>

#include <algorithm>

CMemoryManager::CMemoryManager(QObject *parent) : QObject(parent)
{
    // Lets the signal's pointer argument pass through queued connections, as when Load runs on a
    // worker thread.
    qRegisterMetaType<IMemoryItem *>();
}

CMemoryManager::~CMemoryManager()
{
    QMutexLocker lock(&m_mutex);
    // Items may outlive the manager; with the pointer null their destructors no longer call
    // Unregister on it.
    for (auto &entry : m_registry)
        entry.second.item->m_pManager = nullptr;
}

CMemoryManager &CMemoryManager::Instance()
{
    static CMemoryManager manager;
    return manager;
}

void CMemoryManager::Register(CMemoryItem *item)
{
    if (!item)
        return;
    QMutexLocker lock(&m_mutex);
    if (item->m_pManager == this)
        return;
    const qint64 id = m_nNextMemoryId++;
    m_registry[id] = SEntry{item, 0};
    item->m_pManager = this;
    item->SetMemoryId(id);
}

void CMemoryManager::Unregister(CMemoryItem *item)
{
    if (!item)
        return;
    QMutexLocker lock(&m_mutex);
    const auto it = m_registry.find(item->GetMemoryId());
    // Ids start at 1 in each manager, so another manager's item can carry the same id; comparing
    // pointers keeps the one registered here.
    if (it == m_registry.end() || it->second.item != item)
        return;
    m_registry.erase(it);
    item->m_pManager = nullptr;
    SubtractBytesLocked(item->GetLoadedBytes());
}

CMemoryItem *CMemoryManager::FindItem(qint64 memoryId, bool touch)
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_registry.find(memoryId);
    if (it == m_registry.end())
        return nullptr;
    CMemoryItem *item = it->second.item;
    if (touch) {
        item->SetUseCount(item->GetUseCount() + 1);
        item->SetLastAccess(m_nAccessCounter++);
    }
    return item;
}

void CMemoryManager::AddUse(qint64 memoryId)
{
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_registry.find(memoryId);
        if (it != m_registry.end()) {
            CMemoryItem *item = it->second.item;
            item->SetUseCount(item->GetUseCount() + 1);
            item->SetLastAccess(m_nAccessCounter++);
        }
    }
    // Called after the lock is released, because it locks the same mutex.
    ResetStampsIfDue();
}

void CMemoryManager::ResetStampsIfDue()
{
    QMutexLocker lock(&m_mutex);
    if (m_nAccessCounter < kStampResetThreshold)
        return;
    // All stamps become equal and the counter restarts at 2, so the next use is newer than all of
    // them.
    for (auto &entry : m_registry)
        entry.second.item->SetLastAccess(1);
    m_nAccessCounter = 2;
}

// Must match one AddUse or touching FindItem. Eviction looks for a count of exactly 0, so a
// negative count would keep the item loaded just as a positive one does.
void CMemoryManager::ReleaseUse(qint64 memoryId)
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_registry.find(memoryId);
    if (it != m_registry.end())
        it->second.item->SetUseCount(it->second.item->GetUseCount() - 1);
}

qint64 CMemoryManager::GetUseCount(qint64 memoryId)
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_registry.find(memoryId);
    return it == m_registry.end() ? 0 : it->second.item->GetUseCount();
}

void CMemoryManager::AddBytes(qint64 delta)
{
    if (delta == 0)
        return;
    QMutexLocker lock(&m_mutex);
    if (delta > 0)
        m_nBytesHeld += delta;
    else
        SubtractBytesLocked(-delta);
}

void CMemoryManager::SubtractBytesLocked(qint64 bytes)
{
    m_nBytesHeld = std::max<qint64>(0, m_nBytesHeld - bytes);
}

qint32 CMemoryManager::Load(CMemoryItem *item)
{
    if (!item)
        return LoadStateFailed;
    // The item loads under its own lock, which a paint may ask for.
    const CReadProgress::CHold hold;
    {
        QMutexLocker lock(&m_mutex);
        // A failure is remembered and ends later loads here; running out of memory is not
        // recorded, so that item can be tried again.
        if (item->GetLoadState() == LoadStateFailed)
            return LoadStateFailed;
    }
    if (!item->HasDataToLoad())
        return LoadStateLoaded;

    const qint64 limit = GetMemoryLimit();
    if (limit > 0) {
        QMutexLocker lock(&m_mutex);
        // Only bytes already held are compared: with a limit of 100 and 130 held, 30 are asked
        // back before the item adds its own.
        if (m_nBytesHeld > limit) {
            DebugLog(QStringLiteral("Memory Manager - Memory exceeded capacity"), 2, true, true);
            FreeMemoryLocked(m_nBytesHeld - limit, item);
        }
    }

    qint32 state = item->Load();
    if (state == LoadStateOutOfMemory) {
        DebugLog(QStringLiteral("Memory Manager - Try to free memory0"), 2, true, true);
        QMutexLocker lock(&m_mutex);
        const qint64 need = item->GetRequiredBytes();
        DebugLog(QStringLiteral("Memory Manager - Try to free memory1 %1").arg(need), 2, false, false);
        // Each round evicts other items and tries again, until the load no longer runs out of
        // memory or nothing evictable is left. The item's Load runs with m_mutex held here, so it
        // must not call a method that locks it.
        while (FreeMemoryLocked(need, item)) {
            state = item->Load();
            if (state != LoadStateOutOfMemory)
                break;
        }
        DebugLog(QStringLiteral("Memory Manager - Try to free memory2"), 2, false, false);
        if (state == LoadStateLoaded)
            FreeMemoryLocked(need, item);
        DebugLog(QStringLiteral("Memory Manager - Try to free memory3"), 2, false, false);
    }

    bool firstLoad = false;
    {
        QMutexLocker lock(&m_mutex);
        // Set after the first pass whatever state the load ended in, so that the signal is emitted
        // once per item.
        if (!item->IsLoaded()) {
            item->SetLoaded(true);
            firstLoad = true;
        }
        if (state == LoadStateFailed)
            item->SetLoadState(LoadStateFailed);
        // Only bytes this load added count: a load that found the data
        // present (another thread loaded it first) adds nothing.
        const auto it = m_registry.find(item->GetMemoryId());
        if (it != m_registry.end() && it->second.item == item) {
            const qint64 loaded = item->GetLoadedBytes();
            // With 500 bytes counted before and 700 loaded now, 200 are added; with 300 loaded,
            // 200 come off.
            const qint64 delta = loaded - it->second.countedBytes;
            it->second.countedBytes = loaded;
            if (delta > 0)
                m_nBytesHeld += delta;
            else
                SubtractBytesLocked(-delta);
        }
    }
    // Emitted after the lock is released, so directly connected slots can call the manager.
    if (firstLoad)
        emit MemoryItemLoaded(item, state);
    return state;
}

bool CMemoryManager::FreeMemory(qint64 bytes)
{
    QMutexLocker lock(&m_mutex);
    return FreeMemoryLocked(bytes, nullptr);
}

bool CMemoryManager::FreeMemoryLocked(qint64 bytes, const CMemoryItem *excluded)
{
    if (bytes <= 0)
        return false;
    struct SCandidate
    {
        SEntry *entry;
        qint64 stamp;
    };
    std::vector<SCandidate> candidates;
    for (auto &entry : m_registry) {
        CMemoryItem *item = entry.second.item;
        if (item != excluded && item->GetUseCount() == 0 && item->GetLoadedBytes() != 0)
            candidates.push_back(SCandidate{&entry.second, item->GetLastAccess()});
    }
    // Stable, so items sharing a stamp, as after a reset, go in order of memory id.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const SCandidate &a, const SCandidate &b) { return a.stamp < b.stamp; });

    qint64 freed = 0;
    // Asked for 60 with items of 50, 30 and 40 bytes from oldest to newest, the loop unloads the
    // first two and stops at 80.
    for (const SCandidate &candidate : candidates) {
        if (freed >= bytes)
            break;
        CMemoryItem *item = candidate.entry->item;
        freed += item->GetLoadedBytes();
        item->Unload();
        candidate.entry->countedBytes = 0;
    }
    SubtractBytesLocked(freed);
    return freed > 0;
}

void CMemoryManager::ClearMemory()
{
    QMutexLocker lock(&m_mutex);
    for (auto &entry : m_registry) {
        CMemoryItem *item = entry.second.item;
        if (item->GetUseCount() == 0) {
            SubtractBytesLocked(item->GetLoadedBytes());
            item->Unload();
            entry.second.countedBytes = 0;
        } else {
            qDebug() << "Memory item in use:" << static_cast<void *>(item) << item->GetUseCount();
        }
    }
    // A clearer that calls a locking method of this manager would deadlock.
    for (const auto &clearer : m_fileCacheClearers)
        clearer();
}

IVector3D CMemoryManager::GetMemoryStatus()
{
    const SPhysicalMemory physical = QueryPhysicalMemory();
    return IVector3D::Set(physical.totalBytes, physical.availableBytes, GetBytesHeld());
}

qint64 CMemoryManager::GetBytesHeld()
{
    QMutexLocker lock(&m_mutex);
    return m_nBytesHeld;
}

void CMemoryManager::SetMemoryLimit(qint64 bytes)
{
    CPreferences::Instance().Set(PreferenceKey::MemoryLimitByte, bytes);
    MemoryLimitPreference();
}

qint64 CMemoryManager::GetMemoryLimit() const
{
    return MemoryLimitPreference();
}

void CMemoryManager::AddFileCacheClearer(std::function<void()> clearer)
{
    QMutexLocker lock(&m_mutex);
    m_fileCacheClearers.push_back(std::move(clearer));
}

namespace
{
// The function only calls Instance, so it creates the manager unless an earlier call did.
const CManagerSingletons::Registration kManagerRegistration(ManagerRank_e::Memory, [] { CMemoryManager::Instance(); });
} // namespace
