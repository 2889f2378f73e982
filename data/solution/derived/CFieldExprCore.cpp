/*
 * Evaluates a derived variable at a node from the input vectors gathered for it, by its compiled
 * formula or else by the variable's own evaluation. Bind picks the variable and formula and must
 * come first; PrepareGradients then takes the gradient fields the formula asks for. Each formula
 * evaluation copies the inputs into the register state and runs the formula, which gets gradients
 * back through GetGradientAt. Successive evaluations share those registers, so two threads must
 * not evaluate on one object at once.
 */
#include "data/solution/derived/CFieldExprCore.h"

#include "data/formula/CFieldExpr.h"
#include "data/gradients/SGradientRequest.h"
#include "data/variables/CExpressionVariable.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/CDebugLog.h"

#include <algorithm>

namespace {

constexpr double kNotSet = 999999.0;

static_assert(sizeof(DVector3D) == 3 * sizeof(double), "inputs are read as three doubles each");

const double *AsDoubles(const DVector3D *inputs)
{
    return reinterpret_cast<const double *>(inputs);
}

} // namespace

QByteArray BuildInputVectorFlags(const IVariable *variable, qint64 inputCount)
{
    // A negative count gives an empty array.
    QByteArray flags(static_cast<int>(std::max<qint64>(0, inputCount)), 0);
    if (!variable)
        return flags;
    const QVector<SVariableInput> inputs = variable->GetInputs();
    // Flags go by position, so an input list of another length cannot be matched and all flags
    // stay 0.
    if (inputs.size() != flags.size())
        return flags;
    for (int i = 0; i < inputs.size(); ++i) {
        const qint64 id = static_cast<qint64>(inputs.at(i).id);
        // An id of -1 is not looked up and keeps its flag at 0, as does an id the manager does not
        // find.
        const IVariable *input = id == -1 ? nullptr : CVariableManager::Instance()->FindVariable(id);
        if (input && input->GetValueKind() == 1)
            flags[i] = 1;
    }
    return flags;
}

CFieldExprCore::CFieldExprCore() = default;

CFieldExprCore::~CFieldExprCore() = default;

void CFieldExprCore::Bind(const QString &ownerName, IVariable *variable)
{
    m_OwnerName = ownerName;
    m_pVariable = variable;
    m_pFormulaVariable = nullptr;
    if (variable && variable->IsExpressionVariable()) {
        m_pFormulaVariable = dynamic_cast<CExpressionVariable *>(variable);
        if (m_pFormulaVariable && variable->IsValid())
            m_pFormula = m_pFormulaVariable->GetCompiledFormula();
    }
    FormulaBind(m_State, m_pFormula);
}

bool CFieldExprCore::HasGradientRequests() const
{
    return m_pFormula && m_pFormula->HasGradientSources();
}

void CFieldExprCore::PrepareGradients(qint64 simulationId, qint64 itemId, double time,
                                      const QVector<SSolutionInputKey> &inputKeys)
{
    if (!m_pFormulaVariable || !HasGradientRequests())
        return;
    // Starts true and is cleared by any request that fails; the loop still goes on, so that each
    // missing field is logged.
    m_bGradientsUsable = true;
    m_nGradientNodeCount = -1;
    const std::vector<SFieldExprGradientSource> &sources = m_pFormula->GetGradientSources();
    for (size_t r = 0; r < sources.size(); ++r) {
        const SFieldExprGradientSource &source = sources[r];
        const QVector<qint64> ids = m_pFormulaVariable->GetGradientSourceIds(source);
        SSolutionInputKey key{simulationId, itemId, time};
        if (source.inputIndex >= 0 && source.inputIndex < inputKeys.size())
            key = inputKeys.at(source.inputIndex);
        // Added before Acquire is tried, and kept when it fails, so that a request's position
        // equals its source number in GetGradientAt.
        m_Requests.push_back(std::make_unique<SGradientRequest>());
        m_RequestShapes.append(source.shape);
        SGradientRequest &request = *m_Requests.back();
        if (ids.isEmpty() || !request.Acquire(SGradientFieldKey{key.simulationId, key.itemId, key.time, ids})) {
            DebugLog(QStringLiteral("%1: no gradient field for request %2 of item %3 at time %4 - formula unavailable")
                         .arg(m_OwnerName)
                         .arg(r)
                         .arg(key.itemId)
                         .arg(key.time, 0, 'g'),
                     0, false, false);
            m_bGradientsUsable = false;
            continue;
        }
        // A negative count means no field so far. Fields of 500 and 300 nodes give 300, the count
        // that both of them cover.
        m_nGradientNodeCount = m_nGradientNodeCount < 0 ? request.nodeCount
                                                        : std::min(m_nGradientNodeCount, request.nodeCount);
    }
    if (m_nGradientNodeCount < 0)
        m_nGradientNodeCount = 0;
}

