/*
 * Shares computed gradient fields between consumers and gathers the input for computing them.
 * Acquire finds or makes the entry of a key and takes a use; the field itself comes from the
 * entry's Load, which calls ComputeField. That reads the grid's coordinates and each variable's
 * node values into plain arrays, then hands them to the structured or unstructured scheme. The
 * drop methods delete unused entries and mark those in use stale, with use counts kept by the
 * memory manager and read under the cache's lock.
 */
#include "data/gradients/CGradientFieldCache.h"

#include "data/gradients/CGradientFieldEntry.h"
#include "data/gradients/CNodeAdjacencyCache.h"
#include "data/gradients/CStructuredGradientField.h"
#include "data/gradients/CUnstructuredGradientField.h"
#include "data/gradients/GradientSchemes.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/memory/CMemoryManager.h"
#include "data/solution/CSolution.h"
#include "data/solution/CUnstructredSolution.h"
#include "foundation/CDebugLog.h"

#include <QMutexLocker>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace {

// The arrays come from new[], which the default deleter of unique_ptr<double> would wrongly free
// with plain delete.
struct SArrayDeleter
{
    void operator()(double *array) const { delete[] array; }
};
using DoubleArray = std::unique_ptr<double, SArrayDeleter>;

DoubleArray NewArray(qint64 n)
{
    return DoubleArray(new (std::nothrow) double[static_cast<size_t>(n)]);
}

// The number of values the solution holds, -1 when it cannot tell before
// being read node by node.
qint64 ValueCountOf(ISolution *solution)
{
    // The count comes from the dimensions alone, without loading any values here.
    if (auto *structured = dynamic_cast<CSolution *>(solution)) {
        const IVector3D dims = structured->GetNodeDims();
        return dims.i * dims.j * dims.k;
    }
    auto *unstructured = dynamic_cast<CUnstructredSolution *>(solution);
    if (!unstructured)
        return -1;
    // A storage with values of its own is loaded (and its bytes counted)
    // through the memory manager; a blend or derived solution holds no
    // values and knows its count only once its parts are read.
    CMemoryManager &manager = CMemoryManager::Instance();
    // The solution must be the very item registered under its id. A failed load gives 0, which
    // ReadNodeValues takes as too few values, so the field is skipped.
    if (manager.FindItem(unstructured->GetMemoryId(), false) == unstructured)
        return manager.Load(unstructured) == LoadStateLoaded ? unstructured->GetNodeCount() : 0;
    // A count of 0 here may mean "not read yet", so it becomes -1 and the caller goes on to read
    // the values.
    const qint64 count = unstructured->GetNodeCount();
    return count > 0 ? count : -1;
}

// Disposes the grid and the solutions when it goes.
struct SComputeInputs
{
    IGrid *grid = nullptr;
    std::vector<ISolution *> solutions;
    std::vector<DoubleArray> values;

    ~SComputeInputs()
    {
        for (ISolution *solution : solutions) {
            if (solution)
                solution->Dispose();
        }
        if (grid)
            grid->Dispose();
    }
};

} // namespace

CGradientFieldCache &CGradientFieldCache::Instance()
{
    static CGradientFieldCache cache;
    return cache;
}

CGradientFieldCache::CGradientFieldCache()
{
    // Made first, so that the memory manager outlives the entries.
    CMemoryManager::Instance();
}

CGradientFieldCache::~CGradientFieldCache()
{
    Clear();
}

// The use is taken under the same lock as the lookup, so a removal on another thread cannot delete
// the entry in between. The field is not computed here.
CGradientFieldEntry *CGradientFieldCache::Acquire(const SGradientFieldKey &key)
{
    QMutexLocker lock(&m_mutex);
    // operator[] inserts a null pointer for a new key; the reference then lets the new entry be
    // stored without a second lookup.
    CGradientFieldEntry *&entry = m_entries[key];
    if (!entry) {
        entry = new CGradientFieldEntry(key);
        CMemoryManager::Instance().Register(entry);
    }
    CMemoryManager::Instance().AddUse(entry->GetMemoryId());
    return entry;
}

void CGradientFieldCache::Release(CGradientFieldEntry *entry)
{
    if (!entry)
        return;
    // Under the cache's lock, so that a removal cannot delete the entry
    // between giving the use back and looking at the count.
    QMutexLocker lock(&m_mutex);
    CMemoryManager &manager = CMemoryManager::Instance();
    manager.ReleaseUse(entry->GetMemoryId());
    if (manager.GetUseCount(entry->GetMemoryId()) == 0)
        entry->FreeRetiredFields();
}

CGradientFieldCache::EntryHash::iterator CGradientFieldCache::RemoveEntryLocked(EntryHash::iterator node)
{
    CGradientFieldEntry *entry = node.value();
    if (entry && CMemoryManager::Instance().GetUseCount(entry->GetMemoryId()) != 0) {
        // The entry stays in the hash. A later Acquire of the key gets this same entry, and its
        // next Load computes a new field.
        entry->MarkStale();
        return ++node;
    }
    delete entry;
    return m_entries.erase(node);
}

void CGradientFieldCache::Clear()
{
    QMutexLocker lock(&m_mutex);
    // The loop header has no increment: RemoveEntryLocked returns the next position whether it
    // erased the node or left it.
    for (auto node = m_entries.begin(); node != m_entries.end();)
        node = RemoveEntryLocked(node);
}

