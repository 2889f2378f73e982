#include "io/cgns/file/CHdf5NodeCheck.h"

#include "foundation/VisibleControls.h"
#include "io/cgns/file/CHdf5ChunkCheck.h"
#include "io/cgns/file/CHdf5StorageCheck.h"
#include "io/cgns/file/Hdf5RootHeader.h"
#include "io/cgns/file/SHdf5Owned.h"

#include <QList>

#include <hdf5.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// The library's buffers: names and labels of 32 characters, types of 2,
// each with its NUL; data of at most 12 dimensions.
constexpr size_t kNameBytes = 33;
constexpr size_t kTypeBytes = 3;
constexpr int kMaxRank = CHdf5NodeCheck::kMaxDimensions;
// Soft links HDF5 follows within one traversal.
constexpr int kMaxLinkDepth = 16;

hid_t GroupOf(double id)
{
    hid_t group = -1;
    static_assert(sizeof(group) == sizeof(id), "the library keeps HDF5 ids in doubles");
    std::memcpy(&group, &id, sizeof(group));
    return group;
}

// The attribute's text into `value`, left null when the node has none.
QString AttributeRefusal(hid_t node, const char *name, size_t limit, QByteArray *value)
{
    *value = QByteArray();
    // Opened straight away: the lookup is asked for only when it fails.
    const SHdf5Owned attribute{H5Aopen(node, name, H5P_DEFAULT), H5Aclose};
    if (attribute.id < 0 && H5Aexists(node, name) <= 0)
        return QString();
    const SHdf5Owned type{attribute.id >= 0 ? H5Aget_type(attribute.id) : -1, H5Tclose};
    const SHdf5Owned space{attribute.id >= 0 ? H5Aget_space(attribute.id) : -1, H5Sclose};
    if (type.id < 0 || space.id < 0)
        return QStringLiteral("its %1 cannot be read").arg(QLatin1String(name));
    if (H5Tget_class(type.id) != H5T_STRING || H5Tis_variable_str(type.id) != 0 ||
        H5Sget_simple_extent_npoints(space.id) != 1)
        return QStringLiteral("its %1 is not stored as a CGNS text").arg(QLatin1String(name));
    const size_t size = H5Tget_size(type.id);
    if (size > limit)
        return QStringLiteral("its %1 takes %2 bytes, more than the %3 CGNS allows")
            .arg(QLatin1String(name))
            .arg(size)
            .arg(limit);
    std::vector<char> text(size + 1, '\0');
    if (H5Aread(attribute.id, type.id, text.data()) < 0)
        return QStringLiteral("its %1 cannot be read").arg(QLatin1String(name));
    // The library copies the text on to its end.
    if (std::memchr(text.data(), '\0', size) == nullptr)
        return QStringLiteral("its %1 of %2 bytes has no end").arg(QLatin1String(name)).arg(size);
    // Not null even when empty: the attribute is there.
    *value = QByteArray(text.data(), static_cast<int>(std::strlen(text.data())));
    return QString();
}

// The attributes' checks; their texts into `text`, whose type ("I4",
// "LK") is that of the node.
QString AttributesRefusal(hid_t node, CHdf5NodeCheck::SNodeText &text)
{
    text.read = false;
    QString refusal = AttributeRefusal(node, "name", kNameBytes, &text.name);
    if (refusal.isEmpty())
        refusal = AttributeRefusal(node, "label", kNameBytes, &text.label);
    if (refusal.isEmpty())
        refusal = AttributeRefusal(node, "type", kTypeBytes, &text.type);
    return refusal;
}

QByteArray FileName(hid_t object)
{
    const ssize_t length = H5Fget_name(object, nullptr, 0);
    if (length <= 0)
        return QByteArray();
    QByteArray name(static_cast<int>(length), '\0');
    if (H5Fget_name(object, name.data(), static_cast<size_t>(length) + 1) != length)
        return QByteArray();
    return name;
}

QString LinkRefusal(hid_t group, const char *name, int depth);

