#pragma once

#include "foundation/TUnsetAllocator.h"
#include "foundation/geometry/IVector3D.h"

#include <QtGlobal>

// One bit per node of a structured block of values, set where the value lies
// below h (never for NaN); each node row (I) starts a word of its own. Rows
// are set one by one, each by one thread; any thread may read set rows.
class CBelowBits
{
public:
    // The cells between node rows (j, k), (j + 1, k), (j, k + 1) and (j + 1, k + 1).
    struct SCellRow
    {
        // In corner order: offsets (J, K) of (0, 0), (1, 0), (0, 1), (1, 1).
        const quint64 *rows[4];
        qint64 words;
        qint64 cells;

        // Bit c for cell 64 w + c whose corners lie on both sides.
        quint64 MixedWord(qint64 w) const;
        // Bit c for cell first + c, c < count <= 58, whose corners lie on both sides.
        quint64 Mixed(qint64 first, qint64 count) const;
        // The marching-cubes case of cell i: bit c for corner c = x + 2y + 4z below h.
        int Case(qint64 i) const;
    };

    CBelowBits(const IVector3D &dims, double h);

    // Node row r = j + dims.j * k from its dims.i values.
    void SetRow(qint64 r, const double *values);
    SCellRow CellRow(qint64 j, qint64 k) const;

private:
    IVector3D m_Dims;
    double m_dH;
    qint64 m_nWords;
    TUnsetVector<quint64> m_Bits;
};
