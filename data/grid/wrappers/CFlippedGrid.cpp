/*
 * Reads the nodes of a wrapped grid with chosen index directions reversed. Each node getter passes
 * the call on unchanged when m_bAnyFlip is false; otherwise it brings the index to (i, j, k) form,
 * sends it through Mirrored and calls the wrapped grid's IJK getter of the same kind. SetFlip
 * keeps m_bAnyFlip in step with the three flags, on which all getters rely.
 */
#include "data/grid/wrappers/CFlippedGrid.h"

CFlippedGrid::CFlippedGrid(IGrid *wrapped) : CForwardingGrid(wrapped) {}

CFlippedGrid::~CFlippedGrid() = default;

void CFlippedGrid::SetFlip(int axis, bool flipped)
{
    // Setting a flip to the value it already has ends here, so that arrays and trees that still
    // match the nodes are not thrown away.
    if (axis < 0 || axis > 2 || m_bFlip[axis] == flipped)
        return;
    m_bFlip[axis] = flipped;
    // Taken from all three flags, since clearing one flip may leave another set.
    m_bAnyFlip = m_bFlip[0] || m_bFlip[1] || m_bFlip[2];
    DiscardDerivedData();
}

IGrid *CFlippedGrid::GetDataGrid()
{
    // With a flip set, callers have to read through this wrapper, because the wrapped grid still
    // answers in its own order.
    return m_bAnyFlip ? this : m_pWrapped->GetDataGrid();
}

IVector3D CFlippedGrid::Mirrored(qint64 i, qint64 j, qint64 k)
{
    // For an axis with origin 1 and 5 nodes, index 1 reads 5, 2 reads 4 and 3 stays. Mirroring
    // twice gives the index back.
    return IVector3D{m_bFlip[0] ? MirrorIndex(0, i) : i, m_bFlip[1] ? MirrorIndex(1, j) : j,
                     m_bFlip[2] ? MirrorIndex(2, k) : k};
}

DVector3D CFlippedGrid::GetNode(qint64 n)
{
    if (!m_bAnyFlip)
        return m_pWrapped->GetNode(n);
    // A node number runs over all three directions at once, so it is split before single
    // directions can be reversed.
    const IVector3D ijk = GetNodeIJK(n);
    return m_pWrapped->GetNodeAtIJK(Mirrored(ijk.i, ijk.j, ijk.k));
}

DVector3D CFlippedGrid::GetNodeAtIJK(const IVector3D &ijk)
{
    if (!m_bAnyFlip)
        return m_pWrapped->GetNodeAtIJK(ijk);
    return m_pWrapped->GetNodeAtIJK(Mirrored(ijk.i, ijk.j, ijk.k));
}

DVector3D CFlippedGrid::GetNodeAt(qint64 i, qint64 j, qint64 k)
{
    if (!m_bAnyFlip)
        return m_pWrapped->GetNodeAt(i, j, k);
    return m_pWrapped->GetNodeAtIJK(Mirrored(i, j, k));
}

void CFlippedGrid::GetNodeInto(qint64 n, DVector3D &out)
{
    if (!m_bAnyFlip)
        return m_pWrapped->GetNodeInto(n, out);
    const IVector3D ijk = GetNodeIJK(n);
    m_pWrapped->GetNodeAtIJKInto(Mirrored(ijk.i, ijk.j, ijk.k), out);
}

void CFlippedGrid::GetNodeAtIJKInto(const IVector3D &ijk, DVector3D &out)
{
    if (!m_bAnyFlip)
        return m_pWrapped->GetNodeAtIJKInto(ijk, out);
    m_pWrapped->GetNodeAtIJKInto(Mirrored(ijk.i, ijk.j, ijk.k), out);
}

void CFlippedGrid::GetNodeAtInto(qint64 i, qint64 j, qint64 k, DVector3D &out)
{
    if (!m_bAnyFlip)
        return m_pWrapped->GetNodeAtInto(i, j, k, out);
    m_pWrapped->GetNodeAtIJKInto(Mirrored(i, j, k), out);
}

void CFlippedGrid::GetNodeInto2(qint64 n, DVector3D &out)
{
    if (!m_bAnyFlip)
        return m_pWrapped->GetNodeInto2(n, out);
    const IVector3D ijk = GetNodeIJK(n);
    m_pWrapped->GetNodeAtIJKInto2(Mirrored(ijk.i, ijk.j, ijk.k), out);
}

void CFlippedGrid::GetNodeAtIJKInto2(const IVector3D &ijk, DVector3D &out)
{
    if (!m_bAnyFlip)
        return m_pWrapped->GetNodeAtIJKInto2(ijk, out);
    m_pWrapped->GetNodeAtIJKInto2(Mirrored(ijk.i, ijk.j, ijk.k), out);
}

void CFlippedGrid::GetNodeAtInto2(qint64 i, qint64 j, qint64 k, DVector3D &out)
{
    if (!m_bAnyFlip)
        return m_pWrapped->GetNodeAtInto2(i, j, k, out);
    m_pWrapped->GetNodeAtIJKInto2(Mirrored(i, j, k), out);
}
