/*
 * Gives read access to CGNS grids through the mid-level library, one open handle per object, while
 * the object holds the process-wide CGNS mutex from construction to destruction. Callers open a
 * path, ask for counts and sizes by one-based base, zone and section numbers, and then pass
 * buffers of those sizes to the bulk reads. Large coordinate and connectivity arrays are read
 * straight from their byte offset in the file when such a run is found, and through the library
 * otherwise. Connectivity is compared with its stored node sizes before the library writes into a
 * caller's buffer. Failures come back as false, and LastError gives the library's text.
 */
#include "io/cgns/CCgnsFile.h"

#include "data/gradients/ParallelChunks.h"
#include "io/cgns/CSharedChunks.h"
#include "io/cgns/CStoredRunReader.h"
#include "io/cgns/CgnsStoredRuns.h"
#include "io/cgns/CUpperHalfWidening.h"
#include "io/cgns/MapPagesInBackground.h"
#include "io/gridio/CGridIO.h"

#include <QFileInfo>
#include <QMutexLocker>

#include <cgns_io.h>
#include <cgnslib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

// SolutionInfo and BoundaryCondition hand out library codes as plain integers. Comparing those
// with the class constants is right only while both agree, so a mismatch stops the build.
static_assert(CCgnsFile::kLocationVertex == CGNS_ENUMV(Vertex), "GridLocation_t code");
static_assert(CCgnsFile::kLocationCellCenter == CGNS_ENUMV(CellCenter), "GridLocation_t code");
static_assert(CCgnsFile::kLocationFaceCenter == CGNS_ENUMV(FaceCenter), "GridLocation_t code");
static_assert(CCgnsFile::kPointList == CGNS_ENUMV(PointList), "PointSetType_t code");
static_assert(CCgnsFile::kPointRange == CGNS_ENUMV(PointRange), "PointSetType_t code");

