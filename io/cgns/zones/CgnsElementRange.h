#pragma once

#include <QtGlobal>

#include <limits>

// The elements of a section's range first .. last (1-based element
// numbers, an empty section having last = first - 1); false for a range
// that numbers no elements, or more than a 64-bit count holds, so that no
// caller subtracts beyond 64 bits.
inline bool CgnsRangeElements(qint64 first, qint64 last, qint64 &elements)
{
    if (first < 0 || last < first - 1 || last - first >= std::numeric_limits<qint64>::max())
        return false;
    elements = last - first + 1;
    return true;
}
