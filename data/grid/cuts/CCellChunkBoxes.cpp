#include "data/grid/cuts/CCellChunkBoxes.h"

#include "data/gradients/ParallelChunks.h"
#include "foundation/UsableThreadCount.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Chunks and nodes a run of the parallel build takes at least.
constexpr qint64 kMinimumChunksPerRun = 4096;
constexpr qint64 kMinimumNodesPerRun = 65536;

// Whether any of the values is infinite or not a number: all exponent bits
// set. Tested on the bits, so that the loop needs no branch.
bool AnyNonFinite(const double *first, const double *end)
{
    constexpr quint64 exponent = 0x7FF0000000000000ULL;
    quint64 any = 0;
    for (const double *v = first; v < end; ++v) {
        quint64 bits;
        std::memcpy(&bits, v, sizeof(bits));
        any |= (bits & exponent) == exponent;
    }
    return any != 0;
}

} // namespace

template <bool TestFinite>
void CCellChunkBoxes::BoxChunks(const SCgnsCell *cells, const SPlaneNodeTable &nodes, qint64 first, qint64 end,
                                std::array<double, 3> &magnitudes)
{
    constexpr double big = std::numeric_limits<double>::infinity();
    const auto tableSize = static_cast<quint64>(std::max<qint64>(nodes.count, 0));
    const double *const x = nodes.x;
    const double *const y = nodes.y;
    const double *const z = nodes.z;
    for (qint64 c = first; c < end; ++c) {
        double lows[3] = {big, big, big};
        double highs[3] = {-big, -big, -big};
        // Per axis the sum of p - p over the coordinates, 0 while all are
        // finite; one sum per axis, so that the sums do not wait on each
        // other. Left out when every coordinate is known to be finite.
        double spread[3] = {0.0, 0.0, 0.0};
        bool inside = true;
        const qint64 cellEnd = std::min(m_nCellCount, (c + 1) * kCellsPerChunk);
        for (qint64 e = c * kCellsPerChunk; e < cellEnd && inside; ++e) {
            const qint64 *list = cells[e].nodes;
            const qint64 count = list ? cells[e].nodeCount : 0;
            const qint64 offset = cells[e].nodeOffset;
            for (qint64 n = 0; n < count; ++n) {
                const qint64 node = offset + list[n];
                if (static_cast<quint64>(node) >= tableSize) {
                    inside = false;
                    break;
                }
                const double p[3] = {x[node], y[node], z[node]};
                for (int axis = 0; axis < 3; ++axis) {
                    lows[axis] = p[axis] < lows[axis] ? p[axis] : lows[axis];
                    highs[axis] = p[axis] > highs[axis] ? p[axis] : highs[axis];
                    if (TestFinite)
                        spread[axis] += p[axis] - p[axis];
                }
            }
        }
        const bool boxed = inside && spread[0] == 0.0 && spread[1] == 0.0 && spread[2] == 0.0;
        const auto at = static_cast<size_t>(c);
        for (int axis = 0; axis < 3; ++axis) {
            if (boxed && lows[axis] <= highs[axis])
                magnitudes[axis] = std::max({magnitudes[axis], -lows[axis], highs[axis]});
            m_lows[axis][at] = boxed ? lows[axis] : std::numeric_limits<double>::quiet_NaN();
            m_highs[axis][at] = boxed ? highs[axis] : std::numeric_limits<double>::quiet_NaN();
        }
    }
}

CCellChunkBoxes::CCellChunkBoxes(const SCgnsCell *cells, qint64 cellCount, const SPlaneNodeTable &nodes,
                                 int threads)
    : m_nCellCount(cells ? std::max<qint64>(cellCount, 0) : 0)
{
    const qint64 chunks = (m_nCellCount + kCellsPerChunk - 1) / kCellsPerChunk;
    for (int axis = 0; axis < 3; ++axis) {
        m_lows[axis].resize(static_cast<size_t>(chunks));
        m_highs[axis].resize(static_cast<size_t>(chunks));
    }
    const auto tableSize = static_cast<quint64>(std::max<qint64>(nodes.count, 0));
    const int threadCount = threads > 0 ? threads : UsableThreadCount();
    // Whether every coordinate of the table is finite, when the boxes need
    // no test of their own.
    const std::vector<std::pair<qint64, qint64>> nodeRuns =
        SplitIntoChunks(static_cast<qint64>(tableSize), threadCount, kMinimumNodesPerRun);
    std::vector<quint8> nonFinite(nodeRuns.size(), 0);
    RunIndexed(nodeRuns.size(), [&](size_t r) {
        const std::pair<qint64, qint64> &run = nodeRuns[r];
        nonFinite[r] = AnyNonFinite(nodes.x + run.first, nodes.x + run.second) ||
                       AnyNonFinite(nodes.y + run.first, nodes.y + run.second) ||
                       AnyNonFinite(nodes.z + run.first, nodes.z + run.second);
    });
    const bool allFinite = std::none_of(nonFinite.begin(), nonFinite.end(), [](quint8 any) { return any; });
    const std::vector<std::pair<qint64, qint64>> runs = SplitIntoChunks(chunks, threadCount, kMinimumChunksPerRun);
    std::vector<std::array<double, 3>> magnitudes(runs.size(), std::array<double, 3>{});
    RunIndexed(runs.size(), [&](size_t r) {
        if (allFinite)
            BoxChunks<false>(cells, nodes, runs[r].first, runs[r].second, magnitudes[r]);
        else
            BoxChunks<true>(cells, nodes, runs[r].first, runs[r].second, magnitudes[r]);
    });
    for (const std::array<double, 3> &run : magnitudes)
        for (int axis = 0; axis < 3; ++axis)
            m_magnitudes[axis] = std::max(m_magnitudes[axis], run[axis]);
}

qint64 CCellChunkBoxes::AppendRunsNear(size_t first, size_t end, const DVector4D &plane, double tolerance,
                                       std::vector<std::pair<qint64, qint64>> &runs) const
{
    // The corner of each box lowest along the normal and the highest. The
    // plane value there is summed in the order the cut sums a node's, so
    // that rounding keeps it at or below (above) every node's; the limit
    // leaves room for a value summed with other roundings.
    const double coefficients[3] = {plane.a, plane.b, plane.c};
    const double *lowCorner[3];
    const double *highCorner[3];
    double scale = std::fabs(plane.d);
    for (int axis = 0; axis < 3; ++axis) {
        const bool rising = coefficients[axis] >= 0.0;
        lowCorner[axis] = (rising ? m_lows : m_highs)[axis].data();
        highCorner[axis] = (rising ? m_highs : m_lows)[axis].data();
        scale += std::fabs(coefficients[axis]) * m_magnitudes[axis];
    }
    const double limit = tolerance + 1e-12 * scale;
    qint64 cells = 0;
    for (size_t c = first; c < std::min(end, ChunkCount()); ++c) {
        const double lowest =
            plane.a * lowCorner[0][c] + plane.b * lowCorner[1][c] + plane.c * lowCorner[2][c] + plane.d;
        const double highest =
            plane.a * highCorner[0][c] + plane.b * highCorner[1][c] + plane.c * highCorner[2][c] + plane.d;
        // Written so that a NaN anywhere keeps the chunk.
        if (lowest > limit || highest < -limit)
            continue;
        const auto from = static_cast<qint64>(c) * kCellsPerChunk;
        const qint64 to = std::min(m_nCellCount, from + kCellsPerChunk);
        cells += to - from;
        if (!runs.empty() && runs.back().second == from)
            runs.back().second = to;
        else
            runs.emplace_back(from, to);
    }
    return cells;
}
