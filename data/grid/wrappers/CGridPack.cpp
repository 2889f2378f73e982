/*
 * Shows several grids as one index box, looking up the part that answers a node on every read. The
 * constructor measures the box once from the parts' origins and dims. Getters by node number first
 * turn it into (i, j, k) with the pack's numbering, since the same number may mean another node in
 * a part. Boundary data, data grid and root grid are taken from the first part alone, or from the
 * pack itself when it has none.
 */
#include "data/grid/wrappers/CGridPack.h"

#include "data/grid/GridAxes.h"

#include <algorithm>
#include <limits>

CGridPack::CGridPack(const std::vector<IGrid *> &parts) : m_parts(parts)
{
    const qint64 none = std::numeric_limits<qint32>::max();
    IVector3D lo{none, none, none};
    IVector3D hi{0, 0, 0};
    bool doublePrecision = false;
    for (IGrid *part : m_parts) {
        const IVector3D origin = part->GetOrigin();
        // The last index is inclusive: origin 1 with 5 nodes ends at 5.
        const IVector3D last = origin + part->GetNodeDims() - IVector3D{1, 1, 1};
        for (int a = 0; a < 3; ++a) {
            AxisComponent(lo, a) = std::min(AxisComponent(lo, a), AxisComponent(origin, a));
            AxisComponent(hi, a) = std::max(AxisComponent(hi, a), AxisComponent(last, a));
        }
        // One part with precision 1 is enough to give it to the whole pack.
        doublePrecision = doublePrecision || part->GetPrecision() == 1;
    }
    m_origin = lo;
    // Parts over 1 to 5 and 4 to 9 give lo 1, hi 9 and 9 nodes, the 1 added because both ends
    // count. Without parts lo and hi still hold their starting values, so the dims are not taken
    // from them.
    m_nodeDims = m_parts.empty() ? IVector3D{} : hi - lo + IVector3D{1, 1, 1};
    SetPrecision(doublePrecision ? 1 : 0);
}

CGridPack::~CGridPack()
{
    // The parts end with the pack. The list must hold each grid once, as JoinPartLists delivers
    // it, or a part would be disposed twice.
    for (IGrid *part : m_parts)
        part->Dispose();
    m_parts.clear();
}

std::vector<IGrid *> CGridPack::JoinPartLists(const std::vector<IGrid *> &grids)
{
    std::vector<IGrid *> joined;
    // Asking each grid for its own part list flattens nested packs. Lists of parts 1, 2 and 2, 3
    // join to 1, 2, 3; the order of first appearance is kept because PartAt depends on it.
    for (IGrid *grid : grids)
        for (IGrid *part : grid->GetPartList())
            if (std::find(joined.begin(), joined.end(), part) == joined.end())
                joined.push_back(part);
    return joined;
}

void CGridPack::Dispose()
{
    // The pack must have been created with new, and no member may be touched after this.
    delete this;
}

void CGridPack::CreateStorage()
{
    for (IGrid *part : m_parts)
        part->CreateStorage();
}

bool CGridPack::HasStorage()
{
    // An empty pack answers true, as all_of does for an empty range.
    return std::all_of(m_parts.begin(), m_parts.end(), [](IGrid *part) { return part->HasStorage(); });
}

IGrid *CGridPack::GetDataGrid()
{
    return m_parts.empty() ? this : m_parts.front()->GetDataGrid();
}

IGrid *CGridPack::GetRootGrid()
{
    return m_parts.empty() ? this : m_parts.front()->GetRootGrid();
}

QStringList &CGridPack::GetBoundaryNames(int unused)
{
    return m_parts.empty() ? CGrid::GetBoundaryNames(unused) : m_parts.front()->GetBoundaryNames(unused);
}

std::vector<GridBoundaryFaces> &CGridPack::GetBoundaryFaces(int unused)
{
    return m_parts.empty() ? CGrid::GetBoundaryFaces(unused) : m_parts.front()->GetBoundaryFaces(unused);
}

IGrid *CGridPack::PartAt(qint64 i, qint64 j, qint64 k)
{
    // Where parts overlap, the earlier one hides the later, so reordering the list can change the
    // coordinates shown.
    for (IGrid *part : m_parts)
        if (part->IsNodeValid(i, j, k))
            return part;
    return nullptr;
}

bool CGridPack::IsNodeValid(qint64 i, qint64 j, qint64 k)
{
    // An index inside the box but in a gap between the parts is not valid, so the box alone does
    // not tell which nodes exist.
    return PartAt(i, j, k) != nullptr;
}

DVector3D CGridPack::GetNode(qint64 n)
{
    return GetNodeAtIJK(GetNodeIJK(n));
}

DVector3D CGridPack::GetNodeAtIJK(const IVector3D &ijk)
{
    IGrid *part = PartAt(ijk.i, ijk.j, ijk.k);
    // The zero vector of a gap looks like a real node at the origin; only IsNodeValid tells them
    // apart.
    return part ? part->GetNodeAtIJK(ijk) : DVector3D{};
}

DVector3D CGridPack::GetNodeAt(qint64 i, qint64 j, qint64 k)
{
    IGrid *part = PartAt(i, j, k);
    return part ? part->GetNodeAt(i, j, k) : DVector3D{};
}

void CGridPack::GetNodeInto(qint64 n, DVector3D &out)
{
    const IVector3D ijk = GetNodeIJK(n);
    GetNodeAtInto(ijk.i, ijk.j, ijk.k, out);
}

void CGridPack::GetNodeAtIJKInto(const IVector3D &ijk, DVector3D &out)
{
    if (IGrid *part = PartAt(ijk.i, ijk.j, ijk.k))
        part->GetNodeAtIJKInto(ijk, out);
    else
        out = DVector3D{};
}

void CGridPack::GetNodeAtInto(qint64 i, qint64 j, qint64 k, DVector3D &out)
{
    if (IGrid *part = PartAt(i, j, k))
        part->GetNodeAtInto(i, j, k, out);
    else
        out = DVector3D{};
}

void CGridPack::GetNodeInto2(qint64 n, DVector3D &out)
{
    const IVector3D ijk = GetNodeIJK(n);
    GetNodeAtInto2(ijk.i, ijk.j, ijk.k, out);
}

void CGridPack::GetNodeAtIJKInto2(const IVector3D &ijk, DVector3D &out)
{
    if (IGrid *part = PartAt(ijk.i, ijk.j, ijk.k))
        part->GetNodeAtIJKInto2(ijk, out);
    else
        out = DVector3D{};
}

void CGridPack::GetNodeAtInto2(qint64 i, qint64 j, qint64 k, DVector3D &out)
{
    if (IGrid *part = PartAt(i, j, k))
        part->GetNodeAtInto2(i, j, k, out);
    else
        out = DVector3D{};
}

void CGridPack::ReleaseCoordinates()
{
    // Frees what was built over the pack's box; the parts keep their own arrays.
    m_arrays.Release();
    ReleaseRevolvedArrays();
}
