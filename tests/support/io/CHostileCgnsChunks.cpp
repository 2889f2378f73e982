/*
 * Stores the data of one node of a small CGNS box again as HDF5 chunks whose bytes, filter masks
 * or inflated sizes differ from what the data set declares. The case lists pair a name and a
 * writing function with the message a reader should give. Each writing function first writes the
 * box and then calls StoreChunks(), which reads the values, replaces the data set and asks the
 * chunking's store() for the bytes and mask of each chunk. Deflated() makes the compressed streams
 * for store(), including very large ones, without holding their inflated bytes.
 */
#include "support/io/CHostileCgnsChunks.h"

#include "io/gridio/CGridIO.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CHostileCgnsFiles.h"

#include <QFile>
#include <QMutexLocker>

#include <hdf5.h>
#include <zlib.h>

#include <algorithm>

namespace {

// Both the most raw bytes that StoreChunks() hands to store() and the unit in which Deflated()
// repeats zeros.
constexpr qint64 kMegabyte = qint64(1) << 20;

// Deflates `input` into `out` with the flush.
void Deflate(z_stream &stream, const QByteArray &input, int flush, QByteArray &out)
{
    // zlib takes a pointer to non-const input but only reads it, hence the cast.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
    stream.avail_in = uInt(input.size());
    char buffer[1 << 14];
    // A full output buffer means that zlib may hold more, so it is called again with the same
    // flush until it leaves room. Empty input still gets its flush, or the end of the stream.
    do {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof(buffer);
        deflate(&stream, flush);
        out.append(buffer, int(sizeof(buffer) - stream.avail_out));
    } while (stream.avail_out == 0);
}

uLong Adler(const QByteArray &bytes)
{
    // The inner call gives Adler-32's start value 1, which is also the result for empty bytes.
    return adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size()));
}

// The test's optional filter: it fails, so HDF5 stores each chunk without it.
size_t FailChunk(unsigned, size_t, const unsigned[], size_t, size_t *, void **)
{
    return 0;
}

const H5Z_class2_t kOptionalFilterClass = {H5Z_CLASS_T_VERS,
                                           H5Z_filter_t(CHostileCgnsChunks::kOptionalFilter),
                                           1,
                                           1,
                                           "morva test optional",
                                           nullptr,
                                           nullptr,
                                           FailChunk};

// HDF5's shuffle of the bytes as values of `width`: byte b of value v goes
// to b * values + v; bytes past the last whole value stay.
QByteArray Shuffled(const QByteArray &bytes, int width)
{
    // For a width of 2 the bytes A B C D become A C B D. A single value would keep its order, so
    // it is skipped.
    const int values = bytes.size() / width;
    QByteArray out = bytes;
    for (int v = 0; values > 1 && v < values; ++v)
        for (int b = 0; b < width; ++b)
            out[b * values + v] = bytes[v * width + b];
    return out;
}

bool WriteBox(const QString &path)
{
    return CForeignCgnsFiles::WriteBox(path, CForeignCgnsFiles::EBoundaries::Ranges);
}

// The node's data stored in chunks as `chunking` says.
std::function<bool(const QString &)> Chunked(const QByteArray &node, const CHostileCgnsChunks::SChunking &chunking)
{
    // Captures by value: the function runs long after the arguments, often temporaries, are gone.
    return [=](const QString &path) { return WriteBox(path) && CHostileCgnsChunks::StoreChunks(path, node, chunking); };
}

// Each chunk stored raw in `bytes` of its bytes, its deflate masked off.
CHostileCgnsChunks::SChunking ShortRaw(qint64 chunkValues, int bytes)
{
    // The mask 1 sets bit 0, the deflate, which is the only filter of this pipeline. The members
    // not listed keep their defaults: one deflate and no shuffle.
    return {chunkValues, false, [=](int, const QByteArray &raw) {
                return CHostileCgnsChunks::SStored{raw.left(bytes), 1};
            }};
}

// Chunk 0 deflated from its bytes followed by zeros up to `inflated` bytes.
CHostileCgnsChunks::SChunking Inflating(qint64 chunkValues, qint64 inflated)
{
    // Only chunk 0 inflates to another size; the later ones inflate to just the raw bytes they are
    // given.
    return {chunkValues, false, [=](int index, const QByteArray &raw) {
                return CHostileCgnsChunks::SStored{
                    CHostileCgnsChunks::Deflated(raw, index == 0 ? inflated : raw.size()), 0};
            }};
}

