#include "io/CFileGridReaders.h"

#include "data/grid/IGrid.h"
#include "data/memory/IMemoryItem.h"
#include "foundation/CDebugLog.h"

qint32 CFileGridReaders::LoadPlot3DGrid(IGrid &storage)
{
    // The PLOT3D and CGNS grid readers are not part of this build yet.
    DebugLog(QStringLiteral("No grid reader for %1").arg(storage.GetFileName()), 0, false, false);
    return LoadStateFailed;
}
