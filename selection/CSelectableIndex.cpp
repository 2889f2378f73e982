/*
 * Files selectables in one array of entries and threads each entry through four doubly linked
 * lists, by view, simulation, item and serial. Add copies the ids into an entry and links it at
 * the tail of each list; Remove finds the entry by the selectable's address and undoes this. Links
 * are array indexes, with -1 for none, so they survive growth of the array. The lookups find a
 * list's ends by key and follow the next links, which gives filing order.
 */
#include "selection/CSelectableIndex.h"

#include "core/items/ISelectable.h"

#include <algorithm>

namespace
{
// The lines of a selectable fetched ahead: its base objects' fields.
constexpr int kPrefetchLines = 2;
} // namespace

bool CSelectableIndex::Contains(const ISelectable *selectable) const
{
    return m_EntryOf.Find(selectable) != nullptr;
}

bool CSelectableIndex::Add(ISelectable *selectable)
{
    if (Contains(selectable))
        return false;
    int index = 0;
    if (m_FreeEntries.empty()) {
        index = int(m_Entries.size());
        m_Entries.emplace_back();
    } else {
        // The entry freed last is reused first: after an undo frees 9, 8 and 7, a redo fills 7, 8
        // and 9, so neighbours in filing order stay neighbours in the array.
        index = m_FreeEntries.back();
        m_FreeEntries.pop_back();
        m_Entries[std::size_t(index)] = SEntry();
    }
    SEntry &entry = m_Entries[std::size_t(index)];
    entry.selectable = selectable;
    entry.viewId = selectable->GetViewId();
    entry.simulationId = selectable->GetSimulationId();
    entry.itemId = selectable->GetItemId();
    entry.serial = selectable->GetSerial();
    if (std::find(m_ViewIds.begin(), m_ViewIds.end(), entry.viewId) == m_ViewIds.end())
        m_ViewIds.push_back(entry.viewId);
    for (int list = 0; list < kListCount; ++list)
        Link(index, list);
    m_EntryOf.FindOrInsert(selectable) = index;
    // Many are filed with ids counted up (a redo, a load): the lists of the
    // next ids are fetched now.
    m_Lists[kItemList].Prefetch(SKey{entry.viewId, qint64(quint64(entry.itemId) + 1)});
    // The sum is made unsigned so that the greatest id wraps round; signed overflow would be
    // undefined.
    m_Lists[kSerialList].Prefetch(SKey{entry.viewId, qint64(quint64(entry.serial) + 1)});
    return true;
}

bool CSelectableIndex::Remove(const ISelectable *selectable)
{
    const int *found = m_EntryOf.Find(selectable);
    if (!found)
        return false;
    // The index is copied out because found must not be read once the key is erased.
    const int index = *found;
    m_EntryOf.Erase(selectable);
    // Unlinking comes before the entry is reset, since it takes the keys and neighbours from the
    // entry. The keys are the ids copied at filing, so a selectable whose own ids have changed
    // since is still unlinked from the right lists.
    for (int list = 0; list < kListCount; ++list)
        Unlink(index, list);
    m_Entries[std::size_t(index)] = SEntry();
    m_FreeEntries.push_back(index);
    // Many are unfiled in reverse order of filing (an undo): the selectable
    // filed before this one is likely next, so its first lines and its
    // lists' ends are fetched now.
    if (index > 0) {
        const SEntry &next = m_Entries[std::size_t(index) - 1];
        if (next.selectable) {
            // This is only a hint and changes no result: with two lines it touches offsets 0 and
            // 64 of the selectable.
            for (int line = 0; line < kPrefetchLines; ++line)
                __builtin_prefetch(reinterpret_cast<const char *>(next.selectable) + 64 * line);
            m_Lists[kItemList].Prefetch(KeyOf(next, kItemList));
            m_Lists[kSerialList].Prefetch(KeyOf(next, kSerialList));
        }
    }
    return true;
}

QVector<ISelectable *> CSelectableIndex::List(qint64 viewId, qint64 simulationId) const
{
    if (simulationId == -1)
        return Collect(m_Lists[kViewList].Find(SKey{viewId, 0}), kViewList);
    return Collect(m_Lists[kSimulationList].Find(SKey{viewId, simulationId}), kSimulationList);
}

ISelectable *CSelectableIndex::FindBySerial(qint64 viewId, qint64 simulationId, qint64 serial) const
{
    // The list is keyed by view and serial alone, so the simulation is tested on the way; if
    // several entries fit, the one filed first wins.
    const SEnds *ends = m_Lists[kSerialList].Find(SKey{viewId, serial});
    for (int n = ends ? ends->first : -1; n != -1; n = m_Entries[std::size_t(n)].next[kSerialList]) {
        const SEntry &entry = m_Entries[std::size_t(n)];
        if (simulationId == -1 || entry.simulationId == simulationId)
            return entry.selectable;
    }
    return nullptr;
}

CSelectableIndex::SKey CSelectableIndex::KeyOf(const SEntry &entry, int list) const
{
    switch (list) {
    case kSimulationList:
        return SKey{entry.viewId, entry.simulationId};
    case kItemList:
        return SKey{entry.viewId, entry.itemId};
    case kSerialList:
        return SKey{entry.viewId, entry.serial};
    default:
        return SKey{entry.viewId, 0};
    }
}

void CSelectableIndex::Link(int index, int list)
{
    SEntry &entry = m_Entries[std::size_t(index)];
    // An unknown key gets fresh ends of -1. Linking entry 5 to such a list makes it both first and
    // last; linking it to a list that ends in 3 sets 5's previous to 3, 3's next to 5 and last to
    // 5.
    SEnds &ends = m_Lists[list].FindOrInsert(KeyOf(entry, list));
    entry.previous[list] = ends.last;
    entry.next[list] = -1;
    if (ends.last == -1)
        ends.first = index;
    else
        m_Entries[std::size_t(ends.last)].next[list] = index;
    ends.last = index;
    ++ends.count;
}

void CSelectableIndex::Unlink(int index, int list)
{
    SEntry &entry = m_Entries[std::size_t(index)];
    const SKey key = KeyOf(entry, list);
    SEnds *ends = m_Lists[list].Find(key);
    if (!ends)
        return;
    // Taking 7 out of the list 4, 7, 9 sets 4's next to 9 and 9's previous to 4. At either end of
    // the list, first or last moves instead.
    const int previous = entry.previous[list];
    const int next = entry.next[list];
    if (previous == -1)
        ends->first = next;
    else
        m_Entries[std::size_t(previous)].next[list] = next;
    if (next == -1)
        ends->last = previous;
    else
        m_Entries[std::size_t(next)].previous[list] = previous;
    // Once the key is erased, ends must not be used again.
    if (--ends->count == 0)
        m_Lists[list].Erase(key);
}

// The result is a copy, so a caller may file or unfile selectables while walking it. VisitItem
// follows the live links instead: unfiling the visited entry there resets its next to -1 and ends
// the walk early.
QVector<ISelectable *> CSelectableIndex::Collect(const SEnds *ends, int list) const
{
    QVector<ISelectable *> selectables;
    if (!ends)
        return selectables;
    selectables.reserve(ends->count);
    for (int n = ends->first; n != -1; n = m_Entries[std::size_t(n)].next[list])
        selectables.append(m_Entries[std::size_t(n)].selectable);
    return selectables;
}
