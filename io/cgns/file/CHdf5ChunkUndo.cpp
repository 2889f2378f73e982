/*
 * Reads a chunk as stored and takes it back through its filters, last to first, until its full
 * size should be left. Refusal bounds the stored size and fills m_bytes, then Undone runs the
 * steps. Each works on the first m_nHeld bytes of m_bytes; those that cannot work in place write
 * m_other and swap the two. An empty string lets the next step run, while a text ends the chunk.
 */
#include "io/cgns/file/CHdf5ChunkUndo.h"

#include "data/memory/CMemoryBudget.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
// A filtered chunk is stored in at most this much more than twice its
// bytes (deflate's worst case is far below; a checksum adds 4 bytes).
constexpr qint64 kFilteredSpare = 1024;
// Output given to one call of inflate.
constexpr qint64 kInflateStep = qint64(1) << 30;

// The product of two sizes, neither negative, or kMax where it would overflow; the division tests
// this before multiplying. Times(2, 2^62) gives kMax, since 2^62 is more than kMax / 2.
qint64 Times(qint64 a, qint64 b)
{
    return a != 0 && b > kMax / a ? kMax : a * b;
}

QString Ordinal(qint64 number)
{
    return QStringLiteral("chunk %1 of its data").arg(number);
}

// HDF5's Fletcher-32 checksum of the bytes: 16-bit words, the first byte
// high, summed in runs of 360 words; an odd last byte is a word of its own.
uint32_t Fletcher32(const unsigned char *data, size_t length)
{
    uint32_t sum1 = 0;
    uint32_t sum2 = 0;
    for (size_t words = length / 2; words > 0;) {
        // A run of 360 words is what 32 bits can take: from zero, sum2 reaches at most 65535 *
        // (360 * 361 / 2) = 4258464300, and what the folds below carry over still fits.
        size_t run = std::min<size_t>(words, 360);
        words -= run;
        for (; run > 0; --run, data += 2) {
            sum1 += (uint32_t(data[0]) << 8) | uint32_t(data[1]);
            sum2 += sum1;
        }
        sum1 = (sum1 & 0xffff) + (sum1 >> 16);
        sum2 = (sum2 & 0xffff) + (sum2 >> 16);
    }
    if (length % 2 != 0) {
        sum1 += uint32_t(*data) << 8;
        sum2 += sum1;
        sum1 = (sum1 & 0xffff) + (sum1 >> 16);
        sum2 = (sum2 & 0xffff) + (sum2 >> 16);
    }
    // One fold can leave a 17th bit: 0x1ffff becomes 0x10000, and only a second fold makes it 1.
    // Without it sum1 would spill into the half of sum2.
    sum1 = (sum1 & 0xffff) + (sum1 >> 16);
    sum2 = (sum2 & 0xffff) + (sum2 >> 16);
    return (sum2 << 16) | sum1;
}

} // namespace

// The pipeline is kept by reference, so it must outlive this object.
CHdf5ChunkUndo::CHdf5ChunkUndo(const CHdf5FilterPipeline &pipeline, qint64 chunkBytes, qint64 fileBytes)
    : m_pipeline(pipeline), m_nChunkBytes(chunkBytes), m_nFileBytes(fileBytes)
{
}

CHdf5ChunkUndo::~CHdf5ChunkUndo()
{
    if (m_bStream)
        inflateEnd(&m_stream);
}

QString CHdf5ChunkUndo::Refusal(hid_t set, const hsize_t *offset, qint64 stored, bool raw, qint64 number,
                                bool keep)
{
    const bool filtered = !m_pipeline.Filters().empty();
    if (!filtered && stored != m_nChunkBytes)
        return QStringLiteral("%1 is stored in %2 bytes, not the %3 it holds")
            .arg(Ordinal(number))
            .arg(stored)
            .arg(m_nChunkBytes);
    if (!filtered && !keep)
        return QString();
    // Checked before Grow, so that no memory is asked for a size the filters could not reach: a
    // chunk of 1000 bytes may take at most 3024. The uInt limit is there because zlib counts its
    // input in that type.
    if (stored > m_nFileBytes || stored > Times(2, m_nChunkBytes) + kFilteredSpare ||
        stored > qint64(std::numeric_limits<uInt>::max()))
        return Unmade(number, stored);
    // The bytes each filter undone gives are held in a buffer of their
    // own: at most the chunk's bytes once they are checked.
    if (const QString refusal = Grow(m_bytes, stored, number); !refusal.isEmpty())
        return refusal;
    // m_bytes is not shrunk and may be longer than this chunk, so m_nHeld, not its size, tells
    // where the bytes end.
    m_nHeld = size_t(stored);
    uint32_t mask = 0;
    if (H5Dread_chunk(set, H5P_DEFAULT, offset, &mask, m_bytes.data()) < 0)
        return QStringLiteral("%1 cannot be read").arg(Ordinal(number));
    // All bits set mark the filters as skipped, so a raw chunk passes only if stored at its full
    // size.
    return Undone(raw ? ~0u : mask, stored, number);
}

