#include "io/cgns/zones/CgnsZoneNumbers.h"

#include <vector>

CCgnsFile::SZoneRef CgnsZoneOfNumber(const CCgnsFile &file, int base, int number)
{
    if (base != 1 || number < 1)
        return CCgnsFile::SZoneRef{base, number};
    int first = 0;
    if (file.ZoneCount(1, first) && number <= first)
        return CCgnsFile::SZoneRef{1, number};
    std::vector<CCgnsFile::SZoneRef> zones;
    file.ListZones(zones);
    return number <= static_cast<int>(zones.size()) ? zones[static_cast<size_t>(number - 1)]
                                                    : CCgnsFile::SZoneRef{1, number};
}
