/*
 * Translates between block indexes, zone numbers that run over all bases, and the (base, zone)
 * pairs the file is asked with.
 */
#include "io/cgns/zones/CgnsZoneNumbers.h"

#include <algorithm>
#include <limits>

int CgnsBlockZoneNumber(qint64 block)
{
    // Clamped at both ends, so that an index beyond int does not wrap in the cast.
    return block > 0 ? static_cast<int>(std::min<qint64>(block, std::numeric_limits<int>::max())) : 1;
}

CCgnsFile::SZoneRef CgnsZoneOfNumber(const CCgnsFile &file, int base, int number)
{
    if (base != 1 || number < 1)
        return CCgnsFile::SZoneRef{base, number};
    // Counted base by base, as ListZones numbers them, without listing.
    int bases = 0;
    if (!file.BaseCount(bases))
        return CCgnsFile::SZoneRef{1, number};
    int before = 0;
    // `number` stays above `before` throughout. With 3 zones in base 1 and 2 in base 2, number 5
    // passes base 1 and becomes zone 2 of base 2.
    for (int b = 1; b <= bases; ++b) {
        int count = 0;
        // A base whose zones cannot be counted takes up no numbers, as in CountCgnsZones.
        if (!file.ZoneCount(b, count))
            continue;
        if (number <= before + count)
            return CCgnsFile::SZoneRef{b, number - before};
        before += count;
    }
    return CCgnsFile::SZoneRef{1, number};
}

bool CountCgnsZones(const CCgnsFile &file, int &count)
{
    count = 0;
    int bases = 0;
    if (!file.BaseCount(bases))
        return false;
    for (int b = 1; b <= bases; ++b) {
        int zones = 0;
        if (file.ZoneCount(b, zones))
            count += zones;
    }
    return true;
}
