/*
 * Registers itself as the default grid reader and passes each load to the loader for the storage's
 * format. Unstructured loads need two matches: the type detected from the file and the class of
 * the storage object.
 */
#include "io/gridio/CFileGridReaders.h"

#include "data/grid/CGridCGNS.h"
#include "data/grid/CGridStarCDASCII.h"
#include "data/grid/IGrid.h"
#include "data/memory/IMemoryItem.h"
#include "foundation/CDebugLog.h"
#include "io/cgns/unstructured/CgnsFieldQueries.h"
#include "io/cgns/unstructured/UnstructuredCgnsGrid.h"
#include "io/detection/GridFileDetection.h"
#include "io/detection/GridTypeCodes.h"
#include "io/gridio/CGridIO.h"
#include "io/starcd/CStarCdAsciiReader.h"

namespace {

// The initialiser runs during static initialisation for its side effect; the function-local static
// keeps the registered pointer valid after the lambda returns.
[[maybe_unused]] const bool g_installed = [] {
    static CFileGridReaders readers;
    IGridReaders::InstallDefault(&readers);
    return true;
}();

} // namespace

qint32 CFileGridReaders::LoadPlot3DGrid(IGrid &storage)
{
    CGridIO reader;
    return reader.LoadPlot3DGrid(storage);
}

qint32 CFileGridReaders::LoadUnstructuredGrid(IGrid &storage)
{
    const QString path = storage.GetFileName();
    DebugLog(QStringLiteral("Trying to load grid from %1").arg(path), 2, false, false);
    const quint32 code = DetectGridFileType(path, false, true);
    if (code == GridCodeUnstructuredCgns) {
        // If the file is CGNS but the storage is of another class, control falls through to the
        // log line and the unsupported state.
        if (auto *cgns = dynamic_cast<CGridCGNS *>(&storage)) {
            CGridIO io;
            return LoadUnstructuredCgnsGrid(io, *cgns);
        }
    } else if (code == GridCodeStarCdAscii) {
        if (dynamic_cast<CGridStarCDASCII *>(&storage))
            return LoadStarCdAsciiGrid(storage);
    }
    DebugLog(QStringLiteral("Not a supported unstructured grid: %1").arg(path), 0, false, false);
    return LoadStateUnsupported;
}

qint64 CFileGridReaders::UnstructuredNodeCount(IGrid &storage)
{
    // The cast comes first, so other storage classes return -1 without their file being examined.
    if (!dynamic_cast<CGridCGNS *>(&storage) ||
        DetectGridFileType(storage.GetFileName(), false, true) != GridCodeUnstructuredCgns)
        return -1;
    return UnstructuredCgnsVertexCount(storage);
}