namespace {

// Counts successful opens over all objects and is never lowered by Close. It is atomic because
// OpenCount reads it without taking the CGNS mutex.
std::atomic<qint64> s_nOpenCount{0};

bool FitsSize(qint64 value)
{
    // With a 32-bit cgsize_t the upper limit is 2147483647; with a 64-bit one only the sign test
    // can fail.
    return value >= 0 && value <= static_cast<qint64>(std::numeric_limits<cgsize_t>::max());
}

// Runs a read of entries 1 .. count, which must fit the library's sizes;
// reading none succeeds without asking the library.
template <typename Read>
bool ReadLeadingEntries(qint64 count, const Read &read)
{
    if (count < 0 || !FitsSize(count))
        return false;
    if (count == 0)
        return true;
    // Ranges of the library are one-based and include both ends, so five entries are 1 .. 5. Each
    // pointer leads to a single integer, which suits zones with one index direction only;
    // structured arrays take their ranges from StoredRange.
    cgsize_t first = 1;
    cgsize_t last = static_cast<cgsize_t>(count);
    return read(&first, &last) == CG_OK;
}

// Elements of a fixed node count that a piece of a large section holds.
qint64 PieceElements(int nodes)
{
    // A piece holds about 1048576 connectivity entries whatever the element type: 131072 elements
    // of 8 nodes, or 349525 of 3 nodes. The outer maximum keeps a piece from having no elements
    // when one element alone exceeds that number.
    constexpr qint64 kPieceEntries = 1 << 20;
    return std::max<qint64>(1, kPieceEntries / std::max(1, nodes));
}

// Chunks a piece's conversion is split into, of at least this many entries.
constexpr int kConversionChunks = 8;
constexpr qint64 kConversionChunk = 1 << 15;

// Where the library writes `count` of its integers for ToIndexes to turn
// them into the 64-bit entries values[0, count).
cgsize_t *LibraryIntegers(qint64 *values, qint64 count)
{
    // With equal widths the library writes directly into the caller's buffer, and ToIndexes then
    // works in place. The same `values` and `count` must be given to both functions, as the
    // position of the integers follows from them.
    if constexpr (sizeof(cgsize_t) == sizeof(qint64))
        return reinterpret_cast<cgsize_t *>(values);
    else
        return static_cast<cgsize_t *>(CUpperHalfWidening::UpperHalf(values, count));
}

// The `count` integers the library wrote where LibraryIntegers says become
// values[0, count), less `shift`; whether all results lie in 0 .. limit - 1.
bool ToIndexes(qint64 *values, qint64 count, qint64 shift = 0, qint64 limit = std::numeric_limits<qint64>::max())
{
    static_assert(sizeof(cgsize_t) == 4 || sizeof(cgsize_t) == sizeof(qint64), "CGNS integer width");
    if constexpr (sizeof(cgsize_t) == sizeof(qint64)) {
        // One unsigned comparison checks both ends, because a negative result turns into a huge
        // number. With shift 1 and limit 100, a stored 100 becomes 99 and passes, 101 becomes 100
        // and fails, and 0 becomes -1, which also fails.
        const auto bound = static_cast<quint64>(limit);
        bool outside = false;
        // The loop doesn't stop at the first entry outside: all values are converted even when the
        // result is false, and callers without a limit rely on that.
        for (qint64 i = 0; i < count; ++i) {
            values[i] -= shift;
            outside |= static_cast<quint64>(values[i]) >= bound;
        }
        return !outside;
    } else {
        return CUpperHalfWidening().Widen(values, count, shift, limit);
    }
}

// Rind planes are indexed from the core: the core of a direction runs from
// 1 to its size, the low rind planes below 1. Set once before the first
// open; it is the library's default since 3.4.
void UseCoreRindIndexing()
{
    // A plain static is enough here, since Open is the only caller and its object holds the CGNS
    // mutex.
    static bool configured = false;
    if (!configured) {
        cg_configure(CG_CONFIG_RIND_INDEX, CG_CONFIG_RIND_CORE);
        configured = true;
    }
}

// The index range of the whole stored array of a structured read.
bool StoredRange(const CCgnsFile::SBlockExtent &extent, cgsize_t first[3], cgsize_t last[3])
{
    // StoredCount gives -1 for a core size below 1 or a negative rind, so the arithmetic below
    // starts from sensible extents.
    if (extent.indexDimension < 1 || extent.indexDimension > 3 || extent.StoredCount() < 1)
        return false;
    for (int d = 0; d < extent.indexDimension; ++d) {
        // With a core of 10, one low and two high rind planes, the range is 0 .. 12, which is 13
        // entries. This numbering holds only with the rind indexing that Open has configured.
        const qint64 low = 1 - static_cast<qint64>(extent.rind[2 * d]);
        const qint64 high = extent.core[d] + extent.rind[2 * d + 1];
        // The low end may rightly be zero or negative, so FitsSize can't test it; it is compared
        // with the smallest library integer instead.
        if (!FitsSize(high) || low < std::numeric_limits<cgsize_t>::min())
            return false;
        first[d] = static_cast<cgsize_t>(low);
        last[d] = static_cast<cgsize_t>(high);
    }
    return true;
}

// Reads the rind planes of the node that cg_goto reached; zeros when there
// are none or they make no sense.
bool ReadRindHere(int indexDimension, int rind[6])
{
    // Clearing first means that each failing return below leaves zeros too.
    std::fill(rind, rind + 6, 0);
    int raw[6] = {0, 0, 0, 0, 0, 0};
    const int result = cg_rind_read(raw);
    // A rind node is optional in CGNS, so its absence is an answer, not an error.
    if (result == CG_NODE_NOT_FOUND)
        return true;
    if (result != CG_OK)
        return false;
    // The entries come in pairs, low then high, for each direction. They are copied out only once
    // all pairs in use have passed, so a partly valid set never reaches the caller.
    for (int n = 0; n < 2 * indexDimension; ++n) {
        if (raw[n] < 0)
            return false;
    }
    std::copy(raw, raw + 2 * indexDimension, rind);
    return true;
}

// The node `name` below `parent` and its dimensions as stored; false when
// there is no such node or its dimensions do not fit the library's sizes.
bool StoredNode(int cgio, double parent, const char *name, double &node, int &rank, cgsize_t dims[12])
{
    // The rank is defined even when the lookup fails, and a rank of 0 can't pass IsVectorOf.
    rank = 0;
    return cgio_get_node_id(cgio, parent, name, &node) == CG_OK &&
           cgio_get_dimensions(cgio, node, &rank, dims) == CG_OK;
}

// Whether the node is stored as a 1-D array of exactly `count` entries.
bool IsVectorOf(int rank, const cgsize_t dims[12], qint64 count)
{
    return rank == 1 && static_cast<qint64>(dims[0]) == count;
}

// The two integers of a range node as 64-bit ones. They are read in their
// stored width without conversion: a converting read makes the HDF5 library
// clear a 1 MB buffer first, and the ADF format has none.
bool ReadStoredRange(int cgio, double node, qint64 range[2])
{
    // The node must already be known to hold exactly two entries, because the reads below fetch
    // all of its data into room for two. SectionStorageMatches checks this with IsVectorOf before
    // it calls here.
    char type[CGIO_MAX_DATATYPE_LENGTH + 1] = {};
    if (cgio_get_data_type(cgio, node, type) != CG_OK)
        return false;
    if (std::strcmp(type, "I4") == 0) {
        qint32 stored[2] = {0, 0};
        if (cgio_read_all_data(cgio, node, stored) != CG_OK)
            return false;
        range[0] = stored[0];
        range[1] = stored[1];
        return true;
    }
    // Eight-byte integers have the width of the result and go straight into it. Types other than
    // I4 and I8 are refused.
    return std::strcmp(type, "I8") == 0 && cgio_read_all_data(cgio, node, range) == CG_OK;
}

// Elements of these types have no fixed node count. Their sections carry offsets and need the
// library's poly read instead of the plain one.
bool IsPolyType(int elementType)
{
    return elementType == CGNS_ENUMV(MIXED) || elementType == CGNS_ENUMV(NGON_n) ||
           elementType == CGNS_ENUMV(NFACE_n);
}

} // namespace

