/*
 * Computes a variable's values on a structured block from the solutions it takes as inputs. A
 * single-node read gathers the inputs into m_inputValues and then has the core evaluate them, so
 * gathering must come first and two such reads must not overlap on one object. Row reads of a
 * formula variable go to a CFormulaRowReader, which has buffers for each call; other variables
 * fetch whole input rows and evaluate them node by node. Without a variable, single reads give
 * zero.
 */
#include "data/solution/derived/CSolutionVariable.h"

#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"

#include <algorithm>

namespace {

const QString kOwner = QStringLiteral("CSolutionVariable");

} // namespace

CSolutionVariable::CSolutionVariable(const QVector<CSolution *> &inputs, qint64 variableId, qint64 simulationId,
                                     qint64 itemId, double time, const QVector<SSolutionInputKey> &inputKeys)
    : CDerivedStructuredSolution(inputs)
    , m_inputValues(static_cast<size_t>(inputs.size()))
{
    // An id of -1 means no variable. The pointer can therefore be null for the object's whole
    // life, and the read methods test it before they evaluate.
    m_pVariable = variableId == -1 ? nullptr : CVariableManager::Instance()->FindVariable(variableId);
    m_vectorFlags = BuildInputVectorFlags(m_pVariable, inputs.size());
    m_core.Bind(kOwner, m_pVariable);
    m_core.PrepareGradients(simulationId, itemId, time, inputKeys);
    // Comes after Bind because the reader needs a formula that is already bound. It is also the
    // mark by which later methods tell formula variables from others.
    if (m_core.IsFormulaVariable())
        m_pFormulaRows = std::make_unique<CFormulaRowReader>(m_core, m_inputs, m_vectorFlags);

    m_bAvailable = IntersectInputWindows(true);
    const auto isDouble = [](CSolution *input) { return input->GetPrecision() == 1; };
    // One double input is enough to make the result double.
    m_nPrecision = std::any_of(inputs.begin(), inputs.end(), isDouble) ? 1 : 0;
    // Gradient fields cover whole blocks, by the block's own linear index.
    if (m_core.HasGradientRequests() && m_core.AreGradientsUsable()) {
        const qint64 span = m_nodeDims.i * m_nodeDims.j * m_nodeDims.k;
        // The origin matters as well as the count: a window of equal size that starts elsewhere
        // would pair its nodes with the tensors of other nodes.
        if (span != m_core.GetGradientNodeCount() || m_origin != IVector3D{1, 1, 1})
            m_core.DisableGradients(itemId, span);
    }
}

// Uses the same linear index for each input. A scalar input is repeated, so 2.5 becomes (2.5, 2.5,
// 2.5) and the core gets vectors for all inputs.
void CSolutionVariable::GatherInputs(qint64 index)
{
    for (int n = 0; n < m_inputs.size(); ++n) {
        DVector3D &value = m_inputValues[static_cast<size_t>(n)];
        if (m_vectorFlags.at(n)) {
            m_inputs[n]->GetVectorInto(index, value);
        } else {
            const double v = m_inputs[n]->GetValue(index);
            value = DVector3D{v, v, v};
        }
    }
}

// Gathers by position, leaving it to each input to find its own node for (i, j, k).
void CSolutionVariable::GatherInputsAt(qint64 i, qint64 j, qint64 k)
{
    for (int n = 0; n < m_inputs.size(); ++n) {
        DVector3D &value = m_inputValues[static_cast<size_t>(n)];
        if (m_vectorFlags.at(n)) {
            m_inputs[n]->GetVectorAtInto(i, j, k, value);
        } else {
            const double v = m_inputs[n]->GetValueAt(i, j, k);
            value = DVector3D{v, v, v};
        }
    }
}

void CSolutionVariable::GatherInputsAtIJK(const IVector3D &ijk)
{
    for (int n = 0; n < m_inputs.size(); ++n) {
        DVector3D &value = m_inputValues[static_cast<size_t>(n)];
        if (m_vectorFlags.at(n)) {
            m_inputs[n]->GetVectorAtIJKInto(ijk, value);
        } else {
            const double v = m_inputs[n]->GetValueAtIJK(ijk);
            value = DVector3D{v, v, v};
        }
    }
}

