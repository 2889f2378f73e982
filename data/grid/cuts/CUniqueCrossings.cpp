/*
 * Marks the cut points whose crossing key no earlier point has, and appends their indices in
 * ascending order to the output's unique points. Begin chooses between one search over all points
 * and a split by lower node; in the split case Label sorts each range's points into buckets and
 * Search goes through one bucket across all ranges. Search leaves a flag per point and counts per
 * range and bucket, from which Place sizes the output and Gather or Collect fills it. Parallel
 * calls need no lock because each writes entries of its own, but every step must be complete
 * before the next begins.
 */
#include "data/grid/cuts/CUniqueCrossings.h"

#include "data/gradients/ParallelChunks.h"
#include "data/grid/cuts/CCrossingKeys.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// Points a bucket of the parallel search takes on average at least.
constexpr qint64 kMinimumPerBucket = 16384;
// The largest offset a record holds.
constexpr qint64 kMaximumOffset = 0xFFFFFFFFLL;
// Entries of a row of range ends that fill a cache line.
constexpr size_t kEndsPerLine = 8;

} // namespace

// A negative node count becomes 0, which puts every node outside the tables and leads Begin to a
// single search.
CUniqueCrossings::CUniqueCrossings(SGridCutOutput &out, qint64 nodeCount)
    : m_out(out), m_nNodeCount(std::max<qint64>(nodeCount, 0))
{
}

bool CUniqueCrossings::Begin(const std::vector<qint64> &borders, int threads)
{
    m_nFirst = borders.empty() ? 0 : borders.front();
    m_nEnd = borders.empty() ? m_nFirst : std::max(m_nFirst, borders.back());
    const qint64 count = m_nEnd - m_nFirst;
    // Fewer than 32768 points give at most one bucket, and so a single search, whatever the thread
    // count.
    const qint64 nodeBuckets = std::max<qint64>(
        1, std::min<qint64>({std::max(1, threads), count / kMinimumPerBucket, m_nNodeCount}));
    // Every point's flag is written by the search, so none is set here.
    m_unique.reset(new quint8[static_cast<size_t>(std::max<qint64>(count, 1))]);
    m_found.assign(1, 0);
    // A record holds the offsets of its lower node and point in 32 bits.
    bool wide = m_nNodeCount / nodeBuckets > kMaximumOffset;
    for (size_t r = 1; r < borders.size() && !wide; ++r)
        wide = borders[r] - borders[r - 1] > kMaximumOffset;
    if (nodeBuckets <= 1 || wide || borders.size() < 2) {
        // With one bucket and no borders, Label returns at once and GatherCount is 0, so Collect
        // does the writing.
        m_nBuckets = 1;
        m_borders.clear();
        return false;
    }
    // Node ranges of a power of two, at least as many as asked for, and a
    // bucket for the nodes outside.
    m_nShift = 0;
    // Takes the largest shift that still leaves the asked number of full node ranges, so bucket
    // numbers come from a shift instead of a division. For 100000 nodes and 8 buckets the shift is
    // 13: ranges of 8192 nodes, 13 of them with the last one partial, and 14 buckets with the one
    // for outside nodes.
    while ((m_nNodeCount >> (m_nShift + 1)) >= nodeBuckets)
        ++m_nShift;
    const qint64 span = qint64(1) << m_nShift;
    m_nBuckets = static_cast<size_t>((m_nNodeCount + span - 1) / span) + 1;
    m_borders = borders;
    // Rounds a row up to whole groups of eight entries: 14 buckets take a stride of 16.
    m_nStride = (m_nBuckets + kEndsPerLine - 1) / kEndsPerLine * kEndsPerLine;
    m_ends.resize((borders.size() - 1) * m_nStride);
    m_records.reset(new SRecord[static_cast<size_t>(count)]);
    // The zeros matter: Place and Gather add up whole rows, including the padding entries that no
    // search writes.
    m_found.assign(m_ends.size(), 0);
    return true;
}

qint64 CUniqueCrossings::RecordsBegin(size_t range, size_t bucket) const
{
    // Holds once Label is done with the range; until then the row contains counts or moving write
    // positions.
    return bucket > 0 ? m_ends[range * m_nStride + bucket - 1] : m_borders[range] - m_nFirst;
}

void CUniqueCrossings::Label(size_t range)
{
    if (range + 1 >= m_borders.size())
        return;
    const qint64 from = std::max(m_borders[range], m_nFirst);
    const qint64 to = std::min(m_borders[range + 1], m_nEnd);
    const IVector3D *firstNodes = m_out.firstNodes.data();
    const IVector3D *secondNodes = m_out.secondNodes.data();
    const double *weights = m_out.weights.data();
    // A stable counting sort of the range's points by bucket: the counts,
    // where each bucket begins, then the records, which leave each entry at
    // its bucket's end.
    qint64 *ends = m_ends.data() + range * m_nStride;
    std::fill(ends, ends + m_nBuckets, 0);
    for (qint64 p = from; p < to; ++p)
        ++ends[BucketOf(CCrossingKeys::KeyOf(firstNodes[p].i, secondNodes[p].i, weights[p]).first)];
    qint64 at = from - m_nFirst;
    // Turns counts into starting places. Counts 3, 0, 2 from place 10 become 10, 13, 13; the
    // second pass moves each on by its count to 13, 13, 15, the ends that RecordsEnd returns.
    for (size_t b = 0; b < m_nBuckets; ++b)
        at = std::exchange(ends[b], at) + at;
    SRecord *records = m_records.get();
    for (qint64 p = from; p < to; ++p) {
        const CCrossingKeys::Key key = CCrossingKeys::KeyOf(firstNodes[p].i, secondNodes[p].i, weights[p]);
        const size_t bucket = BucketOf(key.first);
        // Node 20000 with shift 13 falls in bucket 2 and is stored as 20000 - 16384 = 3616. Nodes
        // outside the tables may not fit 32 bits, so 0 is stored and Search reads their keys from
        // the output.
        const qint64 lower = bucket + 1 < m_nBuckets ? key.first - (static_cast<qint64>(bucket) << m_nShift) : 0;
        records[ends[bucket]++] = SRecord{key.second, static_cast<quint32>(lower), static_cast<quint32>(p - from)};
    }
}

