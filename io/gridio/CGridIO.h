#pragma once

#include "data/task/CTaskCreator.h"
#include "foundation/geometry/IVector3D.h"

#include <QRecursiveMutex>
#include <QString>
#include <QtGlobal>

#include <vector>

class IGrid;

// The process-wide lock under which every call into the CGNS library is
// made. Recursive: a holder may call code that takes it again.
QRecursiveMutex &CGNSAccessMutex();

// The grid reader: made for one load or query and destroyed after it. It
// keeps no file, handle or cache of its own between calls; what outlives a
// call lives in CGridFileCaches.
class CGridIO : public CTaskCreator
{
    Q_OBJECT

public:
    CGridIO() = default;

    // Writes the grids into one grid file of the type code on the calling
    // thread (CSaveGridTask); true when the whole file was written. Where a
    // range list holds an entry at a grid's position, it replaces that
    // grid's lowest (or highest) index.
    bool SaveGrids(const QString &path, quint32 typeCode, const std::vector<IGrid *> &grids,
                   const std::vector<IVector3D> &rangeStarts = {},
                   const std::vector<IVector3D> &rangeEnds = {});
    // The status of the last save: a TaskStatus_e, or 6 while one runs.
    qint32 GetSaveStatus() const { return m_nSaveStatus; }

    // Fills a structured grid storage with block GetBlockIndex() of its
    // binary PLOT3D file, read straight into its coordinate arrays. Returns
    // 0 loaded, 2 when the arrays cannot be allocated, 3 for any other
    // failure (the debug log says why). When the block's dimensions differ
    // from the storage's, the storage takes the file's and 3 is returned.
    qint32 LoadPlot3DGrid(IGrid &grid);

public slots:
    void TaskFinished(qlonglong nTaskId, TaskStatus_e eStatus) override;

private:
    qint32 m_nSaveStatus = 6;
};
