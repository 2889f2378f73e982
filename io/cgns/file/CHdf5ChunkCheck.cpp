#include "io/cgns/file/CHdf5ChunkCheck.h"

#include "data/memory/CMemoryBudget.h"
#include "data/task/CReadProgress.h"
#include "io/cgns/file/SHdf5Owned.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr int kMaxRank = H5S_MAX_RANK;
// A filtered chunk is stored in at most this much more than twice its
// bytes (deflate's worst case is far below; a checksum adds 4 bytes).
constexpr qint64 kFilteredSpare = 1024;
// Inflated bytes that nothing reads again are counted through a buffer of
// this size.
constexpr size_t kInflateStep = size_t(1) << 16;
// The bytes reading a filtered chunk takes at most per byte of the chunk:
// HDF5 inflates it into a buffer it doubles as it grows (under three times
// the chunk at the last doubling); the check holds its stored bytes (up to
// twice the chunk) and, behind a second deflate, the first one's output
// (twice again).
constexpr qint64 kReadBytesPerFilteredByte = 3;
constexpr qint64 kReadBytesPerTwiceDeflatedByte = 4;
// Places looked up between two steps of the read's progress.
constexpr qint64 kPlacesBetweenSteps = 4096;

qint64 Times(qint64 a, qint64 b)
{
    return a != 0 && b > kMax / a ? kMax : a * b;
}

QString Ordinal(qint64 number)
{
    return QStringLiteral("chunk %1 of its data").arg(number);
}

struct SFilter
{
    H5Z_filter_t id = -1;
    // The value size the shuffle filter reorders by (its first parameter).
    size_t valueBytes = 0;
    bool sized = false;
};

// The chunked layout of a data set.
struct SLayout
{
    int rank = 0;
    hsize_t dims[kMaxRank] = {};
    hsize_t chunk[kMaxRank] = {};
    qint64 dataBytes = 0;
    qint64 chunkBytes = 0;
    qint64 fileBytes = kMax;
    // Partial edge chunks are stored without filters.
    bool partialRaw = false;
    std::vector<SFilter> filters;
};

// The shape of the data set and of its chunks into `layout`; false when
// HDF5 does not tell them.
bool ReadShape(hid_t set, hid_t creation, SLayout &layout)
{
    const SHdf5Owned space{H5Dget_space(set), H5Sclose};
    const SHdf5Owned type{H5Dget_type(set), H5Tclose};
    layout.rank = space.id >= 0 ? H5Sget_simple_extent_ndims(space.id) : -1;
    if (layout.rank < 1 || layout.rank > kMaxRank || type.id < 0 ||
        H5Sget_simple_extent_dims(space.id, layout.dims, nullptr) != layout.rank ||
        H5Pget_chunk(creation, layout.rank, layout.chunk) != layout.rank)
        return false;
    const qint64 width = qint64(H5Tget_size(type.id));
    layout.dataBytes = width;
    layout.chunkBytes = width;
    for (int d = 0; d < layout.rank; ++d) {
        layout.dataBytes = Times(layout.dataBytes, qint64(std::min<hsize_t>(layout.dims[d], hsize_t(kMax))));
        layout.chunkBytes = Times(layout.chunkBytes, qint64(std::min<hsize_t>(layout.chunk[d], hsize_t(kMax))));
    }
    return true;
}

QString ShapeRefusalOf(const SLayout &layout)
{
    for (int d = 0; d < layout.rank; ++d) {
        if (layout.chunk[d] == 0)
            return QStringLiteral("its data is stored in chunks of no values");
    }
    if (layout.chunkBytes >
        std::max(Times(CHdf5ChunkCheck::kChunkBytesPerDataByte, layout.dataBytes), CHdf5ChunkCheck::kSpareChunkBytes))
        return QStringLiteral("its data of %1 bytes is stored in chunks of %2 bytes, more than it holds")
            .arg(layout.dataBytes)
            .arg(layout.chunkBytes);
    return QString();
}

