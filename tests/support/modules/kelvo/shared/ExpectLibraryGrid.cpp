/*
 * Reads the file independently through the library helper and checks the simulation's single block
 * against it, taking counts from the block and boundary faces and coordinates from the grid
 * manager.
 */
#include "support/modules/kelvo/shared/ExpectLibraryGrid.h"

#include "core/simulation/ISimulation.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/memory/TDisposeHandle.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "support/io/CForeignCgnsLayouts.h"
#include "support/io/CLibraryCgnsGrid.h"
#include "support/modules/kelvo/shared/UnsBlockFaces.h"
#include "support/view/FittedView.h"

#include <gtest/gtest.h>

void ExpectLibraryGrid(const ISimulation &simulation, const QString &path)
{
    CLibraryCgnsGrid library;
    ASSERT_TRUE(library.Read(path));
    CUnsBlock *block = OnlyUnsBlock(simulation);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetNodeCount(), library.vertices);
    EXPECT_EQ(block->GetCellCount(), library.cells);
    // The handle disposes of the grid on every way out, including a failed assertion.
    TDisposeHandle<IGrid> grid(CGridManager::Instance().getGrid(simulation.GetSimulationId(), block->GetId(), -1, -1.0));
    ASSERT_TRUE(grid);
    QStringList faces;
    // Names and face lists are paired by index, giving entries such as "Wall 12"; sorting makes
    // the grid's boundary order irrelevant.
    for (int b = 0; b < grid->GetBoundaryNames().size(); ++b)
        faces.append(QStringLiteral("%1 %2")
                         .arg(grid->GetBoundaryNames().at(b))
                         .arg(grid->GetBoundaryFaces().at(size_t(b)).size()));
    faces.sort();
    EXPECT_EQ(faces, library.conditionFaces);
    const auto range = CForeignCgnsLayouts::Range(GridNodes(simulation.GetSimulationId(), block->GetId()));
    EXPECT_EQ(range.first, library.low);
    EXPECT_EQ(range.second, library.high);
}
