/*
 * Passes storage and disposal calls on to the input solutions and draws a precision and a node
 * count from them for derived classes, while reading a node is left to GetVectorInto.
 */
#include "data/solution/derived/CDerivedUnstructredSolution.h"

#include "data/solution/derived/SolutionInputs.h"

#include <algorithm>

CDerivedUnstructredSolution::CDerivedUnstructredSolution(const QVector<ISolution *> &inputs) : m_inputs(inputs)
{
}

CDerivedUnstructredSolution::~CDerivedUnstructredSolution()
{
    SolutionInputs::DisposeEach(m_inputs);
}

void CDerivedUnstructredSolution::Dispose()
{
    // Needs an object made with new, and nothing may touch it after this call.
    delete this;
}

void CDerivedUnstructredSolution::CreateStorage()
{
    SolutionInputs::CreateEachStorage(m_inputs);
}

bool CDerivedUnstructredSolution::HasStorage()
{
    return SolutionInputs::EachHasStorage(m_inputs);
}

DVector3D CDerivedUnstructredSolution::GetVector(const qint64 &index)
{
    DVector3D out;
    GetVectorInto(index, out);
    return out;
}

qint32 CDerivedUnstructredSolution::InputPrecision() const
{
    return std::any_of(m_inputs.begin(), m_inputs.end(), [](ISolution *input) { return input->GetPrecision() == 1; })
               ? 1
               : 0;
}

qint64 CDerivedUnstructredSolution::SmallestInputNodeCount() const
{
    qint64 smallest = 0;
    for (ISolution *input : m_inputs) {
        const auto *unstructured = dynamic_cast<const CUnstructredSolution *>(input);
        // An input of another type gives 0 here and is passed over below; counts of 0, 120 and 80
        // give 80.
        const qint64 count = unstructured ? unstructured->GetNodeCount() : 0;
        if (count > 0 && (smallest == 0 || count < smallest))
            smallest = count;
    }
    return smallest;
}
