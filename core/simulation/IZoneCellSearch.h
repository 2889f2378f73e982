#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QtGlobal>

class CItem;

// Finds the cell of a structured zone's grid that holds a point; the layer
// that reads grids installs the one search the simulations use.
class IZoneCellSearch
{
public:
    static constexpr qint64 kNoCell = 4294967295LL;

    virtual ~IZoneCellSearch();

    // The installed search; null while none is.
    static IZoneCellSearch *Current();
    // Installs a search (null uninstalls); returns the one it replaces.
    static IZoneCellSearch *Install(IZoneCellSearch *search);

    // The linear index of the first node of a cell that holds the point,
    // among the cells whose first node lies within the 0-based inclusive
    // node ranges lo to hi (only index 0 along an axis of one node). With a
    // "Hole" variable a cell whose eight nodes are all holes is passed over.
    // kNoCell when there is none.
    virtual qint64 FindCell(qint64 simulationId, const CItem &zone, const DVector3D &point, const qint64 lo[3],
                            const qint64 hi[3], double time) = 0;
};
