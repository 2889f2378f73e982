/*
 * Lists the fields of CGNS zones and reads field values and coordinates into arrays, joining the
 * files of a series end to end. The series reads first total the counts the files declare,
 * allocate once and then fill the array file by file, with a running offset checked against its
 * capacity. ReadCgnsField instead finds its zone by name in each file and grows the array as it
 * goes. A complete listing of a zone is also handed to CCgnsFieldListings for later lookups.
 * Memory is asked of CMemoryBudget before the value and node arrays are made.
 */
#include "io/cgns/unstructured/CgnsFieldQueries.h"

#include "data/memory/CMemoryBudget.h"

#include "data/grid/IGrid.h"
#include "data/memory/IMemoryItem.h"
#include "data/task/CReadProgress.h"
#include "foundation/CDebugLog.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/unstructured/CCgnsFieldListings.h"
#include "io/cgns/zones/CCgnsReadRefusal.h"
#include "io/cgns/zones/CCgnsRefusedFields.h"
#include "io/cgns/zones/CgnsReadSteps.h"
#include "io/cgns/zones/CgnsZoneNumbers.h"
#include "io/cgns/zones/CgnsZoneQueries.h"
#include "io/cgns/unstructured/CgnsZoneFieldRead.h"
#include "io/cgns/unstructured/UnstructuredCgnsGrid.h"
#include "io/solver_output/CgnsResultSeries.h"

#include <QDebug>
#include <QFileInfo>
#include <QPair>
#include <QHash>

#include <algorithm>
#include <limits>
#include <new>

