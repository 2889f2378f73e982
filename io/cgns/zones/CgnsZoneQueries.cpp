/*
 * Answers what the rest of the program asks about a CGNS file's zones before or beside loading the
 * grid: boundary names and kinds, zone names, field names, solutions, and vertex and cell counts.
 * Most queries open the file, list its zones over all bases and put one question to each; a zone's
 * number is its place in that list plus one. ReadZoneCounts does the counting, and its results are
 * cached per path, zone number and file stamp, where CacheZoneCounts puts them and
 * ReadSeriesZoneCounts looks first.
 */
#include "io/cgns/zones/CgnsZoneQueries.h"

#include "data/memory/CMemoryBudget.h"
#include "data/memory/IMemoryItem.h"
#include "data/task/CReadProgress.h"
#include "foundation/CDebugLog.h"
#include "foundation/SFileStamp.h"
#include "foundation/geometry/CellTopology.h"
#include "io/cgns/zones/CCgnsReadRefusal.h"
#include "io/cgns/zones/CCgnsRefusedFields.h"
#include "io/cgns/zones/CgnsElementRange.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/zones/CgnsMetadataCache.h"
#include "io/cgns/zones/CgnsReadSteps.h"
#include "io/cgns/boundaries/CgnsZoneBoundaryList.h"
#include "io/cgns/zones/CgnsSectionRoles.h"
#include "io/cgns/zones/CgnsZoneNumbers.h"
#include "io/cgns/zones/CgnsZoneRefusals.h"
#include "io/cgns/unstructured/UnstructuredCgnsGrid.h"
#include "io/detection/CGridFileCaches.h"
#include "io/detection/GridFileDetection.h"
#include "io/detection/GridTypeCodes.h"

#include <QDebug>
#include <QPair>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Adds the boundary names of one zone; false at the first failed query.
bool AddZoneBoundaryNames(const CCgnsFile &file, int base, int zone, QSet<QString> &names)
{
    SCgnsZoneBoundaries boundaries;
    // The zone's names are inserted only after its whole read succeeded, so a failed zone adds
    // none.
    if (!ReadCgnsZoneBoundaries(file, base, zone, boundaries))
        return false;
    for (const SCgnsZoneBoundary &boundary : boundaries.boundaries)
        names.insert(boundary.name);
    return true;
}

// Whether every element section of the zone (possibly none) holds nodes.
bool HoldsPointsOnly(const CCgnsFile &file, int base, int zone)
{
    // A zone without sections gives true, since nothing in it contradicts points; a query that
    // fails gives false.
    int sections = 0;
    if (!file.SectionCount(base, zone, sections))
        return false;
    for (int s = 1; s <= sections; ++s) {
        CCgnsFile::SSection section;
        if (!file.Section(base, zone, s, section) || section.elementType != CgnsNode)
            return false;
    }
    return true;
}

} // namespace

void ReadCgnsZones(const QString &path, QSet<QString> &names)
{
    DebugLog(QStringLiteral("Trying to load grid from %1").arg(path), 2, false, false);
    TFileStampedCache<quint32> &codes = CGridFileCaches::Instance().TypeCodes();
    const SFileStamp stamp = SFileStamp::Of(path);
    // GridCodeNone stands for "not known yet". A file known as any type but unstructured CGNS has
    // no boundary names to add here.
    const quint32 cached = codes.Find(path, stamp).value_or(GridCodeNone);
    if (cached != GridCodeNone && cached != GridCodeUnstructuredCgns)
        return;
    {
        CCgnsFile file;
        if (file.Open(path)) {
            // A cached unstructured code spares the search for the first zone's kind.
            const CCgnsFile::ZoneKind_e kind =
                cached == GridCodeUnstructuredCgns ? CCgnsFile::ZoneKindUnstructured : file.FirstZoneKind();
            if (kind != CCgnsFile::ZoneKindOther) {
                // Stored only when nothing was cached, so that the next type detection of this
                // file can use it.
                if (cached == GridCodeNone)
                    codes.Store(path, stamp,
                                kind == CCgnsFile::ZoneKindStructured ? quint32(GridCodeStructuredCgns)
                                                                      : quint32(GridCodeUnstructuredCgns));
                if (kind == CCgnsFile::ZoneKindUnstructured) {
                    // Both are done during this one opening: the counts cached here let
                    // ReadSeriesZoneCounts answer later without opening the file. Names gathered
                    // before a failed zone stay in the set.
                    CollectBoundaryNames(file, names);
                    CacheZoneCounts(file, path);
                }
                file.Close();
                return;
            }
            // Closed before the general detection below, which is given the path and not this
            // file.
            file.Close();
        }
    }
    // Reached when the file did not open or its first zone's kind is Other; the detection then
    // decides whether the names are worth a second opening.
    if (DetectGridFileType(path, false, true) == GridCodeUnstructuredCgns)
        ReadFileBoundaryNames(path, names);
}

