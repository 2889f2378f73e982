/*
 * Bisects the sorted names for the first one that does not sort before the prefix.
 */
#include "modules/frisa/model/log/FindSortedPrefixPosition.h"

#include <QtGlobal>

int FindSortedPrefixPosition(const QString &prefix, const QStringList &names, int low, int high)
{
    low = qMax(low, 0);
    high = qMin(high, names.size() - 1);
    // Halving the range each step, as a recursion over lo..hi would.
    while (true) {
        if (high < low)
            return high + 1;
        if (names.at(low).startsWith(prefix))
            return low;
        if (high == low + 1)
            return high;
        if (prefix < names.at(low))
            return low;
        if (!names.at(high).startsWith(prefix) && prefix > names.at(high))
            return high + 1;
        // Here names[low] sorts before the prefix and names[high] does not: for "c" in a, b, ca,
        // cb, d the bounds run 0..4, 0..2, 1..2, giving 2.
        const int middle = low + (high - low) / 2;
        if (names.at(middle).startsWith(prefix) || prefix < names.at(middle))
            high = middle;
        else
            low = middle;
    }
}
