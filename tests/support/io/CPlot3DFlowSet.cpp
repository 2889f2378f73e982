/*
 * Builds a grid file and a matching q file from block descriptions and loads the pair into a new
 * simulation of the view. Both files are written before the simulation is created, so a failed
 * write leaves nothing registered. They lie in the temporary folder of this object and are deleted
 * with it.
 */
#include "support/io/CPlot3DFlowSet.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "modules/structured/model/Plot3DFileSets.h"

CPlot3DSimulation *CPlot3DFlowSet::Load(qint64 viewId, const QVector<SBlock> &blocks, const Velocity &velocity)
{
    std::vector<SPlot3DTestBlock> grids;
    std::vector<SPlot3DTestBlock> flows;
    QVector<qint64> indices;
    for (const SBlock &block : blocks) {
        SPlot3DTestBlock grid;
        grid.dims = block.dims;
        grid.arrays.assign(3, {});
        SPlot3DTestBlock flow;
        flow.dims = block.dims;
        flow.arrays.assign(5, {});
        flow.qHeader = {{0.5, 0.0, 1000.0, 0.0}};
        // PLOT3D order, i running fastest; the grid and flow arrays are filled in one pass so that
        // their points match.
        for (qint64 k = 0; k < block.dims.k; ++k)
            for (qint64 j = 0; j < block.dims.j; ++j)
                for (qint64 i = 0; i < block.dims.i; ++i) {
                    // With origin 2 and spacing 0.5, node 3 lies at 3.5.
                    const DVector3D p = DVector3D::Set(block.origin.x + double(i) * block.spacing,
                                                       block.origin.y + double(j) * block.spacing,
                                                       block.origin.z + double(k) * block.spacing);
                    grid.arrays[0].push_back(p.x);
                    grid.arrays[1].push_back(p.y);
                    grid.arrays[2].push_back(p.z);
                    const DVector3D v = velocity(p);
                    flow.arrays[0].push_back(1.0);
                    // The q file stores momentum, which equals the velocity at density 1.
                    flow.arrays[1].push_back(v.x);
                    flow.arrays[2].push_back(v.y);
                    flow.arrays[3].push_back(v.z);
                    // Energy per volume for a pressure of 1 at a heat capacity ratio of 1.4: 1 /
                    // 0.4 = 2.5, plus the kinetic part. Velocity (1, 0, 0) gives 3.0.
                    flow.arrays[4].push_back(2.5 + 0.5 * (v.x * v.x + v.y * v.y + v.z * v.z));
                }
        grids.push_back(grid);
        flows.push_back(flow);
        // The size before the append is the block's own index, so the list runs 0, 1, 2 and
        // selects all blocks.
        indices.append(indices.size());
    }
    CPlot3DWriter::SOptions options;
    const QString gridPath = m_Files.Write("grid.x", options, grids);
    options.kind = CPlot3DWriter::KindQ;
    const QString flowPath = m_Files.Write("flow.q", options, flows);
    if (gridPath.isEmpty() || flowPath.isEmpty())
        return nullptr;
    auto *simulation = new CPlot3DSimulation();
    CSimulationManager::Instance()->AddSimulation(simulation, viewId);
    CDataPack gridSet = ProbeFileSet(gridPath, FileSetRole_e::Grid);
    gridSet.SetIntList("FileIndexList", indices, {});
    simulation->LoadDataSet(gridSet, ProbeFileSet(flowPath, FileSetRole_e::Q), {}, false, false);
    return simulation;
}
