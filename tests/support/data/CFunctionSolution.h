#pragma once

#include "data/solution/CSolution.h"

#include <functional>

// A structured solution whose node vectors come from a function, for tests
// of the algorithms CSolution and the wrappers supply. Linear indices map
// to nodes of its box. Dispose only counts: the test owns the object.
class CFunctionSolution : public CSolution
{
public:
    using VectorAt = std::function<DVector3D(qint64 i, qint64 j, qint64 k)>;
    using ValidAt = std::function<bool(qint64 i, qint64 j, qint64 k)>;

    CFunctionSolution(const IVector3D &dims, const IVector3D &origin, VectorAt vectorAt, ValidAt validAt = {});
    // A scalar solution: the value repeated in x, y and z.
    static VectorAt Scalar(std::function<double(qint64 i, qint64 j, qint64 k)> valueAt);

    void Dispose() override { ++disposeCount; }

    DVector3D GetVector(const qint64 &index) override;
    double GetVectorInto(const qint64 &index, DVector3D &out) override;
    double GetValue(const qint64 &index) override;
    bool IsNodeValid(qint64 i, qint64 j, qint64 k) override;
    DVector3D GetVectorAtIJK(const IVector3D &ijk) override { return At(ijk.i, ijk.j, ijk.k); }
    DVector3D GetVectorAtIJK2(const IVector3D &ijk) override { return At(ijk.i, ijk.j, ijk.k); }
    DVector3D GetVectorAt(const qint64 &i, const qint64 &j, const qint64 &k) override { return At(i, j, k); }
    double GetVectorAtIJKInto(const IVector3D &ijk, DVector3D &out) override;
    double GetVectorAtIJKInto2(const IVector3D &ijk, DVector3D &out) override;
    double GetVectorAtInto(const qint64 &i, const qint64 &j, const qint64 &k, DVector3D &out) override;
    double GetValueAtIJK(const IVector3D &ijk) override { return At(ijk.i, ijk.j, ijk.k).x; }
    double GetValueAtIJK2(const IVector3D &ijk) override { return At(ijk.i, ijk.j, ijk.k).x; }
    double GetValueAt(const qint64 &i, const qint64 &j, const qint64 &k) override { return At(i, j, k).x; }

    void SetPrecision(qint32 precision) { m_nPrecision = precision; }

    int disposeCount = 0;
    // Nodes read, counted per call of the vector function.
    mutable qint64 reads = 0;

private:
    DVector3D At(qint64 i, qint64 j, qint64 k) const;
    IVector3D NodeOf(qint64 index) const;

    VectorAt m_vectorAt;
    ValidAt m_validAt;
};
