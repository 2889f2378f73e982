#include "io/cgns/CgnsStoredRuns.h"

#include <hdf5.h>

#include <limits>
#include <vector>

namespace {

// The data array's dataset within a node's group.
constexpr const char *kDataName = " data";

// Whether the object lies in the file at `path`, not in one a link leads
// to.
bool InFile(hid_t object, const QByteArray &path)
{
    const ssize_t length = H5Fget_name(object, nullptr, 0);
    if (length != path.size())
        return false;
    QByteArray name(static_cast<int>(length) + 1, '\0');
    return H5Fget_name(object, name.data(), static_cast<size_t>(name.size())) == length &&
           name.left(static_cast<int>(length)) == path;
}

// The library's open handle of the file at `path`; -1 when it has none.
hid_t OpenFileHandle(const QByteArray &path)
{
    const ssize_t count = H5Fget_obj_count(H5F_OBJ_ALL, H5F_OBJ_FILE);
    if (count <= 0)
        return -1;
    std::vector<hid_t> files(static_cast<size_t>(count));
    const ssize_t listed = H5Fget_obj_ids(H5F_OBJ_ALL, H5F_OBJ_FILE, files.size(), files.data());
    for (ssize_t f = 0; f < listed; ++f) {
        if (InFile(files[static_cast<size_t>(f)], path))
            return files[static_cast<size_t>(f)];
    }
    return -1;
}

// Whether the dataset holds exactly `count` values of `type`, stored in
// full.
bool WholeValues(hid_t set, hid_t type, qint64 count, qint64 width)
{
    bool whole = false;
    const hid_t stored = H5Dget_type(set);
    const hid_t space = H5Dget_space(set);
    if (stored >= 0 && space >= 0 && H5Tequal(stored, type) > 0 && H5Sget_simple_extent_ndims(space) == 1) {
        hsize_t extent = 0;
        whole = H5Sget_simple_extent_dims(space, &extent, nullptr) == 1 && extent == static_cast<hsize_t>(count) &&
                H5Dget_storage_size(set) == static_cast<hsize_t>(count * width);
    }
    if (space >= 0)
        H5Sclose(space);
    if (stored >= 0)
        H5Tclose(stored);
    return whole;
}

} // namespace

qint64 FindStoredRun(const QString &path, const QByteArray &nodePath, EStoredValues type, qint64 count)
{
    const qint64 width = type == EStoredValues::Int32 ? 4 : 8;
    if (count <= 0 || count > std::numeric_limits<qint64>::max() / width || !nodePath.startsWith('/'))
        return -1;
    qint64 offset = -1;
    H5E_BEGIN_TRY
    {
        const QByteArray name = path.toUtf8();
        const hid_t file = OpenFileHandle(name);
        const hid_t set = file >= 0 ? H5Dopen2(file, (nodePath + '/' + kDataName).constData(), H5P_DEFAULT) : -1;
        if (set >= 0) {
            const hid_t native = type == EStoredValues::Int32 ? H5T_NATIVE_INT32 : H5T_NATIVE_DOUBLE;
            // The offset is undefined for arrays stored in chunks (as the
            // filtered ones are) or in external files.
            const haddr_t address =
                InFile(set, name) && WholeValues(set, native, count, width) ? H5Dget_offset(set) : HADDR_UNDEF;
            if (address != HADDR_UNDEF && address <= static_cast<haddr_t>(std::numeric_limits<qint64>::max()))
                offset = static_cast<qint64>(address);
            H5Dclose(set);
        }
    }
    H5E_END_TRY;
    return offset;
}