// The file an external link's value of `size` bytes names; null when it
// names none.
QByteArray ExternalFile(const std::vector<char> &value, size_t size)
{
    unsigned flags = 0;
    const char *file = nullptr;
    const char *object = nullptr;
    if (H5Lunpack_elink_val(value.data(), size, &flags, &file, &object) < 0 || file == nullptr)
        return QByteArray();
    return QByteArray(file);
}

// Follows the soft link's value from `group` component by component, as
// HDF5 will, checking each link on the way.
QString SoftPathRefusal(hid_t group, const QByteArray &path, int depth)
{
    if (depth > kMaxLinkDepth)
        return QStringLiteral("its links nest more than %1 deep").arg(kMaxLinkDepth);
    hid_t here = path.startsWith('/') ? H5Oopen(group, "/", H5P_DEFAULT) : H5Oopen(group, ".", H5P_DEFAULT);
    for (const QByteArray &part : path.split('/')) {
        if (here < 0)
            return QString();
        if (part.isEmpty() || part == ".")
            continue;
        const QString refusal = LinkRefusal(here, part.constData(), depth + 1);
        if (!refusal.isEmpty()) {
            H5Oclose(here);
            return refusal;
        }
        const hid_t next = H5Oopen(here, part.constData(), H5P_DEFAULT);
        H5Oclose(here);
        here = next;
    }
    if (here >= 0)
        H5Oclose(here);
    return QString();
}

// Why following the link `name` of the group must not be asked of HDF5.
QString LinkRefusal(hid_t group, const char *name, int depth)
{
    H5L_info_t info;
    if (H5Lexists(group, name, H5P_DEFAULT) <= 0 || H5Lget_info(group, name, &info, H5P_DEFAULT) < 0 ||
        info.type == H5L_TYPE_HARD)
        return QString();
    if (info.type != H5L_TYPE_SOFT && info.type != H5L_TYPE_EXTERNAL)
        return QString();
    if (info.u.val_size == 0 || info.u.val_size > (1u << 20))
        return QStringLiteral("its link '%1' cannot be read").arg(VisibleControls(QString::fromUtf8(name)));
    std::vector<char> value(info.u.val_size + 1, '\0');
    if (H5Lget_val(group, name, value.data(), info.u.val_size, H5P_DEFAULT) < 0)
        return QStringLiteral("its link '%1' cannot be read").arg(VisibleControls(QString::fromUtf8(name)));
    if (info.type == H5L_TYPE_SOFT)
        return SoftPathRefusal(group, QByteArray(value.data()), depth);
    const QByteArray file = ExternalFile(value, info.u.val_size);
    if (file.isNull())
        return QStringLiteral("its link '%1' cannot be read").arg(VisibleControls(QString::fromUtf8(name)));
    return CHdf5NodeCheck::LinkTargetRefusal(FileName(group), file, true);
}

struct SLinkWalk
{
    QString refusal;
};

herr_t CheckLink(hid_t group, const char *name, const H5L_info_t *info, void *data)
{
    if (info->type == H5L_TYPE_HARD)
        return 0;
    auto *walk = static_cast<SLinkWalk *>(data);
    walk->refusal = LinkRefusal(group, name, 0);
    return walk->refusal.isEmpty() ? 0 : 1;
}

// The links of the group, each as LinkRefusal checks it.
QString LinksRefusal(hid_t group)
{
    SLinkWalk walk;
    hsize_t index = 0;
    if (H5Literate(group, H5_INDEX_NAME, H5_ITER_NATIVE, &index, CheckLink, &walk) < 0 && walk.refusal.isEmpty())
        return QStringLiteral("its children cannot be listed");
    return walk.refusal;
}

