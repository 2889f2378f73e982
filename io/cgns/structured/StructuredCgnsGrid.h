#pragma once

#include "foundation/geometry/IVector3D.h"
#include "io/cgns/file/CCgnsFile.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

class IGrid;

// A structured CGNS file is a multi-block structured grid: every structured
// zone of every base is one block, numbered from 0 in base order and, within
// a base, zone order.

struct SCgnsStructuredZone
{
    qint32 base = 0;
    qint32 zone = 0;
    // Node counts (ni, nj, nk): 1 for the directions a zone of index
    // dimension 1 or 2 lacks, and for a third count of 0 or less.
    IVector3D dims{1, 1, 1};
};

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

// Reads the node coordinates of block GetBlockIndex() of the grid's file
// into its double coordinate arrays (z = 0 for a base of physical
// dimension below 3). Returns 0 loaded, 2 when the storage refuses the
// allocation, 3 for any other failure (the debug log says why).
qint32 ReadStructuredCgnsGrid(IGrid &grid);

// The dims of every block; empty when the file does not open.
std::vector<IVector3D> ReadStructuredBlockDims(const QString &path);
// The summary of the file (path trimmed); its block dims also go to the
// dimension cache under the path as passed.
SCgnsStructuredInfo ReadStructuredCgnsInfo(const QString &path);
// CollectStructuredFieldNames of the file; empty when it does not open.
QStringList ReadStructuredFieldNames(const QString &path);
// The distinct trimmed non-empty field names of the first flow solution of
// every block, in the order first seen (case-sensitive).
QStringList CollectStructuredFieldNames(const CCgnsFile &file);
// The trimmed field names of the block's first flow solution in file
// order, duplicates and empty names kept; empty for a block outside the
// list.
QStringList ReadStructuredBlockFieldNames(const CCgnsFile &file, qint64 block);
