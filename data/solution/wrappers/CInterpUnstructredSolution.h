#pragma once

#include "data/solution/CUnstructredSolution.h"

// The blend w * A + (1 - w) * B of two unstructured solutions of
// neighbouring time steps. It owns A and B (both non-null): it deletes
// itself on Dispose and then disposes them. Node count, ranges and
// precision are its own fields, set by its creator.
class CInterpUnstructredSolution : public CUnstructredSolution
{
public:
    CInterpUnstructredSolution(CUnstructredSolution *first, CUnstructredSolution *second, double weight);
    ~CInterpUnstructredSolution() override;

    void Dispose() override;

    void CreateStorage() override;
    bool HasStorage() override;
    DVector3D GetVector(const qint64 &index) override;
    double GetVectorInto(const qint64 &index, DVector3D &out) override;
    double GetValue(const qint64 &index) override;
    double GetValueForNode(const qint64 &index, IGrid *grid) override;

    CUnstructredSolution *GetFirst() const { return m_pFirst; }
    CUnstructredSolution *GetSecond() const { return m_pSecond; }
    double GetWeight() const { return m_dFirstWeight; }

private:
    double Blend(double a, double b) const { return m_dFirstWeight * a + m_dSecondWeight * b; }

    CUnstructredSolution *m_pFirst;
    CUnstructredSolution *m_pSecond;
    double m_dFirstWeight;
    double m_dSecondWeight;
};