// Multiplies the stored entries of the directions in use, rinds included, and returns -1 for an
// extent that can't describe an array. A caller can therefore refuse anything below 1 with one
// test.
qint64 CCgnsFile::SBlockExtent::StoredCount() const
{
    if (indexDimension < 1 || indexDimension > 3)
        return -1;
    qint64 count = 1;
    for (int d = 0; d < indexDimension; ++d) {
        const qint64 stored = Stored(d);
        // The tests run in this order so that `stored` is at least 1 before it divides. Comparing
        // with the quotient detects an overflow before the multiplication happens.
        if (core[d] < 1 || rind[2 * d] < 0 || rind[2 * d + 1] < 0 || stored < 1 ||
            count > std::numeric_limits<qint64>::max() / stored)
            return -1;
        count *= stored;
    }
    return count;
}

// The mutex stays locked for the whole life of the object, so a thread that creates another one
// waits until this one is gone. Keep objects short-lived, and destroy them on the thread that
// created them, as a mutex must be unlocked by its owner.
CCgnsFile::CCgnsFile()
{
    CGNSAccessMutex().lock();
}

CCgnsFile::~CCgnsFile()
{
    // Closing calls the library and so has to come before the unlock.
    if (IsOpen())
        Close();
    CGNSAccessMutex().unlock();
}

// An object can be reused for another path: the open handle is closed first, and a failed open
// then leaves the object closed.
bool CCgnsFile::Open(const QString &path)
{
    if (IsOpen())
        Close();
    UseCoreRindIndexing();
    int handle = -1;
    if (cg_open(path.toUtf8().constData(), CG_MODE_READ, &handle) != CG_OK)
        return false;
    // These members change only after success. The path lets the direct reads open the same file
    // beside the library, and the size is the upper bound against which StoresCoordinate and
    // ReadArray test the counts they find.
    m_handle = handle;
    m_path = path;
    m_nFileSize = QFileInfo(path).size();
    ++s_nOpenCount;
    return true;
}

// Closing an object that isn't open succeeds, so callers need not keep track.
bool CCgnsFile::Close()
{
    if (!IsOpen())
        return true;
    const int handle = m_handle;
    // The handle is given up before the library is asked to close it. If that call fails, the
    // destructor doesn't try the same handle again.
    m_handle = -1;
    return cg_close(handle) == CG_OK;
}

bool CCgnsFile::Version(float &version) const
{
    return IsOpen() && cg_version(m_handle, &version) == CG_OK;
}

bool CCgnsFile::BaseCount(int &count) const
{
    return IsOpen() && cg_nbases(m_handle, &count) == CG_OK;
}

bool CCgnsFile::BaseDimensions(int base, int &cellDimension, int &physicalDimension) const
{
    // CGNS node names have at most 32 characters, hence 33 with the terminator. The results go
    // through locals so that a failure leaves the caller's values alone.
    char name[33] = {};
    int cell = 0;
    int physical = 0;
    if (!IsOpen() || cg_base_read(m_handle, base, name, &cell, &physical) != CG_OK)
        return false;
    cellDimension = cell;
    physicalDimension = physical;
    return true;
}

bool CCgnsFile::BaseName(int base, QString &name) const
{
    char text[33] = {};
    int cell = 0;
    int physical = 0;
    if (!IsOpen() || cg_base_read(m_handle, base, text, &cell, &physical) != CG_OK)
        return false;
    name = QString::fromUtf8(text);
    return true;
}

bool CCgnsFile::ZoneCount(int base, int &count) const
{
    return IsOpen() && cg_nzones(m_handle, base, &count) == CG_OK;
}

// Lists zones in file order as one-based pairs: bases with two zones and one zone give (1,1),
// (1,2), (2,1). If a base's zone count can't be read, that base is left out and the result is
// false, but the list still holds the zones of the others.
bool CCgnsFile::ListZones(std::vector<SZoneRef> &zones) const
{
    zones.clear();
    int bases = 0;
    if (!BaseCount(bases))
        return false;
    bool complete = true;
    for (int b = 1; b <= bases; ++b) {
        int count = 0;
        if (!ZoneCount(b, count)) {
            complete = false;
            continue;
        }
        for (int z = 1; z <= count; ++z)
            zones.push_back(SZoneRef{b, z});
    }
    return complete;
}

bool CCgnsFile::ZoneKind(int base, int zone, ZoneKind_e &kind) const
{
    CGNS_ENUMT(ZoneType_t) type = CGNS_ENUMV(ZoneTypeNull);
    if (!IsOpen() || cg_zone_type(m_handle, base, zone, &type) != CG_OK)
        return false;
    switch (type) {
    case CGNS_ENUMV(Structured):
        kind = ZoneKindStructured;
        break;
    case CGNS_ENUMV(Unstructured):
        kind = ZoneKindUnstructured;
        break;
    // Any further zone type still counts as a successful read; false is kept for failures of the
    // library.
    default:
        kind = ZoneKindOther;
        break;
    }
    return true;
}

