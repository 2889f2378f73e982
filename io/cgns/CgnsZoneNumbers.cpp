/*
 * Converts between a zone's 1-based place in the list of ListZones() and its base and zone pair;
 * what the list lacks keeps its own number.
 */
#include "io/cgns/CgnsZoneNumbers.h"

#include <vector>

CCgnsFile::SZoneRef CgnsZoneOfNumber(const CCgnsFile &file, int base, int number)
{
    if (base != 1 || number < 1)
        return CCgnsFile::SZoneRef{base, number};
    int first = 0;
    // With 3 zones in base 1, number 2 is answered without listing, while number 5 needs the list.
    if (file.ZoneCount(1, first) && number <= first)
        return CCgnsFile::SZoneRef{1, number};
    std::vector<CCgnsFile::SZoneRef> zones;
    file.ListZones(zones);
    return number <= static_cast<int>(zones.size()) ? zones[static_cast<size_t>(number - 1)]
                                                    : CCgnsFile::SZoneRef{1, number};
}

int CgnsZoneNumber(const CCgnsFile &file, int base, int zone)
{
    std::vector<CCgnsFile::SZoneRef> zones;
    file.ListZones(zones);
    for (size_t n = 0; n < zones.size(); ++n) {
        if (zones[n].base == base && zones[n].zone == zone)
            return static_cast<int>(n + 1);
    }
    return zone;
}
