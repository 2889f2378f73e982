#pragma once

#include "data/solution/derived/CDerivedUnstructredSolution.h"
#include "data/solution/derived/CFieldExprCore.h"

#include <vector>

class CUnstructredSolution;

// A derived variable on an unstructured zone, evaluated node by node over
// the solutions of its inputs; nothing is stored. Built for one request.
class CUnstructredSolutionVariable : public CDerivedUnstructredSolution
{
public:
    CUnstructredSolutionVariable(const QVector<ISolution *> &inputs, qint64 variableId, qint64 simulationId,
                                 qint64 itemId, double time, const QVector<SSolutionInputKey> &inputKeys);

    // False when the formula's gradients cannot be served here.
    bool IsUsable() const { return m_core.IsUsable(); }

    double GetVectorInto(const qint64 &index, DVector3D &out) override;
    double GetValue(const qint64 &index) override;
    // With compute, an unset component range is computed from the finite
    // values of every node (all three at once; (0, 0) without any).
    SolutionRange GetValueRange(int component, bool compute) override;
    // Scalar inputs of zones are read for the node of the given grid.
    double GetValueForNode(const qint64 &index, IGrid *grid) override;

private:
    void GatherInputs(qint64 node, IGrid *grid);

    IVariable *m_pVariable = nullptr;
    CFieldExprCore m_core;
    QByteArray m_vectorFlags;
    // The inputs that are zone solutions, null for the others.
    std::vector<CUnstructredSolution *> m_zoneInputs;
    std::vector<DVector3D> m_inputValues;
};
