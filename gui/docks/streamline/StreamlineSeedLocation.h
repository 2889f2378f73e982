#pragma once

#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"

#include <QVector>

#include <functional>
#include <vector>

class CItem;

// Where the seed table finds a seed: its zone and the cell's 1-based (I, J, K); no zone and (-1, -1, -1)
// when no zone holds it.
struct SSeedLocation {
    CItem *zone = nullptr;
    qint64 cell = 4294967295LL;
    IVector3D ijk{-1, -1, -1};

    bool operator==(const SSeedLocation &other) const
    {
        return zone == other.zone && cell == other.cell && ijk == other.ijk;
    }
};

// The zone holding the point, its cell written to cell (in: the hint's cell); null when none holds it.
using SeedLocator = std::function<CItem *(const DVector3D &point, CItem *hint, qint64 &cell)>;

// Makes the locator of one run of points, used on one thread for that run only.
using SeedLocatorMaker = std::function<SeedLocator()>;

// Locates the points in order, each from the zone and cell of the last one located before it (none for the
// first). With parallel, runs of points are located at once, each run starting without a hint, then each
// run's start is located again from its true predecessor until it agrees: the answers equal the serial
// chain's. The locator must then be safe from several threads at once.
std::vector<SSeedLocation> LocateSeedChain(const QVector<DVector3D> &points, const SeedLocator &locate,
                                           bool parallel);
// The same with a locator of its own for each run and one for the runs' fix-ups; makeLocator must then be
// safe from several threads at once.
std::vector<SSeedLocation> LocateSeedChain(const QVector<DVector3D> &points, const SeedLocatorMaker &makeLocator,
                                           bool parallel);
