/*
 * Fetches one grid per item from the grid manager, gives those found to the grid writer in item
 * order, and disposes of each of them before returning.
 */
#include "io/gridio/SaveItemGrids.h"

#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "io/gridio/CGridIO.h"

#include <vector>

bool SaveItemGrids(qint64 simulationId, const QString &path, const QVector<qint64> &itemIds, quint32 typeCode,
                   double time, bool transformed)
{
    CGridManager &manager = CGridManager::Instance();
    std::vector<IGrid *> grids;
    for (const qint64 id : itemIds) {
        IGrid *grid = transformed ? manager.GetTransformedGrid(simulationId, id, time)
                                  : manager.getGrid(simulationId, id, -1, time);
        if (grid)
            grids.push_back(grid);
    }
    // When no item has a grid the writer is not called and the result is false.
    const bool saved = !grids.empty() && CGridIO().SaveGrids(path, typeCode, grids);
    for (IGrid *grid : grids)
        grid->Dispose();
    return saved;
}