// The values deflated as HDF5 stores them.
CHostileCgnsChunks::SChunking Compressed(qint64 chunkValues)
{
    // Deflated() raises the 0 to the size of the raw bytes, so chunk 0 gets no zeros added.
    return Inflating(chunkValues, 0);
}

// Chunks of `chunkValues`, far more than the data set holds, the first
// inflating to all its `chunkBytes` or to its first megabyte only.
CHostileCgnsChunks::SChunking Oversized(qint64 chunkValues, qint64 chunkBytes, CHostileCgnsChunks::EOversized oversized)
{
    // Compressed() stops at the first megabyte of such a chunk because StoreChunks() passes no
    // more raw bytes than that.
    return oversized == CHostileCgnsChunks::EOversized::Inflated ? Inflating(chunkValues, chunkBytes)
                                                                 : Compressed(chunkValues);
}

const QByteArray kCoordinateX = "/Base/Box/GridCoordinates/CoordinateX";
const QByteArray kConnectivity = "/Base/Box/Cells/ElementConnectivity";

} // namespace

QByteArray CHostileCgnsChunks::Deflated(const QByteArray &prefix, qint64 bytes)
{
    // A total below the prefix would cut it, so the prefix is the least that the stream inflates
    // to.
    bytes = std::max<qint64>(bytes, prefix.size());
    z_stream stream = {};
    deflateInit(&stream, 9);
    QByteArray out;
    // A full flush makes each later megabyte of zeros deflate alone, so that
    // its bytes repeat for every one.
    QByteArray first = prefix;
    // Fills the prefix with zeros up to a megabyte, or up to `bytes` if that is less. A prefix of
    // 96 bytes and a total of 32 MB give a first part of 1 MB, 31 repeated megabytes and an empty
    // tail; a total of 256 KB is all in the first part.
    first.append(QByteArray(int(std::min(bytes, kMegabyte) - std::min<qint64>(prefix.size(), kMegabyte)), '\0'));
    Deflate(stream, first, Z_FULL_FLUSH, out);
    uLong check = Adler(first);
    const QByteArray zeros(int(kMegabyte), '\0');
    const uLong zerosCheck = Adler(zeros);
    const qint64 whole = (bytes - first.size()) / kMegabyte;
    if (whole > 0) {
        QByteArray repeated;
        // Deflated once only. The full flush before it dropped the history and ended on a whole
        // byte, and so does its own, so copies of the result can follow one another.
        Deflate(stream, zeros, Z_FULL_FLUSH, repeated);
        for (qint64 m = 0; m < whole; ++m) {
            out.append(repeated);
            // Joins the checksums of both parts from their values and the second one's length, so
            // no megabyte of zeros is read again.
            check = adler32_combine(check, zerosCheck, kMegabyte);
        }
    }
    const QByteArray tail(int(bytes - first.size() - whole * kMegabyte), '\0');
    // Needed for an empty tail as well, since it writes the final block and the checksum.
    Deflate(stream, tail, Z_FINISH, out);
    deflateEnd(&stream);
    check = adler32_combine(check, Adler(tail), tail.size());
    // zlib saw the repeated megabyte once, however many copies were appended, so the checksum it
    // wrote is replaced by the joined one. The format keeps it in the last four bytes, highest
    // byte first.
    for (int b = 0; b < 4; ++b)
        out[out.size() - 4 + b] = char((check >> (24 - 8 * b)) & 0xff);
    return out;
}

