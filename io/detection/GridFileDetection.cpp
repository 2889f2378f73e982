/*
 * Finds out which grid format a file has and reads its block dimensions, keeping what it finds in
 * CGridFileCaches under the path and a stamp of the file. DetectGridFileType tries the cache,
 * fvlayout, CGNS, the PLOT3D codes in rising order and then the unstructured formats, and the
 * first match wins. A successful binary probe also stores the format it measured, which
 * ReadGridDimensions and ReadGridBlockTable need to read the file, so both run the detection
 * before they read.
 */
#include "io/detection/GridFileDetection.h"

#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/structured/StructuredCgnsGrid.h"
#include "io/detection/CGridFileCaches.h"
#include "io/detection/GridTypeCodes.h"
#include "io/fieldview/FvlayoutDetection.h"
#include "io/plot3d/Plot3DLayout.h"
#include "io/starcd/CStarCdAsciiReader.h"
#include "io/text/CTextNumberScanner.h"
#include "io/text/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

bool IsAllowed(quint32 code, bool allowStructured, bool allowUnstructured)
{
    if (IsStructuredGridCode(code))
        return allowStructured;
    if (IsUnstructuredGridCode(code))
        return allowUnstructured;
    // Code 0 and codes in neither group, such as 43, pass unfiltered.
    return true;
}

quint32 Allowed(quint32 code, bool allowStructured, bool allowUnstructured)
{
    return IsAllowed(code, allowStructured, allowUnstructured) ? code : GridCodeNone;
}

// 42 or 46 by the first typed zone, in base order then zone order; 0 when
// the file does not open as CGNS or has no such zone.
quint32 DetectCgnsGridKind(const QString &path)
{
    TFileStampedCache<quint32> &cache = CGridFileCaches::Instance().CgnsKinds();
    const SFileStamp stamp = SFileStamp::Of(path);
    // The optional tells a stored 0 from a missing entry, so a file known to have no typed zone is
    // not opened again.
    if (const std::optional<quint32> cached = cache.Find(path, stamp))
        return *cached;
    quint32 code = GridCodeNone;
    CCgnsFile cgns;
    if (cgns.Open(path)) {
        const CCgnsFile::ZoneKind_e kind = cgns.FirstZoneKind();
        code = kind == CCgnsFile::ZoneKindStructured     ? quint32(GridCodeStructuredCgns)
               : kind == CCgnsFile::ZoneKindUnstructured ? quint32(GridCodeUnstructuredCgns)
                                                         : quint32(GridCodeNone);
        cgns.Close();
    }
    cache.Store(path, stamp, code);
    return code;
}

bool IsCgnsFileCached(const QString &path)
{
    TFileStampedCache<bool> &cache = CGridFileCaches::Instance().CgnsSignatures();
    const SFileStamp stamp = SFileStamp::Of(path);
    if (const std::optional<bool> cached = cache.Find(path, stamp))
        return *cached;
    const bool cgns = CCgnsFile::IsCgnsFile(path);
    cache.Store(path, stamp, cgns);
    return cgns;
}

// The count and dimension lines of a formatted grid file.
std::optional<std::vector<IVector3D>> ReadFormattedGridHeader(CTextNumberScanner &scanner, bool multiGrid,
                                                              bool threeD)
{
    // Single-grid files have no count line, so one block is assumed and the first number read is
    // already ni.
    qint64 n = 1;
    if (multiGrid && (!scanner.NextInt(n) || n < 1 || n > kMaxPlot3DBlocks))
        return std::nullopt;
    std::vector<IVector3D> dims;
    dims.reserve(static_cast<size_t>(n));
    for (qint64 b = 0; b < n; ++b) {
        // 2-D files give two sizes a block, so nk keeps its 1: the numbers 2 3 4 5 6 give (3, 4,
        // 1) and (5, 6, 1) when multi-grid.
        qint64 values[3] = {1, 1, 1};
        for (int axis = 0; axis < (threeD ? 3 : 2); ++axis) {
            if (!scanner.NextInt(values[axis]) || values[axis] < 1 || values[axis] > kMaxPlot3DDimension)
                return std::nullopt;
        }
        dims.push_back(IVector3D{values[0], values[1], values[2]});
    }
    return dims;
}

std::vector<IVector3D> ReadFormattedGridDimensions(const QString &path, quint32 code)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    CTextNumberScanner scanner(file);
    return ReadFormattedGridHeader(scanner, IsMultiGridFormat(code), IsThreeDimensionalFormat(code))
        .value_or(std::vector<IVector3D>{});
}

std::vector<IVector3D> ReadBinaryGridDimensions(const QString &path, quint32 code, const SFileStamp &stamp)
{
    // The probe's format carries the byte order and sizes found in the file; the code alone gives
    // only defaults, with no byte swap. The false below says that grid headers hold no variable
    // counts.
    const SPlot3DFormat format =
        CGridFileCaches::Instance().Formats().Find(path, stamp).value_or(MakeDefaultGridFormat(code));
    return BlockDimensions(ReadPlot3DBlocks(path, format, false));
}

} // namespace

