#include "io/cgns/file/Hdf5RootHeader.h"

#include "data/memory/CMemoryBudget.h"
#include "io/cgns/file/SHdf5Owned.h"

#include <unistd.h>

#include <cstring>
#include <limits>
#include <vector>

// HDF5's checksum of metadata (Jenkins' lookup3), which its library exports.
extern "C" uint32_t H5_checksum_metadata(const void *data, size_t length, uint32_t initial);

namespace {

quint64 LittleEndian(const unsigned char *bytes, int width)
{
    quint64 value = 0;
    for (int b = width - 1; b >= 0; --b)
        value = (value << 8) | bytes[b];
    return value;
}

// The descriptor HDF5 reads the file through; -1 when not its default
// driver's.
int Descriptor(hid_t file)
{
    const SHdf5Owned access{H5Fget_access_plist(file), H5Pclose};
    void *handle = nullptr;
    if (access.id < 0 || H5Pget_driver(access.id) != H5FD_SEC2 ||
        H5Fget_vfd_handle(file, access.id, &handle) < 0 || handle == nullptr)
        return -1;
    return *static_cast<int *>(handle);
}

// Where HDF5 reads the root group's object header and where its data ends,
// as offsets in the file; false when it does not tell.
bool RootHeaderPlace(hid_t file, off_t &header, off_t &end)
{
    const SHdf5Owned creation{H5Fget_create_plist(file), H5Pclose};
    hsize_t userBlock = 0;
    // A reference holds the header's address, found without loading it.
    hobj_ref_t root = HADDR_UNDEF;
    haddr_t eoa = HADDR_UNDEF;
    if (creation.id < 0 || H5Pget_userblock(creation.id, &userBlock) < 0 ||
        H5Rcreate(&root, file, "/", H5R_OBJECT, -1) < 0 || H5Fget_eoa(file, &eoa) < 0 || eoa == HADDR_UNDEF ||
        root >= eoa || eoa > haddr_t(std::numeric_limits<off_t>::max()) - userBlock)
        return false;
    // HDF5's addresses count from its superblock, after the user block.
    header = off_t(userBlock + root);
    end = off_t(userBlock + eoa);
    return true;
}

// The bytes of the header at `header` that HDF5 loads at once: its prefix
// and chunk 0, with the checksum of a header of version 2 (`checksummed`);
// 0 for a prefix HDF5 refuses before it keeps anything.
quint64 FirstChunkLength(int descriptor, off_t header, bool &checksummed)
{
    // The prefix up to the size of chunk 0 (of at most 8 bytes).
    unsigned char prefix[6 + 16 + 4 + 8] = {};
    const ssize_t read = pread(descriptor, prefix, sizeof(prefix), header);
    checksummed = read >= 6 && std::memcmp(prefix, "OHDR", 4) == 0;
    if (checksummed) {
        const unsigned char flags = prefix[5];
        // The times, then the attributes' phase changes.
        const int field = 6 + ((flags & 0x20) != 0 ? 16 : 0) + ((flags & 0x10) != 0 ? 4 : 0);
        const int width = 1 << (flags & 3);
        if (field + width > read)
            return 0;
        const quint64 chunk = LittleEndian(prefix + field, width);
        return chunk > std::numeric_limits<quint64>::max() - 64 ? 0 : field + width + chunk + 4;
    }
    // Version 1: 16 bytes, chunk 0's size among them.
    return read >= 16 && prefix[0] == 1 ? 16 + LittleEndian(prefix + 8, 4) : 0;
}

} // namespace

bool Hdf5RootHeaderLoads(hid_t file)
{
    bool loads = true;
    H5E_BEGIN_TRY
    {
        const int descriptor = Descriptor(file);
        off_t header = 0;
        off_t end = 0;
        bool checksummed = false;
        const quint64 length =
            descriptor >= 0 && RootHeaderPlace(file, header, end) ? FirstChunkLength(descriptor, header, checksummed)
                                                                 : 0;
        // HDF5 reads no byte past the end of its data.
        if (length > quint64(end - header)) {
            loads = false;
        } else if (length > 0 && checksummed && CMemoryBudget().Fits(qint64(length), 1)) {
            std::vector<unsigned char> bytes(length);
            loads = pread(descriptor, bytes.data(), length, header) == ssize_t(length) &&
                    H5_checksum_metadata(bytes.data(), length - 4, 0) == LittleEndian(&bytes[length - 4], 4);
        }
    }
    H5E_END_TRY;
    return loads;
}
