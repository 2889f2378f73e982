#pragma once

#include "foundation/geometry/IVector3D.h"
#include "io/BlockFaceBoundary.h"

#include <QFileInfoList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

// A FieldView boundary file (".fvbnd"): boundary names and, per boundary
// surface, its block and node index range.
struct FvbndFile
{
    QString path;
    // 0.0 when the header names no version.
    qint64 majorVersion = 0;
    qint64 minorVersion = 0;
    QStringList names;
    QVector<BlockFaceBoundary> boundaries;
    // Empty on success.
    QString error;

    // Version 1.4 and later write a flip flag before the direction.
    bool HasFlipFlags() const { return majorVersion > 1 || (majorVersion == 1 && minorVersion >= 4); }
};

// The boundary files in the folder of the data file and all folders below
// it, in the order the directory walk meets them.
QFileInfoList ListFvbndFiles(const QString &dataFilePath);
// The absolute path of the most recently modified of them (the first met on
// equal times), or empty.
QString FindFvbndFile(const QString &dataFilePath);

// Reads the file into result, which is reset first. False with one message
// in result.error when the file is missing, does not open or has no valid
// header; malformed boundary lines are dropped one by one.
bool ReadFvbnd(FvbndFile &result, const QString &path);

// One boundary line split into words, read by the version of the file.
bool ParseFvbndBoundaryLine(const QStringList &words, BlockFaceBoundary &record, const FvbndFile &file);
// A maximum index: "$" gives -1 with last set, otherwise a decimal integer.
bool ParseFvbndIndex(const QString &word, qint64 &value, bool &last);

// Places every record on a face of its block, given the node dimensions by
// 0-based block index: "$" maxima become the block's size, and a record is
// resolved when its first constant index (tested I, then J, then K) lies at
// 1 (the min face) or at the block's size (the max face). A record on an
// interior plane, with an index outside its block or on an unknown block
// stays unresolved.
void ResolveFvbndFaces(FvbndFile &file, const QMap<qint64, IVector3D> &nodeDims);
