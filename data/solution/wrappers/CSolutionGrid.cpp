/*
 * Presents the node coordinates of a grid as a solution, so code that reads solutions can read
 * positions. Vectors are the coordinates, and the scalar value is x. Ranges, validity, storage and
 * precision are forwarded to the grid, which this object owns and disposes. A null grid is
 * accepted, and each read then has a fallback.
 */
#include "data/solution/wrappers/CSolutionGrid.h"

#include "data/grid/IGrid.h"
#include "data/memory/CMemoryItem.h"

CSolutionGrid::CSolutionGrid(IGrid *grid) : m_pGrid(grid)
{
    // Without a grid Init is not called, so the base class keeps its initial dimensions and
    // origin.
    if (m_pGrid)
        Init(QString(), 0, 0, m_pGrid->GetNodeDims(), m_pGrid->GetOrigin());
}

CSolutionGrid::~CSolutionGrid()
{
    if (m_pGrid)
        m_pGrid->Dispose();
}

void CSolutionGrid::Dispose()
{
    // The destructor releases the grid, so the object must come from new and must not be used
    // afterwards.
    delete this;
}

void CSolutionGrid::CreateStorage()
{
    if (m_pGrid)
        m_pGrid->CreateStorage();
}

bool CSolutionGrid::HasStorage()
{
    return m_pGrid && m_pGrid->HasStorage();
}

qint32 CSolutionGrid::GetPrecision() const
{
    return m_pGrid ? m_pGrid->GetPrecision() : m_nPrecision;
}

DVector3D CSolutionGrid::GetVector(const qint64 &index)
{
    return m_pGrid ? m_pGrid->GetNode(index) : DVector3D{};
}

// Without a grid the result is 0 and the output vector is left untouched, unlike GetVector, which
// returns a default vector. The other reads into a vector behave the same way.
double CSolutionGrid::GetVectorInto(const qint64 &index, DVector3D &out)
{
    if (!m_pGrid)
        return 0.0;
    m_pGrid->GetNodeInto2(index, out);
    return out.x;
}

double CSolutionGrid::GetValue(const qint64 &index)
{
    return GetVector(index).x;
}

// Components are the grid's axes. The compute flag is passed on, so the grid decides whether to
// work out a missing range.
SolutionRange CSolutionGrid::GetValueRange(int component, bool compute)
{
    if (!m_pGrid || !IsComponent(component))
        return UnsetSolutionRange();
    const GridRange range = m_pGrid->GetAxisRange(component, compute);
    return SolutionRange{range.first, range.second};
}

// The range is written to the grid itself, so everyone using that grid sees the change; a bad
// component or a null grid makes the call do nothing.
void CSolutionGrid::SetValueRange(int component, const SolutionRange &range)
{
    if (m_pGrid && IsComponent(component))
        m_pGrid->SetAxisRange(component, GridRange{range.first, range.second});
}

bool CSolutionGrid::IsIndexInside(qint64 i, qint64 j, qint64 k)
{
    return m_pGrid && m_pGrid->IsIndexInside(i, j, k);
}

bool CSolutionGrid::IsNodeValid(qint64 i, qint64 j, qint64 k)
{
    return m_pGrid && m_pGrid->IsNodeValid(i, j, k);
}

DVector3D CSolutionGrid::GetVectorAtIJK(const IVector3D &ijk)
{
    return m_pGrid ? m_pGrid->GetNodeAtIJK(ijk) : DVector3D{};
}

// Both index-record forms read the same grid method here, so their results do not differ.
DVector3D CSolutionGrid::GetVectorAtIJK2(const IVector3D &ijk)
{
    return GetVectorAtIJK(ijk);
}

DVector3D CSolutionGrid::GetVectorAt(const qint64 &i, const qint64 &j, const qint64 &k)
{
    return m_pGrid ? m_pGrid->GetNodeAt(i, j, k) : DVector3D{};
}

double CSolutionGrid::GetVectorAtIJKInto(const IVector3D &ijk, DVector3D &out)
{
    if (!m_pGrid)
        return 0.0;
    m_pGrid->GetNodeAtIJKInto2(ijk, out);
    return out.x;
}

double CSolutionGrid::GetVectorAtIJKInto2(const IVector3D &ijk, DVector3D &out)
{
    return GetVectorAtIJKInto(ijk, out);
}

double CSolutionGrid::GetVectorAtInto(const qint64 &i, const qint64 &j, const qint64 &k, DVector3D &out)
{
    if (!m_pGrid)
        return 0.0;
    m_pGrid->GetNodeAtInto2(i, j, k, out);
    return out.x;
}

double CSolutionGrid::GetValueAtIJK(const IVector3D &ijk)
{
    return GetVectorAtIJK(ijk).x;
}

double CSolutionGrid::GetValueAtIJK2(const IVector3D &ijk)
{
    return GetVectorAtIJK(ijk).x;
}

double CSolutionGrid::GetValueAt(const qint64 &i, const qint64 &j, const qint64 &k)
{
    return GetVectorAt(i, j, k).x;
}

// Falls back to node (1, 1, 1) when there is no grid or the component is out of range; a caller
// cannot tell this from a real minimum there.
IVector3D CSolutionGrid::GetValueMinLocation(int component)
{
    return m_pGrid && IsComponent(component) ? m_pGrid->GetAxisMinLocation(component) : IVector3D{1, 1, 1};
}

IVector3D CSolutionGrid::GetValueMaxLocation(int component)
{
    return m_pGrid && IsComponent(component) ? m_pGrid->GetAxisMaxLocation(component) : IVector3D{1, 1, 1};
}

// Has the grid compute its bounds; GetValueRange then reads them through the axis ranges, as
// nothing is kept here.
void CSolutionGrid::ComputeValueRange()
{
    if (m_pGrid)
        m_pGrid->ComputeBounds();
}

// The list is empty even when a grid is present, so callers collecting parts do not find this
// object in it.
std::vector<CSolution *> CSolutionGrid::GetPartList()
{
    return {};
}

qint64 CSolutionGrid::GetMemoryId() const
{
    // The cast gives null both for a null grid and for one that is not a memory item, so -1 covers
    // the two cases.
    const auto *item = dynamic_cast<const CMemoryItem *>(m_pGrid);
    return item ? item->GetMemoryId() : -1;
}
