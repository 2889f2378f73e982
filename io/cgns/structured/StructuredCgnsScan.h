#pragma once

#include "foundation/geometry/IVector3D.h"
#include "foundation/pack/CDataPack.h"
#include "io/cgns/structured/StructuredCgnsBoundaryConditions.h"

#include <QString>
#include <QStringList>
#include <QVector>

// What scanning a structured CGNS file found: the probe record of the file
// (with "FileIndexList"), the node dimensions of its blocks, its boundary
// conditions, the files of its time series that match it with their time
// codes, and the error or warning to show.
struct SCgnsStructuredScan {
    QString file;
    CDataPack dataSet;
    QVector<IVector3D> blockDims;
    SStructuredCgnsConditions conditions;
    QStringList seriesFiles;
    QVector<qint64> seriesTimeCodes;
    bool transient = false;
    QString warning;
    QString error;
};

// Never fails; a file that cannot be loaded gives the reason in the error,
// one of whose boundary conditions cannot be read among them.
// The file and the accepted series files are typed structured CGNS in the
// grid and solution type caches; a failed scan takes the file's entries out
// again.
SCgnsStructuredScan ScanStructuredCgnsFile(const QString &path);
// Both type caches say structured CGNS for the file.
void MarkStructuredCgnsFile(const QString &path);
// Keeps the blocks a scan read of the file (scan.blockDims) as the solution
// reader's block list of it, so that the first field read does not list
// every zone again; the solutions' registration empties that list.
void KeepStructuredCgnsSolutionBlocks(const QString &path, const QVector<IVector3D> &dims);
