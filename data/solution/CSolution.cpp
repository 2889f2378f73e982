/*
 * Answers for a structured field whatever its per-node virtual accessors suffice for: value ranges
 * with the nodes of their extremes, counts of matching nodes, a table of value intervals per
 * block, and a distance-weighted mean. The range scan reads one row along i at a time, validity
 * first and then values, into a separate scan per chunk; the merged result goes through
 * StoreRange, from where the range and location getters serve it. Ranges and block table share one
 * recursive mutex, which lets a getter hold it while the scan takes it again. Init has to set dims
 * and origin before the box can be scanned.
 */
#include "data/solution/CSolution.h"

#include "data/task/CFieldLoadNotice.h"

#include "data/gradients/ParallelChunks.h"
#include "data/grid/IGrid.h"
#include "data/solution/CRowRangeScan.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The marker of a value that is not set.
constexpr double kUnsetValue = 999999.0;

// Both ends count, and the first hit returns, so a value inside two overlapping ranges still
// counts as one match. NaN fails each comparison and matches nothing.
bool InRanges(double value, const std::vector<SolutionRange> &ranges)
{
    for (const SolutionRange &range : ranges) {
        if (range.first <= value && value <= range.second)
            return true;
    }
    return false;
}

// Nodes a chunk of a parallel range scan holds at least.
constexpr qint64 kScanChunkNodes = 32768;

} // namespace

CSolution::CSolution()
{
    // Unset ranges are what makes the getters compute on first demand.
    for (int c = 0; c < 3; ++c) {
        m_ranges[c] = UnsetSolutionRange();
        m_minLocations[c] = IVector3D{1, 1, 1};
        m_maxLocations[c] = IVector3D{1, 1, 1};
    }
}

CSolution::~CSolution() = default;

void CSolution::TellLoadRefusal()
{
    // Both texts are cleared after telling, so a repeated call ends here and the user hears of one
    // refusal once.
    if (m_loadRefusalField.isEmpty() && m_loadRefusal.isEmpty())
        return;
    CFieldLoadNotice::Tell(m_loadRefusalField, m_loadRefusal);
    m_loadRefusalField.clear();
    m_loadRefusal.clear();
    // The release store pairs with the acquire load in IsLoadRefused.
    m_bLoadRefused.store(true, std::memory_order_release);
}

SolutionRange CSolution::GetValueRange(int component, bool compute)
{
    if (!IsComponent(component))
        return UnsetSolutionRange();
    // The lock stays held through the computation, so a second thread asking meanwhile waits and
    // then finds the stored range instead of scanning again. Without compute the cached range is
    // returned even when unset.
    QMutexLocker lock(&m_rangeMutex);
    if (compute && IsUnsetSolutionRange(m_ranges[component]))
        ComputeValueRange();
    return m_ranges[component];
}

void CSolution::SetValueRange(int component, const SolutionRange &range)
{
    if (!IsComponent(component))
        return;
    // Changes the range only. The extreme locations keep their last stored nodes, and a range set
    // here keeps the location getters from scanning.
    QMutexLocker lock(&m_rangeMutex);
    m_ranges[component] = range;
}

void CSolution::StoreRange(int component, const SolutionRange &range, const IVector3D &minAt, const IVector3D &maxAt)
{
    // Range and locations change under one lock, so a getter can't see the new range with old
    // nodes. The component is not checked here; callers must pass 0 to 2.
    QMutexLocker lock(&m_rangeMutex);
    m_ranges[component] = range;
    m_minLocations[component] = minAt;
    m_maxLocations[component] = maxAt;
}

void CSolution::Init(const QString &fileName, qint64 blockIndex, qint64 solutionIndex, const IVector3D &nodeDims,
                     const IVector3D &origin)
{
    m_fileName = fileName;
    m_nBlockIndex = blockIndex;
    m_nSolutionIndex = solutionIndex;
    m_nodeDims = nodeDims;
    m_origin = origin;
    m_windowMin = origin;
    // The window's upper corner is inclusive: origin 1 with 10 nodes ends at 10.
    m_windowMax = origin + nodeDims - IVector3D{1, 1, 1};
}