CCgnsFile::ZoneKind_e CCgnsFile::FirstZoneKind() const
{
    std::vector<SZoneRef> zones;
    // The result is ignored on purpose here: an incomplete list can still contain a zone that
    // decides the kind.
    ListZones(zones);
    for (const SZoneRef &z : zones) {
        ZoneKind_e kind = ZoneKindOther;
        if (ZoneKind(z.base, z.zone, kind) && kind != ZoneKindOther)
            return kind;
    }
    return ZoneKindOther;
}

bool CCgnsFile::ZoneSize(int base, int zone, SZoneSize &size) const
{
    if (!IsOpen())
        return false;
    int indexDimension = 0;
    // The library writes three numbers per index direction, so limiting the directions to 3 keeps
    // the zone read within the nine entries of `raw`.
    if (cg_index_dim(m_handle, base, zone, &indexDimension) != CG_OK || indexDimension < 1 || indexDimension > 3)
        return false;
    char name[33] = {};
    cgsize_t raw[9] = {};
    if (cg_zone_read(m_handle, base, zone, name, raw) != CG_OK)
        return false;
    size.name = QString::fromUtf8(name);
    size.indexDimension = indexDimension;
    // The numbers are grouped by meaning: vertices of all directions, then cells, then boundary
    // vertices. A structured zone of 5 x 4 x 3 vertices gives 5, 4, 3, 4, 3, 2, 0, 0, 0, while an
    // unstructured one has three entries in all.
    size.sizes.assign(raw, raw + 3 * indexDimension);
    return true;
}

bool CCgnsFile::CoordinateCount(int base, int zone, int &count) const
{
    return IsOpen() && cg_ncoords(m_handle, base, zone, &count) == CG_OK;
}

// The library converts to double whatever precision is stored. `values` needs room for `count`
// entries, and the zone must have a single index direction.
bool CCgnsFile::ReadCoordinate(int base, int zone, const char *name, qint64 count, double *values) const
{
    return IsOpen() && ReadLeadingEntries(count, [&](cgsize_t *first, cgsize_t *last) {
               return cg_coord_read(m_handle, base, zone, name, CGNS_ENUMV(RealDouble), first, last, values);
           });
}

// Reads up to three axes, each either as a stored run or through the library; an axis whose
// pointer is null is skipped. With `runs`, the caller learns where each run lies and can name a
// run it has already read, so that it isn't read twice.
bool CCgnsFile::ReadCoordinates(int base, int zone, qint64 count, double *const values[3],
                                SStoredRun *runs) const
{
    const char *names[3] = {"CoordinateX", "CoordinateY", "CoordinateZ"};
    bool stored[3] = {false, false, false};
    // The threshold is turned into entries instead of multiplying `count` by 8, which could
    // overflow for a huge count.
    if (IsOpen() && count >= kStoredRunBytes / qint64(sizeof(double)) && CStoredRunReader::IsAvailable()) {
        std::vector<CStoredRunReader::SRealRun> reads;
        for (int axis = 0; axis < 3; ++axis) {
            const QByteArray node =
                ZoneNodePath(base, zone, QStringLiteral("GridCoordinates/") + QLatin1String(names[axis]));
            const qint64 offset =
                values[axis] == nullptr ? -1 : FindStoredRun(m_path, node, EStoredValues::Real64, count);
            stored[axis] = offset >= 0;
            if (runs != nullptr)
                runs[axis].found = offset;
            // An axis whose run was read before is not queued, yet stays marked as stored. Its
            // values are left as they are, and the library loop below passes over it as well.
            if (stored[axis] && (runs == nullptr || runs[axis].read != offset))
                reads.push_back(CStoredRunReader::SRealRun{offset, count, values[axis]});
        }
        // The queued axes go to the reader in one call. If it fails, the method fails; there is no
        // second attempt through the library.
        if (!reads.empty() && !CStoredRunReader(m_path).ReadReals(reads))
            return false;
    }
    for (int axis = 0; axis < 3; ++axis) {
        if (values[axis] != nullptr && !stored[axis] && !ReadCoordinate(base, zone, names[axis], count, values[axis]))
            return false;
    }
    return true;
}

// Builds an absolute node path such as "/Base/Zone/GridCoordinates/CoordinateX" from the stored
// names, or an empty array when a name can't be read.
QByteArray CCgnsFile::ZoneNodePath(int base, int zone, const QString &name) const
{
    QString baseName;
    SZoneSize size;
    if (!BaseName(base, baseName) || !ZoneSize(base, zone, size))
        return QByteArray();
    // All three parts are given to one arg() call, which replaces them in a single pass. Chained
    // calls would also replace a "%2" that happens to be part of a node name.
    return QStringLiteral("/%1/%2/%3").arg(baseName, size.name, name).toUtf8();
}

