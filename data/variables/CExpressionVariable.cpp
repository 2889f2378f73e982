/*
 * Holds a variable whose values come from a text formula over other variables. SetFormula resolves
 * the references in the text to an input list, compiles the text against the positions in that
 * list and binds the result to an evaluation state; Run then feeds input values into the state's
 * registers and evaluates. The stored text keeps a token in place of each resolved reference, and
 * the display and positional forms are made from it. One mutex guards the compiled formula, the
 * run flag and the registers, so evaluations of one variable run one at a time.
 */
#include "data/variables/CExpressionVariable.h"

#include "data/formula/CFieldExpr.h"
#include "data/formula/FormulaParser.h"
#include "data/variables/CExpressionNames.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/FormulaReferences.h"
#include "foundation/CDebugLog.h"
#include "foundation/pack/CByteArrayReadStream.h"

#include <QDataStream>
#include <QMutexLocker>

#include <algorithm>

namespace {

// The result, or each of its three components, when the formula cannot run.
constexpr double NotSet = 999999.0;

IVariable *Find(double id)
{
    // Inputs carry their ids as double, which holds whole numbers exactly up to 2^53; the cast
    // gives back the registry id.
    return CVariableManager::Instance()->FindVariable(qint64(id));
}

} // namespace

CExpressionVariable::CExpressionVariable(qint64 simulationId, bool registerVariable)
    : IVariable(simulationId, false)
    , m_pFormula(std::make_shared<CFieldExpr>())
{
    // Stays invalid until SetFormula compiles a formula. Registering comes last, so the registry
    // receives the object with its state already bound.
    SetValid(false);
    SetPrimary(false);
    FormulaBind(m_State, m_pFormula);
    if (registerVariable)
        Register();
}

CExpressionVariable::~CExpressionVariable() = default;

void CExpressionVariable::SetUsedVariables(const QVector<qint64> &ids)
{
    // This does not recompile anything; a new list takes effect with the next SetFormula.
    if (ids != m_UsedVariables)
        m_UsedVariables = ids;
}

bool CExpressionVariable::SetFormula(const QString &text, bool simulationCompare, bool timeCompare)
{
    SetValid(false);
    m_StoredFormula = text;
    m_bSimulationCompare = simulationCompare;
    m_bTimeCompare = timeCompare;
    ClearInputs();

    const ReferenceNameTable table = BuildReferenceNameTable(m_UsedVariables, simulationCompare);
    QVector<SVariableInput> inputs;
    QVector<SFormulaReference> resolved;
    for (const SFormulaReference &reference :
         FindFormulaReferences(text, table, simulationCompare, timeCompare)) {
        const qint64 id = qint64(reference.input.id);
        // A reference that would make the variable depend on itself stays
        // unresolved, and the formula fails.
        if (!Find(reference.input.id) || WouldFormCycle(id))
            continue;
        // If the references come as A, B and A again, inputs holds A and B at positions 0 and 1
        // while resolved holds three entries, so each typed form gets its token below.
        if (!inputs.contains(reference.input))
            inputs.append(reference.input);
        resolved.append(reference);
    }
    SetInputs(inputs);

    auto formula = std::make_shared<CFieldExpr>();
    // The names know just the accepted inputs, so a reference skipped above resolves to -1.
    const CExpressionNames names(table, inputs, simulationCompare, timeCompare);
    bool compiled = FormulaCompile(*formula, text, &names);
    if (compiled && formula->GetResultShape() == FieldExprTensor) {
        DebugLog(QStringLiteral("CExpressionVariable %1: the formula yields a tensor, which cannot be stored as a "
                                "variable - reduce it with norm()/trace()/q()/lambda2()")
                     .arg(GetId()));
        compiled = false;
    }
    {
        // Formula, state and run flag change together under the lock, so Run cannot pair the new
        // formula with the old flag.
        QMutexLocker lock(&m_Mutex);
        m_pFormula = formula;
        FormulaBind(m_State, m_pFormula);
        m_bRunnable = compiled;
    }
    SetValid(compiled);

    // Every reference that resolved, as typed, becomes its input's token.
    for (const SFormulaReference &reference : resolved)
        m_StoredFormula.replace(reference.text, FormatFormulaToken(reference.input));

    // A constant among the inputs does not make the variable constant: the
    // location is that of the first input with values at nodes or cells.
    qint32 location = 0;
    // Input locations 0, 2, 1 give 2; without inputs the location stays 0.
    for (const SVariableInput &input : inputs) {
        const IVariable *variable = Find(input.id);
        if (variable && variable->GetDataLocation() != 0) {
            location = variable->GetDataLocation();
            break;
        }
    }
    SetDataLocation(location);

    if (compiled) {
        const qint32 kind = formula->GetResultShape() == FieldExprVector ? 1 : 0;
        if (kind != GetValueKind()) {
            // Detaching happens while the variable still reports its old kind. A failed compile
            // leaves the kind as it was.
            DetachFromDrawables();
            SetValueKind(kind);
        }
    }
    InvalidateCache();
    // Sent last, and after a failed compile too, so that listeners find the new validity, inputs
    // and location in place.
    CVariableManager::Instance()->NotifyVariableChanged(GetId());
    return compiled;
}

QString CExpressionVariable::GetFormula(bool simulationCompare, bool timeCompare) const
{
    QString formula = m_StoredFormula;
    for (const SVariableInput &input : GetInputs()) {
        const QString display = FormatFormulaReference(input, simulationCompare, timeCompare);
        // An input without a display form keeps its token in the returned text.
        if (!display.isEmpty())
            formula.replace(FormatFormulaToken(input), display);
    }
    return formula;
}

