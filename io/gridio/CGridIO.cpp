/*
 * Loads one block of a binary PLOT3D grid into a storage, and starts grid saves. A load detects
 * the type code, compares precision, block index and dimensions with the storage, checks that the
 * file is long enough, and only then allocates and reads one coordinate array after another.
 * Structured CGNS files branch off to their own reader right after detection. A save runs a
 * CSaveGridTask on the calling thread and keeps its status for GetSaveStatus().
 */
#include "io/gridio/CGridIO.h"

#include "data/grid/CGridDoublePrecision.h"
#include "data/grid/CGridSinglePrecision.h"
#include "data/grid/IGrid.h"
#include "data/memory/CMemoryBudget.h"
#include "data/memory/IMemoryItem.h"
#include "data/task/CTaskManager.h"
#include "foundation/CDebugLog.h"
#include "io/cgns/structured/StructuredCgnsGrid.h"
#include "io/detection/CGridFileCaches.h"
#include "io/detection/GridFileDetection.h"
#include "io/detection/GridTypeCodes.h"
#include "io/detection/Plot3DRefusal.h"
#include "io/gridio/CSaveGridTask.h"
#include "io/plot3d/Plot3DBinary.h"

#include <QFile>

namespace {

qint32 Fail(const QString &message)
{
    DebugLog(message, 0, false, false);
    return LoadStateFailed;
}

QString DimsText(const IVector3D &dims)
{
    return QStringLiteral("%1 %2 %3").arg(dims.i).arg(dims.j).arg(dims.k);
}

} // namespace

QRecursiveMutex &CGNSAccessMutex()
{
    static QRecursiveMutex mutex;
    return mutex;
}

qint32 CGridIO::LoadPlot3DGrid(IGrid &grid)
{
    const QString path = grid.GetFileName();
    // Taken before detection and used again for the format lookup below, so both refer to the file
    // as it was when the load began.
    const SFileStamp stamp = SFileStamp::Of(path);
    const quint32 code = DetectGridFileType(path, true, true);
    DebugLog(QStringLiteral("Trying to load grid from %1").arg(path), 2, false, false);
    if (code == GridCodeStructuredCgns)
        return ReadStructuredCgnsGrid(grid);
    if (IsFormattedPlot3DFormat(code))
        return Fail(QStringLiteral("Formatted PLOT3D grid files cannot be loaded: %1").arg(path));
    if (!IsBinaryPlot3DFormat(code)) {
        const QString why = code == GridCodeNone ? QStringLiteral(" (%1)").arg(DescribeRefusedPlot3DGrid(path))
                                                 : QString();
        return Fail(QStringLiteral("Not a supported structured grid: %1%2").arg(path, why));
    }
    const bool doublePrecision = IsDoublePrecisionFormat(code);
    // Precision 1 stands for double. Values are read straight into the storage's arrays with no
    // conversion step, so a mismatch has to fail here.
    if ((grid.GetPrecision() == 1) != doublePrecision)
        return Fail(QStringLiteral("Invalid grid precision"));

    const std::shared_ptr<const SPlot3DBlockTable> table = ReadGridBlockTable(path);
    // A missing table counts as zero blocks, so the range check refuses every index and the table
    // is not dereferenced when null.
    const qint64 blockCount = table ? static_cast<qint64>(table->blocks.size()) : 0;
    const qint64 block = grid.GetBlockIndex();
    if (block < 0 || block >= blockCount)
        return Fail(QStringLiteral("Invalid File Index: %1 of %2)").arg(block + 1).arg(blockCount));
    const IVector3D blockDims = table->blocks[static_cast<size_t>(block)].dims;
    if (blockDims != grid.GetNodeDims()) {
        const QString message =
            QStringLiteral("Grid Dimensions dont match %1 %2").arg(path, DimsText(grid.GetNodeDims()));
        // The storage takes the file's dimensions although this load fails, so a later attempt can
        // pass the comparison.
        grid.SetNodeDims(blockDims);
        return Fail(message);
    }

    DebugLog(QStringLiteral("use fopen to open file %1").arg(path), 2, false, false);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("Unable to open file"));
    // The format found under this stamp decides the byte swapping; without one, the default of the
    // type code applies.
    const SPlot3DFormat format =
        CGridFileCaches::Instance().Formats().Find(path, stamp).value_or(MakeDefaultGridFormat(code));
    const SPlot3DLayout layout = GridCodeLayout(code);
    const SPlot3DBlockPosition position = table->Position(static_cast<size_t>(block));
    const qint64 count = position.points;
    const int realSize = layout.RealSize();
    // A file that cannot hold the block is refused before anything is allocated.
    if (position.dataOffset + position.arrays * count * realSize > file.size())
        return Fail(QStringLiteral("Failed to read from file"));

    // Three-dimensional blocks fill all three arrays; the z of others stays 0.
    const bool fillsAll = layout.Dimensions() == 3;
    // Exactly the coordinate arrays the storage allocates.
    const qint64 nodeBytes =
        doublePrecision ? CGridDoublePrecision::kBytesPerNode : CGridSinglePrecision::kBytesPerNode;
    // The budget is asked first, so an oversized block never reaches the allocation.
    // AllocateNodesToFill is kept for blocks whose three arrays are all overwritten below; no read
    // touches the z of a 2-D block, so that one goes through AllocateNodes.
    if (const CMemoryBudget budget;
        !budget.Fits(count, nodeBytes) || !(fillsAll ? grid.AllocateNodesToFill(count) : grid.AllocateNodes(count))) {
        DebugLog(QStringLiteral("failed to assign location of %1: %2").arg(count).arg(budget.Refusal(count, nodeBytes)),
                 2, false, false);
        return LoadStateOutOfMemory;
    }
    for (int axis = 0; axis < layout.Dimensions(); ++axis) {
        void *values = doublePrecision ? static_cast<void *>(grid.GetCoordinateArray(axis))
                                       : static_cast<void *>(grid.GetFloatCoordinates(axis));
        if (values == nullptr)
            return LoadStateOutOfMemory;
        // The arrays lie one after another: with 1000 nodes of 4 bytes, y starts 4000 bytes after
        // dataOffset and z 8000 bytes after it.
        switch (ReadPlot3DValues(file, position.dataOffset + axis * count * realSize, count, realSize,
                                 format.swapBytes, values)) {
        case Plot3DReadOk:
            break;
        case Plot3DReadSeekFailed:
            return Fail(QStringLiteral("failed to seek file"));
        case Plot3DReadShort:
            return Fail(QStringLiteral("Failed to read from file"));
        }
    }
    return LoadStateLoaded;
}

bool CGridIO::SaveGrids(const QString &path, quint32 typeCode, const std::vector<IGrid *> &grids,
                        const std::vector<IVector3D> &rangeStarts, const std::vector<IVector3D> &rangeEnds)
{
    m_nSaveStatus = 6;
    auto *task = new CSaveGridTask(this, path, typeCode, grids, rangeStarts, rangeEnds);
    // Assigned once the run is over, so the returned status replaces whatever TaskFinished()
    // stored meanwhile.
    m_nSaveStatus = task->RunNow();
    CTaskManager::Instance()->Unregister(task);
    return m_nSaveStatus == TaskStatus_Succeeded;
}

void CGridIO::TaskFinished(qlonglong, TaskStatus_e eStatus)
{
    m_nSaveStatus = eStatus;
}