quint32 DetectGridFileType(const QString &path, bool allowStructured, bool allowUnstructured)
{
    CGridFileCaches &caches = CGridFileCaches::Instance();
    const SFileStamp stamp = SFileStamp::Of(path);
    // A cached code is final: if the caller does not allow it, 0 is returned and no other format
    // is tried. A cached 0 counts as no entry.
    if (const std::optional<quint32> cached = caches.TypeCodes().Find(path, stamp); cached && *cached != 0)
        return Allowed(*cached, allowStructured, allowUnstructured);
    const QString trimmed = path.trimmed();
    if (!QFileInfo::exists(trimmed))
        return GridCodeNone;
    // A layout that cannot be read is named by its reader.
    if (IsFvlayoutPath(trimmed)) {
        // A path taken for an fvlayout never reaches the later probes, even when its code is 0.
        const quint32 layoutCode = DetectFvlayoutGridCode(trimmed);
        if (layoutCode != GridCodeNone)
            caches.TypeCodes().Store(path, stamp, layoutCode);
        return Allowed(layoutCode, allowStructured, allowUnstructured);
    }
    // A FIFO or a device would block or feed the probes without end.
    if (!RegularFileRefusal(trimmed).isEmpty())
        return GridCodeNone;

    if (const quint32 cgnsCode = DetectCgnsGridKind(trimmed); cgnsCode != GridCodeNone) {
        // The true code is stored even when this caller does not allow it, so that a later call
        // with other flags can use it; only the return value is filtered.
        caches.TypeCodes().Store(path, stamp, cgnsCode);
        return Allowed(cgnsCode, allowStructured, allowUnstructured);
    }
    if (allowStructured) {
        // The lowest matching code wins, so a file that fits more than one layout is named by the
        // first of them.
        for (quint32 code = GridCodeFirstPlot3D; code <= GridCodeLastPlot3D; ++code) {
            if (!MatchesGridCode(path, code))
                continue;
            caches.TypeCodes().Store(path, stamp, code);
            // A binary probe has just stored the format it measured, which must not be
            // overwritten; a formatted match stores none and gets the default.
            if (!caches.Formats().Find(path, stamp))
                caches.Formats().Store(path, stamp, MakeDefaultGridFormat(code));
            return code;
        }
    }
    if (allowUnstructured) {
        // A CGNS file whose zones gave no kind above can still end here as 46, by its signature
        // alone.
        for (const quint32 code : {quint32(GridCodeStarCdAscii), quint32(GridCodeUnstructuredCgns)}) {
            if (!MatchesGridCode(path, code))
                continue;
            caches.TypeCodes().Store(path, stamp, code);
            return code;
        }
    }
    return GridCodeNone;
}

bool MatchesGridCode(const QString &path, quint32 code)
{
    if (!RegularFileRefusal(path.trimmed()).isEmpty())
        return false;
    if (code == GridCodeStructuredCgns)
        return DetectCgnsGridKind(path.trimmed()) == GridCodeStructuredCgns;
    if (code == GridCodeStarCdAscii)
        return MatchesStarCdVertexFile(path);
    if (code == GridCodeUnstructuredCgns)
        return MatchesUnstructuredCgnsFile(path);
    const SGridCodeTraits traits = GridCodeTraits(code);
    if (!traits.plot3D)
        return false;
    // Text does not show its precision, so codes 10 and 12 lead to the same test, and
    // DetectGridFileType, which tries 10 first, never gets 12 from it.
    if (traits.formatted)
        return MatchesFormattedGridLayout(path, traits.multiGrid, traits.threeD);
    if (traits.recordMarkers)
        return MatchesFortranGridLayout(path, traits.doublePrecision, traits.multiGrid, traits.threeD, traits.iblank);
    return MatchesRawGridLayout(path, traits.doublePrecision, traits.multiGrid, traits.threeD, traits.iblank);
}

bool MatchesPlot3DLayout(const QString &path, const SPlot3DLayout &layout, bool recordMarkers)
{
    // Taken before the probe reads, so the format is filed under the state the file had at that
    // moment and not under a later one.
    const SFileStamp stamp = SFileStamp::Of(path);
    const std::optional<SPlot3DFormat> format =
        recordMarkers ? ProbeFortranPlot3DLayout(path, layout) : ProbeRawPlot3DLayout(path, layout);
    if (!format)
        return false;
    CGridFileCaches::Instance().Formats().Store(path, stamp, *format);
    return true;
}

bool MatchesRawGridLayout(const QString &path, bool doublePrecision, bool multiGrid, bool threeD, bool iblank)
{
    return MatchesPlot3DLayout(path, Plot3DGridLayout(doublePrecision, multiGrid, threeD, iblank), false);
}

bool MatchesFortranGridLayout(const QString &path, bool doublePrecision, bool multiGrid, bool threeD, bool iblank)
{
    return MatchesPlot3DLayout(path, Plot3DGridLayout(doublePrecision, multiGrid, threeD, iblank), true);
}

