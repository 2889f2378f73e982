#include "io/cgns/file/CHdf5ChunkCheck.h"

#include "io/cgns/file/SHdf5Owned.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr int kMaxRank = H5S_MAX_RANK;
// Stored chunks listed by their number, when they fill few places of the
// extent: each such look-up walks the chunk index from its start.
constexpr hsize_t kListedChunks = 1024;
// A filtered chunk is stored in at most this much more than its bytes
// (deflate's worst case is far below; a checksum adds 4 bytes).
constexpr qint64 kFilteredSpare = 1024;
// Inflated bytes are counted through a buffer of this size.
constexpr size_t kInflateStep = size_t(1) << 16;

qint64 Times(qint64 a, qint64 b)
{
    return a != 0 && b > kMax / a ? kMax : a * b;
}

struct SFilter
{
    H5Z_filter_t id = -1;
    QString named;
};

// The chunked layout of a data set.
struct SLayout
{
    int rank = 0;
    hsize_t dims[kMaxRank] = {};
    hsize_t chunk[kMaxRank] = {};
    qint64 dataBytes = 0;
    qint64 chunkBytes = 0;
    qint64 fileBytes = 0;
    // Partial edge chunks are stored without filters.
    bool partialRaw = false;
    std::vector<SFilter> filters;
};

// What the filters a chunk used make of its stored bytes, told without
// inflating; with a deflate, the stored bytes it inflates and what it must
// give.
struct SPlan
{
    QString refusal;
    bool inflates = false;
    qint64 input = 0;
    qint64 output = 0;
};

QString Ordinal(qint64 number)
{
    return QStringLiteral("chunk %1 of its data").arg(number);
}

SPlan Plan(const SLayout &layout, unsigned mask, qint64 stored, qint64 number)
{
    SPlan plan;
    qint64 bytes = stored;
    bool used = false;
    // Whether the bytes are still the leading stored ones (a checksum
    // drops its last 4, a shuffle reorders them).
    bool leading = true;
    for (size_t i = layout.filters.size(); i-- > 0;) {
        if (i < 32 && (mask & (1u << i)) != 0)
            continue;
        const SFilter &filter = layout.filters[i];
        if (H5Zfilter_avail(filter.id) <= 0) {
            plan.refusal = QStringLiteral("its data is compressed with the filter %1(number %2), which this HDF5 "
                                          "does not have")
                               .arg(filter.named)
                               .arg(filter.id);
            return plan;
        }
        used = true;
        if (plan.inflates) {
            if (filter.id == H5Z_FILTER_FLETCHER32)
                plan.output += 4;
            else if (filter.id != H5Z_FILTER_SHUFFLE)
                plan.refusal = QStringLiteral("its data is compressed by filters in an order the program cannot "
                                              "check");
        } else if (filter.id == H5Z_FILTER_FLETCHER32) {
            bytes -= 4;
        } else if (filter.id == H5Z_FILTER_SHUFFLE) {
            leading = false;
        } else if (filter.id == H5Z_FILTER_DEFLATE && leading) {
            plan.inflates = true;
            plan.input = bytes;
            plan.output = layout.chunkBytes;
        } else if (filter.id == H5Z_FILTER_DEFLATE) {
            plan.refusal = QStringLiteral("its data is compressed by filters in an order the program cannot check");
        } else {
            plan.refusal = QStringLiteral("its data is compressed with the filter %1(number %2), which the program "
                                          "cannot check")
                               .arg(filter.named)
                               .arg(filter.id);
        }
        if (!plan.refusal.isEmpty())
            return plan;
    }
    if (!used || (!plan.inflates && bytes >= 0)) {
        if (bytes != layout.chunkBytes)
            plan.refusal = QStringLiteral("%1 is stored in %2 bytes, not the %3 it holds")
                               .arg(Ordinal(number))
                               .arg(stored)
                               .arg(layout.chunkBytes + (stored - bytes));
        return plan;
    }
    if (bytes < 0 || stored > layout.fileBytes || stored > Times(2, layout.chunkBytes) + kFilteredSpare ||
        stored > qint64(std::numeric_limits<uInt>::max()))
        plan.refusal = QStringLiteral("%1 is stored in %2 bytes, which its filters cannot make of the %3 it holds")
                           .arg(Ordinal(number))
                           .arg(stored)
                           .arg(layout.chunkBytes);
    return plan;
}