// The stored kind of values, as a refusal names it ("integers").
QString KindName(H5T_class_t kind)
{
    switch (kind) {
    case H5T_INTEGER:
        return QStringLiteral("integers");
    case H5T_FLOAT:
        return QStringLiteral("reals");
    case H5T_STRING:
        return QStringLiteral("text");
    case H5T_BITFIELD:
        return QStringLiteral("bit fields");
    case H5T_OPAQUE:
        return QStringLiteral("opaque values");
    case H5T_COMPOUND:
        return QStringLiteral("compound values");
    case H5T_REFERENCE:
        return QStringLiteral("references");
    case H5T_ENUM:
        return QStringLiteral("enumerated values");
    case H5T_VLEN:
        return QStringLiteral("values of variable length");
    case H5T_ARRAY:
        return QStringLiteral("arrays");
    case H5T_TIME:
        return QStringLiteral("times");
    default:
        return QStringLiteral("values of HDF5 class %1").arg(int(kind));
    }
}

// Why the stored values of the node's data are not those of its type: the
// library reads them in their stored width into a buffer of the type's,
// converted from their stored kind (or copied, for a kind HDF5 does not
// convert). A stored kind of the right width is named too.
QString StoredTypeRefusal(const QByteArray &type, hid_t stored)
{
    const H5T_class_t kind = H5Tget_class(stored);
    const size_t width = H5Tget_size(stored);
    size_t expected = 0;
    bool matches = false;
    QString kinds;
    if (type == "I4" || type == "I8") {
        expected = type == "I4" ? 4 : 8;
        matches = kind == H5T_INTEGER;
        kinds = QStringLiteral("integers");
    } else if (type == "R4" || type == "R8") {
        expected = type == "R4" ? 4 : 8;
        matches = kind == H5T_FLOAT;
        kinds = QStringLiteral("reals");
    } else if (type == "C1" || type == "B1") {
        expected = 1;
        matches = kind == H5T_INTEGER || (kind == H5T_STRING && H5Tis_variable_str(stored) == 0);
        kinds = QStringLiteral("integers or text");
    } else {
        return QString();
    }
    if (matches && width == expected)
        return QString();
    // The library would read 2-byte integers of an I4 array as 4-byte ones.
    if (matches)
        return QStringLiteral("its data of type %1 is stored as %2-byte %3, not as the %4-byte values of %1")
            .arg(QString::fromLatin1(type))
            .arg(width)
            .arg(KindName(kind))
            .arg(expected);
    return QStringLiteral("its data of type %1 is stored as %2 of %3 bytes, not as %4")
        .arg(QString::fromLatin1(type), KindName(kind))
        .arg(width)
        .arg(kinds);
}

// The names HDF5 tries for the file `file` an external link of a file
// named `parentFile` names, in its order: an absolute name as it is, then
// its last part (a relative name whole) after each prefix of
// HDF5_EXT_PREFIX, in the parent file's folder and in the working one.
std::vector<QByteArray> LinkedNames(const QByteArray &parentFile, const QByteArray &file)
{
    std::vector<QByteArray> tried;
    QByteArray relative = file;
    if (file.startsWith('/')) {
        tried.push_back(file);
        relative = file.mid(file.lastIndexOf('/') + 1);
    }
    if (const char *prefixes = std::getenv("HDF5_EXT_PREFIX")) {
        for (const QByteArray &prefix : QByteArray(prefixes).split(':')) {
            if (!prefix.isEmpty())
                tried.push_back(prefix + '/' + relative);
        }
    }
    const int slash = parentFile.lastIndexOf('/');
    if (slash >= 0)
        tried.push_back(parentFile.left(slash + 1) + relative);
    tried.push_back(relative);
    return tried;
}

