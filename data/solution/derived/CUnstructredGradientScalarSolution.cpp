/*
 * Serves a velocity-gradient quantity on an unstructured zone by handing every node read to a
 * gradient core. The constructor sets up the core first, because the node count may have to come
 * from its field, and only then tests whether the field covers the zone. Value ranges are worked
 * out on demand and kept in the base class, so later queries reuse them.
 */
#include "data/solution/derived/CUnstructredGradientScalarSolution.h"

#include <algorithm>
#include <limits>

namespace {

const QString kOwner = QStringLiteral("CUnstructredGradientScalarSolution");

} // namespace

CUnstructredGradientScalarSolution::CUnstructredGradientScalarSolution(const QVector<ISolution *> &inputs,
                                                                       qint64 simulationId, qint64 itemId,
                                                                       double time, qint64 id1, qint64 id2,
                                                                       qint64 id3, qint32 kind)
    : CDerivedUnstructredSolution(inputs)
{
    m_core.Init(kOwner, inputs, kind, simulationId, itemId, time, id1, id2, id3);
    m_nPrecision = InputPrecision();
    if (const qint64 count = SmallestInputNodeCount())
        SetNodeCount(count);
    if (GetNodeCount() < 1 && m_core.HasField())
        SetNodeCount(m_core.GetFieldNodeCount());
    // The field may be longer than the zone but not shorter: for 1000 zone nodes, 1200 field nodes
    // pass and 900 turn the gradients off.
    if (m_core.HasField() && m_core.GetFieldNodeCount() < GetNodeCount())
        m_core.DisableGradients(kOwner, itemId, GetNodeCount());
}

double CUnstructredGradientScalarSolution::GetVectorInto(const qint64 &index, DVector3D &out)
{
    return m_core.VectorAt(index, out);
}

double CUnstructredGradientScalarSolution::GetValue(const qint64 &index)
{
    return m_core.ValueAt(index);
}

double CUnstructredGradientScalarSolution::GetValueForNode(const qint64 &index, IGrid *)
{
    return GetValue(index);
}

SolutionRange CUnstructredGradientScalarSolution::GetValueRange(int component, bool compute)
{
    if (compute && IsUnsetSolutionRange(CUnstructredSolution::GetValueRange(component, false))) {
        const double big = std::numeric_limits<double>::max();
        // Low and high alternate, so component c uses slots 2c and 2c + 1. Each pair starts
        // inverted, which marks a component that has met no finite value.
        double record[6] = {big, -big, big, -big, big, -big};
        m_core.ComputeValueRange(std::max<qint64>(1, GetNodeCount()), record);
        for (int c = 0; c < 3; ++c)
            SetValueRange(c, SolutionRange{record[2 * c], record[2 * c + 1]});
    }
    return CUnstructredSolution::GetValueRange(component, false);
}
