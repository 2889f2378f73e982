/*
 * Gives node counts to loops over a MIXED section's data, from a table that fills as codes are
 * met.
 */
#pragma once

#include "io/cgns/file/CCgnsFile.h"

#include <array>
#include <limits>

// Node counts per element type code, asked of the library once per code.
class CNodesPerElement
{
public:
    bool Get(qint64 type, int &count)
    {
        // A code outside the table is passed on at each call; one above int's range is refused
        // before the cast.
        if (type < 0 || type >= static_cast<qint64>(m_counts.size()))
            return type <= std::numeric_limits<int>::max() && CCgnsFile::NodesPerElement(static_cast<int>(type), count);
        int &known = m_counts[static_cast<size_t>(type)];
        // A refused code is stored as 0, so it is not asked again and Get stays false for it.
        if (known == kUnknown && !CCgnsFile::NodesPerElement(static_cast<int>(type), known))
            known = kNone;
        count = known;
        return known > 0;
    }

private:
    static constexpr int kUnknown = -1;
    static constexpr int kNone = 0;
    std::array<int, 64> m_counts = MakeUnknown();

    static std::array<int, 64> MakeUnknown()
    {
        std::array<int, 64> counts{};
        counts.fill(kUnknown);
        return counts;
    }
};