bool CSolution::IsIndexInside(qint64 i, qint64 j, qint64 k)
{
    // Asks the virtual getters, so a subclass that overrides its box is followed here, while
    // GetLinearIndex and GetStride use the stored members.
    const IVector3D lo = GetOrigin();
    const IVector3D hi = lo + GetNodeDims() - IVector3D{1, 1, 1};
    return i >= lo.i && i <= hi.i && j >= lo.j && j <= hi.j && k >= lo.k && k <= hi.k;
}

bool CSolution::IsNodeValid(qint64 i, qint64 j, qint64 k)
{
    return IsIndexInside(i, j, k);
}

qint64 CSolution::GetLinearIndex(qint64 i, qint64 j, qint64 k) const
{
    // With dims 4 x 3 x 2 and origin 1, node (2, 3, 2) gives 1 + (2 + 1 * 3) * 4 = 21.
    return (i - m_origin.i) + ((j - m_origin.j) + (k - m_origin.k) * m_nodeDims.j) * m_nodeDims.i;
}

qint64 CSolution::GetStride(int axis) const
{
    // The distance in the linear index between neighbours on the axis: dims 4 x 3 x 2 give 1, 4
    // and 12. Any axis other than 0 and 1 is taken as k.
    if (axis == 0)
        return 1;
    if (axis == 1)
        return m_nodeDims.i;
    return m_nodeDims.i * m_nodeDims.j;
}

qint64 CSolution::GetIntegerValueAtIJK(const IVector3D &ijk)
{
    const double value = GetValueAtIJK(ijk);
    // Values without an integer of 64 bits (NaN, infinities) give 0.
    if (!(std::fabs(value) < 9.2e18))
        return 0;
    // The limit above lies just under 2^63, which keeps this cast defined. It drops the fraction,
    // so -2.7 gives -2.
    return static_cast<qint64>(value);
}

qint64 CSolution::CountValuesInRanges(const std::vector<SolutionRange> &ranges, std::vector<IVector3D> &locations)
{
    const IVector3D lo = GetWindowMin();
    const IVector3D hi = GetWindowMax();
    // Runs twice, first to count and then to write, so the list is resized at most once at the
    // price of reading each node's value twice.
    const auto visit = [&](const auto &onMatch) {
        for (qint64 i = lo.i; i <= hi.i; ++i)
            for (qint64 j = lo.j; j <= hi.j; ++j)
                for (qint64 k = lo.k; k <= hi.k; ++k)
                    if (InRanges(GetValueAt(i, j, k), ranges))
                        onMatch(i, j, k);
    };
    qint64 matches = 0;
    visit([&](qint64, qint64, qint64) { ++matches; });
    if (matches == 0)
        return 0;
    // The list grows but does not shrink; entries past the returned count are leftovers, so
    // callers must go by the count.
    if (static_cast<qint64>(locations.size()) < matches)
        locations.resize(static_cast<size_t>(matches));
    size_t next = 0;
    visit([&](qint64 i, qint64 j, qint64 k) {
        // Keeps the write inside the list should the second pass match more nodes than the first.
        if (next < locations.size())
            locations[next++] = IVector3D{i, j, k};
    });
    return matches;
}

qint64 CSolution::CountValuesInRange(const SolutionRange &range, std::vector<IVector3D> &locations)
{
    return CountValuesInRanges(std::vector<SolutionRange>{range}, locations);
}

IVector3D CSolution::GetValueMinLocation(int component)
{
    if (!IsComponent(component))
        return IVector3D{1, 1, 1};
    QMutexLocker lock(&m_rangeMutex);
    // The stored node means something only once a scan has run, so an unset range triggers it
    // first.
    if (IsUnsetSolutionRange(m_ranges[component]))
        ComputeValueRange();
    return m_minLocations[component];
}

IVector3D CSolution::GetValueMaxLocation(int component)
{
    if (!IsComponent(component))
        return IVector3D{1, 1, 1};
    QMutexLocker lock(&m_rangeMutex);
    if (IsUnsetSolutionRange(m_ranges[component]))
        ComputeValueRange();
    return m_maxLocations[component];
}