// Whether the root group of the file the node's external " link" leads
// into would load (Hdf5RootHeaderLoads): HDF5 following the link into one
// that does not keeps a piece of it. The link check refuses such a link
// (CCgnsLinkCheck). True for a link of another kind.
bool LinkedRootLoads(hid_t node)
{
    H5L_info_t info;
    if (H5Lget_info(node, " link", &info, H5P_DEFAULT) < 0 || info.type != H5L_TYPE_EXTERNAL ||
        info.u.val_size == 0 || info.u.val_size > (1u << 20))
        return true;
    std::vector<char> value(info.u.val_size + 1, '\0');
    const QByteArray file = H5Lget_val(node, " link", value.data(), info.u.val_size, H5P_DEFAULT) < 0
                                ? QByteArray()
                                : ExternalFile(value, info.u.val_size);
    if (file.isEmpty())
        return true;
    // HDF5 follows it into the first of its names that opens.
    for (const QByteArray &name : LinkedNames(FileName(node), file)) {
        const SHdf5Owned opened{H5Fopen(name.constData(), H5F_ACC_RDONLY, H5P_DEFAULT), H5Fclose};
        if (opened.id >= 0)
            return Hdf5RootHeaderLoads(opened.id);
    }
    return true;
}

// Why the library must not read the file and path of the link node: it
// reads them from data sets of their own.
QString LinkTextsRefusal(hid_t node)
{
    for (const char *name : {" file", " path"}) {
        if (H5Lexists(node, name, H5P_DEFAULT) <= 0)
            continue;
        const SHdf5Owned set{H5Dopen2(node, name, H5P_DEFAULT), H5Dclose};
        if (set.id < 0)
            continue;
        const QString refusal = CHdf5StorageCheck::ReadRefusal(set.id);
        if (!refusal.isEmpty())
            return QStringLiteral("its link's%1 %2").arg(QLatin1String(name), refusal);
    }
    return QString();
}

// Why the library cannot follow the link node: it follows its " link" as a
// soft or external HDF5 link only, and refuses the whole file when it is
// another (a hard link to a group: "Link target is not an HDF5 external
// link").
QString LinkKindRefusal(hid_t node)
{
    H5L_info_t info;
    if (H5Lexists(node, " link", H5P_DEFAULT) <= 0 || H5Lget_info(node, " link", &info, H5P_DEFAULT) < 0)
        return QStringLiteral("its link holds no HDF5 link to follow");
    if (info.type == H5L_TYPE_HARD)
        return QStringLiteral("its link is an HDF5 hard link, which the CGNS library does not follow (it follows "
                              "soft and external links only)");
    return QString();
}

// The node and what its links lead to, down to the node that holds data
// (into `target` with its data type, when asked; `owned` tells whether
// the target is an id opened here, to be closed by the caller). The
// node's own texts into `text`.
QString NodeChainRefusal(hid_t node, CHdf5NodeCheck::SNodeText *text, hid_t *target = nullptr,
                         QByteArray *targetType = nullptr, bool *owned = nullptr)
{
    hid_t here = node;
    for (int depth = 0; here >= 0; ++depth) {
        CHdf5NodeCheck::SNodeText texts;
        QString refusal = AttributesRefusal(here, texts);
        if (depth == 0 && text) {
            *text = texts;
            text->read = refusal.isEmpty() && !texts.name.isNull() && !texts.label.isNull() && !texts.type.isNull();
        }
        if (refusal.isEmpty())
            refusal = LinksRefusal(here);
        if (refusal.isEmpty() && texts.type == "LK")
            refusal = LinkTextsRefusal(here);
        if (refusal.isEmpty() && texts.type == "LK")
            refusal = LinkKindRefusal(here);
        if (refusal.isEmpty() && depth > kMaxLinkDepth)
            refusal = QStringLiteral("its links nest more than %1 deep").arg(kMaxLinkDepth);
        if (!refusal.isEmpty() || texts.type != "LK") {
            if (refusal.isEmpty() && target) {
                *target = here;
                if (targetType)
                    *targetType = texts.type;
                if (owned)
                    *owned = here != node;
            } else if (here != node) {
                H5Oclose(here);
            }
            return refusal;
        }
        const hid_t next = LinkedRootLoads(here) ? H5Oopen(here, " link", H5P_DEFAULT) : -1;
        if (here != node)
            H5Oclose(here);
        here = next;
    }
    return QString();
}

