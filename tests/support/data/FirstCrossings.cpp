/*
 * Lists a cut's distinct points by the nodes of their edges, not by coordinates, and reads the
 * output's own unique list.
 */
#include "support/data/FirstCrossings.h"

#include <algorithm>
#include <set>
#include <utility>

std::vector<qint64> FirstOfEachCrossing(const SGridCutOutput &out, qint64 first)
{
    std::set<std::pair<qint64, qint64>> seen;
    std::vector<qint64> unique;
    for (qint64 p = first; p < out.pointCount; ++p) {
        const auto at = static_cast<size_t>(p);
        const qint64 a = out.firstNodes[at].i;
        const qint64 b = out.secondNodes[at].i;
        const double w = out.weights[at];
        // Sorting the ends gives edge 7-3 the key (3, 7), the same as 3-7. A weight of exactly 1
        // with a = 3 gives (3, 3), so edges cut at that node yield one point.
        std::pair<qint64, qint64> key{std::min(a, b), std::max(a, b)};
        if (w == 1.0)
            key = {a, a};
        else if (w == 0.0)
            key = {b, b};
        if (seen.insert(key).second)
            unique.push_back(p);
    }
    return unique;
}

std::vector<qint64> UniquePointsOf(const SGridCutOutput &out)
{
    const auto count = static_cast<size_t>(std::max<qint64>(out.uniqueCount, 0));
    return std::vector<qint64>(out.uniquePoints.begin(), out.uniquePoints.begin() + static_cast<long>(count));
}
