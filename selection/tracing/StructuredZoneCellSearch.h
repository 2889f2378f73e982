#pragma once

#include "core/simulation/IZoneCellSearch.h"

// The cell search of structured zones over their grids at the time asked
// for: every cell of the range whose box holds the point is tried as a
// hexahedron; a zone of one node along an axis is a plane of quads, each
// tried as a unit-thick slab around the point. Installed before main.
class StructuredZoneCellSearch : public IZoneCellSearch
{
public:
    qint64 FindCell(qint64 simulationId, const CItem &zone, const DVector3D &point, const qint64 lo[3],
                    const qint64 hi[3], double time) override;
};
