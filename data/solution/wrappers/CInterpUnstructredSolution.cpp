/*
 * Blends two unstructured solutions node by node, weighting what each returns for the same index.
 * Both inputs must therefore number their nodes alike. Nothing is cached, so every read costs one
 * read of each input.
 */
#include "data/solution/wrappers/CInterpUnstructredSolution.h"

CInterpUnstructredSolution::CInterpUnstructredSolution(CUnstructredSolution *first, CUnstructredSolution *second,
                                                       double weight)
    : m_pFirst(first), m_pSecond(second), m_dFirstWeight(weight), m_dSecondWeight(1.0 - weight)
{
}

CInterpUnstructredSolution::~CInterpUnstructredSolution()
{
    // Ownership ends here, whether destruction came through Dispose or a direct delete.
    m_pFirst->Dispose();
    m_pSecond->Dispose();
}

void CInterpUnstructredSolution::Dispose()
{
    delete this;
}

void CInterpUnstructredSolution::CreateStorage()
{
    m_pFirst->CreateStorage();
    m_pSecond->CreateStorage();
}

bool CInterpUnstructredSolution::HasStorage()
{
    return m_pFirst->HasStorage() && m_pSecond->HasStorage();
}

DVector3D CInterpUnstructredSolution::GetVector(const qint64 &index)
{
    const DVector3D a = m_pFirst->GetVector(index);
    const DVector3D b = m_pSecond->GetVector(index);
    return DVector3D{Blend(a.x, b.x), Blend(a.y, b.y), Blend(a.z, b.z)};
}

// The returned number blends the inputs' own return values and is not recomputed from the blended
// vector.
double CInterpUnstructredSolution::GetVectorInto(const qint64 &index, DVector3D &out)
{
    DVector3D a, b;
    const double value = Blend(m_pFirst->GetVectorInto(index, a), m_pSecond->GetVectorInto(index, b));
    out = DVector3D{Blend(a.x, b.x), Blend(a.y, b.y), Blend(a.z, b.z)};
    return value;
}

double CInterpUnstructredSolution::GetValue(const qint64 &index)
{
    return Blend(m_pFirst->GetValue(index), m_pSecond->GetValue(index));
}

// Both inputs receive the same grid, so each can resolve the node in its own way before the blend.
double CInterpUnstructredSolution::GetValueForNode(const qint64 &index, IGrid *grid)
{
    return Blend(m_pFirst->GetValueForNode(index, grid), m_pSecond->GetValueForNode(index, grid));
}
