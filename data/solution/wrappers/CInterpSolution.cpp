/*
 * Blends two structured solutions by reading both at the same place and weighting the results; no
 * blended data is stored. Single-node reads forward to the matching method of each input, while
 * row reads work in pieces that fit fixed stack buffers. Storage and validity need both inputs,
 * whereas dimensions, origin, window and availability are answered by the first alone. Both inputs
 * must therefore describe the same box.
 */
#include "data/solution/wrappers/CInterpSolution.h"

#include <algorithm>

// The weights sum to 1. With weight 0.25, values 8 and 4 blend to 0.25 * 8 + 0.75 * 4 = 5.
CInterpSolution::CInterpSolution(CSolution *first, CSolution *second, double weight)
    : m_pFirst(first), m_pSecond(second), m_dFirstWeight(weight), m_dSecondWeight(1.0 - weight)
{
    Init(QString(), 0, 0, first->GetNodeDims(), first->GetOrigin());
}

CInterpSolution::~CInterpSolution()
{
    // The inputs are released here rather than in Dispose, so destroying the object by any route
    // gives them up exactly once.
    m_pFirst->Dispose();
    m_pSecond->Dispose();
}

void CInterpSolution::Dispose()
{
    // Requires an object created with new; nothing may touch the object after this call.
    delete this;
}

void CInterpSolution::CreateStorage()
{
    m_pFirst->CreateStorage();
    m_pSecond->CreateStorage();
}

bool CInterpSolution::HasStorage()
{
    return m_pFirst->HasStorage() && m_pSecond->HasStorage();
}

DVector3D CInterpSolution::GetVector(const qint64 &index)
{
    return Blend(m_pFirst->GetVector(index), m_pSecond->GetVector(index));
}

// The result is the blend of the two returned numbers and is not derived from the blended vector.
// If the inputs return lengths, (1, 0, 0) and (-1, 0, 0) at weight 0.5 return 1 while the vector
// is zero. The other reads that fill a vector follow the same rule.
double CInterpSolution::GetVectorInto(const qint64 &index, DVector3D &out)
{
    DVector3D a, b;
    const double value = Blend(m_pFirst->GetVectorInto(index, a), m_pSecond->GetVectorInto(index, b));
    out = Blend(a, b);
    return value;
}

double CInterpSolution::GetValue(const qint64 &index)
{
    return Blend(m_pFirst->GetValue(index), m_pSecond->GetValue(index));
}

// Resizes both inputs, keeping their indexing in step; GetNodeDims then reads the size back from
// the first.
void CInterpSolution::SetNodeDims(const IVector3D &dims)
{
    m_pFirst->SetNodeDims(dims);
    m_pSecond->SetNodeDims(dims);
}

bool CInterpSolution::IsNodeValid(qint64 i, qint64 j, qint64 k)
{
    return m_pFirst->IsNodeValid(i, j, k) && m_pSecond->IsNodeValid(i, j, k);
}

bool CInterpSolution::GetRowValidity(qint64 i, qint64 j, qint64 k, qint64 count, quint8 *valid)
{
    CSolution *const inputs[2] = {m_pFirst, m_pSecond};
    return RowValidityOfAll(inputs, 2, i, j, k, count, valid);
}

// Returns true when the whole row was written to scalars, and false when it was written to
// vectors. The caller needs room in both arrays, since the form is known only after the last
// piece.
bool CInterpSolution::GetRowVectors(qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid,
                                    DVector3D *vectors, double *scalars)
{
    URowPieceVectors firstPiece, secondPiece;
    DVector3D *firstVectors = firstPiece.at;
    DVector3D *secondVectors = secondPiece.at;
    double firstScalars[kRowPiece], secondScalars[kRowPiece];
    // Pieces stay scalar while both inputs answer scalars; the first piece
    // that does not turns the row into vectors.
    bool scalar = true;
    for (qint64 start = 0; start < count; start += kRowPiece) {
        // The last piece may be shorter. Inputs write from the start of their buffers, while the
        // row's own arrays are offset by start.
        const qint64 n = std::min(kRowPiece, count - start);
        const quint8 *validity = valid + start;
        const bool firstScalar =
            m_pFirst->GetRowVectors(i + start, j, k, n, validity, firstVectors, firstScalars);
        const bool secondScalar =
            m_pSecond->GetRowVectors(i + start, j, k, n, validity, secondVectors, secondScalars);
        // Once a piece has needed vectors this branch stays closed, so later pieces that are
        // scalar in both inputs are widened too and the row keeps one form.
        if (scalar && firstScalar && secondScalar) {
            for (qint64 p = 0; p < n; ++p)
                scalars[start + p] = Blend(firstScalars[p], secondScalars[p]);
            continue;
        }
        // Earlier pieces exist only as scalars at this point, so they are copied out as vectors: a
        // stored 2 becomes (2, 2, 2). This happens at most once per row, and copies nothing if the
        // first piece is the one that needs vectors.
        if (scalar) {
            scalar = false;
            for (qint64 p = 0; p < start; ++p)
                vectors[p] = DVector3D{scalars[p], scalars[p], scalars[p]};
        }
        for (qint64 p = 0; p < n; ++p) {
            if (!validity[p])
                continue;
            // The inputs may answer differently for the same piece, so a scalar one is widened
            // before blending.
            const DVector3D a = firstScalar ? DVector3D{firstScalars[p], firstScalars[p], firstScalars[p]}
                                            : firstVectors[p];
            const DVector3D b = secondScalar ? DVector3D{secondScalars[p], secondScalars[p], secondScalars[p]}
                                             : secondVectors[p];
            vectors[start + p] = Blend(a, b);
        }
    }
    return scalar;
}

