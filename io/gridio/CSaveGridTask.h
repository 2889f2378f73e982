#pragma once

#include "data/task/CTask.h"
#include "foundation/geometry/IVector3D.h"

#include <QString>

#include <vector>

class IGrid;

// Writes grids (whole, or index sub-ranges) into one binary PLOT3D grid
// file in exactly the layout the grid type code names: grid count only for
// multi-grid codes, two dimensions and two coordinates for 2-D codes, and
// an IBLANK value per node for IBLANK codes. Grids that are not loaded are
// loaded first. The file is replaced only when the whole save succeeded;
// a failed or aborted save leaves any earlier file as it was.
class CSaveGridTask : public CTask
{
    Q_OBJECT

public:
    // A grid beyond the end of a range list uses its own lowest or highest
    // index. The grids are not owned and must stay alive while the task runs.
    CSaveGridTask(CTaskCreator *creator, const QString &fileName, quint32 typeCode,
                  std::vector<IGrid *> grids, std::vector<IVector3D> rangeStarts,
                  std::vector<IVector3D> rangeEnds);

    // The dialog of every task, labelled "Saving grids".
    void ShowProgressDialog() override;

protected:
    TaskStatus_e Run() override;

private:
    QString m_FileName;
    quint32 m_nTypeCode;
    std::vector<IGrid *> m_Grids;
    std::vector<IVector3D> m_RangeStarts;
    std::vector<IVector3D> m_RangeEnds;
};