void CGradientFieldCache::DropSimulation(qint64 simulationId)
{
    QMutexLocker lock(&m_mutex);
    for (auto node = m_entries.begin(); node != m_entries.end();) {
        if (node.key().simulationId == simulationId)
            node = RemoveEntryLocked(node);
        else
            ++node;
    }
    // Taken while the cache's lock is held, which follows the lock order of cache first, adjacency
    // cache second.
    CNodeAdjacencyCache::Instance().DropSimulation(simulationId);
}

void CGradientFieldCache::DropVariables(const QVector<qint64> &variableIds)
{
    // Filtered before locking; when no valid id remains, the hash is not walked.
    QVector<qint64> ids;
    for (qint64 id : variableIds) {
        if (id >= 0)
            ids.append(id);
    }
    if (ids.isEmpty())
        return;
    QMutexLocker lock(&m_mutex);
    for (auto node = m_entries.begin(); node != m_entries.end();) {
        const QVector<qint64> &used = node.key().variableIds;
        // One shared id is enough: a field for variables 3 and 7 is dropped when 7 alone is named.
        const bool uses = std::any_of(ids.begin(), ids.end(), [&used](qint64 id) { return used.contains(id); });
        node = uses ? RemoveEntryLocked(node) : ++node;
    }
}

int CGradientFieldCache::GetEntryCount()
{
    QMutexLocker lock(&m_mutex);
    return m_entries.size();
}

// Reads node by node through GetValue after checking the count. For 1000 nodes, a solution of 900
// values gives null, one of 1200 has its first 1000 read, and an unknown count (-1) is read
// without the check.
double *CGradientFieldCache::ReadNodeValues(ISolution *solution, qint64 nodeCount)
{
    if (!solution || nodeCount <= 0)
        return nullptr;
    const qint64 count = ValueCountOf(solution);
    if (count >= 0 && count < nodeCount) {
        DebugLog(QStringLiteral("CGradientFieldCache: solution '%1' holds %2 values but the grid has %3 nodes - "
                                "skipping this field")
                     .arg(solution->GetFileName())
                     .arg(count)
                     .arg(nodeCount),
                 0, false, false);
        return nullptr;
    }
    DoubleArray values = NewArray(nodeCount);
    if (!values)
        return nullptr;
    double *out = values.get();
    for (qint64 i = 0; i < nodeCount; ++i)
        out[i] = solution->GetValue(i);
    return values.release();
}

// Works on local data and takes no lock of the cache itself. The early returns need no cleanup,
// because SComputeInputs disposes the grid and solutions and the smart pointers free the arrays.
IGradientField *CGradientFieldCache::ComputeField(const SGradientFieldKey &key)
{
    if (key.variableIds.isEmpty())
        return nullptr;
    SComputeInputs inputs;
    inputs.grid = CGridManager::Instance().getGrid(key.simulationId, key.itemId, -1, key.time);
    if (!inputs.grid)
        return nullptr;
    IGrid *root = inputs.grid->GetRootGrid();
    // Decides both where the node count comes from and which scheme runs below.
    const bool unstructured = root && root->GetGridKind() == 2;
    const IVector3D dims = inputs.grid->GetNodeDims();
    const qint64 n = unstructured ? inputs.grid->GetNodeCount() : dims.i * dims.j * dims.k;
    if (n <= 0)
        return nullptr;

    DoubleArray coordinates[3] = {NewArray(n), NewArray(n), NewArray(n)};
    if (!coordinates[0] || !coordinates[1] || !coordinates[2])
        return nullptr;
    DVector3D p;
    // Coordinates are copied into one array per axis, the layout both schemes take.
    for (qint64 i = 0; i < n; ++i) {
        inputs.grid->GetNodeInto2(i, p);
        coordinates[0].get()[i] = p.x;
        coordinates[1].get()[i] = p.y;
        coordinates[2].get()[i] = p.z;
    }

    bool anyValues = false;
    std::vector<const double *> values;
    // The position of an id in the key becomes the field index of its gradient, so a variable that
    // cannot be read still takes its place, as a null array.
    for (qint64 id : key.variableIds) {
        ISolution *solution = CSolutionManager::Instance().GetSolution(
            id, key.simulationId, key.itemId, key.time, CSolutionManager::WholeWindowMin(),
            CSolutionManager::WholeWindowMax());
        inputs.solutions.push_back(solution);
        inputs.values.emplace_back(ReadNodeValues(solution, n));
        // The raw pointer stays good when inputs.values grows, since only the owning pointers move
        // and not the arrays.
        values.push_back(inputs.values.back().get());
        anyValues = anyValues || values.back();
    }
    // One readable variable is enough to go on; the schemes give a null one zero gradients.
    if (!anyValues)
        return nullptr;

    const int fieldCount = static_cast<int>(values.size());
    const double *x = coordinates[0].get(), *y = coordinates[1].get(), *z = coordinates[2].get();
    if (unstructured) {
        // The lookup shares ownership of the adjacency, so offsets and neighbours stay valid
        // during the computation even if the cache drops it meanwhile.
        const SNodeAdjacencyLookup adjacency =
            CNodeAdjacencyCache::Instance().Get(key.simulationId, key.itemId, key.time, n);
        if (!adjacency.adjacency)
            return nullptr;
        auto field = std::make_unique<CUnstructuredGradientField>();
        if (!ComputeUnstructuredGradients(*field, n, x, y, z, values.data(), fieldCount, adjacency.offsets,
                                          adjacency.neighbours))
            return nullptr;
        return field.release();
    }
    auto field = std::make_unique<CStructuredGradientField>();
    if (!ComputeStructuredGradients(*field, dims, x, y, z, values.data(), fieldCount))
        return nullptr;
    return field.release();
}
