/*
 * Recognises solution files and reads their blocks, variable counts and q headers.
 * DetectSolutionFileType tries the cache, structured CGNS and then the PLOT3D codes in rising
 * order, and the other readers build on its code. Codes and blocks are kept in
 * CSolutionFileCaches, but the binary format a probe finds goes to the format cache in
 * CGridFileCaches, because the probe is the grid side's MatchesPlot3DLayout; SolutionFormat
 * fetches it from there. A block table, once built, replaces the plain block list of its file.
 */
#include "io/detection/SolutionFileDetection.h"

#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/structured/StructuredCgnsGrid.h"
#include "io/detection/CGridFileCaches.h"
#include "io/detection/CSolutionFileCaches.h"
#include "io/detection/GridFileDetection.h"
#include "io/detection/SolutionTypeCodes.h"
#include "io/plot3d/Plot3DBinary.h"
#include "io/text/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

bool FirstZoneIsStructured(const QString &path)
{
    CCgnsFile cgns;
    if (!cgns.Open(path))
        return false;
    CCgnsFile::ZoneKind_e kind = CCgnsFile::ZoneKindOther;
    // Looks at the first zone of the first base only, CGNS counting from 1; a file whose first
    // zone is of another kind is refused even if a later one is structured.
    const bool structured = cgns.ZoneKind(1, 1, kind) && kind == CCgnsFile::ZoneKindStructured;
    cgns.Close();
    return structured;
}

SPlot3DFormat SolutionFormat(const QString &path, const SFileStamp &stamp, quint32 code)
{
    return CGridFileCaches::Instance().Formats().Find(path, stamp).value_or(MakeDefaultSolutionFormat(code));
}

} // namespace

quint32 DetectSolutionFileType(const QString &path)
{
    CSolutionFileCaches &caches = CSolutionFileCaches::Instance();
    const SFileStamp stamp = SFileStamp::Of(path);
    // A stored 0 would count as no entry, and below only recognised codes are stored, so a refused
    // file is probed anew on each call.
    if (const std::optional<quint32> cached = caches.TypeCodes().Find(path, stamp); cached && *cached != 0)
        return *cached;
    const QString trimmed = path.trimmed();
    if (!QFileInfo::exists(trimmed) || !RegularFileRefusal(trimmed).isEmpty())
        return SolutionCodeNone;
    if (FirstZoneIsStructured(trimmed)) {
        caches.TypeCodes().Store(path, stamp, SolutionCodeStructuredCgns);
        return SolutionCodeStructuredCgns;
    }
    for (quint32 code = SolutionCodeFirstPlot3D; code <= SolutionCodeLastPlot3D; ++code) {
        if (!MatchesSolutionCode(path, code))
            continue;
        caches.TypeCodes().Store(path, stamp, code);
        CGridFileCaches &gridCaches = CGridFileCaches::Instance();
        // The matching probe stored the format it measured; the default must not replace it.
        if (!gridCaches.Formats().Find(path, stamp))
            gridCaches.Formats().Store(path, stamp, MakeDefaultSolutionFormat(code));
        return code;
    }
    return SolutionCodeNone;
}

bool MatchesSolutionCode(const QString &path, quint32 code)
{
    const SSolutionCodeTraits traits = SolutionCodeTraits(code);
    // Codes that stand for no kind are passed over here, which lets the detection loop over the
    // whole PLOT3D range.
    if (traits.kind == SolutionKindNone)
        return false;
    const SPlot3DLayout layout = SolutionLayout(code);
    return traits.recordMarkers ? MatchesFortranSolutionLayout(path, layout) : MatchesRawSolutionLayout(path, layout);
}

bool MatchesRawSolutionLayout(const QString &path, const SPlot3DLayout &layout)
{
    return MatchesPlot3DLayout(path, layout, false);
}

bool MatchesFortranSolutionLayout(const QString &path, const SPlot3DLayout &layout)
{
    return MatchesPlot3DLayout(path, layout, true);
}

