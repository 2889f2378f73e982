/*
 * Finds the block and cell holding a point by trying the hinted block first and the other blocks
 * in item order. Every search goes through Lease, which makes a block's lease on first use and
 * keeps it in m_Leases, so the items and their grids have to stay unchanged during a run of
 * searches.
 */
#include "modules/structured/model/CBlockZoneSearch.h"

#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/CBlockGridLease.h"
#include "selection/tracing/CBlockCellLocator.h"

CBlockZoneSearch::CBlockZoneSearch(const QVector<CItem *> &items, double time) : m_Items(items), m_dTime(time)
{
}

CBlockZoneSearch::~CBlockZoneSearch() = default;

const CBlockGridLease &CBlockZoneSearch::Lease(const CBlock &block)
{
    // operator[] inserts a null pointer for a block not yet met, and the assignment below fills
    // that same slot.
    std::shared_ptr<const CBlockGridLease> &lease = m_Leases[&block];
    if (!lease)
        lease = std::make_shared<const CBlockGridLease>(block, m_dTime);
    return *lease;
}

CBlock *CBlockZoneSearch::LocatePoint(qint64 window, double x, double y, double z, CBlock *hint, qint64 &cell)
{
    if (hint) {
        const qint64 found = hint->LocatePointAround(Lease(*hint), window, x, y, z, cell);
        if (found != CBlockCellLocator::kNotFound) {
            cell = found;
            return hint;
        }
    }
    for (CItem *item : m_Items) {
        auto *block = dynamic_cast<CBlock *>(item);
        // The hinted block has already been searched whole.
        if (!block || block == hint)
            continue;
        const qint64 found = block->LocatePointInBlock(Lease(*block), x, y, z);
        if (found != CBlockCellLocator::kNotFound) {
            cell = found;
            return block;
        }
    }
    cell = CBlockCellLocator::kNotFound;
    return nullptr;
}

CItem *CBlockZoneSearch::Locate(qint64 window, double x, double y, double z, CItem *currentZone, qint64 &cell)
{
    return LocatePoint(window, x, y, z, dynamic_cast<CBlock *>(currentZone), cell);
}
