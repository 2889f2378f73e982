#pragma once

#include "data/formula/IFieldExprGradientSource.h"
#include "data/formula/SFieldExprState.h"
#include "foundation/geometry/DVector3D.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <atomic>
#include <memory>
#include <vector>

class CExpressionVariable;
class CFieldExpr;
class IVariable;
struct SGradientRequest;

// Where the solution of one input of a derived variable was looked up.
struct SSolutionInputKey
{
    qint64 simulationId = -1;
    qint64 itemId = -1;
    double time = -1.0;
};

// Per input of the variable: 1 when the variable's input at that position
// is a registered vector variable, else 0. All 0 unless the variable has
// exactly inputCount inputs.
QByteArray BuildInputVectorFlags(const IVariable *variable, qint64 inputCount);

// The evaluation the formula-evaluated solutions share: the binding to the
// variable's compiled formula, with an evaluation state of its own, and the
// gradient fields its gradient functions read, held from the cache and
// served to the evaluator per node. One thread evaluates at a time.
class CFieldExprCore : public IFieldExprGradientSource
{
public:
    CFieldExprCore();
    ~CFieldExprCore() override;
    CFieldExprCore(const CFieldExprCore &) = delete;
    CFieldExprCore &operator=(const CFieldExprCore &) = delete;

    // Takes the variable (not owned; may be null) and, for a valid formula
    // variable, a shared reference to its compiled formula.
    void Bind(const QString &ownerName, IVariable *variable);
    // Takes a gradient field for every gradient request of the formula,
    // each at its input's key (this solution's key for requests without
    // one); logs each request that gets none.
    void PrepareGradients(qint64 simulationId, qint64 itemId, double time,
                          const QVector<SSolutionInputKey> &inputKeys);
    // Gives every gradient field up, logging that it does not fit the span.
    void DisableGradients(qint64 itemId, qint64 span);

    IVariable *GetVariable() const { return m_pVariable; }
    // Whether the variable is a formula variable, evaluated here.
    bool IsFormulaVariable() const { return m_pFormulaVariable != nullptr; }
    // The bound formula, null unless a valid formula variable is bound.
    const std::shared_ptr<const CFieldExpr> &GetFormula() const { return m_pFormula; }
    bool HasGradientRequests() const;
    bool AreGradientsUsable() const { return m_bGradientsUsable; }
    // The smallest node count of the fields held; 0 without any.
    qint64 GetGradientNodeCount() const { return m_nGradientNodeCount; }
    // False when the solution cannot serve its formula's gradients, and
    // so is of no use.
    bool IsUsable() const { return !HasGradientRequests() || m_bGradientsUsable; }

    // Whether the bound formula is compiled and current; logs once when not.
    // Any thread may ask.
    bool IsFormulaUsable();
    // Copies the inputs' values (three doubles each) into the registers.
    void LoadInputs(const DVector3D *inputs, qint64 count);
    // The formula's value at the node from the gathered inputs: 999999 for
    // a formula that cannot run, the variable's own evaluation for another
    // derived variable, 0 without a variable.
    double EvaluateScalar(const DVector3D *inputs, qint64 count, qint64 node);
    void EvaluateVector(const DVector3D *inputs, qint64 count, qint64 node, DVector3D &out);

    // Reads the held fields only, so any number of threads may ask at once.
    void GetGradientAt(int source, std::int64_t node, double *out) override;

private:
    QString m_OwnerName;
    IVariable *m_pVariable = nullptr;
    CExpressionVariable *m_pFormulaVariable = nullptr;
    std::shared_ptr<const CFieldExpr> m_pFormula;
    SFieldExprState m_State;
    std::vector<std::unique_ptr<SGradientRequest>> m_Requests;
    QVector<qint32> m_RequestShapes;
    qint64 m_nGradientNodeCount = 0;
    bool m_bGradientsUsable = false;
    std::atomic<bool> m_bReported{false};
};
