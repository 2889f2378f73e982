#pragma once

#include "data/grid/cuts/SGridCutOutput.h"

#include <QtGlobal>

// Finds the cut points that are the first of their crossing key
// (CCrossingKeys) in point order. On several threads the points are dealt,
// a chunk of points per thread, to buckets by the lower node of their key,
// each bucket keeping point order, and every bucket is searched on its own;
// the result does not depend on the thread count.
class CUniqueCrossings
{
public:
    // Keys of the nodes [0, nodeCount) are chained in tables; others hashed.
    CUniqueCrossings(SGridCutOutput &out, qint64 nodeCount);

    // Appends the unique points among [first, end) to the output's unique
    // points, on up to `threads` threads of the global pool.
    void Append(qint64 first, qint64 end, int threads);

private:
    // Bucket by the key's lower node: node ranges of m_nSpan, the last
    // bucket for nodes outside the tables.
    size_t BucketOf(qint64 point) const;

    SGridCutOutput &m_out;
    qint64 m_nNodeCount;
    size_t m_nBuckets = 1;
    qint64 m_nSpan = 1;
};
