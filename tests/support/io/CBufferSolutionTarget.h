#pragma once

#include "io/plot3d/IPlot3DSolutionTarget.h"

#include <vector>

// A solution storage of plain vectors for reader tests.
class CBufferSolutionTarget : public IPlot3DSolutionTarget
{
public:
    CBufferSolutionTarget(qint32 precision, const IVector3D &dims) : m_precision(precision), m_dims(dims) {}

    qint32 GetPrecision() const override { return m_precision; }
    IVector3D GetNodeDims() const override { return m_dims; }
    bool AllocateValues(qint64 count) override;
    void *GetValues() override;
    void SetValues(const qint32 *values, qint64 count) override;
    void Unload() override;
    void Refuse(const QString &field, const QString &reason) override
    {
        refusedField = field;
        refusal = reason;
    }

    bool IsAllocated() const { return m_allocated; }
    // Value n widened to double.
    double Value(qint64 n) const;
    qint64 Count() const;

    // The next allocations fail, as when memory runs out.
    bool refuseAllocation = false;
    // What the reader last told of a refused read.
    QString refusedField;
    QString refusal;

private:
    qint32 m_precision;
    IVector3D m_dims;
    bool m_allocated = false;
    std::vector<double> m_doubles;
    std::vector<float> m_floats;
};