bool CHostileCgnsChunks::StoreChunks(const QString &path, const QByteArray &node, const SChunking &chunking)
{
    // Held to the end, so that other users of this mutex stay out of the HDF5 library meanwhile.
    // The block below has no early return: it must reach the end of the HDF5 error guard and the
    // closing calls.
    QMutexLocker lock(&CGNSAccessMutex());
    const QByteArray name = node + "/ data";
    bool ok = false;
    H5E_BEGIN_TRY
    {
        const hid_t file = H5Fopen(QFile::encodeName(path).constData(), H5F_ACC_RDWR, H5P_DEFAULT);
        const hid_t set = file >= 0 ? H5Dopen2(file, name.constData(), H5P_DEFAULT) : -1;
        if (set >= 0) {
            const hid_t type = H5Dget_type(set);
            const hid_t space = H5Dget_space(set);
            hsize_t dims[1] = {};
            const qint64 width = qint64(H5Tget_size(type));
            // The rank is tested first because `dims` has room for one dimension only.
            ok = H5Sget_simple_extent_ndims(space) == 1 && H5Sget_simple_extent_dims(space, dims, nullptr) == 1;
            QByteArray values(int(qint64(dims[0]) * width), '\0');
            // Read in the data set's own type, so the bytes come unconverted. This has to come
            // before the delete below, after which the values exist only here.
            ok = ok && H5Dread(set, type, H5S_ALL, H5S_ALL, H5P_DEFAULT, values.data()) >= 0;
            H5Dclose(set);
            const hid_t creation = H5Pcreate(H5P_DATASET_CREATE);
            const hsize_t chunk[1] = {hsize_t(chunking.chunkValues)};
            const hsize_t unlimited[1] = {H5S_UNLIMITED};
            // HDF5 rejects a chunk larger than a dimension of fixed size, so the data set becomes
            // extensible in that case. One value in chunks of 2^28 needs this, 12 values in chunks
            // of 4 do not.
            const hid_t chunkedSpace =
                H5Screate_simple(1, dims, chunking.chunkValues > qint64(dims[0]) ? unlimited : nullptr);
            // The order of the calls that add filters is the order of the pipeline, and the bits
            // of a chunk's mask count along it. With `shuffledFirst` the shuffle is bit 0 and the
            // first deflate bit 1; without it the first deflate is bit 0.
            ok = ok && H5Ldelete(file, name.constData(), H5P_DEFAULT) >= 0 && H5Pset_chunk(creation, 1, chunk) >= 0 &&
                 (!chunking.shuffledFirst || H5Pset_shuffle(creation) >= 0);
            for (int d = 0; ok && d < chunking.deflates; ++d)
                ok = H5Pset_deflate(creation, 6) >= 0;
            ok = ok && (!chunking.shuffled || H5Pset_shuffle(creation) >= 0);
            if (ok && chunking.optionalFilter)
                ok = H5Zregister(&kOptionalFilterClass) >= 0 &&
                     H5Pset_filter(creation, kOptionalFilter, H5Z_FLAG_OPTIONAL, 0, nullptr) >= 0;
            const hid_t copy =
                ok ? H5Dcreate2(file, name.constData(), type, chunkedSpace, H5P_DEFAULT, creation, H5P_DEFAULT) : -1;
            ok = copy >= 0;
            const qint64 chunkBytes = chunking.chunkValues * width;
            // Visits only chunks that hold values: 12 values in chunks of 4 give three, in a chunk
            // of 2^28 just one.
            for (qint64 c = 0; ok && c * chunking.chunkValues < qint64(dims[0]); ++c) {
                // At most the first megabyte of a chunk is handed on, so a chunk of 2 GB needs no
                // buffer of its size. Past the end of the values it is filled with zeros.
                QByteArray raw = values.mid(int(c * chunkBytes), int(std::min<qint64>(chunkBytes, kMegabyte)));
                raw.append(QByteArray(int(std::min<qint64>(chunkBytes, kMegabyte) - raw.size()), '\0'));
                SStored stored = chunking.store(int(c), raw);
                if (chunking.shuffled)
                    stored.bytes = Shuffled(stored.bytes, int(width));
                // Counted in values, not in bytes.
                const hsize_t offset[1] = {hsize_t(c * chunking.chunkValues)};
                // Writes the bytes as they are, past the pipeline, and records the mask. A reader
                // then undoes the filters whose bits are clear, whether or not the bytes went
                // through them.
                ok = H5Dwrite_chunk(copy, H5P_DEFAULT, stored.mask, offset, size_t(stored.bytes.size()),
                                    stored.bytes.constData()) >= 0;
            }
            // Every handle is closed, after a failure too, as an open one would keep HDF5 from
            // really closing the file.
            if (copy >= 0)
                H5Dclose(copy);
            H5Sclose(chunkedSpace);
            H5Pclose(creation);
            H5Sclose(space);
            H5Tclose(type);
        }
        if (file >= 0)
            ok = H5Fclose(file) >= 0 && ok;
        // Once the file is closed, the filter goes: HDF5 no longer has it.
        if (chunking.optionalFilter)
            ok = H5Zunregister(kOptionalFilter) >= 0 && ok;
    }
    H5E_END_TRY;
    return ok;
}