namespace {

// The series reads, ReadZoneFieldInfos and the vertex count look their zones up in this base; the
// other functions get the base from their caller or, in ReadCgnsField, from the zone found by
// name.
constexpr int kBase = 1;

// The match is exact and case-sensitive, so "x" is looked up as an ordinary field. ReadZoneSeries
// relies on the names being one letter long when it turns the letter into an axis number.
bool IsCoordinateName(const QString &name)
{
    return name == QLatin1String("X") || name == QLatin1String("Y") || name == QLatin1String("Z");
}

void LogDetail(const QString &message)
{
    DebugLog(message, 2, false, false);
}

// A refusal of the read, logged as LogDetail does.
void LogRefusal(const QString &message)
{
    LogDetail(message);
    CCgnsReadRefusal::Note(message);
}

// Allocates the values when what the process may use leaves room for them
// (`also` bytes more per value taken beside them), asked at exactly what
// the array takes; false, the refusal logged naming `what`, when it does
// not.
bool Allocate(std::vector<double> &values, qint64 count, const QString &what, qint64 also = 0)
{
    // Asked before the allocation, with the bytes of one value and its companions together:
    // 1,000,000 values ask for 8,000,000 bytes when `also` is 0 and for 24,000,000 when it is 16.
    if (const CMemoryBudget budget; !budget.Fits(count, qint64(sizeof(double)) + also)) {
        LogRefusal(QStringLiteral("failed to assign memory of %1 %2: %3")
                       .arg(count)
                       .arg(what, budget.Refusal(count, qint64(sizeof(double)) + also)));
        return false;
    }
    // The allocation can fail even after the budget agreed, so the exception is turned into false
    // here and does not leave the reader.
    try {
        values.assign(static_cast<size_t>(count), 0.0);
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

// The value total of the zone over the files at the location (vertices,
// or cells for 2), checked to have three coordinates in the first file;
// false when it cannot be read or is 0.
bool CountSeriesValues(const QStringList &files, int zone, qint32 location, qint64 &count)
{
    int coordinates = 0;
    SCgnsZoneCounts totals;
    // The empty check has to come first, because front() needs at least one file.
    if (files.isEmpty() || ReadCoordinateCount(files.front(), coordinates, kBase, zone) != LoadStateLoaded ||
        ReadSeriesZoneCounts(files, kBase, zone, totals) != LoadStateLoaded)
        return false;
    // Any location other than 2 counts as vertices, so callers must sort out other values
    // themselves.
    count = location == 2 ? totals.cells : totals.vertices;
    return count > 0;
}

// Reads the field at the location from the flow solution holding it in the
// zone of every file into values, which hold the series' total there.
bool ReadSeriesField(const QStringList &files, const QString &fieldName, qint32 location, int zone,
                     std::vector<double> &values)
{
    const qint64 capacity = static_cast<qint64>(values.size());
    qint64 offset = 0;
    for (const QString &path : files) {
        CCgnsFile file;
        if (!OpenCgnsForReading(file, path))
            return false;
        const CCgnsFile::SZoneRef at = CgnsZoneOfNumber(file, kBase, zone);
        const qint64 n = ZoneLocationCount(file, at.base, at.zone, location);
        // Written as a subtraction so that a huge declared count cannot overflow a sum. With
        // capacity 100 and offset 60, n = 50 exceeds the 40 places left and is refused before
        // anything is written. The total was taken in an earlier pass over the files, so it is
        // checked again here against what each file says now.
        if (n < 0 || n > capacity - offset) {
            LogDetail(QStringLiteral("CGNS value overflow in %1: zone declares %2 values at offset %3, but only %4 "
                                     "were allocated")
                          .arg(path)
                          .arg(n)
                          .arg(offset)
                          .arg(capacity));
            return false;
        }
        // The field may sit in another solution from one file to the next, so the number is looked
        // up for each file; 0 means none holds it.
        const int solution = FindZoneFieldSolution(file, path, at.base, at.zone, fieldName, location);
        if (solution == 0 ||
            !ReadZoneFieldCore(file, at.base, at.zone, solution, fieldName, location, n, values.data() + offset))
            return false;
        // A close that fails makes the whole read fail although the values are already in the
        // array; ReadZoneSeries then clears them.
        if (!CloseCgnsAfterReading(file))
            return false;
        offset += n;
    }
    return true;
}

// Reads the named field or coordinate of the series at the location into
// values; with a grid its nodes are read first.
bool ReadZoneSeries(const QStringList &files, const QString &fieldName, qint32 location, std::vector<double> &values,
                    qint64 &count, IGrid *grid, int zone)
{
    CCgnsFile lock;
    values.clear();
    count = 0;
    const int z = zone > 0 ? zone : 1;
    // A field named X at the cells is read as an ordinary field; the three names mean coordinates
    // only away from location 2.
    const bool coordinate = location != 2 && IsCoordinateName(fieldName);
    qint64 vertices = 0;
    qint64 total = 0;
    // Vertices are counted even for a cell field: the grid's nodes need that number, and it is the
    // capacity for a coordinate read. For a coordinate both counts are the vertex total.
    if (!CountSeriesValues(files, z, 1, vertices) || !CountSeriesValues(files, z, coordinate ? 1 : location, total))
        return false;
    // The nodes go in before the values are allocated, so the grid can already be filled when a
    // later step fails; the caller must go by the result, not by the grid.
    if (grid != nullptr && LoadSeriesCoordinates(*grid, vertices, files, kBase, z) != LoadStateLoaded)
        return false;
    if (!Allocate(values, total, QStringLiteral("values of %1").arg(fieldName)))
        return false;
    bool read = false;
    if (coordinate) {
        double *axes[3] = {nullptr, nullptr, nullptr};
        // X gives index 0, Y gives 1 and Z gives 2, so for "Y" the first and third pointers stay
        // null and just the Y values are read. The index is in range because IsCoordinateName let
        // only these three letters through.
        axes[fieldName.at(0).unicode() - 'X'] = values.data();
        read = ReadSeriesCoordinates(files, kBase, z, vertices, axes[0], axes[1], axes[2]) == LoadStateLoaded;
    } else {
        read = ReadSeriesField(files, fieldName, location, z, values);
    }
    // A failure in a later file leaves the earlier files' values in the array; clearing them keeps
    // a partial series from the caller, and count is still 0.
    if (!read) {
        values.clear();
        return false;
    }
    count = total;
    return true;
}

} // namespace

bool ReadCgnsFieldInfos(const QString &path, int base, int zone, std::vector<SCgnsFieldInfo> &infos)
{
    infos.clear();
    CCgnsFile file;
    if (!file.Open(path)) {
        qWarning().noquote() << "Cannot inspect CGNS fields:" << path;
        return false;
    }
    return ReadCgnsFieldInfos(file, path, base, zone, infos);
}

// Goes through the solutions and their fields once, building infos and the node record of each
// solution in step. The failing exits go through `fail`, so a half-built list never gets out, and
// only a listing that also passes the last damage check is kept for later reads.
bool ReadCgnsFieldInfos(const CCgnsFile &file, const QString &path, int base, int zone,
                        std::vector<SCgnsFieldInfo> &infos)
{
    infos.clear();
    // Taken before the queries below, so that Keep can compare it with the stamp after the last of
    // them: when the file was rewritten in between the two differ and the listing is not kept.
    const SFileStamp stamp = SFileStamp::Of(path);
    const auto fail = [&](const QString &reason) {
        qWarning().noquote() << "Cannot inspect CGNS fields:" << path << base << zone << reason;
        CCgnsReadRefusal::Note(reason);
        infos.clear();
        return false;
    };
    const quint64 mark = file.Mark();
    const auto damaged = [&]() {
        // A recorded damage is the more exact reason, so it goes first; the library's last error
        // serves when there is none.
        const QString damage = file.Damage(mark);
        return fail(damage.isEmpty() ? QStringLiteral("the flow solutions of %1 cannot be read: %2")
                                           .arg(file.ZonePlace(base, zone), CCgnsFile::LastError())
                                     : damage);
    };
    int solutions = 0;
    if (!file.SolutionCount(base, zone, solutions))
        return damaged();
    // The solution holding each name met so far at each location.
    QHash<QPair<QString, qint32>, int> seen;
    // Solutions are numbered from 1. With 3 of them solutionNames has 4 places, indexed by s with
    // place 0 unused, while solutionNodes has 3, indexed by s - 1 as CCgnsFieldListings expects.
    // The max keeps a negative count from turning into a huge size.
    std::vector<QString> solutionNames(static_cast<size_t>(std::max(solutions, 0)) + 1);
    std::vector<CCgnsFile::SSolutionNodes> solutionNodes(static_cast<size_t>(std::max(solutions, 0)));
    for (int s = 1; s <= solutions; ++s) {
        QString &solutionName = solutionNames[static_cast<size_t>(s)];
        int location = 0;
        int gridLocation = 0;
        if (!file.SolutionInfo(base, zone, s, solutionName, location, &gridLocation))
            return damaged();
        int fields = 0;
        if (!file.FieldCount(base, zone, s, fields))
            return damaged();
        // Skipping here leaves the solution's node record at its default and its field names out
        // of `seen`, so they cannot clash with the same names at the vertices or cells.
        if (location == 0) {
            // Its fields are told once, as those of another location.
            CCgnsRefusedFields::Note(QStringLiteral("the fields of FlowSolution '%1' of %2 lie at %3, which is not "
                                                    "read")
                                         .arg(solutionName, file.ZonePlace(base, zone),
                                              CCgnsFile::GridLocationName(gridLocation)));
            continue;
        }
        file.ListedSolutionNodes(base, zone, s, solutionNodes[static_cast<size_t>(s - 1)]);
        for (int f = 1; f <= fields; ++f) {
            CReadProgress::Step();
            QString name;
            if (!file.FieldName(base, zone, s, f, name))
                return damaged();
            // A field whose array is not read is left out, and noted.
            if (!CCgnsRefusedFields::ReadableField(file, base, zone, s, f, name))
                continue;
            // Name and location together make the key. Pressure at the vertices in solution 1 and
            // at the cells in solution 2 gives two entries; Pressure at the vertices in both fails
            // the listing, since a read by name and location could not choose between them.
            const auto known = seen.constFind({name, location});
            if (known != seen.constEnd()) {
                qWarning().noquote() << "Ambiguous CGNS field in multiple FlowSolution nodes:" << path << name;
                return fail(QStringLiteral("%1 holds the field '%2' at %3 in two flow solutions, '%4' and '%5'")
                                .arg(file.ZonePlace(base, zone), name, CCgnsFile::GridLocationName(gridLocation),
                                     solutionNames[static_cast<size_t>(*known)], solutionName));
            }
            seen.insert({name, location}, s);
            infos.push_back(SCgnsFieldInfo{name, location, s});
        }
    }
    // A field or solution node the check refused refuses the listing.
    if (!file.Damage(mark).isEmpty())
        return damaged();
    // Comes last, so that a listing cut short by an error is never stored.
    CCgnsFieldListings::Instance().Keep(path, stamp, base, zone, infos, solutionNodes);
    return true;
}

bool ReadZoneFieldInfos(const QString &path, int zone, std::vector<SCgnsFieldInfo> &infos)
{
    CCgnsFile file;
    if (!OpenCgnsForReading(file, path)) {
        CCgnsReadRefusal::Note(CCgnsFile::LastError());
        return false;
    }
    const CCgnsFile::SZoneRef at = CgnsZoneOfNumber(file, kBase, zone > 0 ? zone : 1);
    // ReadCgnsFieldInfos empties the list it is given, so it gets one of its own and the fields
    // the caller has already gathered in infos survive.
    std::vector<SCgnsFieldInfo> own;
    if (!ReadCgnsFieldInfos(file, path, at.base, at.zone, own))
        return false;
    infos.insert(infos.end(), own.begin(), own.end());
    return CloseCgnsAfterReading(file);
}

// Each file goes through the same steps: zone by name, solution, declared size, limits, growth,
// read. Zone and solution numbers are looked up per file because they may differ from file to
// file, while the names must not.
bool ReadCgnsField(const QStringList &files, const QString &zoneName, const QString &fieldName, qint32 location,
                   std::vector<double> &values)
{
    values.clear();
    if (files.isEmpty())
        return false;
    const bool coordinate = location == 1 && IsCoordinateName(fieldName);
    const auto fail = [&values]() {
        values.clear();
        return false;
    };
    for (const QString &path : files) {
        const std::vector<SCgnsZoneInfo> zones = ReadCgnsZoneInfos(path);
        // Points into `zones`, so it is valid only within this pass of the loop.
        const SCgnsZoneInfo *found = nullptr;
        int matches = 0;
        for (const SCgnsZoneInfo &zone : zones) {
            if (zone.name == zoneName) {
                found = &zone;
                ++matches;
            }
        }
        // Two zones of the same name are refused like none at all, because `found` would then
        // merely be the last of them.
        if (matches != 1) {
            qWarning().noquote() << "Missing or ambiguous CGNS solution zone:" << path << zoneName;
            return fail();
        }
        int solution = 0;
        // Coordinates belong to the zone and not to a flow solution, so for them the number stays
        // 0 and is not used.
        if (!coordinate) {
            std::vector<SCgnsFieldInfo> infos;
            if (!ReadCgnsFieldInfos(path, found->base, found->zone, infos))
                return fail();
            // At most one entry can match, because the listing fails when a name is held twice at
            // one location.
            for (const SCgnsFieldInfo &info : infos) {
                if (info.name == fieldName && info.location == location)
                    solution = info.solution;
            }
            if (solution == 0) {
                qWarning().noquote() << "Missing CGNS field:" << path << zoneName << fieldName << location;
                return fail();
            }
        }

        CCgnsFile file;
        if (!file.Open(path)) {
            qWarning().noquote() << "Cannot read CGNS field file:" << path;
            return fail();
        }
        CCgnsFile::SZoneSize size;
        // An unstructured zone's size gives vertices first and cells second, hence index 0 for
        // location 1 and index 1 for any other. With fewer than two entries the zone counts as
        // unsized and count is 0.
        const bool sized = file.ZoneSize(found->base, found->zone, size) && size.sizes.size() >= 2;
        const qint64 count = sized ? size.sizes[location == 1 ? 0 : 1] : 0;
        // The size is the zone's word: nothing is allocated for more entries
        // than the file can hold (4 bytes each at least) or, at vertices, than
        // its coordinates store.
        const bool held = count <= QFileInfo(path).size() / qint64(sizeof(float)) &&
                          (location != 1 || UnstoredCoordinate(file, found->base, found->zone, count) == nullptr);
        // A 4,000-byte file passes `held` with at most 1,000 entries. The sum over the files must
        // also stay within 2,147,483,647 values: 2,000,000,000 read so far plus 200,000,000 more
        // is refused.
        if (!sized || count <= 0 || !held ||
            static_cast<qint64>(values.size()) + count > std::numeric_limits<qint32>::max()) {
            qWarning().noquote() << "Invalid CGNS field extent:" << path << zoneName << count << CCgnsFile::LastError();
            return fail();
        }
        // The old size is where this file's values begin: after 100 values from the first file,
        // the next file's 50 go to indices 100 to 149. It is kept as an index because the resize
        // may move the array.
        const size_t at = values.size();
        if (const CMemoryBudget budget; !budget.Fits(count, sizeof(double))) {
            LogRefusal(QStringLiteral("zone '%1' declares %2 values of %3: %4")
                           .arg(zoneName)
                           .arg(count)
                           .arg(fieldName, budget.Refusal(count, sizeof(double))));
            return fail();
        }
        try {
            values.resize(at + static_cast<size_t>(count));
        } catch (const std::bad_alloc &) {
            return fail();
        }
        // Turns "X" into "CoordinateX", the node name CGNS uses; for an ordinary field the result
        // is not used.
        const QByteArray name = (QStringLiteral("Coordinate") + fieldName).toUtf8();
        const bool read =
            coordinate ? file.ReadCoordinate(found->base, found->zone, name.constData(), count, values.data() + at)
                       : ReadZoneFieldCore(file, found->base, found->zone, solution, fieldName, location, count,
                                           values.data() + at);
        if (!read) {
            qWarning().noquote() << "Cannot read CGNS field:" << path << zoneName << fieldName
                                 << CCgnsFile::LastError();
            return fail();
        }
    }
    return true;
}

bool ReadVertexScalar(const QStringList &files, const QString &fieldName, std::vector<double> &values, qint64 &count,
                      int zone)
{
    return ReadZoneSeries(files, fieldName, 1, values, count, nullptr, zone);
}

bool ReadZoneScalar(const QStringList &files, const QString &fieldName, qint32 location, std::vector<double> &values,
                    qint64 &count, int zone)
{
    return ReadZoneSeries(files, fieldName, location, values, count, nullptr, zone);
}

// Passing the grid is what makes ReadZoneSeries load the nodes ahead of the values. The nodes are
// the zone's vertices whatever the location, so at location 2 count is the cell total and need not
// equal the grid's node count.
bool ReadVertexScalarWithGrid(const QStringList &files, const QString &fieldName, std::vector<double> &values,
                              qint64 &count, IGrid &grid, int zone, qint32 location)
{
    return ReadZoneSeries(files, fieldName, location, values, count, &grid, zone);
}

bool ReadZoneNodes(const QString &path, int base, int zone, std::vector<DVector3D> &points)
{
    points.clear();
    CCgnsFile file;
    if (!OpenCgnsForReading(file, path))
        return false;
    // Held in a variable so that the file is closed after a failed read as well as after a good
    // one.
    const bool read = ReadZoneNodes(file, path, base, zone, points);
    file.Close();
    return read;
}

// The points are made only once all three axes have been read, so a failure on any axis leaves the
// list empty.
bool ReadZoneNodes(const CCgnsFile &file, const QString &path, int base, int zone, std::vector<DVector3D> &points)
{
    points.clear();
    CCgnsFile::SZoneSize size;
    if (!file.ZoneSize(base, zone, size) || size.sizes.empty()) {
        DebugLog(QStringLiteral("Failed to read zone %1 of base %2 in %3").arg(zone).arg(base).arg(path), 0, false,
                 false);
        return false;
    }
    const qint64 n = size.sizes[0];
    // A zone without vertices gives false, not an empty success.
    if (n <= 0)
        return false;
    const auto failed = [&](const char *name) {
        DebugLog(QStringLiteral("Failed to read %1 for zone %2 of base %3 in %4")
                     .arg(QLatin1String(name))
                     .arg(zone)
                     .arg(base)
                     .arg(path),
                 0, false, false);
        return false;
    };
    // Nothing is allocated for a count the coordinate arrays do not hold.
    if (const char *name = UnstoredCoordinate(file, base, zone, n))
        return failed(name);
    // Each axis is read as an array of its own and the three are then woven into points, so both
    // forms are in memory together until the function returns.
    std::vector<double> axes[3];
    const char *names[3] = {"CoordinateX", "CoordinateY", "CoordinateZ"};
    for (int axis = 0; axis < 3; ++axis) {
        // The first axis asks for all three and the points made of them.
        const qint64 also = axis == 0 ? qint64(2 * sizeof(double) + sizeof(DVector3D)) : 0;
        // For axis 0 each vertex asks for 8 + 16 bytes and one DVector3D, which refuses a zone too
        // large before its first array is read; the later axes ask for just their own 8 bytes.
        if (!Allocate(axes[axis], n, QStringLiteral("vertices"), also))
            return false;
        if (!file.ReadCoordinate(base, zone, names[axis], n, axes[axis].data()))
            return failed(names[axis]);
    }
    points.reserve(static_cast<size_t>(n));
    for (size_t v = 0; v < static_cast<size_t>(n); ++v)
        points.push_back(DVector3D{axes[0][v], axes[1][v], axes[2][v]});
    return true;
}

// Works from the grid's block index and file name alone and reads none of its nodes. The -1 keeps
// a series that cannot be read apart from a total of 0.
qint64 UnstructuredCgnsVertexCount(const IGrid &grid)
{
    const int zone = CgnsBlockZoneNumber(grid.GetBlockIndex());
    const QStringList files = FindCgnsResultFiles(grid.GetFileName());
    SCgnsZoneCounts totals;
    if (files.isEmpty() || ReadSeriesZoneCounts(files, kBase, zone, totals) != LoadStateLoaded)
        return -1;
    return totals.vertices;
}

qint32 ReadCoordinateCount(const QString &path, int &count, int base, int zone)
{
    CCgnsFile file;
    if (!OpenCgnsForReading(file, path))
        return LoadStateFailed;
    const CCgnsFile::SZoneRef at = CgnsZoneOfNumber(file, base, zone);
    // A count that cannot be read and one below 3 give the same result, so the caller should use
    // count only after LoadStateLoaded.
    if (!file.CoordinateCount(at.base, at.zone, count) || count < 3)
        return LoadStateUnsupported;
    if (!CloseCgnsAfterReading(file))
        return LoadStateFailed;
    return LoadStateLoaded;
}

qint32 LoadSeriesCoordinates(IGrid &grid, qint64 n, const QStringList &files, int base, int zone,
                             QMap<QString, qint64> *offsets)
{
    // The budget is asked first, and AllocateNodes runs only when it agrees. Three doubles make 24
    // bytes a vertex, so 1,000,000 vertices ask for 24,000,000 bytes. Either refusal gives the
    // same result.
    if (const CMemoryBudget budget; !budget.Fits(n, 3 * qint64(sizeof(double))) || !grid.AllocateNodes(n)) {
        LogRefusal(QStringLiteral("failed to assign memory of %1 vertices: %2")
                       .arg(n)
                       .arg(budget.Refusal(n, 3 * qint64(sizeof(double)))));
        return LoadStateOutOfMemory;
    }
    int coordinates = 0;
    // Checked after the allocation and for the first file only. On any result but LoadStateLoaded
    // the grid may hold nodes that are not filled, or only in part.
    if (files.isEmpty() || ReadCoordinateCount(files.front(), coordinates, base, zone) != LoadStateLoaded)
        return LoadStateUnsupported;
    // The nodes form a plain list without rows or layers, so all of them lie along the first
    // dimension.
    grid.SetNodeDims(IVector3D{n, 1, 1});
    return ReadSeriesCoordinates(files, base, zone, n, grid.GetCoordinateArray(0), grid.GetCoordinateArray(1),
                                 grid.GetCoordinateArray(2), offsets);
}

qint32 ReadSeriesCoordinates(const QStringList &files, int base, int zone, qint64 capacity, double *x, double *y,
                             double *z, QMap<QString, qint64> *offsets)
{
    CCgnsFile lock;
    qint64 offset = 0;
    for (const QString &path : files) {
        CCgnsFile file;
        if (!OpenCgnsForReading(file, path))
            return LoadStateFailed;
        const CCgnsFile::SZoneRef at = CgnsZoneOfNumber(file, base, zone);
        CCgnsFile::SZoneSize size;
        // The arrays carry no length, so the declared size is checked against the room left before
        // anything is written: with capacity 150 and 100 vertices in place, a file declaring 60
        // fails.
        if (!file.ZoneSize(at.base, at.zone, size) || size.sizes.empty() || size.sizes[0] < 0 ||
            size.sizes[0] > capacity - offset)
            return LoadStateFailed;
        const qint64 n = size.sizes[0];
        if (const qint32 read = ReadZoneCoordinates(file, at.base, at.zone, n, offset, x, y, z);
            read != LoadStateLoaded) {
            LogDetail(
                QStringLiteral("failed to read vertices coordinates from CGNS file: %1").arg(CCgnsFile::LastError()));
            return read;
        }
        // Noted once the file's coordinates are in: files of 100 and 50 vertices get 0 and 100.
        // The map is added to and not cleared, so older entries stay, and a later failure leaves
        // those already noted.
        if (offsets != nullptr)
            offsets->insert(path, offset);
        if (!CloseCgnsAfterReading(file))
            return LoadStateFailed;
        offset += n;
    }
    return LoadStateLoaded;
}
