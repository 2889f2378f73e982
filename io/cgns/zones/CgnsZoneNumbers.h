#pragma once

#include "io/cgns/file/CCgnsFile.h"

// The unstructured readers number the zones of a file over all its bases:
// base 1's zones in their order, then base 2's and so on, so that every
// zone of every base is a block of its own and a file of one base keeps
// its zone numbers. A reader given base 1 and a zone number past base 1's
// zones reads the zone of that number in a later base.

// The zone number of a block of that index: the index, 1 below 1.
int CgnsBlockZoneNumber(qint64 block);
// The zone of the number when `base` is 1, else (base, number); (1, number)
// when the file has fewer zones.
CCgnsFile::SZoneRef CgnsZoneOfNumber(const CCgnsFile &file, int base, int number);
// The zones of every base, as ListZones counts them; false when the file's
// bases cannot be read.
bool CountCgnsZones(const CCgnsFile &file, int &count);