size_t CUniqueCrossings::SearchCount() const
{
    return m_nEnd > m_nFirst ? m_nBuckets : 0;
}

void CUniqueCrossings::Search(size_t bucket)
{
    quint8 *unique = m_unique.get();
    qint64 found = 0;
    if (m_nBuckets <= 1) {
        CCrossingKeys keys(0, m_nNodeCount, m_nEnd - m_nFirst);
        for (qint64 p = m_nFirst; p < m_nEnd; ++p) {
            const auto at = static_cast<size_t>(p);
            const bool first = keys.Insert(m_out.firstNodes[at].i, m_out.secondNodes[at].i, m_out.weights[at]);
            unique[p - m_nFirst] = first;
            found += first;
        }
        m_found[0] = found;
        return;
    }
    const size_t ranges = m_borders.size() - 1;
    qint64 expected = 0;
    for (size_t r = 0; r < ranges; ++r)
        expected += RecordsEnd(r, bucket) - RecordsBegin(r, bucket);
    const bool nodes = bucket + 1 < m_nBuckets;
    const qint64 lowest = nodes ? static_cast<qint64>(bucket) << m_nShift : 0;
    // The last node bucket is cut off at the node count; the bucket for outside nodes gets an
    // empty table range.
    const qint64 highest = nodes ? std::min(m_nNodeCount, lowest + (qint64(1) << m_nShift)) : 0;
    CCrossingKeys keys(lowest, highest, nodes ? expected : 0);
    const SRecord *records = m_records.get();
    // Ranges in ascending order, and records in point order within each, make the first insertion
    // of a key its lowest point. Equal keys share a lower node and thus a bucket, so no other
    // search can meet them.
    for (size_t r = 0; r < ranges; ++r) {
        found = 0;
        quint8 *rangeUnique = unique + (m_borders[r] - m_nFirst);
        for (qint64 n = RecordsBegin(r, bucket); n < RecordsEnd(r, bucket); ++n) {
            const SRecord &record = records[n];
            const qint64 point = m_borders[r] + record.point;
            const auto at = static_cast<size_t>(point);
            const bool first =
                nodes ? keys.Insert(CCrossingKeys::Key{lowest + record.lower, record.higher})
                      : keys.Insert(m_out.firstNodes[at].i, m_out.secondNodes[at].i, m_out.weights[at]);
            rangeUnique[record.point] = first;
            found += first;
        }
        // Kept per range as well as per bucket, because Gather needs the total of each range.
        m_found[r * m_nStride + bucket] = found;
    }
}

size_t CUniqueCrossings::GatherCount() const
{
    return m_nBuckets > 1 && m_nEnd > m_nFirst ? m_borders.size() - 1 : 0;
}

void CUniqueCrossings::Place()
{
    // Needs the counts of every bucket. The pointer is written through later, so the unique points
    // must not be reallocated before Gather or Collect is done.
    const auto count = static_cast<size_t>(std::accumulate(m_found.begin(), m_found.end(), qint64(0)));
    m_pPlaced = m_out.AppendUniquePoints(count);
}

void CUniqueCrossings::Gather(size_t range)
{
    // The range's unique points follow those of the ranges before.
    const qint64 *found = m_found.data();
    // Ranges with 5, 7 and 4 unique points start at places 0, 5 and 12, so they can be written at
    // the same time without overlap.
    const qint64 at = std::accumulate(found, found + range * m_nStride, qint64(0));
    qint64 *placed = m_pPlaced + at;
    const quint8 *unique = m_unique.get();
    for (qint64 p = m_borders[range]; p < m_borders[range + 1]; ++p)
        if (unique[p - m_nFirst])
            *placed++ = p;
}

void CUniqueCrossings::Collect()
{
    // Gather has already written the points in this case.
    if (GatherCount() > 0)
        return;
    qint64 *placed = m_pPlaced;
    for (qint64 n = 0; n < m_nEnd - m_nFirst; ++n)
        if (m_unique[static_cast<size_t>(n)])
            *placed++ = m_nFirst + n;
}

void CUniqueCrossings::Finish()
{
    RunIndexed(SearchCount(), [this](size_t bucket) { Search(bucket); });
    Place();
    RunIndexed(GatherCount(), [this](size_t range) { Gather(range); });
    Collect();
}

void CUniqueCrossings::Append(qint64 first, qint64 end, int threads)
{
    // Chunk ends count from 0 and are shifted by first: ends 20000 and 40000 with first = 100 give
    // borders 100, 20100, 40100.
    std::vector<qint64> borders{first};
    for (const std::pair<qint64, qint64> &range :
         SplitIntoChunks(std::max<qint64>(end - first, 0), threads, kMinimumPerBucket))
        borders.push_back(first + range.second);
    // Without a chunk the border is doubled into one empty range, for which Finish appends
    // nothing.
    if (borders.size() < 2)
        borders.push_back(first);
    if (Begin(borders, threads))
        RunIndexed(borders.size() - 1, [this](size_t range) { Label(range); });
    Finish();
}
