#pragma once

#include "data/variables/SVariableInput.h"
#include "foundation/geometry/DVector3D.h"

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVector>

class CItem;
class ISolution;

// (minimum, maximum); minimum > maximum means no range.
using VariableRange = QPair<double, double>;

// Every quantity that can be coloured, contoured, thresholded, plotted or
// sampled. Variables live in CVariableManager under a 64-bit id and are
// referred to by that id; the signature finds the same variable again after
// ids have changed. Value kinds: 0 scalar, 1 vector. Data locations: 0
// constant, 1 node values, 2 cell-centre values.
//
// Creation, registration, dependency queries, ranges and drawable updates run
// on the GUI thread; the evaluations may run on worker threads.
class IVariable
{
public:
    // Registers the variable as the last step when registerVariable is set.
    // Derived classes pass false and register at the end of their own
    // constructor, so that no variable is listed half-built.
    IVariable(qint64 simulationId, bool registerVariable);
    virtual ~IVariable();

    IVariable(const IVariable &) = delete;
    IVariable &operator=(const IVariable &) = delete;

    virtual QByteArray GetSignature() const;
    // Without sameSources the simulations' data sources written into the
    // bytes are not compared, so that a simulation saved under another
    // file or folder finds its variables again.
    virtual bool MatchesSignature(const QByteArray &bytes, bool sameSources = true) const;

    virtual qint64 GetId() const { return m_nId; }
    virtual void SetId(qint64 id) { m_nId = id; }
    virtual qint64 GetSimulationId() const { return m_nSimulationId; }
    virtual void SetSimulationId(qint64 id) { m_nSimulationId = id; }
    virtual QString GetName() const { return m_Name; }
    // The registry's lookup by name follows.
    virtual void SetName(const QString &name);
    virtual bool IsListed() const { return m_bListed; }
    virtual void SetListed(bool listed) { m_bListed = listed; }
    virtual bool IsUserDefined() const { return m_bUserDefined; }
    virtual void SetUserDefined(bool userDefined) { m_bUserDefined = userDefined; }
    // The values are the grid's own values; the solution side serves them.
    virtual bool IsGridField() const { return m_bGridField; }
    virtual void SetGridField(bool gridField) { m_bGridField = gridField; }
    virtual qint32 GetAuxKind() const { return m_nAuxKind; }
    virtual qint32 GetValueKind() const { return m_nValueKind; }
    virtual qint32 GetDataLocation() const { return m_nDataLocation; }
    virtual void SetDataLocation(qint32 location) { m_nDataLocation = location; }
    virtual bool IsValid() const { return m_bValid; }
    virtual bool IsPrimary() const { return m_bPrimary; }
    virtual void SetPrimary(bool primary) { m_bPrimary = primary; }
    // False for a primary variable; otherwise false as soon as a direct
    // input is not fully derived.
    virtual bool IsFullyDerived() const;
    virtual bool IsExpressionVariable() const { return false; }
    virtual bool IsVectorVariable() const { return false; }
    virtual bool IsGradientVariable() const { return false; }
    virtual bool UsesGradients() const { return IsGradientVariable(); }
    // The hole mask of its simulation.
    virtual bool IsBlanking() const { return m_bBlanking; }
    virtual void SetBlanking(bool blanking) { m_bBlanking = blanking; }
    virtual bool GetExtraFlag() const { return m_bExtraFlag; }
    virtual void SetExtraFlag(bool flag) { m_bExtraFlag = flag; }
    virtual bool GetSignatureFlag() const { return m_bSignatureFlag; }
    virtual void SetSignatureFlag(bool flag) { m_bSignatureFlag = flag; }
    virtual QString GetToolTip() const { return m_ToolTip; }
    virtual void SetToolTip(const QString &toolTip) { m_ToolTip = toolTip; }
    virtual bool HasToolTip() const { return !m_ToolTip.isEmpty(); }

    // Invalidates the drawables that show this variable or a dependent one
    // and redraws their views.
    virtual void RefreshDrawables();
    // Clears every reference of those drawables to this variable or a
    // dependent one and redraws their views.
    virtual void DetachFromDrawables();

