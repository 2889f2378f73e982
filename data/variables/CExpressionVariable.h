#pragma once

#include "data/formula/SFieldExprState.h"
#include "data/variables/IVariable.h"

#include <QMutex>

#include <memory>

class CFieldExpr;
struct SFieldExprGradientSource;

// A variable defined by a formula over other variables and numbers. The
// formula names its inputs by name ("<P[Q]>"); it is stored with each
// resolved reference replaced by a token that names the input by id
// (FormatFormulaToken), so a renamed input shows its new name. A formula
// without references is a constant (data location 0).
//
// Evaluation may run on worker threads: each call takes the variable's
// mutex, which SetFormula takes only to exchange the compiled formula.
class CExpressionVariable : public IVariable
{
public:
    CExpressionVariable(qint64 simulationId, bool registerVariable);
    ~CExpressionVariable() override;

    QByteArray GetSignature() const override;
    bool MatchesSignature(const QByteArray &bytes, bool sameSources = true) const override;
    bool IsExpressionVariable() const override { return true; }
    bool UsesGradients() const override;
    void ReplaceInputId(qint64 oldId, qint64 newId) override;

    // Compiles the display form against the names of the used variables and
    // returns whether the variable is now valid.
    bool SetFormula(const QString &text, bool simulationCompare, bool timeCompare) override;
    // The display form built with the flags.
    QString GetFormula(bool simulationCompare, bool timeCompare) const override;
    virtual QString GetStoredFormula() const { return m_StoredFormula; }

    // The variables whose names the formula may use.
    const QVector<qint64> &GetUsedVariables() const { return m_UsedVariables; }
    void SetUsedVariables(const QVector<qint64> &ids);
    bool GetSimulationCompare() const { return m_bSimulationCompare; }
    bool GetTimeCompare() const { return m_bTimeCompare; }

    double EvaluateScalar(const double *values, qint64 count, bool tripleLayout) const override;
    double EvaluateConstantScalar() const override;
    void EvaluateVectorInto(const double *values, qint64 count, bool tripleLayout, DVector3D &out) const override;
    void EvaluateConstantVectorInto(DVector3D &out) const override;

    // The compiled formula, shared; it stays usable after a new formula is set.
    std::shared_ptr<const CFieldExpr> GetCompiledFormula() const;
    // The variables whose gradient fields the gradient source needs: the
    // input itself for a scalar, the components of a vector variable.
    QVector<qint64> GetGradientSourceIds(const SFieldExprGradientSource &source) const;

private:
    // The stored formula with each input's token replaced by "<position>".
    QString PositionalFormula() const;
    // Runs the formula under the lock; false when there is nothing to run.
    bool Run(const double *values, qint64 count, bool tripleLayout, bool bind, double *scalar,
             double vector[3]) const;

    QVector<qint64> m_UsedVariables;
    std::shared_ptr<const CFieldExpr> m_pFormula;
    mutable SFieldExprState m_State;
    mutable QMutex m_Mutex;
    // The valid flag as evaluations see it, under the mutex.
    bool m_bRunnable = false;
    QString m_StoredFormula;
    bool m_bSimulationCompare = false;
    bool m_bTimeCompare = false;
};
