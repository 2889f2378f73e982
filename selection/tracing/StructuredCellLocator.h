#pragma once

#include "data/grid/CHexahedralCell.h"
#include "view/drawables/streamlines/SStreamlinePoint.h"

#include <QtGlobal>

class CItem;
struct SStructuredTraceContext;
struct StructuredZoneData;

// Where one structured trace is: its zone and that zone's data, the cell
// (linear index of its lowest node, SStreamlinePoint::kNoCell for none), the
// strides (1, ni, ni nj), the hexahedron last built and its cell, the local
// coordinates of the point in it and whether the loop marked the cell
// degenerate. One per trace, owned by its task.
struct SStructuredTraceState
{
    explicit SStructuredTraceState(SStructuredTraceContext &traceContext) : context(traceContext) {}

    SStructuredTraceContext &context;
    CItem *zone = nullptr;
    qint64 zoneId = -1;
    const StructuredZoneData *data = nullptr;
    qint64 cell = SStreamlinePoint::kNoCell;
    qint64 strides[3] = {0, 0, 0};
    bool stridesValid = false;
    CHexahedralCell hexahedron;
    qint64 builtCell = -1;
    double local[3] = {0, 0, 0};
    SShapeWeights weights;
    bool degenerate = false;
    // Set while a failed step is retried: the retries' points skip the
    // cell tests of tolerance and take the zone search's cell.
    bool retrying = false;
    // Zone searches made so far.
    int zoneSearches = 0;
    // The zone and cell the trace was in before its last change of zone: a
    // point outside the current zone's box but inside that one's is searched
    // around that cell first (a line straddling the face between two zones).
    CItem *previousZone = nullptr;
    qint64 previousCell = SStreamlinePoint::kNoCell;
};

// Whether the point lies in the current cell. A new cell is built from its
// eight corner nodes first; with a mask, a corner whose "Hole" value is not
// exactly 1 makes it a hole that is never entered.
bool StructuredCellTest(SStructuredTraceState &state, const DVector3D &point);

// From the current cell, moves cell by cell the way the point's local
// coordinates point (at most eight moves, never out of the zone) to the cell
// that holds the point clear of its faces by four tolerance distances, so
// that no other cell of the zone can hold it in any search; false when the
// walk leaves the zone, meets a hole corner or ends near a face.
bool WalkToClearCell(const SStructuredTraceState &state, const DVector3D &point, qint64 &cell);

// Finds the cell of a stage point: the current cell, then the neighbour the
// local coordinates point to (both skipped while retrying), then the cell a
// walk in the zone reaches clear of its faces, then the zone search of the
// simulation under ZoneSearchMutex. In a degenerate cell the zone
// search alone. Without a zone afterwards the trace stops.
void StructuredRelocator(SStructuredTraceState &state, const DVector3D &point);
