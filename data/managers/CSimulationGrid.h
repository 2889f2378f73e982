#pragma once

#include "data/managers/CItemGrid.h"
#include "data/managers/CItemPositions.h"

#include <vector>

// The grids of one simulation, item by item in order of first registration.
class CSimulationGrid
{
public:
    virtual ~CSimulationGrid() = default;

    int ItemCount() const { return static_cast<int>(m_items.size()); }
    qint64 ItemId(int position) const { return m_itemIds.At(position); }
    CItemGrid &Item(int position) { return m_items[static_cast<size_t>(position)]; }
    // The record of the item, or null.
    CItemGrid *FindItem(qint64 itemId);
    const CItemGrid *FindItem(qint64 itemId) const;
    // The record of the item, made when absent.
    CItemGrid &FindOrAddItem(qint64 itemId);

    // Enters the grid in the series of its dims and origin; returns the id of
    // a grid of the same time that it replaced, else -1.
    qint64 AddGrid(qint64 itemId, qint64 subId, const IVector3D &dims, const IVector3D &origin, qint64 gridId,
                   double time);
    // The entries of the item, or of every item in order for item id -1.
    std::vector<SGridEntry> CollectGridEntries(qint64 itemId, qint64 subId, double time, bool exact) const;
    // Takes out the grids of the sub id (-1 all) of the item (-1 every item,
    // from the last to the first) and drops emptied items. Returns the ids.
    std::vector<qint64> RemoveGrids(qint64 itemId, qint64 subId);
    // Drops the record of an item left without grids.
    void DropItemIfEmpty(int position);

private:
    CItemPositions m_itemIds;
    std::vector<CItemGrid> m_items;
};
