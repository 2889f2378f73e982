/*
 * Owns the registered solutions by id and answers queries for a variable's values in a simulation
 * at a time. A new solution is registered and then filed under its simulation, item, variable and
 * series. A query collects entries from those series, narrows them to one where possible, and
 * returns a stored solution, a blend of two or a pack of several. Stored solutions are counted as
 * in use while handed out, and DisposeSolution gives a use back. The methods ending in Locked
 * expect the caller to hold m_lock.
 */
#include "data/managers/CSolutionManager.h"

#include "core/modules/CLoadedDataReleasers.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CManagerSingletons.h"
#include "data/gradients/CGradientFieldCache.h"
#include "data/managers/CDerivedSolutionLookup.h"
#include "data/managers/IReaderFileCaches.h"
#include "data/memory/CMemoryManager.h"
#include "data/solution/CSolutionCGNS.h"
#include "data/solution/wrappers/CInterpSolution.h"
#include "data/solution/wrappers/CInterpUnstructredSolution.h"
#include "data/solution/wrappers/CSolutionMask.h"
#include "data/solution/wrappers/CSolutionPack.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/CDebugLog.h"

#include <QReadLocker>
#include <QWriteLocker>

#include <algorithm>
#include <limits>

namespace {

// Entries carry solution ids in x and y as doubles, which hold whole numbers exactly up to 2^53,
// so the cast loses nothing in that range.
qint64 IdOf(double value)
{
    return static_cast<qint64>(value);
}

} // namespace

CSolutionManager::CSolutionManager(QObject *parent) : QObject(parent)
{
    // Created first, so that it outlives the storages deleted here.
    CMemoryManager::Instance();
}

CSolutionManager::~CSolutionManager()
{
    QWriteLocker lock(&m_lock);
    RemoveAllSolutionsLocked();
    // Whatever is still in the map is deleted here, without regard to its use count or
    // registration count.
    for (auto &entry : m_solutions)
        delete entry.second;
    m_solutions.clear();
    m_registrationCounts.clear();
}

CSolutionManager &CSolutionManager::Instance()
{
    static CSolutionManager manager;
    // A local static is initialised once, so the clearer is added a single time however often
    // Instance is called.
    static const bool clearerAdded = [] {
        CMemoryManager::Instance().AddFileCacheClearer([] { IReaderFileCaches::Instance().ClearSolutionFiles(); });
        return true;
    }();
    Q_UNUSED(clearerAdded);
    return manager;
}

// Gives null for id -1, an unknown id, a variable that is not primary and one whose value kind is
// not 0. Both Add methods then return without registering anything.
IVariable *CSolutionManager::FindPrimaryScalarVariable(qint64 variableId)
{
    if (variableId == -1)
        return nullptr;
    IVariable *variable = CVariableManager::Instance()->FindVariable(variableId);
    if (!variable || !variable->IsPrimary() || variable->GetValueKind() != 0)
        return nullptr;
    return variable;
}

void CSolutionManager::AddStructuredSolution(qint64 simulationId, qint64 itemId, qint64 variableId,
                                             const QString &fileName, qint64 blockIndex, qint64 solutionIndex,
                                             double time, const IVector3D &nodeDims, const IVector3D &origin,
                                             bool integerData)
{
    const IVariable *variable = FindPrimaryScalarVariable(variableId);
    if (!variable)
        return;
    // Drops the cached solution blocks, so that none read before this registration is reused after
    // it.
    ClearLayoutCaches();
    auto *mask = new CSolutionMask;
    mask->SetIntegerData(integerData);
    mask->Init(fileName, blockIndex, solutionIndex, nodeDims, origin);
    mask->SetFieldName(variable->GetName());

    // The mask is fully set up before the lock is taken. Registering and filing then share one
    // write lock, so no reader finds the id in the map without its series or the other way round.
    QWriteLocker lock(&m_lock);
    const qint64 id = RegisterSolutionLocked(mask);
    SimulationRecordLocked(simulationId).AddSolution(itemId, variableId, nodeDims, origin, id, time, *this);
}

