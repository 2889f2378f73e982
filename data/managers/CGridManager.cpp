/*
 * Keeps a chain of three grids for each registered id, a front at the bottom, a flipping wrapper
 * over it and a transform wrapper on top, and hands out pointers into the chains against uses
 * counted by the memory manager. A request finds the simulation and its matching entries; Acquire
 * makes storage on first use, and Assemble blends neighbouring times and packs several parts.
 * Grids come back through DisposeGrid, and a chain removed while in use waits in m_retired for its
 * last use. m_lock guards the records, while m_storageMutex serialises storage creation among
 * readers.
 */
#include "data/managers/CGridManager.h"

#include "core/modules/CLoadedDataReleasers.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CManagerSingletons.h"
#include "data/grid/CGridMask.h"
#include "data/grid/wrappers/CFlippedGrid.h"
#include "data/grid/wrappers/CGridPack.h"
#include "data/grid/wrappers/CInterpGrid.h"
#include "data/grid/wrappers/CTransformGrid.h"
#include "data/managers/IReaderFileCaches.h"
#include "data/memory/CMemoryManager.h"
#include "foundation/CDebugLog.h"

#include <QChar>

#include <cmath>
#include <optional>

// The flipped wrapper's memory id stands for the whole chain, so the uses of all its grids are
// counted together.
qint64 CGridManager::SGridChain::MemoryId() const
{
    return flipped->GetMemoryId();
}

// Acquire hands out whatever GetDataGrid answers, which can be a wrapper or a grid below it, so a
// returned pointer is compared with each of them.
bool CGridManager::SGridChain::Holds(const IGrid *grid) const
{
    return grid == transform.get() || grid == flipped.get() || grid == front.get() || grid == front->GetDataGrid();
}

CGridManager::CGridManager() : m_frontFactory([] { return new CGridMask; })
{
    // Created first, so that it outlives this manager at exit.
    CMemoryManager::Instance();
    CGrid::SetDisposeHandler(&CGridManager::DisposeThroughInstance);
}

CGridManager::~CGridManager()
{
    // Taken off before anything is deleted: the handler leads to DisposeGrid, which would try to
    // lock m_lock again while this thread holds it for writing.
    CGrid::SetDisposeHandler(nullptr);
    QWriteLocker lock(&m_lock);
    RemoveAllGrids();
    // RemoveAllGrids can move chains into m_retired, so these are deleted after it, whatever their
    // use counts.
    for (auto &retired : m_retired)
        DeleteChain(retired.second);
    m_retired.clear();
    for (auto &chain : m_chains)
        DeleteChain(chain.second);
    m_chains.clear();
}

CGridManager &CGridManager::Instance()
{
    static CGridManager manager;
    // A static is initialised once, so the clearer is added a single time however often Instance
    // is called.
    static const bool clearerAdded = [] {
        CMemoryManager::Instance().AddFileCacheClearer([] { Instance().ClearFileCaches(); });
        return true;
    }();
    Q_UNUSED(clearerAdded);
    return manager;
}

void CGridManager::DisposeThroughInstance(IGrid *grid)
{
    Instance().DisposeGrid(grid);
}

// Returns the factory that was in place, so that a caller can put it back later.
CGridManager::GridFrontFactory CGridManager::SetGridFrontFactory(GridFrontFactory factory)
{
    QWriteLocker lock(&m_lock);
    std::swap(m_frontFactory, factory);
    return factory;
}

qint64 CGridManager::AddStructuredGrid(qint64 simulationId, qint64 itemId, qint64 subId, const QString &fileName,
                                       qint64 blockIndex, double time, const IVector3D &nodeDims,
                                       const IVector3D &origin)
{
    QWriteLocker lock(&m_lock);
    return Register(simulationId, itemId, subId, fileName, blockIndex, time, nodeDims, origin, true);
}

qint64 CGridManager::AddUnstructuredGrid(qint64 simulationId, qint64 itemId, qint64 subId, const QString &fileName,
                                         const IVector3D &nodeDims, const IVector3D &origin, double time)
{
    QWriteLocker lock(&m_lock);
    return Register(simulationId, itemId, subId, fileName, 0, time, nodeDims, origin, false);
}

