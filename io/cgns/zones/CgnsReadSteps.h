#pragma once

#include "data/memory/IMemoryItem.h"
#include "io/cgns/file/CCgnsFile.h"

#include <QString>

// The steps the CGNS readers share (opening, closing, reading a zone's
// coordinates, telling its kind of sections), with their log lines.

// Logs the message (level 0) and returns the state.
qint32 FailCgnsRead(const QString &message, qint32 state = LoadStateFailed);
// Opens the path unchanged; a failure logs "Failed to open for reading
// file: <path>" (level 0).
bool OpenCgnsForReading(CCgnsFile &file, const QString &path);
// Closes the file; a failure logs "failed to close CGNS file: <error>"
// (level 2).
bool CloseCgnsAfterReading(CCgnsFile &file);
// Why a read of the file made since the mark (CCgnsFile::Mark) failed: the
// damage of the nodes it met, else the node whose data failed to read, else
// the library's error.
QString CgnsReadError(const CCgnsFile &file, quint64 since);
// Tells why a read of the zone's coordinates made since the mark failed:
// notes "the coordinates of zone 'Box' in base 'Base' cannot be read:
// <CgnsReadError>" (CCgnsReadRefusal) and logs "failed to read coordinates
// of vertices from CGNS file: <error>" (level 2); returns 3.
qint32 FailCoordinatesRead(const CCgnsFile &file, int base, int zone, quint64 since);
// Reads vertices 1 .. n of the zone's coordinates into x, y and z from
// element `offset` on; a null array is not read. `runs`, when given, are
// those of CCgnsFile::ReadCoordinates. 0, or 3 on a failed read, told by
// FailCoordinatesRead.
qint32 ReadZoneCoordinates(const CCgnsFile &file, int base, int zone, qint64 n, qint64 offset, double *x, double *y,
                           double *z, CCgnsFile::SStoredRun *runs = nullptr);
// The first of "CoordinateX", "CoordinateY" and "CoordinateZ" that does
// not store the n vertices the zone declares (CCgnsFile::StoresCoordinate);
// null when all three do.
const char *UnstoredCoordinate(const CCgnsFile &file, int base, int zone, qint64 n);
// Why the zone's coordinates do not store the n vertices it declares, for
// the user ("zone 'Box' in base 'Base' declares 1000000000 vertices, more
// than its CoordinateX holds", or the coordinate's fault or damage); empty
// when all three store them.
QString UnstoredVerticesFault(const CCgnsFile &file, int base, int zone, qint64 n);
// Whether the CGNS element type is one of the volume cells a typed zone
// reads (TETRA_4, PYRA_5, PENTA_6, HEXA_8).
bool IsVolumeElementType(int type);