void CSolutionManager::AddUnstructuredSolution(qint64 simulationId, qint64 itemId, qint64 variableId,
                                               const QStringList &fileList, const QString &fileName,
                                               qint64 zoneIndex, qint64 secondKey, double time,
                                               const IVector3D &nodeDims, const IVector3D &origin,
                                               const QString &zoneName)
{
    IVariable *variable = FindPrimaryScalarVariable(variableId);
    if (!variable)
        return;
    ClearLayoutCaches();
    auto *solution = new CSolutionCGNS;
    solution->Init(fileList, fileName, zoneIndex, secondKey);
    solution->SetFieldName(variable->GetName());
    solution->SetZoneName(zoneName);
    solution->SetDataLocation(variable->GetDataLocation());
    solution->SetOwner(simulationId, itemId, time);

    // From the moment this lock is released other threads can reach the solution, so its field,
    // zone, location and owner are set before.
    QWriteLocker lock(&m_lock);
    const qint64 id = RegisterSolutionLocked(solution);
    SimulationRecordLocked(simulationId).AddSolution(itemId, variableId, nodeDims, origin, id, time, *this);
}

qint64 CSolutionManager::RegisterSolutionLocked(ISolution *solution)
{
    const qint64 id = m_nNextSolutionId++;
    solution->SetId(id);
    m_solutions[id] = solution;
    // The count of 1 stands for the series the solution is about to enter;
    // RemoveSolutionByIdLocked takes it down again.
    m_registrationCounts[id] = 1;
    return id;
}

CSimulationSolution &CSolutionManager::SimulationRecordLocked(qint64 simulationId)
{
    const auto found = std::find(m_simulationIds.begin(), m_simulationIds.end(), simulationId);
    if (found != m_simulationIds.end())
        return m_simulations[static_cast<size_t>(found - m_simulationIds.begin())];
    // Position s in both lists is the same simulation, so they grow together. The reference
    // returned is valid only until a record is added or erased.
    m_simulationIds.push_back(simulationId);
    m_simulations.emplace_back();
    return m_simulations.back();
}

const CSimulationSolution *CSolutionManager::FindSimulationRecordLocked(qint64 simulationId) const
{
    const auto found = std::find(m_simulationIds.begin(), m_simulationIds.end(), simulationId);
    if (found == m_simulationIds.end())
        return nullptr;
    return &m_simulations[static_cast<size_t>(found - m_simulationIds.begin())];
}

ISolution *CSolutionManager::FindRegisteredLocked(qint64 id) const
{
    const auto found = m_solutions.find(id);
    return found == m_solutions.end() ? nullptr : found->second;
}

// Each successful call adds one use, which has to be given back by a later disposal. What comes
// back is the data solution, not necessarily the registered object itself.
ISolution *CSolutionManager::AcquireSolutionLocked(qint64 id)
{
    ISolution *registered = FindRegisteredLocked(id);
    if (!registered)
        return nullptr;
    if (!registered->HasStorage())
        registered->CreateStorage();
    ISolution *data = registered->GetDataSolution();
    // Counted under the registered solution's memory id, the same one DisposeSolution releases, so
    // the two balance although the caller holds the data solution.
    CMemoryManager::Instance().AddUse(registered->GetMemoryId());
    return data;
}

ISolution *CSolutionManager::GetSolution(qint64 variableId, qint64 simulationId, qint64 itemId, double time,
                                         const IVector3D &windowMin, const IVector3D &windowMax)
{
    IVariable *variable = SolvableVariable(variableId, simulationId);
    if (!variable)
        return nullptr;
    // These variables are not served from the series kept here. The derived lookup receives this
    // manager and is called before m_lock is taken, so it can use the methods that lock.
    if (variable->IsGridField() || !variable->IsPrimary())
        return GetDerivedSolution(variable, simulationId, itemId, time, windowMin, windowMax);

    ISolution *result = nullptr;
    std::vector<ISolution *> toDispose;
    {
        QReadLocker lock(&m_lock);
        const CSimulationSolution *record = FindSimulationRecordLocked(simulationId);
        if (!record)
            return nullptr;
        const std::vector<DVector3D> entries = ChooseEntryInWindowLocked(
            record->CollectSolutionEntries(itemId, variableId, time), windowMin, windowMax);
        result = BuildResultLocked(entries, toDispose);
    }
    // Disposals may delete, which takes the write lock.
    for (ISolution *solution : toDispose)
        solution->Dispose();
    return result;
}

