#pragma once

#include <QtGlobal>

#include <algorithm>

// What the unstructured CGNS reader counts of a zone before it allocates.
struct SCgnsZoneCounts
{
    qint64 vertices = 0;
    qint64 cells = 0;
    // Coordinate arrays of the zone; -1 when fewer than three or unknown.
    qint32 coordinates = -1;
    // Entries of the zone's node index array that the read fills; -1 when
    // unknown.
    qint64 indexes = -1;
    // Byte offsets of the plain runs of CoordinateX, Y and Z and of the one
    // volume section's connectivity that a read of the zone found; -1 where
    // unknown.
    qint64 runs[4] = {-1, -1, -1, -1};
    // ElementType_t code of that section; -1 where unknown.
    qint32 cellType = -1;

    bool operator==(const SCgnsZoneCounts &other) const
    {
        return vertices == other.vertices && cells == other.cells && coordinates == other.coordinates &&
               indexes == other.indexes && std::equal(runs, runs + 4, other.runs) && cellType == other.cellType;
    }
    // Whether the counts the arrays are allocated by agree.
    bool SameSizes(const SCgnsZoneCounts &other) const
    {
        return vertices == other.vertices && cells == other.cells && indexes == other.indexes;
    }
    bool KnowsRuns() const
    {
        return std::all_of(runs, runs + 4, [](qint64 run) { return run >= 0; });
    }
};