void CExpressionVariable::ReplaceInputId(qint64 oldId, qint64 newId)
{
    // A replacement that would close a cycle is refused as a whole; inputs, text and used
    // variables stay as they were.
    if (WouldFormCycle(newId))
        return;
    const QVector<SVariableInput> inputs = GetInputs();
    for (int i = 0; i < inputs.size(); ++i) {
        // The loop goes on after a match, since one id may stand in several inputs that differ in
        // their other fields.
        if (inputs.at(i).id != double(oldId))
            continue;
        SVariableInput renamed = inputs.at(i);
        renamed.id = double(newId);
        SetInputId(i, renamed.id);
        // The local list is a copy, so it still yields the old token after SetInputId. The
        // compiled formula is left alone because it refers to inputs by position.
        m_StoredFormula.replace(FormatFormulaToken(inputs.at(i)), FormatFormulaToken(renamed));
    }
    // The formula is set again from its display form later on; the new id
    // must then still be among the names it may use.
    std::replace(m_UsedVariables.begin(), m_UsedVariables.end(), oldId, newId);
}

QString CExpressionVariable::PositionalFormula() const
{
    QString formula = m_StoredFormula;
    const QVector<SVariableInput> inputs = GetInputs();
    // A sum of two inputs becomes "<0> + <1>" whatever their ids are, so formulas of the same
    // structure compare equal in the signature.
    for (int i = 0; i < inputs.size(); ++i)
        formula.replace(FormatFormulaToken(inputs.at(i)), QStringLiteral("<%1>").arg(i));
    return formula;
}

QByteArray CExpressionVariable::GetSignature() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << IVariable::GetSignature() << PositionalFormula();
    return bytes;
}

bool CExpressionVariable::MatchesSignature(const QByteArray &bytes, bool sameSources) const
{
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    QByteArray base;
    QString formula;
    in >> base >> formula;
    // The status is tested first, so truncated bytes fail before the parts are compared.
    return in.status() == QDataStream::Ok && IVariable::MatchesSignature(base, sameSources) && formula == PositionalFormula();
}

bool CExpressionVariable::UsesGradients() const
{
    QMutexLocker lock(&m_Mutex);
    return m_pFormula && m_pFormula->HasGradientSources();
}

std::shared_ptr<const CFieldExpr> CExpressionVariable::GetCompiledFormula() const
{
    QMutexLocker lock(&m_Mutex);
    // Shared ownership keeps this formula alive for the caller even after SetFormula has put
    // another in its place.
    return m_pFormula;
}

QVector<qint64> CExpressionVariable::GetGradientSourceIds(const SFieldExprGradientSource &source) const
{
    const QVector<SVariableInput> inputs = GetInputs();
    if (source.inputIndex < 0 || source.inputIndex >= inputs.size())
        return {};
    const qint64 id = qint64(inputs.at(source.inputIndex).id);
    const IVariable *input = id == -1 ? nullptr : CVariableManager::Instance()->FindVariable(id);
    if (!input)
        return {};
    if (source.shape == FieldExprScalar)
        return {id};
    if (!input->IsVectorVariable())
        return {};
    QVector<qint64> components;
    for (const SVariableInput &component : input->GetInputs()) {
        // One unset component empties the whole answer, so the caller gets the full set of ids or
        // none.
        if (component.id < 0)
            return {};
        components.append(qint64(component.id));
    }
    return components;
}

bool CExpressionVariable::Run(const double *values, qint64 count, bool tripleLayout, bool bind, double *scalar,
                              double vector[3]) const
{
    QMutexLocker lock(&m_Mutex);
    if (!m_bRunnable || !FormulaIsReady(m_State))
        return false;
    if (bind && !m_State.registers.empty()) {
        // Each input takes three registers. Without the triple layout the values 5, 7 are written
        // as 5, 5, 5, 7, 7, 7; with it the values 1 to 6 are copied in order for two inputs.
        // Values beyond the formula's input count are ignored.
        const qint64 n = std::min<qint64>(count, m_State.formula->GetInputCount());
        double *registers = m_State.registers.data();
        for (qint64 i = 0; i < n; ++i) {
            for (int c = 0; c < 3; ++c)
                registers[3 * i + c] = tripleLayout ? values[3 * i + c] : values[i];
        }
    }
    // A null scalar selects the vector result, so vector must then point to three doubles.
    if (scalar)
        *scalar = FormulaEvaluateScalar(m_State, nullptr, 0);
    else
        FormulaEvaluateVector(m_State, nullptr, 0, vector);
    return true;
}

double CExpressionVariable::EvaluateScalar(const double *values, qint64 count, bool tripleLayout) const
{
    double result = NotSet;
    return Run(values, count, tripleLayout, true, &result, nullptr) ? result : NotSet;
}

double CExpressionVariable::EvaluateConstantScalar() const
{
    double result = NotSet;
    // Nothing is bound, so the null values pointer is not read and the registers keep their
    // contents.
    return Run(nullptr, 0, false, false, &result, nullptr) ? result : NotSet;
}

void CExpressionVariable::EvaluateVectorInto(const double *values, qint64 count, bool tripleLayout,
                                             DVector3D &out) const
{
    // Filled just when Run returns true, and read in that branch alone.
    double result[3];
    if (Run(values, count, tripleLayout, true, nullptr, result))
        out = DVector3D{result[0], result[1], result[2]};
    else
        out = DVector3D{NotSet, NotSet, NotSet};
}

void CExpressionVariable::EvaluateConstantVectorInto(DVector3D &out) const
{
    double result[3];
    if (Run(nullptr, 0, false, false, nullptr, result))
        out = DVector3D{result[0], result[1], result[2]};
    else
        out = DVector3D{NotSet, NotSet, NotSet};
}