ISolution *CSolutionManager::GetDerivedSolution(IVariable *variable, qint64 simulationId, qint64 itemId,
                                                double time, const IVector3D &windowMin, const IVector3D &windowMax)
{
    return CDerivedSolutionLookup(*this).Build(variable, simulationId, itemId, time, windowMin, windowMax);
}

// Narrows the entries to the one that contains both window corners and has the fewest bytes left
// to read. When none qualifies, all entries come back and several of them end up in a pack. On
// equal cost the later entry wins: costs of 400, 100 and 100, all covering the window, select the
// third.
std::vector<DVector3D> CSolutionManager::ChooseEntryInWindowLocked(const std::vector<DVector3D> &entries,
                                                                   const IVector3D &windowMin,
                                                                   const IVector3D &windowMax) const
{
    // The starting value is also a limit: an entry that needs more than 2147483647 bytes is not
    // singled out.
    qint64 bestCost = std::numeric_limits<qint32>::max();
    const DVector3D *chosen = nullptr;
    const auto bytesToRead = [](ISolution *solution) {
        ISolution *data = solution->GetDataSolution();
        // With 1000 bytes required and 600 loaded, the cost is 400; data already in memory costs
        // nothing, so loaded solutions are preferred.
        return data->GetRequiredBytes() - data->GetLoadedBytes();
    };
    for (const DVector3D &entry : entries) {
        auto *first = dynamic_cast<CSolution *>(FindRegisteredLocked(IdOf(entry.x)));
        // Solutions of another type are passed over. If that applies to all entries, nothing is
        // chosen and the list returns unchanged.
        if (!first)
            continue;
        CSolution *second = nullptr;
        if (entry.y != entry.x)
            second = dynamic_cast<CSolution *>(FindRegisteredLocked(IdOf(entry.y)));
        // The storage is made first, as in AcquireSolutionLocked, because the byte counts come
        // from the data solution.
        first->CreateStorage();
        qint64 cost = bytesToRead(first);
        if (second) {
            second->CreateStorage();
            cost += bytesToRead(second);
        }
        // Asking the first solution is enough: both solutions of an entry come from one series and
        // so share node dimensions and origin.
        if (cost <= bestCost && first->IsIndexInside(windowMin.i, windowMin.j, windowMin.k) &&
            first->IsIndexInside(windowMax.i, windowMax.j, windowMax.k)) {
            chosen = &entry;
            bestCost = cost;
        }
    }
    if (!chosen)
        return entries;
    return std::vector<DVector3D>{*chosen};
}

ISolution *CSolutionManager::BuildResultLocked(const std::vector<DVector3D> &entries,
                                               std::vector<ISolution *> &toDispose)
{
    if (entries.empty())
        return nullptr;
    if (entries.size() == 1)
        return BuildBlendLocked(entries.front(), toDispose);
    return BuildPackLocked(entries, toDispose);
}

ISolution *CSolutionManager::BuildBlendLocked(const DVector3D &entry, std::vector<ISolution *> &toDispose)
{
    ISolution *first = AcquireSolutionLocked(IdOf(entry.x));
    // Equal ids mean a single solution without a blend. An entry (7, 7, 0) returns solution 7,
    // while (7, 8, 0.25) goes on to blend 7 and 8 with 0.25.
    if (!first || entry.y == entry.x)
        return first;
    ISolution *second = AcquireSolutionLocked(IdOf(entry.y));
    // When the second is no longer registered, the first is returned alone and keeps the use it
    // has just been given.
    if (!second)
        return first;
    auto *firstUnstructured = dynamic_cast<CUnstructredSolution *>(first);
    auto *secondUnstructured = dynamic_cast<CUnstructredSolution *>(second);
    if (firstUnstructured && secondUnstructured) {
        auto *blend = new CInterpUnstructredSolution(firstUnstructured, secondUnstructured, entry.z);
        blend->SetNodeCount(firstUnstructured->GetNodeCount());
        return blend;
    }
    auto *firstStructured = dynamic_cast<CSolution *>(first);
    auto *secondStructured = dynamic_cast<CSolution *>(second);
    if (firstStructured && secondStructured)
        return new CInterpSolution(firstStructured, secondStructured, entry.z);
    // Solutions of two different kinds cannot be blended. Both have been acquired by now, so both
    // uses must go back, and the caller does that once the read lock is released.
    toDispose.push_back(first);
    toDispose.push_back(second);
    return nullptr;
}

