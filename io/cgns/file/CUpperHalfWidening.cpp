/*
 * Widen halves what is left in each round: pool chunks convert the front half, the round is waited
 * for, and a rest too short to split is finished on the calling thread. Both paths go through
 * WidenRange, which buffers blocks for Convert. A result out of range is only remembered, so the
 * whole array is converted either way.
 */
#include "io/cgns/file/CUpperHalfWidening.h"

#include "data/gradients/ParallelChunks.h"
#include "io/cgns/unstructured/CSharedChunks.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

CUpperHalfWidening::CUpperHalfWidening(qint64 minimumChunk) : m_nMinimumChunk(std::max<qint64>(1, minimumChunk)) {}

void *CUpperHalfWidening::UpperHalf(qint64 *values, qint64 count)
{
    return reinterpret_cast<unsigned char *>(values) + 4 * count;
}

bool CUpperHalfWidening::WidenRange(qint64 *values, qint64 count, qint64 first, qint64 end, qint64 shift,
                                    quint64 limit)
{
    constexpr qint64 kBlock = 2048;
    qint32 block[kBlock];
    const auto *upper = static_cast<const unsigned char *>(UpperHalf(values, count));
    bool outside = false;
    for (qint64 begin = first; begin < end; begin += kBlock) {
        const qint64 n = std::min(kBlock, end - begin);
        // The block's entries end at byte 8 (begin + n), and the next unread integer starts at 4
        // count + 4 (begin + n), which is never lower as begin + n <= count. So only this block's
        // own integers can be overwritten, and they are in the copy.
        std::memcpy(block, upper + 4 * begin, static_cast<size_t>(n) * 4);
        outside |= !Convert(block, values + begin, n, shift, limit);
    }
    return !outside;
}

bool CUpperHalfWidening::Widen(qint64 *values, qint64 count, qint64 shift, qint64 limit) const
{
    const auto bound = static_cast<quint64>(limit);
    bool inside = true;
    qint64 done = 0;
    // Entry e covers bytes [8e, 8e + 8) and integer i bytes [4 count + 4i,
    // 4 count + 4i + 4): the entries below (count + done) / 2 lie below
    // every integer from `done` on.
    while (count - done >= 2 * m_nMinimumChunk) {
        // With the default minimum, 1,000,000 entries take rounds of 500,000, 250,000 and 125,000,
        // and the last 125,000 are too few for another.
        const qint64 end = (count + done) / 2;
        std::atomic<bool> outside{false};
        CSharedChunks round;
        round.Start(SplitIntoChunks(end - done, std::numeric_limits<int>::max(), m_nMinimumChunk),
                    [=, &outside](qint64 first, qint64 last) {
                        if (!WidenRange(values, count, done + first, done + last, shift, bound))
                            outside.store(true, std::memory_order_relaxed);
                    });
        // The next round writes over integers that this one reads.
        round.Wait();
        inside = inside && !outside.load();
        done = end;
    }
    // The call stands before `inside`, so a failed round does not leave the rest unconverted.
    return WidenRange(values, count, done, count, shift, bound) && inside;
}