QString CHdf5ChunkUndo::Unmade(qint64 number, qint64 stored) const
{
    return QStringLiteral("%1 is stored in %2 bytes, which its filters cannot make of the %3 it holds")
        .arg(Ordinal(number))
        .arg(stored)
        .arg(m_nChunkBytes);
}

// Follows the size forward, as the filters ran when storing: shuffle keeps it, an applied checksum
// adds 4. With shuffle, fletcher32 and deflate on a chunk of 1000 bytes, the deflate was given
// 1004, or 1000 if the mask skips the checksum.
qint64 CHdf5ChunkUndo::Given(unsigned mask, size_t filter) const
{
    qint64 bytes = m_nChunkBytes;
    for (size_t f = 0; f < filter; ++f) {
        if (CHdf5FilterPipeline::Skipped(mask, f))
            continue;
        if (m_pipeline.Filters()[f].id == H5Z_FILTER_DEFLATE)
            return -1;
        if (m_pipeline.Filters()[f].id == H5Z_FILTER_FLETCHER32)
            bytes += 4;
    }
    return bytes;
}

QString CHdf5ChunkUndo::Undone(unsigned mask, qint64 stored, qint64 number)
{
    // A filter the program does not undo is let through only when the
    // chunks skipped it.
    if (const QString refusal = m_pipeline.AppliedRefusal(mask); !refusal.isEmpty())
        return refusal;
    // Past this check an applied filter is a deflate, a shuffle or a fletcher32, which is why the
    // loop's last branch can take what remains as deflate.
    const std::vector<CHdf5FilterPipeline::SFilter> &filters = m_pipeline.Filters();
    bool inflated = false;
    for (size_t f = filters.size(); f-- > 0;) {
        if (CHdf5FilterPipeline::Skipped(mask, f))
            continue;
        const CHdf5FilterPipeline::SFilter &filter = filters[f];
        if (filter.id == H5Z_FILTER_FLETCHER32) {
            // ChecksumHolds subtracts 4 from the size held, which would wrap below that.
            if (m_nHeld < 4)
                return Unmade(number, stored);
            if (!ChecksumHolds())
                return QStringLiteral("%1 fails its checksum").arg(Ordinal(number));
            m_nHeld -= 4;
        } else if (filter.id == H5Z_FILTER_SHUFFLE) {
            if (!filter.sized)
                return QStringLiteral("its data's shuffle filter does not give the size of its values");
            if (const QString refusal = Unshuffle(filter.valueBytes, number); !refusal.isEmpty())
                return refusal;
        } else {
            // Only a deflate before this one makes what it gives unknown.
            const qint64 given = Given(mask, f);
            const qint64 bound = given >= 0 ? given : Times(2, m_nChunkBytes) + kFilteredSpare;
            if (const QString refusal = Inflate(bound, given >= 0, number); !refusal.isEmpty())
                return refusal;
            // Inflate itself refuses a stream that gives more than the bound; one that ends early
            // is caught here, before the next filter works on too few bytes.
            if (given >= 0 && qint64(m_nHeld) != given)
                return QStringLiteral("%1 inflates to %2 bytes, not the %3 it holds")
                    .arg(Ordinal(number))
                    .arg(m_nHeld)
                    .arg(given);
            inflated = true;
        }
    }
    const qint64 held = qint64(m_nHeld);
    if (held == m_nChunkBytes)
        return QString();
    if (inflated)
        return QStringLiteral("%1 inflates to %2 bytes, not the %3 it holds")
            .arg(Ordinal(number))
            .arg(held)
            .arg(m_nChunkBytes);
    // Without an inflate only checksums changed the size, so stored - held is their 4 bytes each.
    // A chunk of 1000 with one checksum, stored in 1010, leaves 1006, and the message asks for
    // 1000 + 4 = 1004.
    return QStringLiteral("%1 is stored in %2 bytes, not the %3 it holds")
        .arg(Ordinal(number))
        .arg(stored)
        .arg(m_nChunkBytes + (stored - held));
}

QString CHdf5ChunkUndo::Grow(std::vector<unsigned char> &buffer, qint64 bytes, qint64 number)
{
    if (qint64(buffer.size()) >= bytes)
        return QString();
    // Made anew at its size, the old one released first: a vector grown in
    // place would take its old bytes beside up to twice the new.
    const qint64 more = bytes - qint64(buffer.size());
    CMemoryBudget budget;
    budget.Held(qint64(m_bytes.size() + m_other.size()));
    if (budget.Fits(more, 1)) {
        try {
            // The swap gives the old memory back at once, which clear would not. Should resize
            // then throw, the buffer is left empty and a later call starts from zero.
            std::vector<unsigned char>().swap(buffer);
            buffer.resize(size_t(bytes));
            return QString();
        } catch (const std::bad_alloc &) {
        }
    }
    return QStringLiteral("cannot be held: undoing the filters of %1 takes %2 more bytes: %3")
        .arg(Ordinal(number))
        .arg(more)
        .arg(budget.Refusal(more, 1));
}

