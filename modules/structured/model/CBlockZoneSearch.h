#pragma once

#include "core/simulation/IZoneSearchRun.h"

#include <QHash>
#include <QVector>

#include <memory>

class CBlock;
class CBlockGridLease;

// Point location over the blocks of a structured simulation at one time, on one thread: the hinted
// block (its cell, a window around it, then all of it), then every other block in item order. Each
// block's grid is leased on its first search and kept until the search goes, so a run of points looks
// each grid up once.
class CBlockZoneSearch : public IZoneSearchRun
{
public:
    // The items of the block type, in item order; others are passed over.
    CBlockZoneSearch(const QVector<CItem *> &items, double time);
    ~CBlockZoneSearch() override;

    // The block holding the point with its cell written to cell (in: the hint's cell); null, with the
    // cell 4294967295, when none holds it.
    CBlock *LocatePoint(qint64 window, double x, double y, double z, CBlock *hint, qint64 &cell);
    CItem *Locate(qint64 window, double x, double y, double z, CItem *currentZone, qint64 &cell) override;

private:
    const CBlockGridLease &Lease(const CBlock &block);

    QVector<CItem *> m_Items;
    double m_dTime;
    QHash<const CBlock *, std::shared_ptr<const CBlockGridLease>> m_Leases;
};
