#pragma once

#include <QString>

class CCgnsFile;

// Why the readers, which read 3-D grids of three coordinates, refuse a
// zone: the message part that follows "Could not read '<file>' - ".

// Why an unstructured zone is not read, empty when it is: its base is not
// 3-D, or it lacks a coordinate.
QString UnstructuredZoneRefusal(const CCgnsFile &file, int base, int zone);
// Why the size of an unstructured zone is none (it holds the values of a
// structured one, which the CGNS library refuses); empty when it is one or
// cannot be read.
QString UnstructuredSizeRefusal(const CCgnsFile &file, int base, int zone);
// Why a structured zone is not read, empty when it is: it lacks a
// coordinate, or a coordinate holds fewer values than its vertex sizes
// declare (the block would have no coordinates).
QString StructuredZoneRefusal(const CCgnsFile &file, int base, int zone);
