#pragma once

#include <QtGlobal>

#include <vector>

class ISolution;

// The values of a solution at its nodes, copied into one array on the
// calling thread before tracing tasks read it from theirs: a derived
// solution evaluates through registers of its own, which tasks running at
// once would share.
class CNodeValueArray
{
public:
    // The first count values of the solution; none for a null solution.
    void Load(ISolution *solution, qint64 count);
    bool IsEmpty() const { return m_Values.empty(); }
    qint64 GetCount() const { return qint64(m_Values.size()); }
    // The values by node; null when empty.
    const double *Data() const { return m_Values.empty() ? nullptr : m_Values.data(); }
    // 0 past the end.
    double At(qint64 node) const { return node >= 0 && node < GetCount() ? m_Values[size_t(node)] : 0.0; }

private:
    std::vector<double> m_Values;
};
