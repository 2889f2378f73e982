#include "data/solution/wrappers/CInterpSolution.h"

CInterpSolution::CInterpSolution(CSolution *first, CSolution *second, double weight)
    : m_pFirst(first), m_pSecond(second), m_dFirstWeight(weight), m_dSecondWeight(1.0 - weight)
{
    Init(QString(), 0, 0, first->GetNodeDims(), first->GetOrigin());
}

CInterpSolution::~CInterpSolution()
{
    m_pFirst->Dispose();
    m_pSecond->Dispose();
}

void CInterpSolution::Dispose()
{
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

void CInterpSolution::SetNodeDims(const IVector3D &dims)
{
    m_pFirst->SetNodeDims(dims);
    m_pSecond->SetNodeDims(dims);
}

bool CInterpSolution::IsNodeValid(qint64 i, qint64 j, qint64 k)
{
    return m_pFirst->IsNodeValid(i, j, k) && m_pSecond->IsNodeValid(i, j, k);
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