// Builds one part per entry, a stored solution or a blend, and packs them only if each entry gave
// one. If entry (3, 3) succeeds and the next one finds no structured solution, part 3 goes to
// toDispose and the result is null.
ISolution *CSolutionManager::BuildPackLocked(const std::vector<DVector3D> &entries,
                                             std::vector<ISolution *> &toDispose)
{
    std::vector<CSolution *> parts;
    bool complete = true;
    for (const DVector3D &entry : entries) {
        ISolution *acquired = AcquireSolutionLocked(IdOf(entry.x));
        auto *first = dynamic_cast<CSolution *>(acquired);
        if (!first) {
            // An acquired solution of the wrong type already carries a use and is not among the
            // parts, so it is handed over separately.
            if (acquired)
                toDispose.push_back(acquired);
            complete = false;
            break;
        }
        CSolution *part = first;
        if (entry.y != entry.x) {
            ISolution *acquiredSecond = AcquireSolutionLocked(IdOf(entry.y));
            // If the second solution is missing or of another type, the part stays the first
            // solution alone and the pack can still be completed.
            if (auto *second = dynamic_cast<CSolution *>(acquiredSecond))
                part = new CInterpSolution(first, second, entry.z);
            else if (acquiredSecond)
                toDispose.push_back(acquiredSecond);
        }
        parts.push_back(part);
    }
    if (complete)
        return new CSolutionPack(parts);
    toDispose.insert(toDispose.end(), parts.begin(), parts.end());
    return nullptr;
}

bool CSolutionManager::HasSolution(qint64 variableId, qint64 simulationId)
{
    if (variableId == -1)
        return false;
    IVariable *variable = CVariableManager::Instance()->FindVariable(variableId);
    if (!variable)
        return false;
    // Grid fields need no stored series, so the answer is given without a look at the records.
    // Other variables that are not primary answer false here, whereas GivesValues passes them to
    // the derived lookup.
    if (variable->IsGridField())
        return true;
    if (!variable->IsPrimary())
        return false;
    QReadLocker lock(&m_lock);
    return HasSeriesLocked(simulationId, -1, variableId);
}

IVariable *CSolutionManager::SolvableVariable(qint64 variableId, qint64 simulationId)
{
    IVariable *variable = variableId == -1 ? nullptr : CVariableManager::Instance()->FindVariable(variableId);
    // A primary variable must belong to the simulation asked for; others are accepted for any
    // simulation. In both cases the simulation must still be known to the simulation manager.
    if (!variable || !variable->IsValid() || (variable->IsPrimary() && variable->GetSimulationId() != simulationId) ||
        !CSimulationManager::Instance()->FindSimulation(simulationId))
        return nullptr;
    return variable;
}

bool CSolutionManager::GivesValues(qint64 variableId, qint64 simulationId, qint64 itemId)
{
    IVariable *variable = SolvableVariable(variableId, simulationId);
    if (!variable)
        return false;
    // Branches as GetSolution does, so the question goes to the same source that would supply the
    // values.
    if (variable->IsGridField() || !variable->IsPrimary())
        return CDerivedSolutionLookup(*this).GivesValues(variable, simulationId, itemId);
    QReadLocker lock(&m_lock);
    return HasSeriesLocked(simulationId, itemId, variableId);
}

