#include "data/grid/cuts/CUniqueCrossings.h"

#include "data/gradients/ParallelChunks.h"
#include "data/grid/cuts/CCrossingKeys.h"

#include <algorithm>
#include <vector>

namespace {

// Points a chunk of the parallel search takes at least.
constexpr qint64 kMinimumPerChunk = 16384;

} // namespace

CUniqueCrossings::CUniqueCrossings(SGridCutOutput &out, qint64 nodeCount)
    : m_out(out), m_nNodeCount(std::max<qint64>(nodeCount, 0))
{
}

size_t CUniqueCrossings::BucketOf(qint64 point) const
{
    const auto at = static_cast<size_t>(point);
    const qint64 lower =
        CCrossingKeys::KeyOf(m_out.firstNodes[at].i, m_out.secondNodes[at].i, m_out.weights[at]).first;
    if (lower < 0 || lower >= m_nNodeCount)
        return m_nBuckets - 1;
    return static_cast<size_t>(lower / m_nSpan);
}

void CUniqueCrossings::Append(qint64 first, qint64 end, int threads)
{
    const qint64 count = end - first;
    if (count <= 0)
        return;
    const std::vector<std::pair<qint64, qint64>> chunks = SplitIntoChunks(count, threads, kMinimumPerChunk);
    std::vector<qint64> unique;
    if (chunks.size() <= 1) {
        CCrossingKeys keys(0, m_nNodeCount, count);
        for (qint64 p = first; p < end; ++p) {
            const auto at = static_cast<size_t>(p);
            if (keys.Insert(m_out.firstNodes[at].i, m_out.secondNodes[at].i, m_out.weights[at]))
                unique.push_back(p);
        }
        m_out.AddUniquePoints(unique.data(), unique.size());
        return;
    }

    // A bucket per chunk of nodes, and one for the nodes outside.
    const size_t nodeBuckets = chunks.size();
    m_nBuckets = nodeBuckets + 1;
    m_nSpan = std::max<qint64>(1, (m_nNodeCount + static_cast<qint64>(nodeBuckets) - 1) /
                                      static_cast<qint64>(nodeBuckets));
    // Per chunk, per bucket, its points, and then where they go.
    std::vector<qint64> place(chunks.size() * m_nBuckets, 0);
    std::vector<quint32> buckets(static_cast<size_t>(count));
    RunIndexed(chunks.size(), [&](size_t c) {
        qint64 *counts = place.data() + c * m_nBuckets;
        for (qint64 p = chunks[c].first; p < chunks[c].second; ++p) {
            const size_t b = BucketOf(first + p);
            buckets[static_cast<size_t>(p)] = static_cast<quint32>(b);
            ++counts[b];
        }
    });
    std::vector<qint64> bucketBegin(m_nBuckets + 1, 0);
    qint64 running = 0;
    for (size_t b = 0; b < m_nBuckets; ++b) {
        bucketBegin[b] = running;
        for (size_t c = 0; c < chunks.size(); ++c) {
            const qint64 points = place[c * m_nBuckets + b];
            place[c * m_nBuckets + b] = running;
            running += points;
        }
    }
    bucketBegin[m_nBuckets] = running;
    std::vector<qint64> order(static_cast<size_t>(count));
    RunIndexed(chunks.size(), [&](size_t c) {
        qint64 *next = place.data() + c * m_nBuckets;
        for (qint64 p = chunks[c].first; p < chunks[c].second; ++p)
            order[static_cast<size_t>(next[buckets[static_cast<size_t>(p)]]++)] = p;
    });

    std::vector<quint8> isUnique(static_cast<size_t>(count), 0);
    RunIndexed(m_nBuckets, [&](size_t b) {
        const qint64 begin = bucketBegin[b];
        const qint64 stop = bucketBegin[b + 1];
        if (begin == stop)
            return;
        const bool nodes = b + 1 < m_nBuckets;
        const qint64 lowest = nodes ? static_cast<qint64>(b) * m_nSpan : 0;
        const qint64 highest = nodes ? std::min(m_nNodeCount, lowest + m_nSpan) : 0;
        CCrossingKeys keys(lowest, highest, stop - begin);
        for (qint64 n = begin; n < stop; ++n) {
            const qint64 p = order[static_cast<size_t>(n)];
            const auto at = static_cast<size_t>(first + p);
            if (keys.Insert(m_out.firstNodes[at].i, m_out.secondNodes[at].i, m_out.weights[at]))
                isUnique[static_cast<size_t>(p)] = 1;
        }
    });
    for (qint64 p = 0; p < count; ++p)
        if (isUnique[static_cast<size_t>(p)])
            unique.push_back(first + p);
    m_out.AddUniquePoints(unique.data(), unique.size());
}
