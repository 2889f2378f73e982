/*
 * Decides from a data set's creation properties whether its values may be read, and words the
 * refusal. Refusal picks the check by layout, and ReadRefusal adds the check of the stored chunks.
 * An empty string means no objection. The opening words of a reason carry meaning: IsStatement and
 * Said tell a form of storage or lack of memory from damage by them.
 */
#include "io/cgns/file/CHdf5StorageCheck.h"

#include "io/cgns/file/CHdf5ChunkCheck.h"
#include "io/cgns/file/CHdf5FilterPipeline.h"
#include "io/cgns/file/SHdf5Owned.h"

#include <limits>

namespace {

// Data stored as it is: all of it within its file, or not written yet
// (read as its fill value).
QString ContiguousRefusal(hid_t set)
{
    const haddr_t address = H5Dget_offset(set);
    if (address == HADDR_UNDEF)
        return QString();
    const hsize_t bytes = H5Dget_storage_size(set);
    hsize_t fileBytes = 0;
    // H5Iget_file_id hands out a reference of its own, which must be closed or the file stays
    // open.
    const SHdf5Owned file{H5Iget_file_id(set), H5Fclose};
    if (file.id < 0 || H5Fget_filesize(file.id, &fileBytes) < 0)
        return QStringLiteral("the size of its file cannot be read");
    // Compared by subtraction, as address + bytes could wrap around. With a file of 1000 bytes and
    // data at byte 960, 40 bytes remain, so 96 bytes are refused.
    if (address > fileBytes || bytes > fileBytes - address)
        return QStringLiteral("its data of %1 bytes at byte %2 lies past the end of its file of %3 bytes")
            .arg(bytes)
            .arg(address)
            .arg(fileBytes);
    return QString();
}

// Data in the object header: as many bytes as its values take.
QString CompactRefusal(hid_t set)
{
    const SHdf5Owned space{H5Dget_space(set), H5Sclose};
    const SHdf5Owned type{H5Dget_type(set), H5Tclose};
    const hssize_t values = space.id >= 0 ? H5Sget_simple_extent_npoints(space.id) : -1;
    const size_t width = type.id >= 0 ? H5Tget_size(type.id) : 0;
    if (values < 0 || width == 0)
        return QStringLiteral("its compact data cannot be read");
    const hsize_t bytes = H5Dget_storage_size(set);
    // The division comes first so that the product cannot wrap. 12 values of 8 bytes must be
    // stored in exactly 96 bytes; fewer or more are refused.
    if (hsize_t(values) > std::numeric_limits<hsize_t>::max() / width || bytes != hsize_t(values) * width)
        return QStringLiteral("its compact data is stored in %1 bytes, not the %2 of its %3 values")
            .arg(bytes)
            .arg(qint64(values) * qint64(width))
            .arg(values);
    return QString();
}

} // namespace

QString CHdf5StorageCheck::Refusal(hid_t set)
{
    const SHdf5Owned creation{H5Dget_create_plist(set), H5Pclose};
    if (creation.id < 0)
        return QStringLiteral("its storage cannot be read");
    const H5D_layout_t layout = H5Pget_layout(creation.id);
    switch (layout) {
    case H5D_COMPACT:
        return CompactRefusal(set);
    case H5D_CONTIGUOUS:
        // Asked before ContiguousRefusal, which measures the data against the data set's own file.
        // A negative count, HDF5's failure, is refused here too.
        if (H5Pget_external_count(creation.id) != 0)
            return QStringLiteral("is stored in another file (HDF5 external storage), which the program does not read");
        return ContiguousRefusal(set);
    case H5D_CHUNKED: {
        CHdf5FilterPipeline pipeline;
        if (!pipeline.Read(creation.id))
            return QStringLiteral("its filters cannot be read");
        // The filters are judged before the chunk shape, so a refused filter is the reason given
        // when both would fail.
        if (const QString refusal = pipeline.Refusal(); !refusal.isEmpty())
            return refusal;
        return CHdf5ChunkCheck::ShapeRefusal(set, creation.id);
    }
    case H5D_VIRTUAL:
        return QStringLiteral("is stored in other datasets or files (an HDF5 virtual dataset), which the program does "
                              "not read");
    default:
        return QStringLiteral("is stored in the HDF5 layout number %1, which the program does not read").arg(int(layout));
    }
}

QString CHdf5StorageCheck::ReadRefusal(hid_t set)
{
    // The chunks are looked at once the storage has passed, and the first reason found is
    // returned.
    const QString refusal = Refusal(set);
    return refusal.isEmpty() ? CHdf5ChunkCheck::Refusal(set) : refusal;
}

bool CHdf5StorageCheck::IsChunked(hid_t set)
{
    const SHdf5Owned creation{H5Dget_create_plist(set), H5Pclose};
    // False also when the creation properties cannot be read.
    return creation.id >= 0 && H5Pget_layout(creation.id) == H5D_CHUNKED;
}

bool CHdf5StorageCheck::IsStatement(const QString &reason)
{
    // Matches the text of the reasons, so a new reason for a refused form must begin with "is ",
    // and one for damage must not.
    return reason.startsWith(QLatin1String("is ")) || IsMemoryRefusal(reason);
}

bool CHdf5StorageCheck::IsMemoryRefusal(const QString &reason)
{
    return reason.startsWith(QLatin1String("cannot be held: "));
}

QString CHdf5StorageCheck::Said(const QString &node, const QString &reason)
{
    // A statement follows the name directly, as in "X is stored in ..."; "its filters cannot be
    // read" becomes "X is damaged: its filters cannot be read".
    if (IsStatement(reason))
        return QStringLiteral("%1 %2").arg(node, reason);
    return QStringLiteral("%1 is damaged: %2").arg(node, reason);
}
