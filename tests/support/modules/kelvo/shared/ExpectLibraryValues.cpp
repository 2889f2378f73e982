/*
 * Checks a block's node coordinates and, on request, its pressure against values read separately
 * from the file. The grid data is first brought into memory explicitly, then the nodes are
 * compared, and only then is the solution fetched.
 */
#include "support/modules/kelvo/shared/ExpectLibraryValues.h"

#include "core/simulation/ISimulation.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/memory/CMemoryManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/solution/ISolution.h"
#include "data/variables/CVariableManager.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "support/io/CHostileCgnsStorage.h"
#include "support/modules/kelvo/shared/UnsBlockFaces.h"
#include "support/view/FittedView.h"

#include <gtest/gtest.h>

#include <vector>

void ExpectLibraryValues(const ISimulation &simulation, const QString &path, bool field)
{
    std::vector<DVector3D> nodes;
    std::vector<double> pressure;
    ASSERT_TRUE(CHostileCgnsStorage::LibraryValues(path, nodes, pressure));
    CUnsBlock *block = OnlyUnsBlock(simulation);
    ASSERT_NE(block, nullptr);
    const qint64 simulationId = simulation.GetSimulationId();
    // Loaded as a view loads it to draw it.
    IGrid *grid = CGridManager::Instance().GetTransformedGrid(simulationId, block->GetId(), 0.0);
    ASSERT_NE(grid, nullptr);
    const auto *data = dynamic_cast<const CMemoryItem *>(grid->GetDataGrid());
    CMemoryManager &memory = CMemoryManager::Instance();
    // Grid data that is not a memory item counts as a failed load, so the assertion below reports
    // it instead of a null pointer being used.
    const qint32 loaded = data ? memory.Load(memory.FindItem(data->GetMemoryId(), false)) : LoadStateFailed;
    // Released before the assertion, which would otherwise return with the grid still held.
    grid->Dispose();
    ASSERT_EQ(loaded, LoadStateLoaded);
    const QVector<DVector3D> read = GridNodes(simulationId, block->GetId());
    ASSERT_EQ(read.size(), int(nodes.size()));
    // A fatal check stops at the first wrong vertex, so a large grid does not flood the output.
    for (int n = 0; n < read.size(); ++n)
        ASSERT_EQ(read[n], nodes[size_t(n)]) << "vertex " << n;
    if (!field)
        return;
    const qint64 variable = CVariableManager::Instance()->FindByName(simulationId, "Pressure", 1);
    ASSERT_NE(variable, -1);
    ISolution *solution = CSolutionManager::Instance().GetSolution(variable, simulationId, block->GetId(), -1.0,
                                                                   IVector3D{1, 1, 1}, IVector3D{32000, 32000, 32000});
    ASSERT_NE(solution, nullptr);
    for (size_t n = 0; n < pressure.size(); ++n) {
        const double value = solution->GetValue(qint64(n));
        // Compared without tolerance. The first mismatch is reported and the loop left, rather
        // than asserted, so that Dispose below still runs.
        if (value != pressure[n]) {
            ADD_FAILURE() << "Pressure at vertex " << n << " is " << value << ", not " << pressure[n];
            break;
        }
    }
    solution->Dispose();
}