bool CHdf5ChunkUndo::ChecksumHolds() const
{
    const size_t length = m_nHeld - 4;
    const unsigned char *sum = m_bytes.data() + length;
    const uint32_t stored = uint32_t(sum[0]) | (uint32_t(sum[1]) << 8) | (uint32_t(sum[2]) << 16) |
                            (uint32_t(sum[3]) << 24);
    const uint32_t computed = Fletcher32(m_bytes.data(), length);
    // HDF5 before 1.6.3 stored the sum with the bytes of each half swapped
    // on little-endian machines; HDF5 takes both.
    const uint32_t swapped = ((computed & 0x00ff00ffu) << 8) | ((computed >> 8) & 0x00ff00ffu);
    return stored == computed || stored == swapped;
}

QString CHdf5ChunkUndo::Unshuffle(size_t valueBytes, qint64 number)
{
    const size_t size = m_nHeld;
    // A value size of 0 must not divide. Values of one byte, or a single value, are in order
    // already.
    const size_t values = valueBytes > 0 ? size / valueBytes : 0;
    if (valueBytes <= 1 || values <= 1)
        return QString();
    if (const QString refusal = Grow(m_other, qint64(size), number); !refusal.isEmpty())
        return refusal;
    // Each pass spreads one byte of all values. With values of 2 bytes, the seven bytes a0 a1 a2
    // b0 b1 b2 x hold 3 values and become a0 b0 a1 b1 a2 b2 x, the x copied by the memcpy below.
    for (size_t b = 0; b < valueBytes; ++b) {
        const unsigned char *from = m_bytes.data() + b * values;
        unsigned char *to = m_other.data() + b;
        for (size_t v = 0; v < values; ++v)
            to[v * valueBytes] = from[v];
    }
    std::memcpy(m_other.data() + values * valueBytes, m_bytes.data() + values * valueBytes,
                size - values * valueBytes);
    m_bytes.swap(m_other);
    return QString();
}

QString CHdf5ChunkUndo::Inflate(qint64 bound, bool exact, qint64 number)
{
    if (!m_bStream) {
        if (inflateInit(&m_stream) != Z_OK)
            return QStringLiteral("%1 cannot be inflated").arg(Ordinal(number));
        m_bStream = true;
    } else if (inflateReset(&m_stream) != Z_OK) {
        return QStringLiteral("%1 cannot be inflated").arg(Ordinal(number));
    }
    if (const QString refusal = Grow(m_other, bound, number); !refusal.isEmpty())
        return refusal;
    m_stream.next_in = m_bytes.data();
    m_stream.avail_in = static_cast<uInt>(m_nHeld);
    qint64 total = 0;
    int status = Z_OK;
    while (status == Z_OK && total < bound) {
        m_stream.next_out = m_other.data() + total;
        // avail_out is a uInt, so a bound above kInflateStep is given in parts, with total as the
        // place reached.
        m_stream.avail_out = static_cast<uInt>(std::min(bound - total, kInflateStep));
        const uInt room = m_stream.avail_out;
        status = inflate(&m_stream, Z_SYNC_FLUSH);
        total += qint64(room - m_stream.avail_out);
        // All input taken, room left, no end: the stream stops short.
        if (status == Z_OK && m_stream.avail_out > 0 && m_stream.avail_in == 0)
            status = Z_BUF_ERROR;
    }
    // With the output full, zlib may not yet have read the stream's end and check value, so the
    // status cannot tell a complete stream from a longer one. A call with spare room does.
    if (status == Z_OK || (status == Z_BUF_ERROR && total == bound)) {
        // The bound is reached: the stream must end without more bytes.
        unsigned char past[64];
        m_stream.next_out = past;
        m_stream.avail_out = sizeof(past);
        status = inflate(&m_stream, Z_SYNC_FLUSH);
        if (m_stream.avail_out < sizeof(past))
            return exact ? QStringLiteral("%1 inflates past the %2 bytes it holds").arg(Ordinal(number)).arg(bound)
                         : QStringLiteral("%1 inflates past the %2 bytes its filters can make of the %3 it holds")
                               .arg(Ordinal(number))
                               .arg(bound)
                               .arg(m_nChunkBytes);
    }
    if (status != Z_STREAM_END)
        return QStringLiteral("%1 does not inflate: its compressed stream is damaged").arg(Ordinal(number));
    // Reached only once the stream has ended properly; until here m_bytes still holds the
    // compressed input.
    m_bytes.swap(m_other);
    m_nHeld = size_t(total);
    return QString();
}
