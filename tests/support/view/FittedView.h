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
// pixels or lie beyond its depth range, each with where it went.
QStringList PointsOutsideView(const COpenGLDrawer &view, const QVector<DVector3D> &points);