bool CHostileCgnsChunks::WriteUnusedOptionalFilter(const QString &path)
{
    SChunking chunking = ShortRaw(4, 32);
    chunking.optionalFilter = true;
    // The mask 3 skips both filters, the deflate (bit 0) and the optional one (bit 1), so the
    // chunks hold plain values and can be read without the filter. ShortRaw() above only supplies
    // the chunk size of 4 values.
    chunking.store = [](int, const QByteArray &raw) { return SStored{raw, 3}; };
    return WriteBox(path) && StoreChunks(path, kCoordinateX, chunking) &&
           StoreChunks(path, "/Base/Box/GridCoordinates/CoordinateY", chunking);
}

std::vector<CForeignCgnsFiles::SRefused> CHostileCgnsChunks::Refused(EOversized oversized)
{
    const QByteArray version = "/CGNSLibraryVersion";
    // The version is a single 4-byte value, so a chunk of 2^28 values has 2^30 bytes, and a chunk
    // of one value stored in 2 bytes is half there.
    return {
        {"the library version in a chunk of 1 GB",
         Chunked(version, Oversized(qint64(1) << 28, qint64(1) << 30, oversized)),
         QStringLiteral("node 'CGNSLibraryVersion' is damaged: its data of 4 bytes is stored in chunks of 1073741824 "
                        "bytes, more than it holds")},
        {"the library version in a chunk stored short, its deflate masked off", Chunked(version, ShortRaw(1, 2)),
         QStringLiteral("node 'CGNSLibraryVersion' is damaged: chunk 1 of its data is stored in 2 bytes, not the 4 it "
                        "holds")},
        {"the library version in a chunk inflating to 256 KB", Chunked(version, Inflating(1, kMegabyte / 4)),
         QStringLiteral("node 'CGNSLibraryVersion' is damaged: chunk 1 of its data inflates past the 4 bytes it "
                        "holds")},
    };
}

std::vector<CDamagedCgnsZones::SDamaged> CHostileCgnsChunks::Zones(EOversized oversized)
{
    const QString x = QStringLiteral("CoordinateX of zone 'Box' in base 'Base' is damaged: ");
    const QString cells =
        QStringLiteral("ElementConnectivity of section 'Cells' of zone 'Box' in base 'Base' is damaged: ");
    // Each case carries two messages, which differ only for the chunk of 2 GB. A coordinate is 8
    // bytes, so 12 of them make 96 bytes and 2^28 make 2 GB. Where the chunk inflates to 32 MB,
    // the message ends before the stored size, since that depends on how well zlib packs the
    // zeros.
    return {
        {"a coordinate chunk of 96 bytes stored in 8, its deflate masked off", Chunked(kCoordinateX, ShortRaw(12, 8)),
         x + "chunk 1 of its data is stored in 8 bytes, not the 96 it holds",
         x + "chunk 1 of its data is stored in 8 bytes, not the 96 it holds"},
        {"coordinate chunks of 32 bytes stored in 8", Chunked(kCoordinateX, ShortRaw(4, 8)),
         x + "chunk 1 of its data is stored in 8 bytes, not the 32 it holds",
         x + "chunk 1 of its data is stored in 8 bytes, not the 32 it holds"},
        {"a coordinate chunk of 1 MB stored in 8 bytes", Chunked(kCoordinateX, ShortRaw(kMegabyte / 8, 8)),
         x + "chunk 1 of its data is stored in 8 bytes, not the 1048576 it holds",
         x + "chunk 1 of its data is stored in 8 bytes, not the 1048576 it holds"},
        {"12 coordinates in a chunk of 2 GB",
         Chunked(kCoordinateX, Oversized(qint64(1) << 28, qint64(1) << 31, oversized)),
         x + "its data of 96 bytes is stored in chunks of 2147483648 bytes, more than it holds",
         x + "its data of 96 bytes is stored in chunks of 2147483648 bytes"},
        // HDF5 stores a chunk of 32 bytes in at most 64 KB.
        {"a coordinate chunk of 32 bytes inflating to 32 MB", Chunked(kCoordinateX, Inflating(4, 32 * kMegabyte)),
         x + "chunk 1 of its data is stored in ", x + "chunk 1 of its data is stored in "},
        {"a coordinate chunk of 96 bytes inflating to 256 KB", Chunked(kCoordinateX, Inflating(12, kMegabyte / 4)),
         x + "chunk 1 of its data inflates past the 96 bytes it holds",
         x + "chunk 1 of its data inflates past the 96 bytes it holds"},
        // Its deflated bytes shuffled: the check unshuffles them first.
        {"a coordinate chunk deflated, then shuffled, inflating to 256 KB", Chunked(kCoordinateX, [] {
             SChunking chunking = Inflating(12, kMegabyte / 4);
             chunking.shuffled = true;
             return chunking;
         }()),
         x + "chunk 1 of its data inflates past the 96 bytes it holds",
         x + "chunk 1 of its data inflates past the 96 bytes it holds"},
        {"connectivity inflating past its data set", Chunked(kConnectivity, Inflating(16, 4096)),
         cells + "chunk 1 of its data inflates past the 64 bytes it holds",
         cells + "chunk 1 of its data inflates past the 64 bytes it holds"},
        {"connectivity inflating short of its data set", Chunked(kConnectivity, [] {
             SChunking chunking = Compressed(16);
             // A complete stream with a matching checksum, made from 10 of the 16 connectivity
             // values: only its length of 40 bytes is wrong.
             chunking.store = [](int, const QByteArray &raw) { return SStored{Deflated(raw.left(40), 40), 0}; };
             return chunking;
         }()),
         cells + "chunk 1 of its data inflates to 40 bytes, not the 64 it holds",
         cells + "chunk 1 of its data inflates to 40 bytes, not the 64 it holds"},
    };
}

