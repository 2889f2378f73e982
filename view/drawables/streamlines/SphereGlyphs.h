#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QVector>
#include <QtGlobal>

// A unit sphere of stacks × slices: six floats per vertex (position, then
// normal, the two equal) and three indices per triangle.
struct SSphereMesh
{
    int stacks = 0;
    int slices = 0;
    QVector<float> vertices;
    QVector<quint32> indices;

    int VertexCount() const { return vertices.size() / 6; }
};

// The fine (16 × 24) or coarse (6 × 12) mesh, made on first request and kept
// for the process. Painting thread.
const SSphereMesh &GetSphereMesh(bool fine);

// Spheres drawn one display-list call each up to this count.
constexpr int kSphereListLimit = 4096;

// The batch sizes of the vertex-array path for that many spheres: batches of
// at most kSphereListLimit.
QVector<int> SphereBatches(int count);

// What the latest DrawSpheres did: display-list calls, or the batches drawn.
struct SSphereDrawReport
{
    int listCalls = 0;
    QVector<int> batches;
};
const SSphereDrawReport &LastSphereDraw();

// Lit spheres of one radius at the points, coloured per sphere by the values
// when given. Up to kSphereListLimit spheres call the mesh's display list
// (one per context share group) with a model matrix per sphere through the
// surface program; more, or without that program, are drawn in batches of
// world-space vertex arrays with the program that is bound. Needs the
// view's context current.
void DrawSpheres(const QVector<DVector3D> &points, const float *values, double radius, bool fine);
