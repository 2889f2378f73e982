/*
 * Answers for several solutions as if they were one, over an index box that spans them. The
 * constructor derives that box and the precision from the parts. A linear index is turned into a
 * node of the box by NodeOfIndex, PartAt finds the part that holds the node, and the call goes
 * there with i, j, k unchanged, as the parts and the box share one index space. A node no part
 * holds reads as zero. The pack disposes its parts when it is destroyed.
 */
#include "data/solution/wrappers/CSolutionPack.h"

#include <algorithm>
#include <limits>

CSolutionPack::CSolutionPack(const std::vector<CSolution *> &parts) : m_parts(parts)
{
    const qint64 big = std::numeric_limits<qint32>::max();
    IVector3D origin{big, big, big};
    IVector3D far{0, 0, 0};
    qint32 precision = 0;
    // Far corners are inclusive, hence the 1 taken off here and added back in dims. Parts at
    // (1,1,1) with 5 x 4 x 3 nodes and at (5,1,1) with 4 x 4 x 3 have far corners (5,4,3) and
    // (8,4,3), which gives a box at (1,1,1) of 8 x 4 x 3 nodes.
    for (CSolution *part : m_parts) {
        const IVector3D partOrigin = part->GetOrigin();
        const IVector3D partFar = partOrigin + part->GetNodeDims() - IVector3D{1, 1, 1};
        origin = IVector3D{std::min(origin.i, partOrigin.i), std::min(origin.j, partOrigin.j),
                           std::min(origin.k, partOrigin.k)};
        far = IVector3D{std::max(far.i, partFar.i), std::max(far.j, partFar.j), std::max(far.k, partFar.k)};
        if (part->GetPrecision() == 1)
            precision = 1;
    }
    // Without parts the origin still holds its start value, so the dims stay default instead of
    // being computed from it.
    const IVector3D dims = m_parts.empty() ? IVector3D{} : far - origin + IVector3D{1, 1, 1};
    Init(QString(), 0, 0, dims, origin);
    m_nPrecision = precision;
}

CSolutionPack::~CSolutionPack()
{
    for (CSolution *part : m_parts)
        part->Dispose();
}

void CSolutionPack::Dispose()
{
    // The pack must have been made with new, and nothing of it may be touched after this call.
    delete this;
}

void CSolutionPack::CreateStorage()
{
    for (CSolution *part : m_parts)
        part->CreateStorage();
}

bool CSolutionPack::HasStorage()
{
    return std::all_of(m_parts.begin(), m_parts.end(), [](CSolution *part) { return part->HasStorage(); });
}

CSolution *CSolutionPack::PartAt(qint64 i, qint64 j, qint64 k)
{
    // The scan runs for each node asked for, so its cost grows with the number of parts. A
    // CSolutionMask without a storage holds no node and is passed over.
    for (CSolution *part : m_parts) {
        if (part->IsNodeValid(i, j, k))
            return part;
    }
    return nullptr;
}

bool CSolutionPack::NodeOfIndex(qint64 index, qint64 &i, qint64 &j, qint64 &k) const
{
    const qint64 ni = m_nodeDims.i;
    const qint64 nij = m_nodeDims.i * m_nodeDims.j;
    if (ni <= 0 || nij <= 0)
        return false;
    // i runs fastest, then j, then k. In a box at (1,1,1) of 8 x 4 x 3 nodes ni is 8 and nij 32,
    // so index 45 gives i = 1 + 5, j = 1 + 13 / 8 = 2 and k = 1 + 1, the node (6,2,2).
    i = m_origin.i + index % ni;
    j = m_origin.j + (index % nij) / ni;
    k = m_origin.k + index / nij;
    return true;
}

DVector3D CSolutionPack::GetVector(const qint64 &index)
{
    qint64 i, j, k;
    // i, j and k are unset when NodeOfIndex fails, so this return must come before their use.
    if (!NodeOfIndex(index, i, j, k))
        return DVector3D{};
    return GetVectorAt(i, j, k);
}

