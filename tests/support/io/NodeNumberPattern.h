#pragma once

#include <QtGlobal>

#include <vector>

// `count` 1-based node numbers 1 .. limit in a pattern, so that a
// misplaced entry shows.
inline std::vector<qint32> NodeNumberPattern(qint64 count, qint32 limit)
{
    std::vector<qint32> numbers(static_cast<size_t>(count));
    for (qint64 i = 0; i < count; ++i)
        numbers[static_cast<size_t>(i)] = static_cast<qint32>((i * 7919) % limit + 1);
    return numbers;
}
