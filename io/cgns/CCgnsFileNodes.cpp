// Node-level reading of CCgnsFile: positions, data arrays, units and
// families.
#include "io/cgns/CCgnsFile.h"

#include <cgns_io.h>
#include <cgnslib.h>

#include <cstring>
#include <limits>
#include <new>

// ArrayInfo and Units return library codes as plain integers, which callers can compare with the
// class constants only as long as the values agree.
static_assert(CCgnsFile::kRealDouble == CGNS_ENUMV(RealDouble), "DataType_t code");
static_assert(CCgnsFile::kAngleRadian == CGNS_ENUMV(Radian), "AngleUnits_t code");
static_assert(CCgnsFile::kTemperatureCelsius == CGNS_ENUMV(Celsius), "TemperatureUnits_t code");
static_assert(CCgnsFile::kTemperatureRankine == CGNS_ENUMV(Rankine), "TemperatureUnits_t code");
static_assert(CCgnsFile::kTemperatureFahrenheit == CGNS_ENUMV(Fahrenheit), "TemperatureUnits_t code");

namespace {

// Bytes one stored entry of the data type takes at least; 0 for types the
// reader does not take.
qint64 EntryBytes(int dataType)
{
    // The sizes are used to judge whether a claimed count can fit into the file at all. A result
    // of 0 makes ReadArray refuse the type.
    switch (dataType) {
    case CGNS_ENUMV(Character):
        return 1;
    case CGNS_ENUMV(Integer):
    case CGNS_ENUMV(RealSingle):
        return 4;
    case CGNS_ENUMV(LongInteger):
    case CGNS_ENUMV(RealDouble):
        return 8;
    default:
        return 0;
    }
}

// The same for the data types of the node-level interface ("R8" and so on).
qint64 StoredEntryBytes(const char *dataType)
{
    if (std::strcmp(dataType, "R4") == 0 || std::strcmp(dataType, "I4") == 0)
        return 4;
    if (std::strcmp(dataType, "R8") == 0 || std::strcmp(dataType, "I8") == 0)
        return 8;
    // Other types, text among them, give 0, and StoresCoordinate then answers false.
    return 0;
}

bool FitsSize(qint64 value)
{
    return value >= 0 && value <= static_cast<qint64>(std::numeric_limits<cgsize_t>::max());
}

} // namespace

// Multiplies the dimensions, so 3 x 100 gives 300. No dimensions, a dimension below 1 or a product
// beyond 64 bits give -1, which callers catch with a single lower bound.
qint64 CCgnsFile::SArrayInfo::Count() const
{
    if (dims.empty())
        return -1;
    qint64 count = 1;
    for (const qint64 n : dims) {
        if (n < 1 || count > std::numeric_limits<qint64>::max() / n)
            return -1;
        count *= n;
    }
    return count;
}

// Tells whether the named coordinate holds at least `count` entries without reading its values, so
// a caller can ask before reserving memory for them. A count of 0 is true even when no file is
// open.
bool CCgnsFile::StoresCoordinate(int base, int zone, const char *name, qint64 count) const
{
    if (count == 0)
        return true;
    int coordinates = 0;
    int cgio = -1;
    if (count < 0 || !IsOpen() || cg_ncoords(m_handle, base, zone, &coordinates) != CG_OK ||
        cg_get_cgio(m_handle, &cgio) != CG_OK)
        return false;
    for (int c = 1; c <= coordinates; ++c) {
        char stored[CGIO_MAX_NAME_LENGTH + 1] = {};
        CGNS_ENUMT(DataType_t) type = CGNS_ENUMV(DataTypeNull);
        // An entry whose information can't be read is passed over like one with another name, and
        // the search goes on. Once the name has matched, any failure ends it with false.
        if (cg_coord_info(m_handle, base, zone, c, &type, stored) != CG_OK || std::strcmp(stored, name) != 0)
            continue;
        double node = 0;
        char dataType[CGIO_MAX_DATATYPE_LENGTH + 1] = {};
        int rank = 0;
        cgsize_t dims[12] = {};
        if (cg_coord_id(m_handle, base, zone, c, &node) != CG_OK ||
            cgio_get_data_type(cgio, node, dataType) != CG_OK ||
            cgio_get_dimensions(cgio, node, &rank, dims) != CG_OK || rank < 1 || rank > 12)
            return false;
        SArrayInfo info;
        info.dims.assign(dims, dims + rank);
        const qint64 entries = info.Count();
        const qint64 bytes = StoredEntryBytes(dataType);
        // More entries than asked for are accepted, as rind planes may add some. The division
        // avoids an overflow: in a file of 1000000 bytes, 8-byte reals allow a count of up to
        // 125000.
        return entries >= count && bytes > 0 && count <= m_nFileSize / bytes;
    }
    return false;
}

// Moves the library's current node along `path`, starting at the base. ArrayCount, ArrayInfo,
// ReadArray, Units and FamilyName take no location and work on this node, so they must follow a
// successful GoTo with no other move in between.
bool CCgnsFile::GoTo(int base, const std::vector<SNodeStep> &path) const
{
    // The depth limit is also the length of the two local arrays, so a longer path has to be
    // refused before they are filled.
    if (!IsOpen() || path.size() > CG_MAX_GOTO_DEPTH)
        return false;
    char *labels[CG_MAX_GOTO_DEPTH];
    int indexes[CG_MAX_GOTO_DEPTH];
    for (size_t n = 0; n < path.size(); ++n) {
        // The library reads the labels only.
        labels[n] = const_cast<char *>(path[n].label);
        indexes[n] = path[n].index;
    }
    return cg_golist(m_handle, base, static_cast<int>(path.size()), labels, indexes) == CG_OK;
}

