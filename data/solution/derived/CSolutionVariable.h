#pragma once

#include "data/solution/derived/CDerivedStructuredSolution.h"
#include "data/solution/derived/CFieldExprCore.h"
#include "data/solution/derived/CFormulaRowReader.h"

#include <memory>
#include <vector>

// A derived variable (a formula, or a vector of components) on a
// structured block, evaluated node by node over the solutions of its
// inputs; nothing is stored. Built for one request. Every read gathers the
// inputs at the node and runs the formula; without a variable reads give 0.
class CSolutionVariable : public CDerivedStructuredSolution
{
public:
    CSolutionVariable(const QVector<CSolution *> &inputs, qint64 variableId, qint64 simulationId, qint64 itemId,
                      double time, const QVector<SSolutionInputKey> &inputKeys);

    // False when the formula's gradients cannot be served here.
    bool IsUsable() const { return m_core.IsUsable(); }

    DVector3D GetVector(const qint64 &index) override;
    double GetVectorInto(const qint64 &index, DVector3D &out) override;
    double GetValue(const qint64 &index) override;
    // False when no input was available.
    bool IsAvailable() const override { return m_bAvailable; }
    DVector3D GetVectorAtIJK(const IVector3D &ijk) override;
    DVector3D GetVectorAtIJK2(const IVector3D &ijk) override;
    DVector3D GetVectorAt(const qint64 &i, const qint64 &j, const qint64 &k) override;
    double GetVectorAtIJKInto(const IVector3D &ijk, DVector3D &out) override;
    double GetVectorAtIJKInto2(const IVector3D &ijk, DVector3D &out) override;
    double GetVectorAtInto(const qint64 &i, const qint64 &j, const qint64 &k, DVector3D &out) override;
    double GetValueAtIJK(const IVector3D &ijk) override;
    double GetValueAtIJK2(const IVector3D &ijk) override;
    double GetValueAt(const qint64 &i, const qint64 &j, const qint64 &k) override;
    void ComputeValueRange() override;
    // Gathers each input's row, then evaluates a formula by rows, another
    // variable node by node.
    bool GetRowVectors(qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid, DVector3D *vectors,
                       double *scalars) override;
    void GetRowValues(qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid, double *values) override;
    // For a formula variable over inputs that allow it.
    bool SupportsConcurrentRowReads() const override;

private:
    // Reads every input at the node into the buffer: by linear index, by
    // i, j, k or by index record.
    void GatherInputs(qint64 index);
    void GatherInputsAt(qint64 i, qint64 j, qint64 k);
    void GatherInputsAtIJK(const IVector3D &ijk);
    double Evaluate(qint64 node);
    double EvaluateVector(qint64 node, DVector3D &out);

    IVariable *m_pVariable = nullptr;
    CFieldExprCore m_core;
    QByteArray m_vectorFlags;
    // The row reads of a formula variable, null for other variables.
    std::unique_ptr<CFormulaRowReader> m_pFormulaRows;
    std::vector<DVector3D> m_inputValues;
    // Row reads of the inputs, count nodes per input, and whether each
    // input's row came as scalars.
    std::vector<DVector3D> m_rowVectors;
    std::vector<double> m_rowScalars;
    std::vector<quint8> m_rowIsScalar;
    bool m_bAvailable = false;
};
