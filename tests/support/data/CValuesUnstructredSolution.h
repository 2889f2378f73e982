#pragma once

#include "data/solution/CUnstructredSolution.h"

#include <vector>

// An unstructured solution over values held in memory, for tests of the
// solutions derived from it; Dispose only counts.
class CValuesUnstructredSolution : public CUnstructredSolution
{
public:
    explicit CValuesUnstructredSolution(std::vector<double> values, qint32 precision = 1)
        : m_values(std::move(values))
    {
        m_nPrecision = precision;
        SetNodeCount(static_cast<qint64>(m_values.size()));
    }

    void Dispose() override { ++disposals; }
    DVector3D GetVector(const qint64 &index) override
    {
        const double v = GetValue(index);
        return DVector3D{v, v, v};
    }
    double GetVectorInto(const qint64 &index, DVector3D &out) override
    {
        out = GetVector(index);
        return out.x;
    }
    double GetValue(const qint64 &index) override
    {
        return index >= 0 && index < static_cast<qint64>(m_values.size()) ? m_values[static_cast<size_t>(index)]
                                                                           : 0.0;
    }
    // Answers the negated value, so that tests see which read was used.
    double GetValueForNode(const qint64 &index, IGrid *) override { return -GetValue(index); }

    int disposals = 0;

private:
    std::vector<double> m_values;
};
