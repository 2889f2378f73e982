/*
 * Hands grid queries to a wrapped grid and looks after the data the wrapper itself has made from
 * the nodes. Dims, origin and id are copied once in the constructor; counts, names, precision and
 * storage state are asked for anew on each call. DiscardDerivedData drops the wrapper's data and
 * renews its stamp, which GetCoordinateStamp joins with that of the wrapped grid.
 */
#include "data/grid/wrappers/CForwardingGrid.h"

#include "data/memory/IMemoryItem.h"

#include <algorithm>

CForwardingGrid::CForwardingGrid(IGrid *wrapped) : m_pWrapped(wrapped)
{
    // The wrapped grid is read at once, so it must not be null.
    m_nodeDims = wrapped->GetNodeDims();
    m_origin = wrapped->GetOrigin();
    m_nId = wrapped->GetId();
}

CForwardingGrid::~CForwardingGrid() = default;

void CForwardingGrid::Dispose()
{
    // Only the wrapped grid is disposed; unlike CGridPack and CInterpGrid, the wrapper does not
    // delete itself.
    m_pWrapped->Dispose();
}

void CForwardingGrid::CreateStorage()
{
    m_pWrapped->CreateStorage();
}

bool CForwardingGrid::HasStorage()
{
    return m_pWrapped->HasStorage();
}

bool CForwardingGrid::AllocateNodes(qint64 count)
{
    return m_pWrapped->AllocateNodes(count);
}

IGrid *CForwardingGrid::GetRootGrid()
{
    IGrid *root = m_pWrapped->GetRootGrid();
    // A wrapped grid without a root makes this wrapper the root, so the answer is not null.
    return root ? root : this;
}

QString CForwardingGrid::GetFileName() const
{
    return m_pWrapped->GetFileName();
}

qint64 CForwardingGrid::GetBlockIndex() const
{
    return m_pWrapped->GetBlockIndex();
}

qint32 CForwardingGrid::GetPrecision() const
{
    return m_pWrapped->GetPrecision();
}

bool CForwardingGrid::IsPlanar()
{
    return m_pWrapped->IsPlanar();
}

qint64 CForwardingGrid::GetNodeCount()
{
    return m_pWrapped->GetNodeCount();
}

qint64 CForwardingGrid::GetDeclaredNodeCount()
{
    return m_pWrapped->GetDeclaredNodeCount();
}

qint64 CForwardingGrid::GetCellCount()
{
    return m_pWrapped->GetCellCount();
}

QStringList &CForwardingGrid::GetBoundaryNames(int unused)
{
    return m_pWrapped->GetBoundaryNames(unused);
}

std::vector<GridBoundaryFaces> &CForwardingGrid::GetBoundaryFaces(int unused)
{
    return m_pWrapped->GetBoundaryFaces(unused);
}

std::vector<IGrid *> CForwardingGrid::GetPartList()
{
    return m_pWrapped->GetPartList();
}

qint64 CForwardingGrid::GetMemoryId() const
{
    const auto *item = dynamic_cast<const IMemoryItem *>(m_pWrapped);
    return item ? item->GetMemoryId() : -1;
}

void CForwardingGrid::DiscardDerivedData()
{
    ReleaseOwnArrays();
    ResetFaceCache();
    ResetAxisRanges();
    DiscardSpatialTree();
    // Without a new stamp, anyone comparing stamps would take results from the old orientation for
    // current ones.
    RenewCoordinateStamp();
}

quint64 CForwardingGrid::GetCoordinateStamp()
{
    const quint64 wrapped = m_pWrapped->GetCoordinateStamp();
    // With 7 below and 9 here the answer is 9; a new stamp 12 below makes it 12. This needs new
    // stamps to be larger than all earlier ones. A 0 from below is passed on and not covered by
    // the own stamp.
    return wrapped == 0 ? 0 : std::max(wrapped, OwnCoordinateStamp());
}

void CForwardingGrid::ReleaseOwnArrays()
{
    m_arrays.Release();
    ReleaseRevolvedArrays();
}
