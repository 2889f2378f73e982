#include "io/cgns/file/CHdf5ChunkCheck.h"

#include "data/memory/CMemoryBudget.h"
#include "data/task/CReadProgress.h"
#include "io/cgns/file/CHdf5ChunkUndo.h"
#include "io/cgns/file/CHdf5FilterPipeline.h"
#include "io/cgns/file/SHdf5Owned.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr int kMaxRank = H5S_MAX_RANK;
// Places looked up between two steps of the read's progress.
constexpr qint64 kPlacesBetweenSteps = 4096;

qint64 Times(qint64 a, qint64 b)
{
    return a != 0 && b > kMax / a ? kMax : a * b;
}

// The chunked layout of a data set.
struct SLayout
{
    int rank = 0;
    hsize_t dims[kMaxRank] = {};
    hsize_t chunk[kMaxRank] = {};
    qint64 width = 0;
    qint64 dataBytes = 0;
    qint64 chunkBytes = 0;
    qint64 fileBytes = kMax;
    // Partial edge chunks are stored without filters.
    bool partialRaw = false;
    CHdf5FilterPipeline pipeline;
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
    layout.width = qint64(H5Tget_size(type.id));
    layout.dataBytes = layout.width;
    layout.chunkBytes = layout.width;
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

// Whether the chunk at `offset` reaches past the data set.
bool IsPartial(const SLayout &layout, const hsize_t *offset)
{
    for (int d = 0; d < layout.rank; ++d) {
        if (offset[d] + layout.chunk[d] > layout.dims[d])
            return true;
    }
    return false;
}

// The chunked data set's layout, its storage read too; why it must not be
// read (its chunks undone, their values kept when `kept`) when it must not.
QString LayoutRefusal(hid_t set, hid_t creation, SLayout &layout, bool kept)
{
    if (!ReadShape(set, creation, layout))
        return QStringLiteral("the shape of its chunks cannot be read");
    if (const QString refusal = ShapeRefusalOf(layout); !refusal.isEmpty())
        return refusal;
    if (!layout.pipeline.Read(creation))
        return QStringLiteral("its filters cannot be read");
    unsigned options = 0;
    layout.partialRaw =
        H5Pget_chunk_opts(creation, &options) >= 0 && (options & H5D_CHUNK_DONT_FILTER_PARTIAL_CHUNKS) != 0;
    // A large chunk is undone whole: asked of what the process may use
    // beside the values' own array, allocated by then, as the first stored
    // chunk applied its filters (none when none is stored); a later one
    // that applies more asks for what it adds when it is undone.
    if (layout.chunkBytes > CHdf5ChunkCheck::kSpareChunkBytes) {
        const SHdf5Owned space{H5Dget_space(set), H5Sclose};
        hsize_t stored = 1;
        hsize_t offset[kMaxRank] = {};
        unsigned mask = 0;
        haddr_t address = 0;
        hsize_t size = 0;
        if (space.id >= 0 && H5Dget_num_chunks(set, space.id, &stored) >= 0 && stored > 0 &&
            H5Dget_chunk_info(set, space.id, 0, offset, &mask, &address, &size) < 0)
            mask = 0;
        // A partial chunk may be stored raw, whatever its mask says.
        if (layout.partialRaw && IsPartial(layout, offset))
            mask = ~0u;
        const auto &filters = layout.pipeline.Filters();
        bool shuffled = false;
        int deflates = 0;
        for (size_t f = 0; f < filters.size(); ++f) {
            const bool applied = !CHdf5FilterPipeline::Skipped(mask, f);
            shuffled = shuffled || (applied && filters[f].id == H5Z_FILTER_SHUFFLE);
            deflates += applied && filters[f].id == H5Z_FILTER_DEFLATE ? 1 : 0;
        }
        const qint64 each = CHdf5ChunkCheck::UndoBytesPerChunkByte(!filters.empty(), shuffled, deflates, kept);
        if (const CMemoryBudget budget; stored > 0 && !budget.Fits(layout.chunkBytes, each))
            return QStringLiteral("cannot be held: its chunks of %1 bytes are undone whole: %2")
                .arg(layout.chunkBytes)
                .arg(budget.Refusal(layout.chunkBytes, each));
    }
    hsize_t fileBytes = 0;
    const SHdf5Owned file{H5Iget_file_id(set), H5Fclose};
    if (file.id >= 0 && H5Fget_filesize(file.id, &fileBytes) >= 0)
        layout.fileBytes = qint64(std::min<hsize_t>(fileBytes, hsize_t(kMax)));
    return QString();
}

// What a place never written gives a read: the fill value, as HDF5 gives
// it, or nothing (the values stay as they were).
struct SFill
{
    bool skip = true;
    std::vector<unsigned char> value;
};

bool ReadFill(hid_t creation, hid_t memory, size_t width, SFill &fill)
{
    H5D_fill_time_t time = H5D_FILL_TIME_IFSET;
    H5D_fill_value_t status = H5D_FILL_VALUE_UNDEFINED;
    if (H5Pget_fill_time(creation, &time) < 0 || H5Pfill_value_defined(creation, &status) < 0)
        return false;
    fill.skip = time == H5D_FILL_TIME_NEVER || (time == H5D_FILL_TIME_IFSET && status == H5D_FILL_VALUE_UNDEFINED);
    fill.value.assign(width, 0);
    return fill.skip || status == H5D_FILL_VALUE_UNDEFINED ||
           H5Pget_fill_value(creation, memory, fill.value.data()) >= 0;
}

// Where the values a chunk holds lie in a box, run by run along the last
// dimension.
class CBoxCopy
{
public:
    CBoxCopy(const SLayout &layout, const CHdf5ChunkCheck::SBox &box)
        : m_layout(layout), m_box(box), m_nWidth(size_t(layout.width))
    {
        size_t chunkStride = 1;
        size_t boxStride = 1;
        for (int d = layout.rank - 1; d >= 0; --d) {
            m_chunkStride[d] = chunkStride;
            m_boxStride[d] = boxStride;
            chunkStride *= size_t(layout.chunk[d]);
            boxStride *= size_t(box.count[d]);
        }
        m_bEmpty = box.rank != layout.rank || boxStride == 0;
    }

