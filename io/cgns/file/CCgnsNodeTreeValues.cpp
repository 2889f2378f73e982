/*
 * Reads the dimensions and values of a node and hands them over as text, integers or reals. The
 * typed reads go through ReadStored, which checks the range and the declared size, then takes the
 * values from kept bytes, from HDF5 chunks or from the library. ReadRealBox does the same work for
 * a box in several dimensions. A storage refusal found by Inspected is looked for before values
 * are read. Callers count entries from 1, as the library does, while the boxes given to the chunk
 * reader count from 0.
 */
#include "io/cgns/file/CCgnsNodeTree.h"

#include "data/memory/CMemoryBudget.h"
#include "io/cgns/file/CHdf5NodeCheck.h"
#include "io/cgns/file/CUpperHalfWidening.h"

#include <cgns_io.h>
#include <cgnslib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

// The node tree's reads of a node's values.

namespace {

// The library's size type has 32 or 64 bits depending on its build, so a count is tested before it
// is cast.
bool FitsSize(qint64 value)
{
    return value >= 0 && value <= static_cast<qint64>(std::numeric_limits<cgsize_t>::max());
}

// Bytes per stored value. 0 marks a type that is not read here, which ReadStored turns down.
qint64 StoredWidth(const QByteArray &type)
{
    if (type == "R4" || type == "I4")
        return 4;
    if (type == "R8" || type == "I8")
        return 8;
    if (type == "C1" || type == "B1")
        return 1;
    return 0;
}

} // namespace

// The first successful answer is kept in the node's shape and serves later calls. A failure is not
// kept, and leaves dims as the caller passed it. Success with empty dims means a rank of 0.
bool CCgnsNodeTree::Dimensions(double id, std::vector<qint64> &dims) const
{
    if (!IsOpen())
        return false;
    SShape &shape = Inspected(id);
    if (!shape.refusal.isEmpty()) {
        Damaged(Described(id), shape.refusal);
        return false;
    }
    if (!shape.dimensioned) {
        int rank = 0;
        cgsize_t raw[CGIO_MAX_DIMENSIONS] = {};
        if (cgio_get_dimensions(m_nHandle, id, &rank, raw) != CG_OK || rank < 0 || rank > CGIO_MAX_DIMENSIONS)
            return false;
        shape.dims.assign(raw, raw + rank);
        shape.dimensioned = true;
    }
    dims = shape.dims;
    return true;
}

// The product of the dimensions: 3, 4 and 5 give 60, and a zero dimension gives 0. A node without
// dimensions, a negative one or an overflow gives -1, which callers must tell apart from an empty
// array.
qint64 CCgnsNodeTree::Entries(double id) const
{
    std::vector<qint64> dims;
    if (!Dimensions(id, dims) || dims.empty())
        return -1;
    qint64 count = 1;
    for (const qint64 n : dims) {
        // Dividing the limit tests the product before it is formed, and n > 0 keeps the division
        // from a zero.
        if (n < 0 || (n > 0 && count > std::numeric_limits<qint64>::max() / n))
            return -1;
        count *= n;
    }
    return count;
}

// The result and read say different things: true with read false means that nothing was refused
// but the values are still to be fetched by the caller. A box of rank 0 describes no range and is
// left to the caller in this way.
bool CCgnsNodeTree::ReadChunks(double id, const CHdf5NodeCheck::SValues &box, bool whole, bool &read) const
{
    read = false;
    if (!m_bHdf5 || box.rank == 0)
        return true;
    SShape &shape = Inspected(id);
    if (!shape.refusal.isEmpty())
        return Refused(id, shape.refusal);
    if (!shape.chunked)
        return true;
    const QString refusal =
        CHdf5NodeCheck::ChunkRead(id, shape.checked ? &shape.checkedType : nullptr, box, !shape.chunksWalked, read);
    if (!refusal.isEmpty())
        return Refused(id, refusal);
    // Both flags only ever go up here. Any chunk read marks the walk as done, so it is not asked
    // for again, but only a read of the whole array marks the chunks as checked.
    shape.chunksWalked = shape.chunksWalked || read;
    shape.chunksChecked = shape.chunksChecked || (read && whole);
    return true;
}

bool CCgnsNodeTree::StorageRefused(double id) const
{
    if (!m_bHdf5 || !IsOpen())
        return false;
    const SShape &shape = Inspected(id);
    return !shape.refusal.isEmpty() && !Refused(id, shape.refusal);
}

