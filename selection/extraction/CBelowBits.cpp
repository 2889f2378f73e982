#include "selection/extraction/CBelowBits.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void CBelowBits::Reset(qint64 rowLength, qint64 rows, qint64 layers, double h)
{
    m_nRowLength = rowLength;
    m_nRows = rows;
    m_nWords = (rowLength + 63) / 64;
    m_dH = h;
    m_Bits.resize(size_t(m_nWords * rows * layers));
}

void CBelowBits::SetRow(qint64 j, qint64 layer, const double *values)
{
    quint64 *words = Row(j, layer);
    for (qint64 w = 0; w < m_nWords; ++w) {
        const double *v = values + 64 * w;
        const qint64 count = std::min<qint64>(64, m_nRowLength - 64 * w);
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

CBelowBits::SCellRow CBelowBits::CellRow(qint64 j, qint64 layer, qint64 next) const
{
    const auto row = [&](qint64 jj, qint64 kk) { return m_Bits.data() + (jj + m_nRows * kk) * m_nWords; };
    return SCellRow{{row(j, layer), row(j + 1, layer), row(j, next), row(j + 1, next)}, m_nWords, m_nRowLength - 1};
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
    // Cell c has nodes c and c + 1 of each row.
    const quint64 anyBelow = any | any >> 1 | anyNext << 63;
    const quint64 allBelow = all & (all >> 1 | allNext << 63);
    const qint64 inWord = cells - 64 * w;
    const quint64 valid = inWord >= 64 ? ~quint64(0) : inWord <= 0 ? 0 : (quint64(1) << inWord) - 1;
    return anyBelow & ~allBelow & valid;
}

int CBelowBits::SCellRow::Case(qint64 i) const
{
    const qint64 w = i >> 6, b = i & 63;
    int m = 0;
    for (int r = 0; r < 4; ++r) {
        // Node i + 1 lies in the next word when i ends a word.
        const quint64 pair = b < 63 ? rows[r][w] >> b : (rows[r][w] >> 63) | (rows[r][w + 1] & 1) << 1;
        m |= int(pair & 3) << (2 * r);
    }
    return m;
}
