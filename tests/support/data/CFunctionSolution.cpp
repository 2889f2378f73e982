/*
 * Computes solution values on demand from a function of the node. Reads by linear index are first
 * turned into a node by NodeOf, and all reads end in At, which counts the call and invokes the
 * function. Single values are the x component of the vector.
 */
#include "support/data/CFunctionSolution.h"

CFunctionSolution::CFunctionSolution(const IVector3D &dims, const IVector3D &origin, VectorAt vectorAt,
                                     ValidAt validAt)
    : m_vectorAt(std::move(vectorAt)), m_validAt(std::move(validAt))
{
    Init(QString(), 0, 0, dims, origin);
}

CFunctionSolution::VectorAt CFunctionSolution::Scalar(std::function<double(qint64, qint64, qint64)> valueAt)
{
    return [valueAt](qint64 i, qint64 j, qint64 k) {
        const double value = valueAt(i, j, k);
        return DVector3D{value, value, value};
    };
}

DVector3D CFunctionSolution::At(qint64 i, qint64 j, qint64 k) const
{
    ++reads;
    return m_vectorAt(i, j, k);
}

IVector3D CFunctionSolution::NodeOf(qint64 index) const
{
    // The index is 0-based and i runs fastest. With dims 3x2x2 and origin (1,1,1), index 10 gives
    // i = 1 + 1, j = 1 + 4 / 3 and k = 1 + 10 / 6, so node (2,2,2). Dims i and j must not be zero,
    // as both are divisors.
    const qint64 ni = m_nodeDims.i;
    const qint64 nij = m_nodeDims.i * m_nodeDims.j;
    return IVector3D{m_origin.i + index % ni, m_origin.j + (index % nij) / ni, m_origin.k + index / nij};
}

DVector3D CFunctionSolution::GetVector(const qint64 &index)
{
    return GetVectorAtIJK(NodeOf(index));
}

double CFunctionSolution::GetVectorInto(const qint64 &index, DVector3D &out)
{
    return GetVectorAtIJKInto(NodeOf(index), out);
}

double CFunctionSolution::GetValue(const qint64 &index)
{
    return GetValueAtIJK(NodeOf(index));
}

bool CFunctionSolution::IsNodeValid(qint64 i, qint64 j, qint64 k)
{
    // The box test comes first, so m_validAt is not asked about outside nodes. Without that
    // function each inside node is valid.
    return IsIndexInside(i, j, k) && (!m_validAt || m_validAt(i, j, k));
}

double CFunctionSolution::GetVectorAtIJKInto(const IVector3D &ijk, DVector3D &out)
{
    out = At(ijk.i, ijk.j, ijk.k);
    return out.x;
}

double CFunctionSolution::GetVectorAtIJKInto2(const IVector3D &ijk, DVector3D &out)
{
    return GetVectorAtIJKInto(ijk, out);
}

double CFunctionSolution::GetVectorAtInto(const qint64 &i, const qint64 &j, const qint64 &k, DVector3D &out)
{
    out = At(i, j, k);
    return out.x;
}
