/*
 * Wraps the CGNS library's calls for reading grids and solutions, turning status codes into bools
 * and cgsize_t values into 64-bit ones. A CCgnsFile locks the process-wide mutex when built and
 * unlocks it when destroyed, so other threads that want the lock wait for the whole life of the
 * object, not for a single call. Open must succeed before the queries on a file, which return
 * false while no handle is held. Bases, zones, sections, solutions and fields are then addressed
 * by the library's 1-based numbers.
 */
#include "io/CCgnsFile.h"

#include "io/gridio/CGridIO.h"

#include <QMutexLocker>

#include <cgnslib.h>

#include <cstring>
#include <limits>
#include <type_traits>

namespace {

// The width of cgsize_t depends on how the library was built. With 32 bits, a count above
// 2147483647 would be cut by the casts that follow this check.
bool FitsSize(qint64 value)
{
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
    cgsize_t first = 1;
    cgsize_t last = static_cast<cgsize_t>(count);
    return read(&first, &last) == CG_OK;
}

// The library wrote `count` cgsize_t values at the start of `values`;
// spread them over the 64-bit entries. Walking down, every value is read
// before the entry that overlaps it is written.
void WidenInPlace(qint64 *values, qint64 count)
{
    // With a 4-byte cgsize_t, three values fill bytes 0 to 11. Entry 2 (bytes 16 to 23) is written
    // first, from bytes 8 to 11, then entry 1 (bytes 8 to 15) from bytes 4 to 7. Going up, writing
    // entry 0 would destroy value 1 before it was read.
    if constexpr (sizeof(cgsize_t) != sizeof(qint64)) {
        const auto *raw = reinterpret_cast<const unsigned char *>(values);
        for (qint64 n = count - 1; n >= 0; --n) {
            cgsize_t value = 0;
            std::memcpy(&value, raw + n * static_cast<qint64>(sizeof(cgsize_t)), sizeof(cgsize_t));
            values[n] = value;
        }
    } else {
        Q_UNUSED(values);
        Q_UNUSED(count);
    }
}

} // namespace

CCgnsFile::CCgnsFile()
{
    // The lock outlives the constructor, so the object must be destroyed on the thread that built
    // it: a Qt mutex may only be unlocked by the thread that locked it.
    CGNSAccessMutex().lock();
}

CCgnsFile::~CCgnsFile()
{
    // Closing is a library call too, so it has to come before the unlock.
    if (IsOpen())
        Close();
    CGNSAccessMutex().unlock();
}

bool CCgnsFile::Open(const QString &path)
{
    // One object keeps at most one file open. If the new open fails, the earlier file is closed
    // all the same and IsOpen is false.
    if (IsOpen())
        Close();
    int handle = -1;
    if (cg_open(path.toUtf8().constData(), CG_MODE_READ, &handle) != CG_OK)
        return false;
    m_handle = handle;
    return true;
}

bool CCgnsFile::Close()
{
    if (!IsOpen())
        return true;
    // The handle is dropped before the library closes it, so a failed close is reported once and
    // the destructor does not try it again.
    const int handle = m_handle;
    m_handle = -1;
    return cg_close(handle) == CG_OK;
}

bool CCgnsFile::BaseCount(int &count) const
{
    return IsOpen() && cg_nbases(m_handle, &count) == CG_OK;
}

bool CCgnsFile::ZoneCount(int base, int &count) const
{
    return IsOpen() && cg_nzones(m_handle, base, &count) == CG_OK;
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
    default:
        kind = ZoneKindOther;
        break;
    }
    return true;
}

bool CCgnsFile::ZoneSize(int base, int zone, SZoneSize &size) const
{
    if (!IsOpen())
        return false;
    int indexDimension = 0;
    if (cg_index_dim(m_handle, base, zone, &indexDimension) != CG_OK || indexDimension < 1 || indexDimension > 3)
        return false;
    // CGNS names have up to 32 characters plus the terminating zero. Nine sizes are the most a
    // zone needs: three groups of three for index dimension 3.
    char name[33] = {};
    cgsize_t raw[9] = {};
    if (cg_zone_read(m_handle, base, zone, name, raw) != CG_OK)
        return false;
    size.name = QString::fromUtf8(name);
    size.indexDimension = indexDimension;
    // A structured zone of 5 x 9 x 3 vertices gives 5 9 3, 4 8 2, 0 0 0. An unstructured zone has
    // index dimension 1 and gives three values.
    size.sizes.assign(raw, raw + 3 * indexDimension);
    return true;
}

bool CCgnsFile::CoordinateCount(int base, int zone, int &count) const
{
    return IsOpen() && cg_ncoords(m_handle, base, zone, &count) == CG_OK;
}

bool CCgnsFile::ReadCoordinate(int base, int zone, const char *name, qint64 count, double *values) const
{
    if (!IsOpen() || count < 0 || !FitsSize(count))
        return false;
    if (count == 0)
        return true;
    cgsize_t first = 1;
    cgsize_t last = static_cast<cgsize_t>(count);
    return cg_coord_read(m_handle, base, zone, name, CGNS_ENUMV(RealDouble), &first, &last, values) == CG_OK;
}