// The memory type the library reads values of the data type into; -1 for
// types read otherwise.
hid_t MemoryType(const QByteArray &type, hid_t stored)
{
    if (type == "I4")
        return H5T_NATIVE_INT32;
    if (type == "I8")
        return H5T_NATIVE_INT64;
    if (type == "R4")
        return H5T_NATIVE_FLOAT;
    if (type == "R8")
        return H5T_NATIVE_DOUBLE;
    if (H5Tget_class(stored) != H5T_INTEGER)
        return -1;
    if (type == "C1")
        return H5T_NATIVE_CHAR;
    if (type == "B1")
        return H5T_NATIVE_UCHAR;
    return -1;
}

// The dimensions of the data set into `data`, and its values when they
// take at most `valueBytes`, their chunks checked first; why they must not
// be read when they must not.
QString ReadData(hid_t set, hid_t space, hid_t stored, int rank, qint64 valueBytes, CHdf5NodeCheck::SData &data)
{
    // A scalar has no dimensions, which the library may not tell.
    if (H5Sget_simple_extent_type(space) == H5S_SCALAR) {
        data.dims.clear();
        data.shaped = true;
        return QString();
    }
    if (rank < 1 || rank > kMaxRank)
        return QString();
    hsize_t dims[kMaxRank] = {};
    if (H5Sget_simple_extent_dims(space, dims, nullptr) != rank)
        return QString();
    // HDF5 keeps the fastest dimension last.
    data.dims.assign(static_cast<size_t>(rank), 0);
    qint64 bytes = 1;
    bool small = true;
    for (int d = 0; d < rank; ++d) {
        if (dims[d] > static_cast<hsize_t>(std::numeric_limits<qint64>::max()))
            return QString();
        data.dims[static_cast<size_t>(rank - 1 - d)] = static_cast<qint64>(dims[d]);
        small = small && (dims[d] == 0 || bytes <= valueBytes / static_cast<qint64>(dims[d]));
        if (small)
            bytes *= static_cast<qint64>(dims[d]);
    }
    data.shaped = true;
    const hid_t memory = MemoryType(data.type, stored);
    if (!small || memory < 0 || bytes > valueBytes / static_cast<qint64>(H5Tget_size(memory)))
        return QString();
    bytes *= static_cast<qint64>(H5Tget_size(memory));
    QByteArray values(static_cast<int>(bytes), '\0');
    if (CHdf5StorageCheck::IsChunked(set)) {
        // Read from the chunks as they are checked.
        CHdf5ChunkCheck::SBox box;
        box.rank = rank;
        std::copy(dims, dims + rank, box.count);
        box.memory = memory;
        box.values = values.data();
        if (const QString refusal = CHdf5ChunkCheck::Read(set, box, true); !refusal.isEmpty())
            return refusal;
        data.chunksChecked = true;
    } else if (bytes > 0 && H5Dread(set, memory, H5S_ALL, H5S_ALL, H5P_DEFAULT, values.data()) < 0) {
        return QString();
    }
    data.values = values;
    data.read = true;
    return QString();
}

herr_t KeepDescription(unsigned, const H5E_error2_t *error, void *data)
{
    auto *text = static_cast<QString *>(data);
    if (text->isEmpty() && error->desc != nullptr)
        *text = QString::fromLatin1(error->desc);
    return 0;
}

// What HDF5's error stack says of the innermost fault of the last call.
QString InnermostError()
{
    QString text;
    H5Ewalk2(H5E_DEFAULT, H5E_WALK_UPWARD, KeepDescription, &text);
    return text.isEmpty() ? QStringLiteral("HDF5 gives no reason") : text;
}

// The node's data set, at the end of its links (its checks made), or the
// node's own when `checkedType` gives the type NodeRefusal let through.
struct SDataSet
{
    QString refusal;
    QByteArray type;
    hid_t node = -1;
    bool owned = false;
    hid_t set = -1;
    ~SDataSet()
    {
        if (set >= 0)
            H5Dclose(set);
        if (owned)
            H5Oclose(node);
    }
};

