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
