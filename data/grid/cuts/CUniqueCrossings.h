#pragma once

#include "data/grid/cuts/SGridCutOutput.h"

#include <QtGlobal>

#include <vector>

// Finds the cut points that are the first of their crossing key
// (CCrossingKeys) in point order. On several threads every point is
// labelled with a bucket by the lower node of its key, and each bucket is
// searched on a thread of its own, in point order; the result does not
// depend on the thread count.
class CUniqueCrossings
{
public:
    // Keys of the nodes [0, nodeCount) are chained in tables; others hashed.
    CUniqueCrossings(SGridCutOutput &out, qint64 nodeCount);

    // Appends the unique points among [first, end) to the output's unique
    // points, on up to `threads` threads of the global pool.
    void Append(qint64 first, qint64 end, int threads);

    // Append in steps, for a caller that writes the points on several
    // threads. Begin fixes the buckets for the points [first, end) and
    // returns false when one thread will search them all; else Label must
    // see every point once written, any ranges on any threads, before
    // Finish appends the unique points.
    bool Begin(qint64 first, qint64 end, int threads);
    void Label(qint64 from, qint64 to);
    void Finish();
    // Finish in steps: Search for every bucket below SearchCount, on any
    // threads, then Collect.
    size_t SearchCount() const;
    void Search(size_t bucket);
    void Collect();

private:
    // Bucket by the key's lower node: node ranges of m_nSpan, the last
    // bucket for nodes outside the tables.
    size_t BucketOf(qint64 point) const;

    SGridCutOutput &m_out;
    qint64 m_nNodeCount;
    qint64 m_nFirst = 0;
    qint64 m_nEnd = 0;
    size_t m_nBuckets = 1;
    qint64 m_nSpan = 1;
    // Per point from the first its bucket, and whether it is unique.
    std::vector<quint32> m_labels;
    std::vector<quint8> m_unique;
};