// Moves the library's current node to the child `index` with this label and reads the rind there.
// A position set by GoTo is lost, so array or unit reads that depend on it need a new GoTo
// afterwards.
bool CCgnsFile::ReadRind(int base, int zone, const char *label, int index, int rind[6]) const
{
    std::fill(rind, rind + 6, 0);
    int indexDimension = 0;
    if (!IsOpen() || cg_index_dim(m_handle, base, zone, &indexDimension) != CG_OK || indexDimension < 1 ||
        indexDimension > 3)
        return false;
    if (cg_goto(m_handle, base, "Zone_t", zone, label, index, "end") != CG_OK)
        return false;
    return ReadRindHere(indexDimension, rind);
}

bool CCgnsFile::CoordinateRind(int base, int zone, int rind[6]) const
{
    return ReadRind(base, zone, "GridCoordinates_t", 1, rind);
}

// Reads the whole stored array, rind planes included, with the first index running fastest.
// `values` needs room for extent.StoredCount() doubles, and the extent must have as many
// directions as the zone.
bool CCgnsFile::ReadBlockCoordinate(int base, int zone, const char *name, const SBlockExtent &extent,
                                    double *values) const
{
    cgsize_t first[3] = {1, 1, 1};
    cgsize_t last[3] = {1, 1, 1};
    if (!IsOpen() || !StoredRange(extent, first, last))
        return false;
    return cg_coord_read(m_handle, base, zone, name, CGNS_ENUMV(RealDouble), first, last, values) == CG_OK;
}

bool CCgnsFile::SolutionCount(int base, int zone, int &count) const
{
    return IsOpen() && cg_nsols(m_handle, base, zone, &count) == CG_OK;
}

bool CCgnsFile::SolutionInfo(int base, int zone, int solution, QString &name, int &location, int *gridLocation) const
{
    char text[33] = {};
    CGNS_ENUMT(GridLocation_t) where = CGNS_ENUMV(GridLocationNull);
    if (!IsOpen() || cg_sol_info(m_handle, base, zone, solution, text, &where) != CG_OK)
        return false;
    name = QString::fromUtf8(text);
    // The short code is 1 for vertices, 2 for cell centres and 0 for everything else. A caller
    // that has to tell the remaining locations apart, face centres for instance, passes
    // `gridLocation` and gets the library's own code.
    location = where == CGNS_ENUMV(Vertex) ? 1 : (where == CGNS_ENUMV(CellCenter) ? 2 : 0);
    if (gridLocation != nullptr)
        *gridLocation = static_cast<int>(where);
    return true;
}

bool CCgnsFile::SolutionRind(int base, int zone, int solution, int rind[6]) const
{
    return ReadRind(base, zone, "FlowSolution_t", solution, rind);
}

bool CCgnsFile::FieldCount(int base, int zone, int solution, int &count) const
{
    return IsOpen() && cg_nfields(m_handle, base, zone, solution, &count) == CG_OK;
}

bool CCgnsFile::FieldName(int base, int zone, int solution, int field, QString &name) const
{
    char text[33] = {};
    CGNS_ENUMT(DataType_t) type = CGNS_ENUMV(DataTypeNull);
    if (!IsOpen() || cg_field_info(m_handle, base, zone, solution, field, &type, text) != CG_OK)
        return false;
    name = QString::fromUtf8(text);
    return true;
}

// Works like ReadCoordinate and has the same limits; structured solutions go through
// ReadBlockField, whose range takes in the rind planes.
bool CCgnsFile::ReadField(int base, int zone, int solution, const char *name, qint64 count, double *values) const
{
    return IsOpen() && ReadLeadingEntries(count, [&](cgsize_t *first, cgsize_t *last) {
               return cg_field_read(m_handle, base, zone, solution, name, CGNS_ENUMV(RealDouble), first, last,
                                    values);
           });
}

bool CCgnsFile::ReadBlockField(int base, int zone, int solution, const char *name, const SBlockExtent &extent,
                               double *values) const
{
    cgsize_t first[3] = {1, 1, 1};
    cgsize_t last[3] = {1, 1, 1};
    if (!IsOpen() || !StoredRange(extent, first, last))
        return false;
    return cg_field_read(m_handle, base, zone, solution, name, CGNS_ENUMV(RealDouble), first, last, values) ==
           CG_OK;
}

bool CCgnsFile::BoundaryConditionCount(int base, int zone, int &count) const
{
    return IsOpen() && cg_nbocos(m_handle, base, zone, &count) == CG_OK;
}

// Needs two library calls, because the grid location isn't part of the general information. `info`
// is filled after both have succeeded, so it never mixes old and new entries.
bool CCgnsFile::BoundaryCondition(int base, int zone, int condition, SBoundaryCondition &info) const
{
    if (!IsOpen())
        return false;
    char name[33] = {};
    CGNS_ENUMT(BCType_t) type = CGNS_ENUMV(BCTypeNull);
    CGNS_ENUMT(PointSetType_t) pointSet = CGNS_ENUMV(PointSetTypeNull);
    cgsize_t points = 0;
    int normalIndex[3] = {0, 0, 0};
    cgsize_t normalListSize = 0;
    CGNS_ENUMT(DataType_t) normalType = CGNS_ENUMV(DataTypeNull);
    int dataSets = 0;
    if (cg_boco_info(m_handle, base, zone, condition, name, &type, &pointSet, &points, normalIndex, &normalListSize,
                     &normalType, &dataSets) != CG_OK)
        return false;
    CGNS_ENUMT(GridLocation_t) location = CGNS_ENUMV(GridLocationNull);
    if (cg_boco_gridlocation_read(m_handle, base, zone, condition, &location) != CG_OK)
        return false;
    info.name = QString::fromUtf8(name);
    info.pointSetType = static_cast<int>(pointSet);
    // This counts points, not integers: a point range has 2, its two corners.
    info.pointCount = points;
    info.location = static_cast<int>(location);
    info.type = static_cast<int>(type);
    return true;
}

