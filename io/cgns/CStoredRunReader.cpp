/*
 * Reads are planned first and run second. A run is checked against the file size taken at opening,
 * cut into chunks by RunChunks(), and handed to CSharedChunks, whose threads call ReadAt() on the
 * one descriptor. The threads share nothing else but atomic flags, which the calling thread reads
 * after Wait(). Reals land directly in their arrays, while node numbers pass through a buffer of
 * the reading thread, to be widened and checked.
 */
#include "io/cgns/CStoredRunReader.h"

#include "io/cgns/CSharedChunks.h"
#include "io/cgns/CUpperHalfWidening.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>
#include <memory>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Bytes of a chunk of node indexes: a whole huge page, so that two chunks
// seldom fault on the same one.
constexpr qint64 kIndexChunkBytes = qint64(2) << 20;
// Bytes of a chunk of reals, which are read straight into their arrays.
constexpr qint64 kRealChunkBytes = qint64(256) << 10;
// Node numbers one positioned read brings into a helper's buffer.
constexpr qint64 kBufferEntries = qint64(64) << 10;

// Each helper thread's buffer of node numbers, made on its first use.
qint32 *NodeNumberBuffer()
{
    // The buffer takes 65536 * 4 bytes = 256 KiB and stays with its thread for later calls. A
    // failed allocation yields null, which ReadNodeIndexes() turns into a failed read.
    thread_local std::unique_ptr<qint32[]> buffer;
    if (!buffer)
        buffer.reset(new (std::nothrow) qint32[static_cast<size_t>(kBufferEntries)]);
    return buffer.get();
}

// The chunks of a run of `count` entries of `width` bytes each, `bytes`
// bytes a chunk.
std::vector<std::pair<qint64, qint64>> RunChunks(qint64 count, qint64 width, qint64 bytes)
{
    // At least one entry per chunk keeps the loop below advancing. With 2 MiB chunks of 8-byte
    // entries, 600000 entries give [0, 262144), [262144, 524288) and [524288, 600000); a count of
    // 0 gives no chunk.
    const qint64 entries = std::max<qint64>(1, bytes / width);
    std::vector<std::pair<qint64, qint64>> chunks;
    for (qint64 first = 0; first < count; first += entries)
        chunks.emplace_back(first, std::min(count, first + entries));
    return chunks;
}

} // namespace

