#pragma once

#include <QString>
#include <QtGlobal>

class CCgnsFile;

// Reads of one field of an unstructured zone's flow solution, as the CGNS
// library's cg_field_read of 1 .. count reads it. Data locations: 1
// vertices, 2 cell centres.

// The values the zone has at the location: its vertices or its cells; -1
// when its sizes do not read.
qint64 ZoneLocationCount(const CCgnsFile &file, int base, int zone, qint32 location);

// Reads the `count` core values of the field (count the zone's vertices or
// cells, as the location says): the entries its solution's Rind keeps
// before and after them are skipped. Reals and integers are read. False,
// the refusal noted (CCgnsReadRefusal) naming the field, when it stores
// other than count values beside its rind (both sizes named), holds no
// numbers or does not read.
bool ReadZoneFieldCore(const CCgnsFile &file, int base, int zone, int solution, const QString &name,
                       qint32 location, qint64 count, double *values);

// The flow solution (from 1) of the zone holding the field at the
// location; 0, the refusal noted, when none does or the fields cannot be
// listed.
int FindZoneFieldSolution(const CCgnsFile &file, const QString &path, int base, int zone, const QString &name,
                          qint32 location);
