/*
 * Each node request goes to the wrapped grid first, and the position that comes back is then
 * mapped through the matrix, so mapped positions are worked out on demand. Adopt sets the identity
 * flag that Map, MapInPlace, GetDataGrid and the array calls branch on. Index questions pass
 * straight through, since a transform moves nodes but does not renumber them.
 */
#include "data/grid/wrappers/CTransformGrid.h"

CTransformGrid::CTransformGrid(IGrid *wrapped, const STransformMatrix &transform) : CForwardingGrid(wrapped)
{
    // Nothing has been made from this grid yet, so unlike SetTransform there is nothing to
    // discard.
    Adopt(transform);
}

CTransformGrid::~CTransformGrid() = default;

void CTransformGrid::SetTransform(const STransformMatrix &transform)
{
    Adopt(transform);
    DiscardDerivedData();
}

void CTransformGrid::Adopt(const STransformMatrix &transform)
{
    m_transform.matrix.Copy(transform.matrix);
    m_transform.SyncCopies();
    // Worked out from the copied matrix instead of taken from transform.bIdentity, so an
    // out-of-date flag in the argument has no effect.
    m_transform.bIdentity = m_transform.matrix.IsIdentity();
    m_bIdentity = m_transform.bIdentity;
}

IGrid *CTransformGrid::GetDataGrid()
{
    // With a real transform the search has to stop here: a grid further down would give unmapped
    // nodes.
    return m_bIdentity ? m_pWrapped->GetDataGrid() : this;
}

bool CTransformGrid::IsIndexInside(qint64 i, qint64 j, qint64 k)
{
    return m_pWrapped->IsIndexInside(i, j, k);
}

bool CTransformGrid::IsNodeValid(qint64 i, qint64 j, qint64 k)
{
    return m_pWrapped->IsNodeValid(i, j, k);
}

DVector3D CTransformGrid::GetNode(qint64 n)
{
    return Map(m_pWrapped->GetNode(n));
}

DVector3D CTransformGrid::GetNodeAtIJK(const IVector3D &ijk)
{
    return Map(m_pWrapped->GetNodeAtIJK(ijk));
}

DVector3D CTransformGrid::GetNodeAt(qint64 i, qint64 j, qint64 k)
{
    return Map(m_pWrapped->GetNodeAt(i, j, k));
}

void CTransformGrid::GetNodeInto(qint64 n, DVector3D &out)
{
    m_pWrapped->GetNodeInto(n, out);
    MapInPlace(out);
}

void CTransformGrid::GetNodeAtIJKInto(const IVector3D &ijk, DVector3D &out)
{
    m_pWrapped->GetNodeAtIJKInto(ijk, out);
    MapInPlace(out);
}

void CTransformGrid::GetNodeAtInto(qint64 i, qint64 j, qint64 k, DVector3D &out)
{
    m_pWrapped->GetNodeAtInto(i, j, k, out);
    MapInPlace(out);
}

void CTransformGrid::GetNodeInto2(qint64 n, DVector3D &out)
{
    m_pWrapped->GetNodeInto2(n, out);
    MapInPlace(out);
}

void CTransformGrid::GetNodeAtIJKInto2(const IVector3D &ijk, DVector3D &out)
{
    m_pWrapped->GetNodeAtIJKInto2(ijk, out);
    MapInPlace(out);
}

void CTransformGrid::GetNodeAtInto2(qint64 i, qint64 j, qint64 k, DVector3D &out)
{
    m_pWrapped->GetNodeAtInto2(i, j, k, out);
    MapInPlace(out);
}

float *CTransformGrid::GetFloatCoordinates(int axis)
{
    return m_bIdentity ? m_pWrapped->GetFloatCoordinates(axis) : OwnFloatCoordinates(axis);
}

double *CTransformGrid::GetCoordinateArray(int axis)
{
    return m_bIdentity ? m_pWrapped->GetCoordinateArray(axis) : OwnCoordinateArray(axis);
}

void CTransformGrid::ReleaseCoordinates()
{
    // Under the identity the array calls hand out the wrapped grid's arrays, so the release has to
    // reach them too.
    if (m_bIdentity)
        m_pWrapped->ReleaseCoordinates();
    ReleaseOwnArrays();
}