bool CCgnsFile::ArrayCount(int &count) const
{
    return IsOpen() && cg_narrays(&count) == CG_OK;
}

bool CCgnsFile::ArrayInfo(int array, SArrayInfo &info) const
{
    if (!IsOpen())
        return false;
    char name[33] = {};
    CGNS_ENUMT(DataType_t) type = CGNS_ENUMV(DataTypeNull);
    int rank = 0;
    cgsize_t dims[12] = {};
    // The rank decides how many entries are copied from `dims`, hence the check against its length
    // of 12.
    if (cg_array_info(array, name, &type, &rank, dims) != CG_OK || rank < 0 || rank > 12)
        return false;
    info.name = QString::fromUtf8(name);
    info.dataType = static_cast<int>(type);
    info.dims.assign(dims, dims + rank);
    return true;
}

// Reads one array of the current node, converted to double by the library. `values` is emptied
// first and again after a failed read, so on false it never holds old or half-read numbers.
bool CCgnsFile::ReadArray(int array, std::vector<double> &values) const
{
    values.clear();
    SArrayInfo info;
    if (!ArrayInfo(array, info))
        return false;
    const qint64 count = info.Count();
    const qint64 bytes = EntryBytes(info.dataType);
    // The count is tested before memory is reserved. In a file of 4000 bytes, an array claiming
    // 501 entries of 8 bytes is refused, because 4000 / 8 is 500.
    if (count < 1 || bytes == 0 || !FitsSize(count) || count > m_nFileSize / bytes)
        return false;
    try {
        values.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc &) {
        return false;
    }
    if (cg_array_read_as(array, CGNS_ENUMV(RealDouble), values.data()) != CG_OK) {
        values.clear();
        return false;
    }
    return true;
}

bool CCgnsFile::Units(int &angle, int &temperature) const
{
    CGNS_ENUMT(MassUnits_t) mass = CGNS_ENUMV(MassUnitsNull);
    CGNS_ENUMT(LengthUnits_t) length = CGNS_ENUMV(LengthUnitsNull);
    CGNS_ENUMT(TimeUnits_t) time = CGNS_ENUMV(TimeUnitsNull);
    // This and the next variable receive whatever unit the file names, not necessarily the one
    // they are called after. The library fills its arguments in the fixed order mass, length,
    // time, temperature, angle.
    CGNS_ENUMT(TemperatureUnits_t) kelvin = CGNS_ENUMV(TemperatureUnitsNull);
    CGNS_ENUMT(AngleUnits_t) radian = CGNS_ENUMV(AngleUnitsNull);
    if (!IsOpen() || cg_units_read(&mass, &length, &time, &kelvin, &radian) != CG_OK)
        return false;
    angle = static_cast<int>(radian);
    temperature = static_cast<int>(kelvin);
    return true;
}

bool CCgnsFile::FamilyName(QString &name) const
{
    // Room for a family path as well as a plain name.
    char text[(CGIO_MAX_NAME_LENGTH + 1) * CG_MAX_GOTO_DEPTH + 1] = {};
    if (!IsOpen() || cg_famname_read(text) != CG_OK)
        return false;
    name = QString::fromUtf8(text);
    return true;
}

bool CCgnsFile::FamilyCount(int base, int &count) const
{
    return IsOpen() && cg_nfamilies(m_handle, base, &count) == CG_OK;
}

// `conditions` goes directly to the library, so its value counts only when the result is true. It
// is the upper end of the one-based `condition` that FamilyConditionType takes.
bool CCgnsFile::Family(int base, int family, QString &name, int &conditions) const
{
    char text[(CGIO_MAX_NAME_LENGTH + 1) * CG_MAX_GOTO_DEPTH + 1] = {};
    int geometries = 0;
    if (!IsOpen() || cg_family_read(m_handle, base, family, text, &conditions, &geometries) != CG_OK)
        return false;
    name = QString::fromUtf8(text);
    return true;
}

// Returns the type as the library's integer code, which BCTypeName turns into text; the name of
// the condition itself is dropped.
bool CCgnsFile::FamilyConditionType(int base, int family, int condition, int &type) const
{
    char name[(CGIO_MAX_NAME_LENGTH + 1) * CG_MAX_GOTO_DEPTH + 1] = {};
    CGNS_ENUMT(BCType_t) code = CGNS_ENUMV(BCTypeNull);
    if (!IsOpen() || cg_fambc_read(m_handle, base, family, condition, name, &code) != CG_OK)
        return false;
    type = static_cast<int>(code);
    return true;
}

QString CCgnsFile::BCTypeName(int type)
{
    // Valid codes run from 0 to one below the library's number of types. Others give a null string
    // without the library being asked.
    if (type < 0 || type >= NofValidBCTypes)
        return QString();
    const char *name = cg_BCTypeName(static_cast<CGNS_ENUMT(BCType_t)>(type));
    return QString::fromUtf8(name != nullptr ? name : "");
}

// Takes the code that BoundaryCondition stores as `pointSetType` and treats codes out of range as
// BCTypeName does.
QString CCgnsFile::PointSetTypeName(int type)
{
    if (type < 0 || type >= NofValidPointSetTypes)
        return QString();
    const char *name = cg_PointSetTypeName(static_cast<CGNS_ENUMT(PointSetType_t)>(type));
    return QString::fromUtf8(name != nullptr ? name : "");
}
