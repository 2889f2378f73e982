#include "data/grid/cuts/CUniqueCrossings.h"

#include "data/gradients/ParallelChunks.h"
#include "data/grid/cuts/CCrossingKeys.h"

#include <algorithm>

namespace {

// Points a bucket of the parallel search takes on average at least.
constexpr qint64 kMinimumPerBucket = 16384;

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

bool CUniqueCrossings::Begin(qint64 first, qint64 end, int threads)
{
    m_nFirst = first;
    m_nEnd = std::max(first, end);
    const qint64 count = m_nEnd - m_nFirst;
    const qint64 nodeBuckets =
        std::max<qint64>(1, std::min<qint64>(std::max(1, threads), count / kMinimumPerBucket));
    m_unique.assign(static_cast<size_t>(count), 0);
    if (nodeBuckets <= 1) {
        m_nBuckets = 1;
        return false;
    }
    // A bucket per range of nodes, and one for the nodes outside.
    m_nBuckets = static_cast<size_t>(nodeBuckets) + 1;
    m_nSpan = std::max<qint64>(1, (m_nNodeCount + nodeBuckets - 1) / nodeBuckets);
    m_labels.resize(static_cast<size_t>(count));
    return true;
}

void CUniqueCrossings::Label(qint64 from, qint64 to)
{
    for (qint64 p = std::max(from, m_nFirst); p < std::min(to, m_nEnd); ++p)
        m_labels[static_cast<size_t>(p - m_nFirst)] = static_cast<quint32>(BucketOf(p));
}

size_t CUniqueCrossings::SearchCount() const
{
    return m_nEnd > m_nFirst ? m_nBuckets : 0;
}

void CUniqueCrossings::Search(size_t bucket)
{
    const qint64 count = m_nEnd - m_nFirst;
    const bool labelled = m_nBuckets > 1;
    const bool nodes = !labelled || bucket + 1 < m_nBuckets;
    const auto nodeBuckets = static_cast<qint64>(std::max<size_t>(m_nBuckets - 1, 1));
    const qint64 lowest = labelled && nodes ? static_cast<qint64>(bucket) * m_nSpan : 0;
    const qint64 highest = !labelled ? m_nNodeCount : nodes ? std::min(m_nNodeCount, lowest + m_nSpan) : 0;
    CCrossingKeys keys(lowest, highest, nodes ? count / nodeBuckets : 0);
    const auto label = static_cast<quint32>(bucket);
    for (qint64 n = 0; n < count; ++n) {
        if (labelled && m_labels[static_cast<size_t>(n)] != label)
            continue;
        const auto at = static_cast<size_t>(m_nFirst + n);
        if (keys.Insert(m_out.firstNodes[at].i, m_out.secondNodes[at].i, m_out.weights[at]))
            m_unique[static_cast<size_t>(n)] = 1;
    }
}

void CUniqueCrossings::Collect()
{
    std::vector<qint64> unique;
    for (qint64 n = 0; n < m_nEnd - m_nFirst; ++n)
        if (m_unique[static_cast<size_t>(n)])
            unique.push_back(m_nFirst + n);
    m_out.AddUniquePoints(unique.data(), unique.size());
}

void CUniqueCrossings::Finish()
{
    RunIndexed(SearchCount(), [this](size_t bucket) { Search(bucket); });
    Collect();
}

void CUniqueCrossings::Append(qint64 first, qint64 end, int threads)
{
    if (Begin(first, end, threads))
        RunChunks(SplitIntoChunks(m_nEnd - m_nFirst, threads, kMinimumPerBucket),
                  [this](qint64 from, qint64 to) { Label(m_nFirst + from, m_nFirst + to); });
    Finish();
}
