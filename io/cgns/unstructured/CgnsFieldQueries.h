#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

class CCgnsFile;
class IGrid;

// Field queries and reads of unstructured CGNS zones, over one file or the
// files of a result series. Data locations: 1 vertices, 2 cell centres.

struct SCgnsFieldInfo
{
    QString name;
    // 1 vertices, 2 cell centres.
    qint32 location = 0;
    // The flow solution holding it, from 1.
    qint32 solution = 0;
};

// Every field of every flow solution of the zone at the vertices or cell
// centres; the fields of a solution at another location are noted once
// (CCgnsRefusedFields) and left out. False (with warnings, the reason
// noted as CCgnsReadRefusal) when the file or a query fails, a solution or
// field node fails the node check, or one name has one location in two
// solutions; infos is empty then.
bool ReadCgnsFieldInfos(const QString &path, int base, int zone, std::vector<SCgnsFieldInfo> &infos);
// The same in a file open already; path names it in the warnings.
bool ReadCgnsFieldInfos(const CCgnsFile &file, const QString &path, int base, int zone,
                        std::vector<SCgnsFieldInfo> &infos);
// Appends to infos the fields of zone `zone` (1 when below 1) of base 1 of
// the file, as ReadCgnsFieldInfos lists them; false, the reason noted
// (CCgnsReadRefusal), when they cannot be listed.
bool ReadZoneFieldInfos(const QString &path, int zone, std::vector<SCgnsFieldInfo> &infos);
// The field's values over the files, each file's after the previous one's,
// from the one zone of each file named `zoneName`. "X", "Y" and "Z" at
// location 1 are the coordinates. False (with warnings, values empty) when
// a zone or field is missing or a read fails.
bool ReadCgnsField(const QStringList &files, const QString &zoneName, const QString &fieldName, qint32 location,
                   std::vector<double> &values);
// The field's values at the location (1 vertices, 2 cells) of zone `zone`
// (1 when below 1) of base 1 over the files, each file's from the flow
// solution holding it there (the coordinates for "X", "Y", "Z" at the
// vertices), as many as the zone has vertices or cells, past the
// solution's Rind; false, with values empty, when anything cannot be read.
bool ReadZoneScalar(const QStringList &files, const QString &fieldName, qint32 location, std::vector<double> &values,
                    qint64 &count, int zone);
// ReadZoneScalar at the vertices.
bool ReadVertexScalar(const QStringList &files, const QString &fieldName, std::vector<double> &values, qint64 &count,
                      int zone);
// The same, and the grid gets the zone's nodes (dims (count, 1, 1)).
bool ReadVertexScalarWithGrid(const QStringList &files, const QString &fieldName, std::vector<double> &values,
                              qint64 &count, IGrid &grid, int zone, qint32 location = 1);
// The nodes of one zone; false (logged) when they cannot be read.
bool ReadZoneNodes(const QString &path, int base, int zone, std::vector<DVector3D> &points);
bool ReadZoneNodes(const CCgnsFile &file, const QString &path, int base, int zone, std::vector<DVector3D> &points);

// The vertices a successful load gives the unstructured CGNS grid (zone
// GetBlockIndex(), 1 when below 1, of base 1 over its series): the total
// its files' zone sizes declare, from the zone-count cache where it holds;
// -1 when they cannot be read.
qint64 UnstructuredCgnsVertexCount(const IGrid &grid);

// The zone's coordinate count: 0, 3 when the file cannot be read, 5 for
// fewer than three coordinates.
qint32 ReadCoordinateCount(const QString &path, int &count, int base, int zone);
// Allocates n nodes in the grid (dims (n, 1, 1)) and reads the zone's
// coordinates of every file into them: 0, 2 out of memory, 3 or 5.
qint32 LoadSeriesCoordinates(IGrid &grid, qint64 n, const QStringList &files, int base, int zone,
                             QMap<QString, qint64> *offsets = nullptr);
// Reads the coordinates of the zone of every file, each file's after the
// previous one's, into the arrays that are not null, which hold `capacity`
// values; offsets gets each file's first vertex. 0 or 3.
qint32 ReadSeriesCoordinates(const QStringList &files, int base, int zone, qint64 capacity, double *x, double *y,
                             double *z, QMap<QString, qint64> *offsets = nullptr);