    // Whether the chunk at `offset` holds values of the box.
    bool Covers(const hsize_t *offset) const
    {
        if (m_bEmpty)
            return false;
        for (int d = 0; d < m_layout.rank; ++d) {
            if (offset[d] + m_layout.chunk[d] <= m_box.start[d] || offset[d] >= m_box.start[d] + m_box.count[d])
                return false;
        }
        return true;
    }

    // The box's values that the chunk at `offset` holds, from its bytes.
    void Copy(const hsize_t *offset, const unsigned char *chunk) const
    {
        auto *values = static_cast<unsigned char *>(m_box.values);
        Runs(offset, [&](size_t from, size_t to, size_t count) {
            std::memcpy(values + to * m_nWidth, chunk + from * m_nWidth, count * m_nWidth);
        });
    }

    // The same, each the value.
    void Fill(const hsize_t *offset, const unsigned char *value) const
    {
        auto *values = static_cast<unsigned char *>(m_box.values);
        Runs(offset, [&](size_t, size_t to, size_t count) {
            for (size_t v = 0; v < count; ++v)
                std::memcpy(values + (to + v) * m_nWidth, value, m_nWidth);
        });
    }

private:
    // Calls run(first value in the chunk, first value in the box, values)
    // for each run of the box's values within the chunk at `offset`.
    template <typename Run>
    void Runs(const hsize_t *offset, Run run) const
    {
        const int rank = m_layout.rank;
        hsize_t low[kMaxRank] = {};
        hsize_t high[kMaxRank] = {};
        for (int d = 0; d < rank; ++d) {
            low[d] = std::max(offset[d], m_box.start[d]);
            high[d] = std::min(offset[d] + m_layout.chunk[d], m_box.start[d] + m_box.count[d]);
        }
        const size_t count = size_t(high[rank - 1] - low[rank - 1]);
        hsize_t at[kMaxRank] = {};
        std::copy(low, low + rank, at);
        for (;;) {
            size_t from = 0;
            size_t to = 0;
            for (int d = 0; d < rank; ++d) {
                from += size_t(at[d] - offset[d]) * m_chunkStride[d];
                to += size_t(at[d] - m_box.start[d]) * m_boxStride[d];
            }
            run(from, to, count);
            int d = rank - 2;
            for (; d >= 0; --d) {
                if (++at[d] < high[d])
                    break;
                at[d] = low[d];
            }
            if (d < 0)
                return;
        }
    }

