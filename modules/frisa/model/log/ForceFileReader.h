#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QIODevice>
#include <QStringList>
#include <QVector>

// The force polygons of one zone as the solver writes them, each with its
// triangles (index triples into its points) and its label.
struct SForcePolygons {
    QVector<QVector<DVector3D>> polygons;
    QVector<QVector<qint64>> triangles;
    QStringList labels;

    bool IsEmpty() const { return polygons.isEmpty(); }
    void Append(const QVector<DVector3D> &points, const QString &label);
};

// What reading a force file is asked of the memory budget at, per byte of
// the file: its bytes, read whole, and the polygons made of them, at the
// least they were measured to take (bench_ItemMemoryGrowthWindowBench:
// binary records of 3 to 32 points 2.7 to 3.3 bytes a byte once read, 3.7
// to 4.3 while read; text of 17-digit numbers 1.1 to 1.7, 2.1 to 2.7). A
// text's bytes alone, which long lines may hold, take once their size.
constexpr qint64 kBinaryForceBytesPerFileByte = 2;
constexpr qint64 kTextForceBytesPerFileByte = 1;

// Binary records (face, I, J, K, N, S, Sq, then N polygons of counted
// points, little-endian). Reading stops at the end, at a face above 5 or
// at the first record that does not hold what its counts say; the polygons
// completed before stay.
SForcePolygons ReadBinaryForces(QIODevice &device);
// Text blocks: a "#" label line, one "[x, y, z]" line per point and a
// separating line.
SForcePolygons ReadTextForces(QIODevice &device);
