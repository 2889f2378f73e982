/*
 * Base for a solution computed from other solutions: storage, validity and parts are answered by
 * asking the inputs. IntersectInputWindows sets the node window the inputs share, and
 * ScanFiniteValueRange walks the nodes from GetOrigin and GetNodeDims to store a range per
 * component. The inputs are kept for the object's whole life and handed to DisposeEach in the
 * destructor.
 */
#include "data/solution/CDerivedStructuredSolution.h"

#include "data/solution/SolutionInputs.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr qint64 kNoLimit = 2147483647;

} // namespace

CDerivedStructuredSolution::CDerivedStructuredSolution(const QVector<CSolution *> &inputs) : m_inputs(inputs)
{
}

CDerivedStructuredSolution::~CDerivedStructuredSolution()
{
    SolutionInputs::DisposeEach(m_inputs);
}

void CDerivedStructuredSolution::Dispose()
{
    // The object must come from new, and nothing may touch it after this call.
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
    // One invalid input makes the node invalid; with no inputs every node passes.
    return std::all_of(m_inputs.begin(), m_inputs.end(),
                       [i, j, k](CSolution *input) { return input->IsNodeValid(i, j, k); });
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
        // Last nodes are inclusive: origin 3 with 5 nodes ends at 7.
        const IVector3D inputLast = inputOrigin + input->GetNodeDims() - IVector3D{1, 1, 1};
        origin = IVector3D{std::max(origin.i, inputOrigin.i), std::max(origin.j, inputOrigin.j),
                           std::max(origin.k, inputOrigin.k)};
        last = IVector3D{std::min(last.i, inputLast.i), std::min(last.j, inputLast.j), std::min(last.k, inputLast.k)};
        // Inputs spanning 1 to 10 and 4 to 12 along an axis give origin 4, last 10 and 7 nodes.
        dims = last - origin + IVector3D{1, 1, 1};
    }
    // Dimensions still at their start value mean that no input narrowed them, because there are
    // none or all were skipped as unavailable. The window then becomes 2 nodes each way from 1,
    // and the caller learns of it through false.
    const bool counted = !(dims.i == kNoLimit && dims.j == kNoLimit && dims.k == kNoLimit);
    if (!counted)
        dims = IVector3D{2, 2, 2};
    m_origin = origin;
    m_nodeDims = dims;
    m_windowMin = origin;
    m_windowMax = origin + dims - IVector3D{1, 1, 1};
    return counted;
}

void CDerivedStructuredSolution::ScanFiniteValueRange()
{
    // Held until the last StoreRange, so the scan and the storing of all three ranges form one
    // step for others that take this mutex.
    QMutexLocker lock(&RangeMutex());
    const double big = std::numeric_limits<double>::max();
    const IVector3D origin = GetOrigin();
    const IVector3D last = origin + GetNodeDims() - IVector3D{1, 1, 1};
    double low[3] = {big, big, big};
    double high[3] = {-big, -big, -big};
    IVector3D lowAt[3] = {origin, origin, origin};
    IVector3D highAt[3] = {origin, origin, origin};
    DVector3D value;
    for (qint64 i = origin.i; i <= last.i; ++i) {
        for (qint64 j = origin.j; j <= last.j; ++j) {
            for (qint64 k = origin.k; k <= last.k; ++k) {
                if (!IsNodeValid(i, j, k))
                    continue;
                GetVectorAtInto(i, j, k, value);
                const double components[3] = {value.x, value.y, value.z};
                for (int c = 0; c < 3; ++c) {
                    const double v = components[c];
                    // Tested per component: a node whose x is NaN still counts for y and z.
                    if (!std::isfinite(v))
                        continue;
                    // Strict comparisons keep the first node visited among equal values, with i
                    // outermost and k innermost.
                    if (v < low[c]) {
                        low[c] = v;
                        lowAt[c] = IVector3D{i, j, k};
                    }
                    if (v > high[c]) {
                        high[c] = v;
                        highAt[c] = IVector3D{i, j, k};
                    }
                }
            }
        }
    }
    for (int c = 0; c < 3; ++c) {
        // High stays below low only when the component had no finite value at a valid node; it
        // then gets the range 0 to 0, placed at the origin.
        const SolutionRange range = high[c] < low[c] ? SolutionRange{0.0, 0.0} : SolutionRange{low[c], high[c]};
        StoreRange(c, range, lowAt[c], highAt[c]);
    }
}
