#pragma once

#include "data/gradients/IGradientField.h"

#include <QVector>

// The storage of a gradient field: 3 x field count arrays of node-count
// doubles, the array of field f and direction d at index 3f + d.
class CGradientFieldBase : public IGradientField
{
public:
    CGradientFieldBase() = default;
    CGradientFieldBase(const CGradientFieldBase &) = delete;
    CGradientFieldBase &operator=(const CGradientFieldBase &) = delete;
    ~CGradientFieldBase() override;

    bool IsValid() const override { return !m_arrays.isEmpty(); }
    qint64 GetNodeCount() const override { return m_nNodeCount; }
    int GetFieldCount() const override { return m_nFieldCount; }
    DVector3D GetGradient(qint64 node, int field) const override;
    const double *GetGradientArray(int field, int direction) const override;
    qint64 GetMemoryBytes() const override;

    // Clears the field, then makes uninitialised arrays for the counts;
    // false (and cleared) when a count is below 1 or memory runs out.
    bool Allocate(qint64 nodeCount, int fieldCount);
    void Clear();
    // No checks: the field must be allocated and the indices in range.
    double *ComponentArray(int field, int direction) { return m_arrays[3 * field + direction]; }

private:
    qint64 m_nNodeCount = 0;
    int m_nFieldCount = 0;
    QVector<double *> m_arrays;
};
