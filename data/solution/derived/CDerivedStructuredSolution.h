#pragma once

#include "data/solution/CSolution.h"

#include <QVector>

// The base of the structured solutions computed node by node from input
// solutions. It holds one reference to each input, given back with
// Dispose when it is deleted; it deletes itself on Dispose.
class CDerivedStructuredSolution : public CSolution
{
public:
    explicit CDerivedStructuredSolution(const QVector<CSolution *> &inputs);
    ~CDerivedStructuredSolution() override;

    void Dispose() override;
    void CreateStorage() override;
    bool HasStorage() override;
    // Valid where every input is.
    bool IsNodeValid(qint64 i, qint64 j, qint64 k) override;
    bool GetRowValidity(qint64 i, qint64 j, qint64 k, qint64 count, quint8 *valid) override;
    // The inputs' part lists joined, each part once.
    std::vector<CSolution *> GetPartList() override;

    const QVector<CSolution *> &GetInputs() const { return m_inputs; }

protected:
    // Makes the index box the intersection of the inputs' boxes (only the
    // available inputs when asked) and returns whether any input counted;
    // without one the box is (1, 1, 1) to (2, 2, 2).
    bool IntersectInputWindows(bool availableOnly);

    QVector<CSolution *> m_inputs;
};
