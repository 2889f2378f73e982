#pragma once

#include "foundation/TUnsetAllocator.h"

#include <QtGlobal>

// One bit per node of a box of node rows (I), set where the node's value lies
// below h (never for NaN); each row starts a word of its own. Rows are set
// one by one; a set row may be read by any thread.
class CBelowBits
{
public:
    // The cells between rows (j, layer), (j + 1, layer), (j, next) and (j + 1, next).
    struct SCellRow
    {
        // In corner order: offsets (J, K) of (0, 0), (1, 0), (0, 1), (1, 1).
        const quint64 *rows[4];
        qint64 words;
        qint64 cells;

        // Bit c for cell 64 w + c whose corners lie on both sides.
        quint64 MixedWord(qint64 w) const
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
        // The marching-cubes case of cell i: bit c for corner c = x + 2y + 4z below h.
        int Case(qint64 i) const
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
    };

    // Room for `layers` layers of `rows` rows of `rowLength` nodes each, all unset.
    void Reset(qint64 rowLength, qint64 rows, qint64 layers, double h, double marker);
    // Row j of the layer from its rowLength values; whether one of them is NaN or the marker.
    bool SetRow(qint64 j, qint64 layer, const double *values);
    SCellRow CellRow(qint64 j, qint64 layer, qint64 next) const
    {
        const quint64 *bits = m_Bits.data();
        const auto row = [&](qint64 jj, qint64 kk) { return bits + (jj + m_nRows * kk) * m_nWords; };
        return SCellRow{{row(j, layer), row(j + 1, layer), row(j, next), row(j + 1, next)}, m_nWords,
                        m_nRowLength - 1};
    }

private:
    quint64 *Row(qint64 j, qint64 layer) { return m_Bits.data() + (j + m_nRows * layer) * m_nWords; }

    qint64 m_nRowLength = 0;
    qint64 m_nRows = 0;
    qint64 m_nWords = 0;
    double m_dH = 0.0;
    double m_dMarker = 0.0;
    TUnsetVector<quint64> m_Bits;
};