void CSolution::ComputeValueRange()
{
    ScanValueRange(false);
}

void CSolution::ScanValueRange(bool finiteOnly)
{
    // Held until the scan has ended. Row reads run by other threads must therefore not take this
    // lock, or they would wait for a scan that is waiting for them.
    QMutexLocker lock(&m_rangeMutex);
    const IVector3D origin = GetOrigin();
    const IVector3D last = origin + GetNodeDims() - IVector3D{1, 1, 1};
    const qint64 count = last.i - origin.i + 1;
    const qint64 rowsPerPlane = last.j - origin.j + 1;
    const qint64 planes = last.k - origin.k + 1;
    // An empty axis leaves no rows, and the product is not taken from negative extents.
    const qint64 rows = count > 0 && rowsPerPlane > 0 && planes > 0 ? rowsPerPlane * planes : 0;
    // Chunks of rows in storage order; each finds its own extremes, which
    // merge by the same rule as rows do.
    const qint64 chunkRows = std::max<qint64>(1, kScanChunkNodes / std::max<qint64>(1, count));
    // Rows of 100 nodes give chunkRows = 32768 / 100 = 327, while a row longer than 32768 nodes
    // still gets a chunk of one row.
    const std::vector<std::pair<qint64, qint64>> chunks =
        SupportsConcurrentRowReads() ? SplitForAllCores(rows, chunkRows) : SplitIntoChunks(rows, 1, 1);
    // One scan per chunk lets the workers record extremes without sharing anything they write.
    std::vector<CRowRangeScan> scans(chunks.size(), CRowRangeScan(origin, finiteOnly));
    RunIndexed(chunks.size(), [&](size_t c) {
        std::vector<quint8> valid(static_cast<size_t>(count));
        std::vector<DVector3D> vectors(static_cast<size_t>(count));
        std::vector<double> scalars(static_cast<size_t>(count));
        for (qint64 row = chunks[c].first; row < chunks[c].second; ++row) {
            // Turns the running row number into j and k, j fastest: with 5 rows per plane and
            // origin 1, row 7 is j = 1 + 2 = 3 and k = 1 + 1 = 2.
            const qint64 j = origin.j + row % rowsPerPlane;
            const qint64 k = origin.k + row / rowsPerPlane;
            const bool allValid = GetRowValidity(origin.i, j, k, count, valid.data());
            // A row without a valid node is dropped before its values are fetched. The search
            // looks for exactly 1, so overrides of GetRowValidity may not mark valid nodes with
            // another non-zero value.
            if (!allValid && std::find(valid.begin(), valid.end(), quint8(1)) == valid.end())
                continue;
            const quint8 *validity = allValid ? nullptr : valid.data();
            const IVector3D rowStart{origin.i, j, k};
            // The return value tells which buffer was filled; the other holds nothing usable for
            // this row.
            if (GetRowVectors(origin.i, j, k, count, valid.data(), vectors.data(), scalars.data()))
                scans[c].AddScalarRow(rowStart, scalars.data(), count, validity);
            else
                scans[c].AddVectorRow(rowStart, vectors.data(), count, validity);
        }
    });
    CRowRangeScan scan(origin, finiteOnly);
    for (const CRowRangeScan &chunk : scans)
        scan.Merge(chunk);
    // Stores all three components whichever one was asked for, replacing ranges set earlier
    // through SetValueRange.
    for (int c = 0; c < 3; ++c)
        StoreRange(c, scan.GetRange(c), scan.GetMinLocation(c), scan.GetMaxLocation(c));
}

bool CSolution::GetRowValidity(qint64 i, qint64 j, qint64 k, qint64 count, quint8 *valid)
{
    bool all = true;
    for (qint64 n = 0; n < count; ++n) {
        valid[n] = IsNodeValid(i + n, j, k) ? 1 : 0;
        all = all && valid[n];
    }
    return all;
}

