/*
 * Shows a grid whose nodes are blended from two grids at the same index. The getters that return a
 * node blend the two results directly; the Into getters give BlendOf a lambda that reads one grid,
 * so that both are read by the same getter. Dims, origin, counts, precision and boundary data come
 * from the first grid alone, while storage and index checks need both to agree. The object owns
 * both grids and disposes them when it is deleted.
 */
#include "data/grid/wrappers/CInterpGrid.h"

#include "data/grid/wrappers/CGridPack.h"

CInterpGrid::CInterpGrid(IGrid *first, IGrid *second, double firstWeight)
    : m_pFirst(first), m_pSecond(second), m_dFirstWeight(firstWeight), m_dSecondWeight(1.0 - firstWeight)
{
    m_nodeDims = first->GetNodeDims();
    m_origin = first->GetOrigin();
}

CInterpGrid::~CInterpGrid()
{
    // Both grids end here, so they must be two different objects, or the same one would be
    // disposed twice.
    m_pFirst->Dispose();
    m_pSecond->Dispose();
    m_pFirst = nullptr;
    m_pSecond = nullptr;
}

void CInterpGrid::Dispose()
{
    // Needs an object created with new; the destructor then disposes the two grids.
    delete this;
}

void CInterpGrid::CreateStorage()
{
    m_pFirst->CreateStorage();
    m_pSecond->CreateStorage();
}

bool CInterpGrid::HasStorage()
{
    // Every blended node reads both grids, so storage in one is not enough.
    return m_pFirst->HasStorage() && m_pSecond->HasStorage();
}

IGrid *CInterpGrid::GetRootGrid()
{
    return m_pFirst->GetRootGrid();
}

qint32 CInterpGrid::GetPrecision() const
{
    return m_pFirst->GetPrecision();
}

bool CInterpGrid::IsPlanar()
{
    return m_pFirst->IsPlanar();
}

qint64 CInterpGrid::GetNodeCount()
{
    return m_pFirst->GetNodeCount();
}

qint64 CInterpGrid::GetDeclaredNodeCount()
{
    return m_pFirst->GetDeclaredNodeCount();
}

qint64 CInterpGrid::GetCellCount()
{
    return m_pFirst->GetCellCount();
}

QStringList &CInterpGrid::GetBoundaryNames(int unused)
{
    return m_pFirst->GetBoundaryNames(unused);
}

std::vector<GridBoundaryFaces> &CInterpGrid::GetBoundaryFaces(int unused)
{
    return m_pFirst->GetBoundaryFaces(unused);
}

bool CInterpGrid::IsIndexInside(qint64 i, qint64 j, qint64 k)
{
    // An index that only one grid accepts is refused, as it has no partner to blend with.
    return m_pFirst->IsIndexInside(i, j, k) && m_pSecond->IsIndexInside(i, j, k);
}

bool CInterpGrid::IsNodeValid(qint64 i, qint64 j, qint64 k)
{
    return m_pFirst->IsNodeValid(i, j, k) && m_pSecond->IsNodeValid(i, j, k);
}

DVector3D CInterpGrid::GetNode(qint64 n)
{
    // The same n goes to both grids, so they must number their nodes alike; the constructor does
    // not compare their dims.
    return Blend(m_pFirst->GetNode(n), m_pSecond->GetNode(n));
}

DVector3D CInterpGrid::GetNodeAtIJK(const IVector3D &ijk)
{
    return Blend(m_pFirst->GetNodeAtIJK(ijk), m_pSecond->GetNodeAtIJK(ijk));
}

DVector3D CInterpGrid::GetNodeAt(qint64 i, qint64 j, qint64 k)
{
    return Blend(m_pFirst->GetNodeAt(i, j, k), m_pSecond->GetNodeAt(i, j, k));
}

void CInterpGrid::GetNodeInto(qint64 n, DVector3D &out)
{
    // out is assigned once, after the blend is complete, so it does not hold the node of one grid
    // alone in between.
    out = BlendOf([n](IGrid &grid, DVector3D &p) { grid.GetNodeInto(n, p); });
}

void CInterpGrid::GetNodeAtIJKInto(const IVector3D &ijk, DVector3D &out)
{
    out = BlendOf([&ijk](IGrid &grid, DVector3D &p) { grid.GetNodeAtIJKInto(ijk, p); });
}

void CInterpGrid::GetNodeAtInto(qint64 i, qint64 j, qint64 k, DVector3D &out)
{
    out = BlendOf([=](IGrid &grid, DVector3D &p) { grid.GetNodeAtInto(i, j, k, p); });
}

void CInterpGrid::GetNodeInto2(qint64 n, DVector3D &out)
{
    out = BlendOf([n](IGrid &grid, DVector3D &p) { grid.GetNodeInto2(n, p); });
}

void CInterpGrid::GetNodeAtIJKInto2(const IVector3D &ijk, DVector3D &out)
{
    out = BlendOf([&ijk](IGrid &grid, DVector3D &p) { grid.GetNodeAtIJKInto2(ijk, p); });
}

void CInterpGrid::GetNodeAtInto2(qint64 i, qint64 j, qint64 k, DVector3D &out)
{
    out = BlendOf([=](IGrid &grid, DVector3D &p) { grid.GetNodeAtInto2(i, j, k, p); });
}

std::vector<IGrid *> CInterpGrid::GetPartList()
{
    // Lists the grids beneath and not the blend itself; a part that both sides share appears once.
    return CGridPack::JoinPartLists({m_pFirst, m_pSecond});
}
