#pragma once

#include <QtGlobal>

#include <algorithm>
#include <vector>

// The first `count` entries of a list made longer than what was written in
// it (at most the whole list): the part two outputs are compared by.
template <typename T, typename Allocator>
std::vector<T> CountedEntries(const std::vector<T, Allocator> &list, qint64 count)
{
    const auto n = static_cast<size_t>(std::clamp<qint64>(count, 0, static_cast<qint64>(list.size())));
    return std::vector<T>(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
}