bool CSolutionManager::HasSeriesLocked(qint64 simulationId, qint64 itemId, qint64 variableId) const
{
    const CSimulationSolution *record = FindSimulationRecordLocked(simulationId);
    if (!record)
        return false;
    // A variable can be listed while its series hold nothing, so being listed is not enough: at
    // least one series must be non-empty.
    const auto holds = [variableId](const CItemSolution &item) {
        const std::vector<CInnerSolution> *series = item.GetSeries(variableId);
        return series && std::any_of(series->begin(), series->end(),
                                     [](const CInnerSolution &inner) { return !inner.IsEmpty(); });
    };
    if (itemId != -1) {
        const CItemSolution *item = record->FindItem(itemId);
        return item && holds(*item);
    }
    return std::any_of(record->GetItems().begin(), record->GetItems().end(), holds);
}

void CSolutionManager::DisposeSolution(ISolution *solution)
{
    if (!solution)
        return;
    const qint64 id = solution->GetId();
    // Tested once under each lock. Say solution 7 has left its series while two callers hold it:
    // the first disposal leaves one use and keeps it, the second leaves none and lets it be
    // deleted.
    const auto mayDelete = [&](ISolution *registered) {
        if (CMemoryManager::Instance().GetUseCount(registered->GetMemoryId()) != 0)
            return false;
        // Out of its series: no count, or one taken down to 0.
        const auto count = m_registrationCounts.find(id);
        return count == m_registrationCounts.end() || count->second <= 0;
    };
    {
        QReadLocker lock(&m_lock);
        ISolution *registered = FindRegisteredLocked(id);
        // Callers may pass the registered solution or its data solution. Any other object, or an
        // id that is no longer registered, releases no use.
        if (!registered || (solution != registered && solution != registered->GetDataSolution()))
            return;
        CMemoryManager::Instance().ReleaseUse(registered->GetMemoryId());
        if (!mayDelete(registered))
            return;
    }
    // The read lock had to end first: a QReadWriteLock cannot be upgraded, and asking for the
    // write lock while holding the read lock would block forever.
    QWriteLocker lock(&m_lock);
    // Someone may have taken or deleted it between the two locks.
    ISolution *registered = FindRegisteredLocked(id);
    if (!registered || !mayDelete(registered))
        return;
    m_solutions.erase(id);
    m_registrationCounts.erase(id);
    delete registered;
}

void CSolutionManager::RemoveSolutionByIdLocked(qint64 id)
{
    ISolution *registered = FindRegisteredLocked(id);
    if (!registered)
        return;
    qint64 &count = m_registrationCounts[id];
    count -= 1;
    if (count > 0)
        return;
    // Still in use: the solution stays in the map with a count of 0, which is what lets the last
    // DisposeSolution delete it.
    if (CMemoryManager::Instance().GetUseCount(registered->GetMemoryId()) != 0)
        return;
    m_solutions.erase(id);
    m_registrationCounts.erase(id);
    delete registered;
}

void CSolutionManager::RemoveSolutions(qint64 simulationId, qint64 itemId, qint64 variableId)
{
    QWriteLocker lock(&m_lock);
    const auto found = std::find(m_simulationIds.begin(), m_simulationIds.end(), simulationId);
    if (found == m_simulationIds.end())
        return;
    // Only the contents of the record go. The simulation stays listed, possibly empty, until Clear
    // or ForgetClosedSimulations takes it out.
    m_simulations[static_cast<size_t>(found - m_simulationIds.begin())].RemoveSolutions(itemId, variableId, *this);
}

void CSolutionManager::RemoveAllSolutionsLocked()
{
    for (auto it = m_simulations.rbegin(); it != m_simulations.rend(); ++it)
        it->RemoveSolutions(-1, -1, *this);
}

void CSolutionManager::Clear()
{
    {
        QWriteLocker lock(&m_lock);
        RemoveAllSolutionsLocked();
        // Solutions registered outside every series.
        std::vector<qint64> unlisted;
        // The ids are gathered first because RemoveSolutionByIdLocked erases from this map, which
        // would invalidate the iterator of a loop running over it.
        for (const auto &count : m_registrationCounts)
            if (count.second > 0)
                unlisted.push_back(count.first);
        for (const qint64 id : unlisted)
            RemoveSolutionByIdLocked(id);
        // m_solutions is not cleared along with the records: solutions still in use remain there
        // until they are disposed of.
        m_simulationIds.clear();
        m_simulations.clear();
    }
    ClearFileCaches();
}