// Returns the indexes exactly as stored, one-based and with a range left as its two corners. In a
// zone with three directions a range gives 6 numbers: i, j, k of the first corner, then of the
// second.
bool CCgnsFile::ReadBoundaryConditionPoints(int base, int zone, int condition, std::vector<qint64> &points) const
{
    SBoundaryCondition info;
    int indexDimension = 0;
    if (!BoundaryCondition(base, zone, condition, info) ||
        cg_index_dim(m_handle, base, zone, &indexDimension) != CG_OK || indexDimension < 1 || indexDimension > 3 ||
        info.pointCount < 0 || info.pointCount > std::numeric_limits<qint64>::max() / indexDimension)
        return false;
    const qint64 count = info.pointCount * indexDimension;
    std::vector<cgsize_t> raw;
    // The count comes from the file, so running out of memory is treated as a failed read rather
    // than passed on to the caller.
    try {
        raw.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc &) {
        return false;
    }
    if (count > 0 && cg_boco_read(m_handle, base, zone, condition, raw.data(), nullptr) != CG_OK)
        return false;
    // The library fills integers of its own width; this copy widens them where that is 32 bits.
    points.assign(raw.begin(), raw.end());
    return true;
}

bool CCgnsFile::SectionCount(int base, int zone, int &count) const
{
    return IsOpen() && cg_nsections(m_handle, base, zone, &count) == CG_OK;
}

// `first` and `last` are element numbers within the zone and both belong to the section, which
// thus has last - first + 1 elements.
bool CCgnsFile::Section(int base, int zone, int section, SSection &info) const
{
    if (!IsOpen())
        return false;
    char name[33] = {};
    CGNS_ENUMT(ElementType_t) type = CGNS_ENUMV(ElementTypeNull);
    cgsize_t first = 0;
    cgsize_t last = 0;
    int boundaryCount = 0;
    int parentFlag = 0;
    if (cg_section_read(m_handle, base, zone, section, name, &type, &first, &last, &boundaryCount, &parentFlag) !=
        CG_OK)
        return false;
    info.name = QString::fromUtf8(name);
    info.elementType = static_cast<int>(type);
    info.first = first;
    info.last = last;
    return true;
}

// The size counts connectivity entries, not elements. In a MIXED section it includes the type code
// in front of each element.
bool CCgnsFile::ElementDataSize(int base, int zone, int section, qint64 &size) const
{
    cgsize_t value = 0;
    if (!IsOpen() || cg_ElementDataSize(m_handle, base, zone, section, &value) != CG_OK)
        return false;
    size = value;
    return true;
}

// Compares the section's nodes, read through the low-level interface, with what the mid-level
// library reported. The reads of connectivity call this first, because the library fills their
// buffers according to the stored arrays, and a different length there would not match the buffer.
bool CCgnsFile::SectionStorageMatches(int base, int zone, const SSection &info, qint64 size) const
{
    int cgio = -1;
    double zoneNode = 0;
    double sectionNode = 0;
    if (!IsOpen() || cg_get_cgio(m_handle, &cgio) != CG_OK || cg_zone_id(m_handle, base, zone, &zoneNode) != CG_OK ||
        cgio_get_node_id(cgio, zoneNode, info.name.toUtf8().constData(), &sectionNode) != CG_OK)
        return false;
    double node = 0;
    int rank = 0;
    cgsize_t dims[12] = {};
    // The range as stored, whatever its integer width, is the one the
    // library reported.
    qint64 range[2] = {0, 0};
    // The order matters: the range must be known to have two entries before ReadStoredRange writes
    // it into `range`.
    if (!StoredNode(cgio, sectionNode, "ElementRange", node, rank, dims) || !IsVectorOf(rank, dims, 2) ||
        !ReadStoredRange(cgio, node, range) || range[0] != info.first || range[1] != info.last)
        return false;
    if (!StoredNode(cgio, sectionNode, "ElementConnectivity", node, rank, dims) || !IsVectorOf(rank, dims, size))
        return false;
    // Offsets are optional; the library fills none when the node is absent.
    if (IsPolyType(info.elementType) && cgio_get_node_id(cgio, sectionNode, "ElementStartOffset", &node) == CG_OK)
        return StoredNode(cgio, sectionNode, "ElementStartOffset", node, rank, dims) &&
               IsVectorOf(rank, dims, info.last - info.first + 2);
    return true;
}