void ReadFilters(hid_t set, hid_t creation, SLayout &layout)
{
    unsigned options = 0;
    layout.partialRaw = H5Pget_chunk_opts(creation, &options) >= 0 &&
                        (options & H5D_CHUNK_DONT_FILTER_PARTIAL_CHUNKS) != 0;
    hsize_t fileBytes = 0;
    const SHdf5Owned file{H5Iget_file_id(set), H5Fclose};
    if (file.id >= 0 && H5Fget_filesize(file.id, &fileBytes) >= 0)
        layout.fileBytes = qint64(std::min<hsize_t>(fileBytes, hsize_t(kMax)));
    const int count = H5Pget_nfilters(creation);
    for (int f = 0; f < count; ++f) {
        unsigned flags = 0;
        size_t values = 1;
        unsigned parameters[1] = {0};
        unsigned configuration = 0;
        SFilter filter;
        filter.id = H5Pget_filter2(creation, unsigned(f), &flags, &values, parameters, 0, nullptr, &configuration);
        filter.sized = values >= 1;
        filter.valueBytes = parameters[0];
        layout.filters.push_back(filter);
    }
}

// Undoes a stored chunk's filters as HDF5 will, in the reverse of their
// order, to tell whether they give exactly the chunk's bytes: a checksum
// drops its last 4 bytes, a shuffle reorders the bytes, a deflate is
// inflated under the bound of what it must give. Bytes that no later step
// reads are only counted. The buffers are kept from chunk to chunk.
class CChunkUndo
{
public:
    explicit CChunkUndo(const SLayout &layout) : m_layout(layout) {}

    QString Refusal(hid_t set, const hsize_t *offset, qint64 stored, qint64 number)
    {
        if (m_layout.filters.empty()) {
            if (stored != m_layout.chunkBytes)
                return QStringLiteral("%1 is stored in %2 bytes, not the %3 it holds")
                    .arg(Ordinal(number))
                    .arg(stored)
                    .arg(m_layout.chunkBytes);
            return QString();
        }
        if (stored > m_layout.fileBytes || stored > Times(2, m_layout.chunkBytes) + kFilteredSpare ||
            stored > qint64(std::numeric_limits<uInt>::max()))
            return Unmade(number, stored);
        m_bytes.resize(size_t(stored));
        uint32_t mask = 0;
        if (H5Dread_chunk(set, H5P_DEFAULT, offset, &mask, m_bytes.data()) < 0)
            return QStringLiteral("%1 cannot be read").arg(Ordinal(number));
        for (int d = 0; d < m_layout.rank; ++d) {
            if (m_layout.partialRaw && offset[d] + m_layout.chunk[d] > m_layout.dims[d])
                mask = ~0u;
        }
        return Undone(mask, stored, number);
    }

private:
    static bool Skipped(unsigned mask, size_t filter) { return filter < 32 && (mask & (1u << filter)) != 0; }

    QString Unmade(qint64 number, qint64 stored) const
    {
        return QStringLiteral("%1 is stored in %2 bytes, which its filters cannot make of the %3 it holds")
            .arg(Ordinal(number))
            .arg(stored)
            .arg(m_layout.chunkBytes);
    }

    // The bytes filter `filter` was given when the chunk was stored, as
    // told by the filters before it; -1 when a deflate before it leaves
    // them unknown.
    qint64 Given(unsigned mask, size_t filter) const
    {
        qint64 bytes = m_layout.chunkBytes;
        for (size_t f = 0; f < filter; ++f) {
            if (Skipped(mask, f))
                continue;
            if (m_layout.filters[f].id == H5Z_FILTER_DEFLATE)
                return -1;
            if (m_layout.filters[f].id == H5Z_FILTER_FLETCHER32)
                bytes += 4;
        }
        return bytes;
    }

