#pragma once

#include <QObject>
#include <QRecursiveMutex>
#include <QtGlobal>

class IGrid;

// The process-wide lock under which every call into the CGNS library is
// made. Recursive: a holder may call code that takes it again.
QRecursiveMutex &CGNSAccessMutex();

// The grid reader: made for one load or query and destroyed after it. It
// keeps no file, handle or cache of its own between calls; what outlives a
// call lives in CGridFileCaches.
class CGridIO : public QObject
{
    Q_OBJECT

public:
    CGridIO() = default;

    // Fills a structured grid storage with block GetBlockIndex() of its
    // binary PLOT3D file, read straight into its coordinate arrays. Returns
    // 0 loaded, 2 when the arrays cannot be allocated, 3 for any other
    // failure (the debug log says why). When the block's dimensions differ
    // from the storage's, the storage takes the file's and 3 is returned.
    qint32 LoadPlot3DGrid(IGrid &grid);
};
