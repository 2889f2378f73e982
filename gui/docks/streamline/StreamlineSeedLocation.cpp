/*
 * Finds the zone and cell of each seed point, using the last hit as the hint for the next search.
 * Points are split into runs that are located independently; the opening points of later runs are
 * then located again from the hint the preceding run ended with. Results and hints are kept per
 * point, so the runs write to separate elements.
 */
#include "gui/docks/streamline/StreamlineSeedLocation.h"

#include "core/items/CItem.h"
#include "data/gradients/ParallelChunks.h"
#include "view/drawables/streamlines/CMultiLineDrawable.h"

namespace {

// Below this many points a run is not worth a task.
constexpr qint64 kPointsPerRun = 256;

// What the next point starts from.
struct SHint {
    CItem *zone = nullptr;
    qint64 cell = 4294967295LL;

    bool operator==(const SHint &other) const { return zone == other.zone && cell == other.cell; }
};

SSeedLocation LocateOne(const DVector3D &point, const SeedLocator &locate, SHint &hint)
{
    SSeedLocation location;
    qint64 cell = hint.zone ? hint.cell : location.cell;
    CItem *zone = locate(point, hint.zone, cell);
    IVector3D ijk;
    // The default cell number 4294967295 doubles as "no cell", so a hit must lie below it. On a
    // miss the hint stays as it was, and the next point still starts from the last hit.
    if (zone && cell < location.cell && CMultiLineDrawable::CellIndexTriple(cell, zone->GetDimensions(), ijk)) {
        location = SSeedLocation{zone, cell, ijk};
        hint = SHint{zone, cell};
    }
    return location;
}

} // namespace

std::vector<SSeedLocation> LocateSeedChain(const QVector<DVector3D> &points, const SeedLocator &locate,
                                           bool parallel)
{
    return LocateSeedChain(points, SeedLocatorMaker([&locate] { return locate; }), parallel);
}

std::vector<SSeedLocation> LocateSeedChain(const QVector<DVector3D> &points, const SeedLocatorMaker &makeLocator,
                                           bool parallel)
{
    const qint64 n = points.size();
    std::vector<SSeedLocation> locations(static_cast<size_t>(n));
    // The hint after each point.
    std::vector<SHint> after(static_cast<size_t>(n));
    const std::vector<std::pair<qint64, qint64>> runs =
        parallel ? SplitForAllCores(n, kPointsPerRun) : SplitIntoChunks(n, 1, 1);
    RunChunks(runs, [&](qint64 first, qint64 end) {
        const SeedLocator locate = makeLocator();
        SHint hint;
        for (qint64 p = first; p < end; ++p) {
            locations[size_t(p)] = LocateOne(points[int(p)], locate, hint);
            after[size_t(p)] = hint;
        }
    });
    // A run agrees with the chain from the first point after which its hint is the chain's.
    const SeedLocator locate = runs.size() > 1 ? makeLocator() : SeedLocator();
    // Runs are repaired in ascending order, because the hint read at first - 1 may itself have
    // been corrected by the repair of the run before.
    for (size_t r = 1; r < runs.size(); ++r) {
        SHint hint = after[size_t(runs[r].first - 1)];
        SHint assumed;
        // The empty assumed hint is what the run started with, so a predecessor that also ended
        // without a hit needs no repair. Otherwise points are redone until the new hint equals the
        // old one, which is read just before it is overwritten.
        for (qint64 p = runs[r].first; p < runs[r].second && !(hint == assumed); ++p) {
            assumed = after[size_t(p)];
            locations[size_t(p)] = LocateOne(points[int(p)], locate, hint);
            after[size_t(p)] = hint;
        }
    }
    return locations;
}