bool CSolution::GetRowVectors(qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid, DVector3D *vectors,
                              double *)
{
    // Entries of invalid nodes keep whatever the buffer held, perhaps from the previous row, so
    // callers must consult the validity before using them.
    for (qint64 n = 0; n < count; ++n) {
        if (valid[n])
            GetVectorAtInto(i + n, j, k, vectors[n]);
    }
    return false;
}

void CSolution::GetRowValues(qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid, double *values)
{
    for (qint64 n = 0; n < count; ++n) {
        if (valid[n])
            values[n] = GetValueAt(i + n, j, k);
    }
}

bool CSolution::RowValidityOfAll(CSolution *const *inputs, qint64 inputCount, qint64 i, qint64 j, qint64 k,
                                 qint64 count, quint8 *valid)
{
    // Starts with all nodes valid and only takes validity away, so with no inputs the whole row
    // counts as valid.
    std::fill(valid, valid + count, quint8(1));
    bool all = true;
    quint8 piece[kRowPiece];
    // Works in pieces that fit the fixed buffer: a row of 600 nodes is asked for as 256, 256 and
    // 88.
    for (qint64 first = 0; first < count; first += kRowPiece) {
        const qint64 n = std::min(kRowPiece, count - first);
        for (qint64 input = 0; input < inputCount; ++input) {
            // An input valid throughout the piece cannot change the result, so merging is skipped.
            if (inputs[input]->GetRowValidity(i + first, j, k, n, piece))
                continue;
            all = false;
            for (qint64 p = 0; p < n; ++p)
                valid[first + p] = valid[first + p] && piece[p];
        }
    }
    return all;
}

std::vector<CSolution *> CSolution::GetPartList()
{
    return std::vector<CSolution *>{this};
}

void CSolution::AppendPartsOnce(std::vector<CSolution *> &list, const std::vector<CSolution *> &more)
{
    for (CSolution *solution : more) {
        // Searching the growing list also drops duplicates within `more`, and the order of first
        // appearance is kept.
        if (std::find(list.begin(), list.end(), solution) == list.end())
            list.push_back(solution);
    }
}

void CSolution::BuildBlockRangeTable(const IVector3D &step)
{
    QMutexLocker lock(&m_rangeMutex);
    // A filled m_blockLow marks the table as built, so a later call with another step changes
    // nothing.
    if (!m_blockLow.empty() || step.i <= 0 || step.j <= 0 || step.k <= 0)
        return;
    const IVector3D dims = GetNodeDims();
    const IVector3D origin = GetOrigin();
    const IVector3D last = origin + dims - IVector3D{1, 1, 1};
    // The extra block takes the remainder: 10 nodes from 1 with step 4 give 1..5, 5..9 and 9..10.
    // When the step divides the dims the last block is empty: 8 nodes give 1..5, 5..8 and 9..8.
    const qint64 ni = dims.i / step.i + 1;
    const qint64 nj = dims.j / step.j + 1;
    const qint64 nk = dims.k / step.k + 1;
    const size_t count = static_cast<size_t>(ni * nj * nk);
    m_blockFirst.assign(count, IVector3D{});
    m_blockLast.assign(count, IVector3D{});
    // Low 1 above high 0 is an interval no value lies in, so a block without values is not found
    // by FindBlocksContainingValue.
    m_blockLow.assign(count, 1.0);
    m_blockHigh.assign(count, 0.0);
    size_t block = 0;
    for (qint64 bk = 0; bk < nk; ++bk) {
        for (qint64 bj = 0; bj < nj; ++bj) {
            for (qint64 bi = 0; bi < ni; ++bi, ++block) {
                const IVector3D first = origin + IVector3D{bi * step.i, bj * step.j, bk * step.k};
                const IVector3D end{std::min(last.i, first.i + step.i), std::min(last.j, first.j + step.j),
                                    std::min(last.k, first.k + step.k)};
                m_blockFirst[block] = first;
                m_blockLast[block] = end;
                double low = std::numeric_limits<double>::max();
                double high = -std::numeric_limits<double>::max();
                for (qint64 k = first.k; k <= end.k; ++k) {
                    for (qint64 j = first.j; j <= end.j; ++j) {
                        for (qint64 i = first.i; i <= end.i; ++i) {
                            const double value = GetValueAt(i, j, k);
                            // NaN needs no test: with the running extreme as first argument,
                            // std::min and std::max keep it when the comparison with NaN fails.
                            if (value == kUnsetValue)
                                continue;
                            low = std::min(low, value);
                            high = std::max(high, value);
                        }
                    }
                }
                // Fails when no value was taken, as low and high start out reversed; the empty
                // interval then stays.
                if (high >= low) {
                    m_blockLow[block] = low;
                    m_blockHigh[block] = high;
                }
            }
        }
    }
}

