/*
 * Evaluates a derived variable on an unstructured zone one node at a time. Each read gathers the
 * inputs at the node into a member buffer, and the expression core then computes a scalar or
 * vector from that buffer. Because all reads of an object share the buffer, they must not overlap.
 * Without a variable, reads give 0.
 */
#include "data/solution/derived/CUnstructredSolutionVariable.h"

#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kOwner = QStringLiteral("CUnstructredSolutionVariable");

} // namespace

CUnstructredSolutionVariable::CUnstructredSolutionVariable(const QVector<ISolution *> &inputs, qint64 variableId,
                                                           qint64 simulationId, qint64 itemId, double time,
                                                           const QVector<SSolutionInputKey> &inputKeys)
    : CDerivedUnstructredSolution(inputs)
    , m_inputValues(static_cast<size_t>(inputs.size()))
{
    // Kept parallel to the inputs by index; an input of another type leaves a null entry, which
    // GatherInputs relies on.
    for (ISolution *input : inputs)
        m_zoneInputs.push_back(dynamic_cast<CUnstructredSolution *>(input));
    m_pVariable = variableId == -1 ? nullptr : CVariableManager::Instance()->FindVariable(variableId);
    m_vectorFlags = BuildInputVectorFlags(m_pVariable, inputs.size());
    m_core.Bind(kOwner, m_pVariable);
    m_core.PrepareGradients(simulationId, itemId, time, inputKeys);

    m_nPrecision = inputs.isEmpty() ? 0 : InputPrecision();
    if (const qint64 count = SmallestInputNodeCount())
        SetNodeCount(count);
    // The gradient field sets the size only when the inputs gave none. Afterwards it must cover
    // the zone: with 1000 nodes, a field of 900 disables the gradients.
    if (GetNodeCount() < 1 && m_core.AreGradientsUsable())
        SetNodeCount(m_core.GetGradientNodeCount());
    // A larger gradient field is accepted.
    if (m_core.HasGradientRequests() && m_core.AreGradientsUsable() && m_core.GetGradientNodeCount() < GetNodeCount())
        m_core.DisableGradients(itemId, GetNodeCount());
}

// Fills one buffer slot per input. Vector inputs are read by node alone, even when a grid is
// given.
void CUnstructredSolutionVariable::GatherInputs(qint64 node, IGrid *grid)
{
    for (int n = 0; n < m_inputs.size(); ++n) {
        DVector3D &value = m_inputValues[static_cast<size_t>(n)];
        if (m_vectorFlags.at(n)) {
            m_inputs[n]->GetVectorInto(node, value);
            continue;
        }
        CUnstructredSolution *zone = m_zoneInputs[static_cast<size_t>(n)];
        const double v = grid && zone ? zone->GetValueForNode(node, grid) : m_inputs[n]->GetValue(node);
        // A scalar fills all three components, so 2.5 becomes (2.5, 2.5, 2.5) and any component
        // yields the value.
        value = DVector3D{v, v, v};
    }
}

double CUnstructredSolutionVariable::GetVectorInto(const qint64 &index, DVector3D &out)
{
    out = DVector3D{};
    if (!m_pVariable)
        return 0.0;
    GatherInputs(index, nullptr);
    m_core.EvaluateVector(m_inputValues.data(), m_inputs.size(), index, out);
    // A variable of value kind 1 reports the length of its vector, for example 5 for (3, 4, 0);
    // other kinds report x.
    return m_pVariable->GetValueKind() == 1 ? out.Length() : out.x;
}

double CUnstructredSolutionVariable::GetValue(const qint64 &index)
{
    if (!m_pVariable)
        return 0.0;
    GatherInputs(index, nullptr);
    return m_core.EvaluateScalar(m_inputValues.data(), m_inputs.size(), index);
}

double CUnstructredSolutionVariable::GetValueForNode(const qint64 &index, IGrid *grid)
{
    if (!m_pVariable)
        return 0.0;
    GatherInputs(index, grid);
    return m_core.EvaluateScalar(m_inputValues.data(), m_inputs.size(), index);
}

// The test looks at the requested component only, but one pass over the nodes rewrites the ranges
// of all three. The base class calls pass false, so they just read what is stored.
SolutionRange CUnstructredSolutionVariable::GetValueRange(int component, bool compute)
{
    if (compute && IsUnsetSolutionRange(CUnstructredSolution::GetValueRange(component, false))) {
        const double big = std::numeric_limits<double>::max();
        double low[3] = {big, big, big};
        double high[3] = {-big, -big, -big};
        DVector3D value;
        // At least node 0 is evaluated, even when the node count is 0.
        const qint64 count = std::max<qint64>(1, GetNodeCount());
        for (qint64 node = 0; node < count; ++node) {
            GetVectorInto(node, value);
            const double components[3] = {value.x, value.y, value.z};
            for (int c = 0; c < 3; ++c) {
                // NaN and infinity are skipped per component: x values 3, NaN and 7 give (3, 7),
                // and a bad x does not discard the node's y and z.
                if (!std::isfinite(components[c]))
                    continue;
                low[c] = std::min(low[c], components[c]);
                high[c] = std::max(high[c], components[c]);
            }
        }
        // High is still below low when no finite value was met, and that component becomes (0, 0).
        for (int c = 0; c < 3; ++c)
            SetValueRange(c, high[c] < low[c] ? SolutionRange{0.0, 0.0} : SolutionRange{low[c], high[c]});
    }
    return CUnstructredSolution::GetValueRange(component, false);
}
