/*
 * Splits an index range into contiguous chunks and runs a callback over them in parallel. A caller
 * passes the ranges from either split function to RunChunks, which hands them by index to
 * RunIndexed.
 */
#include "data/gradients/ParallelChunks.h"

#include <QThreadPool>
#include <QVector>
#include <QtConcurrent>

#include <algorithm>

std::vector<std::pair<qint64, qint64>> SplitIntoChunks(qint64 n, int threads, qint64 minimum)
{
    std::vector<std::pair<qint64, qint64>> ranges;
    if (n <= 0)
        return ranges;
    // The minimum caps the chunk count: 10 items, 4 threads and a minimum of 3 give 10 / 3 = 3
    // chunks of size 4, namely [0, 4), [4, 8) and [8, 10).
    const qint64 chunks =
        std::max<qint64>(1, std::min<qint64>(std::max(1, threads), n / std::max<qint64>(1, minimum)));
    const qint64 size = (n + chunks - 1) / chunks;
    for (qint64 c = 0; c < chunks; ++c) {
        const qint64 first = c * size;
        const qint64 end = std::min(n, (c + 1) * size);
        // Rounding the size up can use up the items early: 5 items in 4 chunks have size 2, and
        // the fourth would start at 6.
        if (first < end)
            ranges.emplace_back(first, end);
    }
    return ranges;
}

std::vector<std::pair<qint64, qint64>> SplitForAllCores(qint64 n, qint64 minimum)
{
    return SplitIntoChunks(n, UsableThreadCount(), minimum);
}

void RunIndexed(size_t count, const std::function<void(size_t)> &body)
{
    QVector<QFuture<void>> futures;
    // Holding body by reference relies on the wait below, which keeps the caller's function alive
    // until the tasks end.
    for (size_t i = 1; i < count; ++i)
        futures.append(QtConcurrent::run(QThreadPool::globalInstance(), [&body, i] { body(i); }));
    if (count > 0)
        body(0);
    // A task not started yet runs here, so a pool thread may wait too.
    for (QFuture<void> &future : futures)
        future.waitForFinished();
}

void RunChunks(const std::vector<std::pair<qint64, qint64>> &chunks, const std::function<void(qint64, qint64)> &body)
{
    RunIndexed(chunks.size(), [&](size_t c) { body(chunks[c].first, chunks[c].second); });
}