qint64 CGridManager::AddUnstructuredGridZone(qint64 simulationId, qint64 itemId, qint64 subId,
                                             const QString &fileName, qint64 zoneIndex, const IVector3D &nodeDims,
                                             const IVector3D &origin, double time)
{
    QWriteLocker lock(&m_lock);
    return Register(simulationId, itemId, subId, fileName, zoneIndex, time, nodeDims, origin, false);
}

// Callers hold m_lock for writing. Both refusals come before the id is taken and before any record
// changes, so a failed registration leaves the lists as they were.
qint64 CGridManager::Register(qint64 simulationId, qint64 itemId, qint64 subId, const QString &fileName,
                              qint64 index, double time, const IVector3D &nodeDims, const IVector3D &origin,
                              bool structured)
{
    // NaN compares unequal to every number, itself included, so no search by time could match such
    // a grid.
    if (std::isnan(time)) {
        DebugLog(QStringLiteral("Grid not registered: time of %1 is not a number").arg(fileName), 0, false, false);
        return -1;
    }
    std::unique_ptr<IGrid> front(m_frontFactory ? m_frontFactory() : nullptr);
    if (!front) {
        DebugLog(QStringLiteral("Grid not registered: no grid front for %1").arg(fileName), 0, false, false);
        return -1;
    }
    IReaderFileCaches::Instance().ClearGridDimensions();
    front->Init(fileName, index, nodeDims, origin, structured);

    // The counter only moves forward, and Clear does not reset it. A retired chain therefore keeps
    // an id that no newly registered grid receives, and a late DisposeGrid still finds the right
    // one.
    const qint64 id = m_nNextGridId;
    m_nNextGridId += 2;
    SGridChain chain;
    // The wrappers keep plain pointers to the grid below. Moving the unique_ptr afterwards does
    // not move the grid itself, so those pointers stay valid.
    chain.flipped = std::make_unique<CFlippedGrid>(front.get());
    chain.transform = std::make_unique<CTransformGrid>(chain.flipped.get(), STransformMatrix());
    chain.front = std::move(front);
    // All three grids carry the same id, because DisposeGrid finds the chain by the id of
    // whichever one it is given.
    chain.front->SetId(id);
    chain.flipped->SetId(id);
    chain.transform->SetId(id);

    CSimulationGrid *simulation = FindSimulation(simulationId);
    if (!simulation) {
        m_simulationIds.push_back(simulationId);
        m_simulations.emplace_back();
        simulation = &m_simulations.back();
    }
    // A new grid shows the placement the item's grids already have.
    const CItemGrid &item = simulation->FindOrAddItem(itemId);
    for (int axis = 0; axis < 3; ++axis)
        chain.flipped->SetFlip(axis, item.IsFlipped(axis));
    if (!item.GetTransform().IsIdentity())
        chain.transform->SetTransform(item.GetTransform());
    m_chains.emplace(id, std::move(chain));

    // AddGrid answers the id of the grid that the new one displaces, or -1. The displaced chain is
    // retired if someone still uses it, so its holder can go on and dispose it later.
    const qint64 replaced = simulation->AddGrid(itemId, subId, nodeDims, origin, id, time);
    if (replaced != -1)
        RemoveGridById(replaced);
    return id;
}

// Entry s of m_simulationIds and entry s of m_simulations belong together, so both lists must grow
// and shrink in step. The result points into m_simulations and is good only until a simulation is
// added or removed; callers hold m_lock.
CSimulationGrid *CGridManager::FindSimulation(qint64 simulationId)
{
    for (size_t s = 0; s < m_simulationIds.size(); ++s)
        if (m_simulationIds[s] == simulationId)
            return &m_simulations[s];
    return nullptr;
}

