/*
 * Large arrays are cut into stretches, and each stretch becomes a chunk of its own for the shared
 * tasks. The call returns without waiting, so the arrays must stay allocated until the tasks are
 * done.
 */
#include "io/cgns/unstructured/MapPagesInBackground.h"

#include "io/cgns/unstructured/CSharedChunks.h"

#include <algorithm>
#include <memory>

void MapPagesInBackground(CSharedChunks &tasks, const std::vector<std::pair<void *, qint64>> &arrays)
{
    constexpr qint64 kPage = 4096;
    constexpr qint64 kStretch = qint64(2) << 20;
    constexpr qint64 kSmallest = qint64(1) << 20;
    // Each stretch's first byte and length.
    auto stretches = std::make_shared<std::vector<std::pair<volatile unsigned char *, qint64>>>();
    for (const auto &array : arrays) {
        // A small array is mapped by its first writer sooner than a task
        // would start.
        if (array.second < kSmallest)
            continue;
        auto *base = static_cast<volatile unsigned char *>(array.first);
        // A 5 MiB array gives stretches of 2, 2 and 1 MiB; a null start gives none.
        for (qint64 first = 0; base != nullptr && first < array.second; first += kStretch)
            stretches->emplace_back(base + first, std::min(kStretch, array.second - first));
    }
    std::vector<std::pair<qint64, qint64>> chunks;
    for (qint64 s = 0; s < static_cast<qint64>(stretches->size()); ++s)
        chunks.emplace_back(s, s + 1);
    // The captured shared pointer keeps the list alive after this function returns.
    tasks.Start(std::move(chunks), [stretches](qint64 first, qint64 end) {
        for (qint64 s = first; s < end; ++s) {
            const auto &stretch = (*stretches)[static_cast<size_t>(s)];
            // The pointer is volatile, so these otherwise unread writes cannot be optimised away.
            for (qint64 at = 0; at < stretch.second; at += kPage)
                stretch.first[at] = 0;
        }
    });
}
