#pragma once

#include "io/cgns/zones/SCgnsZoneCounts.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Where the CGNS library's HDF5 file keeps the values of a node's data
// array, when they lie in the file as one plain run in this machine's own
// layout, so that their bytes can be read straight from the file. The
// caller holds the CGNS lock (the HDF5 library is not thread-safe) and has
// the file open through the library.

enum class EStoredValues
{
    Int32,
    Real64,
};

// Byte offset in the file at `path` of the run of the node at `nodePath`
// ("/Base/Zone/..."), whose array holds exactly `count` values of the type,
// stored whole, unchunked, unfiltered and in that file itself (not in one a
// link leads to); -1 when any of that does not hold.
qint64 FindStoredRun(const QString &path, const QByteArray &nodePath, EStoredValues type, qint64 count);

// The counts of zone `zone` of the first base of the CGNS file at `path`
// and the runs of its coordinates and of its one volume section, found
// with the HDF5 library alone before the CGNS library opens the file (the
// caller holds the CGNS lock and the file is not open). False unless the
// zone holds one volume section and no MIXED or polyhedral one, and its
// four arrays are plain runs within the file, each as large as the reads
// straight from the file take (CCgnsFile::kStoredRunBytes); the CGNS
// library is to confirm all of it once it opens the file.
bool LookUpZoneRuns(const QString &path, int zone, SCgnsZoneCounts &counts);
