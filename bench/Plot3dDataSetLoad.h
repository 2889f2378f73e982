#pragma once

// A PLOT3D data set opened as the data-set dialog's OK opens it: a new
// simulation of the view, the grid file's blocks named by index and the q
// file beside it (none when q is empty); headers only, the arrays are read
// when first asked for.
#include "core/simulation/CSimulationManager.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "modules/structured/model/Plot3DFileSets.h"

#include <QString>
#include <QVector>

inline CPlot3DSimulation *OpenPlot3dDataSet(qint64 viewId, const QString &grid, const QString &q,
                                            const QVector<qint64> &blocks)
{
    auto *simulation = new CPlot3DSimulation();
    CSimulationManager::Instance()->AddSimulation(simulation, viewId);
    CDataPack gridSet = ProbeFileSet(grid, FileSetRole_e::Grid);
    gridSet.SetIntList(QStringLiteral("FileIndexList"), blocks, {});
    simulation->LoadDataSet(gridSet, q.isEmpty() ? CDataPack() : ProbeFileSet(q, FileSetRole_e::Q), {}, false, false);
    return simulation;
}
