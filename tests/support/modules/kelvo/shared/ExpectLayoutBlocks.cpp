/*
 * Compares each block of a simulation with the expected one at the same index, so item order
 * matters. The names come back sorted, so the expected boundaries must be sorted too.
 */
#include "support/modules/kelvo/shared/ExpectLayoutBlocks.h"

#include "core/simulation/ISimulation.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "support/modules/kelvo/shared/UnsBlockFaces.h"
#include "support/view/FittedView.h"

#include <gtest/gtest.h>

void ExpectLayoutBlocks(const ISimulation &simulation, const std::vector<CForeignCgnsLayouts::SBlock> &blocks)
{
    const QVector<CItem *> items = simulation.GetItemList(CUnsBlock::kItemType);
    // Fatal, because the loop indexes both lists with one counter and a shorter list would be read
    // past its end.
    ASSERT_EQ(items.size(), static_cast<int>(blocks.size()));
    for (size_t b = 0; b < blocks.size(); ++b) {
        SCOPED_TRACE(b);
        auto *block = dynamic_cast<CUnsBlock *>(items[static_cast<int>(b)]);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(SortedBCNames(*block), blocks[b].boundaries);
        EXPECT_EQ(block->GetNodeCount(), blocks[b].nodes);
        EXPECT_EQ(block->GetCellCount(), blocks[b].cells);
        const auto range = CForeignCgnsLayouts::Range(GridNodes(simulation.GetSimulationId(), block->GetId()));
        EXPECT_EQ(range.first, blocks[b].low);
        EXPECT_EQ(range.second, blocks[b].high);
    }
}
