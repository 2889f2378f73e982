#include "io/cgns/runs/CgnsStoredRuns.h"

#include "foundation/SFileStamp.h"
#include "foundation/geometry/CellTopology.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/file/CHdf5StorageCheck.h"
#include "io/cgns/file/SHdf5Owned.h"
#include "io/cgns/zones/CgnsReadSteps.h"

#include <QFileInfo>
#include <QMutex>

#include <hdf5.h>

#include <sys/stat.h>

#include <limits>
#include <vector>

namespace {

// The data array's dataset within a node's group.
constexpr const char *kDataName = " data";

// Whether the two names lead to one file (the CGNS library opens files by
// a name of their descriptor).
bool SameFile(const QByteArray &a, const QByteArray &b)
{
    if (a == b)
        return true;
    struct stat first = {};
    struct stat second = {};
    return stat(a.constData(), &first) == 0 && stat(b.constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// Whether the object lies in the file at `path`, not in one a link leads
// to.
bool InFile(hid_t object, const QByteArray &path)
{
    const ssize_t length = H5Fget_name(object, nullptr, 0);
    if (length <= 0)
        return false;
    QByteArray name(static_cast<int>(length) + 1, '\0');
    return H5Fget_name(object, name.data(), static_cast<size_t>(name.size())) == length &&
           SameFile(name.left(static_cast<int>(length)), path);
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

// The object at the relative `path` below `node` ("." for the node
// itself), reached through hard links only: a soft or external link, which
// the CGNS library's own reads check before they follow it, ends the
// look-up (-1).
hid_t OpenHard(hid_t node, const QByteArray &path)
{
    hid_t here = H5Oopen(node, ".", H5P_DEFAULT);
    for (const QByteArray &part : path.split('/')) {
        if (here < 0)
            return -1;
        if (part.isEmpty() || part == ".")
            continue;
        H5L_info_t info;
        const hid_t next = H5Lexists(here, part.constData(), H5P_DEFAULT) > 0 &&
                                   H5Lget_info(here, part.constData(), &info, H5P_DEFAULT) >= 0 &&
                                   info.type == H5L_TYPE_HARD
                               ? H5Oopen(here, part.constData(), H5P_DEFAULT)
                               : -1;
        H5Oclose(here);
        here = next;
    }
    return here;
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

// The offset of the dataset's values, when it holds exactly `count` values
// of the type as one plain run in the file named `name`; -1 else.
qint64 RunOffset(hid_t set, const QByteArray &name, EStoredValues type, qint64 count)
{
    const qint64 width = type == EStoredValues::Int32 ? 4 : 8;
    if (count <= 0 || count > std::numeric_limits<qint64>::max() / width ||
        !CHdf5StorageCheck::Refusal(set).isEmpty())
        return -1;
    const hid_t native = type == EStoredValues::Int32 ? H5T_NATIVE_INT32 : H5T_NATIVE_DOUBLE;
    // The offset is undefined for arrays stored in chunks (as the filtered
    // ones are) or in external files.
    const haddr_t address =
        InFile(set, name) && WholeValues(set, native, count, width) ? H5Dget_offset(set) : HADDR_UNDEF;
    return address != HADDR_UNDEF && address <= static_cast<haddr_t>(std::numeric_limits<qint64>::max())
               ? static_cast<qint64>(address)
               : -1;
}


// The node's CGNS attribute `name` ("label", "name"); empty when it has none.
QByteArray NodeAttribute(hid_t node, const char *name)
{
    const SHdf5Owned attribute{H5Aopen(node, name, H5P_DEFAULT), H5Aclose};
    const SHdf5Owned type{attribute.id >= 0 ? H5Aget_type(attribute.id) : -1, H5Tclose};
    constexpr size_t kMaxText = 64;
    if (type.id < 0 || H5Tget_class(type.id) != H5T_STRING || H5Tis_variable_str(type.id) != 0 ||
        H5Tget_size(type.id) > kMaxText)
        return QByteArray();
    char text[kMaxText + 1] = {};
    if (H5Aread(attribute.id, type.id, text) < 0)
        return QByteArray();
    return QByteArray(text);
}

// Whether each group on the absolute path holds the name its link gives,
// as the CGNS library's names lead there only then.
bool NamesMatchLinks(hid_t file, const QByteArray &nodePath)
{
    QByteArray prefix;
    for (const QByteArray &part : nodePath.mid(1).split('/')) {
        prefix += '/' + part;
        const SHdf5Owned group{OpenHard(file, prefix), H5Oclose};
        if (group.id < 0 || NodeAttribute(group.id, "name") != part)
            return false;
    }
    return true;
}

herr_t AddLinkName(hid_t, const char *name, const H5L_info_t *, void *names)
{
    static_cast<std::vector<QByteArray> *>(names)->emplace_back(name);
    return 0;
}

// The names of the node's child groups with the label, in the order of the
// index.
std::vector<QByteArray> LabelledChildren(hid_t node, const char *label, H5_index_t order)
{
    std::vector<QByteArray> names;
    if (H5Literate(node, order, H5_ITER_INC, nullptr, AddLinkName, &names) < 0)
        return {};
    std::vector<QByteArray> labelled;
    for (const QByteArray &name : names) {
        if (name.startsWith(' '))
            continue;
        const SHdf5Owned child{OpenHard(node, name), H5Oclose};
        if (child.id >= 0 && NodeAttribute(child.id, "label") == label)
            labelled.push_back(name);
    }
    return labelled;
}

// The `n`th (from 1) of the node's child groups with the label in the
// order of the index; -1 when there are fewer.
hid_t NthChild(hid_t node, const char *label, size_t n, H5_index_t order)
{
    const std::vector<QByteArray> names = LabelledChildren(node, label, order);
    return n >= 1 && n <= names.size() ? OpenHard(node, names[n - 1]) : -1;
}

// The `n`th (from 1) zone of the base of the file at `path`, in the order
// of their names: the names are listed once for the last file asked while
// it is unchanged, as the zones of a file of many are looked up in turn.
hid_t NthZone(const QString &path, hid_t base, size_t n)
{
    static QMutex lock;
    static QString listedPath;
    static SFileStamp listedStamp;
    static std::vector<QByteArray> names;
    const QMutexLocker locker(&lock);
    const SFileStamp stamp = SFileStamp::Of(path);
    if (path != listedPath || stamp != listedStamp) {
        names = LabelledChildren(base, "Zone_t", H5_INDEX_NAME);
        listedPath = path;
        listedStamp = stamp;
    }
    return n >= 1 && n <= names.size() ? OpenHard(base, names[n - 1]) : -1;
}

// The library's first base: the first made, by name where the file does
// not track the order.
hid_t FirstBase(hid_t file)
{
    const hid_t base = NthChild(file, "CGNSBase_t", 1, H5_INDEX_CRT_ORDER);
    return base >= 0 ? base : NthChild(file, "CGNSBase_t", 1, H5_INDEX_NAME);
}

// The `count` integers of the data array of the node at `path` below
// `node` ("." for the node itself); false unless it holds exactly as many,
// in a storage the program reads.
bool ReadIntegers(hid_t node, const char *path, qint64 *values, hssize_t count)
{
    const SHdf5Owned set{OpenHard(node, QByteArray(path) + '/' + kDataName), H5Oclose};
    if (set.id < 0 || H5Iget_type(set.id) != H5I_DATASET || !CHdf5StorageCheck::Refusal(set.id).isEmpty())
        return false;
    const SHdf5Owned space{H5Dget_space(set.id), H5Sclose};
    const SHdf5Owned type{H5Dget_type(set.id), H5Tclose};
    return space.id >= 0 && type.id >= 0 && H5Tget_class(type.id) == H5T_INTEGER &&
           H5Sget_simple_extent_npoints(space.id) == count && CHdf5StorageCheck::ReadRefusal(set.id).isEmpty() &&
           H5Dread(set.id, H5T_NATIVE_INT64, H5S_ALL, H5S_ALL, H5P_DEFAULT, values) >= 0;
}

// The run of the data array of the node at `path` below `node`, when it
// holds `count` values of the type and lies within the file's `size`
// bytes; -1 else.
qint64 ChildRun(hid_t node, const QByteArray &path, const QByteArray &name, EStoredValues type, qint64 count,
                qint64 size)
{
    const SHdf5Owned set{OpenHard(node, path + '/' + kDataName), H5Oclose};
    const qint64 offset =
        set.id >= 0 && H5Iget_type(set.id) == H5I_DATASET ? RunOffset(set.id, name, type, count) : -1;
    const qint64 width = type == EStoredValues::Int32 ? 4 : 8;
    return offset >= 0 && offset <= size && count <= (size - offset) / width ? offset : -1;
}

// The counts and runs of the one volume section among the zone's sections;
// false when there is none, more than one, or a MIXED or polyhedral one.
bool LookUpSection(hid_t zone, const QByteArray &name, qint64 size, SCgnsZoneCounts &counts)
{
    bool found = false;
    for (const QByteArray &child : LabelledChildren(zone, "Elements_t", H5_INDEX_NAME)) {
        const SHdf5Owned section{OpenHard(zone, child), H5Oclose};
        qint64 header[2] = {0, 0};
        qint64 range[2] = {0, 0};
        int nodes = 0;
        if (section.id < 0 || !ReadIntegers(section.id, ".", header, 2) || header[0] == CgnsMixed ||
            header[0] == CgnsNgon || header[0] == CgnsNface)
            return false;
        if (!IsVolumeElementType(static_cast<int>(header[0])))
            continue;
        if (found || !ReadIntegers(section.id, "ElementRange", range, 2) || range[1] < range[0] ||
            !CCgnsFile::NodesPerElement(static_cast<int>(header[0]), nodes))
            return false;
        // Bounded by the file: each node number takes four of its bytes.
        const qint64 cells = range[1] - range[0] + 1;
        if (cells > size / 4 / nodes)
            return false;
        counts.cells = cells;
        counts.indexes = cells * nodes;
        counts.cellType = static_cast<qint32>(header[0]);
        counts.runs[3] = ChildRun(section.id, "ElementConnectivity", name, EStoredValues::Int32, counts.indexes,
                                  size);
        if (counts.runs[3] < 0)
            return false;
        found = true;
    }
    return found;
}

} // namespace

qint64 FindStoredRun(const QString &path, const QByteArray &nodePath, EStoredValues type, qint64 count)
{
    if (!nodePath.startsWith('/'))
        return -1;
    qint64 offset = -1;
    H5E_BEGIN_TRY
    {
        const QByteArray name = path.toUtf8();
        const hid_t file = OpenFileHandle(name);
        const SHdf5Owned set{
            file >= 0 && NamesMatchLinks(file, nodePath) ? OpenHard(file, nodePath + '/' + kDataName) : -1, H5Oclose};
        if (set.id >= 0 && H5Iget_type(set.id) == H5I_DATASET)
            offset = RunOffset(set.id, name, type, count);
    }
    H5E_END_TRY;
    return offset;
}

bool LookUpZoneRuns(const QString &path, int zone, SCgnsZoneCounts &counts)
{
    const qint64 size = QFileInfo(path).size();
    if (zone < 1 || size < CCgnsFile::kStoredRunBytes)
        return false;
    SCgnsZoneCounts found;
    bool looked = false;
    H5E_BEGIN_TRY
    {
        const QByteArray name = path.toUtf8();
        const SHdf5Owned file{H5Fopen(name.constData(), H5F_ACC_RDONLY, H5P_DEFAULT), H5Fclose};
        const SHdf5Owned base{file.id >= 0 ? FirstBase(file.id) : -1, H5Oclose};
        // The library numbers a base's zones in the order of their names.
        const SHdf5Owned node{base.id >= 0 ? NthZone(path, base.id, size_t(zone)) : -1, H5Oclose};
        // An unstructured zone's size: vertices, cells, boundary vertices.
        qint64 sizes[3] = {0, 0, 0};
        if (node.id >= 0 && ReadIntegers(node.id, ".", sizes, 3) && sizes[0] > 0 &&
            sizes[0] <= size / qint64(sizeof(double)) &&
            sizes[0] * qint64(sizeof(double)) >= CCgnsFile::kStoredRunBytes &&
            LookUpSection(node.id, name, size, found) &&
            found.indexes * qint64(sizeof(qint64)) >= CCgnsFile::kStoredRunBytes) {
            found.vertices = sizes[0];
            found.coordinates = 3;
            const char *axes[3] = {"GridCoordinates/CoordinateX", "GridCoordinates/CoordinateY",
                                   "GridCoordinates/CoordinateZ"};
            for (int axis = 0; axis < 3; ++axis)
                found.runs[axis] = ChildRun(node.id, axes[axis], name, EStoredValues::Real64, found.vertices, size);
            looked = found.KnowsRuns();
        }
    }
    H5E_END_TRY;
    if (looked)
        counts = found;
    return looked;
}