void ReadCgnsSections(const QString &path, int zone, QSet<QString> &names)
{
    CCgnsFile file;
    if (!OpenCgnsForReading(file, path))
        return;
    int zones = 0;
    // The number is checked against the count first, because CgnsZoneOfNumber hands back (1,
    // number) for one past the last zone instead of failing. Out of range, `names` is left as it
    // was.
    if (zone >= 1 && CountCgnsZones(file, zones) && zone <= zones) {
        const CCgnsFile::SZoneRef at = CgnsZoneOfNumber(file, 1, zone);
        AddZoneBoundaryNames(file, at.base, at.zone, names);
    }
}

qint32 ReadFileBoundaryNames(const QString &path, QSet<QString> &names)
{
    CCgnsFile file;
    if (!OpenCgnsForReading(file, path))
        return 3;
    const qint32 collected = CollectBoundaryNames(file, names);
    // A failed close turns the result into 3 even when the names were collected; they remain in
    // the set.
    if (!CloseCgnsAfterReading(file))
        return 3;
    return collected;
}

namespace {

// Gathers the boundaries of a file's zones in turn: each name's kind as its
// first zone gives it, each overlapping pair and faceless name once.
class CFileBoundaryGather
{
public:
    void Add(const SCgnsZoneBoundaries &boundaries)
    {
        for (const SCgnsZoneBoundary &boundary : boundaries.boundaries) {
            // The first zone to use a name fixes its kind, so the order of the Add calls matters.
            if (!m_found.kinds.contains(boundary.name))
                m_found.kinds.insert(boundary.name, boundary.kind);
        }
        // The overlap list is flat, two names to a pair: A, B, C, D means A with B and C with D.
        // An unpaired last name is passed over. The pair is compared in its order, so B with A
        // counts as another one.
        for (int pair = 0; pair + 1 < boundaries.overlap.size(); pair += 2) {
            const QPair<QString, QString> named{boundaries.overlap.at(pair), boundaries.overlap.at(pair + 1)};
            if (!m_pairs.contains(named)) {
                m_pairs.insert(named);
                m_found.overlap << named.first << named.second;
            }
        }
        // The set answers whether the name was met before, while the list keeps the order in which
        // names came.
        for (const QString &name : boundaries.faceless) {
            if (!m_faceless.contains(name)) {
                m_faceless.insert(name);
                m_found.faceless.append(name);
            }
        }
        // Once one zone sets the flag, it stays set for the file.
        m_found.cornersOnly = m_found.cornersOnly || boundaries.cornersOnly;
        for (const QString &name : boundaries.faceSections)
            m_found.faceSections.insert(name);
    }
    const SCgnsFileBoundaries &Found() const { return m_found; }

private:
    SCgnsFileBoundaries m_found;
    // Serves only to tell repeats; the result itself is the flat list in m_found.
    QSet<QPair<QString, QString>> m_pairs;
    QSet<QString> m_faceless;
};

// The boundaries of the zone of that number when it is unstructured.
bool ReadUnstructuredZoneBoundaries(const CCgnsFile &file, const CCgnsFile::SZoneRef &at,
                                    SCgnsZoneBoundaries &boundaries)
{
    CCgnsFile::ZoneKind_e kind = CCgnsFile::ZoneKindOther;
    // The kind is asked first, so the boundaries of a structured zone are never read.
    return file.ZoneKind(at.base, at.zone, kind) && kind == CCgnsFile::ZoneKindUnstructured &&
           ReadCgnsZoneBoundaries(file, at.base, at.zone, boundaries);
}

} // namespace

