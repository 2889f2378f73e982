/*
 * Answers storage and validity questions about a solution computed from others by putting them to
 * its inputs, and works out the index box the result covers. Creation and disposal run over the
 * input list, and a node counts when each input accepts it. IntersectInputWindows sets origin,
 * dimensions and window together, so that they agree afterwards.
 */
#include "data/solution/derived/CDerivedStructuredSolution.h"

#include "data/solution/derived/SolutionInputs.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr qint64 kNoLimit = 2147483647;

} // namespace

// Stores the pointers without taking references, so the caller hands over one reference per entry,
// which the destructor gives back.
CDerivedStructuredSolution::CDerivedStructuredSolution(const QVector<CSolution *> &inputs) : m_inputs(inputs)
{
}

CDerivedStructuredSolution::~CDerivedStructuredSolution()
{
    SolutionInputs::DisposeEach(m_inputs);
}

void CDerivedStructuredSolution::Dispose()
{
    delete this;
}

void CDerivedStructuredSolution::CreateStorage()
{
    SolutionInputs::CreateEachStorage(m_inputs);
}

bool CDerivedStructuredSolution::HasStorage()
{
    return SolutionInputs::EachHasStorage(m_inputs);
}

bool CDerivedStructuredSolution::IsNodeValid(qint64 i, qint64 j, qint64 k)
{
    // With no inputs this is true for any node.
    return std::all_of(m_inputs.begin(), m_inputs.end(),
                       [i, j, k](CSolution *input) { return input->IsNodeValid(i, j, k); });
}

bool CDerivedStructuredSolution::GetRowValidity(qint64 i, qint64 j, qint64 k, qint64 count, quint8 *valid)
{
    return RowValidityOfAll(m_inputs.data(), m_inputs.size(), i, j, k, count, valid);
}

std::vector<CSolution *> CDerivedStructuredSolution::GetPartList()
{
    std::vector<CSolution *> list;
    for (CSolution *input : m_inputs)
        AppendPartsOnce(list, input->GetPartList());
    return list;
}

bool CDerivedStructuredSolution::IntersectInputWindows(bool availableOnly)
{
    IVector3D origin{1, 1, 1};
    IVector3D last{kNoLimit, kNoLimit, kNoLimit};
    IVector3D dims{kNoLimit, kNoLimit, kNoLimit};
    for (CSolution *input : m_inputs) {
        if (availableOnly && !input->IsAvailable())
            continue;
        const IVector3D inputOrigin = input->GetOrigin();
        // Last indices are inclusive, hence the 1 taken off here and added back for the
        // dimensions: boxes 1 to 10 and 3 to 12 along i give origin 3, last 10 and 8 nodes.
        const IVector3D inputLast = inputOrigin + input->GetNodeDims() - IVector3D{1, 1, 1};
        origin = IVector3D{std::max(origin.i, inputOrigin.i), std::max(origin.j, inputOrigin.j),
                           std::max(origin.k, inputOrigin.k)};
        last = IVector3D{std::min(last.i, inputLast.i), std::min(last.j, inputLast.j), std::min(last.k, inputLast.k)};
        dims = last - origin + IVector3D{1, 1, 1};
    }
    // Dimensions still at their start value on all three axes are taken to mean that the loop used
    // no input.
    const bool counted = !(dims.i == kNoLimit && dims.j == kNoLimit && dims.k == kNoLimit);
    if (!counted)
        dims = IVector3D{2, 2, 2};
    m_origin = origin;
    m_nodeDims = dims;
    m_windowMin = origin;
    m_windowMax = origin + dims - IVector3D{1, 1, 1};
    return counted;
}