// Reads count values from entry first into a buffer with room for them, in the stored type. The
// total is the caller's Entries, so its -1 is turned down with the other bad ranges.
bool CCgnsNodeTree::ReadStored(double id, qint64 first, qint64 count, qint64 total, void *values) const
{
    // A refused node has no dimensions: the refusal is the read's reason.
    if (StorageRefused(id))
        return false;
    const QByteArray type = DataType(id);
    const qint64 width = StoredWidth(type);
    // Written as a subtraction so that first + count cannot overflow. With a total of 10, first 8
    // and count 3 pass (7 > 7 is false), while count 4 fails (7 > 6).
    if (width == 0 || first < 1 || count < 0 || total < 0 || first - 1 > total - count || !FitsSize(total))
        return false;
    // The caller holds the values: a declared array the file cannot hold is
    // not asked for.
    if (const QString refusal = HoldRefusal(id, total, width, true); !refusal.isEmpty())
        return ReadFailed(id, QStringLiteral("it declares %1 values%2").arg(total).arg(refusal));
    if (count == 0)
        return true;
    const bool whole = first == 1 && count == total;
    const qint64 bytes = total * width;
    if (whole && bytes <= kKeptDataBytes) {
        if (!MayRead(id))
            return false;
        // Small arrays (versions, zone sizes and types, names) are asked
        // for again by the probes that share the open file.
        SShape &shape = m_shapes[id];
        // The kept bytes are replaced only after a read that succeeded, and a length that differs
        // from the one asked for forces a new read.
        if (!shape.read || shape.data.size() != bytes) {
            QByteArray data(static_cast<int>(bytes), '\0');
            if (cgio_read_all_data(m_nHandle, id, data.data()) != CG_OK)
                return ReadFailed(id);
            shape.data = data;
            shape.read = true;
        }
        std::memcpy(values, shape.data.constData(), static_cast<size_t>(bytes));
        return true;
    }
    std::vector<qint64> dims;
    CHdf5NodeCheck::SValues box;
    box.values = values;
    // A part of an array with several dimensions is no box, so the rank stays 0 and ReadChunks
    // passes it by. In one dimension, first 5 with count 3 becomes start 4 with count 3.
    if (Dimensions(id, dims) && (whole || dims.size() == 1)) {
        box.rank = static_cast<int>(dims.size());
        for (size_t d = 0; d < dims.size(); ++d) {
            box.start[d] = whole ? 0 : first - 1;
            box.count[d] = whole ? dims[d] : count;
        }
    }
    bool read = false;
    if (!ReadChunks(id, box, whole, read))
        return false;
    if (read)
        return true;
    if (!MayRead(id))
        return false;
    if (whole)
        return cgio_read_all_data(m_nHandle, id, values) == CG_OK || ReadFailed(id);
    // A flat range is given to the library only for one dimension.
    if (dims.size() != 1)
        return false;
    const cgsize_t start = static_cast<cgsize_t>(first);
    // The library's end is inclusive: first 5 and count 3 read entries 5 to 7.
    const cgsize_t end = static_cast<cgsize_t>(first + count - 1);
    const cgsize_t stride = 1;
    const cgsize_t memory = static_cast<cgsize_t>(count);
    const cgsize_t memoryStart = 1;
    return cgio_read_data(m_nHandle, id, &start, &end, &stride, 1, &memory, &memoryStart, &memory, &stride,
                          values) == CG_OK ||
           ReadFailed(id);
}

// Start and end hold one entry per dimension, counted from 1 with the end included. The values
// must have room for the product of the extents, and reals of either width arrive as doubles.
bool CCgnsNodeTree::ReadRealBox(double id, int rank, const qint64 start[], const qint64 end[], double *values) const
{
    std::vector<qint64> dims;
    const QByteArray type = DataType(id);
    // The whole array bounds the chunks checked before the box is read.
    if (!Dimensions(id, dims) || rank < 1 || rank > CGIO_MAX_DIMENSIONS || dims.size() != static_cast<size_t>(rank) ||
        (type != "R8" && type != "R4"))
        return false;
    if (const QString refusal = HoldRefusal(id, Entries(id), StoredWidth(type), true); !refusal.isEmpty())
        return ReadFailed(id, QStringLiteral("it declares %1 values%2").arg(Entries(id)).arg(refusal));
    cgsize_t fileStart[CGIO_MAX_DIMENSIONS];
    cgsize_t fileEnd[CGIO_MAX_DIMENSIONS];
    cgsize_t stride[CGIO_MAX_DIMENSIONS];
    cgsize_t memory[CGIO_MAX_DIMENSIONS];
    cgsize_t memoryStart[CGIO_MAX_DIMENSIONS];
    CHdf5NodeCheck::SValues box;
    box.rank = rank;
    qint64 count = 1;
    bool whole = true;
    for (int d = 0; d < rank; ++d) {
        if (start[d] < 1 || end[d] < start[d] || end[d] > dims[static_cast<size_t>(d)] || !FitsSize(end[d]))
            return false;
        fileStart[d] = static_cast<cgsize_t>(start[d]);
        fileEnd[d] = static_cast<cgsize_t>(end[d]);
        stride[d] = 1;
        // Start 3 and end 7 give 5 entries, and the chunk box then starts at 2.
        memory[d] = static_cast<cgsize_t>(end[d] - start[d] + 1);
        memoryStart[d] = 1;
        count *= memory[d];
        box.start[d] = start[d] - 1;
        box.count[d] = memory[d];
        whole = whole && box.count[d] == dims[static_cast<size_t>(d)];
    }
    // Singles are read into a copy of exactly their bytes first.
    std::vector<float> narrow;
    if (type == "R4") {
        if (const CMemoryBudget budget; !budget.Fits(count, sizeof(float)))
            return ReadFailed(id, QStringLiteral("reading %1 of its values: %2")
                                      .arg(count)
                                      .arg(budget.Refusal(count, sizeof(float))));
        try {
            narrow.resize(static_cast<size_t>(count));
        } catch (const std::bad_alloc &) {
            return false;
        }
    }
    box.values = type == "R8" ? static_cast<void *>(values) : static_cast<void *>(narrow.data());
    bool read = false;
    if (!ReadChunks(id, box, whole, read))
        return false;
    if (!read && !MayRead(id))
        return false;
    if (!read && cgio_read_data(m_nHandle, id, fileStart, fileEnd, stride, rank, memory, memoryStart, memory, stride,
                                box.values) != CG_OK)
        return ReadFailed(id);
    // For R8 the values are already in place and narrow is empty, so this copies nothing.
    std::copy(narrow.begin(), narrow.end(), values);
    return true;
}