// With a zone number of 1 or more only that zone is gathered, otherwise all zones. A file that
// does not open, a number past the last zone and a structured zone all give an empty result.
SCgnsFileBoundaries ReadCgnsFileBoundaries(const QString &path, int zone)
{
    CFileBoundaryGather gather;
    CCgnsFile file;
    if (!OpenCgnsForReading(file, path))
        return gather.Found();
    SCgnsZoneBoundaries boundaries;
    if (zone >= 1) {
        int zones = 0;
        if (CountCgnsZones(file, zones) && zone <= zones &&
            ReadUnstructuredZoneBoundaries(file, CgnsZoneOfNumber(file, 1, zone), boundaries))
            gather.Add(boundaries);
        return gather.Found();
    }
    std::vector<CCgnsFile::SZoneRef> zones;
    file.ListZones(zones);
    for (const CCgnsFile::SZoneRef &at : zones) {
        // A zone that is not unstructured or cannot be read is skipped and the others still count,
        // whereas CollectBoundaryNames stops at its first failure.
        if (ReadUnstructuredZoneBoundaries(file, at, boundaries))
            gather.Add(boundaries);
    }
    return gather.Found();
}

QMap<int, SCgnsFileBoundaries> ReadCgnsZoneBoundaryMap(const QString &path, SCgnsFileBoundaries *whole)
{
    QMap<int, SCgnsFileBoundaries> found;
    CFileBoundaryGather all;
    CCgnsFile file;
    if (OpenCgnsForReading(file, path)) {
        std::vector<CCgnsFile::SZoneRef> zones;
        file.ListZones(zones);
        SCgnsZoneBoundaries boundaries;
        for (size_t n = 0; n < zones.size(); ++n) {
            // Skipped zones keep their number: for an unstructured, a structured and another
            // unstructured zone the keys are 1 and 3.
            if (!ReadUnstructuredZoneBoundaries(file, zones[n], boundaries))
                continue;
            // A gatherer per zone keeps its result apart, while `all` builds up the whole file's
            // from the same read.
            CFileBoundaryGather one;
            one.Add(boundaries);
            found.insert(static_cast<int>(n + 1), one.Found());
            all.Add(boundaries);
        }
    }
    // Assigned even when the file did not open, so the caller's object never keeps what an earlier
    // call put there.
    if (whole)
        *whole = all.Found();
    return found;
}

qint32 CollectBoundaryNames(const CCgnsFile &file, QSet<QString> &names)
{
    std::vector<CCgnsFile::SZoneRef> zones;
    // A failed listing or zone ends the collection with 3; names of the zones before it are
    // already in the set.
    if (!file.ListZones(zones))
        return 3;
    for (const CCgnsFile::SZoneRef &z : zones) {
        if (!AddZoneBoundaryNames(file, z.base, z.zone, names))
            return 3;
    }
    return 0;
}

std::vector<SCgnsZoneInfo> ReadCgnsZoneInfos(const QString &path, bool sections)
{
    CCgnsFile file;
    if (!OpenCgnsForReading(file, path))
        return {};
    // The file is open anyway, so its reference state is cached for later queries.
    PrimeCgnsMetadataCache(file, path);
    return ReadCgnsZoneInfos(file, sections);
}

QSet<int> ReadCgnsPointsOnlyZones(const QString &path)
{
    QSet<int> numbers;
    for (const SCgnsZoneInfo &zone : ReadCgnsZoneInfos(path)) {
        if (zone.pointsOnly)
            numbers.insert(zone.number);
    }
    return numbers;
}

