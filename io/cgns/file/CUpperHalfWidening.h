#pragma once

#include <QtGlobal>

// Turns `count` 32-bit integers that lie in the upper half of an array of
// `count` 64-bit entries (from byte 4 * count on) into those entries, in
// order, less a shift, without a second array. Works in rounds of chunks on
// the global thread pool: a round converts the entries whose bytes lie below
// every integer not yet read, so no chunk writes over what another reads,
// and halves what is left; the rest goes on the calling thread, front to
// back, where each entry is written only after the integers it covers.
class CUpperHalfWidening
{
public:
    // Rounds of fewer entries than twice this run on the calling thread.
    explicit CUpperHalfWidening(qint64 minimumChunk = kMinimumChunk);

    // Where the integers go before Widen: byte 4 * count of `values`.
    static void *UpperHalf(qint64 *values, qint64 count);
    // Converts them; whether every result lies in [0, limit).
    bool Widen(qint64 *values, qint64 count, qint64 shift, qint64 limit) const;

    // source[0, n) less `shift` into values[0, n); whether every result
    // lies in [0, limit).
    template <typename Source>
    static bool Convert(const Source *source, qint64 *values, qint64 n, qint64 shift, quint64 limit)
    {
        bool outside = false;
        for (qint64 i = 0; i < n; ++i) {
            const qint64 value = static_cast<qint64>(source[i]) - shift;
            values[i] = value;
            outside |= static_cast<quint64>(value) >= limit;
        }
        return !outside;
    }

    static constexpr qint64 kMinimumChunk = 1 << 16;

private:
    // Entries [first, end), each block of integers copied out before its
    // entries are written; whether every result lies in [0, limit).
    static bool WidenRange(qint64 *values, qint64 count, qint64 first, qint64 end, qint64 shift, quint64 limit);

    qint64 m_nMinimumChunk;
};
