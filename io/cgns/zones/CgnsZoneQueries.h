#pragma once

#include "io/cgns/boundaries/SCgnsZoneBoundaries.h"
#include "io/cgns/zones/SCgnsZoneCounts.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

class CCgnsFile;

// Questions the unstructured-solver modules ask of CGNS files: zones,
// boundary names and field names. Each opens the file itself under the
// CGNS lock, except those given an open file. Boundaries are those the
// unstructured grid reader makes (CgnsZoneBoundaryList.h).

// An unstructured zone of a file.
struct SCgnsZoneInfo
{
    qint32 zone = 0;
    qint32 base = 0;
    QString name;
    qint64 vertexCount = 0;
    // Every element section (possibly none) holds NODE elements.
    bool pointsOnly = false;
    // Its number over every base (CgnsZoneNumbers.h).
    qint32 number = 0;
};

// Records 42 or 46 for the file in the grid type-code cache by its first
// zone (unless a code is cached) and, for an unstructured file, adds its
// boundary names to the set and caches its zone counts. A file cached as
// anything but 46 is left alone.
void ReadCgnsZones(const QString &path, QSet<QString> &names);
// Adds the boundary names of the zone of that number over every base
// (CgnsZoneNumbers.h).
void ReadCgnsSections(const QString &path, int zone, QSet<QString> &names);
// Adds the boundary names of every zone; 0, or 3 when the file or a
// query fails.
qint32 ReadFileBoundaryNames(const QString &path, QSet<QString> &names);
qint32 CollectBoundaryNames(const CCgnsFile &file, QSet<QString> &names);

// The boundaries of the unstructured zones of a file (every zone, or the
// zone of that number over every base): each name's kind as its first
// zone gives it, the boundary conditions that claim a face an earlier one
// keeps, each after its keeper, in pairs (each pair once), the conditions
// that name no face, whether elements of higher order are read by their
// corners only, and the names of the element sections that hold a face.
struct SCgnsFileBoundaries
{
    QMap<QString, ECgnsBoundaryKind> kinds;
    QStringList overlap;
    QStringList faceless;
    bool cornersOnly = false;
    QSet<QString> faceSections;
};
SCgnsFileBoundaries ReadCgnsFileBoundaries(const QString &path, int zone = 0);
// The same of each unstructured zone alone by its number over every base,
// read in one pass; with `whole`, those of the whole file beside them.
QMap<int, SCgnsFileBoundaries> ReadCgnsZoneBoundaryMap(const QString &path, SCgnsFileBoundaries *whole = nullptr);
// The unstructured zones of every base in base and zone order; empty when
// the file does not open. Without `sections` the element sections are not
// read and pointsOnly stays false.
std::vector<SCgnsZoneInfo> ReadCgnsZoneInfos(const QString &path, bool sections = true);
std::vector<SCgnsZoneInfo> ReadCgnsZoneInfos(const CCgnsFile &file, bool sections = true);
// The numbers over every base of the zones that hold points only, which
// make no block.
QSet<int> ReadCgnsPointsOnlyZones(const QString &path);
// Zone number over every base (CgnsZoneNumbers.h) -> name.
QMap<int, QString> ReadCgnsZoneNames(const QString &path);
// Whether some zone of some base has a flow solution.
bool HasFlowSolution(const QString &path);
// The field names of the first flow solution of the zone of that number
// (1 when below 1) of an unstructured CGNS file; empty for any other file.
QStringList ReadScalarNames(const QString &path, int zone);
// The same without checking the file type.
QStringList ReadCgnsScalarNames(const QString &path, int zone);

// The vertex and cell totals of the zone over the files and the first
// file's coordinate count, from the zone-count cache where it holds. 0, or
// 3 when a file cannot be read, 5 when the first file's zone has fewer
// than three coordinates.
// A single file that is not cached is left open in `counted`, when given,
// for the read that follows.
qint32 ReadSeriesZoneCounts(const QStringList &files, int base, int zone, SCgnsZoneCounts &totals,
                            CCgnsFile *counted = nullptr);
// The counts of one zone of the open file; false when they cannot be read.
bool ReadZoneCounts(const CCgnsFile &file, int base, int zone, SCgnsZoneCounts &counts);
// Stores the counts of every unstructured zone of the open file in the
// zone-count cache.
void CacheZoneCounts(const CCgnsFile &file, const QString &path);