std::vector<SCgnsZoneInfo> ReadCgnsZoneInfos(const CCgnsFile &file, bool sections)
{
    std::vector<SCgnsZoneInfo> infos;
    std::vector<CCgnsFile::SZoneRef> zones;
    file.ListZones(zones);
    for (size_t n = 0; n < zones.size(); ++n) {
        const CCgnsFile::SZoneRef &z = zones[n];
        CCgnsFile::ZoneKind_e kind = CCgnsFile::ZoneKindOther;
        CCgnsFile::SZoneSize size;
        // The size is read only for unstructured zones, and the test for an empty list must
        // precede the use of sizes[0] below.
        if (!file.ZoneKind(z.base, z.zone, kind) || kind != CCgnsFile::ZoneKindUnstructured ||
            !file.ZoneSize(z.base, z.zone, size) || size.sizes.empty())
            continue;
        // Two numbers are kept: the zone's own within its base, and the one over all bases. The
        // sections are looked at only on request, so without it pointsOnly is false for every
        // zone, whatever it holds.
        infos.push_back(SCgnsZoneInfo{z.zone, z.base, size.name, size.sizes[0],
                                      sections && HoldsPointsOnly(file, z.base, z.zone), static_cast<qint32>(n + 1)});
    }
    return infos;
}

QMap<int, QString> ReadCgnsZoneNames(const QString &path)
{
    QMap<int, QString> names;
    CCgnsFile file;
    if (!OpenCgnsForReading(file, path))
        return names;
    std::vector<CCgnsFile::SZoneRef> zones;
    file.ListZones(zones);
    // Zones of every kind are named here. One whose size cannot be read leaves a gap in the keys
    // instead of moving the later numbers down.
    for (size_t n = 0; n < zones.size(); ++n) {
        CCgnsFile::SZoneSize size;
        if (file.ZoneSize(zones[n].base, zones[n].zone, size))
            names[static_cast<int>(n + 1)] = size.name;
    }
    return names;
}

bool HasFlowSolution(const QString &path)
{
    CCgnsFile file;
    if (!file.Open(path)) {
        DebugLog(QStringLiteral("HasFlowSolution: Failed to open file: %1").arg(path), 0, false, false);
        return false;
    }
    // The searches of a folder's reference state and histories that follow
    // need not open the file again.
    PrimeCgnsMetadataCache(file, path);
    std::vector<CCgnsFile::SZoneRef> zones;
    file.ListZones(zones);
    for (const CCgnsFile::SZoneRef &z : zones) {
        CReadProgress::Step();
        int solutions = 0;
        // One solution in any zone settles the answer; a zone whose count fails is passed over.
        if (file.SolutionCount(z.base, z.zone, solutions) && solutions > 0)
            return true;
    }
    return false;
}

QStringList ReadScalarNames(const QString &path, int zone)
{
    // The type is detected first, so a file that is not unstructured CGNS gives an empty list
    // without being opened for its fields.
    const quint32 code = DetectGridFileType(path, false, true);
    DebugLog(QStringLiteral("Trying to load scalar names from %1").arg(path), 2, false, false);
    return code == GridCodeUnstructuredCgns ? ReadCgnsScalarNames(path, zone) : QStringList();
}

QStringList ReadCgnsScalarNames(const QString &path, int zone)
{
    CCgnsFile file;
    if (!file.Open(path))
        return {};
    // Zero and negative numbers mean the first zone.
    const CCgnsFile::SZoneRef z = CgnsZoneOfNumber(file, 1, zone > 0 ? zone : 1);
    int fields = 0;
    // Fields are taken from the zone's first solution alone, the index 1 here and in the loop.
    if (!file.FieldCount(z.base, z.zone, 1, fields))
        return {};
    QStringList names;
    for (int f = 1; f <= fields; ++f) {
        CReadProgress::Step();
        QString name;
        // A field the reader would refuse is left out, so the names offered are those that can be
        // loaded.
        if (CCgnsRefusedFields::ReadableField(file, z.base, z.zone, 1, f, name))
            names.append(name);
    }
    if (!CloseCgnsAfterReading(file))
        return {};
    return names;
}