// The grids in the answer carry uses that the caller gives back by disposing the result. Null
// means that nothing matched or that no matching grid could be made ready.
IGrid *CGridManager::getGrid(qint64 simulationId, qint64 itemId, qint64 subId, double time)
{
    QReadLocker lock(&m_lock);
    CSimulationGrid *simulation = FindSimulation(simulationId);
    if (!simulation) {
        DebugLog(QStringLiteral("getGrid: simulation %1 NOT FOUND in list of %2")
                     .arg(simulationId)
                     .arg(m_simulationIds.size()),
                 0, false, false);
        return nullptr;
    }
    const std::vector<SGridEntry> entries = simulation->CollectGridEntries(itemId, subId, time, false);
    if (itemId == 1 && entries.empty())
        DebugLog(QStringLiteral("getGrid: gridIdList EMPTY for simId=%1 itemId=%2 subId=%3 time=%4, simListSize=%5")
                     .arg(simulationId)
                     .arg(itemId)
                     .arg(subId)
                     .arg(time, 0, 'g')
                     .arg(m_simulationIds.size()),
                 0, false, false);
    return Assemble(entries, false);
}

// Unlike getGrid, this puts the transform into the nodes even when all grids share it, so the
// caller has no matrix left to apply.
IGrid *CGridManager::GetTransformedGrid(qint64 simulationId, qint64 itemId, double time)
{
    QReadLocker lock(&m_lock);
    CSimulationGrid *simulation = FindSimulation(simulationId);
    return simulation ? Assemble(simulation->CollectGridEntries(itemId, -1, time, false), true) : nullptr;
}

IGrid *CGridManager::Assemble(const std::vector<SGridEntry> &entries, bool alwaysTransformed)
{
    // Grids that share one transform are handed out without it, and GetCommonTransform tells the
    // caller what to apply to the whole. If they differ, no single matrix would fit, so each grid
    // applies its own.
    const bool transformed = alwaysTransformed || !HaveCommonTransform(entries);
    std::vector<IGrid *> parts;
    for (const SGridEntry &entry : entries) {
        IGrid *first = Acquire(entry.first, transformed);
        if (!first)
            continue;
        IGrid *second = entry.IsBlend() ? Acquire(entry.second, transformed) : nullptr;
        // Without a usable second grid the first is used unblended. With weight 0.25, nodes at x =
        // 10 and x = 20 blend to 0.25 · 10 + 0.75 · 20 = 17.5.
        parts.push_back(second ? new CInterpGrid(first, second, entry.weight) : first);
    }
    if (parts.empty())
        return nullptr;
    if (parts.size() == 1)
        return parts.front();
    return new CGridPack(parts);
}

// The caller holds m_lock, at least for reading, so the chain cannot be removed between the search
// and the counting of the use.
IGrid *CGridManager::Acquire(qint64 gridId, bool transformed)
{
    const auto it = m_chains.find(gridId);
    if (it == m_chains.end())
        return nullptr;
    IGrid &wrapper = transformed ? static_cast<IGrid &>(*it->second.transform) : *it->second.flipped;
    // Storage is attempted first, because the test for parts below judges the outcome of that
    // attempt.
    EnsureStorage(wrapper);
    // A front whose file was refused has no parts: nothing to hand out.
    if (it->second.front->GetPartList().empty())
        return nullptr;
    IGrid *data = wrapper.GetDataGrid();
    // Counted only once success is certain: the null returns above add no use and leave nothing to
    // dispose.
    CMemoryManager::Instance().AddUse(it->second.MemoryId());
    return data;
}

// Several readers can hold m_lock at once, so the test and the creation are made one step here;
// otherwise two first users could both create the storage.
void CGridManager::EnsureStorage(IGrid &grid)
{
    QMutexLocker lock(&m_storageMutex);
    if (!grid.HasStorage())
        grid.CreateStorage();
}

// Takes no lock, because its callers already hold m_lock. An unknown id gives a default transform.
STransformMatrix CGridManager::TransformOf(qint64 gridId) const
{
    const auto it = m_chains.find(gridId);
    return it == m_chains.end() ? STransformMatrix() : it->second.transform->GetTransform();
}

