/*
 * Turns rows of node values into one bit per node, set where the value is below h, so that cells
 * crossing h can be found a word at a time. Reset comes first, because SetRow takes the row
 * length, threshold and marker from it.
 */
#include "selection/extraction/CBelowBits.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void CBelowBits::Reset(qint64 rowLength, qint64 rows, qint64 layers, double h, double marker)
{
    m_dMarker = marker;
    m_nRowLength = rowLength;
    m_nRows = rows;
    // Rounds up to whole words: 64 nodes take one word, 65 take two.
    m_nWords = (rowLength + 63) / 64;
    m_dH = h;
    m_Bits.resize(size_t(m_nWords * rows * layers));
}

bool CBelowBits::SetRow(qint64 j, qint64 layer, const double *values)
{
    quint64 *words = Row(j, layer);
    bool odd = false;
#if defined(__SSE2__)
    const __m128d key = _mm_set1_pd(m_dH);
    const __m128d marker = _mm_set1_pd(m_dMarker);
    __m128d oddPairs = _mm_setzero_pd();
    // CMPLTPD is false for NaN, as < is; CMPUNORDPD is true for NaN only.
    const auto below = [&](const double *v) {
        const __m128d pair = _mm_loadu_pd(v);
        // Collects NaN and marker hits from each pair without branching; they are tested once,
        // after the last word.
        oddPairs = _mm_or_pd(oddPairs, _mm_or_pd(_mm_cmpunord_pd(pair, pair), _mm_cmpeq_pd(pair, marker)));
        return _mm_movemask_pd(_mm_cmplt_pd(pair, key));
    };
#endif
    for (qint64 w = 0; w < m_nWords; ++w) {
        const double *v = values + 64 * w;
        const qint64 count = std::min<qint64>(64, m_nRowLength - 64 * w);
        quint64 bits = 0;
        qint64 n = 0;
#if defined(__SSE2__)
        for (; n + 8 <= count; n += 8) {
            const int eight = below(v + n) | below(v + n + 2) << 2 | below(v + n + 4) << 4 | below(v + n + 6) << 6;
            bits |= quint64(eight) << n;
        }
        for (; n + 2 <= count; n += 2)
            bits |= quint64(below(v + n)) << n;
#endif
        for (; n < count; ++n) {
            bits |= quint64(v[n] < m_dH) << n;
            odd |= v[n] != v[n] || v[n] == m_dMarker;
        }
        // Assigns the whole word, so bits past the row's end become zero and nothing stays from an
        // earlier use.
        words[w] = bits;
    }
#if defined(__SSE2__)
    odd |= _mm_movemask_pd(oddPairs) != 0;
#endif
    return odd;
}