// Adds up the vertices and cells of one zone number over a series of files, taking each file's
// counts from the cache or reading and caching them. Two files of 100 and 150 vertices give 250.
// The first failure ends the call, with `totals` holding the files added so far; an empty list
// returns loaded with the starting totals.
qint32 ReadSeriesZoneCounts(const QStringList &files, int base, int zone, SCgnsZoneCounts &totals,
                            CCgnsFile *counted)
{
    totals = SCgnsZoneCounts{0, 0, -1, -1};
    TFileStampedCache<SCgnsZoneCounts> &cache = CGridFileCaches::Instance().ZoneCounts();
    CCgnsFile lock;
    for (int f = 0; f < files.size(); ++f) {
        const QString &path = files[f];
        const QString key = CGridFileCaches::ZoneCountKey(path, base, zone);
        // Taken before the file is read: if the file is rewritten meanwhile, the entry is stored
        // under the old stamp and no longer matches.
        const SFileStamp stamp = SFileStamp::Of(path);
        SCgnsZoneCounts counts;
        if (std::optional<SCgnsZoneCounts> cached = cache.Find(key, stamp)) {
            counts = *cached;
        } else {
            CCgnsFile own;
            // The caller's file is used only for a series of one. When the counts come from the
            // cache it is not opened at all, so the caller cannot take it for open after a
            // success.
            CCgnsFile &file = counted != nullptr && files.size() == 1 ? *counted : own;
            if (!OpenCgnsForReading(file, path))
                return LoadStateFailed;
            const CCgnsFile::SZoneRef at = CgnsZoneOfNumber(file, base, zone);
            const bool read = ReadZoneCounts(file, at.base, at.zone, counts);
            // The local file is closed after every read. The caller's is closed only after a
            // failed one and otherwise left open for the caller to go on with.
            if ((&file == &own || !read) && !CloseCgnsAfterReading(file))
                return LoadStateFailed;
            if (!read)
                return LoadStateFailed;
            cache.Store(key, stamp, counts);
        }
        constexpr qint64 kMax = std::numeric_limits<qint64>::max();
        // Comparing with what is left below the maximum avoids the overflow that adding first
        // would cause. Negative counts are ruled out before that, as they would pass the
        // comparison.
        if (counts.vertices < 0 || counts.cells < 0 || counts.vertices > kMax - totals.vertices ||
            counts.cells > kMax - totals.cells)
            return FailCgnsRead(QStringLiteral("CGNS zone %1 of %2 holds more vertices or cells than can be counted")
                                    .arg(zone)
                                    .arg(path),
                                LoadStateFailed);
        totals.vertices += counts.vertices;
        totals.cells += counts.cells;
        // Coordinates, indexes, runs and cell type are not summed: they describe the first file
        // alone.
        if (f == 0) {
            // Too few coordinates is a state of its own, unsupported rather than failed.
            // ReadZoneCounts reports it as a negative count and leaves the decision to this point.
            if (counts.coordinates < 0)
                return FailCgnsRead(QStringLiteral("Fewer than three coordinates in zone %1 of %2").arg(zone).arg(path),
                                LoadStateUnsupported);
            totals.coordinates = counts.coordinates;
            totals.indexes = counts.indexes;
            std::copy(counts.runs, counts.runs + 4, totals.runs);
            totals.cellType = counts.cellType;
        }
    }
    return LoadStateLoaded;
}

