/*
 * Cuts the array into stretches, 5 MiB giving 2, 2 and 1 MiB, whose tasks keep only its address,
 * so it must stay allocated until they end.
 */
#include "io/cgns/MapPagesInBackground.h"

#include "io/cgns/CBackgroundChunks.h"

#include <algorithm>
#include <utility>
#include <vector>

void MapPagesInBackground(CBackgroundChunks &tasks, void *array, qint64 bytes)
{
    constexpr qint64 kPage = 4096;
    constexpr qint64 kStretch = qint64(2) << 20;
    if (array == nullptr || bytes <= 0)
        return;
    std::vector<std::pair<qint64, qint64>> stretches;
    for (qint64 first = 0; first < bytes; first += kStretch)
        stretches.emplace_back(first, std::min(bytes, first + kStretch));
    // Volatile keeps the compiler from dropping or merging the single-byte writes.
    auto *base = static_cast<volatile unsigned char *>(array);
    tasks.Start(stretches, [base](qint64 first, qint64 end) {
        for (qint64 at = first; at < end; at += kPage)
            base[at] = 0;
    });
}