// Inflates the chunk's stored bytes under the bound of what it must give.
QString InflationRefusal(hid_t set, const hsize_t *offset, qint64 stored, const SPlan &plan, qint64 number)
{
    std::vector<unsigned char> bytes(static_cast<size_t>(stored));
    uint32_t filters = 0;
    if (H5Dread_chunk(set, H5P_DEFAULT, offset, &filters, bytes.data()) < 0)
        return QStringLiteral("%1 cannot be read").arg(Ordinal(number));
    z_stream stream = {};
    if (inflateInit(&stream) != Z_OK)
        return QStringLiteral("%1 cannot be inflated").arg(Ordinal(number));
    std::vector<unsigned char> out(kInflateStep);
    stream.next_in = bytes.data();
    stream.avail_in = static_cast<uInt>(plan.input);
    int status = Z_OK;
    qint64 total = 0;
    while (status == Z_OK && total <= plan.output) {
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        status = inflate(&stream, Z_SYNC_FLUSH);
        total += qint64(out.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    if (total > plan.output)
        return QStringLiteral("%1 inflates past the %2 bytes it holds").arg(Ordinal(number)).arg(plan.output);
    if (status != Z_STREAM_END)
        return QStringLiteral("%1 does not inflate: its compressed stream is damaged").arg(Ordinal(number));
    if (total != plan.output)
        return QStringLiteral("%1 inflates to %2 bytes, not the %3 it holds")
            .arg(Ordinal(number))
            .arg(total)
            .arg(plan.output);
    return QString();
}

QString LayoutRefusal(hid_t set, hid_t creation, SLayout &layout)
{
    const SHdf5Owned space{H5Dget_space(set), H5Sclose};
    const SHdf5Owned type{H5Dget_type(set), H5Tclose};
    layout.rank = space.id >= 0 ? H5Sget_simple_extent_ndims(space.id) : -1;
    if (layout.rank < 1 || layout.rank > kMaxRank || type.id < 0 ||
        H5Sget_simple_extent_dims(space.id, layout.dims, nullptr) != layout.rank ||
        H5Pget_chunk(creation, layout.rank, layout.chunk) != layout.rank)
        return QString();
    const qint64 width = qint64(H5Tget_size(type.id));
    layout.dataBytes = width;
    layout.chunkBytes = width;
    for (int d = 0; d < layout.rank; ++d) {
        layout.dataBytes = Times(layout.dataBytes, qint64(std::min<hsize_t>(layout.dims[d], hsize_t(kMax))));
        layout.chunkBytes = Times(layout.chunkBytes, qint64(std::min<hsize_t>(layout.chunk[d], hsize_t(kMax))));
    }
    if (layout.chunkBytes > std::max(layout.dataBytes, CHdf5ChunkCheck::kSpareChunkBytes))
        return QStringLiteral("its data of %1 bytes is stored in chunks of %2 bytes, more than it holds")
            .arg(layout.dataBytes)
            .arg(layout.chunkBytes);
    unsigned options = 0;
    layout.partialRaw = H5Pget_chunk_opts(creation, &options) >= 0 &&
                        (options & H5D_CHUNK_DONT_FILTER_PARTIAL_CHUNKS) != 0;
    hsize_t fileBytes = 0;
    const SHdf5Owned file{H5Iget_file_id(set), H5Fclose};
    layout.fileBytes = file.id >= 0 && H5Fget_filesize(file.id, &fileBytes) >= 0 ? qint64(fileBytes) : kMax;
    const int count = H5Pget_nfilters(creation);
    for (int f = 0; f < count; ++f) {
        unsigned flags = 0;
        size_t values = 0;
        unsigned configuration = 0;
        char name[64] = {};
        SFilter filter;
        filter.id = H5Pget_filter2(creation, unsigned(f), &flags, &values, nullptr, sizeof(name) - 1, name,
                                   &configuration);
        filter.named = name[0] ? QStringLiteral("'%1' ").arg(QString::fromLatin1(name)) : QString();
        layout.filters.push_back(filter);
    }
    return QString();
}

// Checks one stored chunk at `offset`; chunks beyond the extent are not read.
QString StoredChunkRefusal(hid_t set, const SLayout &layout, const hsize_t *offset, unsigned mask, qint64 stored,
                           qint64 number, bool inflate)
{
    bool partial = false;
    for (int d = 0; d < layout.rank; ++d) {
        if (offset[d] >= layout.dims[d])
            return QString();
        partial = partial || offset[d] + layout.chunk[d] > layout.dims[d];
    }
    if (partial && layout.partialRaw)
        mask = ~0u;
    const SPlan plan = Plan(layout, mask, stored, number);
    if (!plan.refusal.isEmpty() || !plan.inflates || !inflate)
        return plan.refusal;
    return InflationRefusal(set, offset, stored, plan, number);
}

} // namespace

QString CHdf5ChunkCheck::Refusal(hid_t set, bool inflate)
{
    const SHdf5Owned creation{H5Dget_create_plist(set), H5Pclose};
    if (creation.id < 0 || H5Pget_layout(creation.id) != H5D_CHUNKED)
        return QString();
    SLayout layout;
    if (const QString refusal = LayoutRefusal(set, creation.id, layout); !refusal.isEmpty() || layout.rank < 1)
        return refusal;
    const SHdf5Owned space{H5Dget_space(set), H5Sclose};
    hsize_t stored = 0;
    if (space.id < 0 || H5Dget_num_chunks(set, space.id, &stored) < 0)
        return QStringLiteral("its chunks cannot be listed");
    hsize_t offset[kMaxRank] = {};
    unsigned mask = 0;
    haddr_t address = HADDR_UNDEF;
    hsize_t size = 0;
    qint64 places = 1;
    for (int d = 0; d < layout.rank; ++d)
        places = Times(places, qint64((layout.dims[d] + layout.chunk[d] - 1) / std::max<hsize_t>(layout.chunk[d], 1)));
    // Chunks that fill most places of the extent are looked up by their
    // place; a few scattered ones by their number.
    if (places > Times(4, qint64(stored)) + 16) {
        if (stored > kListedChunks)
            return QStringLiteral("its data stores %1 chunks scattered over %2 places").arg(stored).arg(places);
        for (hsize_t c = 0; c < stored; ++c) {
            if (H5Dget_chunk_info(set, space.id, c, offset, &mask, &address, &size) < 0)
                return QStringLiteral("%1 cannot be listed").arg(Ordinal(qint64(c) + 1));
            const QString refusal =
                StoredChunkRefusal(set, layout, offset, mask, qint64(size), qint64(c) + 1, inflate);
            if (!refusal.isEmpty())
                return refusal;
        }
        return QString();
    }
    qint64 number = 0;
    for (qint64 place = 0; place < places; ++place) {
        qint64 rest = place;
        for (int d = layout.rank; d-- > 0;) {
            const qint64 along = qint64((layout.dims[d] + layout.chunk[d] - 1) / layout.chunk[d]);
            offset[d] = hsize_t(rest % along) * layout.chunk[d];
            rest /= along;
        }
        if (H5Dget_chunk_info_by_coord(set, offset, &mask, &address, &size) < 0)
            return QStringLiteral("%1 cannot be listed").arg(Ordinal(number + 1));
        if (address == HADDR_UNDEF)
            continue;
        const QString refusal = StoredChunkRefusal(set, layout, offset, mask, qint64(size), ++number, inflate);
        if (!refusal.isEmpty())
            return refusal;
    }
    return QString();
}