std::vector<SPlot3DBlockHeader> ReadSolutionBlocks(const QString &path)
{
    CSolutionFileCaches &caches = CSolutionFileCaches::Instance();
    const SFileStamp stamp = SFileStamp::Of(path);
    // Looked up first because ReadSolutionBlockTable removes the plain list once the table is
    // stored.
    if (const auto table = caches.BlockTables().Find(path, stamp); table && *table)
        return (*table)->blocks;
    if (std::optional<std::vector<SPlot3DBlockHeader>> cached = caches.Blocks().Find(path, stamp);
        cached && !cached->empty())
        return *cached;
    const quint32 code = DetectSolutionFileType(path);
    if (code == SolutionCodeNone)
        return {};
    if (code == SolutionCodeStructuredCgns) {
        // The blocks of the grid; kept in the grid caches only.
        std::vector<SPlot3DBlockHeader> blocks;
        for (const IVector3D &dims : ReadGridDimensions(path))
            blocks.push_back(SPlot3DBlockHeader{dims, 0});
        return blocks;
    }
    // Only layouts with variablesInHeader hold a count per block; the flag must fit the file, or
    // the header would be read with the wrong number of integers.
    std::vector<SPlot3DBlockHeader> blocks =
        ReadPlot3DBlocks(path, SolutionFormat(path, stamp, code), SolutionLayout(code).variablesInHeader);
    if (!blocks.empty())
        caches.Blocks().Store(path, stamp, blocks);
    return blocks;
}

std::shared_ptr<const SPlot3DBlockTable> ReadSolutionBlockTable(const QString &path)
{
    CSolutionFileCaches &caches = CSolutionFileCaches::Instance();
    const SFileStamp stamp = SFileStamp::Of(path);
    if (const auto cached = caches.BlockTables().Find(path, stamp); cached && *cached)
        return *cached;
    const quint32 code = DetectSolutionFileType(path);
    std::vector<SPlot3DBlockHeader> blocks = ReadSolutionBlocks(path);
    if (code == SolutionCodeNone || blocks.empty())
        return nullptr;
    auto table = std::make_shared<SPlot3DBlockTable>();
    // No positions are worked out for CGNS, so the table gets blocks but no header offsets, which
    // ReadQFileHeader checks for.
    if (code == SolutionCodeStructuredCgns)
        table->blocks = std::move(blocks);
    else
        *table = LocatePlot3DBlocks(SolutionFormat(path, stamp, code), SolutionLayout(code), std::move(blocks));
    caches.BlockTables().Store(path, stamp, table);
    // The table holds the blocks from now on.
    caches.Blocks().Remove(path);
    return table;
}

std::vector<IVector3D> ReadSolutionDimensions(const QString &path)
{
    return BlockDimensions(ReadSolutionBlocks(path));
}

qint64 GetSolutionVariableCount(const QString &path)
{
    const quint32 code = DetectSolutionFileType(path);
    // Three more than the stored field names: 5 fields give 8.
    if (code == SolutionCodeStructuredCgns)
        return ReadStructuredFieldNames(path).size() + 3;
    const SSolutionCodeTraits traits = SolutionCodeTraits(code);
    if (traits.kind == SolutionKindNone)
        return 0;
    // Other kinds have a count that follows from the code, so an empty header will do.
    if (traits.kind != SolutionKindFunction)
        return SolutionVariableCount(code, SPlot3DBlockHeader{});
    const std::vector<SPlot3DBlockHeader> blocks = ReadSolutionBlocks(path);
    return blocks.empty() ? 0 : blocks.front().variables;
}

bool ReadQFileHeader(const QString &path, qint64 block, double values[4])
{
    // Cleared first, so that each failure below leaves four zeros and never a partial header.
    std::fill(values, values + 4, 0.0);
    const SFileStamp stamp = SFileStamp::Of(path);
    const quint32 code = DetectSolutionFileType(path);
    if (!IsSolutionCodeSetA(code))
        return false;
    const std::shared_ptr<const SPlot3DBlockTable> table = ReadSolutionBlockTable(path);
    // The bound is taken from the offsets, not the blocks, as a table can have blocks without
    // offsets.
    if (!table || block < 0 || block >= static_cast<qint64>(table->headerOffsets.size()))
        return false;
    const SPlot3DFormat format = SolutionFormat(path, stamp, code);
    const SPlot3DLayout layout = SolutionLayout(code);
    const SPlot3DBlockPosition position = table->Position(static_cast<size_t>(block));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Room for either precision: with 4-byte reals the values fill only the first 16 of the 32
    // bytes, so they are copied out as floats below and then widened.
    double header[4] = {};
    if (ReadPlot3DValues(file, position.headerOffset, 4, layout.RealSize(), format.swapBytes, header) !=
        Plot3DReadOk)
        return false;
    if (layout.RealSize() == 4) {
        float singles[4];
        std::memcpy(singles, header, sizeof(singles));
        std::copy(singles, singles + 4, values);
    } else {
        std::copy(header, header + 4, values);
    }
    return true;
}