    virtual bool HasTimedInputs() const;
    virtual QVector<SVariableInput> GetInputs() const { return m_Inputs; }
    // The distinct input ids in input order; when recursive, each registered
    // input's own recursive ids follow, without repeats.
    virtual QVector<qint64> GetDependencyIds(bool recursive) const;
    // The own simulation when it is open, then the simulations of the
    // registered inputs, without repeats.
    virtual QVector<qint64> GetSimulationIds() const;
    virtual void ReplaceInputId(qint64 oldId, qint64 newId);
    // The registered variables, in registry order, that depend on this one.
    virtual QVector<qint64> GetDependentIds(bool recursive) const;
    virtual bool DependsOn(qint64 id) const;

    // The range of the values in the simulation (-1 item: every item) at
    // the simulation's current time in the view, cached per simulation,
    // time and item.
    virtual VariableRange GetValueRange(qint64 viewId, qint64 simulationId, qint64 itemId);
    // Empties the cached ranges of this variable and of its dependents.
    virtual void InvalidateCache();

    virtual bool SetFormula(const QString &text, bool simulationCompare, bool timeCompare);
    virtual QString GetFormula(bool simulationCompare, bool timeCompare) const;

    // The per-point values of the inputs in input order: one double per
    // input, or x, y, z per input in the triple layout.
    virtual double EvaluateScalar(const double *values, qint64 count, bool tripleLayout) const;
    virtual double EvaluateConstantScalar() const;
    // The two vector forms return what the Into forms write.
    virtual DVector3D EvaluateVector(const double *values, qint64 count, bool tripleLayout) const;
    virtual DVector3D EvaluateConstantVector() const;
    virtual void EvaluateVectorInto(const double *values, qint64 count, bool tripleLayout,
                                    DVector3D &out) const;
    virtual void EvaluateConstantVectorInto(DVector3D &out) const;

    // The empty range: (largest finite double, its negative).
    static VariableRange EmptyRange();

protected:
    void SetValueKind(qint32 kind) { m_nValueKind = kind; }
    void SetAuxKind(qint32 kind) { m_nAuxKind = kind; }
    void SetValid(bool valid) { m_bValid = valid; }
    // The input setters keep the registry's lookup of dependents up to date.
    void SetInputs(const QVector<SVariableInput> &inputs);
    void AppendInput(const SVariableInput &input);
    void ClearInputs();
    // Gives the input at the position a new id.
    void SetInputId(int position, double id);
    // Lists the variable with the registry.
    void Register();
    // Whether giving this variable an input of the id would make it depend
    // on itself.
    bool WouldFormCycle(qint64 inputId) const;

private:
    // Appends to the ids of the direct inputs those of the inputs' inputs.
    void CollectDependencyIds(QVector<qint64> &ids) const;
    void NoteInputsChanged(const QVector<SVariableInput> &before);
    void InvalidateCacheOnce(QSet<const IVariable *> &done);
    void UpdateDrawables(bool detach);
    void WalkDrawables(bool detach, QSet<const IVariable *> &done, QVector<qint64> &views);
    VariableRange ScanItemRange(ISolution *solution, CItem *item, qint64 simulationId,
                                qint64 blankId, double time) const;

    qint64 m_nId = -1;
    qint64 m_nSimulationId;
    QString m_Name = QStringLiteral("NONAME");
    bool m_bListed = true;
    bool m_bUserDefined = true;
    bool m_bGridField = false;
    qint32 m_nAuxKind = 0;
    qint32 m_nValueKind = 0;
    qint32 m_nDataLocation = 1;
    bool m_bValid = true;
    bool m_bPrimary = true;
    bool m_bBlanking = false;
    bool m_bExtraFlag = false;
    bool m_bSignatureFlag = false;
    QString m_ToolTip;
    QVector<SVariableInput> m_Inputs;
    QMap<QString, VariableRange> m_RangeCache;
};
