#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

class CSolution;
class CSolutionCGNS;
class IGrid;
class IPlot3DSolutionTarget;

// The solution reader: made for one load and destroyed after it. What
// outlives a call lives in CSolutionFileCaches and CGridFileCaches.
class CSolutionIO : public QObject
{
    Q_OBJECT

public:
    CSolutionIO() = default;

    // Reads variable `variable` of block `block` (both from 0) of a binary
    // PLOT3D q, function or grid file into the target. Returns 0 loaded,
    // 2 out of memory, 3 failed (the debug log says why). A failed load
    // leaves nothing allocated in the target.
    qint32 LoadPlot3DSolution(const QString &path, qint64 block, qint64 variable, IPlot3DSolutionTarget &target);
    // Reads the values of a structured solution storage from its file,
    // block index and solution index, as LoadPlot3DSolution does.
    qint32 ReadStructuredSolution(CSolution &storage);
    // Reads the field of a CGNS solution from every file of its list, one
    // after another, into it: with a zone name, the field at its data
    // location in the one zone of that name in each file (ReadCgnsField);
    // else the field at its data location of its zone index (1 for 0) of
    // base 1 (ReadZoneScalar). The names "X", "Y" and "Z" read the node
    // coordinates. Returns 0 loaded, 2 out of memory, 5 for an
    // empty file list or a failed read by zone name, 3 for a failed read by
    // index.
    qint32 LoadCgnsField(CSolutionCGNS &solution);
    // The same; without a zone name the grid also gets the zone's nodes from
    // the same files (dims (count, 1, 1)).
    qint32 LoadCgnsFieldWithGrid(CSolutionCGNS &solution, IGrid &grid);
};
