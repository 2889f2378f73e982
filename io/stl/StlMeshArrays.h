#pragma once

#include "io/stl/StlMesh.h"

#include <QPair>
#include <QVector>

// Unshared per-corner arrays of a mesh for drawing: three positions, normals
// and corner ids per triangle, and six edge-pair entries per triangle.
struct StlTriangleArrays
{
    QVector<DVector3D> Positions;
    QVector<DVector3D> Normals;
    QVector<qint32> CornerIds;
    QVector<qint32> EdgePairs;
};

using StlEdge = QPair<quint32, quint32>;

// Empty arrays when the mesh's lists do not fit together.
StlTriangleArrays BuildStlTriangleArrays(const StlMesh &mesh);

// Every undirected edge once, smaller index first, in ascending order; empty
// when an index lies outside the vertex list.
QVector<StlEdge> BuildStlEdgeList(const StlMesh &mesh);