double CSolutionPack::GetVectorInto(const qint64 &index, DVector3D &out)
{
    qint64 i, j, k;
    if (!NodeOfIndex(index, i, j, k))
        return 0.0;
    return GetVectorAtInto(i, j, k, out);
}

double CSolutionPack::GetValue(const qint64 &index)
{
    qint64 i, j, k;
    if (!NodeOfIndex(index, i, j, k))
        return 0.0;
    return GetValueAt(i, j, k);
}

bool CSolutionPack::IsNodeValid(qint64 i, qint64 j, qint64 k)
{
    return PartAt(i, j, k) != nullptr;
}

DVector3D CSolutionPack::GetVectorAtIJK(const IVector3D &ijk)
{
    CSolution *part = PartAt(ijk.i, ijk.j, ijk.k);
    return part ? part->GetVectorAtIJK(ijk) : DVector3D{};
}

DVector3D CSolutionPack::GetVectorAtIJK2(const IVector3D &ijk)
{
    CSolution *part = PartAt(ijk.i, ijk.j, ijk.k);
    return part ? part->GetVectorAtIJK2(ijk) : DVector3D{};
}

DVector3D CSolutionPack::GetVectorAt(const qint64 &i, const qint64 &j, const qint64 &k)
{
    CSolution *part = PartAt(i, j, k);
    return part ? part->GetVectorAt(i, j, k) : DVector3D{};
}

double CSolutionPack::GetVectorAtIJKInto(const IVector3D &ijk, DVector3D &out)
{
    CSolution *part = PartAt(ijk.i, ijk.j, ijk.k);
    return part ? part->GetVectorAtIJKInto(ijk, out) : 0.0;
}

double CSolutionPack::GetVectorAtIJKInto2(const IVector3D &ijk, DVector3D &out)
{
    CSolution *part = PartAt(ijk.i, ijk.j, ijk.k);
    return part ? part->GetVectorAtIJKInto2(ijk, out) : 0.0;
}

double CSolutionPack::GetVectorAtInto(const qint64 &i, const qint64 &j, const qint64 &k, DVector3D &out)
{
    CSolution *part = PartAt(i, j, k);
    return part ? part->GetVectorAtInto(i, j, k, out) : 0.0;
}

double CSolutionPack::GetValueAtIJK(const IVector3D &ijk)
{
    CSolution *part = PartAt(ijk.i, ijk.j, ijk.k);
    return part ? part->GetValueAtIJK(ijk) : 0.0;
}

double CSolutionPack::GetValueAtIJK2(const IVector3D &ijk)
{
    CSolution *part = PartAt(ijk.i, ijk.j, ijk.k);
    return part ? part->GetValueAtIJK2(ijk) : 0.0;
}

double CSolutionPack::GetValueAt(const qint64 &i, const qint64 &j, const qint64 &k)
{
    CSolution *part = PartAt(i, j, k);
    return part ? part->GetValueAt(i, j, k) : 0.0;
}

void CSolutionPack::ComputeValueRange()
{
    QMutexLocker lock(&RangeMutex());
    for (int c = 0; c < 3; ++c) {
        SolutionRange range = UnsetSolutionRange();
        IVector3D minAt = m_origin;
        IVector3D maxAt = m_origin;
        for (CSolution *part : m_parts) {
            const SolutionRange partRange = part->GetValueRange(c, true);
            const IVector3D partMinAt = part->GetValueMinLocation(c);
            const IVector3D partMaxAt = part->GetValueMaxLocation(c);
            // The strict comparisons settle ties: part ranges 2 to 9 and 2 to 12 give the minimum
            // 2 at the first part's location and the maximum 12 at the second's.
            if (partRange.first < range.first) {
                range.first = partRange.first;
                minAt = partMinAt;
            }
            if (partRange.second > range.second) {
                range.second = partRange.second;
                maxAt = partMaxAt;
            }
        }
        StoreRange(c, range, minAt, maxAt);
    }
}

std::vector<CSolution *> CSolutionPack::GetPartList()
{
    std::vector<CSolution *> list;
    // A CSolutionMask among the parts adds its storage here, and nothing while it has none.
    for (CSolution *part : m_parts)
        AppendPartsOnce(list, part->GetPartList());
    return list;
}
