#pragma once

#include "data/solution/CSolution.h"

// The blend w * A + (1 - w) * B of two structured solutions of one box,
// used between two stored time steps. It owns A and B (both non-null):
// it deletes itself on Dispose and then disposes them.
class CInterpSolution : public CSolution
{
public:
    CInterpSolution(CSolution *first, CSolution *second, double weight);
    ~CInterpSolution() override;

    void Dispose() override;

    void CreateStorage() override;
    bool HasStorage() override;
    DVector3D GetVector(const qint64 &index) override;
    double GetVectorInto(const qint64 &index, DVector3D &out) override;
    double GetValue(const qint64 &index) override;

    IVector3D GetNodeDims() const override { return m_pFirst->GetNodeDims(); }
    void SetNodeDims(const IVector3D &dims) override;
    IVector3D GetOrigin() const override { return m_pFirst->GetOrigin(); }
    bool IsAvailable() const override { return m_pFirst->IsAvailable(); }
    IVector3D GetWindowMin() const override { return m_pFirst->GetWindowMin(); }
    IVector3D GetWindowMax() const override { return m_pFirst->GetWindowMax(); }
    bool IsNodeValid(qint64 i, qint64 j, qint64 k) override;
    bool GetRowValidity(qint64 i, qint64 j, qint64 k, qint64 count, quint8 *valid) override;
    // Blends the two inputs' rows, piece by piece.
    bool GetRowVectors(qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid, DVector3D *vectors,
                       double *scalars) override;
    void GetRowValues(qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid, double *values) override;
    // When both inputs allow it.
    bool SupportsConcurrentRowReads() const override;

    DVector3D GetVectorAtIJK(const IVector3D &ijk) override;
    DVector3D GetVectorAtIJK2(const IVector3D &ijk) override;
    DVector3D GetVectorAt(const qint64 &i, const qint64 &j, const qint64 &k) override;
    double GetVectorAtIJKInto(const IVector3D &ijk, DVector3D &out) override;
    double GetVectorAtIJKInto2(const IVector3D &ijk, DVector3D &out) override;
    double GetVectorAtInto(const qint64 &i, const qint64 &j, const qint64 &k, DVector3D &out) override;
    double GetValueAtIJK(const IVector3D &ijk) override;
    double GetValueAtIJK2(const IVector3D &ijk) override;
    double GetValueAt(const qint64 &i, const qint64 &j, const qint64 &k) override;

    // A's and B's part lists joined, each solution once.
    std::vector<CSolution *> GetPartList() override;

    CSolution *GetFirst() const { return m_pFirst; }
    CSolution *GetSecond() const { return m_pSecond; }
    double GetWeight() const { return m_dFirstWeight; }

private:
    double Blend(double a, double b) const { return m_dFirstWeight * a + m_dSecondWeight * b; }
    DVector3D Blend(const DVector3D &a, const DVector3D &b) const
    {
        return DVector3D{Blend(a.x, b.x), Blend(a.y, b.y), Blend(a.z, b.z)};
    }

    CSolution *m_pFirst;
    CSolution *m_pSecond;
    double m_dFirstWeight;
    double m_dSecondWeight;
};