bool MatchesFormattedGridLayout(const QString &path, bool multiGrid, bool threeD)
{
    CGridFileCaches &caches = CGridFileCaches::Instance();
    const SFileStamp stamp = SFileStamp::Of(path);
    const int key = CGridFileCaches::FormattedLayoutKey(multiGrid, threeD);
    // An empty result equals no key, so a file without an entry goes on to the full read, as does
    // one stored under another shape.
    if (caches.FormattedLayouts().Find(path, stamp) == key)
        return true;
    QFile file(path);
    if (!OpenRegularFile(file))
        return false;
    CTextNumberScanner scanner(file);
    const std::optional<std::vector<IVector3D>> dims = ReadFormattedGridHeader(scanner, multiGrid, threeD);
    if (!dims)
        return false;
    const qint64 dimensions = threeD ? 3 : 2;
    for (const IVector3D &d : *dims) {
        // Each coordinate of each point must be there: a 3-D block of 2 x 3 x 4 needs 3 * 24 = 72
        // numbers, a 2-D block of 3 x 4 needs 2 * 12 = 24, as its k is 1.
        if (!scanner.SkipDoubles(dimensions * d.i * d.j * d.k))
            return false;
    }
    double extra = 0.0;
    // A number left over means another layout, such as one with more values per point, so the
    // match must end with the data.
    if (scanner.NextDouble(extra))
        return false;
    caches.FormattedLayouts().Store(path, stamp, key);
    caches.Dimensions().Store(path, stamp, *dims);
    return true;
}

bool MatchesStarCdVertexFile(const QString &path)
{
    // Told by the shape of its records, which may come in any order.
    return CStarCdAsciiReader::HasVertexFileShape(path);
}

bool MatchesUnstructuredCgnsFile(const QString &path)
{
    return IsCgnsFileCached(path) || HasFvlayoutHeader(path);
}

std::vector<IVector3D> ReadGridDimensions(const QString &path)
{
    CGridFileCaches &caches = CGridFileCaches::Instance();
    const SFileStamp stamp = SFileStamp::Of(path);
    // The table comes first because ReadGridBlockTable removes the dimension entry once it has
    // stored one.
    if (const auto table = caches.BlockTables().Find(path, stamp); table && *table)
        return BlockDimensions((*table)->blocks);
    if (std::optional<std::vector<IVector3D>> cached = caches.Dimensions().Find(path, stamp);
        cached && !cached->empty())
        return *cached;
    const quint32 code = DetectGridFileType(path, true, true);
    std::vector<IVector3D> dims;
    if (IsFormattedPlot3DFormat(code)) {
        dims = ReadFormattedGridDimensions(path, code);
    } else if (IsBinaryPlot3DFormat(code)) {
        dims = ReadBinaryGridDimensions(path, code, stamp);
    } else if (code == GridCodeStructuredCgns) {
        dims = ReadStructuredBlockDims(path);
    } else if (code == GridCodeStarCdAscii) {
        // The vertices count as one row: 500 of them give (500, 1, 1). A negative count means
        // failure and adds nothing.
        if (const qint64 vertices = CStarCdAsciiReader::CountVertices(path); vertices >= 0)
            dims.push_back(IVector3D{vertices, 1, 1});
    }
    // Unstructured CGNS files have no block list.
    if (!dims.empty())
        caches.Dimensions().Store(path, stamp, dims);
    return dims;
}

// The returned table is shared with the cache and const, so a caller's pointer stays good after
// the cache drops its entry.
std::shared_ptr<const SPlot3DBlockTable> ReadGridBlockTable(const QString &path)
{
    CGridFileCaches &caches = CGridFileCaches::Instance();
    const SFileStamp stamp = SFileStamp::Of(path);
    if (const auto cached = caches.BlockTables().Find(path, stamp); cached && *cached)
        return *cached;
    const quint32 code = DetectGridFileType(path, true, true);
    if (!IsBinaryPlot3DFormat(code))
        return nullptr;
    const std::vector<IVector3D> dims = ReadGridDimensions(path);
    if (dims.empty())
        return nullptr;
    std::vector<SPlot3DBlockHeader> blocks;
    blocks.reserve(dims.size());
    for (const IVector3D &d : dims)
        blocks.push_back(SPlot3DBlockHeader{d, 0});
    // The same choice of format as in ReadBinaryGridDimensions: the offsets fit the file only with
    // the sizes its header was read with.
    const SPlot3DFormat format = caches.Formats().Find(path, stamp).value_or(MakeDefaultGridFormat(code));
    auto table =
        std::make_shared<const SPlot3DBlockTable>(LocatePlot3DBlocks(format, GridCodeLayout(code), std::move(blocks)));
    caches.BlockTables().Store(path, stamp, table);
    // The table holds the dimensions from now on.
    caches.Dimensions().Remove(path);
    return table;
}

IVector3D GetGridDimensions(const QString &path, qint64 index)
{
    const std::vector<IVector3D> dims = ReadGridDimensions(path);
    if (index < 0 || index >= static_cast<qint64>(dims.size()))
        return IVector3D{0, 0, 0};
    return dims[static_cast<size_t>(index)];
}
