#include "selection/extraction/CBelowBits.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
// Bit n of the node row, 0 past its end.
quint64 BitAt(const quint64 *row, qint64 words, qint64 n)
{
    return n >> 6 < words ? (row[n >> 6] >> (n & 63)) & 1 : 0;
}
} // namespace

CBelowBits::CBelowBits(const IVector3D &dims, double h)
    : m_Dims(dims), m_dH(h), m_nWords((dims.i + 63) / 64), m_Bits(size_t(m_nWords * dims.j * dims.k))
{
}

void CBelowBits::SetRow(qint64 r, const double *values)
{
    quint64 *words = m_Bits.data() + r * m_nWords;
    for (qint64 w = 0; w < m_nWords; ++w) {
        const double *v = values + 64 * w;
        const qint64 count = std::min<qint64>(64, m_Dims.i - 64 * w);
        quint64 bits = 0;
        qint64 n = 0;
#if defined(__SSE2__)
        // CMPLTPD is false for NaN, as < is.
        const __m128d key = _mm_set1_pd(m_dH);
        for (; n + 8 <= count; n += 8) {
            const int eight = _mm_movemask_pd(_mm_cmplt_pd(_mm_loadu_pd(v + n), key)) |
                              _mm_movemask_pd(_mm_cmplt_pd(_mm_loadu_pd(v + n + 2), key)) << 2 |
                              _mm_movemask_pd(_mm_cmplt_pd(_mm_loadu_pd(v + n + 4), key)) << 4 |
                              _mm_movemask_pd(_mm_cmplt_pd(_mm_loadu_pd(v + n + 6), key)) << 6;
            bits |= quint64(eight) << n;
        }
#endif
        for (; n < count; ++n)
            bits |= quint64(v[n] < m_dH) << n;
        words[w] = bits;
    }
}

CBelowBits::SCellRow CBelowBits::CellRow(qint64 j, qint64 k) const
{
    const auto row = [&](qint64 jj, qint64 kk) { return m_Bits.data() + (jj + m_Dims.j * kk) * m_nWords; };
    return SCellRow{{row(j, k), row(j + 1, k), row(j, k + 1), row(j + 1, k + 1)}, m_nWords, m_Dims.i - 1};
}

quint64 CBelowBits::SCellRow::MixedWord(qint64 w) const
{
    quint64 any = 0, all = ~quint64(0), anyNext = 0, allNext = 0;
    for (const quint64 *row : rows) {
        any |= row[w];
        all &= row[w];
    }
    if (w + 1 < words) {
        allNext = ~quint64(0);
        for (const quint64 *row : rows) {
            anyNext |= row[w + 1];
            allNext &= row[w + 1];
        }
    }
    // Cell c has corners c and c + 1 of each row.
    const quint64 anyBelow = any | any >> 1 | anyNext << 63;
    const quint64 allBelow = all & (all >> 1 | allNext << 63);
    const qint64 inWord = cells - 64 * w;
    const quint64 valid = inWord >= 64 ? ~quint64(0) : inWord <= 0 ? 0 : (quint64(1) << inWord) - 1;
    return anyBelow & ~allBelow & valid;
}

quint64 CBelowBits::SCellRow::Mixed(qint64 first, qint64 count) const
{
    const qint64 w = first >> 6, shift = first & 63;
    quint64 bits = MixedWord(w) >> shift;
    if (shift + count > 64)
        bits |= MixedWord(w + 1) << (64 - shift);
    return bits & ((quint64(1) << count) - 1);
}

int CBelowBits::SCellRow::Case(qint64 i) const
{
    int m = 0;
    for (int r = 0; r < 4; ++r)
        m |= int(BitAt(rows[r], words, i) | BitAt(rows[r], words, i + 1) << 1) << (2 * r);
    return m;
}