bool CGridManager::HaveCommonTransform(const std::vector<SGridEntry> &entries)
{
    if (entries.size() <= 1)
        return true;
    // The first fingerprint met becomes the reference for all later ones, including those of
    // second grids in blends. The optional keeps "none seen yet" apart from an empty fingerprint.
    std::optional<QString> reference;
    const auto agrees = [&](qint64 id) {
        const QString fingerprint = TransformOf(id).Fingerprint();
        if (!reference)
            reference = fingerprint;
        return *reference == fingerprint;
    };
    for (const SGridEntry &entry : entries)
        if (!agrees(entry.first) || (entry.IsBlend() && !agrees(entry.second)))
            return false;
    return true;
}

// The counterpart of getGrid for sub id -1: when the transforms differ it answers the default one,
// because getGrid has then already put them into the nodes and applying one again would move the
// grid twice.
STransformMatrix CGridManager::GetCommonTransform(qint64 simulationId, qint64 itemId, double time)
{
    QReadLocker lock(&m_lock);
    CSimulationGrid *simulation = FindSimulation(simulationId);
    if (!simulation)
        return STransformMatrix();
    const std::vector<SGridEntry> entries = simulation->CollectGridEntries(itemId, -1, time, false);
    if (entries.empty() || !HaveCommonTransform(entries))
        return STransformMatrix();
    return TransformOf(entries.front().first);
}

STransformMatrix CGridManager::GetGridTransform(qint64 gridId)
{
    QReadLocker lock(&m_lock);
    return TransformOf(gridId);
}

bool CGridManager::HasGrid(qint64 gridId)
{
    QReadLocker lock(&m_lock);
    return m_chains.count(gridId) != 0;
}

void CGridManager::SetItemTransform(qint64 simulationId, qint64 itemId, const STransformMatrix &transform)
{
    QWriteLocker lock(&m_lock);
    CSimulationGrid *simulation = FindSimulation(simulationId);
    CItemGrid *item = simulation ? simulation->FindItem(itemId) : nullptr;
    if (!item)
        return;
    // Kept on the item as well as on its chains, since Register reads it from there for grids
    // added later.
    item->SetTransform(transform);
    for (const qint64 id : item->GridIds()) {
        const auto it = m_chains.find(id);
        if (it != m_chains.end())
            it->second.transform->SetTransform(transform);
    }
}

void CGridManager::ToggleGridFlip(qint64 simulationId, qint64 itemId, int axis)
{
    if (axis < 0 || axis > 2)
        return;
    QWriteLocker lock(&m_lock);
    CSimulationGrid *simulation = FindSimulation(simulationId);
    CItemGrid *item = simulation ? simulation->FindItem(itemId) : nullptr;
    if (!item)
        return;
    item->ToggleFlip(axis);
    for (const qint64 id : item->GridIds()) {
        const auto it = m_chains.find(id);
        if (it == m_chains.end())
            continue;
        // The item's state is toggled once and then copied to each chain. Toggling the chains one
        // by one would keep alive any difference between them.
        it->second.flipped->SetFlip(axis, item->IsFlipped(axis));
        // The transform grid shows the flipped nodes: what it made is stale.
        it->second.transform->DiscardDerivedData();
    }
}

void CGridManager::DisposeGrid(IGrid *grid)
{
    if (!grid)
        return;
    const qint64 id = grid->GetId();
    {
        // A live chain only has its count lowered, so a read lock is enough. The inner block lets
        // it go before the write lock below, because QReadWriteLock cannot turn a held read lock
        // into a write lock and would deadlock.
        QReadLocker lock(&m_lock);
        const auto it = m_chains.find(id);
        if (it != m_chains.end()) {
            // A grid that merely carries a known id but is not part of the chain releases nothing.
            if (it->second.Holds(grid))
                CMemoryManager::Instance().ReleaseUse(it->second.MemoryId());
            return;
        }
    }
    QWriteLocker lock(&m_lock);
    const auto it = m_retired.find(id);
    if (it == m_retired.end() || !it->second.Holds(grid))
        return;
    CMemoryManager &memory = CMemoryManager::Instance();
    const qint64 memoryId = it->second.MemoryId();
    memory.ReleaseUse(memoryId);
    // A chain retired with two uses survives the first disposal, which leaves 1, and is deleted at
    // the second, which leaves 0.
    if (memory.GetUseCount(memoryId) <= 0) {
        DeleteChain(it->second);
        m_retired.erase(it);
    }
}