QByteArray CCgnsNodeTree::Characters(double id) const
{
    QByteArray text;
    ReadCharacters(id, text);
    return text;
}

// False means a refused or failed read. A node that is not C1, has no entries or has more than
// 16777216 gives true with empty text, a difference that Characters does not pass on.
bool CCgnsNodeTree::ReadCharacters(double id, QByteArray &text) const
{
    text.clear();
    if (StorageRefused(id))
        return false;
    const qint64 count = Entries(id);
    if (DataType(id) != "C1" || count <= 0 || count > (1 << 24))
        return true;
    text = QByteArray(static_cast<int>(count), '\0');
    if (!ReadStored(id, 1, count, count, text.data())) {
        text.clear();
        return false;
    }
    return true;
}

QByteArray CCgnsNodeTree::Text(double id) const
{
    QByteArray text;
    ReadText(id, text);
    return text;
}

bool CCgnsNodeTree::ReadText(double id, QByteArray &text) const
{
    if (!ReadCharacters(id, text))
        return false;
    // The cut at the first null comes before the blanks are dropped, since blanks in front of that
    // null are at the end only after it.
    const int end = text.indexOf('\0');
    if (end >= 0)
        text.truncate(end);
    while (!text.isEmpty() && text.back() == ' ')
        text.chop(1);
    return true;
}

// The limit is tested before memory is taken for the values. On failure the vector is left empty.
bool CCgnsNodeTree::Integers(double id, std::vector<qint64> &values, qint64 limit) const
{
    values.clear();
    const qint64 count = Entries(id);
    if (count < 0 || count > limit)
        return false;
    try {
        values.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc &) {
        return false;
    }
    if (!ReadIntegers(id, 1, count, values.data())) {
        values.clear();
        return false;
    }
    return true;
}

bool CCgnsNodeTree::ReadReals(double id, qint64 first, qint64 count, double *values) const
{
    const QByteArray type = DataType(id);
    const qint64 total = Entries(id);
    if (type == "R8")
        return ReadStored(id, first, count, total, values);
    if (type != "R4" || count < 0)
        return false;
    // The 32-bit reals are read into the upper half of the target and
    // widened front to back: each entry covers only reals already read.
    static_assert(sizeof(float) * 2 == sizeof(double), "real widths");
    // With a count of 4 the singles fill float slots 4 to 7. Writing values[2] covers slots 4 and
    // 5, whose reals have been read by then.
    auto *narrow = reinterpret_cast<float *>(values) + count;
    if (!ReadStored(id, first, count, total, narrow))
        return false;
    for (qint64 i = 0; i < count; ++i) {
        // The copy is needed for the last entry, whose double covers the slot its own single came
        // from.
        const float value = narrow[i];
        values[i] = static_cast<double>(value);
    }
    return true;
}

bool CCgnsNodeTree::ReadIntegers(double id, qint64 first, qint64 count, qint64 *values) const
{
    const QByteArray type = DataType(id);
    const qint64 total = Entries(id);
    if (type == "I8")
        return ReadStored(id, first, count, total, values);
    if (type != "I4" || count < 0)
        return false;
    // The 32-bit integers are read into the caller's own buffer and widened there, so no second
    // array is needed.
    if (!ReadStored(id, first, count, total, CUpperHalfWidening::UpperHalf(values, count)))
        return false;
    CUpperHalfWidening().Widen(values, count, 0, std::numeric_limits<qint64>::max());
    return true;
}

// Only I4 is read, straight into the target. I8 gives false and is not narrowed.
bool CCgnsNodeTree::ReadNarrowIntegers(double id, qint64 first, qint64 count, qint32 *values) const
{
    return DataType(id) == "I4" && ReadStored(id, first, count, Entries(id), values);
}