    QString Undone(unsigned mask, qint64 stored, qint64 number)
    {
        qint64 bytes = stored;
        // Whether m_bytes holds the bytes (else only their count is known).
        bool held = true;
        bool inflated = false;
        for (size_t f = m_layout.filters.size(); f-- > 0;) {
            if (Skipped(mask, f))
                continue;
            const SFilter &filter = m_layout.filters[f];
            if (filter.id == H5Z_FILTER_FLETCHER32) {
                if (bytes < 4)
                    return Unmade(number, stored);
                bytes -= 4;
                if (held)
                    m_bytes.resize(size_t(bytes));
            } else if (filter.id == H5Z_FILTER_SHUFFLE) {
                if (!filter.sized)
                    return QStringLiteral("its data's shuffle filter does not give the size of its values");
                if (held)
                    Unshuffle(filter.valueBytes);
            } else if (filter.id == H5Z_FILTER_DEFLATE) {
                // Only a deflate before this one reads its output again.
                const qint64 given = Given(mask, f);
                const bool keep = given < 0;
                const qint64 bound = keep ? Times(2, m_layout.chunkBytes) + kFilteredSpare : given;
                qint64 total = 0;
                if (const QString refusal = Inflate(bytes, bound, given >= 0, keep, total, number);
                    !refusal.isEmpty())
                    return refusal;
                if (given >= 0 && total != given)
                    return QStringLiteral("%1 inflates to %2 bytes, not the %3 it holds")
                        .arg(Ordinal(number))
                        .arg(total)
                        .arg(given);
                bytes = total;
                held = keep;
                inflated = true;
            } else {
                // CHdf5StorageCheck lets other filters through only when
                // optional and not in this HDF5: a chunk that used one is
                // not read.
                return QStringLiteral("%1 is compressed with the filter number %2, which this HDF5 does not have")
                    .arg(Ordinal(number))
                    .arg(filter.id);
            }
        }
        if (bytes == m_layout.chunkBytes)
            return QString();
        if (inflated)
            return QStringLiteral("%1 inflates to %2 bytes, not the %3 it holds")
                .arg(Ordinal(number))
                .arg(bytes)
                .arg(m_layout.chunkBytes);
        return QStringLiteral("%1 is stored in %2 bytes, not the %3 it holds")
            .arg(Ordinal(number))
            .arg(stored)
            .arg(m_layout.chunkBytes + (stored - bytes));
    }

    // HDF5's shuffle undone: value byte b of value v comes from position
    // b * values + v; bytes past the last whole value stay.
    void Unshuffle(size_t valueBytes)
    {
        const size_t size = m_bytes.size();
        const size_t values = valueBytes > 0 ? size / valueBytes : 0;
        if (valueBytes <= 1 || values <= 1)
            return;
        m_other.resize(size);
        for (size_t b = 0; b < valueBytes; ++b) {
            const unsigned char *from = m_bytes.data() + b * values;
            for (size_t v = 0; v < values; ++v)
                m_other[v * valueBytes + b] = from[v];
        }
        std::memcpy(m_other.data() + values * valueBytes, m_bytes.data() + values * valueBytes,
                    size - values * valueBytes);
        m_bytes.swap(m_other);
    }

    // Inflates the `bytes` held, as HDF5 does (to the stream's end), into
    // `total`; refused past `bound`. With `keep` the output replaces the
    // bytes held.
    QString Inflate(qint64 bytes, qint64 bound, bool exact, bool keep, qint64 &total, qint64 number)
    {
        z_stream stream = {};
        if (inflateInit(&stream) != Z_OK)
            return QStringLiteral("%1 cannot be inflated").arg(Ordinal(number));
        stream.next_in = m_bytes.data();
        stream.avail_in = static_cast<uInt>(bytes);
        m_other.resize(keep ? 0 : kInflateStep);
        int status = Z_OK;
        total = 0;
        while (status == Z_OK && total <= bound) {
            if (keep)
                m_other.resize(size_t(total) + kInflateStep);
            unsigned char *out = m_other.data() + (keep ? total : 0);
            stream.next_out = out;
            stream.avail_out = static_cast<uInt>(kInflateStep);
            status = inflate(&stream, Z_SYNC_FLUSH);
            total += qint64(kInflateStep - stream.avail_out);
        }
        inflateEnd(&stream);
        if (total > bound)
            return exact ? QStringLiteral("%1 inflates past the %2 bytes it holds").arg(Ordinal(number)).arg(bound)
                         : QStringLiteral("%1 inflates past the %2 bytes its filters can make of the %3 it holds")
                               .arg(Ordinal(number))
                               .arg(bound)
                               .arg(m_layout.chunkBytes);
        if (status != Z_STREAM_END)
            return QStringLiteral("%1 does not inflate: its compressed stream is damaged").arg(Ordinal(number));
        if (keep) {
            m_other.resize(size_t(total));
            m_bytes.swap(m_other);
        }
        return QString();
    }