// Called with m_lock held for writing. The chain leaves m_chains at once, so new requests no
// longer find it, whether it is then deleted or kept.
void CGridManager::RemoveGridById(qint64 gridId)
{
    const auto it = m_chains.find(gridId);
    if (it == m_chains.end())
        return;
    SGridChain chain = std::move(it->second);
    m_chains.erase(it);
    const qint64 memoryId = chain.MemoryId();
    // A front that never made its storage was never handed out. One whose
    // storage could not be made hands nothing back, so it is kept.
    const bool neverHandedOut = !chain.front->HasStorage();
    // A memory id of -1 has no count to consult, so it is not taken as proof that the chain is
    // free.
    const bool released = memoryId != -1 && CMemoryManager::Instance().GetUseCount(memoryId) <= 0;
    if (neverHandedOut || released)
        DeleteChain(chain);
    else
        m_retired.emplace(gridId, std::move(chain));
}

void CGridManager::RemoveGridIds(const std::vector<qint64> &gridIds)
{
    for (const qint64 id : gridIds)
        RemoveGridById(id);
}

// From the top down, since each wrapper points to the grid below it; the explicit order does not
// depend on how the members are declared.
void CGridManager::DeleteChain(SGridChain &chain)
{
    chain.transform.reset();
    chain.flipped.reset();
    chain.front.reset();
}

void CGridManager::RemoveGrids(qint64 simulationId, qint64 itemId, qint64 subId)
{
    QWriteLocker lock(&m_lock);
    if (CSimulationGrid *simulation = FindSimulation(simulationId))
        RemoveGridIds(simulation->RemoveGrids(itemId, subId));
}

// Empties the simulations but keeps their records; Clear drops those itself. Callers hold m_lock
// for writing.
void CGridManager::RemoveAllGrids()
{
    for (int s = static_cast<int>(m_simulations.size()) - 1; s >= 0; --s)
        RemoveGridIds(m_simulations[static_cast<size_t>(s)].RemoveGrids(-1, -1));
}

void CGridManager::Clear()
{
    {
        QWriteLocker lock(&m_lock);
        RemoveAllGrids();
        // Grids registered outside every series.
        std::vector<qint64> unlisted;
        // The ids are gathered first, because RemoveGridById erases from m_chains and would
        // invalidate the iterator of a loop running over it.
        for (const auto &chain : m_chains)
            unlisted.push_back(chain.first);
        RemoveGridIds(unlisted);
        m_simulationIds.clear();
        m_simulations.clear();
    }
    // Done after the write lock is released, as the file caches are not among the records it
    // guards.
    ClearFileCaches();
}

void CGridManager::ForgetClosedSimulations()
{
    QWriteLocker lock(&m_lock);
    // Runs backwards so that erasing entry s does not shift the entries still to be visited.
    for (int s = int(m_simulationIds.size()) - 1; s >= 0; --s) {
        if (CSimulationManager::Instance()->FindSimulation(m_simulationIds[size_t(s)]))
            continue;
        RemoveGridIds(m_simulations[size_t(s)].RemoveGrids(-1, -1));
        m_simulationIds.erase(m_simulationIds.begin() + s);
        m_simulations.erase(m_simulations.begin() + s);
    }
}

