#include "io/detection/CReaderFileCaches.h"

#include "foundation/SFileStamp.h"
#include "io/detection/CGridFileCaches.h"
#include "io/detection/CSolutionFileCaches.h"

#include <optional>

namespace {

[[maybe_unused]] const bool g_installed = [] {
    static CReaderFileCaches caches;
    IReaderFileCaches::Install(&caches);
    return true;
}();

} // namespace

void CReaderFileCaches::ClearGridFiles()
{
    CGridFileCaches::Instance().Clear();
}

void CReaderFileCaches::ClearGridDimensions()
{
    CGridFileCaches::Instance().Dimensions().Clear();
    CGridFileCaches::Instance().BlockTables().Clear();
}

void CReaderFileCaches::ClearSolutionFiles()
{
    CSolutionFileCaches::Instance().Clear();
}

void CReaderFileCaches::ClearSolutionBlocks()
{
    CSolutionFileCaches::Instance().Blocks().Clear();
    CSolutionFileCaches::Instance().BlockTables().Clear();
}

QString CReaderFileCaches::ZoneCountKey(const QString &path, qint32 base, qint32 zone)
{
    return CGridFileCaches::ZoneCountKey(path, base, zone);
}

void CReaderFileCaches::StoreZoneCounts(const QString &path, qint32 base, qint32 zone, qint64 vertices, qint64 cells,
                                        qint32 coordinates)
{
    CGridFileCaches::Instance().ZoneCounts().Store(ZoneCountKey(path, base, zone), SFileStamp::Of(path),
                                                   SCgnsZoneCounts{vertices, cells, coordinates});
}

bool CReaderFileCaches::FindZoneCounts(const QString &path, qint32 base, qint32 zone, qint64 &vertices,
                                       qint64 &cells, qint32 &coordinates)
{
    const std::optional<SCgnsZoneCounts> entry =
        CGridFileCaches::Instance().ZoneCounts().Find(ZoneCountKey(path, base, zone), SFileStamp::Of(path));
    if (!entry)
        return false;
    vertices = entry->vertices;
    cells = entry->cells;
    coordinates = entry->coordinates;
    return true;
}