    const SLayout &m_layout;
    std::vector<unsigned char> m_bytes;
    std::vector<unsigned char> m_other;
};

} // namespace

QString CHdf5ChunkCheck::ShapeRefusal(hid_t set, hid_t creation)
{
    SLayout layout;
    return ReadShape(set, creation, layout) ? ShapeRefusalOf(layout) : QString();
}

QString CHdf5ChunkCheck::Refusal(hid_t set)
{
    const SHdf5Owned creation{H5Dget_create_plist(set), H5Pclose};
    if (creation.id < 0 || H5Pget_layout(creation.id) != H5D_CHUNKED)
        return QString();
    SLayout layout;
    if (!ReadShape(set, creation.id, layout))
        return QStringLiteral("the shape of its chunks cannot be read");
    if (const QString refusal = ShapeRefusalOf(layout); !refusal.isEmpty())
        return refusal;
    ReadFilters(set, creation.id, layout);
    // A large chunk is read whole, here and by HDF5: asked of what the
    // process may use beside the values' own array, allocated by then.
    if (layout.chunkBytes > CHdf5ChunkCheck::kSpareChunkBytes) {
        const auto deflates = std::count_if(layout.filters.begin(), layout.filters.end(),
                                            [](const SFilter &filter) { return filter.id == H5Z_FILTER_DEFLATE; });
        const qint64 each = layout.filters.empty() ? 1
                            : deflates > 1         ? kReadBytesPerTwiceDeflatedByte
                                                   : kReadBytesPerFilteredByte;
        if (const CMemoryBudget budget; !budget.Fits(layout.chunkBytes, each))
            return QStringLiteral("its chunks of %1 bytes cannot be read: %2")
                .arg(layout.chunkBytes)
                .arg(budget.Refusal(layout.chunkBytes, each));
    }
    const SHdf5Owned space{H5Dget_space(set), H5Sclose};
    hsize_t stored = 0;
    // One pass over the index.
    if (space.id < 0 || H5Dget_num_chunks(set, space.id, &stored) < 0)
        return QStringLiteral("its chunks cannot be counted");
    bool empty = false;
    for (int d = 0; d < layout.rank; ++d)
        empty = empty || layout.dims[d] == 0;
    CChunkUndo undo(layout);
    hsize_t offset[kMaxRank] = {};
    qint64 found = 0;
    // The places in row order, the last dimension fastest; the read's
    // progress is told between runs of them.
    for (qint64 place = 1; !empty; ++place) {
        if (place % kPlacesBetweenSteps == 0 && !CReadProgress::Continue())
            return QStringLiteral("the check of its chunks was cancelled");
        hsize_t size = 0;
        // A place never written has no address: HDF5 fails the look-up or
        // gives no bytes (a stored chunk of none is told by the count).
        if (H5Dget_chunk_storage_size(set, offset, &size) >= 0 && size > 0) {
            ++found;
            const QString refusal = undo.Refusal(set, offset, qint64(std::min<hsize_t>(size, hsize_t(kMax))), found);
            if (!refusal.isEmpty())
                return refusal;
        }
        int d = layout.rank - 1;
        for (; d >= 0; --d) {
            if (layout.dims[d] - offset[d] > layout.chunk[d]) {
                offset[d] += layout.chunk[d];
                break;
            }
            offset[d] = 0;
        }
        empty = d < 0;
    }
    if (qint64(std::min<hsize_t>(stored, hsize_t(kMax))) != found)
        return QStringLiteral("its data stores %1 chunks, of which %2 lie in its places").arg(stored).arg(found);
    return QString();
}
