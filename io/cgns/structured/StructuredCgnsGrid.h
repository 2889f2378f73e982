#pragma once

#include "foundation/geometry/IVector3D.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/structured/SCgnsStructuredZone.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <vector>

class IGrid;

struct SCgnsStructuredInfo
{
    bool opened = false;
    // Of the base of the first block; 0 without a block or when the base
    // cannot be read.
    qint32 cellDim = 0;
    qint32 physDim = 0;
    std::vector<IVector3D> blockDims;
    QStringList fieldNames;
    // Why a block cannot be read (StructuredZoneRefusal), empty when all can.
    QString refusal;
};

// Node and cell counts of a structured zone by its index dimension (cell
// counts at least 1 each).
IVector3D StructuredNodeDims(const CCgnsFile::SZoneSize &size);
IVector3D StructuredCellDims(const CCgnsFile::SZoneSize &size);

// The blocks of the open file; queries that fail skip their base or zone.
std::vector<SCgnsStructuredZone> ListStructuredZones(const CCgnsFile &file);
// The same of the file open at the path, and CollectStructuredFieldNames of
// it, kept in the grid file caches while the file is unchanged: the reads of
// one block each list the file once, not once per block.
std::shared_ptr<const std::vector<SCgnsStructuredZone>> CachedStructuredZones(const CCgnsFile &file,
                                                                                const QString &path);
QStringList CachedStructuredFieldNames(const CCgnsFile &file, const QString &path);

// "zone 'Box' cannot be read: <why>", the zone by its number where its
// name does not read.
QString UnreadZoneRefusal(const CCgnsFile &file, const SCgnsStructuredZone &zone, const QString &why);
// The same of block `index` of the file at the path; `why` alone when the
// file does not open or has no such block.
QString UnreadBlockRefusal(const QString &path, qint64 index, const QString &why);

// Reads the node coordinates of block GetBlockIndex() of the grid's file
// into its double coordinate arrays (z = 0 for a base of physical
// dimension below 3). Returns 0 loaded, 2 when the storage refuses the
// allocation, 3 for any other failure (the debug log says why; a
// coordinate that does not read is noted, FailCoordinatesRead).
qint32 ReadStructuredCgnsGrid(IGrid &grid);

// The dims of every block; empty when the file does not open.
std::vector<IVector3D> ReadStructuredBlockDims(const QString &path);
// The summary of the file (path trimmed); its block dims and field names
// also go to the grid file caches under the path as passed.
SCgnsStructuredInfo ReadStructuredCgnsInfo(const QString &path);
// CollectStructuredFieldNames of the file; empty when it does not open.
QStringList ReadStructuredFieldNames(const QString &path);
// The distinct trimmed non-empty field names of the first flow solution of
// every block, in the order first seen (case-sensitive).
QStringList CollectStructuredFieldNames(const CCgnsFile &file);
// The trimmed field names of each block's first flow solution in file
// order, duplicates and empty names kept, one list per block; the zones
// are listed once.
std::vector<QStringList> ReadStructuredBlockFieldNames(const CCgnsFile &file);
// The distinct non-empty names of the lists, in the order first seen
// (case-sensitive).
QStringList DistinctFieldNames(const std::vector<QStringList> &blocks);