CStoredRunReader::CStoredRunReader(const QString &path)
{
#if defined(Q_OS_UNIX)
    m_nDescriptor = ::open(path.toUtf8().constData(), O_RDONLY | O_CLOEXEC);
    struct stat status = {};
    // A directory can also be opened for reading, and a pipe has no size, so only a regular file
    // is kept: its st_size is the bound for Holds().
    if (m_nDescriptor >= 0 && (::fstat(m_nDescriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(m_nDescriptor);
        m_nDescriptor = -1;
    }
    m_nFileSize = m_nDescriptor >= 0 ? static_cast<qint64>(status.st_size) : 0;
#else
    (void)path;
#endif
}

CStoredRunReader::~CStoredRunReader()
{
#if defined(Q_OS_UNIX)
    if (m_nDescriptor >= 0)
        ::close(m_nDescriptor);
#endif
}

bool CStoredRunReader::IsAvailable()
{
#if defined(Q_OS_UNIX)
    return true;
#else
    return false;
#endif
}

bool CStoredRunReader::Holds(qint64 offset, qint64 bytes) const
{
    // The remaining size is subtracted rather than the end added, so huge values cannot overflow.
    // In a file of 100 bytes, offset 90 admits 10 bytes but not 11.
    return offset >= 0 && bytes >= 0 && offset <= m_nFileSize && bytes <= m_nFileSize - offset;
}

bool CStoredRunReader::ReadAt(qint64 offset, qint64 bytes, void *target) const
{
#if defined(Q_OS_UNIX)
    auto *at = static_cast<char *>(target);
    while (bytes > 0) {
        // pread() takes its own offset and leaves the descriptor's file position alone, so threads
        // can read at once. It may deliver fewer bytes than asked, hence the loop.
        const ssize_t got = ::pread(m_nDescriptor, at, static_cast<size_t>(bytes), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the end of the file, as when it was shortened after opening; going on would
        // loop forever.
        if (got <= 0)
            return false;
        at += got;
        offset += got;
        bytes -= got;
    }
    return true;
#else
    (void)offset;
    (void)target;
    return bytes == 0;
#endif
}

bool CStoredRunReader::ReadReals(const std::vector<SRealRun> &runs) const
{
    constexpr qint64 kWidth = sizeof(double);
    // Each chunk: its run and its first and end entries.
    struct SChunk
    {
        const SRealRun *run;
        qint64 first;
        qint64 end;
    };
    std::vector<SChunk> chunks;
    for (const SRealRun &run : runs) {
        // The count is bounded before it is multiplied. All runs are checked before the first read
        // starts, so a bad run leaves the arrays untouched.
        if (!IsOpen() || run.count < 0 || run.count > std::numeric_limits<qint64>::max() / kWidth ||
            !Holds(run.offset, run.count * kWidth))
            return false;
        for (const auto &chunk : RunChunks(run.count, kWidth, kRealChunkBytes))
            chunks.push_back(SChunk{&run, chunk.first, chunk.second});
    }
    // Each chunk is handed out as the range [c, c + 1) of the chunk list, so the chunks of all
    // runs are shared out together.
    std::vector<std::pair<qint64, qint64>> indexes;
    for (qint64 c = 0; c < static_cast<qint64>(chunks.size()); ++c)
        indexes.emplace_back(c, c + 1);
    std::atomic<bool> failed{false};
    CSharedChunks reading;
    reading.Start(std::move(indexes), [&](qint64 first, qint64 end) {
        for (qint64 c = first; c < end; ++c) {
            const SChunk &chunk = chunks[static_cast<size_t>(c)];
            if (!ReadAt(chunk.run->offset + chunk.first * kWidth, (chunk.end - chunk.first) * kWidth,
                        chunk.run->values + chunk.first))
                failed.store(true, std::memory_order_relaxed);
        }
    });
    // The tasks refer to locals of this call and to the caller's runs, so it must not return
    // before they end.
    reading.Wait();
    return !failed.load();
}

bool CStoredRunReader::ReadNodeIndexes(qint64 offset, qint64 count, qint64 *values, qint64 vertices,
                                       bool &inZone) const
{
    constexpr qint64 kWidth = sizeof(qint32);
    // A return from here leaves inZone as the caller set it.
    if (!IsOpen() || count < 0 || count > std::numeric_limits<qint64>::max() / kWidth ||
        !Holds(offset, count * kWidth))
        return false;
    const auto bound = static_cast<quint64>(vertices);
    std::atomic<bool> failed{false};
    std::atomic<bool> outside{false};
    CSharedChunks reading;
    // Chunks are sized by the 8-byte results, not the 4-byte numbers in the file: a full one fills
    // 2 MiB of indexes from 1 MiB of file, in four reads of 65536 numbers.
    reading.Start(RunChunks(count, sizeof(qint64), kIndexChunkBytes), [&](qint64 first, qint64 end) {
        qint32 *buffer = NodeNumberBuffer();
        bool inside = true;
        for (qint64 at = first; buffer != nullptr && at < end; at += kBufferEntries) {
            const qint64 n = std::min(kBufferEntries, end - at);
            if (!ReadAt(offset + at * kWidth, n * kWidth, buffer)) {
                buffer = nullptr;
                break;
            }
            // Convert() stands before the && so that it still runs after an earlier piece held a
            // number outside the zone; the other way round, later values would stay unfilled.
            inside = CUpperHalfWidening::Convert(buffer, values + at, n, 1, bound) && inside;
        }
        if (buffer == nullptr)
            failed.store(true, std::memory_order_relaxed);
        if (!inside)
            outside.store(true, std::memory_order_relaxed);
    });
    reading.Wait();
    // This says something about the whole run only if the call returns true, since pieces that
    // failed to read were not checked.
    inZone = !outside.load();
    return !failed.load();
}
