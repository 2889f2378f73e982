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

// Binary records (face, I, J, K, N, S, Sq, then N polygons of counted
// points, little-endian). Reading stops at the end, at a face above 5 or
// at the first record that does not hold what its counts say; the polygons
// completed before stay.
SForcePolygons ReadBinaryForces(QIODevice &device);
// Text blocks: a "#" label line, one "[x, y, z]" line per point and a
// separating line.
SForcePolygons ReadTextForces(QIODevice &device);
