#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QStringList>
#include <QVector>

class COpenGLDrawer;

// Every node of the item's grid at time 0 (a structured block or zone, or
// an unstructured block), in the simulation's coordinates; empty when the
// grid cannot be had.
QVector<DVector3D> GridNodes(qint64 simulationId, qint64 itemId);

// The points the view does not show whole: those that project outside its
// pixels, or nearer its border than the margin (a share of its width and
// height), or lie beyond its depth range, each with where it went.
QStringList PointsOutsideView(const COpenGLDrawer &view, const QVector<DVector3D> &points, double margin = 0.0);
// The eight corners of the box.
QVector<DVector3D> BoxCorners(const DVector3D &minimum, const DVector3D &maximum);