// Counts the vertices, cells and connectivity entries of one unstructured zone, checking each
// declared number against what the file stores before a caller allocates by it. On false the
// reason has been noted, and `counts` may be partly filled and must not be used.
bool ReadZoneCounts(const CCgnsFile &file, int base, int zone, SCgnsZoneCounts &counts)
{
    CCgnsFile::ZoneKind_e kind = CCgnsFile::ZoneKindOther;
    CCgnsFile::SZoneSize size;
    // Guarantees a first size, which the checks and messages below read as the vertex count.
    if (!file.ZoneSize(base, zone, size) || size.sizes.empty()) {
        qDebug().noquote() << "failed to read zones:" << CCgnsFile::LastError();
        CCgnsReadRefusal::Note(
            QStringLiteral("failed to read %1: %2").arg(file.ZonePlace(base, zone), CCgnsFile::LastError()));
        return false;
    }
    if (!file.ZoneKind(base, zone, kind) || kind != CCgnsFile::ZoneKindUnstructured || size.sizes[0] < 0) {
        qDebug().noquote() << "failed to read zones: zone" << zone << "of base" << base << "is not unstructured";
        const QString type = file.ZoneKindFault(base, zone);
        CCgnsReadRefusal::Note(type.isEmpty() ? QStringLiteral("%1 is not an unstructured zone of %2 vertices")
                                                    .arg(file.ZonePlace(base, zone))
                                                    .arg(size.sizes[0])
                                              : type);
        return false;
    }
    // Comes before the counts are taken, so a zone refused for its shape is never sized by them.
    if (const QString shape = UnstructuredSizeRefusal(file, base, zone); !shape.isEmpty()) {
        CCgnsReadRefusal::Note(shape);
        return false;
    }
    counts.vertices = size.sizes[0];
    int coordinates = 0;
    // Marked before the coordinates are listed, so that damage found later can be tied to this
    // listing.
    const quint64 listed = file.Mark();
    // -1 stands for a failed count as well as for fewer than three coordinates; which of them it
    // was is looked into next. If no fault turns up, the function goes on with -1.
    counts.coordinates = file.CoordinateCount(base, zone, coordinates) && coordinates >= 3 ? coordinates : -1;
    // A coordinate left out as damaged is named with its damage.
    QString fault;
    // The first coordinate with a fault is the one named; after that the condition skips the rest.
    for (const char *name : {"CoordinateX", "CoordinateY", "CoordinateZ"}) {
        if (counts.coordinates < 0 && fault.isEmpty())
            fault = file.CoordinateFault(base, zone, name);
    }
    // Only when no single coordinate explains the lack is the damage met during the listing used.
    if (counts.coordinates < 0 && fault.isEmpty())
        fault = file.Damage(listed);
    if (!fault.isEmpty()) {
        FailCgnsRead(QStringLiteral("failed to read vertices coordinates from CGNS file: %1: %2")
                         .arg(file.ZonePlace(base, zone), fault));
        return false;
    }
    // The arrays are allocated by the count: it must be what the file holds.
    if (const QString unstored =
            counts.coordinates > 0 ? UnstoredVerticesFault(file, base, zone, counts.vertices) : QString();
        !unstored.isEmpty()) {
        const QString message = QStringLiteral("failed to read vertices coordinates from CGNS file: %1").arg(unstored);
        DebugLog(message, 2, false, false);
        CCgnsReadRefusal::Note(message);
        return false;
    }
    // Cells: those of the volume sections and of the MIXED ones, whose data
    // the read takes whole.
    int sections = 0;
    // A zone whose sections cannot be counted goes on as one without sections, hence with no
    // cells.
    if (!file.SectionCount(base, zone, sections))
        sections = 0;
    counts.cells = 0;
    counts.indexes = 0;
    // The limits are read once, at the first MIXED section.
    std::optional<CMemoryBudget> budget;
    for (int s = 1; s <= sections; ++s) {
        CCgnsFile::SSection section;
        SCgnsSectionRoles roles;
        if (!file.Section(base, zone, s, section)) {
            FailCgnsRead(QStringLiteral("failed to read section %1 of %2: %3")
                             .arg(s)
                             .arg(file.ZonePlace(base, zone), CCgnsFile::LastError()));
            return false;
        }
        const bool mixed = section.elementType == CgnsMixed;
        qint64 elements = 0;
        // Sections of faces, points or lines add neither cells nor indexes. A MIXED section has
        // role Other in the table and must be let through by its own test. Ranges that are empty
        // or number no elements are passed over as well.
        if ((!mixed && CgnsElementRole(section.elementType) != ECgnsElementRole::Cell) ||
            !CgnsRangeElements(section.first, section.last, elements) || elements == 0)
            continue;
        // Every element takes at least one entry of the section's data, so
        // the count cannot exceed what the file holds.
        qint64 size = 0;
        const quint64 mark = file.Mark();
        const bool sized = file.ElementDataSize(base, zone, s, size);
        // A section of 8000 entries that declares a million elements is refused here, before any
        // array is sized by that number.
        if (!sized || size < elements) {
            const QString damage = file.Damage(mark);
            // With neither damage nor a library error the text stays empty, which selects the
            // message that sets the declared elements against the entries.
            const QString fault = !damage.isEmpty() ? damage : !sized ? CCgnsFile::LastError() : QString();
            FailCgnsRead(fault.isEmpty()
                             ? QStringLiteral("Failure on reading polygons: section %1 of %2 declares %3 elements in "
                                              "%4 entries")
                                   .arg(section.name, file.ZonePlace(base, zone))
                                   .arg(elements)
                                   .arg(size)
                             : QStringLiteral("Failure on reading polygons: section %1 of %2: %3")
                                   .arg(section.name, file.ZonePlace(base, zone), fault));
            return false;
        }
        // Tested with all elements of the section, of which the cells of a MIXED one are at most a
        // part, so the addition below cannot overflow in either case.
        if (elements > std::numeric_limits<qint64>::max() - counts.cells) {
            FailCgnsRead(QStringLiteral("%1 holds more cells than can be counted").arg(file.ZonePlace(base, zone)));
            return false;
        }
        if (mixed && !budget)
            budget.emplace();
        QString memory;
        // The text in `memory` tells data too large for the budget from data that cannot be read,
        // and so picks the message.
        if (mixed && !ReadSectionRoles(file, base, zone, s, roles, *budget, &memory)) {
            FailCgnsRead(memory.isEmpty() ? QStringLiteral("Unreadable elements in section %1 of %2")
                                                .arg(section.name, file.ZonePlace(base, zone))
                                          : QStringLiteral("the elements of section %1 of %2 cannot be held: %3")
                                                .arg(section.name, file.ZonePlace(base, zone), memory));
            return false;
        }
        // A uniform section here consists of cells alone, so its range is the count. Ten TETRA_4
        // and a MIXED section of two HEXA_8 and one QUAD_4 make 12 cells.
        counts.cells += mixed ? roles.cells : elements;
        // Entries are counted whole, with the type codes and faces of MIXED data: the same example
        // gives 40 + 23 = 63. A sum past 64 bits becomes -1 and stays so for the remaining
        // sections, without failing the zone.
        counts.indexes = counts.indexes >= 0 && size <= std::numeric_limits<qint64>::max() - counts.indexes
                             ? counts.indexes + size
                             : -1;
    }
    return true;
}