bool CCgnsFile::SectionCount(int base, int zone, int &count) const
{
    return IsOpen() && cg_nsections(m_handle, base, zone, &count) == CG_OK;
}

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

bool CCgnsFile::ElementDataSize(int base, int zone, int section, qint64 &size) const
{
    cgsize_t value = 0;
    if (!IsOpen() || cg_ElementDataSize(m_handle, base, zone, section, &value) != CG_OK)
        return false;
    size = value;
    return true;
}

bool CCgnsFile::ReadElements(int base, int zone, int section, qint64 *values, qint64 size) const
{
    SSection info;
    qint64 stored = 0;
    // The library writes all the values the section stores, whatever the length of the buffer, so
    // a size that disagrees is refused before anything is written.
    if (!Section(base, zone, section, info) || !ElementDataSize(base, zone, section, stored) || stored != size)
        return false;
    if (size == 0)
        return true;
    // The library fills the front of the caller's buffer with its own integers, and WidenInPlace
    // spreads them afterwards, so no second buffer is needed.
    auto *raw = reinterpret_cast<cgsize_t *>(values);
    int result = CG_ERROR;
    if (info.elementType == CGNS_ENUMV(MIXED) || info.elementType == CGNS_ENUMV(NGON_n) ||
        info.elementType == CGNS_ENUMV(NFACE_n)) {
        const qint64 elements = info.last - info.first + 1;
        if (elements < 0)
            return false;
        // Sections with elements of varying length also return start offsets, one per element and
        // a final end: elements 11 to 14 need 5. The call requires the array, but the offsets are
        // dropped here.
        std::vector<cgsize_t> offsets(static_cast<size_t>(elements) + 1);
        result = cg_poly_elements_read(m_handle, base, zone, section, raw, offsets.data(), nullptr);
    } else {
        result = cg_elements_read(m_handle, base, zone, section, raw, nullptr);
    }
    if (result != CG_OK)
        return false;
    WidenInPlace(values, size);
    return true;
}

bool CCgnsFile::NodesPerElement(int elementType, int &count)
{
    // A static call has no object holding the lock, so it is taken here for the library call.
    QMutexLocker lock(&CGNSAccessMutex());
    int nodes = 0;
    if (cg_npe(static_cast<CGNS_ENUMT(ElementType_t)>(elementType), &nodes) != CG_OK || nodes <= 0)
        return false;
    count = nodes;
    return true;
}

bool CCgnsFile::SolutionCount(int base, int zone, int &count) const
{
    return IsOpen() && cg_nsols(m_handle, base, zone, &count) == CG_OK;
}

bool CCgnsFile::SolutionInfo(int base, int zone, int solution, QString &name, int &location) const
{
    if (!IsOpen())
        return false;
    char text[33] = {};
    CGNS_ENUMT(GridLocation_t) where = CGNS_ENUMV(GridLocationNull);
    if (cg_sol_info(m_handle, base, zone, solution, text, &where) != CG_OK)
        return false;
    name = QString::fromUtf8(text);
    switch (where) {
    case CGNS_ENUMV(Vertex):
        location = 1;
        break;
    case CGNS_ENUMV(CellCenter):
        location = 2;
        break;
    default:
        location = 0;
        break;
    }
    return true;
}

bool CCgnsFile::FieldCount(int base, int zone, int solution, int &count) const
{
    return IsOpen() && cg_nfields(m_handle, base, zone, solution, &count) == CG_OK;
}

bool CCgnsFile::FieldName(int base, int zone, int solution, int field, QString &name) const
{
    if (!IsOpen())
        return false;
    char text[33] = {};
    CGNS_ENUMT(DataType_t) type = CGNS_ENUMV(DataTypeNull);
    if (cg_field_info(m_handle, base, zone, solution, field, &type, text) != CG_OK)
        return false;
    name = QString::fromUtf8(text);
    return true;
}

bool CCgnsFile::ReadField(int base, int zone, int solution, const char *name, qint64 count, double *values) const
{
    return IsOpen() && ReadLeadingEntries(count, [&](cgsize_t *first, cgsize_t *last) {
               return cg_field_read(m_handle, base, zone, solution, name, CGNS_ENUMV(RealDouble), first, last,
                                    values);
           });
}

QString CCgnsFile::LastError()
{
    // The error text is shared by the whole library and no lock is taken here, so ask while the
    // object whose call failed still exists. The QString is a copy and stays valid after later
    // calls.
    const char *text = cg_get_error();
    return QString::fromUtf8(text != nullptr && *text != '\0' ? text : "no CGNS error reported");
}

bool CCgnsFile::IsCgnsFile(const QString &path)
{
    // This object serves only as the lock. The library checks the path itself, so no handle is
    // opened through it.
    CCgnsFile lock;
    int fileType = 0;
    return cg_is_cgns(path.toUtf8().constData(), &fileType) == CG_OK;
}
