#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QVector>
#include <QtGlobal>

// Where a picked point of a time history takes its values from: inverse
// distance weights over its nearest candidates (candidate indices in node
// mode, face positions on a structured surface), or, on a coordinate
// surface, the nearest cut point and the grid edge it lies on.
struct SPointLocation
{
    QVector<qint64> neighbours;
    QVector<double> weights;
    // The point coincides with its first neighbour.
    bool exact = false;
    // On a boundary patch, the candidate triangle nearest the point (the
    // first of those that tie), whose face's cell a cell-centred field
    // gives; -1 elsewhere.
    qint64 triangle = -1;
    qint64 cutIndex = -1;
    qint64 cutPointIndex = -1;
    // On unstructured grids the first component is the node index.
    IVector3D edgeStart;
    IVector3D edgeEnd;
    // Weight of the edge start node.
    double edgeWeight = 0.0;
};