// The first input writes straight into the caller's array and only the second needs a buffer. The
// blend is then done in place, and nodes flagged invalid are left as the first input's read left
// them.
void CInterpSolution::GetRowValues(qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid,
                                   double *values)
{
    double second[kRowPiece];
    for (qint64 start = 0; start < count; start += kRowPiece) {
        const qint64 n = std::min(kRowPiece, count - start);
        m_pFirst->GetRowValues(i + start, j, k, n, valid + start, values + start);
        m_pSecond->GetRowValues(i + start, j, k, n, valid + start, second);
        for (qint64 p = 0; p < n; ++p) {
            if (valid[start + p])
                values[start + p] = Blend(values[start + p], second[p]);
        }
    }
}

bool CInterpSolution::SupportsConcurrentRowReads() const
{
    // Row reads here use local buffers and change no members, so the answer depends on the inputs
    // alone.
    return m_pFirst->SupportsConcurrentRowReads() && m_pSecond->SupportsConcurrentRowReads();
}

DVector3D CInterpSolution::GetVectorAtIJK(const IVector3D &ijk)
{
    return Blend(m_pFirst->GetVectorAtIJK(ijk), m_pSecond->GetVectorAtIJK(ijk));
}

DVector3D CInterpSolution::GetVectorAtIJK2(const IVector3D &ijk)
{
    return Blend(m_pFirst->GetVectorAtIJK2(ijk), m_pSecond->GetVectorAtIJK2(ijk));
}

DVector3D CInterpSolution::GetVectorAt(const qint64 &i, const qint64 &j, const qint64 &k)
{
    return Blend(m_pFirst->GetVectorAt(i, j, k), m_pSecond->GetVectorAt(i, j, k));
}

double CInterpSolution::GetVectorAtIJKInto(const IVector3D &ijk, DVector3D &out)
{
    DVector3D a, b;
    const double value = Blend(m_pFirst->GetVectorAtIJKInto(ijk, a), m_pSecond->GetVectorAtIJKInto(ijk, b));
    out = Blend(a, b);
    return value;
}

double CInterpSolution::GetVectorAtIJKInto2(const IVector3D &ijk, DVector3D &out)
{
    DVector3D a, b;
    const double value = Blend(m_pFirst->GetVectorAtIJKInto2(ijk, a), m_pSecond->GetVectorAtIJKInto2(ijk, b));
    out = Blend(a, b);
    return value;
}

double CInterpSolution::GetVectorAtInto(const qint64 &i, const qint64 &j, const qint64 &k, DVector3D &out)
{
    DVector3D a, b;
    const double value = Blend(m_pFirst->GetVectorAtInto(i, j, k, a), m_pSecond->GetVectorAtInto(i, j, k, b));
    out = Blend(a, b);
    return value;
}

double CInterpSolution::GetValueAtIJK(const IVector3D &ijk)
{
    return Blend(m_pFirst->GetValueAtIJK(ijk), m_pSecond->GetValueAtIJK(ijk));
}

double CInterpSolution::GetValueAtIJK2(const IVector3D &ijk)
{
    return Blend(m_pFirst->GetValueAtIJK2(ijk), m_pSecond->GetValueAtIJK2(ijk));
}

double CInterpSolution::GetValueAt(const qint64 &i, const qint64 &j, const qint64 &k)
{
    return Blend(m_pFirst->GetValueAt(i, j, k), m_pSecond->GetValueAt(i, j, k));
}

std::vector<CSolution *> CInterpSolution::GetPartList()
{
    std::vector<CSolution *> list;
    AppendPartsOnce(list, m_pFirst->GetPartList());
    AppendPartsOnce(list, m_pSecond->GetPartList());
    return list;
}
