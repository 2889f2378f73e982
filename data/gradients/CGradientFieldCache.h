#pragma once

#include "data/gradients/SGradientFieldKey.h"

#include <QHash>
#include <QMutex>
#include <QVector>

class CGradientFieldEntry;
class IGradientField;
class ISolution;

// The process-wide cache of gradient fields: one memory-managed entry per
// key, whose field is computed once and shared by every consumer of that
// key. Consumers take a use with Acquire and give it back with Release
// (SGradientFieldHandle does both). Removing an entry that is in use only
// marks it stale, so that nobody's field is freed under them.
//
// Any thread may acquire, release and remove. Lock order: the cache's lock
// first, then an entry's, the adjacency cache's or the memory manager's; no
// field is computed under the cache's lock.
class CGradientFieldCache
{
public:
    static CGradientFieldCache &Instance();

    CGradientFieldCache();
    // Removes every entry that nobody uses.
    ~CGradientFieldCache();
    CGradientFieldCache(const CGradientFieldCache &) = delete;
    CGradientFieldCache &operator=(const CGradientFieldCache &) = delete;

    // The entry of the key, made and registered with the memory manager
    // when there is none, with one use taken.
    CGradientFieldEntry *Acquire(const SGradientFieldKey &key);
    // Gives one use back; with the last use the retired fields are freed.
    void Release(CGradientFieldEntry *entry);

    void Clear();
    void DropSimulation(qint64 simulationId);
    // Negative ids are ignored.
    void DropVariables(const QVector<qint64> &variableIds);
    // The number of entries held, stale ones included.
    int GetEntryCount();

    // A new field for the key from the item's grid and the variables' node
    // values, or null when there is no grid, no node, no values at all or
    // (unstructured) no adjacency, or the scheme fails.
    static IGradientField *ComputeField(const SGradientFieldKey &key);
    // The solution's values at nodes 0 to nodeCount - 1 in a new array (the
    // caller deletes it with delete[]); null for a solution with fewer
    // values than nodes, or when memory runs out.
    static double *ReadNodeValues(ISolution *solution, qint64 nodeCount);

private:
    using EntryHash = QHash<SGradientFieldKey, CGradientFieldEntry *>;

    // Under the cache's lock: marks an entry in use stale, else deletes it
    // and takes it out. Returns the next node.
    EntryHash::iterator RemoveEntryLocked(EntryHash::iterator node);

    QMutex m_mutex;
    EntryHash m_entries;
};