void OpenDataSet(double id, const QByteArray *checkedType, SDataSet &data)
{
    if (checkedType) {
        data.node = GroupOf(id);
        data.type = *checkedType;
    } else {
        data.refusal = NodeChainRefusal(GroupOf(id), nullptr, &data.node, &data.type, &data.owned);
    }
    if (!data.refusal.isEmpty() || data.node < 0)
        return;
    data.set = H5Dopen2(data.node, " data", H5P_DEFAULT);
    if (data.set >= 0)
        return;
    // No data set opens as none (the links were checked, " data" too); one
    // that HDF5 cannot open the library cannot read either.
    const QString why = InnermostError();
    if (H5Lexists(data.node, " data", H5P_DEFAULT) > 0)
        data.refusal = QStringLiteral("HDF5 cannot open its data: %1").arg(why);
}

} // namespace

QString CHdf5NodeCheck::NodeRefusal(double id, SNodeText *text)
{
    QString refusal;
    H5E_BEGIN_TRY
    {
        refusal = NodeChainRefusal(GroupOf(id), text);
    }
    H5E_END_TRY;
    return refusal;
}

QString CHdf5NodeCheck::DataRefusal(double id, SData *data, qint64 valueBytes, const QByteArray *checkedType)
{
    QString refusal;
    H5E_BEGIN_TRY
    {
        SDataSet node;
        OpenDataSet(id, checkedType, node);
        refusal = node.refusal;
        if (refusal.isEmpty() && node.node >= 0 && data) {
            data->type = node.type;
            // The library gives no dimensions for a node without data.
            data->shaped = node.type == "MT";
        }
        // Nothing that may read another file is asked before the storage
        // is known to be one the program reads.
        if (refusal.isEmpty() && node.set >= 0)
            refusal = CHdf5StorageCheck::Refusal(node.set);
        if (refusal.isEmpty() && node.set >= 0) {
            const SHdf5Owned space{H5Dget_space(node.set), H5Sclose};
            const SHdf5Owned stored{H5Dget_type(node.set), H5Tclose};
            const int rank = space.id >= 0 ? H5Sget_simple_extent_ndims(space.id) : 0;
            if (rank > kMaxRank)
                refusal = QStringLiteral("its data has %1 dimensions, more than the %2 CGNS allows")
                              .arg(rank)
                              .arg(kMaxRank);
            else if (stored.id >= 0)
                refusal = StoredTypeRefusal(node.type, stored.id);
            if (refusal.isEmpty() && data) {
                data->chunked = CHdf5StorageCheck::IsChunked(node.set);
                if (node.type != "MT" && stored.id >= 0)
                    refusal = ReadData(node.set, space.id, stored.id, rank, valueBytes, *data);
            }
        }
    }
    H5E_END_TRY;
    return refusal;
}

namespace {

// The node's data set opened as OpenDataSet opens it, its storage checked
// (CHdf5StorageCheck): why its values must not be read.
QString OpenStored(double id, const QByteArray *checkedType, SDataSet &node)
{
    OpenDataSet(id, checkedType, node);
    return node.refusal.isEmpty() && node.set >= 0 ? CHdf5StorageCheck::Refusal(node.set) : node.refusal;
}

} // namespace

QString CHdf5NodeCheck::ChunkRefusal(double id, const QByteArray *checkedType)
{
    QString refusal;
    H5E_BEGIN_TRY
    {
        SDataSet node;
        refusal = OpenStored(id, checkedType, node);
        if (refusal.isEmpty() && node.set >= 0)
            refusal = CHdf5ChunkCheck::Refusal(node.set);
    }
    H5E_END_TRY;
    return refusal;
}

