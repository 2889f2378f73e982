#pragma once

#include "data/memory/CMemoryItem.h"
#include "data/memory/IDisposable.h"
#include "foundation/geometry/DVector3D.h"

#include <QPair>
#include <QString>

#include <limits>

// A (minimum, maximum) pair of values.
using SolutionRange = QPair<double, double>;

// The pair of a range that is not computed yet.
inline SolutionRange UnsetSolutionRange()
{
    return SolutionRange{std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
}

inline bool IsUnsetSolutionRange(const SolutionRange &range)
{
    return range == UnsetSolutionRange();
}

// The field data of one variable on one grid block or zone at one time:
// one value (or a 3-vector) per node. Scalar solutions answer a vector as
// their value repeated in x, y and z. Solutions that the solution manager
// owns go back to it on Dispose; transient ones delete themselves.
class ISolution : public IDisposable, public CMemoryItem
{
public:
    // Hands the solution back to the solution manager.
    void Dispose() override;
    ~ISolution() override = default;

    virtual void CreateStorage() {}
    virtual bool HasStorage() { return true; }
    // The object that holds the values (a mask's storage), else this.
    virtual ISolution *GetDataSolution() { return this; }
    virtual QString GetFileName() const { return m_fileName; }
    virtual qint64 GetBlockIndex() const = 0;
    virtual qint64 GetSolutionIndex() const = 0;
    virtual qint64 GetId() const { return m_nId; }
    virtual void SetId(qint64 id) { m_nId = id; }
    // 0 single, 1 double precision.
    virtual qint32 GetPrecision() const = 0;

    // Access by linear node index.
    virtual DVector3D GetVector(const qint64 &index) = 0;
    // Writes the vector and returns the value.
    virtual double GetVectorInto(const qint64 &index, DVector3D &out) = 0;
    virtual double GetValue(const qint64 &index) = 0;

    // Stores count integers as the first values.
    virtual void SetValues(const qint32 *values, qint64 count);
    virtual float *GetFloatValues() { return nullptr; }
    virtual double *GetValueArray() { return nullptr; }
    virtual void ReleaseConvertedValues() {}

    // Component 0-2; with compute, a range not yet computed is computed
    // first. The unset pair means not computed (or no valid value).
    virtual SolutionRange GetValueRange(int component, bool compute) = 0;
    virtual void SetValueRange(int component, const SolutionRange &range) = 0;
    // Makes room for count values; false when it cannot.
    virtual bool AllocateValues(qint64 count);

protected:
    qint64 m_nId = -1;
    QString m_fileName;
};

// Marks the structured solutions, whose nodes form an (i, j, k) index box;
// CSolution implements their operations.
class IStructredSolution : public ISolution
{
public:
    virtual double GetValueAt(const qint64 &i, const qint64 &j, const qint64 &k) = 0;
};