double CSolutionVariable::Evaluate(qint64 node)
{
    return m_core.EvaluateScalar(m_inputValues.data(), m_inputs.size(), node);
}

// Needs gathered inputs and a variable that is not null.
double CSolutionVariable::EvaluateVector(qint64 node, DVector3D &out)
{
    m_core.EvaluateVector(m_inputValues.data(), m_inputs.size(), node, out);
    // Kind 1 returns the length, so (3, 4, 0) gives 5. Other kinds return x, since the length of a
    // repeated value such as (7, 7, 7) would be about 12.1 instead of 7.
    return m_pVariable->GetValueKind() == 1 ? out.Length() : out.x;
}

DVector3D CSolutionVariable::GetVector(const qint64 &index)
{
    DVector3D out;
    GetVectorInto(index, out);
    return out;
}

double CSolutionVariable::GetVectorInto(const qint64 &index, DVector3D &out)
{
    // Cleared before the test, so a caller without a variable does not see old content.
    out = DVector3D{};
    if (!m_pVariable)
        return 0.0;
    GatherInputs(index);
    return EvaluateVector(index, out);
}

double CSolutionVariable::GetValue(const qint64 &index)
{
    if (!m_pVariable)
        return 0.0;
    GatherInputs(index);
    return Evaluate(index);
}

DVector3D CSolutionVariable::GetVectorAtIJK(const IVector3D &ijk)
{
    DVector3D out;
    GetVectorAtIJKInto(ijk, out);
    return out;
}

DVector3D CSolutionVariable::GetVectorAtIJK2(const IVector3D &ijk)
{
    return GetVectorAtIJK(ijk);
}

DVector3D CSolutionVariable::GetVectorAt(const qint64 &i, const qint64 &j, const qint64 &k)
{
    DVector3D out;
    GetVectorAtInto(i, j, k, out);
    return out;
}

double CSolutionVariable::GetVectorAtIJKInto(const IVector3D &ijk, DVector3D &out)
{
    out = DVector3D{};
    if (!m_pVariable)
        return 0.0;
    GatherInputsAtIJK(ijk);
    // The inputs are read by position, but the core still gets the linear index as the node.
    return EvaluateVector(GetLinearIndex(ijk.i, ijk.j, ijk.k), out);
}

double CSolutionVariable::GetVectorAtIJKInto2(const IVector3D &ijk, DVector3D &out)
{
    return GetVectorAtIJKInto(ijk, out);
}

double CSolutionVariable::GetVectorAtInto(const qint64 &i, const qint64 &j, const qint64 &k, DVector3D &out)
{
    out = DVector3D{};
    if (!m_pVariable)
        return 0.0;
    GatherInputsAt(i, j, k);
    return EvaluateVector(GetLinearIndex(i, j, k), out);
}

double CSolutionVariable::GetValueAtIJK(const IVector3D &ijk)
{
    if (!m_pVariable)
        return 0.0;
    GatherInputsAtIJK(ijk);
    return Evaluate(GetLinearIndex(ijk.i, ijk.j, ijk.k));
}

double CSolutionVariable::GetValueAtIJK2(const IVector3D &ijk)
{
    return GetValueAtIJK(ijk);
}

double CSolutionVariable::GetValueAt(const qint64 &i, const qint64 &j, const qint64 &k)
{
    if (!m_pVariable)
        return 0.0;
    GatherInputsAt(i, j, k);
    return Evaluate(GetLinearIndex(i, j, k));
}