void CSolutionManager::ForgetClosedSimulations()
{
    QWriteLocker lock(&m_lock);
    // Runs backwards so that erasing a simulation does not shift those still to be checked.
    for (int s = int(m_simulationIds.size()) - 1; s >= 0; --s) {
        if (CSimulationManager::Instance()->FindSimulation(m_simulationIds[size_t(s)]))
            continue;
        // The solutions must be released before the record is erased, because the record holds the
        // series through which they are found.
        m_simulations[size_t(s)].RemoveSolutions(-1, -1, *this);
        m_simulationIds.erase(m_simulationIds.begin() + s);
        m_simulations.erase(m_simulations.begin() + s);
    }
}

// The flag tells an unknown id apart from a solution whose file name is empty, since both return
// an empty string.
QString CSolutionManager::DataFileNameLocked(qint64 id, bool &registered)
{
    ISolution *solution = FindRegisteredLocked(id);
    registered = solution != nullptr;
    if (!solution)
        return QString();
    if (!solution->HasStorage())
        solution->CreateStorage();
    return solution->GetDataSolution()->GetFileName();
}

void CSolutionManager::RetimeSolutions(qint64 simulationId, const QStringList &names,
                                       const QVector<double> &times)
{
    // Surplus times are accepted, but each name needs one: three names with two times change
    // nothing, not even the first two.
    if (times.size() < names.size()) {
        DebugLog(QStringLiteral("RetimeSolutions: %1 file names but only %2 times; nothing re-timed")
                     .arg(names.size())
                     .arg(times.size()),
                 0, false, false);
        return;
    }
    {
        // The scope ends the lock before the gradient cache is called, so that call is made
        // without m_lock held.
        QWriteLocker lock(&m_lock);
        const auto found = std::find(m_simulationIds.begin(), m_simulationIds.end(), simulationId);
        if (found == m_simulationIds.end())
            return;
        m_simulations[static_cast<size_t>(found - m_simulationIds.begin())].RetimeSolutions(names, times, *this);
    }
    // Fields computed from the solutions at their old times no longer fit.
    CGradientFieldCache::Instance().DropSimulation(simulationId);
}

QStringList CSolutionManager::GetSolutionFileNames(qint64 simulationId, qint64 itemId)
{
    QReadLocker lock(&m_lock);
    QStringList names;
    const CSimulationSolution *record = FindSimulationRecordLocked(simulationId);
    const CItemSolution *item = record ? record->FindItem(itemId) : nullptr;
    if (!item)
        return names;
    const std::vector<qint64> &variables = item->GetVariableIds();
    // Variables and series are walked from the last to the first, the ids within a series in their
    // own order. A file name used by several solutions keeps the place where it was first met.
    for (auto variable = variables.rbegin(); variable != variables.rend(); ++variable) {
        const std::vector<CInnerSolution> &series = *item->GetSeries(*variable);
        for (auto inner = series.rbegin(); inner != series.rend(); ++inner) {
            for (qint64 id : inner->GetSolutionIds()) {
                bool registered = false;
                const QString name = DataFileNameLocked(id, registered);
                if (!names.contains(name))
                    names.append(name);
            }
        }
    }
    return names;
}

void CSolutionManager::ClearFileCaches()
{
    IReaderFileCaches::Instance().ClearSolutionFiles();
}

void CSolutionManager::ClearLayoutCaches()
{
    IReaderFileCaches::Instance().ClearSolutionBlocks();
}

namespace
{
// The registered function only calls Instance, which creates the manager if nothing has asked for
// it before.
const CManagerSingletons::Registration kManagerRegistration(ManagerRank_e::Solution,
                                                            [] { CSolutionManager::Instance(); });
} // namespace

namespace
{
// Releasing the loaded data before results are analysed or reloaded.
// Released with the grids: the memory manager's clearing frees the data.
const CLoadedDataReleasers::Registration kLoadedDataRelease([] {
    // Simulations that the simulation manager still knows keep their series; only the records of
    // the others are removed.
    CSolutionManager::Instance().ForgetClosedSimulations();
});
} // namespace
