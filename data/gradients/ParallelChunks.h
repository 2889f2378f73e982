#pragma once

#include "foundation/UsableThreadCount.h"

#include <QtGlobal>

#include <functional>
#include <utility>
#include <vector>

// The [first, end) ranges that split n items into at most `threads`
// chunks of at least `minimum` items each (one chunk when n is smaller),
// of equal size but the last; none for n <= 0.
std::vector<std::pair<qint64, qint64>> SplitIntoChunks(qint64 n, int threads, qint64 minimum);
// The same for the usable thread count.
std::vector<std::pair<qint64, qint64>> SplitForAllCores(qint64 n, qint64 minimum);

// Runs body(i) for every i in [0, count), i = 0 on the calling thread and the
// others as tasks on the global thread pool, and returns when all are done.
// The body must not throw.
void RunIndexed(size_t count, const std::function<void(size_t)> &body);

// Runs body(first, end) for every chunk, all but the first as tasks on
// the global thread pool and the first on the calling thread, and returns
// when all are done. The body must not throw.
void RunChunks(const std::vector<std::pair<qint64, qint64>> &chunks, const std::function<void(qint64, qint64)> &body);
