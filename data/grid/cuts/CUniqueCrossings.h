#pragma once

#include "data/grid/cuts/SGridCutOutput.h"

#include <QtGlobal>

#include <memory>
#include <vector>

// Finds the cut points that are the first of their crossing key
// (CCrossingKeys) in point order. On several threads the points are
// written in ranges; each range, once written, files its points' keys by
// bucket (a range of lower nodes, the last bucket for nodes outside the
// tables) into records of its own, and each bucket is then searched on a
// thread of its own through its records of every range in turn, in point
// order. The result does not depend on the thread count.
class CUniqueCrossings
{
public:
    // Keys of the nodes [0, nodeCount) are chained in tables; others hashed.
    CUniqueCrossings(SGridCutOutput &out, qint64 nodeCount);

    // Appends the unique points among [first, end) to the output's unique
    // points, on up to `threads` threads of the global pool.
    void Append(qint64 first, qint64 end, int threads);

    // Append in steps, for a caller that writes the points on several
    // threads. Begin fixes the buckets for the points [borders.front(),
    // borders.back()), written in the ranges between neighbouring borders,
    // and returns false when one thread will search them all; else
    // Label(r) must see range r once written, on any thread, before Finish
    // appends the unique points.
    bool Begin(const std::vector<qint64> &borders, int threads);
    void Label(size_t range);
    void Finish();
    // Finish in steps: Search for every bucket below SearchCount, each on
    // any thread; Place, which makes room for the unique points in the
    // output; Gather for every range below GatherCount, each on any thread,
    // which writes them there; then Collect, which writes them when there
    // is nothing to gather.
    size_t SearchCount() const;
    void Search(size_t bucket);
    void Place();
    size_t GatherCount() const;
    void Gather(size_t range);
    void Collect();

private:
    // A point's key in a node bucket: its lower node from the bucket's
    // first, its higher node, and the point from its range's first. The
    // bucket of the nodes outside reads the key from the output.
    struct SRecord
    {
        qint64 higher;
        quint32 lower;
        quint32 point;
    };
    // The bucket of a key's lower node: node ranges of 2^m_nShift, the last
    // bucket for nodes outside the tables.
    size_t BucketOf(qint64 lower) const
    {
        return static_cast<quint64>(lower) < static_cast<quint64>(m_nNodeCount)
                   ? static_cast<size_t>(lower >> m_nShift)
                   : m_nBuckets - 1;
    }
    // Where bucket b's records of range r begin and end.
    qint64 RecordsBegin(size_t range, size_t bucket) const;
    qint64 RecordsEnd(size_t range, size_t bucket) const { return m_ends[range * m_nStride + bucket]; }

    SGridCutOutput &m_out;
    qint64 m_nNodeCount;
    qint64 m_nFirst = 0;
    qint64 m_nEnd = 0;
    size_t m_nBuckets = 1;
    int m_nShift = 0;
    std::vector<qint64> m_borders;
    // Per range the end of each bucket's records, a row of m_nStride each
    // so that ranges on different threads share no cache line.
    size_t m_nStride = 0;
    std::vector<qint64> m_ends;
    // The records, range after range, each range's bucket after bucket.
    std::unique_ptr<SRecord[]> m_records;
    // Per point from the first whether it is unique; per range the unique
    // points each bucket found there (a row of m_nStride each, one entry
    // for one bucket), and where in the output they go, range after range.
    std::unique_ptr<quint8[]> m_unique;
    std::vector<qint64> m_found;
    qint64 *m_pPlaced = nullptr;
};
