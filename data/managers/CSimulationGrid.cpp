/*
 * Files the grids of one simulation by item, with the item ids and item records in two parallel
 * lists. Adding a grid finds or makes the item, then the inner grid for its dimensions and origin,
 * and enters the grid there. Collecting and removing work on one item or, for id -1, on the whole
 * list.
 */
#include "data/managers/CSimulationGrid.h"

#include <algorithm>

CItemGrid *CSimulationGrid::FindItem(qint64 itemId)
{
    const int p = m_itemIds.Position(itemId);
    return p < 0 ? nullptr : &m_items[static_cast<size_t>(p)];
}

const CItemGrid *CSimulationGrid::FindItem(qint64 itemId) const
{
    const int p = m_itemIds.Position(itemId);
    return p < 0 ? nullptr : &m_items[static_cast<size_t>(p)];
}

CItemGrid &CSimulationGrid::FindOrAddItem(qint64 itemId)
{
    if (CItemGrid *item = FindItem(itemId))
        return *item;
    // Id and record are appended together to keep their positions equal. The returned reference
    // holds only until the item list next changes.
    m_itemIds.Append(itemId);
    m_items.emplace_back();
    return m_items.back();
}

qint64 CSimulationGrid::AddGrid(qint64 itemId, qint64 subId, const IVector3D &dims, const IVector3D &origin,
                                qint64 gridId, double time)
{
    CItemGrid &item = FindOrAddItem(itemId);
    const qint64 innerId = item.FindOrAddInnerGrid(dims, origin);
    return item.addGrid(subId, innerId, gridId, time);
}

std::vector<SGridEntry> CSimulationGrid::CollectGridEntries(qint64 itemId, qint64 subId, double time,
                                                            bool exact) const
{
    if (itemId != -1) {
        const CItemGrid *item = FindItem(itemId);
        return item ? item->CollectGridEntries(subId, time, exact) : std::vector<SGridEntry>{};
    }
    std::vector<SGridEntry> entries;
    for (const CItemGrid &item : m_items) {
        const std::vector<SGridEntry> found = item.CollectGridEntries(subId, time, exact);
        entries.insert(entries.end(), found.begin(), found.end());
    }
    return entries;
}

std::vector<qint64> CSimulationGrid::RemoveGrids(qint64 itemId, qint64 subId)
{
    std::vector<qint64> removed;
    // One item is found by its id, without a walk of all.
    const int last = itemId == -1 ? ItemCount() - 1 : m_itemIds.Position(itemId);
    // For a single item the loop runs once; an absent item gives a negative position, which the
    // test p >= 0 stops. With id -1 and three items, p runs 2, 1, 0, so dropping an item never
    // moves one still to be visited.
    const int first = itemId == -1 ? 0 : last;
    for (int p = last; p >= first && p >= 0; --p) {
        const std::vector<qint64> ids = Item(p).RemoveSubGrids(subId);
        removed.insert(removed.end(), ids.begin(), ids.end());
        DropItemIfEmpty(p);
    }
    return removed;
}

void CSimulationGrid::DropItemIfEmpty(int position)
{
    if (!Item(position).IsEmpty())
        return;
    m_itemIds.Erase(position);
    m_items.erase(m_items.begin() + position);
}
