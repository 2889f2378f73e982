#pragma once

#include "data/memory/CMemoryItem.h"
#include "data/memory/IDisposable.h"

#include <QPair>

// A (minimum, maximum) pair of values; the unset pair is (largest finite
// double, its negative).
using SolutionRange = QPair<double, double>;

// The field data of one variable on one grid block or zone at one time. The
// solution manager hands solutions out; the user gives each back exactly once
// with Dispose. Linear indices count from 0 with i varying fastest.
class ISolution : public IDisposable, public CMemoryItem
{
public:
    ~ISolution() override = default;

    virtual double GetValue(qint64 &index) = 0;
    // The stored range of component 0 to 2; computed first when compute is
    // true and the component has none yet.
    virtual SolutionRange GetValueRange(int component, bool compute) = 0;
    virtual void SetValueRange(int component, const SolutionRange &range) = 0;
};

// The family of solutions whose nodes form an (i, j, k) index box.
class IStructredSolution : public ISolution
{
public:
    virtual double GetValueAt(qint64 &i, qint64 &j, qint64 &k) = 0;
};
