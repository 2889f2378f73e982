/*
 * Presents the values of a CGradientScalarCore as a structured solution. The constructor settles
 * the node window, acquires the field and gives it up again if its size does not match. The many
 * read methods then reduce to two: positions are turned into a linear index, and GetValue or
 * GetVectorInto passes that index to the core, where it serves directly as the field's node
 * number.
 */
#include "data/solution/derived/CGradientScalarSolution.h"

namespace {

const QString kOwner = QStringLiteral("CGradientScalarSolution");

// A vector of CSolution pointers does not convert to one of ISolution pointers, so each pointer is
// converted singly. Ownership does not change.
QVector<ISolution *> AsSolutions(const QVector<CSolution *> &inputs)
{
    QVector<ISolution *> solutions;
    for (CSolution *input : inputs)
        solutions.append(input);
    return solutions;
}

} // namespace

CGradientScalarSolution::CGradientScalarSolution(const QVector<CSolution *> &inputs, qint64 simulationId,
                                                 qint64 itemId, double time, qint64 id1, qint64 id2, qint64 id3,
                                                 qint32 kind)
    : CDerivedStructuredSolution(inputs)
{
    IntersectInputWindows(false);
    // 1 stands for double precision, which CSolutionVariable looks for in its inputs.
    m_nPrecision = 1;
    m_core.Init(kOwner, AsSolutions(inputs), kind, simulationId, itemId, time, id1, id2, id3);
    // Node numbers are used for the field unchanged, so the counts must agree exactly: a 10 x 20 x
    // 5 window needs a field of 1000 nodes.
    const qint64 span = m_nodeDims.i * m_nodeDims.j * m_nodeDims.k;
    if (m_core.HasField() && m_core.GetFieldNodeCount() != span)
        m_core.DisableGradients(kOwner, itemId, span);
}

DVector3D CGradientScalarSolution::GetVector(const qint64 &index)
{
    DVector3D out;
    m_core.VectorAt(index, out);
    return out;
}

double CGradientScalarSolution::GetVectorInto(const qint64 &index, DVector3D &out)
{
    return m_core.VectorAt(index, out);
}

double CGradientScalarSolution::GetValue(const qint64 &index)
{
    return m_core.ValueAt(index);
}

DVector3D CGradientScalarSolution::GetVectorAtIJK(const IVector3D &ijk)
{
    return GetVector(GetLinearIndex(ijk.i, ijk.j, ijk.k));
}

DVector3D CGradientScalarSolution::GetVectorAtIJK2(const IVector3D &ijk)
{
    return GetVectorAtIJK(ijk);
}

DVector3D CGradientScalarSolution::GetVectorAt(const qint64 &i, const qint64 &j, const qint64 &k)
{
    return GetVector(GetLinearIndex(i, j, k));
}

double CGradientScalarSolution::GetVectorAtIJKInto(const IVector3D &ijk, DVector3D &out)
{
    return GetVectorInto(GetLinearIndex(ijk.i, ijk.j, ijk.k), out);
}

double CGradientScalarSolution::GetVectorAtIJKInto2(const IVector3D &ijk, DVector3D &out)
{
    return GetVectorAtIJKInto(ijk, out);
}

double CGradientScalarSolution::GetVectorAtInto(const qint64 &i, const qint64 &j, const qint64 &k, DVector3D &out)
{
    return GetVectorInto(GetLinearIndex(i, j, k), out);
}

double CGradientScalarSolution::GetValueAtIJK(const IVector3D &ijk)
{
    return GetValue(GetLinearIndex(ijk.i, ijk.j, ijk.k));
}

double CGradientScalarSolution::GetValueAtIJK2(const IVector3D &ijk)
{
    return GetValueAtIJK(ijk);
}

double CGradientScalarSolution::GetValueAt(const qint64 &i, const qint64 &j, const qint64 &k)
{
    return GetValue(GetLinearIndex(i, j, k));
}

// Nodes along i have consecutive linear indices, so one index lookup serves the row. Just one of
// the two arrays is written, as the return value tells, and entries of invalid nodes keep their
// old content.
bool CGradientScalarSolution::GetRowVectors(qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid,
                                            DVector3D *vectors, double *scalars)
{
    const qint64 first = GetLinearIndex(i, j, k);
    const bool scalar = !m_core.IsCurl();
    DVector3D vector;
    for (qint64 n = 0; n < count; ++n) {
        if (!valid[n])
            continue;
        // The vector here is only scratch space: its components repeat the value that VectorAt
        // returns.
        if (scalar)
            scalars[n] = m_core.VectorAt(first + n, vector);
        else
            m_core.VectorAt(first + n, vectors[n]);
    }
    return scalar;
}

// The range comes from the base class's scan, not from the core's own ComputeValueRange.
void CGradientScalarSolution::ComputeValueRange()
{
    ScanValueRange(true);
}