QString CHdf5NodeCheck::ChunkRead(double id, const QByteArray *checkedType, const SValues &box, bool walk,
                                  bool &read)
{
    read = false;
    QString refusal;
    H5E_BEGIN_TRY
    {
        SDataSet node;
        refusal = OpenStored(id, checkedType, node);
        const SHdf5Owned stored{refusal.isEmpty() && node.set >= 0 && CHdf5StorageCheck::IsChunked(node.set)
                                    ? H5Dget_type(node.set)
                                    : -1,
                                H5Tclose};
        const hid_t memory = stored.id >= 0 ? MemoryType(node.type, stored.id) : -1;
        bool inside = memory >= 0 && H5Tget_size(memory) == H5Tget_size(stored.id) && box.rank >= 1 &&
                      box.rank <= kMaxRank;
        // HDF5 keeps the fastest dimension last.
        CHdf5ChunkCheck::SBox chunks;
        chunks.rank = box.rank;
        chunks.memory = memory;
        chunks.values = box.values;
        for (int d = 0; inside && d < box.rank; ++d) {
            inside = box.start[d] >= 0 && box.count[d] >= 0;
            chunks.start[box.rank - 1 - d] = hsize_t(box.start[d]);
            chunks.count[box.rank - 1 - d] = hsize_t(box.count[d]);
        }
        if (inside) {
            refusal = CHdf5ChunkCheck::Read(node.set, chunks, walk);
            read = refusal.isEmpty();
        }
    }
    H5E_END_TRY;
    return refusal;
}

namespace {

// Whether the file lies on a file system the kernel makes up (/proc, /sys
// and the like), whose files may block a read or hold no stored bytes.
bool OnSystemFileSystem(const QByteArray &name)
{
    struct statfs system = {};
    if (::statfs(name.constData(), &system) != 0)
        return false;
    static constexpr unsigned long kKinds[] = {
        0x9fa0,     // proc
        0x62656572, // sysfs
        0x64626720, // debugfs
        0x74726163, // tracefs
        0x73636673, // securityfs
        0x27e0eb,   // cgroup
        0x63677270, // cgroup2
        0x1cd1,     // devpts
        0xcafe4a11, // bpf
        0x62656570, // configfs
        0x6165676c, // pstore
        0xde5e81e4, // efivarfs
        0x65735543, // fusectl
    };
    for (const unsigned long kind : kKinds) {
        if (static_cast<unsigned long>(system.f_type) == kind)
            return true;
    }
    return false;
}

// Whether the regular file holds HDF5's signature where HDF5 looks for it:
// at its start or at 512 bytes times a power of two.
bool HoldsHdf5Signature(const QByteArray &name, qint64 size)
{
    static constexpr char kSignature[8] = {'\x89', 'H', 'D', 'F', '\r', '\n', '\x1a', '\n'};
    const int file = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return false;
    bool found = false;
    for (qint64 at = 0; !found && at + qint64(sizeof(kSignature)) <= size; at = at == 0 ? 512 : at * 2) {
        char bytes[sizeof(kSignature)] = {};
        found = ::pread(file, bytes, sizeof(bytes), at) == ssize_t(sizeof(bytes)) &&
                std::memcmp(bytes, kSignature, sizeof(bytes)) == 0;
    }
    ::close(file);
    return found;
}

} // namespace

QString CHdf5NodeCheck::LinkTargetRefusal(const QByteArray &parentFile, const QByteArray &file, bool hdf5Only)
{
    if (file.isEmpty())
        return QString();
    const std::vector<QByteArray> tried = LinkedNames(parentFile, file);
    const QString named = VisibleControls(QString::fromLocal8Bit(file));
    bool found = false;
    bool hdf5 = false;
    for (const QByteArray &name : tried) {
        struct stat status = {};
        if (name.isEmpty() || ::stat(name.constData(), &status) != 0)
            continue;
        if (!S_ISREG(status.st_mode) || OnSystemFileSystem(name))
            return QStringLiteral("it links to '%1', which is not a regular file").arg(named);
        found = true;
        hdf5 = hdf5 || (hdf5Only && HoldsHdf5Signature(name, qint64(status.st_size)));
    }
    if (!found)
        return QStringLiteral("it links to '%1', which does not exist").arg(named);
    if (hdf5Only && !hdf5)
        return QStringLiteral("it links to '%1', which is no HDF5 file").arg(named);
    return QString();
}
