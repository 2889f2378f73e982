/*
 * Decides whether a selected file can be loaded as structured CGNS and gathers its block dims,
 * boundary conditions and time series. ScanStructuredCgnsFile turns away missing,
 * lower-dimensional and unreadable files before it enters any type code. It then marks the path,
 * probes it, and takes the marks out again if the probe's result is refused. Other files of the
 * series join only when their blocks and fields equal those of the selected file. A scan that
 * failed carries an error text; a warning alone does not stop it.
 */
#include "io/cgns/structured/StructuredCgnsScan.h"

#include "foundation/CDebugLog.h"
#include "foundation/SFileStamp.h"
#include "foundation/ShortenedList.h"
#include "io/cgns/structured/StructuredCgnsGrid.h"
#include "io/detection/CGridFileCaches.h"
#include "io/detection/CSolutionFileCaches.h"
#include "io/detection/GridFileProbe.h"
#include "io/detection/GridTypeCodes.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace
{

constexpr quint32 kStructuredCgns = GridCodeStructuredCgns;

// Enters the code for the grid role only, which is all the scan gives the other files of a series.
void MarkGridFile(const QString &path)
{
    CGridFileCaches::Instance().TypeCodes().Store(path, SFileStamp::Of(path), kStructuredCgns);
}

// Clears both caches, because MarkStructuredCgnsFile writes to both.
void UnmarkFile(const QString &path)
{
    CGridFileCaches::Instance().TypeCodes().Remove(path);
    CSolutionFileCaches::Instance().TypeCodes().Remove(path);
}

// Only for refusals after the file was marked; the earlier ones return directly. The scan is a
// copy, and its `file` must be set, since it names the entries to remove.
SCgnsStructuredScan Refuse(SCgnsStructuredScan scan, const QString &error)
{
    UnmarkFile(scan.file);
    scan.error = error;
    return scan;
}

bool SameDims(const std::vector<IVector3D> &a, const std::vector<IVector3D> &b)
{
    // The sizes are compared first because std::equal reads as many elements of `b` as `a` has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

} // namespace

void KeepStructuredCgnsSolutionBlocks(const QString &path, const QVector<IVector3D> &dims)
{
    // The table keeps the order of `dims`, so a block's place in it is its index there.
    auto table = std::make_shared<SPlot3DBlockTable>();
    table->blocks.reserve(size_t(dims.size()));
    for (const IVector3D &block : dims)
        table->blocks.push_back(SPlot3DBlockHeader{block, 0});
    CSolutionFileCaches::Instance().BlockTables().Store(path, SFileStamp::Of(path), table);
}

void MarkStructuredCgnsFile(const QString &path)
{
    MarkGridFile(path);
    CSolutionFileCaches::Instance().TypeCodes().Store(path, SFileStamp::Of(path), kStructuredCgns);
}

SCgnsStructuredScan ScanStructuredCgnsFile(const QString &path)
{
    SCgnsStructuredScan scan;
    scan.file = path;
    if (!QFileInfo(path).isFile()) {
        scan.error = QStringLiteral("The selected CGNS file does not exist.");
        return scan;
    }
    const SCgnsStructuredInfo info = ReadStructuredCgnsInfo(path);
    // A cell dimension of 0 means that there is no block or its base did not read, and is left to
    // the checks below. A surface grid, with CellDimension 2 and PhysicalDimension 3, is turned
    // away here.
    if (info.cellDim >= 1 && (info.cellDim < 3 || info.physDim < 3)) {
        scan.error = QStringLiteral("The CGNS file '%1' is %2-D (CellDimension %2, PhysicalDimension %3). The "
                                    "structured CGNS reader supports 3-D grids only.")
                         .arg(QFileInfo(path).fileName())
                         .arg(info.cellDim)
                         .arg(info.physDim);
        return scan;
    }
    // A condition that cannot be read refuses the file before a block is
    // made, so that no other takes its faces.
    if (info.refusal.isEmpty())
        scan.conditions = ReadStructuredCgnsBoundaryConditions(path);
    // At most one of the two is set, since the conditions are not read once a zone is refused.
    const QString refusal = info.refusal.isEmpty() ? scan.conditions.refusal : info.refusal;
    if (!refusal.isEmpty()) {
        scan.error = QStringLiteral("Could not read '%1' - %2.").arg(QFileInfo(path).fileName(), refusal);
        return scan;
    }
    // Typed before the probe so that it reads the file as structured CGNS;
    // a refusal below takes the entries out again, so that another reader
    // probes the file afresh.
    MarkStructuredCgnsFile(path);
    scan.dataSet.CopyFrom(ProbeGridFile(path));
    if (!scan.dataSet.GetBool(QStringLiteral("IsValid"), true))
        return Refuse(scan, QStringLiteral("Failed to read the structured CGNS grid."));
    scan.blockDims = scan.dataSet.ToIVector3D(scan.dataSet.GetIntList(QStringLiteral("GridDimList"), {}));
    if (scan.blockDims.isEmpty())
        return Refuse(scan, QStringLiteral("The structured CGNS file has no zones."));
    QVector<qint64> indices;
    // Every block is taken, under its own index: three blocks give 0, 1, 2.
    for (int b = 0; b < scan.blockDims.size(); ++b)
        indices.append(b);
    scan.dataSet.SetIntList(QStringLiteral("FileIndexList"), indices, {});

    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList skipped;
    if (scan.dataSet.GetBool(QStringLiteral("IsTransient"), true)) {
        const QStringList files = scan.dataSet.GetStringList(QStringLiteral("TransientFileList"), {});
        const QVector<qint64> codes = scan.dataSet.GetIntList(QStringLiteral("TransientTimeCodeList"), {});
        // Files and time codes belong together by position, so the shorter list sets the end.
        for (int i = 0; i < files.size() && i < codes.size(); ++i) {
            const QString &file = files[i];
            // The selected file is recognised under either spelling of its path and joins without
            // being read again, as `info` already describes it.
            if (file != path && QFileInfo(file).absoluteFilePath() != absolute) {
                MarkGridFile(file);
                const SCgnsStructuredInfo other = ReadStructuredCgnsInfo(file);
                // A file with other blocks is passed over without a word; only a difference in
                // fields is reported in the warning.
                if (!SameDims(other.blockDims, info.blockDims))
                    continue;
                // The order counts too: Density, Mach and Mach, Density are different lists.
                if (other.fieldNames != info.fieldNames) {
                    skipped.append(QFileInfo(file).fileName());
                    continue;
                }
            }
            scan.seriesFiles.append(file);
            scan.seriesTimeCodes.append(codes[i]);
        }
    }
    if (!skipped.isEmpty()) {
        scan.warning = QStringLiteral("%1 file(s) in this time series were skipped because their FlowSolution field "
                                      "list differs from '%2': %3.")
                           .arg(skipped.size())
                           .arg(QFileInfo(path).fileName(), ShortenedList(skipped, QStringLiteral(", ")));
        DebugLog(QStringLiteral("CGNS (Structured): %1").arg(scan.warning), 0);
    }
    scan.transient = scan.seriesFiles.size() > 1;
    // Also covers a file that is not transient, for which nothing was gathered. The list then
    // becomes the selected path alone with the time code -1, so it is never empty after a
    // successful scan.
    if (scan.seriesFiles.size() < 2) {
        scan.seriesFiles = QStringList{path};
        scan.seriesTimeCodes = QVector<qint64>{-1};
    }
    return scan;
}