void CacheZoneCounts(const CCgnsFile &file, const QString &path)
{
    const SFileStamp stamp = SFileStamp::Of(path);
    std::vector<CCgnsFile::SZoneRef> zones;
    file.ListZones(zones);
    for (size_t n = 0; n < zones.size(); ++n) {
        const CCgnsFile::SZoneRef &z = zones[n];
        CCgnsFile::ZoneKind_e kind = CCgnsFile::ZoneKindOther;
        SCgnsZoneCounts counts;
        // A zone that is not unstructured or cannot be counted gets no entry, so a later request
        // for it reads the file again.
        if (!file.ZoneKind(z.base, z.zone, kind) || kind != CCgnsFile::ZoneKindUnstructured ||
            !ReadZoneCounts(file, z.base, z.zone, counts))
            continue;
        // Keyed as the reader asks: by the zone's number over every base.
        // An entry of the same counts keeps the runs a read found.
        const QString key = CGridFileCaches::ZoneCountKey(path, 1, static_cast<int>(n + 1));
        const std::optional<SCgnsZoneCounts> cached = CGridFileCaches::Instance().ZoneCounts().Find(key, stamp);
        // Storing unconditionally would overwrite those runs with the ones of a fresh count. A
        // different coordinate number still replaces the entry, even at equal sizes.
        if (!cached || !cached->SameSizes(counts) || cached->coordinates != counts.coordinates)
            CGridFileCaches::Instance().ZoneCounts().Store(key, stamp, counts);
    }
}