// Reads the whole connectivity in its stored form, node numbers still one-based. `size` must equal
// what ElementDataSize reports, otherwise nothing is read.
bool CCgnsFile::ReadElements(int base, int zone, int section, qint64 *values, qint64 size) const
{
    SSection info;
    qint64 stored = 0;
    // A section may be empty, with `last` one below `first`. Anything lower is refused, as it
    // would give a negative number of offsets further down.
    if (!Section(base, zone, section, info) || !ElementDataSize(base, zone, section, stored) || stored != size ||
        info.last < info.first - 1 || !SectionStorageMatches(base, zone, info, size))
        return false;
    if (size == 0)
        return true;
    cgsize_t *raw = LibraryIntegers(values, size);
    int result = CG_ERROR;
    if (IsPolyType(info.elementType)) {
        std::vector<cgsize_t> offsets;
        try {
            // There is one offset more than there are elements, as the last one marks the end:
            // elements 11 .. 20 need 11 offsets. The library requires this array, though its
            // contents aren't used here.
            offsets.resize(static_cast<size_t>(info.last - info.first + 2));
        } catch (const std::bad_alloc &) {
            return false;
        }
        result = cg_poly_elements_read(m_handle, base, zone, section, raw, offsets.data(), nullptr);
    } else {
        result = cg_elements_read(m_handle, base, zone, section, raw, nullptr);
    }
    if (result != CG_OK)
        return false;
    // The result is ignored because no limit applies. Negative entries are legitimate in NFACE_n
    // sections, where the sign gives the orientation of a face.
    ToIndexes(values, size);
    return true;
}

// Reads a section with a fixed node count as zero-based node indexes, by one of three routes: a
// stored run, pieces, or a single library read. The return value says only whether the read
// worked. `inZone` says separately whether all indexes lie in 0 .. vertices - 1, so callers must
// check both.
bool CCgnsFile::ReadNodeIndexes(int base, int zone, int section, qint64 *values, qint64 size, qint64 vertices,
                                bool &inZone, SStoredRun *run) const
{
    SSection info;
    qint64 stored = 0;
    int nodes = 0;
    if (!Section(base, zone, section, info) || !NodesPerElement(info.elementType, nodes) ||
        !ElementDataSize(base, zone, section, stored) || stored != size || info.last < info.first - 1 ||
        !SectionStorageMatches(base, zone, info, size))
        return false;
    if (size * qint64(sizeof(qint64)) >= kStoredRunBytes && CStoredRunReader::IsAvailable()) {
        const QByteArray node = ZoneNodePath(base, zone, info.name + QStringLiteral("/ElementConnectivity"));
        const qint64 offset = FindStoredRun(m_path, node, EStoredValues::Int32, size);
        if (run != nullptr)
            run->found = offset;
        // The caller already holds this run, so `values` isn't touched and the earlier range
        // result is handed back.
        if (offset >= 0 && run != nullptr && run->read == offset) {
            inZone = run->inZone;
            return true;
        }
        // Once a run has been found, the direct read decides the outcome, without falling back to
        // the library.
        if (offset >= 0)
            return CStoredRunReader(m_path).ReadNodeIndexes(offset, size, values, vertices, inZone);
    }
    // Pieces pay off only when there are more than two of them. With 8 nodes per element that
    // means sections of more than 262144 elements.
    if (info.last - info.first + 1 > 2 * PieceElements(nodes))
        return ReadNodeIndexPieces(base, zone, section, info, nodes, values, vertices, inZone);
    if (size > 0 && cg_elements_read(m_handle, base, zone, section, LibraryIntegers(values, size), nullptr) != CG_OK)
        return false;
    // Stored node numbers start at 1. With 100 vertices, 1 .. 100 become 0 .. 99 and lie in the
    // zone.
    inZone = ToIndexes(values, size, 1, vertices);
    return true;
}

