#pragma once

#include <QVector>

// Index lists over the M x N points of a structured surface, point (r, c)
// (0-based row along m, column along n) having index r * N + c.

// Two triangles per cell: p + 1, p + N + 1, p, then p + N, p + N + 1, p.
void BuildSurfaceTriangles(qint64 m, qint64 n, QVector<quint32> &out);
// One line strip of 2 M N - 1 indices along every grid line: the rows in
// alternating direction, then the columns back across.
void BuildSurfaceWireframeStrip(qint64 m, qint64 n, QVector<quint32> &out);
// The closed boundary loop of 2 (M + N) - 3 indices, ending where it began.
void BuildSurfaceOutlineLoop(qint64 m, qint64 n, QVector<quint32> &out);