IVector3D CSolution::GetBlockFirstCorner(qint64 block)
{
    QMutexLocker lock(&m_rangeMutex);
    if (block < 0 || block >= static_cast<qint64>(m_blockFirst.size()))
        return IVector3D{1, 1, 1};
    return m_blockFirst[static_cast<size_t>(block)];
}

IVector3D CSolution::GetBlockLastCorner(qint64 block)
{
    QMutexLocker lock(&m_rangeMutex);
    // Paired with the first corner's (1, 1, 1), the answer (0, 0, 0) makes an empty box, so a loop
    // from first to last corner does nothing for an unknown block.
    if (block < 0 || block >= static_cast<qint64>(m_blockLast.size()))
        return IVector3D{0, 0, 0};
    return m_blockLast[static_cast<size_t>(block)];
}

const IVector3D *CSolution::GetBlockFirstCorners()
{
    QMutexLocker lock(&m_rangeMutex);
    // The table is not changed once built, so the pointer stays usable after the lock is released.
    return m_blockFirst.empty() ? nullptr : m_blockFirst.data();
}

const IVector3D *CSolution::GetBlockLastCorners()
{
    QMutexLocker lock(&m_rangeMutex);
    return m_blockLast.empty() ? nullptr : m_blockLast.data();
}

std::vector<qint64> CSolution::FindBlocksContainingValue(double value)
{
    QMutexLocker lock(&m_rangeMutex);
    std::vector<qint64> blocks;
    for (size_t b = 0; b < m_blockLow.size(); ++b) {
        // Neighbouring blocks share a node layer, so one value may be reported by several blocks.
        // Before the table is built the result is empty.
        if (m_blockLow[b] <= value && value <= m_blockHigh[b])
            blocks.push_back(static_cast<qint64>(b));
    }
    return blocks;
}

double CSolution::Interpolate(const DVector3D &point, const IVector3D &node, IGrid *grid)
{
    if (!grid)
        return GetValueAtIJK2(node);
    const IVector3D origin = GetOrigin();
    const IVector3D last = origin + GetNodeDims() - IVector3D{1, 1, 1};
    // Clamping to the box leaves fewer neighbours at its border: on an axis starting at 1, node 1
    // takes nodes 1 and 2.
    const IVector3D lo{std::max(origin.i, node.i - 1), std::max(origin.j, node.j - 1), std::max(origin.k, node.k - 1)};
    const IVector3D hi{std::min(last.i, node.i + 1), std::min(last.j, node.j + 1), std::min(last.k, node.k + 1)};
    double weightedSum = 0.0;
    double weights = 0.0;
    for (qint64 k = lo.k; k <= hi.k; ++k) {
        for (qint64 j = lo.j; j <= hi.j; ++j) {
            for (qint64 i = lo.i; i <= hi.i; ++i) {
                const IVector3D ijk{i, j, k};
                const double distance = (grid->GetNodeAtIJK(ijk) - point).Length();
                // An exact hit has to return here, as its weight would divide by zero.
                if (distance <= 0.0)
                    return GetValueAtIJK2(ijk);
                // Nearer nodes weigh more: value 10 at distance 1 and 20 at distance 3 give (10 +
                // 6.67) / (1 + 0.33) = 12.5.
                weightedSum += GetValueAtIJK2(ijk) / distance;
                weights += 1.0 / distance;
            }
        }
    }
    // A node outside the box has no neighbourhood.
    if (weights == 0.0)
        return GetValueAtIJK2(node);
    return weightedSum / weights;
}