void CGridManager::RetimeGrids(qint64 simulationId, const QStringList &fileNames, const QVector<double> &times)
{
    // Names and times are paired by position, so surplus times do no harm but missing ones do:
    // three names with two times are refused before anything changes.
    if (times.size() < fileNames.size()) {
        DebugLog(QStringLiteral("RetimeGrids: %1 file names but only %2 times; nothing re-timed")
                     .arg(fileNames.size())
                     .arg(times.size()),
                 0, false, false);
        return;
    }
    QWriteLocker lock(&m_lock);
    CSimulationGrid *simulation = FindSimulation(simulationId);
    if (!simulation)
        return;
    CMemoryManager &memory = CMemoryManager::Instance();
    // Answers nothing for an id without a chain, which keeps that case apart from an empty file
    // name. A use is held while the name is read, so the chain counts as busy during that time.
    const auto fileNameOf = [&](qint64 id) -> std::optional<QString> {
        const auto it = m_chains.find(id);
        if (it == m_chains.end())
            return std::nullopt;
        EnsureStorage(*it->second.flipped);
        const qint64 memoryId = it->second.MemoryId();
        memory.AddUse(memoryId);
        const QString name = it->second.flipped->GetDataGrid()->GetFileName();
        memory.ReleaseUse(memoryId);
        return name;
    };
    // Backwards again, because DropItemIfEmpty can remove item p. The ids returned by the item's
    // RetimeGrids are those whose chains have to go.
    for (int p = simulation->ItemCount() - 1; p >= 0; --p) {
        RemoveGridIds(simulation->Item(p).RetimeGrids(fileNames, times, fileNameOf));
        simulation->DropItemIfEmpty(p);
    }
}

QStringList CGridManager::GetGridFileNames(qint64 simulationId, qint64 itemId)
{
    QReadLocker lock(&m_lock);
    QStringList names;
    CSimulationGrid *simulation = FindSimulation(simulationId);
    const CItemGrid *item = simulation ? simulation->FindItem(itemId) : nullptr;
    if (!item)
        return names;
    for (const qint64 id : item->GridIds()) {
        const auto it = m_chains.find(id);
        if (it == m_chains.end()) {
            // An empty name holds the place of an id without a chain, so the names stay lined up
            // with the item's grid ids.
            names << QString();
            continue;
        }
        EnsureStorage(*it->second.flipped);
        names << it->second.flipped->GetDataGrid()->GetFileName();
    }
    return names;
}

// On a miss the record is left untouched, so callers must check the result before reading it.
bool CGridManager::LookupProbeRecord(const QString &path, CDataPack &record)
{
    const std::optional<CDataPack> found = m_probeRecords.Find(path);
    if (!found)
        return false;
    record.CopyFrom(*found);
    return true;
}

void CGridManager::StoreProbeRecord(const QString &path, const CDataPack &record)
{
    m_probeRecords.Store(path, SFileStamp::Of(path), record);
}

// Zone counts are kept in IReaderFileCaches, not in this manager; this and the next two methods
// only forward to it and take no m_lock.
QString CGridManager::MakeFileCacheKey(const QString &path, qint32 first, qint32 second)
{
    return IReaderFileCaches::Instance().ZoneCountKey(path, first, second);
}

void CGridManager::StoreFileCacheEntry(const QString &path, qint32 first, qint32 second, qint64 firstCount,
                                       qint64 secondCount, qint32 value)
{
    IReaderFileCaches::Instance().StoreZoneCounts(path, first, second, firstCount, secondCount, value);
}

bool CGridManager::LookupFileCacheEntry(const QString &path, qint32 first, qint32 second, qint64 &firstCount,
                                        qint64 &secondCount, qint32 &value)
{
    return IReaderFileCaches::Instance().FindZoneCounts(path, first, second, firstCount, secondCount, value);
}

// Forgets what was remembered about files but leaves the registered grids alone. It also runs as
// the clearer added in Instance.
void CGridManager::ClearFileCaches()
{
    IReaderFileCaches::Instance().ClearGridFiles();
    m_probeRecords.Clear();
}

namespace
{
// The lambda calls Instance only for its effect: the first call creates the manager.
const CManagerSingletons::Registration kManagerRegistration(ManagerRank_e::Grid, [] { CGridManager::Instance(); });
} // namespace

namespace
{
// Releasing the loaded data before results are analysed or reloaded.
// Loaded data is read again on its next use. The records of the simulations
// still open stay: another simulation's load or reload must not take away
// the grids of the ones beside it.
const CLoadedDataReleasers::Registration kLoadedDataRelease([] {
    // Grids of closed simulations go first; those still in use are retired, not deleted. The write
    // lock is released again before ClearMemory runs.
    CGridManager::Instance().ForgetClosedSimulations();
    CMemoryManager::Instance().ClearMemory();
});
} // namespace
