#pragma once

#include "data/solution/CUnstructredSolution.h"

#include <QVector>

// The base of the unstructured solutions computed node by node from input
// solutions. It holds one reference to each input, given back with
// Dispose when it is deleted; it deletes itself on Dispose.
class CDerivedUnstructredSolution : public CUnstructredSolution
{
public:
    explicit CDerivedUnstructredSolution(const QVector<ISolution *> &inputs);
    ~CDerivedUnstructredSolution() override;

    void Dispose() override;
    void CreateStorage() override;
    bool HasStorage() override;
    // Zeroes the vector, then reads it with GetVectorInto.
    DVector3D GetVector(const qint64 &index) override;

    const QVector<ISolution *> &GetInputs() const { return m_inputs; }

protected:
    // 1 when any input has double precision, else 0.
    qint32 InputPrecision() const;
    // The smallest positive node count of the unstructured inputs, 0 when
    // none has one.
    qint64 SmallestInputNodeCount() const;

    QVector<ISolution *> m_inputs;
};