    const SLayout &m_layout;
    const CHdf5ChunkCheck::SBox &m_box;
    const size_t m_nWidth;
    size_t m_chunkStride[kMaxRank] = {};
    size_t m_boxStride[kMaxRank] = {};
    bool m_bEmpty = true;
};

// What a walk over the places of the chunk grid does.
struct SWalk
{
    // The values read, null for a check alone.
    const CHdf5ChunkCheck::SBox *box = nullptr;
    // Every place looked up and the stored chunks counted.
    bool everyPlace = true;
    // The chunks outside the box undone too.
    bool undoAll = true;
};

// The place's number in row order, from 1.
qint64 PlaceNumber(const SLayout &layout, const hsize_t *offset)
{
    qint64 number = 0;
    for (int d = 0; d < layout.rank; ++d) {
        const qint64 along = qint64((layout.dims[d] + layout.chunk[d] - 1) / layout.chunk[d]);
        number = std::min(kMax - 1, Times(number, along) + qint64(offset[d] / layout.chunk[d]));
    }
    return number + 1;
}

QString Walk(hid_t set, hid_t creation, const SLayout &layout, const SWalk &walk)
{
    bool empty = false;
    for (int d = 0; d < layout.rank; ++d)
        empty = empty || layout.dims[d] == 0 || (walk.box && !walk.everyPlace && walk.box->count[d] == 0);
    hsize_t stored = 0;
    if (walk.everyPlace) {
        const SHdf5Owned space{H5Dget_space(set), H5Sclose};
        // One pass over the index.
        if (space.id < 0 || H5Dget_num_chunks(set, space.id, &stored) < 0)
            return QStringLiteral("its chunks cannot be counted");
    }
    // The values read come as the type of the data set, converted where
    // the memory's differs.
    const SHdf5Owned type{walk.box ? H5Dget_type(set) : -1, H5Tclose};
    SFill fill;
    if (walk.box && (type.id < 0 || !ReadFill(creation, walk.box->memory, size_t(layout.width), fill)))
        return QStringLiteral("its fill value cannot be read");
    const bool convert = walk.box && H5Tequal(type.id, walk.box->memory) <= 0;
    const CHdf5ChunkCheck::SBox none;
    const CBoxCopy copy(layout, walk.box ? *walk.box : none);
    // The offsets of the first and last places walked.
    hsize_t first[kMaxRank] = {};
    hsize_t last[kMaxRank] = {};
    for (int d = 0; !empty && d < layout.rank; ++d) {
        const bool whole = walk.everyPlace || !walk.box;
        const hsize_t from = whole ? 0 : walk.box->start[d];
        const hsize_t to = whole ? layout.dims[d] - 1 : walk.box->start[d] + walk.box->count[d] - 1;
        first[d] = from / layout.chunk[d] * layout.chunk[d];
        last[d] = to / layout.chunk[d] * layout.chunk[d];
    }
    CHdf5ChunkUndo undo(layout.pipeline, layout.chunkBytes, layout.fileBytes);
    hsize_t offset[kMaxRank] = {};
    std::copy(first, first + layout.rank, offset);
    qint64 found = 0;
    // The places in row order, the last dimension fastest; the read's
    // progress is told between runs of them. A load that may not stop
    // goes on after a cancel.
    for (qint64 looked = 1; !empty; ++looked) {
        if (looked % kPlacesBetweenSteps == 0 && !CReadProgress::Continue() && CReadProgress::Stopping())
            return QStringLiteral("the check of its chunks was cancelled");
        const bool covers = copy.Covers(offset);
        hsize_t size = 0;
        // A place never written has no address: HDF5 fails the look-up or
        // gives no bytes (a stored chunk of none is told by the count).
        if (H5Dget_chunk_storage_size(set, offset, &size) >= 0 && size > 0) {
            ++found;
            if (covers || walk.undoAll) {
                const QString refusal =
                    undo.Refusal(set, offset, qint64(std::min<hsize_t>(size, hsize_t(kMax))),
                                 layout.partialRaw && IsPartial(layout, offset), PlaceNumber(layout, offset), covers);
                if (!refusal.isEmpty())
                    return refusal;
            }
            if (covers) {
                if (convert && H5Tconvert(type.id, walk.box->memory, size_t(layout.chunkBytes / layout.width),
                                          undo.Bytes(), nullptr, H5P_DEFAULT) < 0)
                    return QStringLiteral("the values of chunk %1 of its data cannot be converted")
                        .arg(PlaceNumber(layout, offset));
                copy.Copy(offset, undo.Bytes());
            }
        } else if (covers && !fill.skip) {
            copy.Fill(offset, fill.value.data());
        }
        int d = layout.rank - 1;
        for (; d >= 0; --d) {
            if (offset[d] < last[d]) {
                offset[d] += layout.chunk[d];
                break;
            }
            offset[d] = first[d];
        }
        empty = d < 0;
    }
    if (walk.everyPlace && qint64(std::min<hsize_t>(stored, hsize_t(kMax))) != found)
        return QStringLiteral("its data stores %1 chunks, of which %2 lie in its places").arg(stored).arg(found);
    return QString();
}

} // namespace

qint64 CHdf5ChunkCheck::UndoBytesPerChunkByte(bool filtered, bool shuffled, int deflates, bool kept)
{
    if (!filtered)
        return kept ? 1 : 0;
    return deflates > 1 ? 3 : shuffled ? 2 : 1;
}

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
    if (const QString refusal = LayoutRefusal(set, creation.id, layout, false); !refusal.isEmpty())
        return refusal;
    return Walk(set, creation.id, layout, SWalk());
}

QString CHdf5ChunkCheck::Read(hid_t set, const SBox &box, bool walk)
{
    const SHdf5Owned creation{H5Dget_create_plist(set), H5Pclose};
    if (creation.id < 0 || H5Pget_layout(creation.id) != H5D_CHUNKED)
        return QStringLiteral("its data is not stored in chunks");
    SLayout layout;
    if (const QString refusal = LayoutRefusal(set, creation.id, layout, true); !refusal.isEmpty())
        return refusal;
    bool inside = box.rank == layout.rank && box.memory >= 0 && qint64(H5Tget_size(box.memory)) == layout.width;
    for (int d = 0; inside && d < layout.rank; ++d)
        inside = box.start[d] <= layout.dims[d] && box.count[d] <= layout.dims[d] - box.start[d];
    if (!inside)
        return QStringLiteral("its values are asked for outside its data");
    SWalk read;
    read.box = &box;
    read.everyPlace = walk;
    read.undoAll = false;
    return Walk(set, creation.id, layout, read);
}
