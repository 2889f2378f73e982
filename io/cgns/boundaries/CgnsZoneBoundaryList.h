#pragma once

#include "io/cgns/boundaries/SCgnsZoneBoundaries.h"

class CCgnsFile;

// The boundaries of unstructured zone `zone` of base `base` of the open
// file, by the rules the grid reader makes them by: each boundary
// condition that keeps a face, by its name and type, and, for the faces no
// condition names, each face section by its name (every face section, even
// an empty one, in a zone without conditions). Kept for the file while it
// is unchanged. False when a section or condition cannot be read.
bool ReadCgnsZoneBoundaries(const CCgnsFile &file, int base, int zone, SCgnsZoneBoundaries &boundaries);
