/*
 * Reads stored runs of reals and node numbers from a file into the caller's arrays, using helper
 * threads. Start checks every run against the file size, cuts the runs into chunks and hands each
 * chunk over as a task; Finish waits and reports the outcome. The helpers share the descriptor,
 * the run list and the chunk list, which must stay unchanged while they work, and they report back
 * through two atomic flags. Reals go straight to their target, while 32-bit node numbers pass
 * through a buffer per thread and are widened to 64 bits.
 */
#include "io/cgns/runs/CStoredRunReader.h"

#include "foundation/PositionedFileRead.h"
#include "io/cgns/file/CUpperHalfWidening.h"

#include <algorithm>
#include <atomic>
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
    // Kept for the life of the thread, so chunks share one allocation of 65536 x 4 bytes. A failed
    // allocation gives null instead of throwing, and the next call tries again.
    thread_local std::unique_ptr<qint32[]> buffer;
    if (!buffer)
        buffer.reset(new (std::nothrow) qint32[static_cast<size_t>(kBufferEntries)]);
    return buffer.get();
}

// The chunks of a run of `count` entries of `width` bytes each, `bytes`
// bytes a chunk.
std::vector<std::pair<qint64, qint64>> RunChunks(qint64 count, qint64 width, qint64 bytes)
{
    // At least one entry per chunk, as a step of 0 would never end the loop. With 256 KiB chunks
    // of 8-byte reals a step is 32768, so 70000 entries give [0, 32768), [32768, 65536) and
    // [65536, 70000).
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
    // Only a regular file is kept, since its size is what the runs are checked against. Anything
    // else is closed and counts as not open, with size 0.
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
    // Running tasks use this object and its descriptor, so they must end before the file is
    // closed.
    m_reading.Wait();
#if defined(Q_OS_UNIX)
    if (m_nDescriptor >= 0)
        ::close(m_nDescriptor);
#endif
}

bool CStoredRunReader::IsAvailable()
{
    return HasPositionedReads();
}

bool CStoredRunReader::Holds(qint64 offset, qint64 bytes) const
{
    // Subtracting the offset, already known to be at most the file size, avoids the overflow that
    // offset + bytes could run into.
    return offset >= 0 && bytes >= 0 && offset <= m_nFileSize && bytes <= m_nFileSize - offset;
}

bool CStoredRunReader::ReadAt(qint64 offset, qint64 bytes, void *target) const
{
    return ReadAtOffset(m_nDescriptor, offset, bytes, target);
}

void CStoredRunReader::Start(const std::vector<SRealRun> &reals, const SIndexRun *indexes)
{
    // Tasks of an earlier Start may still read the lists replaced below.
    m_reading.Wait();
    // The runs are copied, so the caller's list may go, but the arrays they point to must live
    // until Finish returns.
    m_realRuns = reals;
    m_indexRun = indexes != nullptr ? *indexes : SIndexRun{};
    m_chunks.clear();
    m_bRefused = !IsOpen();
    m_bFailed.store(false);
    m_bOutside.store(false);
    for (qint64 r = 0; r < static_cast<qint64>(m_realRuns.size()); ++r) {
        const SRealRun &run = m_realRuns[static_cast<size_t>(r)];
        constexpr qint64 kWidth = sizeof(double);
        // The count is compared with the largest product first, so that count * kWidth cannot
        // overflow in the check against the file.
        if (run.count < 0 || run.count > std::numeric_limits<qint64>::max() / kWidth ||
            !Holds(run.offset, run.count * kWidth))
            m_bRefused = true;
        else
            for (const auto &chunk : RunChunks(run.count, kWidth, kRealChunkBytes))
                m_chunks.push_back(SChunk{r, chunk.first, chunk.second});
    }
    if (indexes != nullptr) {
        constexpr qint64 kWidth = sizeof(qint32);
        const SIndexRun &run = m_indexRun;
        const auto index = static_cast<qint64>(m_realRuns.size());
        if (run.count < 0 || run.count > std::numeric_limits<qint64>::max() / kWidth ||
            !Holds(run.offset, run.count * kWidth))
            m_bRefused = true;
        else
            for (const auto &chunk : RunChunks(run.count, sizeof(qint64), kIndexChunkBytes))
                m_chunks.push_back(SChunk{index, chunk.first, chunk.second});
    }
    // One refused run stops the whole reading before any task starts, leaving the target arrays
    // untouched.
    if (m_bRefused)
        return;
    std::vector<std::pair<qint64, qint64>> tasks;
    for (qint64 c = 0; c < static_cast<qint64>(m_chunks.size()); ++c)
        tasks.emplace_back(c, c + 1);
    m_reading.Start(std::move(tasks), [this](qint64 first, qint64 end) {
        for (qint64 c = first; c < end; ++c)
            ReadChunk(m_chunks[static_cast<size_t>(c)]);
    });
}

void CStoredRunReader::ReadChunk(const SChunk &chunk)
{
    if (chunk.run < static_cast<qint64>(m_realRuns.size())) {
        const SRealRun &run = m_realRuns[static_cast<size_t>(chunk.run)];
        constexpr qint64 kWidth = sizeof(double);
        if (!ReadAt(run.offset + chunk.first * kWidth, (chunk.end - chunk.first) * kWidth, run.values + chunk.first))
            m_bFailed.store(true, std::memory_order_relaxed);
        return;
    }
    constexpr qint64 kWidth = sizeof(qint32);
    const SIndexRun &run = m_indexRun;
    const auto bound = static_cast<quint64>(run.vertices);
    qint32 *buffer = NodeNumberBuffer();
    bool inside = true;
    // A null buffer marks failure in both cases, no memory for it or a failed read, and is turned
    // into the failed flag after the loop.
    for (qint64 at = chunk.first; buffer != nullptr && at < chunk.end; at += kBufferEntries) {
        const qint64 n = std::min(kBufferEntries, chunk.end - at);
        if (!ReadAt(run.offset + at * kWidth, n * kWidth, buffer)) {
            buffer = nullptr;
            break;
        }
        // Convert stands before the && so that later blocks are still converted once one has
        // reported a number outside.
        inside = CUpperHalfWidening::Convert(buffer, run.values + at, n, 1, bound) && inside;
    }
    if (buffer == nullptr)
        m_bFailed.store(true, std::memory_order_relaxed);
    if (!inside)
        m_bOutside.store(true, std::memory_order_relaxed);
}

bool CStoredRunReader::Finish(bool &inZone)
{
    m_reading.Wait();
    // Speaks only for the node numbers that were converted, so it means something only together
    // with a true result.
    inZone = !m_bOutside.load();
    return !m_bRefused && !m_bFailed.load();
}

bool CStoredRunReader::ReadReals(const std::vector<SRealRun> &runs)
{
    Start(runs, nullptr);
    bool inZone = true;
    return Finish(inZone);
}

bool CStoredRunReader::ReadNodeIndexes(qint64 offset, qint64 count, qint64 *values, qint64 vertices, bool &inZone)
{
    const SIndexRun run{offset, count, values, vertices};
    // The run is a local, which is fine because Start keeps its own copy.
    Start({}, &run);
    return Finish(inZone);
}
