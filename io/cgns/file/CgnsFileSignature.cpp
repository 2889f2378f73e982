#include "io/cgns/file/CgnsFileSignature.h"

#include <unistd.h>

#include <cstring>
#include <limits>

namespace {

constexpr unsigned char kHdf5Signature[8] = {0x89, 'H', 'D', 'F', '\r', '\n', 0x1a, '\n'};
constexpr char kAdfSignature[] = "ADF Database Version";
// Bytes of an ADF block; disk pointers count blocks and bytes within one.
constexpr qint64 kAdfBlock = 4096;

bool ReadAt(int descriptor, qint64 offset, void *target, qint64 bytes)
{
    return pread(descriptor, target, static_cast<size_t>(bytes), static_cast<off_t>(offset)) ==
           static_cast<ssize_t>(bytes);
}

// A little-endian unsigned integer of `width` bytes; -1 when undefined or
// past 63 bits.
qint64 LittleEndian(const unsigned char *bytes, int width)
{
    quint64 value = 0;
    for (int b = width - 1; b >= 0; --b)
        value = (value << 8) | bytes[b];
    return value > static_cast<quint64>(std::numeric_limits<qint64>::max()) ? -1 : static_cast<qint64>(value);
}

// The end of the HDF5 data whose superblock lies at `at` (0, or after a
// user block); 0 when unknown. The superblock's end-of-file address counts
// from the file's start as it was written, its base address too: the data
// lies as far past the superblock as that end lies past that base (HDF5
// moves both to the superblock found).
qint64 Hdf5End(int descriptor, qint64 at)
{
    unsigned char header[96] = {};
    if (!ReadAt(descriptor, at, header, 16))
        return 0;
    const int version = header[8];
    int offsetSize = 0;
    qint64 base = 0;
    if (version == 0 || version == 1) {
        offsetSize = header[13];
        base = version == 0 ? 24 : 28;
    } else if (version == 2 || version == 3) {
        offsetSize = header[9];
        base = 12;
    } else {
        return 0;
    }
    // The base address, the free-space or extension address, the end.
    const qint64 endAt = base + 2 * offsetSize;
    if (offsetSize != 2 && offsetSize != 4 && offsetSize != 8)
        return 0;
    if (!ReadAt(descriptor, at, header, endAt + offsetSize))
        return 0;
    const qint64 stored = LittleEndian(header + base, offsetSize);
    const qint64 end = LittleEndian(header + endAt, offsetSize);
    if (stored < 0 || end < stored || end - stored > std::numeric_limits<qint64>::max() - at)
        return 0;
    return at + (end - stored);
}

// The end of file that the ADF header's disk pointer records (12 hex
// digits: the block, then the byte within it); 0 when unknown.
qint64 AdfEnd(const char *header, int length)
{
    const char *tag = static_cast<const char *>(memmem(header, static_cast<size_t>(length), "AdF4", 4));
    // The root node's pointer, then the end of file's.
    if (tag == nullptr || tag + 4 + 24 > header + length)
        return 0;
    const char *pointer = tag + 4 + 12;
    qint64 value[2] = {0, 0};
    for (int part = 0; part < 2; ++part) {
        for (int c = 0; c < (part == 0 ? 8 : 4); ++c) {
            const char digit = *pointer++;
            int v = 0;
            if (digit >= '0' && digit <= '9')
                v = digit - '0';
            else if (digit >= 'A' && digit <= 'F')
                v = digit - 'A' + 10;
            else if (digit >= 'a' && digit <= 'f')
                v = digit - 'a' + 10;
            else
                return 0;
            value[part] = value[part] * 16 + v;
        }
    }
    // The pointer names the last byte in use.
    return value[0] * kAdfBlock + value[1] + 1;
}

} // namespace

SCgnsFileCheck CheckCgnsFileBytes(int descriptor, qint64 size)
{
    SCgnsFileCheck check;
    char header[186] = {};
    const qint64 length = std::min<qint64>(size, qint64(sizeof(header)));
    if (descriptor < 0 || length < 8 || !ReadAt(descriptor, 0, header, length))
        return check;
    if (length >= 24 && std::memcmp(header + 4, kAdfSignature, std::strlen(kAdfSignature)) == 0) {
        check.kind = ECgnsFileKind::Adf;
        check.needed = AdfEnd(header, static_cast<int>(length));
        return check;
    }
    // The HDF5 superblock lies at 0 or after a user block of 512, 1024,
    // 2048 ... bytes.
    for (qint64 base = 0; base + 8 <= size; base = base == 0 ? 512 : base * 2) {
        unsigned char signature[8] = {};
        if (!ReadAt(descriptor, base, signature, 8))
            break;
        if (std::memcmp(signature, kHdf5Signature, 8) == 0) {
            check.kind = ECgnsFileKind::Hdf5;
            check.needed = Hdf5End(descriptor, base);
            check.userBlock = base;
            return check;
        }
        if (base > (qint64(1) << 40))
            break;
    }
    return check;
}

QString CgnsFileCheckRefusal(const SCgnsFileCheck &check, qint64 size)
{
    if (check.kind == ECgnsFileKind::None)
        return size == 0 ? QStringLiteral("the file is empty, not a CGNS file")
                         : QStringLiteral("not a CGNS file: it has neither the ADF nor the HDF5 signature");
    if (check.userBlock > 0)
        return QStringLiteral("a file the CGNS library does not open: its HDF5 data follows a user block of %1 bytes")
            .arg(check.userBlock);
    if (check.needed > size)
        return QStringLiteral("the file is shorter than its own structure says: it holds %1 bytes, its %2 header "
                              "says %3")
            .arg(size)
            .arg(check.kind == ECgnsFileKind::Adf ? QStringLiteral("ADF") : QStringLiteral("HDF5"))
            .arg(check.needed);
    return QString();
}
