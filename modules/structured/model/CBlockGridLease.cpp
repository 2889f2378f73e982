/*
 * Fetches a block's grid at one time, checks that it can be searched and points a cell locator at
 * its coordinate arrays. An early return leaves the locator empty and m_bUsable false, and GetTree
 * then gives null without asking the cache.
 */
#include "modules/structured/model/CBlockGridLease.h"

#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "modules/structured/model/CBlock.h"
#include "selection/tracing/CBlockBoxTree.h"
#include "selection/tracing/CBlockBoxTreeCache.h"

CBlockGridLease::CBlockGridLease(const CBlock &block, double time)
    : m_Grid(CGridManager::Instance().getGrid(block.GetSimulationId(), block.GetId(), -1, time)),
      m_Locator(nullptr, nullptr, nullptr, IVector3D{0, 0, 0})
{
    if (!m_Grid)
        return;
    const IVector3D dims = m_Grid->GetNodeDims();
    if (m_Grid->GetNodeCount() < dims.i * dims.j * dims.k)
        return;
    DVector3D first;
    m_Grid->GetNodeInto(0, first); // loads the coordinates
    for (int a = 0; a < 3; ++a)
        m_Axes[a] = m_Grid->GetCoordinateArray(a);
    if (!m_Axes[0] || !m_Axes[1] || !m_Axes[2])
        return;
    m_Locator = CBlockCellLocator(m_Axes[0], m_Axes[1], m_Axes[2], dims);
    m_bUsable = true;
}

CBlockGridLease::~CBlockGridLease() = default;

const CBlockBoxTree *CBlockGridLease::GetTree(CBlockBoxTreeCache &cache) const
{
    // The flag, not the pointer, records the request, so a null answer is not asked for again.
    if (!m_bTreeAsked && m_bUsable) {
        m_pTree = cache.Find(*m_Grid.Get(), m_Axes, m_Locator);
        m_bTreeAsked = true;
    }
    return m_pTree.get();
}
