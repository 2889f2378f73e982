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
        quint64 MixedWord(qint64 w) const;
        // The marching-cubes case of cell i: bit c for corner c = x + 2y + 4z below h.
        int Case(qint64 i) const;
    };

    // Room for `layers` layers of `rows` rows of `rowLength` nodes each, all unset.
    void Reset(qint64 rowLength, qint64 rows, qint64 layers, double h);
    // Row j of the layer from its rowLength values.
    void SetRow(qint64 j, qint64 layer, const double *values);
    SCellRow CellRow(qint64 j, qint64 layer, qint64 next) const;

private:
    quint64 *Row(qint64 j, qint64 layer) { return m_Bits.data() + (j + m_nRows * layer) * m_nWords; }

    qint64 m_nRowLength = 0;
    qint64 m_nRows = 0;
    qint64 m_nWords = 0;
    double m_dH = 0.0;
    TUnsetVector<quint64> m_Bits;
};
