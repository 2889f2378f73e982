/*
 * Turns the dimensions of a structured grid into index lists for filled, wireframe and outline
 * drawing, without reading point coordinates. Each builder empties the caller's vector first, so a
 * grid too small for its list yields an empty one. The triangle and strip builders size the vector
 * up front and write through a raw pointer, so their loops must produce exactly the computed
 * number of indices.
 */
#include "view/drawables/surface/SurfaceIndexLists.h"

void BuildSurfaceTriangles(qint64 m, qint64 n, QVector<quint32> &out)
{
    out.clear();
    if (m < 2 || n < 2)
        return;
    out.resize(int(6 * (m - 1) * (n - 1)));
    quint32 *w = out.data();
    for (qint64 r = 0; r + 1 < m; ++r) {
        for (qint64 c = 0; c + 1 < n; ++c) {
            const quint32 p = quint32(r * n + c);
            const quint32 below = p + quint32(n);
            *w++ = p + 1;
            *w++ = below + 1;
            *w++ = p;
            *w++ = below;
            *w++ = below + 1;
            *w++ = p;
        }
    }
}

void BuildSurfaceWireframeStrip(qint64 m, qint64 n, QVector<quint32> &out)
{
    out.clear();
    if (m < 1 || n < 1)
        return;
    out.resize(int(2 * m * n - 1));
    quint32 *w = out.data();
    const auto at = [n](qint64 r, qint64 c) { return quint32(r * n + c); };
    for (qint64 r = 0; r < m; ++r)
        for (qint64 c = 0; c < n; ++c)
            *w++ = at(r, r % 2 == 0 ? c : n - 1 - c);
    // The rows end in column N - 1 for odd M; the columns step back across.
    const bool fromLast = m % 2 == 1;
    // Step 0 starts one row above the point where the rows ended, so that point is not repeated.
    // For 2 x 3 the rows give 0 1 2 5 4 3 and the columns add 0, then 1 4, then 5 2: 11 indices.
    for (qint64 step = 0; step < n; ++step) {
        const qint64 c = fromLast ? n - 1 - step : step;
        if (step == 0) {
            for (qint64 r = m - 2; r >= 0; --r)
                *w++ = at(r, c);
        } else if (step % 2 == 1) {
            for (qint64 r = 0; r < m; ++r)
                *w++ = at(r, c);
        } else {
            for (qint64 r = m - 1; r >= 0; --r)
                *w++ = at(r, c);
        }
    }
}

void BuildSurfaceOutlineLoop(qint64 m, qint64 n, QVector<quint32> &out)
{
    out.clear();
    if (m < 1 || n < 1)
        return;
    out.reserve(int(2 * (m + n) - 3));
    const auto at = [n](qint64 r, qint64 c) { return quint32(r * n + c); };
    for (qint64 c = 0; c < n; ++c)
        out.append(at(0, c));
    for (qint64 r = 1; r < m; ++r)
        out.append(at(r, n - 1));
    // Each side skips the corner that the previous one wrote. For 2 x 3 the loop is 0 1 2, 5, 4 3,
    // 0.
    for (qint64 c = n - 2; c >= 0; --c)
        out.append(at(m - 1, c));
    for (qint64 r = m - 2; r >= 0; --r)
        out.append(at(r, 0));
}
