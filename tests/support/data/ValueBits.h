#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// The bits of a double, one pattern for every NaN: which NaN an operation
// on two of them gives depends on the order the compiler puts them in, so
// results compared bit for bit differ only where that cannot matter.
inline std::uint64_t ValueBits(double value)
{
    if (std::isnan(value))
        return 0x7ff8000000000000u;
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}