// This thread reads the pieces one after another into two alternating buffers, while other threads
// convert the previous piece into `values`. The library calls thus stay on the thread that holds
// the mutex, and reading overlaps with conversion.
bool CCgnsFile::ReadNodeIndexPieces(int base, int zone, int section, const SSection &info, int nodes,
                                    qint64 *values, qint64 vertices, bool &inZone) const
{
    const qint64 piece = PieceElements(nodes);
    const qint64 elements = info.last - info.first + 1;
    // Rounds up so that a shorter last piece is counted: 300000 elements of 8 nodes give 3 pieces,
    // the last with 37856 elements.
    const qint64 pieces = (elements + piece - 1) / piece;
    std::unique_ptr<cgsize_t[]> buffers[2];
    for (std::unique_ptr<cgsize_t[]> &buffer : buffers) {
        buffer.reset(new (std::nothrow) cgsize_t[static_cast<size_t>(piece * nodes)]);
        if (!buffer)
            return false;
    }
    std::unique_ptr<CSharedChunks[]> mapping(new (std::nothrow) CSharedChunks[static_cast<size_t>(pieces)]);
    if (!mapping)
        return false;
    // The system clears the fresh pages of each piece's part of `values` on
    // several threads while the pieces before it are read.
    const qint64 pieceBytes = piece * nodes * static_cast<qint64>(sizeof(qint64));
    for (qint64 k = 0; k < pieces; ++k) {
        // These are the bytes from piece k to the end of the array, and the minimum below cuts
        // them to one piece. Full pieces of 8-node elements take 8388608 bytes; the last one in
        // the example above takes 2422784.
        const qint64 bytes = (elements - k * piece) * nodes * static_cast<qint64>(sizeof(qint64));
        MapPagesInBackground(mapping[k], {{values + k * piece * nodes, std::min(pieceBytes, bytes)}});
    }
    // The conversion tasks hold a reference to this flag, so it too has to be declared before
    // them.
    std::atomic<bool> outside{false};
    // Declared after the buffers and the mapping: the tasks are done before
    // these go.
    CSharedChunks converting[2];
    const auto bound = static_cast<quint64>(vertices);
    int next = 0;
    for (qint64 k = 0, first = info.first; first <= info.last; ++k, first += piece, next = 1 - next) {
        const qint64 last = std::min(info.last, first + piece - 1);
        // The piece read two rounds earlier may still be under conversion from this buffer.
        // Refilling it without waiting would change numbers that a task has yet to read.
        converting[next].Wait();
        const cgsize_t *raw = buffers[next].get();
        if (cg_elements_partial_read(m_handle, base, zone, section, static_cast<cgsize_t>(first),
                                     static_cast<cgsize_t>(last), buffers[next].get(), nullptr) != CG_OK)
            return false;
        // Page preparation of this part of `values` must be over before the conversion starts
        // writing there.
        mapping[k].Wait();
        qint64 *target = values + (first - info.first) * nodes;
        converting[next].Start(SplitIntoChunks((last - first + 1) * nodes, kConversionChunks, kConversionChunk),
                               [raw, target, bound, &outside](qint64 begin, qint64 end) {
                                   // The chunk bounds are relative to the piece, hence the same
                                   // offset on both sides. Tasks only ever set the flag, so their
                                   // order doesn't matter and a relaxed store is enough.
                                   if (!CUpperHalfWidening::Convert(raw + begin, target + begin, end - begin, 1,
                                                                    bound))
                                       outside.store(true, std::memory_order_relaxed);
                               });
    }
    // The last two pieces may still be in work. Both must be finished before the flag is final and
    // the caller may use `values`.
    for (CSharedChunks &pending : converting)
        pending.Wait();
    inZone = !outside.load();
    return true;
}

// Reads elements `first` .. `last`, both included and numbered as in the zone, and keeps the node
// numbers one-based. Elements 11 .. 20 with 4 nodes each need a `size` of exactly 40. Unlike
// ReadElements, it refuses an empty range.
bool CCgnsFile::ReadElementRange(int base, int zone, int section, qint64 first, qint64 last, qint64 *values,
                                 qint64 size) const
{
    SSection info;
    int nodes = 0;
    if (!Section(base, zone, section, info) || first < info.first || last > info.last || first > last ||
        !NodesPerElement(info.elementType, nodes))
        return false;
    const qint64 elements = last - first + 1;
    qint64 stored = 0;
    // The quotient test comes first so that the product can't overflow. The storage check uses the
    // size of the whole section, since even a partial read depends on the stored arrays having the
    // reported lengths.
    if (elements > std::numeric_limits<qint64>::max() / nodes || elements * nodes != size || !FitsSize(first) ||
        !FitsSize(last) || !ElementDataSize(base, zone, section, stored) ||
        !SectionStorageMatches(base, zone, info, stored))
        return false;
    if (cg_elements_partial_read(m_handle, base, zone, section, static_cast<cgsize_t>(first),
                                 static_cast<cgsize_t>(last), LibraryIntegers(values, size), nullptr) != CG_OK)
        return false;
    ToIndexes(values, size);
    return true;
}

bool CCgnsFile::NodesPerElement(int elementType, int &count)
{
    // Being static, this can be called without an object and so takes the lock itself. The section
    // reads call it while their object already holds the mutex, which works only with a recursive
    // one.
    QMutexLocker lock(&CGNSAccessMutex());
    int nodes = 0;
    if (cg_npe(static_cast<CGNS_ENUMT(ElementType_t)>(elementType), &nodes) != CG_OK || nodes <= 0)
        return false;
    count = nodes;
    return true;
}

// Gives the text of the most recent library error. Ask for it while the object whose call failed
// still exists, because its lock keeps other threads from replacing the message.
QString CCgnsFile::LastError()
{
    const char *text = cg_get_error();
    return QString::fromUtf8(text != nullptr && *text != '\0' ? text : "no CGNS error reported");
}

qint64 CCgnsFile::OpenCount()
{
    return s_nOpenCount.load();
}

bool CCgnsFile::IsCgnsFile(const QString &path)
{
    // Never opened; it serves only to hold the CGNS mutex until the check has returned.
    CCgnsFile lock;
    int fileType = 0;
    return cg_is_cgns(path.toUtf8().constData(), &fileType) == CG_OK;
}
