#pragma once

#include "core/simulation/IZoneCellSearch.h"

// The cell search of structured zones over their grids at the time asked
// for, by the structured cell locator with the zones' own cell test: a cell
// of eight hole nodes holds no point, any other is tried as a hexahedron
// that takes points within 1e-3 of it; a zone of one node along an axis is
// a plane of quads, each tried as a unit-thick slab around the point. A
// search of every cell goes through the box tree of the zone's grid, built
// again once the grid's coordinates change. Installed before main.
class StructuredZoneCellSearch : public IZoneCellSearch
{
public:
    qint64 FindCell(qint64 simulationId, const CItem &zone, const DVector3D &point, const qint64 lo[3],
                    const qint64 hi[3], double time) override;
};