std::vector<CHostileCgnsChunks::SOutgrown> CHostileCgnsChunks::Outgrown(qint32 vertices)
{
    // Divides first, so a multiple of 8 gives exactly two chunks: 2^23 vertices make one of
    // 7340032 values (56 MiB) and a rest of 1048576. Below 8 vertices the chunk size would be 0,
    // which HDF5 rejects.
    const qint64 chunkValues = qint64(vertices) / 8 * 7;
    const qint64 chunkBytes = chunkValues * qint64(sizeof(double));
    // Chunk 1 stored with the filters of `firstMask` skipped, the later ones
    // through all, each as `stored` makes it of its bytes (zeros, which a
    // shuffle leaves as they are).
    const auto outgrown = [=](int deflates, bool shuffledFirst, unsigned firstMask,
                              std::function<QByteArray(const QByteArray &raw, bool first)> stored) {
        SChunking chunking;
        chunking.chunkValues = chunkValues;
        chunking.deflates = deflates;
        chunking.shuffledFirst = shuffledFirst;
        chunking.store = [=](int index, const QByteArray &raw) {
            return SStored{stored(raw, index == 0), index == 0 ? firstMask : 0};
        };
        return [=](const QString &path) {
            // The zone's size has to match the longer coordinates: `vertices` vertices, 2 cells
            // and no boundary vertices.
            bool ok = WriteBox(path) && CCgnsNodeEditor::WriteIntegers(path, "/Base/Box", {1, 3}, {vertices, 2, 0});
            // All three are declared without values and read as zeros; StoreChunks() then writes
            // CoordinateX alone.
            for (const char *axis : {"X", "Y", "Z"})
                ok = ok && CHostileCgnsFiles::DeclareData(path, "/Base/Box/GridCoordinates/Coordinate" + QByteArray(axis),
                                                          H5T_NATIVE_DOUBLE, vertices);
            return ok && StoreChunks(path, kCoordinateX, chunking);
        };
    };
    // The masks follow each pipeline: with two deflates, 2 is the second of them; with a shuffle
    // before one deflate, 1 is the shuffle. Later chunks are also made for all 56 MiB, as a chunk
    // is stored whole even where the data set ends within it. The messages stop before the sizes.
    return {
        {"coordinates whose first chunk skipped the second of two deflates, the later ones deflated twice",
         outgrown(2, false, 2,
                  [=](const QByteArray &raw, bool first) {
                      const QByteArray once = Deflated(raw, chunkBytes);
                      return first ? once : Deflated(once, once.size());
                  }),
         QStringLiteral("cannot be held: undoing the filters of chunk 2 of its data takes ")},
        {"coordinates whose first chunk skipped the shuffle before their deflate, the later ones shuffled",
         outgrown(1, true, 1, [=](const QByteArray &raw, bool) { return Deflated(raw, chunkBytes); }),
         QStringLiteral("cannot be held: undoing the filters of chunk 2 of its data takes ")},
    };
}