void CFieldExprCore::DisableGradients(qint64 itemId, qint64 span)
{
    DebugLog(QStringLiteral("%1: gradient field has %2 nodes but the solution spans %3 - formula disabled for item %4")
                 .arg(m_OwnerName)
                 .arg(m_nGradientNodeCount)
                 .arg(span)
                 .arg(itemId),
             0, false, false);
    // The requests stay in the list with their fields released; clearing the flag below makes
    // IsUsable false for a formula with gradient requests.
    for (const auto &request : m_Requests)
        request->Release();
    m_nGradientNodeCount = 0;
    m_bGradientsUsable = false;
}

bool CFieldExprCore::IsFormulaUsable()
{
    if (FormulaIsReady(m_State))
        return true;
    // The atomic exchange lets just one of several threads asking at once write the message.
    if (!m_bReported.exchange(true)) {
        DebugLog(QStringLiteral("%1: variable %2 has no usable compiled formula - it reads DEFAULT_VALUE at every node")
                     .arg(m_OwnerName)
                     .arg(m_pVariable ? m_pVariable->GetId() : -1),
                 0, false, false);
    }
    return false;
}

void CFieldExprCore::LoadInputs(const DVector3D *inputs, qint64 count)
{
    if (m_State.registers.empty() || !m_pFormula)
        return;
    // Inputs fill the registers from the start, three each, so input 1 begins at register 3.
    // Vectors beyond the formula's input count are dropped: 4 given to a formula of 2 copy 6
    // doubles.
    const qint64 n = std::min<qint64>(count, m_pFormula->GetInputCount());
    std::copy_n(AsDoubles(inputs), 3 * std::max<qint64>(0, n), m_State.registers.data());
}

double CFieldExprCore::EvaluateScalar(const DVector3D *inputs, qint64 count, qint64 node)
{
    if (m_pFormulaVariable) {
        if (!IsFormulaUsable())
            return kNotSet;
        // The inputs must be in the registers before the formula runs; passing this object along
        // lets gradient functions call GetGradientAt for the node.
        LoadInputs(inputs, count);
        return FormulaEvaluateScalar(m_State, this, node);
    }
    if (m_pVariable)
        return m_pVariable->EvaluateScalar(AsDoubles(inputs), count, true);
    return 0.0;
}

void CFieldExprCore::EvaluateVector(const DVector3D *inputs, qint64 count, qint64 node, DVector3D &out)
{
    if (m_pFormulaVariable) {
        if (!IsFormulaUsable()) {
            out = DVector3D{kNotSet, kNotSet, kNotSet};
            return;
        }
        LoadInputs(inputs, count);
        double result[3];
        FormulaEvaluateVector(m_State, this, node, result);
        out = DVector3D{result[0], result[1], result[2]};
        return;
    }
    if (m_pVariable) {
        m_pVariable->EvaluateVectorInto(AsDoubles(inputs), count, true, out);
        return;
    }
    out = DVector3D{};
}

void CFieldExprCore::GetGradientAt(int source, std::int64_t node, double *out)
{
    // An unknown source leaves the output unchanged.
    if (source < 0 || source >= static_cast<int>(m_Requests.size()))
        return;
    double tensor[9];
    m_Requests[static_cast<size_t>(source)]->GetTensorAt(node, tensor);
    // Shape 1 takes all nine tensor values and any other shape the first three, so the caller's
    // buffer needs room for that many.
    const int count = m_RequestShapes.at(source) == 1 ? 9 : 3;
    std::copy_n(tensor, count, out);
}