bool CSolutionVariable::GetRowVectors(qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid,
                                      DVector3D *vectors, double *scalars)
{
    // Fills invalid nodes too, and returns false because the result is in vectors.
    if (!m_pVariable) {
        for (qint64 n = 0; n < count; ++n)
            vectors[n] = DVector3D{};
        return false;
    }
    if (m_pFormulaRows)
        return m_pFormulaRows->ReadVectors(i, j, k, GetLinearIndex(i, j, k), count, valid, vectors, scalars);
    const int inputs = m_inputs.size();
    const size_t room = static_cast<size_t>(count) * static_cast<size_t>(inputs);
    // The row buffers are members, so their memory is kept from one row to the next. That also
    // makes this path unfit for concurrent calls.
    m_rowVectors.resize(room);
    m_rowScalars.resize(room);
    m_rowIsScalar.resize(static_cast<size_t>(inputs));
    for (int n = 0; n < inputs; ++n) {
        DVector3D *rowVectors = m_rowVectors.data() + n * count;
        double *rowScalars = m_rowScalars.data() + n * count;
        if (m_vectorFlags.at(n)) {
            // Remembers which array the input filled, as the node loop below must read from that
            // one.
            m_rowIsScalar[static_cast<size_t>(n)] =
                m_inputs[n]->GetRowVectors(i, j, k, count, valid, rowVectors, rowScalars) ? 1 : 0;
        } else {
            m_inputs[n]->GetRowValues(i, j, k, count, valid, rowScalars);
            m_rowIsScalar[static_cast<size_t>(n)] = 1;
        }
    }
    const qint64 first = GetLinearIndex(i, j, k);
    for (qint64 p = 0; p < count; ++p) {
        if (!valid[p])
            continue;
        for (int n = 0; n < inputs; ++n) {
            // Rows lie one input after another: with 4 nodes a row, node 1 of input 2 is at 2 * 4
            // + 1 = 9.
            const size_t at = static_cast<size_t>(n * count + p);
            const double v = m_rowScalars[at];
            m_inputValues[static_cast<size_t>(n)] =
                m_rowIsScalar[static_cast<size_t>(n)] ? DVector3D{v, v, v} : m_rowVectors[at];
        }
        EvaluateVector(first + p, vectors[p]);
    }
    // Scalar variables also end up in vectors here, so the answer is false for them too.
    return false;
}

void CSolutionVariable::GetRowValues(qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid,
                                     double *values)
{
    if (m_pFormulaRows)
        m_pFormulaRows->ReadValues(i, j, k, GetLinearIndex(i, j, k), count, valid, values);
    else
        CSolution::GetRowValues(i, j, k, count, valid, values);
}

// Only the formula reader keeps its working memory apart for each call; the other paths share
// m_inputValues. Every input must allow concurrent reads as well, since the calls pass through to
// them.
bool CSolutionVariable::SupportsConcurrentRowReads() const
{
    return m_pFormulaRows && std::all_of(m_inputs.begin(), m_inputs.end(), [](const CSolution *input) {
               return input->SupportsConcurrentRowReads();
           });
}

void CSolutionVariable::ComputeValueRange()
{
    if (!m_pVariable) {
        CSolution::ComputeValueRange();
        return;
    }
    // One value stands for the whole block here, so node 0 is read once and stored as both ends of
    // all three ranges, located at the first node.
    if (m_pVariable->GetDataLocation() == 0) {
        const double v = GetValue(0);
        for (int c = 0; c < 3; ++c)
            StoreRange(c, SolutionRange{v, v}, IVector3D{1, 1, 1}, IVector3D{1, 1, 1});
        return;
    }
    // Component c takes the range and the locations of input c, which spares a scan. With fewer
    // than three inputs the cases below decide.
    if (m_pVariable->IsVectorVariable() && m_inputs.size() > 2) {
        for (int c = 0; c < 3; ++c) {
            CSolution *input = m_inputs[c];
            StoreRange(c, input->GetValueRange(0, true), input->GetValueMinLocation(0),
                       input->GetValueMaxLocation(0));
        }
        return;
    }
    // An expression's extremes do not follow from those of its inputs, so the nodes are scanned.
    if (m_pVariable->IsExpressionVariable()) {
        ScanValueRange(true);
        return;
    }
    CSolution::ComputeValueRange();
}
